// How the functions registered for scripts read their arguments.  None of them raises a Lua error:
// a script's mistake is reported by the function and the script goes on.
#pragma once

#include <cstdint>

#include "GameProgram/Common/XC_String.h"
#include "Platform/Lua50/Lua50.h"
#include "Platform/Win32/Windows.h"

class XC_LuaArguments {
public:
  explicit XC_LuaArguments(lua_State* L) : m_L(L) {}

  int GetCount() const { return lua_gettop(m_L); }
  // True when the script passed nCount arguments; otherwise the message is reported.
  bool HasCount(int nCount, const char* szCountMessage) const;
  // A number truncated toward zero to a signed 32-bit value; anything else reads 0.
  int32_t GetLong(int n) const { return Lua50_NumberToInt32(lua_tonumber(m_L, n)); }
  BOOL GetBool(int n) const { return lua_toboolean(m_L, n) ? 1 : 0; }
  // The text of a string, or of a number as Lua writes it; false, leaving the string as it was,
  // for nil, a table or anything else that has no text.
  bool GetText(int n, XC_String* pstrText) const;

private:
  lua_State* m_L;
};
