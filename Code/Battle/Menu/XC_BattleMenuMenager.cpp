#include "Code/Battle/Menu/XC_BattleMenuMenager.h"

XC_BattleMenuMenager* g_pBattleMenuMenager = nullptr;
