#include "Code/Battle/XC_BattleSceneController.h"

XC_BattleSceneController* g_pBattleSceneController = nullptr;
