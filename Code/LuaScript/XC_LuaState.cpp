#include "Code/LuaScript/XC_LuaState.h"

#include <cmath>

#include "Code/LuaScript/XC_LuaBinding.h"
#include "Code/LuaScript/XC_LuaType.h"
#include "Code/LuaScript/XS_LuaTable.h"

namespace {

// Keys that a Lua table cannot hold would raise an error outside any protected call.
bool IsUsableKey(const XS_LuaValue& Key) {
  if (Key.m_dwType == XS_LuaValue::TypeString || Key.m_dwType == XS_LuaValue::TypeBoolean) return true;
  return Key.m_dwType == XS_LuaValue::TypeNumber && !std::isnan(Key.m_fNumber);
}

}  // namespace

XC_LuaState::XC_LuaState() : m_pLuaState(lua_open()) {
  if (m_pLuaState == nullptr) return;
  // Everything the libraries make stays reachable: collecting while they open is wasted work.
  lua_gc(m_pLuaState, LUA_GCSTOP, 0);
  luaopen_base(m_pLuaState);
  luaopen_table(m_pLuaState);
  luaopen_io(m_pLuaState);
  luaopen_string(m_pLuaState);
  luaopen_math(m_pLuaState);
  luaopen_debug(m_pLuaState);
  lua_gc(m_pLuaState, LUA_GCRESTART, 0);
}

XC_LuaState::~XC_LuaState() {
  if (m_pLuaState) lua_close(m_pLuaState);
}

HRESULT XC_LuaState::PushFunction(const char* szName, lua_CFunction pFunction) {
  if (m_pLuaState == nullptr || szName == nullptr) return E_FAIL;
  lua_pushcclosure(m_pLuaState, pFunction, 0);
  SetGlobalFromTop(szName);
  return S_OK;
}

HRESULT XC_LuaState::PushLuaType(const char* szName, XC_LuaType* pObject) {
  // The object was handed over either way: one that finds no place is not leaked.
  if (m_pLuaState == nullptr || szName == nullptr) {
    delete pObject;
    return E_FAIL;
  }
  XC_LuaBinding::PushObject(m_pLuaState, pObject);
  SetGlobalFromTop(szName);
  return S_OK;
}

HRESULT XC_LuaState::PushFlag(const char* szName, XS_FlagSet* pFlagSet) {
  if (m_pLuaState == nullptr || szName == nullptr) return E_FAIL;
  XC_LuaBinding::PushObject(m_pLuaState, pFlagSet);
  SetGlobalFromTop(szName);
  return S_OK;
}

HRESULT XC_LuaState::PushTable(const char* szName, const XS_LuaTable& Table) {
  if (m_pLuaState == nullptr || szName == nullptr) return E_FAIL;
  PushTableValue(Table);
  SetGlobalFromTop(szName);
  return S_OK;
}

void XC_LuaState::PushValue(const XS_LuaValue& Value) {
  switch (Value.m_dwType) {
    case XS_LuaValue::TypeString:
      lua_pushlstring(m_pLuaState, Value.m_strText.data(), Value.m_strText.size());
      break;
    case XS_LuaValue::TypeNumber:
      lua_pushnumber(m_pLuaState, Value.m_fNumber);
      break;
    case XS_LuaValue::TypeBoolean:
      lua_pushboolean(m_pLuaState, Value.m_bBoolean);
      break;
    case XS_LuaValue::TypeTable:
      PushTableValue(Value.GetTable());
      break;
    default:
      lua_pushnil(m_pLuaState);
  }
}

void XC_LuaState::PushTableValue(const XS_LuaTable& Table) {
  lua_newtable(m_pLuaState);
  // Each level of nesting needs three more slots; a table nested beyond the stack's reach stays empty.
  if (!lua_checkstack(m_pLuaState, 3)) return;
  for (const auto& [Key, Value] : Table.GetFields()) {
    if (!IsUsableKey(Key)) continue;
    PushValue(Key);
    PushValue(Value);
    lua_settable(m_pLuaState, -3);
  }
}

void XC_LuaState::SetGlobalFromTop(const char* szName) {
  lua_pushstring(m_pLuaState, szName);
  lua_insert(m_pLuaState, -2);
  // Raw, so that a metatable a script put on the globals cannot raise an error here.
  lua_rawset(m_pLuaState, LUA_GLOBALSINDEX);
}
