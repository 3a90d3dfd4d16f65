/*
 * Serves files from one folder: each name is joined to the folder set by SetDirectory after
 * MakePath rejects any name with a ".." component. Reads go through Com_FileToMem, and writes go
 * through Com_MemToFile in replace mode, so a failed write leaves the old file as it was. Before
 * SetDirectory the folder part is empty.
 */
#include "GameProgram/Common/DirectoryWrapper.h"

#include <memory>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// True when a component of the name is "..".  Big5 pairs are passed over whole, so a second byte
// that equals '\' or '.' is never taken for one.
bool ClimbsOut(const char* szName) {
  const char* pComponent = szName;
  for (const char* p = szName;; ++p) {
    if (!*p || Com_IsPathSeparator(*p)) {
      // Example: "a\..\b" gives true, while "..x" and "a..b" do not, because a component must be
      // exactly two dots.
      if (p - pComponent == 2 && pComponent[0] == '.' && pComponent[1] == '.') return true;
      if (!*p) return false;
      pComponent = p + 1;
    } else if (Com_IsNameLeadByte(*p) && p[1]) {
      ++p;
    }
  }
}

}  // namespace

HRESULT CDirectoryWrapper::SetDirectory(const char* szWrapDirectory) {
  if (!XC_ASSERT(szWrapDirectory)) return E_FAIL;
  m_strDirectory = std::string(szWrapDirectory) + "\\";
  return S_OK;
}

BOOL CDirectoryWrapper::IsFileExist(const char* szFileName) {
  std::string strPath;
  return (MakePath(szFileName, &strPath) && Com_FileExists(strPath.c_str())) ? TRUE : FALSE;
}

HRESULT CDirectoryWrapper::GetFile(const char* szFileName, XS_FileData** ppFileData) {
  return MakeFileData(szFileName, ppFileData);
}

HRESULT CDirectoryWrapper::GetFileMemory(const char* szFileName, BYTE** ppBuffer, DWORD* pdwSize) {
  *ppBuffer = nullptr;
  *pdwSize = 0;
  // The outputs are already cleared, so any failure leaves null and 0.
  std::string strPath;
  if (!MakePath(szFileName, &strPath) || FAILED(Com_FileToMem(strPath.c_str(), ppBuffer, pdwSize))) {
    XC_REPORT(Com_FormatString("CDirectoryWrapper::GetFile Error ,\r\n Directory = %s  ,\r\n FileName = %s",
                               m_strDirectory.c_str(), szFileName ? szFileName : ""));
    return E_FAIL;
  }
  return S_OK;
}

HRESULT CDirectoryWrapper::AddFile(const char* szFileName, const char* szSrcFilePathName) {
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  // The read buffer is handed on with ownership, so AddFileMemory frees it.
  XC_FAILED_RETURN(Com_FileToMem( szSrcFilePathName , &pBuffer , &dwSize ));
  return AddFileMemory(szFileName, pBuffer, dwSize, TRUE);
}

HRESULT CDirectoryWrapper::AddFileMemory(const char* szFileName, BYTE* pBuffer, DWORD nSize, BOOL bManageMemory) {
  // With bManageMemory the buffer is freed on every return, a rejected name included, so it must
  // come from new[].
  const std::unique_ptr<BYTE[]> pOwned(bManageMemory ? pBuffer : nullptr);
  std::string strTarget;
  if (!MakePath(szFileName, &strTarget)) return E_FAIL;
  // Replaced whole, never left half written.
  const HRESULT hr = Com_MemToFile(strTarget.c_str(), pBuffer, nSize, 1);
  if (FAILED(hr)) {
    XC_REPORT(Com_FormatString("( %s ) failed , hr = %x ", "Com_MemToFile( strTemp.c_str() , pBuffer , nSize )",
                               static_cast<unsigned int>(hr)));
  }
  return hr;
}

// There is no batch state: each batch add writes at once, so Begin and End have nothing to do.
HRESULT CDirectoryWrapper::BatchAddFileBegin() { return S_OK; }

HRESULT CDirectoryWrapper::BatchAddFile(const char* szFileName, const char* szSrcFilePathName) {
  return AddFile(szFileName, szSrcFilePathName);
}

HRESULT CDirectoryWrapper::BatchAddFileMemory(const char* szFileName, BYTE* pBuffer, DWORD nSize,
                                              BOOL bManageMemory) {
  return AddFileMemory(szFileName, pBuffer, nSize, bManageMemory);
}

HRESULT CDirectoryWrapper::BatchAddFileEnd() { return S_OK; }

bool CDirectoryWrapper::MakePath(const char* szFileName, std::string* pstrPath) const {
  if (!XC_ASSERT(szFileName)) return false;
  // Names come from content files and scripts: they stay inside the folder.
  if (ClimbsOut(szFileName)) {
    XC_REPORT(Com_FormatString("CDirectoryWrapper , FileName leaves the folder , FileName = %s", szFileName));
    return false;
  }
  *pstrPath = m_strDirectory + szFileName;
  return true;
}
