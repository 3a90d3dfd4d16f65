// The battle's explanation panel as the player's controller shows it: none before the battle menus
// are made.
#pragma once

#include "Code/Battle/Menu/XC_BattleMenuMenager.h"

inline XC_BattleExplain* XF_BattleExplain() {
  return g_pBattleMenuMenager ? g_pBattleMenuMenager->m_pBattleExplain : nullptr;
}
