#include "Code/LuaScript/XC_LuaArguments.h"

#include "GameProgram/Common/XC_ErrorReport.h"

bool XC_LuaArguments::HasCount(int nCount, const char* szCountMessage) const {
  if (GetCount() == nCount) return true;
  XC_REPORT(szCountMessage);
  return false;
}

bool XC_LuaArguments::GetText(int n, XC_String* pstrText) const {
  // lua_isstring holds for numbers too; a number's text then replaces it on the stack.
  if (!lua_isstring(m_L, n)) return false;
  size_t nLength = 0;
  const char* szText = lua_tolstring(m_L, n, &nLength);
  pstrText->assign(szText, nLength);
  return true;
}
