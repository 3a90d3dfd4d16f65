// The functions through which mission and battle event scripts start battles, bring units onto the
// field, end the battle, count a team's members and give a unit states and skills.
#pragma once

#include "Platform/Win32/Windows.h"

class XC_LuaState;

HRESULT XC_RegisterScriptFunction_Battle(XC_LuaState* pLua);
