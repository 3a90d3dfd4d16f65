// A pack that is a plain folder: files are read from disk under its path.
#pragma once

#include "GameProgram/Resource/PackFile/XI_PackFile.h"

class XC_PackFile : public XI_PackFile {
public:
  XC_PackFile();
  ~XC_PackFile() override;
  XC_PackFile(const XC_PackFile&) = delete;
  XC_PackFile& operator=(const XC_PackFile&) = delete;

  // The folder, ending in a backslash.
  const char* GetFilePath() override;
  XS_PackFileData* ReadFile(const char* szFileName) override;
  virtual HRESULT SetFilePath(const char* szFilePath);

private:
  char* m_lpstrFilePath;
};
