#include "Code/LuaScript/XC_LuaScript.h"

#include <cstring>
#include <memory>
#include <string>

#include "Code/LuaScript/XC_LuaBinding.h"
#include "Code/LuaScript/XC_RegisterScriptDefine.h"
#include "Code/LuaScript/XC_RegisterScriptFunction_Battle.h"
#include "Code/LuaScript/XC_RegisterScriptFunction_Data.h"
#include "Code/LuaScript/XC_RegisterScriptFunction_Game.h"
#include "Code/LuaScript/XC_ScriptFlagManager.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_AutoLock.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_LuaScript* g_pActiveScriptObj = nullptr;
XC_CriticalSection& g_CriticalSectionLua = g_CriticalSection;

namespace {

// Makes a script object the active one for one run; a nested run gives the outer one back.
class ActiveScript {
public:
  explicit ActiveScript(XC_LuaScript* pScript) : m_pPrevious(g_pActiveScriptObj) { g_pActiveScriptObj = pScript; }
  ~ActiveScript() { g_pActiveScriptObj = m_pPrevious; }
  ActiveScript(const ActiveScript&) = delete;
  ActiveScript& operator=(const ActiveScript&) = delete;

private:
  XC_LuaScript* m_pPrevious;
};

std::string ScriptPath(const char* szFileName) {
  std::string strPath = std::string("script\\") + szFileName;
  Com_NormalizePathString(strPath);
  return strPath;
}

// A script file of the static data source; the caller frees the buffer with delete[].
bool ReadScriptFile(const char* szFileName, BYTE** ppBuffer, DWORD* pdwSize) {
  *ppBuffer = nullptr;
  *pdwSize = 0;
  if (g_pStaticDataFileWrapper == nullptr) return false;
  const std::string strPath = ScriptPath(szFileName);
  return g_pStaticDataFileWrapper->GetFileMemory(strPath.c_str(), ppBuffer, pdwSize) == S_OK && *ppBuffer;
}

// A name that names a drive or climbs out of its folder with "..".
bool LeavesFolder(const std::string& strName) {
  if (strName.size() > 1 && strName[1] == ':') return true;
  // Split at every separator byte, Big5 or not: a real ".." is always found.
  size_t nBegin = 0;
  while (nBegin <= strName.size()) {
    size_t nEnd = strName.find_first_of("/\\", nBegin);
    if (nEnd == std::string::npos) nEnd = strName.size();
    if (strName.compare(nBegin, nEnd - nBegin, "..") == 0) return true;
    nBegin = nEnd + 1;
  }
  return false;
}

// The raw-name fall-back of dofile and loadfile reads only below the working folder.
bool IsInsideContentFolder(const std::string& strName) {
  if (strName.empty() || strName[0] == '/' || strName[0] == '\\') return false;
  return !LeavesFolder(strName);
}

// Script names are joined to the script folder, where a leading backslash still stays.
bool IsInsideScriptFolder(const std::string& strName) { return (strName.empty() || strName[0] != '/') && !LeavesFolder(strName); }

int LoadBuffer(lua_State* L, BYTE* pBuffer, DWORD dwSize, const char* szChunkName) {
  const int nStatus = Lua50_LoadText(L, reinterpret_cast<const char*>(pBuffer), dwSize, szChunkName);
  delete[] pBuffer;
  return nStatus;
}

int LoadRawFile(lua_State* L, const char* szCall, const char* szFileName) {
  if (!IsInsideContentFolder(szFileName)) {
    XC_REPORT(("Script " + std::string(szCall) + "( " + szFileName + " ) refused , outside the content folder").c_str());
    lua_pushfstring(L, "cannot open %s (outside the content folder)", szFileName);
    return LUA_ERRFILE;
  }
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  if (Com_FileToMem(szFileName, &pBuffer, &dwSize) < 0) {
    lua_pushfstring(L, "cannot open %s", szFileName);
    return LUA_ERRFILE;
  }
  return LoadBuffer(L, pBuffer, dwSize, szFileName);
}

// Leaves the chunk of the file, or the error message, on the stack: the script folder first, then
// the plain name below the working folder.  Every C++ object is gone by the time it returns, so
// the caller may raise a Lua error.
int LoadScriptChunk(lua_State* L, const char* szCall, const char* szFileName) {
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  if (ReadScriptFile(szFileName, &pBuffer, &dwSize)) return LoadBuffer(L, pBuffer, dwSize, szFileName);
  XC_REPORT(("Script " + std::string(szCall) + "( " + szFileName + " ) Error , No such File").c_str());
  return LoadRawFile(L, szCall, szFileName);
}

int ScriptDofile(lua_State* L) {
  const char* szFileName = luaL_optstring(L, 1, nullptr);
  if (szFileName == nullptr) return luaL_error(L, "dofile needs a file name");
  const int nTop = lua_gettop(L);
  if (LoadScriptChunk(L, "dofile", szFileName) != 0) return lua_error(L);
  lua_call(L, 0, LUA_MULTRET);
  return lua_gettop(L) - nTop;
}

// loadfile as dofile finds its files, giving the chunk, or nil and the message.
int ScriptLoadfile(lua_State* L) {
  const char* szFileName = luaL_optstring(L, 1, nullptr);
  if (szFileName == nullptr) return luaL_error(L, "loadfile needs a file name");
  if (LoadScriptChunk(L, "loadfile", szFileName) == 0) return 1;
  lua_pushnil(L);
  lua_insert(L, -2);
  return 2;
}

void ReportAlert(lua_State* L) {
  XC_ASSERT(g_pActiveScriptObj);
  const std::string strRun = g_pActiveScriptObj ? g_pActiveScriptObj->GetRunDescription() : XC_String();
  for (int n = 1; n <= lua_gettop(L); ++n) {
    const char* szMessage = lua_tostring(L, n);
    XC_REPORT(("LuaScript Error\r\n" + strRun + "\r\nErrMsg = " + (szMessage ? szMessage : "(null)")).c_str());
  }
}

int ScriptAlert(lua_State* L) {
  ReportAlert(L);
  return 0;
}

// An empty global table of the given name.
void OpenEmptyTable(lua_State* L, const char* szName) {
  static const luaL_reg Empty[] = {{nullptr, nullptr}};
  const int nTop = lua_gettop(L);
  luaL_openlib(L, szName, Empty, 0);
  lua_settop(L, nTop);
}

}  // namespace

XC_LuaScript::XC_LuaScript() : m_nExecuteDepth(0) {}

XC_LuaScript::~XC_LuaScript() {
  for (XS_LuaScriptEntry* pEntry : m_PendingList) delete pEntry;
}

HRESULT XC_LuaScript::Initiate() {
  lua_State* L = m_LuaState.GetState();
  // As while the libraries open: what is bound here stays reachable.
  lua_gc(L, LUA_GCSTOP, 0);
  m_LuaState.PushFunction("dofile", ScriptDofile);
  m_LuaState.PushFunction("loadfile", ScriptLoadfile);
  m_LuaState.PushFunction("_ALERT", ScriptAlert);
  XC_LuaBinding::RegisterLuaType(L);
  OpenEmptyTable(L, "LuaType");
  XC_LuaBinding::RegisterFlag(L);
  OpenEmptyTable(L, "Flag");
  XC_RegisterScriptFunction_Game(&m_LuaState);
  XC_RegisterScriptFunction_Data(&m_LuaState);
  // Twice, as the game always has: the second pass binds the same functions again.
  XC_RegisterScriptFunction_Battle(&m_LuaState);
  XC_RegisterScriptFunction_Battle(&m_LuaState);
  XC_RegisterScriptDefine(&m_LuaState);
  m_LuaState.PushFlag("PlayerFlag", g_pScriptFlagManager->GetPlayerFlag());
  m_LuaState.PushFlag("GameFlag", g_pScriptFlagManager->GetGameFlag());
  m_LuaState.PushFlag("MissionFlag", g_pScriptFlagManager->GetMissionFlag());
  m_LuaState.PushFlag("BattleFlag", g_pScriptFlagManager->GetBattleFlag());
  m_LuaState.PushFlag("GlobalFlag", g_pScriptFlagManager->GetGlobalFlag());
  lua_gc(L, LUA_GCRESTART, 0);
  return S_OK;
}

HRESULT XC_LuaScript::Finish() {
  // Inside the queue's own walk this would drop work queued behind the running entry.
  if (!XC_ASSERT(m_nExecuteDepth == 0)) return E_FAIL;
  for (XS_LuaScriptEntry* pEntry : m_PendingList) delete pEntry;
  m_PendingList.clear();
  return S_OK;
}

int XC_LuaScript::RunChunk(const char* pBuffer, size_t nSize) {
  lua_State* L = m_LuaState.GetState();
  const int nTop = lua_gettop(L);
  const int nStatus = lua_dobuffer(L, pBuffer, nSize, "LuaWrap");
  lua_settop(L, nTop);
  return nStatus;
}

HRESULT XC_LuaScript::LoadString(const char* szScript) {
  if (!XC_ASSERT(szScript)) return E_FAIL;
  XC_AutoLock Lock(&g_CriticalSectionLua);
  int nStatus = 0;
  {
    ActiveScript Active(this);
    m_strRunDescription = std::string("LoadString \"") + szScript + "\"";
    nStatus = RunChunk(szScript, std::strlen(szScript));
  }
  if (nStatus == 0) return S_OK;
  XC_REPORT(("XC_LuaScript::LoadString( " + std::string(szScript) + " )").c_str());
  return E_FAIL;
}

HRESULT XC_LuaScript::LoadFile(const char* szFileName) {
  if (!XC_ASSERT(szFileName)) return E_FAIL;
  // Names come from content and save records: only files inside the script folder run.
  if (!IsInsideScriptFolder(szFileName)) {
    XC_REPORT(("XC_LuaScript::LoadFile( " + std::string(szFileName) + " ) refused , outside the script folder").c_str());
    return E_FAIL;
  }
  XC_AutoLock Lock(&g_CriticalSectionLua);
  bool bDone = false;
  {
    ActiveScript Active(this);
    m_strRunDescription = std::string("ScriptName = ") + szFileName;
    BYTE* pBuffer = nullptr;
    DWORD dwSize = 0;
    if (ReadScriptFile(szFileName, &pBuffer, &dwSize)) {
      bDone = RunChunk(reinterpret_cast<const char*>(pBuffer), dwSize) == 0;
      delete[] pBuffer;
    }
  }
  if (bDone) return S_OK;
  XC_REPORT(("XC_LuaScript::LoadFile( " + std::string(szFileName) + " ) Error").c_str());
  return E_FAIL;
}

HRESULT XC_LuaScript::AddEntry(const char* szScript, BOOL bIsFile) {
  if (!XC_ASSERT(szScript)) return E_FAIL;
  m_PendingList.push_back(new XS_LuaScriptEntry{szScript, bIsFile});
  return S_OK;
}

HRESULT XC_LuaScript::AddFileToStack(const char* szFileName) { return AddEntry(szFileName, 1); }

HRESULT XC_LuaScript::AddStringToStack(const char* szScript) { return AddEntry(szScript, 0); }

HRESULT XC_LuaScript::ExecuteStack() {
  ++m_nExecuteDepth;
  // Taken from the front before it runs: work queued meanwhile runs in this same walk.
  while (!m_PendingList.empty()) {
    const std::unique_ptr<XS_LuaScriptEntry> pScript(m_PendingList.front());
    m_PendingList.pop_front();
    // The statements are spelled as the reports quote them.
    if (pScript->bIsFile) {
      XC_FAILED_REPORT(LoadFile( pScript->strScript.c_str() ));
    } else {
      XC_FAILED_REPORT(LoadStringA( pScript->strScript.c_str() ));
    }
  }
  --m_nExecuteDepth;
  return S_OK;
}

HRESULT XC_LuaScript::SetGlobal(const char* szName, XC_LuaType* pObject) {
  return m_LuaState.PushLuaType(szName, pObject);
}
