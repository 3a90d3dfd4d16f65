/*
 * Default answers for a game object that knows no names: each setter returns false, each getter
 * returns an empty text or zero, and subclasses override only the calls they support.
 */
#include "Code/LuaScript/XC_LuaType.h"

bool XC_LuaType::SetString(XC_String, XC_String) { return false; }

XC_String XC_LuaType::GetString(XC_String) { return XC_String(); }

bool XC_LuaType::SetLong(XC_String, LONG) { return false; }

LONG XC_LuaType::GetLong(XC_String) { return 0; }

bool XC_LuaType::SetFloat(XC_String, float) { return false; }

float XC_LuaType::GetFloat(XC_String) { return 0.0f; }

bool XC_LuaType::GetMemberObj(XC_String, XC_String) { return false; }

XC_String XC_LuaType::DoCommand(XC_String) { return XC_String(); }
