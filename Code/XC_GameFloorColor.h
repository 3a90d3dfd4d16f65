// The colours of highlighted battle floors: deployment starting points, the move target and the
// move-scope, attack-distance and attack-scope displays.  Filled from the game's floor-colour file.
#pragma once

#include <vector>

#include "Platform/Win32/Windows.h"

class XC_GameFloorColor {
public:
  DWORD m_dwStartingPoint = 0;
  DWORD m_dwMoveTarget = 0;
  std::vector<DWORD> m_MoveScope;
  std::vector<DWORD> m_AttackDistance;
  std::vector<DWORD> m_AttackScope;
};

extern XC_GameFloorColor* g_pGameFloorColor;
