// The battle procedure's per-frame states, its clock and turn order, the battle events handed to
// the Lua event script, and the end of the battle.
#include <cmath>
#include <cstdint>
#include <limits>

#include "Code/Battle/BattleController/XC_BattleControllerComputer.h"
#include "Code/Battle/BattleController/XC_BattleControllerPlayer.h"
#include "Code/Battle/BattleWork/XC_PersonBattle.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/Menu/FC_BattlePersonOrder.h"
#include "Code/Battle/Menu/XC_DisplayBattleSceneInfo.h"
#include "Code/Battle/Menu/XC_PersonCommandMenu.h"
#include "Code/Battle/Menu/XC_PersonState.h"
#include "Code/Battle/XC_BattleProcedure.h"
#include "Code/Data/XC_DataBattleProcedure.h"
#include "Code/Data/XS_SystemData.h"
#include "Code/LuaScript/XS_LuaTable.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameFileName.h"
#include "Code/XF_GameKeyboard.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Resource/XC_AnimationPic.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "GameProgram/Script/XC_ScriptParameter.h"
#include "Platform/DirectInput/DirectInput.h"

namespace {

// A person id carries its team in the high 16 bits, as OnPersonDie splits it; this is the player's
// team in that form, the value IsPlayerControlled compares with.
constexpr int32_t kPlayerTeam = 0x10000;

// Formatted only while a debugger listens.
template <class... Args>
void Trace(const char* szFormat, Args... args) {
  // The string is built and sent only while a debugger is attached, so outside debugging a trace
  // costs just this check.
  if (IsDebuggerPresent()) OutputDebugStringA(Com_FormatString(szFormat, args...));
}

// A time to act as the trace shows it: truncated, and held inside 32 bits.
int32_t TraceTime(float fTime) {
  // Converting a float beyond the int32 range is undefined, so such times are shown as the
  // maximum: 1e14 prints as 2147483647, while 37.9 prints as 37.
  return fTime >= static_cast<float>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                          : static_cast<int32_t>(fTime);
}

void PostBattleEvent(UINT uMessage, WPARAM wParam) {
  // Posted, not sent: the event waits in the window's queue and MsgProc handles it later, between
  // frames; lParam is 0 for events posted here.
  if (XC_ASSERT(g_pVar)) PostMessageA(g_pVar->g_hWnd, uMessage, wParam, 0);
}

}  // namespace

// ---- Per-frame states ---------------------------------------------------------------------------

void XC_BattleProcedure::FrameMove(float fElapsedTime) {
  // The F6 and F7 display keys work in every state, idle included.
  HandleDisplayKeys();
  switch (m_dwState) {
    case BS_Deployment:
      StepDeployment();
      break;
    case BS_RoundStart:
      StepRoundStart();
      break;
    case BS_Turns:
      StepTurns(fElapsedTime);
      break;
    case BS_BattleEnd:
      StepBattleEnd();
      break;
    case BS_Idle:
      break;
    default:
      // An unknown state is reported on every frame, and nothing advances.
      XC_REPORT(nullptr);
      break;
  }
}

// F6 and F7 switch the floor grid and the units' outlines, saved with the user's settings.
void XC_BattleProcedure::HandleDisplayKeys() {
  // Nothing is checked unless some game key changed this frame.
  if (!XF_IsAnyGameKeyChanged() || !XC_ASSERT(g_pSystemData)) return;
  if (XF_IsGameKeyPressed(DIK_F6)) {
    g_pSystemData->bFloorStrokeEnable = !g_pSystemData->bFloorStrokeEnable;
    if (XC_Floorer* pFloorer = m_BattleSceneObj.GetFloorer()) pFloorer->SetShowFloorGrid(g_pSystemData->bFloorStrokeEnable);
  }
  if (XF_IsGameKeyPressed(DIK_F7)) {
    g_pSystemData->bPersonStrokeEnable = !g_pSystemData->bPersonStrokeEnable;
    m_PersonManager.SetPersonStrokeEnable(g_pSystemData->bPersonStrokeEnable);
  }
}

void XC_BattleProcedure::StepRoundStart() {
  XC_FAILED_REPORT(m_BattleSceneController.Event_Rount( ));
  if (XC_ASSERT(m_BattleMenuMenager.m_pDisplayBattleSceneInfo))
    XC_FAILED_REPORT(m_BattleMenuMenager.m_pDisplayBattleSceneInfo->SetRoundNumber( g_pDataBattleProcedure->GetShownRound() ));
  // The event carries the shown round; the order is rebuilt only when MsgProc handles it.
  PostBattleEvent(WM_BATTLE_ROUND_START, static_cast<WPARAM>(g_pDataBattleProcedure->GetShownRound()));
  SetState(BS_Turns);
}

void XC_BattleProcedure::StepTurns(float fElapsedTime) {
  // The last turn's works play out first: no round starts and no unit acts under them.
  if (m_BattleSceneController.IsBattleWorking()) return;
  // A new controller is made when there is none or the current turn has ended; instead, the call
  // may move the clock to a round start and leave the controller null.
  if (m_pBattleController == nullptr || m_pBattleController->IsTurnEnd()) XC_FAILED_REPORT(CreateBattleController());
  // Checked again so that a controller just made does not run its first frame while works are
  // under way.
  if (m_BattleSceneController.IsBattleWorking()) return;
  // F5 is read only here, during turns, and flips the saved setting together with the display.
  if (XF_IsGameKeyPressed(DIK_F5) && XC_ASSERT(g_pSystemData)) {
    g_pSystemData->bShowPersonActionOrder = !g_pSystemData->bShowPersonActionOrder;
    m_PersonManager.ShowPersonActionOrder(g_pSystemData->bShowPersonActionOrder);
  }
  if (m_pBattleController) m_pBattleController->FrameMove(fElapsedTime);
}

// ---- Turn order ---------------------------------------------------------------------------------

HRESULT XC_BattleProcedure::CreateBattleController() {
  // The old controller goes first, so a failure below leaves none, and StepTurns tries again on
  // the next frame.
  DeleteBattleController();
  if (m_PersonManager.GetPersonCount() == 0) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  // The order map must be fresh: when no unit is ready, its first entry decides who acts next and
  // when.
  UpdateActionOrder();
  XC_GamePerson* pPersonObj = nullptr;
  XC_FAILED_RETURN(m_PersonManager.FindActionPerson( &pPersonObj ));
  // A unit that FindActionPerson reports ready acts at once, with no clock move.
  if (pPersonObj) return CreateBattleControllerPerson(pPersonObj);
  if (!XC_ASSERT(!m_mapActionOrder.empty())) return E_FAIL;

  // Compared in double: a unit that gains nothing needs 1e14, far past any round.
  const auto& [fTime, nFirstPersonID] = *m_mapActionOrder.begin();
  // Example: at nRound 2350 the round has 1000 - 350 = 650 units left; a soonest time of 199.2
  // rounds up to 200, the clock moves to 2550 and that unit acts; a time of 700 goes past the
  // round, so the clock stops at 3000 and the next round starts instead.
  const double fNeed = std::ceil(static_cast<double>(fTime));
  int32_t& nRound = g_pDataBattleProcedure->nRound;
  // On a round boundary, for example nRound 3000, a whole round of 1000 is left.
  const int32_t nRoundLeft = XD_RoundTime - nRound % XD_RoundTime;
  Trace("Round = %d \r\n", nRound);
  Trace("RoundMoveTime = %d \r\n", nRoundLeft);
  // A unit that would fill exactly at the boundary, fNeed equal to the time left, waits for the
  // new round's start.
  if (fNeed >= nRoundLeft) {
    XC_FAILED_REPORT(AdvanceClock( nRoundLeft ));
    // The controller stays null, so StepTurns asks again after the round start.
    SetState(BS_RoundStart);
    return S_OK;
  }
  XC_FAILED_RETURN(AdvanceClock( static_cast<int32_t>(fNeed) ));
  pPersonObj = m_PersonManager.GetPerson(nFirstPersonID);
  if (pPersonObj == nullptr) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  XC_FAILED_RETURN(CreateBattleControllerPerson( pPersonObj ));
  return S_OK;
}

HRESULT XC_BattleProcedure::AdvanceClock(int32_t nTime) {
  // Every unit's action gauge moves by the same time as the clock, which keeps the gauges and the
  // round in step.
  g_pDataBattleProcedure->nRound += nTime;
  XC_GamePerson* pActionPersonObj = nullptr;
  return m_PersonManager.AdvanceActionGauge(&pActionPersonObj, nTime);
}

BOOL XC_BattleProcedure::IsPlayerControlled(const XC_ControlPerson* pControlPersonObj) {
  if (g_bDebugMode && XF_IsGameKeyDown(DIK_LSHIFT)) return TRUE;
  if (g_bDebugMode && XF_IsGameKeyDown(DIK_RSHIFT)) return FALSE;
  const int32_t nConfuseTeam = pControlPersonObj->GetConfuseTeam();
  const int32_t nTeam = nConfuseTeam != XC_ControlPerson::kNoConfuseTeam ? nConfuseTeam : pControlPersonObj->GetTeamID();
  return nTeam == kPlayerTeam;
}

HRESULT XC_BattleProcedure::CreateBattleControllerPerson(XC_GamePerson* pPersonObj) {
  if (!XC_ASSERT(pPersonObj)) return E_FAIL;
  DeleteBattleController();
  XC_ControlPerson* pControlPersonObj = pPersonObj->GetControlPerson();
  // The kind of controller is chosen anew for each turn, so confusion or a held Shift key takes
  // effect from the unit's next turn.
  if (IsPlayerControlled(pControlPersonObj)) m_pBattleController = new XC_BattleControllerPlayer(pPersonObj);
  else m_pBattleController = new XC_BattleControllerComputer(pPersonObj);
  // The acting unit is saved in the record: InitBattle_Load resumes with it, and OnPersonLeave and
  // OnActionEnd compare against it.
  g_pDataBattleProcedure->nCurPersonID = pPersonObj->GetPersonID();
  PostBattleEvent(WM_BATTLE_BEFORE_ACTION, static_cast<WPARAM>(pPersonObj->GetPersonID()));
  return S_OK;
}

// The command menu lets go of the unit too: the unit may be deleted next.
void XC_BattleProcedure::DeleteBattleController() {
  delete m_pBattleController;
  m_pBattleController = nullptr;
  if (m_BattleMenuMenager.m_pPersonCommandMenu) XC_FAILED_REPORT(m_BattleMenuMenager.m_pPersonCommandMenu->SetControlPerson( nullptr ));
}

HRESULT XC_BattleProcedure::UpdateActionOrder() {
  m_mapActionOrder.clear();
  XC_GamePerson* pPersonObj = nullptr;
  // Keys are each unit's time to a full gauge, so iteration runs soonest first; units with equal
  // times keep the order GetNextPerson gave them.
  while (m_PersonManager.GetNextPerson(pPersonObj, &pPersonObj))
    m_mapActionOrder.emplace(pPersonObj->GetControlPerson()->GetRAPFullTime(), pPersonObj->GetPersonID());
  Trace("\r\n");
  LONG nOrder = 0;
  for (const auto& [fTime, nPersonID] : m_mapActionOrder) {
    pPersonObj = m_PersonManager.GetPerson(nPersonID);
    // A missing unit is reported and skipped without taking a number, so the numbers stay
    // consecutive.
    if (pPersonObj == nullptr) {
      XC_REPORT("pPersonObj");
      continue;
    }
    pPersonObj->SetActionOrder(nOrder);
    Trace("%2d , PersonID = %08x , Order = %d , Rap = %d \r\n", nOrder, nPersonID, TraceTime(fTime),
          pPersonObj->GetControlPerson()->GetRAP());
    ++nOrder;
  }
  // The order strip is refreshed only after every unit has its new number.
  if (XC_ASSERT(m_BattleMenuMenager.m_pBattlePersonOrder))
    XC_FAILED_REPORT(m_BattleMenuMenager.m_pBattlePersonOrder->RefreshPersonOrder( ));
  return S_OK;
}

void XC_BattleProcedure::UpdateActionOrderActingFirst(XC_GamePerson* pPersonObj) {
  XC_ControlPerson* pControlPersonObj = pPersonObj->GetControlPerson();
  const int32_t nRAP = pControlPersonObj->GetRAP();
  // Only the order is meant to change: the true RAP is put back right after the rebuild, so the
  // unit's gauge is left as it was.
  pControlPersonObj->SetRAP(XD_FirstInOrderRAP);
  UpdateActionOrder();
  pControlPersonObj->SetRAP(nRAP);
}

// ---- Events -------------------------------------------------------------------------------------

LRESULT XC_BattleProcedure::MsgProc(HWND, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Returns 0 for a battle event it handled and 1 for any other message.
  switch (uMsg) {
    case WM_BATTLE_ROUND_START: {
      XS_LuaTable Table;
      // wParam holds the shown round that StepRoundStart posted; the script gets it as a Lua
      // number, a double.
      Table["nRound"] = static_cast<double>(wParam);
      RaiseEvent("OnRoundStart( table )", &Table);
      UpdateActionOrder();
      return 0;
    }
    case WM_BATTLE_BEFORE_ATTACK:
      OnBeforeAttack(wParam, lParam);
      return 0;
    case WM_BATTLE_CHANGE_HP:
      RaisePersonEvent("OnChangeHP( table )", wParam);
      return 0;
    case WM_BATTLE_BEFORE_ACTION:
      RaisePersonEvent("OnBeforeAction( table )", wParam);
      return 0;
    case WM_BATTLE_AFTER_MOVE:
      RaisePersonEvent("OnAfterMove( table )", wParam);
      return 0;
    case WM_BATTLE_PERSON_DIE:
      OnPersonDie(wParam);
      return 0;
    case WM_BATTLE_ACTION_BEGIN:
      OnActionBegin();
      return 0;
    case WM_BATTLE_ACTION_END:
      OnActionEnd();
      return 0;
    case WM_BATTLE_PERSON_DELETED:
      OnPersonLeave(wParam);
      return 0;
    case WM_BATTLE_VICTORY:
      OnBattleOver(TRUE);
      return 0;
    case WM_BATTLE_DEFEAT:
      OnBattleOver(FALSE);
      return 0;
    default:
      return 1;
  }
}

void XC_BattleProcedure::RaiseEvent(const char* szCall, const XS_LuaTable* pTable) {
  // The table is set as the Lua global "table" first, the name each call string passes as its
  // argument.
  if (pTable) XC_FAILED_REPORT(m_EventScript.GetLuaState()->PushTable( "table" , *pTable ));
  // A failing call is reported with its text and not passed on, so the battle goes on.
  if (FAILED(m_EventScript.LoadString(szCall))) XC_REPORT(Com_FormatString("m_EventScript.LoadStringA( \"%s\" )", szCall));
}

XS_LuaTable XC_BattleProcedure::PersonTable(const XC_ControlPerson* pControlPersonObj) {
  XS_LuaTable Table;
  // The same fields describe each side in OnBeforeAttack's nested tables.
  Table["nPersonID"] = pControlPersonObj->GetPersonID();
  Table["nTeamID"] = pControlPersonObj->GetTeamID();
  Table["nTeamNumber"] = pControlPersonObj->GetTeamNumber();
  Table["fHPRate"] = pControlPersonObj->GetHPRate();
  Table["nFloorID"] = pControlPersonObj->GetFloorID();
  return Table;
}

XC_GamePerson* XC_BattleProcedure::EventPerson(WPARAM nPersonID) {
  return m_PersonManager.GetPerson(static_cast<int32_t>(nPersonID));
}

void XC_BattleProcedure::RaisePersonEvent(const char* szCall, WPARAM nPersonID) {
  XC_GamePerson* pPersonObj = EventPerson(nPersonID);
  // The event is dropped when its unit is no longer in the battle, since posted events are handled
  // later.
  if (pPersonObj == nullptr) return;
  const XS_LuaTable Table = PersonTable(pPersonObj->GetControlPerson());
  RaiseEvent(szCall, &Table);
}

void XC_BattleProcedure::OnBeforeAttack(WPARAM nAttackerID, LPARAM nDefenderID) {
  XC_GamePerson* pAttackerObj = EventPerson(nAttackerID);
  XC_GamePerson* pDefenderObj = EventPerson(static_cast<WPARAM>(nDefenderID));
  // Both units must still be in the battle; otherwise the event is dropped.
  if (pAttackerObj == nullptr || pDefenderObj == nullptr) return;
  XS_LuaTable Table;
  Table["AP"].SetTable(PersonTable(pAttackerObj->GetControlPerson()));
  Table["PP"].SetTable(PersonTable(pDefenderObj->GetControlPerson()));
  RaiseEvent("OnBeforeAttack( table )", &Table);
}

void XC_BattleProcedure::OnPersonDie(WPARAM nPersonID) {
  const int32_t nID = static_cast<int32_t>(nPersonID);
  XS_LuaTable Table;
  Table["nPersonID"] = nID;
  // Built from the id alone because the unit may already be gone: for id 0x00020005 the team id is
  // 0x00020000 and the team number is 5; no HP rate or floor is given.
  Table["nTeamID"] = static_cast<int32_t>(static_cast<uint32_t>(nID) & 0xFFFF0000u);
  Table["nTeamNumber"] = nID & 0xFFFF;
  RaiseEvent("OnPersonDie( table )", &Table);
  // After the script has run, the turn is taken from the unit if it is the one acting.
  OnPersonLeave(nPersonID);
}

// The unit whose turn it is has gone: its controller with it.
void XC_BattleProcedure::OnPersonLeave(WPARAM nPersonID) {
  // A value of -1 marks that no unit holds the turn; OnActionEnd tests for it.
  if (static_cast<int32_t>(nPersonID) != g_pDataBattleProcedure->nCurPersonID) return;
  DeleteBattleController();
  g_pDataBattleProcedure->nCurPersonID = -1;
}

void XC_BattleProcedure::OnActionBegin() {
  // While an action plays, the order numbers, the scene information (slid out with 0), the order
  // strip and both state panels are hidden.
  m_PersonManager.ShowPersonActionOrder(FALSE);
  XC_BattleMenuMenager& Menus = m_BattleMenuMenager;
  if (Menus.m_pDisplayBattleSceneInfo) XC_FAILED_REPORT(Menus.m_pDisplayBattleSceneInfo->SlideShow( 0 ));
  if (Menus.m_pBattlePersonOrder) Menus.m_pBattlePersonOrder->SetShow(FALSE);
  if (Menus.m_pActivePersonState) Menus.m_pActivePersonState->SlideOut();
  if (Menus.m_pPassivePersonState) Menus.m_pPassivePersonState->SlideOut();
}

void XC_BattleProcedure::OnActionEnd() {
  // A unit that left the battle in its own action (a death without a body) has no place to keep.
  XC_GamePerson* pPersonObj = g_pDataBattleProcedure->nCurPersonID == -1
                                  ? nullptr
                                  : m_PersonManager.GetPerson(g_pDataBattleProcedure->nCurPersonID);
  // With no acting unit the order is rebuilt plainly, and the displays stay hidden.
  if (pPersonObj == nullptr) {
    UpdateActionOrder();
    return;
  }
  UpdateActionOrderActingFirst(pPersonObj);
  if (XC_ASSERT(m_BattleMenuMenager.m_pDisplayBattleSceneInfo))
    XC_FAILED_REPORT(m_BattleMenuMenager.m_pDisplayBattleSceneInfo->SlideShow( 1 ));
  ShowBattleDisplay();
}

// The turns end with the battle, whose units are deleted before its last event.
void XC_BattleProcedure::OnBattleOver(BOOL bVictory) {
  // SetState resets the step, so StepBattleEnd begins at step 0.
  m_bVictory = bVictory;
  DeleteBattleController();
  SetState(BS_BattleEnd);
}

// ---- End of the battle --------------------------------------------------------------------------

// Waits for every battle work and death show, then for the finish script.
void XC_BattleProcedure::StepBattleEnd() {
  if (m_BattleSceneController.m_ControlSceneSprite.GetWorkCount() > 0 || m_BattleSceneController.IsBattleWorking())
    return;
  // One step per frame: the poses and the finish script, then waiting for the script to finish and
  // clearing it, then deleting every unit, then OnVictory or OnDefeat; from step 4 on nothing more
  // happens.
  switch (m_dwStateStep) {
    case 0:
      XC_FAILED_REPORT(StartFinishScript( ));
      m_dwStateStep = 1;
      break;
    case 1:
      if (m_FinishScript.GetWorkCount() > 0) break;
      XC_FAILED_REPORT(m_FinishScript.Clear( ));
      m_dwStateStep = 2;
      break;
    case 2:
      XC_FAILED_REPORT(m_PersonManager.DelAllPerson( ));
      m_dwStateStep = 3;
      break;
    case 3:
      RaiseEvent(m_bVictory ? "OnVictory()" : "OnDefeat()", nullptr);
      m_dwStateStep = 4;
      break;
    default:
      break;
  }
}

HRESULT XC_BattleProcedure::StartFinishScript() {
  // Camp 0 gets the player's pose: on victory it takes the winners' pose and every other camp the
  // losers', and the reverse on defeat.
  const DWORD dwPlayerPose = m_bVictory ? XD_WinnerPose : XD_LoserPose;
  const DWORD dwComputerPose = m_bVictory ? XD_LoserPose : XD_WinnerPose;
  XC_GamePerson* pPersonObj = nullptr;
  while (m_PersonManager.GetNextPerson(pPersonObj, &pPersonObj)) {
    if (pPersonObj->GetCamp() == 0) XC_FAILED_REPORT(pPersonObj->SetPose( dwPlayerPose ));
    else XC_FAILED_REPORT(pPersonObj->SetPose( dwComputerPose ));
  }
  // The script file is looked up in the game's file name table by its id.
  const char* szFinishScript = g_pGameFileName->GetFileName(m_bVictory ? XD_VictoryScriptID : XD_DefeatScriptID);
  XC_FAILED_RETURN(m_FinishScript.Init( GetEnvironmentOfRender() ));
  XC_FAILED_RETURN(m_FinishScript.Load( szFinishScript ));
  // The script gets the centre cell's position as the xyzSceneCenter parameter, written with %f as
  // "x , y , z".
  const D3DXVECTOR3 vCentre = m_BattleSceneObj.GetFloorer()->GetFloorPosition(GetCentreFloorIndex());
  XC_FAILED_REPORT(m_FinishScript.GetScriptParameter()->SetParameter( "xyzSceneCenter" , Com_FormatString( "%f , %f , %f" , vCentre.x , vCentre.y , vCentre.z ) ));
  XC_FAILED_RETURN(m_FinishScript.RunScript());
  XC_FAILED_REPORT(XC_AnimationPic::LoadAnimationPicAll( ));
  return S_OK;
}
