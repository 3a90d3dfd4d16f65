// The third pick list of the battle's family, set up and released with the others.
#pragma once

#include "Code/Battle/Menu/XC_BattleToolsMenu.h"

class XC_BattleCoordinatedAttackMenu : public XC_BattleToolsMenu {};
