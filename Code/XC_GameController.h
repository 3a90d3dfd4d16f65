// Runs the game's Lua scripts outside battle on three states: the campaign's main script, the
// script of the mission in progress, and everything else (sites, places, square, consulate, talks).
// Nearly every run is queued and the queues run once a frame; mission acceptance and end, the
// per-location events and the resumption of a loaded game are decided here.
#pragma once

#include "Platform/Win32/Windows.h"

class EasyString;
class XC_LuaScript;

class XC_GameController {
public:
  XC_GameController() = default;
  ~XC_GameController();
  XC_GameController(const XC_GameController&) = delete;
  XC_GameController& operator=(const XC_GameController&) = delete;

  HRESULT Initiate();
  HRESULT Finish();
  // Once a frame: the main, mission and common queues, then the finish requests they raised.
  HRESULT ExecuteScriptStack();

  // On the common state.
  HRESULT ExecuteScriptFile(const char* szFileName);
  HRESULT AddScriptFileToStack(const char* szFileName);
  HRESULT AddScriptFileToStack(const EasyString& strFileName);
  HRESULT AddScriptStringToStack(const char* szScript);

  // After a new game was loaded: the main script is told to start its first mission.
  HRESULT StartGame();
  // After a record was loaded: fresh main and mission states, the main script queued, the current
  // mission's file run again.
  HRESULT LoadGame();
  HRESULT AcceptMission(LONG nMissionID);
  // Refused while a mission is current.
  HRESULT StartMission();
  HRESULT FinishMission();
  HRESULT FinishBranchMission();
  HRESULT AddBranchMission(LONG nMissionID);
  HRESULT ClearBranchMission();
  HRESULT LoadSiteScript(LONG nSiteID);
  HRESULT LoadPlaceScript(LONG nPlaceID);
  HRESULT OnEnterCity();
  HRESULT OnEnterMap();
  HRESULT OnEnterSite(LONG nSiteID);
  HRESULT OnEnterPlace(LONG nPlaceID);

  XC_LuaScript* GetLuaScriptMain() const { return m_pLuaScriptMain; }
  XC_LuaScript* GetLuaScriptMission() const { return m_pLuaScriptMission; }
  XC_LuaScript* GetLuaScriptCommon() const { return m_pLuaScriptCommon; }

private:
  // Replaces the state by a fresh one; the member never keeps the deleted state.
  HRESULT ResetScript(XC_LuaScript** ppLuaScriptObj);
  HRESULT LoadMission(LONG nMissionID);
  BOOL IsMissionActive() const;
  void EndMission(BOOL bStartNextMission);

  XC_LuaScript* m_pLuaScriptMain = nullptr;
  XC_LuaScript* m_pLuaScriptMission = nullptr;
  XC_LuaScript* m_pLuaScriptCommon = nullptr;
  BOOL m_bFinishMission = 0;
  BOOL m_bFinishBranchMission = 0;
};

extern XC_GameController* g_pGameController;
