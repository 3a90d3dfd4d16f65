// One cell of the battle grid: its height profile's centre, terrain property, highlight and the
// passability of its four sides (the battle code decides what the values mean).
#pragma once

#include "Platform/Win32/Windows.h"

struct XS_Floor {
  float fHeight;
  DWORD dwPropertyID;
  DWORD bDrawFloor;
  DWORD dwDrawColor;
  DWORD dwThrough_SOUTH;
  DWORD dwThrough_EAST;
  DWORD dwThrough_NORTH;
  DWORD dwThrough_WEST;
};
