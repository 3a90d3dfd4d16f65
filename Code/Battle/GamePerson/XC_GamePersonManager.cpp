#include "Code/Battle/GamePerson/XC_GamePersonManager.h"

XC_GamePersonManager* g_pPersonManager = nullptr;
