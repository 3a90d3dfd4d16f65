/*
 * Runs the deployment module as a small state machine driven by Update. OnPush builds the
 * pictures, reads the starting points and party members, turns every unit toward a look target,
 * starts the music and enters Main mode. In Main mode a left click on an empty starting point
 * enters Outfall mode, which fills the choose-person strip, mirrors its focus into the person
 * panel and places the chosen member with an entering show. A click on a point held by an unforced
 * member enters Cancel mode, which asks, plays the leaving show and removes the unit.
 * m_psHitStartingPointInfo points into m_StartingPointInfoList and carries the clicked point into
 * both modes; m_dwModeStep sequences each mode and is reset on every mode change.
 */
#include "Code/Battle/DeploymentFrame/XC_DeploymentFrame.h"

#include "Code/Battle/DeploymentFrame/FC_ChoosePersonMenu.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Battle/Menu/XC_BattleMenuMenager.h"
#include "Code/Battle/Menu/XC_DisplayBattleCondition.h"
#include "Code/Battle/Menu/XC_PersonState.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/Data/XC_DataBattleProcedure.h"
#include "Code/Data/XC_DataPerson.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataPersonTeam.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/Ui/XC_PersonStateUI.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameFileName.h"
#include "Code/XC_GameFloorColor.h"
#include "Code/XC_GameProcedure.h"
#include "Code/XC_GameText.h"
#include "Code/XD_PlainColors.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/DirectShow/XC_ShowAudio.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "GameProgram/Scene/XC_Scene.h"
#include "GameProgram/Script/XC_Script.h"
#include "GameProgram/Script/XC_ScriptResource.h"

XC_DeploymentFrame* g_pDeploymentFrame = nullptr;

namespace {

constexpr DWORD XD_FrameQueueGroup = 71;
// Font index handed to the count string's constructor; XD_CountScale enlarges that text equally on
// all three axes.
constexpr DWORD XD_CountFont = 2;
constexpr float XD_CountScale = 1.5f;
// The party screen's deployment mode, opened on the first member.
constexpr LONG XD_PersonStateMode = 2;
// Steps of the placing and removing modes.
constexpr DWORD XD_StepAsk = 0;
constexpr DWORD XD_StepChoose = 1;
constexpr DWORD XD_StepShow = 10;
constexpr DWORD XD_StepClose = 99;

// Asserts when the battle scene or its floorer is missing and returns nullptr then; every caller
// in this file checks the result.
XC_Floorer* BattleFloorer() {
  XC_Floorer* pFloorer = g_pBattleSceneObj ? g_pBattleSceneObj->GetFloorer() : nullptr;
  XC_ASSERT(pFloorer);
  return pFloorer;
}

// Both lookups assert, so a missing menu manager or panel is reported and yields nullptr;
// ShowFocusedPerson and CloseListMenu then skip the panel work.
XC_PersonState* ActivePersonState() {
  if (!XC_ASSERT(g_pBattleMenuMenager) || !XC_ASSERT(g_pBattleMenuMenager->m_pActivePersonState)) return nullptr;
  return g_pBattleMenuMenager->m_pActivePersonState;
}

// Same pattern as ActivePersonState: Main mode skips the condition panel and Go mode skips hiding
// it when this returns nullptr.
XC_DisplayBattleCondition* BattleCondition() {
  if (!XC_ASSERT(g_pBattleMenuMenager) || !XC_ASSERT(g_pBattleMenuMenager->m_pDisplayBattleCondition)) return nullptr;
  return g_pBattleMenuMenager->m_pDisplayBattleCondition;
}

}  // namespace

XC_DeploymentFrame::XC_DeploymentFrame()
    : m_pBattleProcedureObj(nullptr),
      m_pRenderObjManager(nullptr),
      m_pListMenuObj(nullptr),
      m_CombatForceMode(CF_Main),
      m_dwModeStep(0),
      m_psHitStartingPointInfo(nullptr),
      m_iFocusItem(-1),
      m_dwLookTargetFloorIndexPlayer(0),
      m_dwLookTargetFloorIndexEnemy(0),
      m_nOutfallCount(0),
      m_pRA_Unit(nullptr),
      m_pRS_Count(nullptr) {
  SetSeeThrough(TRUE);
}

// A frame deleted while still on the stack has not run its exit hook.
XC_DeploymentFrame::~XC_DeploymentFrame() { DestroyResource(); }

// Must be set before the frame is pushed: without it BuildResource fails and OnPush goes straight
// to Go mode.
HRESULT XC_DeploymentFrame::SetBattleProcedureObj(XC_GameProcedure* pBattleProcedureObj) {
  if (!XC_ASSERT(pBattleProcedureObj)) return E_FAIL;
  m_pBattleProcedureObj = pBattleProcedureObj;
  return S_OK;
}

// DestroyResource later deletes the strip and the manager, but only clears the pointers to the
// unit picture and the count text, which are handed to the manager here with AddRenderingObject.
HRESULT XC_DeploymentFrame::BuildResource() {
  if (!XC_ASSERT(m_pBattleProcedureObj)) return E_FAIL;
  XC_EnvironmentOfRender* pEnvironmentOfRender = m_pBattleProcedureObj->GetEnvironmentOfRender();
  m_pRenderObjManager = new XC_RenderObjManager;
  m_pListMenuObj = new FC_ChoosePersonMenu;
  m_pRenderObjManager->SetEnvironmentOfRender(pEnvironmentOfRender);
  // On failure the strip and manager already exist but the rest is not built; OnPush switches to
  // Go, and the exit hook's DestroyResource frees what was made.
  XC_FAILED_RETURN(m_pListMenuObj->Init( pEnvironmentOfRender ));
  m_pRenderObjManager->SetPosition(-400.0f, 300.0f, 0.0f);
  m_pRenderObjManager->AddChild(m_pListMenuObj);

  m_pRA_Unit = new XC_RenderAnimation;
  m_pRS_Count = new XC_RenderString(XD_CountFont);
  XC_FAILED_REPORT(m_pRA_Unit->LoadAnimation( "Menu\\Go\\Unit.ant" ));
  m_pRA_Unit->StopPlay();
  m_pRA_Unit->SetPosition(545.0f, 0.0f, 0.0f);
  // Starts empty; UpdataOutfallCount fills it during OnPush.
  XC_FAILED_REPORT(m_pRS_Count->SetString( "" , XD_White ));
  m_pRS_Count->SetRenderFontFrame(TRUE);
  XC_FAILED_REPORT(m_pRS_Count->SetAligeText( 1 ));
  m_pRS_Count->SetScale(XD_CountScale, XD_CountScale, XD_CountScale);
  m_pRS_Count->SetPosition(740.0f, -30.0f, -100.0f);
  XC_FAILED_REPORT(m_pRenderObjManager->AddRenderingObject( m_pRA_Unit ));
  XC_FAILED_REPORT(m_pRenderObjManager->AddRenderingObject( m_pRS_Count ));
  m_pRenderObjManager->SetCoordinateSystem(CS_Screen);
  m_pRenderObjManager->SetRenderQueueGroup(XD_FrameQueueGroup);
  m_pRenderObjManager->SetShow(TRUE);

  XC_FAILED_REPORT(m_GoButton.Initiate( pEnvironmentOfRender , "Menu\\Go\\Icon_GO.ant" ));
  m_GoButton.SetPosition(695.0f, -550.0f, -100.0f);
  XC_FAILED_REPORT(m_EquipButton.Initiate( pEnvironmentOfRender , "Menu\\Go\\Icon_equip.ant" ));
  m_EquipButton.SetPosition(695.0f, -500.0f, -100.0f);
  m_pRenderObjManager->AddChild(&m_GoButton);
  m_pRenderObjManager->AddChild(&m_EquipButton);
  return S_OK;
}

// The buttons' pictures go too: left behind they would go on being drawn after the frame closed.
HRESULT XC_DeploymentFrame::DestroyResource() {
  // Runs from OnPop and again from the destructor; the pointers are nulled so the second run
  // deletes nothing twice.
  if (m_pListMenuObj) {
    XC_FAILED_REPORT(m_pListMenuObj->Fini());
    delete m_pListMenuObj;
    m_pListMenuObj = nullptr;
  }
  m_GoButton.Finish();
  m_EquipButton.Finish();
  // Deleting a null manager is a no-op, which covers the second run.
  delete m_pRenderObjManager;
  m_pRenderObjManager = nullptr;
  m_pRA_Unit = nullptr;
  m_pRS_Count = nullptr;
  return S_OK;
}

HRESULT XC_DeploymentFrame::OnPush() {
  // Both maps are emptied so a frame pushed again reads the current battle data; the hit pointer
  // is cleared because it pointed into the old map.
  m_PersonDeploymentInfoList.clear();
  m_StartingPointInfoList.clear();
  m_psHitStartingPointInfo = nullptr;
  if (FAILED(BuildResource())) {
    XC_REPORT("BuildResource()");
    // Nothing can be placed: the first update lets the battle go on.
    return SetCombatForceMode(CF_Go);
  }
  m_dwLookTargetFloorIndexPlayer = m_dwLookTargetFloorIndexEnemy = 0;
  XC_Floorer* pFloorer = BattleFloorer();
  if (!pFloorer) return SetCombatForceMode(CF_Go);
  ReadStartingPoints(pFloorer);
  // With a forced member, ReadMembers has already aimed the enemy look target at its floor;
  // otherwise the lowest floor index among the starting points is used (points on floors 40 and 12
  // give 12), and with neither points nor forced members deployment is skipped.
  if (!ReadMembers(pFloorer)) {
    if (m_StartingPointInfoList.empty()) {
      XC_REPORT("戰鬥出擊錯誤 沒有人物 及 出擊點");
      return SetCombatForceMode(CF_Go);
    }
    m_dwLookTargetFloorIndexEnemy = m_StartingPointInfoList.begin()->first;
  }
  // The player-side look target becomes the floor of the enemy team's first member and stays 0
  // when that team is missing or empty.
  XC_DataPersonTeam* pEnemyTeam = g_pDataPersonManager ? g_pDataPersonManager->GetTeam(Team_Enemy1) : nullptr;
  if (pEnemyTeam && pEnemyTeam->GetPersonCount() > 0 && pEnemyTeam->GetPerson(0))
    m_dwLookTargetFloorIndexPlayer = static_cast<DWORD>(pEnemyTeam->GetPerson(0)->nFloorID);
  // Units of camp 0 face that enemy floor; units of any other camp face the enemy-side target
  // chosen above.
  FaceUnits();
  if (XC_ASSERT(g_pMouseStateObj)) g_pMouseStateObj->CenterCursor();
  if (g_pMouseObj) g_pMouseObj->SetShow(TRUE);
  m_iFocusItem = -1;
  XC_FAILED_REPORT(SetCombatForceMode( CF_Main ));
  // Forced members already stand on their points, so the count and thus the GO button can show
  // from the first frame.
  XC_FAILED_REPORT(UpdataOutfallCount());
  if (XC_ASSERT(g_pBattleSceneController)) {
    // The camera starts on the forced member's floor or, failing that, the first starting point.
    XC_FAILED_REPORT(g_pBattleSceneController->SetFocusFloorIndex( static_cast<LONG>( m_dwLookTargetFloorIndexEnemy ) ));
    XC_FAILED_REPORT(g_pBattleSceneController->MoveToFocusFloor());
  }
  StartMusic();
  return S_OK;
}

void XC_DeploymentFrame::AddStartingPoint(XC_Floorer* pFloorer, const XS_StartingPointInfo& Info) {
  // A missing colour table draws with colour 0. The map is keyed by floor index, so a second point
  // on the same floor replaces the first; this is how a forced member takes over an empty point
  // from the battle data.
  XC_FAILED_REPORT(pFloorer->ShowFloor_DrawFloor( Info.dwFloorIndex , g_pGameFloorColor ? g_pGameFloorColor->m_dwStartingPoint : 0 ));
  m_StartingPointInfoList[Info.dwFloorIndex] = Info;
}

void XC_DeploymentFrame::ReadStartingPoints(XC_Floorer* pFloorer) {
  if (!XC_ASSERT(g_pDataBattleProcedure)) return;
  for (const int32_t nFloorIndex : g_pDataBattleProcedure->StartingPoint) {
    // Indices outside the floorer are reported and skipped: with 100 floors, -1 and 100 are
    // dropped and 0 through 99 kept.
    if (nFloorIndex < 0 || static_cast<DWORD>(nFloorIndex) >= pFloorer->GetFloorsCount()) {
      XC_REPORT(nullptr);
      continue;
    }
    AddStartingPoint(pFloorer, {static_cast<DWORD>(nFloorIndex), FALSE, 0});
  }
}

// A forced member's own floor becomes an occupied starting point, replacing an empty one there.
BOOL XC_DeploymentFrame::ReadMembers(XC_Floorer* pFloorer) {
  XC_DataPersonTeam* pTeam = g_pDataPersonManager ? g_pDataPersonManager->GetTeam(Team_Player) : nullptr;
  if (!XC_ASSERT(pTeam)) return FALSE;
  BOOL bForced = FALSE;
  for (int32_t i = 0; i < pTeam->GetPersonCount(); ++i) {
    XC_DataPerson* pDataPerson = pTeam->GetPerson(i);
    if (!XC_ASSERT(pDataPerson)) continue;
    // Work state 0 leaves the member out, 2 makes it forced, and any other nonzero value makes it
    // choosable.
    if (pDataPerson->nWorkState == 0) continue;
    XS_PersonDeploymentInfo Info{pDataPerson->nTeamNumber, pDataPerson->nSurfaceID, pDataPerson->strName.GetString(),
                                 FALSE, FALSE};
    if (pDataPerson->nWorkState == 2) {
      const int32_t nFloorID = pDataPerson->nFloorID;
      // A forced member on an invalid floor is reported and dropped from the list entirely, not
      // made choosable.
      if (nFloorID < 0 || static_cast<DWORD>(nFloorID) >= pFloorer->GetFloorsCount()) {
        XC_REPORT(nullptr);
        continue;
      }
      Info.bCoerceAppear = Info.bOutfall = TRUE;
      // Only the first forced member in team order sets the enemy look target.
      if (!bForced) m_dwLookTargetFloorIndexEnemy = static_cast<DWORD>(nFloorID);
      bForced = TRUE;
      AddStartingPoint(pFloorer, {static_cast<DWORD>(nFloorID), TRUE, pDataPerson->nTeamNumber});
    }
    // Keyed by team number, so a later member with the same number replaces the earlier one.
    m_PersonDeploymentInfoList[Info.nTeamNumber] = Info;
  }
  return bForced;
}

void XC_DeploymentFrame::FaceUnits() {
  if (!XC_ASSERT(g_pPersonManager)) return;
  XC_GamePerson* pPerson = nullptr;
  while (g_pPersonManager->GetNextPerson(pPerson, &pPerson)) {
    const DWORD dwTarget = pPerson->GetControlPerson()->GetCamp() == 0 ? m_dwLookTargetFloorIndexPlayer
                                                                       : m_dwLookTargetFloorIndexEnemy;
    XC_FAILED_REPORT(pPerson->LookTarget( dwTarget , 1 ));
  }
}

void XC_DeploymentFrame::StartMusic() {
  // Without a music object the music is skipped silently; a failed AddAudio is reported and
  // nothing plays.
  if (!g_pBackgroundMusicObj || !XC_ASSERT(g_pGameFileName)) return;
  if (FAILED(XC_FAILED_REPORT(g_pBackgroundMusicObj->AddAudio( g_pGameFileName->GetFileName( 126 ) , 50 )))) return;
  g_pBackgroundMusicObj->Play();
}

HRESULT XC_DeploymentFrame::OnPop() {
  // Undoes OnPush: hides the cursor, stops drawing the marked floors, frees the resources and
  // removes the clip StartMusic added; the destructor's DestroyResource then finds the pointers
  // already null.
  if (g_pMouseObj) g_pMouseObj->SetShow(FALSE);
  if (XC_Floorer* pFloorer = BattleFloorer()) XC_FAILED_REPORT(pFloorer->ShowFloor_NoDrawAllFloor());
  XC_FAILED_REPORT(DestroyResource());
  if (g_pBackgroundMusicObj) XC_FAILED_REPORT(g_pBackgroundMusicObj->DelAudio( 50 ));
  return S_OK;
}

HRESULT XC_DeploymentFrame::OnBecomeTop() {
  // Resets both buttons whenever the frame becomes top again, so hover or press state left from
  // before cannot turn into a click.
  m_GoButton.ResetState();
  m_EquipButton.ResetState();
  return S_OK;
}

void XC_DeploymentFrame::Update(float fElapsedTime) {
  // Only the current mode's handler runs each frame; its failure is reported and the frame goes
  // on.
  switch (m_CombatForceMode) {
    case CF_Main:
      XC_FAILED_REPORT(CombatForceMode_Main ( fElapsedTime ));
      break;
    case CF_Outfall:
      XC_FAILED_REPORT(CombatForceMode_Outfall ( fElapsedTime ));
      break;
    case CF_Cancel:
      XC_FAILED_REPORT(CombatForceMode_Cancel ( fElapsedTime ));
      break;
    case CF_Go:
      XC_FAILED_REPORT(CombatForceMode_Go ( fElapsedTime ));
      break;
    default:
      XC_REPORT(nullptr);
      break;
  }
}

HRESULT XC_DeploymentFrame::SetCombatForceMode(XE_CombatForceMode eMode) {
  // Each change restarts at step 0, XD_StepAsk, so every placing or removing run begins at its
  // first step.
  m_CombatForceMode = eMode;
  m_dwModeStep = 0;
  return S_OK;
}

HRESULT XC_DeploymentFrame::UpdataOutfallCount() {
  // The count is taken from occupied starting points, not from the member list. With three points
  // of which one is held, "% 2d/% 2d" gives " 1/ 3".
  m_nOutfallCount = 0;
  for (const auto& [dwFloorIndex, Info] : m_StartingPointInfoList) {
    if (Info.bHavePerson) ++m_nOutfallCount;
  }
  if (!XC_ASSERT(m_pRS_Count)) return E_FAIL;
  return m_pRS_Count->SetString(
      Com_FormatString("% 2d/% 2d", static_cast<int>(m_nOutfallCount), static_cast<int>(m_StartingPointInfoList.size())),
      XD_White);
}

HRESULT XC_DeploymentFrame::CombatForceMode_Main(float fElapsedTime) {
  if (!XC_ASSERT(g_pBattleSceneController)) return E_FAIL;
  XC_FAILED_REPORT(g_pBattleSceneController->UpdateScreenPickRay());
  // Only on a change: showing resets the button, which would lose a press held over frames.
  const BOOL bGoShown = m_nOutfallCount > 0;
  if (bGoShown && !m_GoButton.IsVisible()) m_GoButton.Visible();
  if (!bGoShown && m_GoButton.IsVisible()) m_GoButton.Hidden();
  const int nGo = m_GoButton.UpdateMouse(fElapsedTime);
  const int nEquip = m_EquipButton.UpdateMouse(fElapsedTime);
  // The win and lose text is set again every frame from the battle data; only Go mode hides the
  // panel.
  if (XC_DisplayBattleCondition* pCondition = BattleCondition(); pCondition && g_pDataBattleProcedure) {
    XC_FAILED_REPORT(pCondition->SetCondition( g_pDataBattleProcedure->strWinCondition.GetString() , g_pDataBattleProcedure->strLoseCondition.GetString() ));
    pCondition->SetPosition(0.0f, 0.0f, 0.0f);
    pCondition->SetShow(TRUE);
  }
  // Equip wins when both buttons report a click in one frame; it opens the party screen and leaves
  // the mode unchanged.
  if (nEquip == XD_ButtonClicked) {
    if (!XC_ASSERT(g_pPersonStateUI)) return E_FAIL;
    return g_pPersonStateUI->ShowPerson(Team_Player, 0, XD_PersonStateMode);
  }
  if (nGo == XD_ButtonClicked) return SetCombatForceMode(CF_Go);
  // A cursor over either button keeps the click off the field and also skips camera control for
  // this frame.
  if (nGo == XD_ButtonPointed || nEquip == XD_ButtonPointed) return S_OK;
  if (g_pMouseStateObj && g_pMouseStateObj->IsLButtonPressed()) HandleFieldClick();
  XC_FAILED_RETURN(g_pBattleSceneController->PublicControlCamera( fElapsedTime , 1 , 1 , 1 ));
  return S_OK;
}

void XC_DeploymentFrame::HandleFieldClick() {
  if (!XC_ASSERT(g_pPersonManager) || FAILED(XC_FAILED_REPORT(g_pBattleSceneController->UpdateWorldPickRay())))
    return;
  // A picked floor that is not in the starting-point map is reported and ignored.
  DWORD dwFloorIndex = 0;
  if (!g_pPersonManager->PickFloor(g_pBattleSceneController->GetPickRayOrigin(),
                                   g_pBattleSceneController->GetPickRayDirection(), &dwFloorIndex, nullptr, 1))
    return;
  const auto it = m_StartingPointInfoList.find(dwFloorIndex);
  if (!XC_ASSERT(it != m_StartingPointInfoList.end())) return;
  // Kept even when nothing follows; it is only read after a mode change, and the next click
  // overwrites it.
  m_psHitStartingPointInfo = &it->second;
  if (!m_psHitStartingPointInfo->bHavePerson) {
    SetCombatForceMode(CF_Outfall);
    return;
  }
  const auto itPerson = m_PersonDeploymentInfoList.find(m_psHitStartingPointInfo->nPersonTeamNumber);
  // A point held by a forced member, or by a team number missing from the list, ignores the click.
  if (itPerson != m_PersonDeploymentInfoList.end() && !itPerson->second.bCoerceAppear) SetCombatForceMode(CF_Cancel);
}

HRESULT XC_DeploymentFrame::CombatForceMode_Outfall(float) {
  if (!XC_ASSERT(m_psHitStartingPointInfo) || !XC_ASSERT(m_pListMenuObj)) return E_FAIL;
  switch (m_dwModeStep) {
    // Runs once per entry: fills and shows the strip, then falls into the choose step within the
    // same frame.
    case XD_StepAsk:
      FillListMenu();
      m_pListMenuObj->SetShow(TRUE);
      m_dwModeStep = XD_StepChoose;
      [[fallthrough]];
    case XD_StepChoose:
      XC_FAILED_REPORT(m_pListMenuObj->UpdateMenu( ));
      XC_FAILED_RETURN(ShowFocusedPerson());
      // The left click needs the focus just synced by ShowFocusedPerson. If placement fails before
      // its show starts, the step stays at choose and the strip stays open.
      if (g_pMouseStateObj && g_pMouseStateObj->IsLButtonPressed() && m_iFocusItem >= 0) return PlaceFocusedPerson();
      if (g_pMouseStateObj && g_pMouseStateObj->IsRButtonPressed()) return CloseListMenu();
      return S_OK;
    case XD_StepShow:
      // Waits for the entering show, frees it, and closes the strip on the next frame through
      // XD_StepClose.
      if (!IsOutfallScriptFinished()) return S_OK;
      XC_FAILED_RETURN(ClearOutfallScript());
      m_dwModeStep = XD_StepClose;
      return S_OK;
    case XD_StepClose:
      return CloseListMenu();
    default:
      return S_OK;
  }
}

// Emptied first: the last slide out may still hold the items of the previous placing, among them
// the member just placed.
void XC_DeploymentFrame::FillListMenu() {
  m_pListMenuObj->ClearItem();
  for (const auto& [nTeamNumber, Info] : m_PersonDeploymentInfoList) {
    // Placed and forced members are left out, and the map's order lists the rest by ascending team
    // number.
    if (Info.bOutfall || Info.bCoerceAppear) continue;
    XC_FAILED_REPORT(m_pListMenuObj->AddItem( { Info.strName , Info.nTeamNumber , Info.nSurfaceID } ));
  }
}

HRESULT XC_DeploymentFrame::ShowFocusedPerson() {
  const int32_t iFocusItem = m_pListMenuObj->GetFocusItem();
  // Acts only when the strip's focus changes, so the panel and m_ControlPersonObj are rebuilt once
  // per change rather than every frame; -1 clears the panel.
  if (iFocusItem == m_iFocusItem) return S_OK;
  m_iFocusItem = iFocusItem;
  XC_PersonState* pPanel = ActivePersonState();
  if (!pPanel) return S_OK;
  if (iFocusItem < 0) return pPanel->SetPersonData(nullptr, 1);
  XS_ChoosePersonItem sListItem;
  XC_FAILED_RETURN(m_pListMenuObj->GetItem( iFocusItem , sListItem ));
  XC_DataPerson* pDataPerson = g_pDataPersonManager ? g_pDataPersonManager->GetDataPerson(Team_Player, sListItem.nTeamNumber) : nullptr;
  if (!XC_ASSERT(pDataPerson)) return E_FAIL;
  XC_FAILED_RETURN(m_ControlPersonObj.Initiate( pDataPerson ));
  return pPanel->SetPersonData(&m_ControlPersonObj, 1);
}

// A show that cannot run is reported and the placement completes without it.
HRESULT XC_DeploymentFrame::PlaceFocusedPerson() {
  XS_ChoosePersonItem sListItem;
  XC_FAILED_RETURN(m_pListMenuObj->GetItem( m_iFocusItem , sListItem ));
  const auto it = m_PersonDeploymentInfoList.find(sListItem.nTeamNumber);
  // An unknown team number is reported and the frame stays in the choose step.
  if (!XC_ASSERT(it != m_PersonDeploymentInfoList.end())) return S_OK;
  XS_PersonDeploymentInfo& rsPersonDeploymentInfo = it->second;
  if (!XC_ASSERT(g_pPersonManager)) return E_FAIL;
  // A failed add is reported and leaves every record unchanged, still choosing.
  if (FAILED(XC_FAILED_REPORT(g_pPersonManager->AddPersonFromTeam( 0x00010000 , rsPersonDeploymentInfo.nTeamNumber ))))
    return S_OK;
  XC_GamePerson* pPerson = g_pPersonManager->GetPerson(Team_Player, rsPersonDeploymentInfo.nTeamNumber);
  // If the added unit cannot be found, the strip closes without marking the member or the point.
  if (!XC_ASSERT(pPerson)) return CloseListMenu();
  rsPersonDeploymentInfo.bOutfall = TRUE;
  XC_FAILED_REPORT(pPerson->SetFloorIndex( m_psHitStartingPointInfo->dwFloorIndex , 1 ));
  m_psHitStartingPointInfo->bHavePerson = TRUE;
  m_psHitStartingPointInfo->nPersonTeamNumber = rsPersonDeploymentInfo.nTeamNumber;
  // The new unit faces the same floor as camp 0 did in OnPush.
  XC_FAILED_REPORT(pPerson->LookTarget( m_dwLookTargetFloorIndexPlayer , 1 ));
  XC_FAILED_REPORT(UpdataOutfallCount());
  XC_FAILED_REPORT(ExecuteOutfallScript( pPerson , g_pGameFileName->GetFileName( 207 ) ));
  // The strip slides out while the show plays; its items stay until the next FillListMenu clears
  // them.
  m_pListMenuObj->SetShow(FALSE);
  m_dwModeStep = XD_StepShow;
  return S_OK;
}

HRESULT XC_DeploymentFrame::CloseListMenu() {
  m_pListMenuObj->SetShow(FALSE);
  // The cached focus goes back to -1 together with the cleared panel, so the next Outfall entry
  // starts with no member shown.
  if (XC_PersonState* pPanel = ActivePersonState()) XC_FAILED_REPORT(pPanel->SetPersonData( 0 , 1 ));
  m_iFocusItem = -1;
  return SetCombatForceMode(CF_Main);
}

HRESULT XC_DeploymentFrame::CombatForceMode_Cancel(float) {
  if (!XC_ASSERT(m_psHitStartingPointInfo)) return E_FAIL;
  switch (m_dwModeStep) {
    case XD_StepAsk:
      // Without the dialog or the text table the removal is abandoned and Main resumes.
      if (!XC_ASSERT(g_pDialogAskYesNo) || !XC_ASSERT(g_pGameText)) return SetCombatForceMode(CF_Main);
      g_pDialogAskYesNo->Enable(g_pGameText->GetText(XD_RemoveQuestionTextID));
      m_dwModeStep = XD_StepChoose;
      return S_OK;
    case XD_StepChoose:
      // A FALSE result returns to Main with nothing removed. A TRUE one starts the leaving show
      // and falls through, so removal can happen in this same frame once the show reports no work.
      if (!g_pDialogAskYesNo->GetResult()) return SetCombatForceMode(CF_Main);
      XC_FAILED_REPORT(StartRemovalScript());
      m_dwModeStep = XD_StepShow;
      [[fallthrough]];
    case XD_StepShow:
      if (!IsOutfallScriptFinished()) return S_OK;
      XC_FAILED_REPORT(ClearOutfallScript());
      m_dwModeStep = XD_StepClose;
      [[fallthrough]];
    case XD_StepClose:
      return RemoveHitPerson();
    default:
      return S_OK;
  }
}

// A unit missing from the registry is reported and removed without the show.
HRESULT XC_DeploymentFrame::StartRemovalScript() {
  XC_GamePerson* pPerson =
      g_pPersonManager ? g_pPersonManager->GetPerson(Team_Player, m_psHitStartingPointInfo->nPersonTeamNumber) : nullptr;
  if (!XC_ASSERT(pPerson)) return E_FAIL;
  XC_FAILED_RETURN(ExecuteOutfallScript( pPerson , g_pGameFileName->GetFileName( 208 ) ));
  return S_OK;
}

HRESULT XC_DeploymentFrame::RemoveHitPerson() {
  // Undoes PlaceFocusedPerson: the unit leaves the registry, the member becomes choosable again,
  // the point empties and the count is refreshed. HandleFieldClick only enters Cancel for unforced
  // members, which the assertion below restates.
  if (g_pPersonManager)
    XC_FAILED_REPORT(g_pPersonManager->DelPersonFromTeam( 0x00010000 , m_psHitStartingPointInfo->nPersonTeamNumber ));
  const auto it = m_PersonDeploymentInfoList.find(m_psHitStartingPointInfo->nPersonTeamNumber);
  if (XC_ASSERT(it != m_PersonDeploymentInfoList.end())) {
    XS_PersonDeploymentInfo& rsPersonDeploymentInfo = it->second;
    XC_ASSERT(FALSE == rsPersonDeploymentInfo.bCoerceAppear);
    rsPersonDeploymentInfo.bOutfall = FALSE;
  }
  m_psHitStartingPointInfo->bHavePerson = FALSE;
  m_psHitStartingPointInfo->nPersonTeamNumber = 0;
  XC_FAILED_REPORT(UpdataOutfallCount());
  return SetCombatForceMode(CF_Main);
}

HRESULT XC_DeploymentFrame::CombatForceMode_Go(float) {
  XC_Floorer* pFloorer = BattleFloorer();
  // Each unit's floor is printed as column and row: with width 20, floor 47 prints as ( 7 , 2 ). A
  // missing floorer or zero width falls back to 1, so no division by zero occurs and every unit
  // prints column 0 with its floor as row.
  const LONG lWidth = pFloorer && pFloorer->GetFloorerWidth() > 0 ? static_cast<LONG>(pFloorer->GetFloorerWidth()) : 1;
  XC_GamePerson* pPerson = nullptr;
  while (g_pPersonManager && g_pPersonManager->GetNextPerson(pPerson, &pPerson)) {
    const XC_ControlPerson* pControl = pPerson->GetControlPerson();
    const LONG lFloor = pPerson->GetFloorIndex();
    OutputDebugStringA(Com_FormatString("PersonIndex %3d %14s ( %2d , %2d ) , LV %d\r\n", pPerson->GetPersonID(),
                                        pControl->GetName(), static_cast<int>(lFloor % lWidth),
                                        static_cast<int>(lFloor / lWidth), pControl->GetLevel()));
  }
  if (XC_DisplayBattleCondition* pCondition = BattleCondition()) pCondition->SetShow(FALSE);
  // If the pop fails the mode stays Go, and the whole step, log included, runs again next frame.
  XC_FAILED_RETURN(PopModule());
  return S_OK;
}

// The one script set serves both shows; it is initialised again for each run, and the unit is
// handed to its first script as the resource "Person". A failure to register the resource or to
// start the run is only reported.
HRESULT XC_DeploymentFrame::ExecuteOutfallScript(XC_GamePerson* pPerson, const char* szScriptName) {
  if (!XC_ASSERT(m_pBattleProcedureObj)) return E_FAIL;
  XC_FAILED_RETURN(m_OutfallScript.Init( m_pBattleProcedureObj->GetEnvironmentOfRender() ));
  XC_FAILED_RETURN(m_OutfallScript.Load( szScriptName ));
  XC_Script* pScriptObj = m_OutfallScript.GetScript(0);
  if (!XC_ASSERT(pScriptObj)) return E_FAIL;
  XC_FAILED_REPORT(pScriptObj->GetScriptResource()->AddRenderObjToResource( pPerson , "Person" ));
  XC_FAILED_REPORT(m_OutfallScript.RunScript());
  return S_OK;
}

HRESULT XC_DeploymentFrame::ClearOutfallScript() { return m_OutfallScript.Fini(); }

// Both modes poll this each frame, and both call ClearOutfallScript before closing, so only one
// show uses the set at a time.
BOOL XC_DeploymentFrame::IsOutfallScriptFinished() { return m_OutfallScript.GetWorkCount() == 0; }
