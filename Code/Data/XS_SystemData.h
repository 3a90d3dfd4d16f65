// The user's options, kept across every game in the settings file: music, sound, game speed and
// three battle display switches.
#pragma once

#include "Platform/Win32/Windows.h"

struct XS_SystemData {
  BOOL bMusicFlag = 1;
  float fMusicVolume = 1.0f;
  BOOL bSoundFlag = 1;
  float fSoundVolume = 1.0f;
  // 0 .. 1; timers run at 1 + 2 x this times normal speed.
  float fGameSpeed = 0.0f;
  BOOL bPersonStrokeEnable = 1;
  BOOL bFloorStrokeEnable = 0;
  BOOL bShowPersonActionOrder = 1;
};

// Set by the data manager when it starts.
extern XS_SystemData* g_pSystemData;
