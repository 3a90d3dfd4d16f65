/*
 * Builds one table of team ids, each a multiple of 0x10000, and binds it to the global "define". A
 * unit's id is its team id plus its number below 0x10000.
 */
#include "Code/LuaScript/XC_RegisterScriptDefine.h"

#include "Code/LuaScript/XC_LuaState.h"
#include "Code/LuaScript/XS_LuaTable.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

HRESULT XC_RegisterScriptDefine(XC_LuaState* pLua) {
  if (!XC_ASSERT(pLua)) return E_FAIL;
  XS_LuaTable Define;
  Define["Team_Static"] = 0;
  Define["Team_Player"] = 0x10000;
  Define["Team_Ally"] = 0x20000;
  Define["Team_Enemy1"] = 0x30000;
  Define["Team_Enemy2"] = 0x40000;
  Define["Team_Enemy3"] = 0x50000;
  return pLua->PushTable("define", Define);
}
