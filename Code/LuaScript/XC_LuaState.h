// One Lua interpreter state with the standard libraries, and the operations that bind a global
// name to a game object, a flag set or a table built on the game side.
#pragma once

#include "Platform/Lua50/Lua50.h"
#include "Platform/Win32/Windows.h"

class XC_LuaType;
class XS_FlagSet;
class XS_LuaTable;
struct XS_LuaValue;

class XC_LuaState {
public:
  XC_LuaState();
  ~XC_LuaState();
  XC_LuaState(const XC_LuaState&) = delete;
  XC_LuaState& operator=(const XC_LuaState&) = delete;

  lua_State* GetState() const { return m_pLuaState; }

  // Globals[szName] = a C function with no upvalues.
  HRESULT PushFunction(const char* szName, lua_CFunction pFunction);
  // The state owns pObject from now on: collecting the userdata deletes it (a failed push deletes it at once).
  HRESULT PushLuaType(const char* szName, XC_LuaType* pObject);
  HRESULT PushFlag(const char* szName, XS_FlagSet* pFlagSet);
  HRESULT PushTable(const char* szName, const XS_LuaTable& Table);

private:
  void PushValue(const XS_LuaValue& Value);
  void PushTableValue(const XS_LuaTable& Table);
  // Globals[szName] = the value on top of the stack, which is popped.
  void SetGlobalFromTop(const char* szName);

  lua_State* m_pLuaState;
};
