// The reach of a prepared action: whom and where it may aim, the distance bands of the aimable
// floors and of the area, and the height windows.  The resolver fills the first sixteen fields
// from the skill record; the two floor indices belong to the action work.
#pragma once

#include <cstdint>

#include "Platform/Win32/Windows.h"

struct XS_ScopeInfo {
  int32_t eUseType = 0;
  int32_t eUseCamp = 0;
  int32_t eLifeState = 0;
  int32_t eScopeShape = 0;
  LONG lScopeNear = 0;
  LONG lScopeFar = 0;
  LONG lDistanceNear = 0;
  LONG lDistanceFar = 0;
  // Offsets from a floor's height; the low one is negative.
  float fHeightHigh = 0.0f;
  float fHeightLow = 0.0f;
  float fHeightHigh2 = 0.0f;
  float fHeightLow2 = 0.0f;
  // The window around the user's floor, and around the target floor.
  float fDistanceHeightHigh = 0.0f;
  float fDistanceHeightLow = 0.0f;
  float fScopeHeightHigh = 0.0f;
  float fScopeHeightLow = 0.0f;
  LONG lDistanceFloorIndex = 0;
  LONG lScopeFloorIndex = 0;
};
