#include "Platform/Lua50/Lua50.h"

#include <cmath>
#include <cstdio>

#include "Platform/CRunTime/CRunTime.h"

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

// Sets t[szName] = pFunction on the table at the top of the stack.
void SetFunction(lua_State* L, const char* szName, lua_CFunction pFunction) {
  lua_pushstring(L, szName);
  lua_pushcfunction(L, pFunction);
  lua_rawset(L, -3);
}

// What the loading functions give: the chunk, or nil and the message.
int LoadResults(lua_State* L, int nStatus) {
  if (nStatus == 0) return 1;
  lua_pushnil(L);
  lua_insert(L, -2);
  return 2;
}

// loadstring(s [, chunkname]) of text chunks only.
int LoadStringText(lua_State* L) {
  size_t nSize = 0;
  const char* pText = luaL_checklstring(L, 1, &nSize);
  const char* szName = luaL_optstring(L, 2, pText);
  return LoadResults(L, Lua50_LoadText(L, pText, nSize, szName));
}

// load(f [, chunkname]) of text chunks only: the pieces are gathered, then loaded as one text.
int LoadPiecesText(lua_State* L) {
  luaL_checktype(L, 1, LUA_TFUNCTION);
  const char* szName = luaL_optstring(L, 2, "=(load)");
  luaL_Buffer Text;
  luaL_buffinit(L, &Text);
  for (;;) {
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1)) break;
    if (!lua_isstring(L, -1)) return luaL_error(L, "reader function must return a string");
    if (lua_objlen(L, -1) == 0) break;
    luaL_addvalue(&Text);
  }
  lua_pop(L, 1);
  luaL_pushresult(&Text);
  size_t nSize = 0;
  const char* pText = lua_tolstring(L, -1, &nSize);
  return LoadResults(L, Lua50_LoadText(L, pText, nSize, szName));
}

// Lua 5.0's math.random over the program's rand, scaled by its own RAND_MAX (32767).
int MathRandom(lua_State* L) {
  const lua_Number r = static_cast<lua_Number>(rand() % RAND_MAX) / static_cast<lua_Number>(RAND_MAX);
  switch (lua_gettop(L)) {
    case 0:
      lua_pushnumber(L, r);
      return 1;
    case 1: {
      const int32_t u = Lua50_NumberToInt32(luaL_checknumber(L, 1));
      luaL_argcheck(L, 1 <= u, 1, "interval is empty");
      lua_pushnumber(L, std::floor(r * u) + 1);
      return 1;
    }
    case 2: {
      const int32_t l = Lua50_NumberToInt32(luaL_checknumber(L, 1));
      const int32_t u = Lua50_NumberToInt32(luaL_checknumber(L, 2));
      luaL_argcheck(L, l <= u, 2, "interval is empty");
      // In doubles: u - l + 1 may not fit an int.
      lua_pushnumber(L, std::floor(r * (static_cast<lua_Number>(u) - l + 1)) + l);
      return 1;
    }
    default:
      return luaL_error(L, "wrong number of arguments");
  }
}

int MathRandomSeed(lua_State* L) {
  srand(static_cast<unsigned int>(Lua50_NumberToInt32(luaL_checknumber(L, 1))));
  return 0;
}

// Replaces fields of the global table szTable with the layer's own functions.
void ReplaceFunctions(lua_State* L, const char* szTable, const luaL_Reg* pFunctions) {
  if (szTable) {
    lua_pushstring(L, szTable);
    lua_rawget(L, LUA_GLOBALSINDEX);
  } else {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
  }
  if (lua_istable(L, -1)) {
    for (; pFunctions->name; ++pFunctions) SetFunction(L, pFunctions->name, pFunctions->func);
  }
  lua_pop(L, 1);
}

}  // namespace

int Lua50_LoadText(lua_State* L, const char* pBuffer, size_t nSize, const char* szName) {
  // Lua 5.1 does not verify precompiled code: a crafted chunk reads and writes memory.
  if (nSize > 0 && pBuffer[0] == LUA_SIGNATURE[0]) {
    lua_pushstring(L, "precompiled chunks are not loaded");
    return LUA_ERRSYNTAX;
  }
  return luaL_loadbuffer(L, pBuffer, nSize, szName);
}

int Lua50_DoBuffer(lua_State* L, const char* pBuffer, size_t nSize, const char* szName) {
  int nStatus = Lua50_LoadText(L, pBuffer, nSize, szName);
  if (nStatus == 0) nStatus = lua_pcall(L, 0, LUA_MULTRET, 0);
  if (nStatus != 0) CallAlert(L);
  return nStatus;
}

int Lua50_OpenBase(lua_State* L) {
  OpenLibrary(L, luaopen_base, "");
  static const luaL_Reg TextLoaders[] = {{"loadstring", LoadStringText}, {"load", LoadPiecesText}, {nullptr, nullptr}};
  ReplaceFunctions(L, nullptr, TextLoaders);
  return 0;
}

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

int Lua50_OpenMath(lua_State* L) {
  OpenLibrary(L, luaopen_math, LUA_MATHLIBNAME);
  static const luaL_Reg Random[] = {{"random", MathRandom}, {"randomseed", MathRandomSeed}, {nullptr, nullptr}};
  ReplaceFunctions(L, LUA_MATHLIBNAME, Random);
  return 0;
}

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
