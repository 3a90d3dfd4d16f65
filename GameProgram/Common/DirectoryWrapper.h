// The file wrapper over a folder of plain files; every add is written at once.
#pragma once

#include <string>

#include "GameProgram/Common/FileWrapper.h"

class CDirectoryWrapper : public IFileWrapper {
public:
  // Keeps the folder with a trailing '\'.
  HRESULT SetDirectory(const char* szWrapDirectory);

  BOOL IsFileExist(const char* szFileName) override;
  HRESULT GetFile(const char* szFileName, XS_FileData** ppFileData) override;
  HRESULT GetFileMemory(const char* szFileName, BYTE** ppBuffer, DWORD* pdwSize) override;
  HRESULT AddFile(const char* szFileName, const char* szSrcFilePathName) override;
  // Replaces an existing file of that name; missing folders are created.
  HRESULT AddFileMemory(const char* szFileName, BYTE* pBuffer, DWORD nSize, BOOL bManageMemory) override;
  HRESULT BatchAddFileBegin() override;
  HRESULT BatchAddFile(const char* szFileName, const char* szSrcFilePathName) override;
  HRESULT BatchAddFileMemory(const char* szFileName, BYTE* pBuffer, DWORD nSize, BOOL bManageMemory) override;
  HRESULT BatchAddFileEnd() override;

private:
  // Folder + name; false for a name that would lead out of the folder.
  bool MakePath(const char* szFileName, std::string* pstrPath) const;

  std::string m_strDirectory;
};
