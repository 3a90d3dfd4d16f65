/*
 * Keeps the script flags in sets and moves them to and from text files through an IFileWrapper;
 * each file holds lines of the form "flag = value". LoadRecord and SaveRecord handle the sets of a
 * saved game, while LoadGlobalFlag and SaveGlobalFlag handle the set kept apart from any record.
 * LoadFlag and SaveFlag convert between one set and one buffer, and the two macros join them to
 * the wrapper's file calls. One static manager serves the program through g_pScriptFlagManager.
 */
#include "Code/LuaScript/XC_ScriptFlagManager.h"

#include <cstdio>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/TextFile.h"
#include "GameProgram/Common/XC_ErrorReport.h"

// These are paths inside the wrapper: the record's four files lie under flag\\, the global one at
// the root.
const char* const g_szPlayerFlag = "flag\\playerflag.txt";
const char* const g_szGameFlag = "flag\\gameflag.txt";
const char* const g_szMissionFlag = "flag\\missionflag.txt";
const char* const g_szBattleFlag = "flag\\battleflag.txt";
const char* const g_szGlobalFlag = "globalFlag.txt";

namespace {

XC_ScriptFlagManager g_ScriptFlagManager;

}  // namespace

XC_ScriptFlagManager* g_pScriptFlagManager = &g_ScriptFlagManager;

// One flag file into one set, the statements spelled as the reports quote them.  A missing file
// is returned at once; a set that cannot be read is reported and the load goes on.
#define XC_READ_FLAG_FILE(szFileName, FlagSet)                                                         \
  do {                                                                                                 \
    BYTE* pBuffer = nullptr;                                                                           \
    DWORD dwSize = 0;                                                                                  \
    XC_FAILED_RETURN(pFileWrapper->GetFileMemory( szFileName , &pBuffer , &dwSize ));                 \
    XC_FAILED_REPORT(LoadFlag( &FlagSet , pBuffer , dwSize ));                                        \
    delete[] pBuffer;                                                                                  \
  } while (0)

// One set into one flag file; the wrapper takes the buffer over.
#define XC_WRITE_FLAG_FILE(szFileName, FlagSet)                                                        \
  do {                                                                                                 \
    BYTE* pBuffer = nullptr;                                                                           \
    DWORD dwSize = 0;                                                                                  \
    XC_FAILED_RETURN(SaveFlag( &FlagSet , &pBuffer , &dwSize ));                                      \
    XC_FAILED_RETURN(pFileWrapper->AddFileMemory( szFileName , pBuffer , dwSize , 1 ));               \
  } while (0)

HRESULT XC_ScriptFlagManager::LoadFlag(XS_FlagSet* pFlagSet, const BYTE* pBuffer, DWORD dwSize) {
  if (!XC_ASSERT(pFlagSet)) return E_FAIL;
  pFlagSet->Clear();
  // An empty or absent buffer gives an empty set and S_OK.
  if (pBuffer == nullptr || dwSize == 0) return S_OK;
  CTextFile TextFile;
  XC_FAILED_RETURN(TextFile.LoadFromMemory(reinterpret_cast<const char*>(pBuffer), dwSize));
  while (const char* szLine = TextFile.GetNextLine()) {
    int nFlag = 0;
    int nValue = 0;
    // The spaces in the format match any whitespace or none, so both "12=3" and "12 = 3" give flag
    // 12 the value 3. Lines that do not yield two numbers are skipped.
    if (std::sscanf(szLine, "%d = %d", &nFlag, &nValue) == 2) pFlagSet->SetIndex(nFlag, nValue);
  }
  return S_OK;
}

HRESULT XC_ScriptFlagManager::SaveFlag(XS_FlagSet* pFlagSet, BYTE** ppBuffer, DWORD* pdwSize) {
  if (!XC_ASSERT(pFlagSet)) return E_FAIL;
  CTextFile TextFile;
  // One line per flag, written in the same form LoadFlag reads.
  for (const auto& [lFlag, lValue] : pFlagSet->GetFlags()) {
    XC_FAILED_RETURN(TextFile.AddLine(Com_FormatString("%d = %d", lFlag, lValue)));
  }
  char* pText = nullptr;
  XC_FAILED_RETURN(TextFile.SaveToMemory(&pText, pdwSize));
  *ppBuffer = reinterpret_cast<BYTE*>(pText);
  return S_OK;
}

HRESULT XC_ScriptFlagManager::LoadRecord(IFileWrapper* pFileWrapper) {
  if (!XC_ASSERT(pFileWrapper)) return E_FAIL;
  // A record that lacks a file must not leave the previous game's flags behind.
  m_PlayerFlag.Clear();
  m_GameFlag.Clear();
  m_MissionFlag.Clear();
  m_BattleFlag.Clear();
  // The files are read in this order and a missing one returns from the method, so the sets after
  // it stay as they were cleared above.
  XC_READ_FLAG_FILE(g_szGameFlag, m_GameFlag);
  XC_READ_FLAG_FILE(g_szMissionFlag, m_MissionFlag);
  XC_READ_FLAG_FILE(g_szBattleFlag, m_BattleFlag);
  return S_OK;
}

HRESULT XC_ScriptFlagManager::SaveRecord(IFileWrapper* pFileWrapper) {
  if (!XC_ASSERT(pFileWrapper)) return E_FAIL;
  // A failed write returns at once, and the files after it are not written.
  XC_WRITE_FLAG_FILE(g_szPlayerFlag, m_PlayerFlag);
  XC_WRITE_FLAG_FILE(g_szGameFlag, m_GameFlag);
  XC_WRITE_FLAG_FILE(g_szMissionFlag, m_MissionFlag);
  XC_WRITE_FLAG_FILE(g_szBattleFlag, m_BattleFlag);
  return S_OK;
}

HRESULT XC_ScriptFlagManager::LoadGlobalFlag(IFileWrapper* pFileWrapper) {
  if (!XC_ASSERT(pFileWrapper)) return E_FAIL;
  // There is no clear first: a missing global file returns before LoadFlag and the set keeps what
  // it held, while a present one is cleared by LoadFlag.
  XC_READ_FLAG_FILE(g_szGlobalFlag, m_GlobalFlag);
  return S_OK;
}

HRESULT XC_ScriptFlagManager::SaveGlobalFlag(IFileWrapper* pFileWrapper) {
  if (!XC_ASSERT(pFileWrapper)) return E_FAIL;
  XC_WRITE_FLAG_FILE(g_szGlobalFlag, m_GlobalFlag);
  return S_OK;
}

#undef XC_READ_FLAG_FILE
#undef XC_WRITE_FLAG_FILE
