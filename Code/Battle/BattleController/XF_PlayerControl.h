// What the files of the player's controller read alike: the keyboard (none, no keys) and the
// battle's explanation panel (none before the battle menus are made).
#pragma once

#include "Code/Battle/Menu/XC_BattleMenuMenager.h"
#include "GameProgram/Input/XC_InputOfKeyboard.h"

inline BOOL XF_IsPlayerKeyDown(DWORD dwKey) { return g_pInputOfKeyboardObj && g_pInputOfKeyboardObj->IsKeyDown(dwKey); }
inline XC_BattleExplain* XF_BattleExplain() {
  return g_pBattleMenuMenager ? g_pBattleMenuMenager->m_pBattleExplain : nullptr;
}
