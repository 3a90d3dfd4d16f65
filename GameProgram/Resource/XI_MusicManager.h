// The sound manager as the rest of the system sees it (g_pMusicManager).
#pragma once

#include "GameProgram/Resource/XC_ResourceManager.h"
#include "GameProgram/Resource/XI_MusicObj.h"

class XI_MusicManager : public XC_ResourceManager {
public:
  using XC_ResourceManager::XC_ResourceManager;

  // The sound with one reference for the caller, or null.
  virtual XI_MusicObj* GetMusicObj(const char* szFileName) = 0;
  // Master volume factor 0 .. 1.
  virtual HRESULT SetVolume(float fVolume) = 0;
};

extern XI_MusicManager* g_pMusicManager;
