// The table "define" of every Lua state: the team ids by the names scripts use.
#pragma once

#include "Platform/Win32/Windows.h"

class XC_LuaState;

HRESULT XC_RegisterScriptDefine(XC_LuaState* pLua);
