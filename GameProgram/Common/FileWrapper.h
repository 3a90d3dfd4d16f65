// The named files of a data source or save record, read and written through one interface whether
// they lie in a .wrap archive or as plain files in a folder.
#pragma once

#include "Platform/Win32/Windows.h"

// A file block handed out by GetFile.  The caller owns both: delete[] pData, then delete the block.
struct XS_FileData {
  BYTE* pData;
  DWORD dwSize;
};

class IFileWrapper {
public:
  virtual ~IFileWrapper() = default;

  virtual BOOL IsFileExist(const char* szFileName) = 0;
  virtual HRESULT GetFile(const char* szFileName, XS_FileData** ppFileData) = 0;
  // The caller frees *ppBuffer with delete[]; on failure it is null and *pdwSize 0.
  virtual HRESULT GetFileMemory(const char* szFileName, BYTE** ppBuffer, DWORD* pdwSize) = 0;
  virtual HRESULT AddFile(const char* szFileName, const char* szSrcFilePathName) = 0;
  // With bManageMemory set, pBuffer (allocated with new[]) belongs to the wrapper from the call on.
  virtual HRESULT AddFileMemory(const char* szFileName, BYTE* pBuffer, DWORD nSize, BOOL bManageMemory) = 0;
  virtual HRESULT BatchAddFileBegin() = 0;
  virtual HRESULT BatchAddFile(const char* szFileName, const char* szSrcFilePathName) = 0;
  virtual HRESULT BatchAddFileMemory(const char* szFileName, BYTE* pBuffer, DWORD nSize, BOOL bManageMemory) = 0;
  virtual HRESULT BatchAddFileEnd() = 0;

protected:
  // GetFile of every kind: GetFileMemory, then a new block; nothing is set on failure.
  HRESULT MakeFileData(const char* szFileName, XS_FileData** ppFileData);
};

// The archive szPath + ".wrap" when it exists and opens, otherwise the folder szPath (created
// when missing).  Never null; the caller deletes it.
IFileWrapper* Com_OpenFileWrapper(const char* szPath, BOOL bReadOnly);
IFileWrapper* Com_CreateDirectoryWrapper(const char* szWrapDirectory);
// A new archive szPath + ".wrap"; null when it cannot be created.
IFileWrapper* Com_CreateFileWrapper(const char* szPath, BOOL bScramble, BOOL bChecksum);

// The game's static-data and game-data sources, opened at one-time set-up; null before.
extern IFileWrapper* g_pStaticDataFileWrapper;
extern IFileWrapper* g_pGameDataFileWrapper;
