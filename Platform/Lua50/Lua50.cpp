#include "Platform/Lua50/Lua50.h"

#include <cmath>
#include <cstdio>

namespace {

// Removes t[szName] of the global table szTable.
void RemoveField(lua_State* L, const char* szTable, const char* szName) {
  lua_pushstring(L, szTable);
  lua_rawget(L, LUA_GLOBALSINDEX);
  if (lua_istable(L, -1)) {
    lua_pushstring(L, szName);
    lua_pushnil(L);
    lua_rawset(L, -3);
  }
  lua_pop(L, 1);
}

// 5.1's openers expect to be called from Lua (the io library sets its own environment).
int OpenLibrary(lua_State* L, lua_CFunction pOpen, const char* szName) {
  const int nTop = lua_gettop(L);
  lua_pushcfunction(L, pOpen);
  lua_pushstring(L, szName);
  lua_call(L, 1, 0);
  lua_settop(L, nTop);
  return 0;
}

const char* MessageText(lua_State* L, int n) {
  const char* szText = lua_tostring(L, n);
  return szText ? szText : "(error object is not a string)";
}

// The message is on top of the stack; it is consumed.
void CallAlert(lua_State* L) {
  lua_pushstring(L, "_ALERT");
  lua_rawget(L, LUA_GLOBALSINDEX);
  if (!lua_isfunction(L, -1)) {
    std::fprintf(stderr, "%s\n", MessageText(L, -2));
    lua_pop(L, 2);
    return;
  }
  lua_insert(L, -2);
  // A failing _ALERT must not take the program down.
  if (lua_pcall(L, 1, 0, 0) != 0) {
    std::fprintf(stderr, "%s\n", MessageText(L, -1));
    lua_pop(L, 1);
  }
}

}  // namespace

int Lua50_DoBuffer(lua_State* L, const char* pBuffer, size_t nSize, const char* szName) {
  int nStatus = luaL_loadbuffer(L, pBuffer, nSize, szName);
  if (nStatus == 0) nStatus = lua_pcall(L, 0, LUA_MULTRET, 0);
  if (nStatus != 0) CallAlert(L);
  return nStatus;
}

int Lua50_OpenBase(lua_State* L) { return OpenLibrary(L, luaopen_base, ""); }

int Lua50_OpenTable(lua_State* L) { return OpenLibrary(L, luaopen_table, LUA_TABLIBNAME); }

int Lua50_OpenIo(lua_State* L) {
  OpenLibrary(L, luaopen_io, LUA_IOLIBNAME);
  OpenLibrary(L, luaopen_os, LUA_OSLIBNAME);
  RemoveField(L, LUA_IOLIBNAME, "popen");
  RemoveField(L, LUA_OSLIBNAME, "execute");
  RemoveField(L, LUA_OSLIBNAME, "exit");
  // The whole program reads and writes numbers in the "C" locale.
  RemoveField(L, LUA_OSLIBNAME, "setlocale");
  return 0;
}

int Lua50_OpenString(lua_State* L) { return OpenLibrary(L, luaopen_string, LUA_STRLIBNAME); }

int Lua50_OpenMath(lua_State* L) { return OpenLibrary(L, luaopen_math, LUA_MATHLIBNAME); }

int Lua50_OpenDebug(lua_State* L) { return OpenLibrary(L, luaopen_debug, LUA_DBLIBNAME); }

void* Lua50_CheckUData(lua_State* L, int n, const char* szTypeName) {
  void* pData = lua_touserdata(L, n);
  if (pData == nullptr || !lua_getmetatable(L, n)) return nullptr;
  lua_getfield(L, LUA_REGISTRYINDEX, szTypeName);
  const bool bSameType = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  return bSameType ? pData : nullptr;
}

int32_t Lua50_NumberToInt32(lua_Number nNumber) {
  if (!std::isfinite(nNumber)) return 0;
  const double fWhole = std::trunc(nNumber);
  if (fWhole >= -2147483648.0 && fWhole <= 2147483647.0) return static_cast<int32_t>(fWhole);
  constexpr double fModulus = 4294967296.0;
  double fLow = std::fmod(fWhole, fModulus);
  if (fLow < 0) fLow += fModulus;
  return static_cast<int32_t>(static_cast<uint32_t>(fLow));
}
