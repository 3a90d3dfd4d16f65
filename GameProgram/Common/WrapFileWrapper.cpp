/*
 * Adapts a CWrapFile archive to the IFileWrapper interface by forwarding each call to the one
 * CWrapFile member. The wrapper's only state of its own is the archive name from the last create
 * or open call, kept so that a failed read can name the archive in its report. GetFile builds its
 * result through MakeFileData, while GetFileMemory hands back the raw buffer.
 */
#include "GameProgram/Common/WrapFileWrapper.h"

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

HRESULT CWrapFileWrapper::CreateWrapFile(const char* szWrapFileName, BOOL bScramble, BOOL bChecksum) {
  // A null name is stored as an empty string, because constructing std::string from null is
  // undefined; the name is stored even if the create then fails.
  m_strWrapFileName = szWrapFileName ? szWrapFileName : "";
  return m_WrapFile.CreateWrapFile(szWrapFileName, bScramble, bChecksum);
}

HRESULT CWrapFileWrapper::OpenWrapFile(const char* szWrapFileName, BOOL bReadOnly) {
  m_strWrapFileName = szWrapFileName ? szWrapFileName : "";
  return m_WrapFile.OpenWrapFile(szWrapFileName, bReadOnly);
}

HRESULT CWrapFileWrapper::OpenWrapFileIfPresent(const char* szWrapFileName, BOOL bReadOnly) {
  m_strWrapFileName = szWrapFileName ? szWrapFileName : "";
  return m_WrapFile.OpenWrapFileIfPresent(szWrapFileName, bReadOnly);
}

BOOL CWrapFileWrapper::IsFileExist(const char* szFileName) { return m_WrapFile.IsFileExist(szFileName); }

HRESULT CWrapFileWrapper::GetFile(const char* szFileName, XS_FileData** ppFileData) {
  return MakeFileData(szFileName, ppFileData);
}

// Both outputs are cleared before the archive is asked. A failure is reported with both names and
// returned as E_FAIL, and any success code, S_FALSE included, comes back as S_OK.
HRESULT CWrapFileWrapper::GetFileMemory(const char* szFileName, BYTE** ppBuffer, DWORD* pdwSize) {
  *ppBuffer = nullptr;
  *pdwSize = 0;
  if (FAILED(m_WrapFile.GetFile(szFileName, ppBuffer, pdwSize))) {
    // A null item name prints as empty rather than being passed to the format.
    XC_REPORT(Com_FormatString("CWrapFileWrapper::GetFile Error ,\r\n WrapFile = %s  ,\r\n FileName = %s",
                               m_strWrapFileName.c_str(), szFileName ? szFileName : ""));
    return E_FAIL;
  }
  return S_OK;
}

HRESULT CWrapFileWrapper::AddFile(const char* szFileName, const char* szSrcFilePathName) {
  return m_WrapFile.AddFile(szFileName, szSrcFilePathName);
}

HRESULT CWrapFileWrapper::AddFileMemory(const char* szFileName, BYTE* pBuffer, DWORD nSize, BOOL bManageMemory) {
  return m_WrapFile.AddFileMemory(szFileName, pBuffer, nSize, bManageMemory);
}

HRESULT CWrapFileWrapper::BatchAddFileBegin() { return m_WrapFile.BatchAddFileBegin(); }

HRESULT CWrapFileWrapper::BatchAddFile(const char* szFileName, const char* szSrcFilePathName) {
  return m_WrapFile.BatchAddFile(szFileName, szSrcFilePathName);
}

HRESULT CWrapFileWrapper::BatchAddFileMemory(const char* szFileName, BYTE* pBuffer, DWORD nSize,
                                             BOOL bManageMemory) {
  return m_WrapFile.BatchAddFileMemory(szFileName, pBuffer, nSize, bManageMemory);
}

HRESULT CWrapFileWrapper::BatchAddFileEnd() { return m_WrapFile.BatchAddFileEnd(); }
