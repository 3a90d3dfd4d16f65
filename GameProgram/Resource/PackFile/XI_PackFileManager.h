// Opens pack files by name under one manager folder.
#pragma once

#include "GameProgram/Resource/PackFile/XI_PackFile.h"

class XI_PackFileManager {
public:
  virtual ~XI_PackFileManager() = default;
  // The manager keeps the pack until it is finished; null when it cannot be opened.
  virtual XI_PackFile* OpenPackFile(const char* szPackName) = 0;
};

// The application's one manager.
extern XI_PackFileManager* g_pPackFileManager;
