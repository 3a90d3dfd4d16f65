// The two metatables through which scripts reach game objects: "My.LuaType" for objects derived
// from XC_LuaType (owned by the state, deleted by "__gc") and "My.Flag" for the script flag sets.
#pragma once

#include "Platform/Lua50/Lua50.h"

class XC_LuaBinding {
public:
  static constexpr const char* LuaTypeName = "My.LuaType";
  static constexpr const char* FlagName = "My.Flag";

  // Each builds its metatable in the state (again, when it is there already) and fills the
  // process-wide method slots.  The stack is left as it was.
  static void RegisterLuaType(lua_State* L);
  static void RegisterFlag(lua_State* L);
};
