// One Lua state with everything the game registers into it, and a queue of script files and
// statements that its owner runs once a frame.  Script errors are reported, never fatal.
#pragma once

#include <deque>

#include "Code/LuaScript/XC_LuaState.h"
#include "GameProgram/Common/XC_CriticalSection.h"
#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

class XC_LuaType;

struct XS_LuaScriptEntry {
  XC_String strScript;
  BOOL bIsFile;
};

class XC_LuaScript {
public:
  XC_LuaScript();
  virtual ~XC_LuaScript();
  XC_LuaScript(const XC_LuaScript&) = delete;
  XC_LuaScript& operator=(const XC_LuaScript&) = delete;

  HRESULT Initiate();
  // Drops the pending work; refused while the queue is being run.
  HRESULT Finish();
  HRESULT LoadString(const char* szScript);
  // Runs "script\" + szFileName of the static data source.
  HRESULT LoadFile(const char* szFileName);
  HRESULT AddFileToStack(const char* szFileName);
  HRESULT AddStringToStack(const char* szScript);
  HRESULT ExecuteStack();
  // The state owns pObject from now on.
  HRESULT SetGlobal(const char* szName, XC_LuaType* pObject);

  XC_LuaState* GetLuaState() { return &m_LuaState; }
  const XC_String& GetRunDescription() const { return m_strRunDescription; }

  // LoadString as the reports name it (Windows spells the call LoadStringA).
  HRESULT LoadStringA(const char* szScript) { return LoadString(szScript); }

private:
  HRESULT AddEntry(const char* szScript, BOOL bIsFile);
  // Runs a chunk as the active script and gives Lua's status.
  int RunChunk(const char* pBuffer, size_t nSize);

  XC_LuaState m_LuaState;
  XC_String m_strRunDescription;
  std::deque<XS_LuaScriptEntry*> m_PendingList;
  int m_nExecuteDepth;
};

// The script object running a chunk through LoadString or LoadFile; null at other times.
extern XC_LuaScript* g_pActiveScriptObj;
// Held for every run; recursive, so a chunk may start runs of its own.
extern XC_CriticalSection& g_CriticalSectionLua;
