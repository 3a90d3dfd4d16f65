/*
 * Picks the storage behind a data source: an archive named by the path plus ".wrap" when one
 * opens, otherwise a plain folder at the path. It can also make new archives. Every kind answers
 * through the shared interface, and MakeFileData builds GetFile from each kind's GetFileMemory.
 */
#include "GameProgram/Common/FileWrapper.h"

#include <string>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/DirectoryWrapper.h"
#include "GameProgram/Common/WrapFileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"

IFileWrapper* g_pStaticDataFileWrapper = nullptr;
IFileWrapper* g_pGameDataFileWrapper = nullptr;

// On failure *ppFileData is left as it was; on success the caller owns both the block and its
// buffer.
HRESULT IFileWrapper::MakeFileData(const char* szFileName, XS_FileData** ppFileData) {
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  if (FAILED(GetFileMemory(szFileName, &pBuffer, &dwSize))) return E_FAIL;
  *ppFileData = new XS_FileData{pBuffer, dwSize};
  return S_OK;
}

IFileWrapper* Com_OpenFileWrapper(const char* szPath, BOOL bReadOnly) {
  // A null path is reported and still yields a folder wrapper, here at the empty path.
  if (!XC_ASSERT(szPath)) return Com_CreateDirectoryWrapper("");
  const std::string strWrapFileName = std::string(szPath) + ".wrap";
  // Opened at once rather than looked for first: finding a path costs as much as opening it.
  CWrapFileWrapper* pWrapper = new CWrapFileWrapper;
  const HRESULT hr = pWrapper->OpenWrapFileIfPresent(strWrapFileName.c_str(), bReadOnly);
  // S_FALSE (no archive there) falls through to the folder silently; only a failed open is
  // reported first.
  if (hr == S_OK) return pWrapper;
  delete pWrapper;
  if (FAILED(hr))
    XC_REPORT(Com_FormatString("Com_OpenFileWrapper Error , szWrapFileName = %s", strWrapFileName.c_str()));
  return Com_CreateDirectoryWrapper(szPath);
}

IFileWrapper* Com_CreateDirectoryWrapper(const char* szWrapDirectory) {
  // Failures to make or set the folder are reported, but the wrapper is returned all the same, so
  // the caller never gets null.
  XC_FAILED_REPORT(Com_CreatePath( szWrapDirectory ));
  CDirectoryWrapper* pFileWrapper = new CDirectoryWrapper;
  XC_FAILED_REPORT(pFileWrapper->SetDirectory( szWrapDirectory ));
  return pFileWrapper;
}

IFileWrapper* Com_CreateFileWrapper(const char* szPath, BOOL bScramble, BOOL bChecksum) {
  if (!XC_ASSERT(szPath)) return nullptr;
  const std::string strWrapFileName = std::string(szPath) + ".wrap";
  CWrapFileWrapper* pWrapper = new CWrapFileWrapper;
  // A wrapper that could not create its archive is deleted here, so the caller only ever gets null
  // or a working archive.
  if (FAILED(pWrapper->CreateWrapFile(strWrapFileName.c_str(), bScramble, bChecksum))) {
    delete pWrapper;
    XC_REPORT(Com_FormatString("Com_CreateFileWrapper Error , szWrapFileName = %s", strWrapFileName.c_str()));
    return nullptr;
  }
  return pWrapper;
}
