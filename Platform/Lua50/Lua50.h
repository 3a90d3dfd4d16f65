// Lua 5.0 as the system calls it, over the Lua 5.1 library.  The 5.1 calls that behave as in 5.0
// are used as they are; the ones that changed or went away are given here under their 5.0 names,
// the way 5.1's own compatibility macros (lua_open, luaL_openlib, luaL_reg) do it.
//
// Scripts are game content: the libraries are opened without anything that starts a program or
// loads native code (no io.popen, os.execute, os.exit, package, require or loadlib), and every
// loading call takes text chunks only.  math.random and math.randomseed draw from the program's
// own rand, as a 5.0 state built on that run time does.
#pragma once

#include <cstddef>
#include <cstdint>

#include <lua.hpp>

// luaL_loadbuffer for text chunks; a precompiled chunk is refused with a syntax error.
int Lua50_LoadText(lua_State* L, const char* pBuffer, size_t nSize, const char* szName);

// Loads and runs a text chunk.  On failure the error message is handed to the global _ALERT when that is
// a function (else it is written to stderr) before the status is returned; on success the chunk's
// results are left on the stack.
int Lua50_DoBuffer(lua_State* L, const char* pBuffer, size_t nSize, const char* szName);

// The libraries, opened directly on the state as 5.0 did; each leaves the stack as it found it.
// The io library brings the os table with it, as in 5.0.
int Lua50_OpenBase(lua_State* L);
int Lua50_OpenTable(lua_State* L);
int Lua50_OpenIo(lua_State* L);
int Lua50_OpenString(lua_State* L);
int Lua50_OpenMath(lua_State* L);
int Lua50_OpenDebug(lua_State* L);

// The userdata at index n when its metatable is the one registered under szTypeName; null for
// anything else (5.1 raises its own error instead, which would hide the caller's message).
void* Lua50_CheckUData(lua_State* L, int n, const char* szTypeName);

// A Lua number as a signed 32-bit integer: truncated toward zero, keeping the low 32 bits;
// not-a-number and infinities give 0.
int32_t Lua50_NumberToInt32(lua_Number nNumber);

#define lua_dobuffer(L, pBuffer, nSize, szName) Lua50_DoBuffer((L), (pBuffer), (nSize), (szName))
#define luaopen_base(L) Lua50_OpenBase(L)
#define luaopen_table(L) Lua50_OpenTable(L)
#define luaopen_io(L) Lua50_OpenIo(L)
#define luaopen_string(L) Lua50_OpenString(L)
#define luaopen_math(L) Lua50_OpenMath(L)
#define luaopen_debug(L) Lua50_OpenDebug(L)
#define luaL_checkudata(L, n, szTypeName) Lua50_CheckUData((L), (n), (szTypeName))
