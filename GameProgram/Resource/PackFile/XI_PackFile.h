// A named source of content files (a folder, a .jbf pack or a chain of sources): every resource
// manager is given one and asks it for the bytes of a file by name.
#pragma once

#include "Platform/Win32/Windows.h"

// What every read hands out: the caller owns the block, and deleting it frees the data.
struct XS_PackFileData {
  XS_PackFileData(BYTE* pFileData, DWORD dwFileSize) : pData(pFileData), dwSize(dwFileSize) {}
  ~XS_PackFileData() { delete[] pData; }
  XS_PackFileData(const XS_PackFileData&) = delete;
  XS_PackFileData& operator=(const XS_PackFileData&) = delete;

  BYTE* pData;  // allocated with new[] by the reader
  DWORD dwSize;
};

class XI_PackFile {
public:
  virtual ~XI_PackFile() = default;
  virtual const char* GetFilePath() = 0;
  // A new block, or null when the file cannot be had.
  virtual XS_PackFileData* ReadFile(const char* szFileName) = 0;
};
