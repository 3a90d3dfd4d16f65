// The five sets of script flags.  Player, game, mission and battle flags travel with a save
// record; the global flags live in a file of their own across every record and new game.
#pragma once

#include "Code/LuaScript/XS_FlagSet.h"
#include "Platform/Win32/Windows.h"

class IFileWrapper;

extern const char* const g_szPlayerFlag;
extern const char* const g_szGameFlag;
extern const char* const g_szMissionFlag;
extern const char* const g_szBattleFlag;
extern const char* const g_szGlobalFlag;

class XC_ScriptFlagManager {
public:
  XS_FlagSet* GetPlayerFlag() { return &m_PlayerFlag; }
  XS_FlagSet* GetGameFlag() { return &m_GameFlag; }
  XS_FlagSet* GetMissionFlag() { return &m_MissionFlag; }
  XS_FlagSet* GetBattleFlag() { return &m_BattleFlag; }
  XS_FlagSet* GetGlobalFlag() { return &m_GlobalFlag; }

  // Replaces the set by the "%d = %d" lines of the text; lines of another form are skipped.
  HRESULT LoadFlag(XS_FlagSet* pFlagSet, const BYTE* pBuffer, DWORD dwSize);
  // The set as "%d = %d" lines in ascending order, each ended by CR LF, in a new buffer that the
  // caller frees with delete[].
  HRESULT SaveFlag(XS_FlagSet* pFlagSet, BYTE** ppBuffer, DWORD* pdwSize);

  // Empties all four record sets, then reads game, mission and battle flags (player flags are
  // not read back); stops at the first missing file.
  HRESULT LoadRecord(IFileWrapper* pFileWrapper);
  HRESULT SaveRecord(IFileWrapper* pFileWrapper);
  HRESULT LoadGlobalFlag(IFileWrapper* pFileWrapper);
  HRESULT SaveGlobalFlag(IFileWrapper* pFileWrapper);

private:
  XS_FlagSet m_PlayerFlag;
  XS_FlagSet m_GameFlag;
  XS_FlagSet m_MissionFlag;
  XS_FlagSet m_BattleFlag;
  XS_FlagSet m_GlobalFlag;
};

extern XC_ScriptFlagManager* g_pScriptFlagManager;
