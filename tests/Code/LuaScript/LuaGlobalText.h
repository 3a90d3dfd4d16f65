// A global of a Lua state as text, for comparing in tests.
#pragma once

#include <string>

#include "Platform/Lua50/Lua50.h"

// Strings and numbers as Lua writes them; "true", "false", or the type name for anything else.
inline std::string LuaGlobalText(lua_State* L, const char* szName) {
  lua_getglobal(L, szName);
  const char* szText = lua_tostring(L, -1);
  const std::string strValue = lua_isboolean(L, -1) ? (lua_toboolean(L, -1) ? "true" : "false")
                               : szText               ? szText
                                                      : lua_typename(L, lua_type(L, -1));
  lua_pop(L, 1);
  return strValue;
}
