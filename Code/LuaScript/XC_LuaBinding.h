// The two metatables through which scripts reach game objects: "My.LuaType" for objects derived
// from XC_LuaType (owned by the state, deleted by "__gc") and "My.Flag" for the script flag sets.
// Each bound userdata carries the tag of its kind beside the pointer; the binding checks the tag,
// not the metatable (which a script can swap), before it takes the pointer for an object.
#pragma once

#include "Platform/Lua50/Lua50.h"

class XC_LuaType;
class XS_FlagSet;

class XC_LuaBinding {
public:
  static constexpr const char* LuaTypeName = "My.LuaType";
  static constexpr const char* FlagName = "My.Flag";

  // A new userdata of the kind, with its tag and metatable, on top of the stack.
  static void PushObject(lua_State* L, XC_LuaType* pObject);
  static void PushObject(lua_State* L, XS_FlagSet* pFlagSet);

  // Each builds its metatable in the state (again, when it is there already) and fills the
  // process-wide method slots.  The stack is left as it was.
  static void RegisterLuaType(lua_State* L);
  static void RegisterFlag(lua_State* L);
};
