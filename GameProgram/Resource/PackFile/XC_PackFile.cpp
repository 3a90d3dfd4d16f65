/*
 * Reads the files of a folder pack from disk by joining the folder path with the file name, and
 * wraps the bytes in a block the caller owns.
 */
#include "GameProgram/Resource/PackFile/XC_PackFile.h"

#include <new>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_PackFile::XC_PackFile() : m_lpstrFilePath(nullptr) {}

XC_PackFile::~XC_PackFile() { delete[] m_lpstrFilePath; }

const char* XC_PackFile::GetFilePath() {
  XC_ASSERT(m_lpstrFilePath);
  return m_lpstrFilePath;
}

HRESULT XC_PackFile::SetFilePath(const char* szFilePath) {
  // The old path is freed only after the copy succeeds, so a failed SetFilePath keeps the previous
  // path.
  char* pOldPath = m_lpstrFilePath;
  XC_FAILED_RETURN(Com_StrCopy( &m_lpstrFilePath , szFilePath ));
  delete[] pOldPath;
  return S_OK;
}

XS_PackFileData* XC_PackFile::ReadFile(const char* szFileName) {
  if (!XC_ASSERT(szFileName) || !XC_ASSERT(m_lpstrFilePath)) return nullptr;
  // No separator is added here: the folder "Data\Pic\" and the file "a.bmp" give "Data\Pic\a.bmp".
  const char* szFullPath = Com_FormatString("%s%s", m_lpstrFilePath, szFileName);
  BYTE* pData = nullptr;
  DWORD dwSize = 0;
  if (!szFullPath || FAILED(Com_FileToMem(szFullPath, &pData, &dwSize))) {
    XC_REPORT(Com_FormatString("無法從硬碟讀取檔案 \"%s\"", szFullPath ? szFullPath : szFileName));
    return nullptr;
  }
  if (!XC_ASSERT(pData)) return nullptr;
  // If the block cannot be made, the bytes are freed here because nothing else holds them.
  XS_PackFileData* pFileData = new (std::nothrow) XS_PackFileData(pData, dwSize);
  if (!pFileData) delete[] pData;
  return pFileData;
}
