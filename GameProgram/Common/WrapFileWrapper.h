// The file wrapper over a .wrap archive.
#pragma once

#include <string>

#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/WrapFile.h"

// Owns one CWrapFile and adds only the archive name, which is used for error messages.
class CWrapFileWrapper : public IFileWrapper {
public:
  HRESULT CreateWrapFile(const char* szWrapFileName, BOOL bScramble, BOOL bChecksum);
  HRESULT OpenWrapFile(const char* szWrapFileName, BOOL bReadOnly);
  // S_FALSE, quietly, when there is no such file.
  HRESULT OpenWrapFileIfPresent(const char* szWrapFileName, BOOL bReadOnly);

  BOOL IsFileExist(const char* szFileName) override;
  HRESULT GetFile(const char* szFileName, XS_FileData** ppFileData) override;
  // The buffer comes from CWrapFile::GetFile, so the caller frees it with delete[]; a failure is
  // reported here.
  HRESULT GetFileMemory(const char* szFileName, BYTE** ppBuffer, DWORD* pdwSize) override;
  HRESULT AddFile(const char* szFileName, const char* szSrcFilePathName) override;
  HRESULT AddFileMemory(const char* szFileName, BYTE* pBuffer, DWORD nSize, BOOL bManageMemory) override;
  HRESULT BatchAddFileBegin() override;
  HRESULT BatchAddFile(const char* szFileName, const char* szSrcFilePathName) override;
  HRESULT BatchAddFileMemory(const char* szFileName, BYTE* pBuffer, DWORD nSize, BOOL bManageMemory) override;
  HRESULT BatchAddFileEnd() override;

private:
  // CWrapFile deletes its copy operations, so the wrapper cannot be copied either.
  CWrapFile m_WrapFile;
  std::string m_strWrapFileName;  // for messages
};
