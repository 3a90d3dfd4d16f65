/*
 * Owns three Lua states (main, mission and common) and routes game events into them, mostly by
 * queuing calls that ExecuteScriptStack runs once a frame. Whether a mission is current lives in
 * g_pDataMain, where nCurMissionID of -1 means none. AcceptMission, EndMission and LoadGame move
 * between the two cases, each replacing the mission state with a fresh one. Finish requests only
 * set flags; the reward call and the reset happen in the next ExecuteScriptStack, after the queues
 * have run. Initiate must come first, since most other methods use the states without checking
 * them.
 */
#include "Code/XC_GameController.h"

#include "Code/Data/XC_DataCity.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataMap.h"
#include "Code/Data/XC_DataMissionManager.h"
#include "Code/LuaScript/XC_LuaScript.h"
#include "Code/LuaScript/XC_ScriptFlagManager.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_GameController* g_pGameController = nullptr;

// Reuses Finish, which skips states already released.
XC_GameController::~XC_GameController() { Finish(); }

// All three are allocated before any is initiated, so whichever Initiate fails, every pointer is
// set and Finish can release them.
HRESULT XC_GameController::Initiate() {
  m_pLuaScriptMain = new XC_LuaScript;
  m_pLuaScriptMission = new XC_LuaScript;
  m_pLuaScriptCommon = new XC_LuaScript;
  XC_FAILED_RETURN(m_pLuaScriptMain ->Initiate());
  XC_FAILED_RETURN(m_pLuaScriptMission->Initiate());
  XC_FAILED_RETURN(m_pLuaScriptCommon ->Initiate());
  return S_OK;
}

// Each state is finished, deleted and nulled on its own. A failing Finish is only reported, so the
// call returns S_OK and can run twice.
HRESULT XC_GameController::Finish() {
  if (m_pLuaScriptMain) {
    XC_FAILED_REPORT(m_pLuaScriptMain->Finish());
    delete m_pLuaScriptMain;
    m_pLuaScriptMain = nullptr;
  }
  if (m_pLuaScriptMission) {
    XC_FAILED_REPORT(m_pLuaScriptMission->Finish());
    delete m_pLuaScriptMission;
    m_pLuaScriptMission = nullptr;
  }
  if (m_pLuaScriptCommon) {
    XC_FAILED_REPORT(m_pLuaScriptCommon->Finish());
    delete m_pLuaScriptCommon;
    m_pLuaScriptCommon = nullptr;
  }
  return S_OK;
}

// The queues run in a fixed order: main, mission, common. The finish flags are checked afterwards,
// so a request raised by a script during this call is handled before it returns. The mission
// state's OnGetReward runs before EndMission replaces that state.
HRESULT XC_GameController::ExecuteScriptStack() {
  m_pLuaScriptMain->ExecuteStack();
  m_pLuaScriptMission->ExecuteStack();
  m_pLuaScriptCommon->ExecuteStack();
  // Cleared before the reward runs, so a finish requested again from OnGetReward sets the flag
  // anew for the next call.
  if (m_bFinishMission) {
    m_bFinishMission = 0;
    XC_FAILED_REPORT(m_pLuaScriptMission->LoadStringA( "OnGetReward()" ));
    EndMission(TRUE);
  }
  if (m_bFinishBranchMission) {
    m_bFinishBranchMission = 0;
    XC_FAILED_REPORT(m_pLuaScriptMission->LoadStringA( "OnGetReward()" ));
    EndMission(FALSE);
  }
  return S_OK;
}

// Runs the file at once on the common state, unlike the AddScript calls, which wait for the next
// ExecuteScriptStack.
HRESULT XC_GameController::ExecuteScriptFile(const char* szFileName) {
  return m_pLuaScriptCommon->LoadFile(szFileName);
}

HRESULT XC_GameController::AddScriptFileToStack(const char* szFileName) {
  return m_pLuaScriptCommon->AddFileToStack(szFileName);
}

HRESULT XC_GameController::AddScriptFileToStack(const EasyString& strFileName) {
  return AddScriptFileToStack(strFileName.GetString());
}

HRESULT XC_GameController::AddScriptStringToStack(const char* szScript) {
  return m_pLuaScriptCommon->AddStringToStack(szScript);
}

// Queues the main script's OnStartMission. Unlike StartMission, it neither checks for a current
// mission nor adds a mission point.
HRESULT XC_GameController::StartGame() {
  XC_FAILED_RETURN(m_pLuaScriptMain->AddStringToStack( "OnStartMission()" ));
  return S_OK;
}

// The main and mission states are rebuilt while the common state is kept. The mission file runs
// again only when the loaded data names a current mission, so its event functions exist for the
// queued calls that follow.
HRESULT XC_GameController::LoadGame() {
  XC_FAILED_RETURN(ResetScript( &m_pLuaScriptMain ));
  XC_FAILED_RETURN(ResetScript( &m_pLuaScriptMission ));
  XC_FAILED_RETURN(m_pLuaScriptMain->AddFileToStack( "mainscript.txt" ));
  if (IsMissionActive()) XC_FAILED_RETURN(LoadMission( g_pDataMain->nCurMissionID ));
  return S_OK;
}

HRESULT XC_GameController::AcceptMission(LONG nMissionID) {
  if (!XC_ASSERT(nMissionID >= 0)) return E_FAIL;
  if (!XC_ASSERT(g_pDataMain)) return E_FAIL;
  g_pScriptFlagManager->GetMissionFlag()->Clear();
  XC_FAILED_RETURN(ResetScript( &m_pLuaScriptMission ));
  XC_DataMission* pDataMission = g_pDataMissionManager ? g_pDataMissionManager->GetMissionUseID(nMissionID) : nullptr;
  if (!XC_ASSERT(pDataMission)) return E_FAIL;
  // The mission is current while its file runs, so that the file reads its own reward and order.
  const int32_t nLastMissionID = g_pDataMain->nCurMissionID;
  const EasyString strLastReward = g_pDataMain->strMissionReward;
  const EasyString strLastOrder = g_pDataMain->strMissionOrder;
  g_pDataMain->nCurMissionID = nMissionID;
  g_pDataMain->strMissionReward = pDataMission->strReward;
  g_pDataMain->strMissionOrder = pDataMission->strOrder;
  // The mission file defines the mission's event functions now.  Without it the mission is not taken:
  // a current mission with no script could never end.
  if (FAILED(XC_FAILED_REPORT(LoadMission( nMissionID )))) {
    g_pDataMain->nCurMissionID = nLastMissionID;
    g_pDataMain->strMissionReward = strLastReward;
    g_pDataMain->strMissionOrder = strLastOrder;
    XC_FAILED_REPORT(ResetScript( &m_pLuaScriptMission ));
    return E_FAIL;
  }
  // Queued, not run, so OnInitiate runs at the next ExecuteScriptStack, after the mission file has
  // defined it.
  XC_FAILED_RETURN(m_pLuaScriptMission->AddStringToStack( "OnInitiate()" ));
  return S_OK;
}

// Adds one mission point and queues the main script's OnStartMission. A failure to queue is only
// reported, so the point is kept either way.
HRESULT XC_GameController::StartMission() {
  if (!XC_ASSERT(g_pDataMain)) return E_FAIL;
  if (IsMissionActive()) return E_FAIL;
  ++g_pDataMain->nMissionPoints;
  XC_FAILED_REPORT(m_pLuaScriptMain->AddStringToStack( "OnStartMission()" ));
  return S_OK;
}

// Only raises a flag. ExecuteScriptStack then runs the reward, ends the mission and starts the
// next one.
HRESULT XC_GameController::FinishMission() {
  m_bFinishMission = 1;
  return S_OK;
}

// Handled like FinishMission, but the mission ends without a next one being started.
HRESULT XC_GameController::FinishBranchMission() {
  m_bFinishBranchMission = 1;
  return S_OK;
}

// Appends without checking, so the same id can appear more than once.
HRESULT XC_GameController::AddBranchMission(LONG nMissionID) {
  if (!XC_ASSERT(g_pDataMain)) return E_FAIL;
  g_pDataMain->BranchMissionList.push_back(nMissionID);
  return S_OK;
}

HRESULT XC_GameController::ClearBranchMission() {
  if (!XC_ASSERT(g_pDataMain)) return E_FAIL;
  g_pDataMain->BranchMissionList.clear();
  return S_OK;
}

// A missing site is asserted and refused. A failure to queue its script is only reported, so the
// result is S_OK once the site exists.
HRESULT XC_GameController::LoadSiteScript(LONG nSiteID) {
  XC_DataSite* pDataSite = g_pDataCity ? g_pDataCity->GetSiteUseID(nSiteID) : nullptr;
  if (!XC_ASSERT(pDataSite)) return E_FAIL;
  XC_FAILED_REPORT(AddScriptFileToStack( pDataSite->strSiteScript ));
  return S_OK;
}

HRESULT XC_GameController::LoadPlaceScript(LONG nPlaceID) {
  XC_DataPlace* pDataPlace = g_pDataMap ? g_pDataMap->GetPlaceUseID(nPlaceID) : nullptr;
  if (!XC_ASSERT(pDataPlace)) return E_FAIL;
  XC_FAILED_REPORT(AddScriptFileToStack( pDataPlace->strPlaceScript ));
  return S_OK;
}

// Queued on the mission state only while a mission is current; otherwise nothing happens.
HRESULT XC_GameController::OnEnterCity() {
  if (IsMissionActive()) XC_FAILED_RETURN(m_pLuaScriptMission->AddStringToStack( "OnEnterCity()" ));
  return S_OK;
}

HRESULT XC_GameController::OnEnterMap() {
  if (IsMissionActive()) XC_FAILED_RETURN(m_pLuaScriptMission->AddStringToStack( "OnEnterMap()" ));
  return S_OK;
}

// With a current mission, the mission script gets the id: site 12 queues OnEnterSite(12). Without
// one, the site's own script is queued on the common state instead, so the two never run for the
// same entry.
HRESULT XC_GameController::OnEnterSite(LONG nSiteID) {
  if (IsMissionActive()) {
    XC_FAILED_RETURN(m_pLuaScriptMission->AddStringToStack( Com_FormatString( "OnEnterSite(%d)" , nSiteID ) ));
  } else {
    XC_FAILED_RETURN(LoadSiteScript( nSiteID ));
  }
  return S_OK;
}

HRESULT XC_GameController::OnEnterPlace(LONG nPlaceID) {
  if (IsMissionActive()) {
    XC_FAILED_RETURN(m_pLuaScriptMission->AddStringToStack( Com_FormatString( "OnEnterPlace(%d)" , nPlaceID ) ));
  } else {
    XC_FAILED_RETURN(LoadPlaceScript( nPlaceID ));
  }
  return S_OK;
}

HRESULT XC_GameController::ResetScript(XC_LuaScript** ppLuaScriptObj) {
  XC_LuaScript* pLuaScriptObj = *ppLuaScriptObj;
  // A state cannot be replaced from inside one of its own runs.
  if (!XC_ASSERT(pLuaScriptObj == nullptr || pLuaScriptObj != g_pActiveScriptObj)) return E_FAIL;
  // A failing Finish is only reported; the old state is deleted regardless.
  if (pLuaScriptObj) {
    XC_FAILED_REPORT(pLuaScriptObj->Finish());
    delete pLuaScriptObj;
  }
  pLuaScriptObj = new XC_LuaScript;
  // Kept even when it fails to initiate, so the member never points at the deleted state.
  *ppLuaScriptObj = pLuaScriptObj;
  XC_FAILED_RETURN(pLuaScriptObj->Initiate());
  return S_OK;
}

HRESULT XC_GameController::LoadMission(LONG nMissionID) {
  // The id is padded to four digits: mission 7 runs mission\mission0007.txt on the mission state
  // at once, not queued.
  XC_FAILED_RETURN(m_pLuaScriptMission->LoadFile( Com_FormatString( "mission\\mission%04d.txt" , nMissionID ) ));
  return S_OK;
}

// A missing g_pDataMain counts as no current mission.
BOOL XC_GameController::IsMissionActive() const { return g_pDataMain && g_pDataMain->nCurMissionID != -1; }

// The mission state is reset before the id is cleared, in both branches. With bStartNextMission,
// the main script gets OnStartMission and a mission point, as StartMission gives, but without its
// check for a current mission.
void XC_GameController::EndMission(BOOL bStartNextMission) {
  XC_FAILED_REPORT(ResetScript( &m_pLuaScriptMission ));
  if (!XC_ASSERT(g_pDataMain)) return;
  g_pDataMain->nCurMissionID = -1;
  if (!bStartNextMission) return;
  ++g_pDataMain->nMissionPoints;
  XC_FAILED_REPORT(m_pLuaScriptMain->AddStringToStack( "OnStartMission()" ));
}
