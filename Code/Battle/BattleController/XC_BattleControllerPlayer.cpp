/*
 * Drives the turn of a unit the player commands as a state machine. FrameMove counts down
 * m_fWaitTime, then calls the handler kStateHandlers gives the current state; SetState switches
 * state with m_dwStep back at 0, so each handler's first-call setup runs once. From the command
 * menu the player moves and turns the unit, picks a skill, emblem or tool, waits, or opens the
 * system, record and conditions screens. A chosen skill, emblem or item becomes an XC_PersonBattle
 * held in m_pPersonBattle. Escape counts as a right click, which leads back toward the command
 * menu and from there to the look state.
 */
#include "Code/Battle/BattleController/XC_BattleControllerPlayer.h"

#include "Code/Battle/BattleController/XF_PlayerControl.h"
#include "Code/Battle/BattleWork/XC_PersonBattle.h"
#include "Code/Battle/BattleWork/XC_PersonMove.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/Menu/FC_BattlePersonOrder.h"
#include "Code/Battle/Menu/XC_BattleMenuMenager.h"
#include "Code/Battle/Menu/XC_BattleSkillMenu.h"
#include "Code/Battle/Menu/XC_BattleToolsMenu.h"
#include "Code/Battle/Menu/XC_DisplayBattleCondition.h"
#include "Code/Battle/Menu/XC_DisplayBattleSceneInfo.h"
#include "Code/Battle/Menu/XC_PersonCommandMenu.h"
#include "Code/Battle/Menu/XC_PersonState.h"
#include "Code/Battle/XC_BattleProcedure.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/Battle/XC_SceneTableManager.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_DataBattleProcedure.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/SystemModule/XC_SystemModule.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameFloorColor.h"
#include "Code/XC_GameParameter.h"
#include "Code/XF_GameKeyboard.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Input/XC_InputOfKeyboard.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "GameProgram/Scene/XC_Scene.h"
#include "GameProgram/Script/XC_Script.h"
#include "Platform/DirectInput/DirectInput.h"

// Toggled by the debug chord in HandleInfiniteRAPChord; while it is set, FrameMove refills the
// controlled unit's RAP on every frame.
BOOL g_bInfiniteRAP = 0;
BOOL g_bUnitTuningUnlocked = 0;

namespace {

// The conditions panel, in centre-origin screen units, and how long it ignores input.
constexpr float kConditionX = 227.0f;
constexpr float kConditionY = -235.0f;
constexpr float kConditionInputDelay = 0.2f;
// The record screen opens on this frame of its state; the panels come back on the last one.
constexpr DWORD kRecordOpenStep = 3;
// Counted in handler calls from entering PCS_Record: step 0 is the entry, the open happens on the
// fourth call and the return on the eleventh.
constexpr DWORD kRecordReturnStep = 10;

using XF_StateHandler = HRESULT (XC_BattleControllerPlayer::*)(float);

// Indexed by state; the states no transition enters have no handler.
constexpr XF_StateHandler kStateHandlers[PCS_StateCount] = {
    &XC_BattleControllerPlayer::OnStateLook,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    &XC_BattleControllerPlayer::OnStateCommand,
    &XC_BattleControllerPlayer::OnStateMoveTarget,
    nullptr,
    &XC_BattleControllerPlayer::OnStateSkillMenu,
    &XC_BattleControllerPlayer::OnStateEmblemMenu,
    &XC_BattleControllerPlayer::OnStateItemKind,
    &XC_BattleControllerPlayer::OnStateBaitKind,
    &XC_BattleControllerPlayer::OnStateToolsMenu,
    &XC_BattleControllerPlayer::OnStateWait,
    &XC_BattleControllerPlayer::OnStateSystemMenu,
    &XC_BattleControllerPlayer::OnStateRecord,
    &XC_BattleControllerPlayer::OnStateBattleCondition,
    &XC_BattleControllerPlayer::OnStateMoveDirection,
    &XC_BattleControllerPlayer::OnStateSelectTarget,
};

// The state each command of the command menu leads to, by command index.
constexpr LONG kCommandStates[PC_PersonCommandIdCount] = {
    PCS_MoveTarget, PCS_SkillMenu,  PCS_EmblemMenu, PCS_ItemKind, PCS_BaitKind,
    PCS_Wait,       PCS_SystemMenu, PCS_Record,     PCS_Record,   PCS_BattleCondition,
};

// Either the left or the right key of a modifier pair counts as held.
BOOL IsEitherKeyDown(DWORD dwLeft, DWORD dwRight) { return XF_IsGameKeyDown(dwLeft) || XF_IsGameKeyDown(dwRight); }

// The item of a list menu clicked this frame, read once the menu has taken the frame's hover and
// paging.
bool ClickedItem(XC_ListMenu& Menu, XS_ListItem& rItem) {
  // Updated every frame, clicked or not, so hover and paging follow the mouse.
  XC_FAILED_REPORT(Menu.UpdateMenu( ));
  // No click, or a click with no item in focus, selects nothing.
  if (!g_pMouseStateObj || !g_pMouseStateObj->IsLButtonPressed() || Menu.GetFocusItem() < 0) return false;
  XC_FAILED_REPORT(Menu.GetItem( Menu.GetFocusItem( ) , rItem ));
  return true;
}

void PostBattleNotice(UINT uMessage, WPARAM wParam) {
  // Posted, not sent, so the game window handles it later; with no global variables the notice is
  // dropped.
  if (g_pVar) PostMessageA(g_pVar->g_hWnd, uMessage, wParam, 0);
}

}  // namespace

XC_BattleControllerPlayer::XC_BattleControllerPlayer(XC_GamePerson* pPersonObj)
    : m_pPersonObj(pPersonObj), m_pControlPersonObj(pPersonObj ? pPersonObj->GetControlPerson() : nullptr) {
  // Kept for drawing the hovered floor square in OnStateMoveTarget.
  if (g_pBattleSceneObj) m_pFloorer = g_pBattleSceneObj->GetFloorer();
  // Without the menu manager or its command menu, the constructor stops before binding the menu.
  if (!XC_ASSERT(g_pBattleMenuMenager) || !XC_ASSERT(g_pBattleMenuMenager->m_pPersonCommandMenu)) return;
  m_pPersonCommandMenu = g_pBattleMenuMenager->m_pPersonCommandMenu;
  XC_FAILED_REPORT(m_pPersonCommandMenu->SetControlPerson( m_pControlPersonObj ));
}

XC_BattleControllerPlayer::~XC_BattleControllerPlayer() {
  // Leaves the screen as the turn found it: menu hidden, unit panels empty, no focus floor, and no
  // action work or tables held.
  if (m_pPersonCommandMenu) m_pPersonCommandMenu->SetShow(0);
  EmptyPersonPanels();
  if (g_pBattleSceneController) g_pBattleSceneController->SetShowFocusFloor(0);
  DeleteActionWork();
  FreeAllTables();
}

HRESULT XC_BattleControllerPlayer::FrameMove(float fElapsedTime) {
  // The computer's controller hides the cursor, so the player's turn shows it on every frame.
  if (g_pMouseObj) g_pMouseObj->SetShow(1);
  // The chord's frame does nothing else, so the same key press never also reaches a state.
  if (HandleInfiniteRAPChord()) return S_OK;
  // Refilled before the handler runs, so whatever a state charges is restored on the next frame.
  if (g_bInfiniteRAP && m_pControlPersonObj) m_pControlPersonObj->SetRAP(XD_InfiniteRAP);
  // Escape counts as a right click, so every state's right-click cancel also answers to it.
  if (XF_IsGameKeyPressed(DIK_ESCAPE) && g_pMouseStateObj) g_pMouseStateObj->SetRButtonPressed(TRUE);
  // Runs after the debug keys and Escape, so those still work during a wait; no state handler runs
  // until the wait ends.
  if (m_fWaitTime > 0.0f) {
    m_fWaitTime -= fElapsedTime;
    return S_OK;
  }
  if (m_eState < 0 || m_eState >= PCS_StateCount) {
    XC_REPORT(nullptr);
    return S_OK;
  }
  // kStateHandlers is indexed by the PCS_ value, so its entries must keep the enum's order. A null
  // entry, or a state past the listed ones (filled with null by the language), runs nothing.
  const XF_StateHandler pHandler = kStateHandlers[m_eState];
  return pHandler ? (this->*pHandler)(fElapsedTime) : S_OK;
}

HRESULT XC_BattleControllerPlayer::SetState(LONG eState) {
  // Step 0 marks each state's first call, where handlers do their setup. Returning S_OK lets a
  // handler end with return SetState(...).
  m_eState = eState;
  m_dwStep = 0;
  return S_OK;
}

BOOL XC_BattleControllerPlayer::HandleInfiniteRAPChord() {
  // Only in debug mode: Ctrl, Shift and Alt held and R just pressed.
  if (!g_bDebugMode) return FALSE;
  const BOOL bChord = IsEitherKeyDown(DIK_LCONTROL, DIK_RCONTROL) && IsEitherKeyDown(DIK_LSHIFT, DIK_RSHIFT) &&
                      IsEitherKeyDown(DIK_LMENU, DIK_RMENU) && XF_IsGameKeyPressed(DIK_R);
  if (bChord) g_bInfiniteRAP = !g_bInfiniteRAP;
  return bChord;
}

BOOL XC_BattleControllerPlayer::IsLeftClick() { return g_pMouseStateObj && g_pMouseStateObj->IsLButtonPressed(); }

BOOL XC_BattleControllerPlayer::IsRightClick() { return g_pMouseStateObj && g_pMouseStateObj->IsRButtonPressed(); }

BOOL XC_BattleControllerPlayer::IsMouseMoved() { return g_pMouseStateObj && g_pMouseStateObj->IsMoved(); }

void XC_BattleControllerPlayer::FreeTable(LONG*& rplTable) {
  delete[] rplTable;
  rplTable = nullptr;
}

void XC_BattleControllerPlayer::ReplaceTable(LONG*& rplTable, const LONG* plScratch) {
  FreeTable(rplTable);
  // The table is a scratch result, so an owned copy is taken. A null table or no table manager
  // leaves the slot null after the free.
  if (plScratch && g_pSceneTableManager) rplTable = g_pSceneTableManager->NewTable(plScratch);
}

void XC_BattleControllerPlayer::FreeAllTables() {
  FreeTable(m_plTableDistance);
  FreeTable(m_plTableScope);
  for (LONG*& rplTable : m_plTableLine) FreeTable(rplTable);
}

void XC_BattleControllerPlayer::DeleteActionWork() {
  // Called before a new work is made, so only one work is held at a time.
  delete m_pPersonBattle;
  m_pPersonBattle = nullptr;
}

void XC_BattleControllerPlayer::EmptyPersonPanels() {
  if (!g_pBattleMenuMenager) return;
  // Null empties both the passive and the active unit panels.
  if (g_pBattleMenuMenager->m_pPassivePersonState) g_pBattleMenuMenager->m_pPassivePersonState->SetPersonData(nullptr, 1);
  if (g_pBattleMenuMenager->m_pActivePersonState) g_pBattleMenuMenager->m_pActivePersonState->SetPersonData(nullptr, 1);
}

// ---- Command menu ----

HRESULT XC_BattleControllerPlayer::OnStateCommand(float fElapsedTime) {
  // Debug F2 and F3 end the battle from the command menu only, and that frame does nothing else.
  if (HandleBattleEndKeys()) return S_OK;
  if (!XC_ASSERT(g_pBattleSceneController) || !m_pPersonCommandMenu) return E_FAIL;
  XC_BattleSceneController& Scene = *g_pBattleSceneController;
  // Step 0 starts the camera toward the unit and waits out its travel time; FrameMove counts that
  // down before step 1 runs.
  if (m_dwStep == 0) {
    m_dwStep = 1;
    float fTime = 0.0f;
    XC_FAILED_REPORT(Scene.MoveWorldCameraToPersonBySpeed( m_pPersonObj , g_GameParameter.Battle.fCameraMoveSpeed , &fTime ));
    m_fWaitTime = fTime;
    return S_OK;
  }
  // Step 1 shows the menu, fills the active panel with this unit and marks its floor.
  if (m_dwStep == 1) {
    m_dwStep = 2;
    m_pPersonCommandMenu->SetShow(1);
    if (g_pBattleMenuMenager->m_pBattlePersonOrder) g_pBattleMenuMenager->m_pBattlePersonOrder->SetActivePerson(0);
    if (g_pBattleMenuMenager->m_pActivePersonState) {
      g_pBattleMenuMenager->m_pActivePersonState->SetPersonData(m_pControlPersonObj, 1);
    }
    XC_FAILED_REPORT(Scene.SetFocusFloorIndex( m_pPersonObj->GetFloorIndex( ) ));
    XC_FAILED_REPORT(Scene.SetShowFocusFloor( 1 ));
    return S_OK;
  }
  // From step 2 on, the screen pick ray is refreshed only on a click or a mouse move.
  if (IsLeftClick() || IsMouseMoved()) {
    Scene.UpdateScreenPickRay();
    DWORD dwCommand = 0;
    const BOOL bHit = m_pPersonCommandMenu->HitTestCommand(Scene.GetPickRayOrigin(), Scene.GetPickRayDirection(),
                                                           nullptr, &dwCommand);
    // The range check keeps dwCommand inside kCommandStates.
    if (bHit && IsLeftClick() && dwCommand < PC_PersonCommandIdCount) {
      ChooseCommand(dwCommand);
      return S_OK;
    }
    if (!bHit && IsLeftClick()) {
      // Kept: picking a unit casts the world ray in the scene's place.
      const D3DXVECTOR3 vOrigin = *Scene.GetPickRayOrigin(), vDirection = *Scene.GetPickRayDirection();
      if (!IsUnitUnderCursor()) m_pPersonCommandMenu->ClickAt(&vOrigin, &vDirection);
    }
  }
  // Right click or Escape leaves the menu for the look state, with the panels and the order marker
  // cleared.
  if (IsRightClick()) {
    EmptyPersonPanels();
    if (g_pBattleMenuMenager->m_pBattlePersonOrder) g_pBattleMenuMenager->m_pBattlePersonOrder->SetActivePerson(0);
    m_pPersonCommandMenu->SetShow(0);
    SetState(PCS_Look);
    return S_OK;
  }
  return Scene.PublicControlCamera(fElapsedTime, 1, 0, 0);
}

// A click on a unit is aimed at the field, never at the menu's empty space.
BOOL XC_BattleControllerPlayer::IsUnitUnderCursor() {
  XC_GamePerson* pPersonObj = nullptr;
  return g_pBattleSceneController->PickPersonByMouse(&pPersonObj);
}

BOOL XC_BattleControllerPlayer::HandleBattleEndKeys() {
  if (!g_bDebugMode) return FALSE;
  UINT uMessage = 0;
  if (XF_IsGameKeyPressed(DIK_F2)) {
    uMessage = WM_BATTLE_VICTORY;
  } else if (XF_IsGameKeyPressed(DIK_F3)) {
    uMessage = WM_BATTLE_DEFEAT;
  } else {
    return FALSE;
  }
  // The panels and menu are hidden before the notice is posted; the state itself is left as it is.
  EmptyPersonPanels();
  if (m_pPersonCommandMenu) m_pPersonCommandMenu->SetShow(0);
  PostBattleNotice(uMessage, 0);
  return TRUE;
}

void XC_BattleControllerPlayer::ChooseCommand(DWORD dwCommand) {
  // Save and load lead to the same record state; this flag tells OnStateRecord which one to open.
  if (dwCommand == PC_CommandSave) m_bRecordSave = 1;
  if (dwCommand == PC_CommandLoad) m_bRecordSave = 0;
  SetState(kCommandStates[dwCommand]);
  m_pPersonCommandMenu->SetShow(0);
  XC_FAILED_REPORT(g_pBattleSceneController->WorldCameraFollowPerson( nullptr ));
}

// ---- Action menus ----

HRESULT XC_BattleControllerPlayer::OnStateSkillMenu(float) { return RunSkillMenu(0); }

HRESULT XC_BattleControllerPlayer::OnStateEmblemMenu(float) { return RunSkillMenu(1); }

HRESULT XC_BattleControllerPlayer::RunSkillMenu(BOOL bEmblem) {
  XC_BattleSkillMenu* pMenu = g_pBattleMenuMenager ? g_pBattleMenuMenager->m_pBattleSkillMenu : nullptr;
  if (!XC_ASSERT(pMenu)) return E_FAIL;
  // Step 0 fills the menu with skills or, with bEmblem, with emblems, and shows it.
  if (m_dwStep == 0) {
    XC_FAILED_REPORT(pMenu->ClearItem( ));
    XC_FAILED_REPORT(pMenu->LoadSkills( m_pControlPersonObj , bEmblem ));
    pMenu->SetShow(1);
    m_dwStep = 1;
    return S_OK;
  }
  XS_ListItem sItem;
  // A greyed skill cannot be paid for: a click on it is ignored.
  if (ClickedItem(*pMenu, sItem) && !sItem.bDisable) {
    // Any earlier work is deleted first, so the new one replaces it.
    DeleteActionWork();
    auto* pPersonBattle = new XC_PersonBattle;
    // dwData1 carries the skill id; dwData2 goes to InitSkill as its last argument.
    const auto nSkillID = static_cast<int32_t>(sItem.dwData1);
    BOOL bAdopted = 0;
    if (bEmblem) {
      bAdopted = AdoptActionWork(pPersonBattle, pPersonBattle->InitEmblem(m_pPersonObj, nSkillID),
                                 "m_pPersonBattle->InitEmblem( m_pPersonObj , ListItem.dwData1 )");
    } else {
      bAdopted = AdoptActionWork(pPersonBattle,
                                 pPersonBattle->InitSkill(m_pPersonObj, nSkillID, static_cast<int32_t>(sItem.dwData2)),
                                 "m_pPersonBattle->InitSkill( m_pPersonObj , ListItem.dwData1 , ListItem.dwData2 )");
    }
    // A work that failed to set up leaves the menu open in this state.
    if (!bAdopted) return S_OK;
    // Kept for the target state; emblems and skills have separate RAP costs.
    m_lRAPConsume = bEmblem ? m_pControlPersonObj->GetRAPConsumeEmblem() : m_pControlPersonObj->GetRAPConsumeMagic();
    pMenu->SetShow(0);
    SetState(PCS_SelectTarget);
    return S_OK;
  }
  // Right click or Escape closes the menu and returns to the command menu.
  if (IsRightClick()) {
    pMenu->SetShow(0);
    SetState(PCS_Command);
  }
  return S_OK;
}

BOOL XC_BattleControllerPlayer::AdoptActionWork(XC_PersonBattle* pPersonBattle, HRESULT hrInit,
                                                const char* szStatement) {
  if (hrInit < 0) {
    // A work that could not be set up has no skill or scope to aim: the player chooses again.
    Com_ReportError(XC_SOURCE_PATH, __LINE__,
                    Com_FormatString("( %s ) failed , hr = %x ", szStatement, static_cast<unsigned int>(hrInit)));
    delete pPersonBattle;
    return 0;
  }
  // Held in m_pPersonBattle for the target state until replaced or deleted.
  m_pPersonBattle = pPersonBattle;
  return 1;
}

HRESULT XC_BattleControllerPlayer::OnStateItemKind(float) {
  // Item and bait share the tools menu, and the kind decides what it lists. The state changes at
  // once, and the tools menu opens on the next call.
  m_eToolKind = XC_BattleToolsMenu::XD_ToolKindItem;
  return SetState(PCS_ToolsMenu);
}

HRESULT XC_BattleControllerPlayer::OnStateBaitKind(float) {
  m_eToolKind = XC_BattleToolsMenu::XD_ToolKindBait;
  return SetState(PCS_ToolsMenu);
}

HRESULT XC_BattleControllerPlayer::OnStateToolsMenu(float) {
  XC_BattleToolsMenu* pMenu = g_pBattleMenuMenager ? g_pBattleMenuMenager->m_pBattleToolsMenu : nullptr;
  if (!XC_ASSERT(pMenu)) return E_FAIL;
  if (m_dwStep == 0) {
    // If the load fails, m_dwStep stays 0 and the load runs again on the next call.
    XC_FAILED_RETURN(pMenu->LoadTools( m_eToolKind ));
    pMenu->SetShow(1);
    m_dwStep = 1;
    return S_OK;
  }
  XS_ListItem sItem;
  if (ClickedItem(*pMenu, sItem)) {
    DeleteActionWork();
    auto* pPersonBattle = new XC_PersonBattle;
    const HRESULT hrInit =
        pPersonBattle->InitItem(m_pPersonObj, static_cast<int32_t>(m_eToolKind), static_cast<int32_t>(sItem.dwData1));
    if (!AdoptActionWork(pPersonBattle, hrInit, "m_pPersonBattle->InitItem( m_pPersonObj , m_eToolKind , ListItem.dwData1 )")) {
      return S_OK;
    }
    pMenu->SetShow(0);
    m_lRAPConsume = m_pControlPersonObj->GetRAPConsumeItem();
    SetState(PCS_SelectTarget);
    return S_OK;
  }
  if (IsRightClick()) {
    pMenu->SetShow(0);
    SetState(PCS_Command);
  }
  return S_OK;
}

// ---- Move, facing and wait ----

HRESULT XC_BattleControllerPlayer::OnStateMoveTarget(float fElapsedTime) {
  if (!XC_ASSERT(g_pBattleSceneController)) return E_FAIL;
  XC_BattleSceneController& Scene = *g_pBattleSceneController;
  if (m_dwStep == 0) {
    m_dwStep = 1;
    if (g_pBattleMenuMenager && g_pBattleMenuMenager->m_pActivePersonState) {
      g_pBattleMenuMenager->m_pActivePersonState->SetPersonData(nullptr, 1);
    }
    if (!XC_ASSERT(g_pSceneTableManager)) return E_FAIL;
    // The reachable-floor table is copied and kept for the whole state, since picks read it on
    // every call.
    ReplaceTable(m_plTableDistance, g_pSceneTableManager->GetTable_MoveScope(m_pPersonObj, -1));
    XC_ASSERT(m_plTableDistance);
    XC_FAILED_REPORT(Scene.ShowMoveFloorTable( m_pPersonObj , m_plTableDistance ));
    return S_OK;
  }
  if (IsRightClick()) {
    // Clears the drawn range before going back to the command menu.
    XC_FAILED_REPORT(Scene.ShowFloor_NoDrawAllFloor( ));
    SetState(PCS_Command);
    return S_OK;
  }
  if (IsLeftClick() || IsMouseMoved()) {
    DWORD dwFloorIndex = 0;
    // A floor counts as reachable when its entry is 0 or more; a missed pick or a missing table
    // gives false.
    const BOOL bReachable = Scene.PickFloorByMouse(&dwFloorIndex, 0) && m_plTableDistance &&
                            m_plTableDistance[dwFloorIndex] >= 0;
    // The floor drawing is cleared whenever the mouse acts, then redrawn unless a move was chosen.
    XC_FAILED_REPORT(Scene.ShowFloor_NoDrawAllFloor( ));
    if (bReachable && IsLeftClick()) return QueueMove(dwFloorIndex);
    XC_FAILED_REPORT(Scene.ShowMoveFloorTable( m_pPersonObj , m_plTableDistance ));
    // The hovered square is drawn at the unit's size in the move-target colour.
    if (bReachable && m_pFloorer && g_pGameFloorColor) {
      XC_FAILED_REPORT(m_pFloorer->ShowFloor_DrawFloorSquare( static_cast<LONG>(dwFloorIndex) , static_cast<DWORD>(m_pControlPersonObj->GetSize( )) , g_pGameFloorColor->m_dwMoveTarget ));
    }
  }
  return Scene.PublicControlCamera(fElapsedTime, 1, 1, 1);
}

HRESULT XC_BattleControllerPlayer::QueueMove(DWORD dwTargetFloorIndex) {
  const auto dwStartFloorIndex = static_cast<DWORD>(m_pPersonObj->GetFloorIndex());
  auto* pMoveWorkObj = new XC_PersonMove;
  XC_FAILED_REPORT(pMoveWorkObj->SetPerson( m_pPersonObj ));
  pMoveWorkObj->SetStartFloorIndex(dwStartFloorIndex);
  pMoveWorkObj->SetTargetFloorIndex(dwTargetFloorIndex);
  XC_FAILED_REPORT(g_pBattleSceneController->AddBattleWork( pMoveWorkObj , SW_Simplex ));
  // Start floor and facing are kept so a cancel in PCS_MoveDirection can put the unit back.
  m_dwOldFloorIndex = dwStartFloorIndex;
  m_dwOldDirection = GetUnitDirection();
  // The unit is placed on the target at once; RAP is charged only when the facing is confirmed.
  XC_FAILED_REPORT(m_pPersonObj->SetFloorIndex( dwTargetFloorIndex , 0 ));
  XC_FAILED_REPORT(g_pBattleSceneController->SetShowFocusFloor( 0 ));
  SetState(PCS_MoveDirection);
  return S_OK;
}

DWORD XC_BattleControllerPlayer::GetUnitDirection() const { return m_pPersonObj->GetFaceDirection(); }

void XC_BattleControllerPlayer::TurnUnit(DWORD dwDirection) {
  // Both the scene object and the unit's data take the facing.
  m_pPersonObj->SetDirection(dwDirection);
  m_pControlPersonObj->SetDirection(static_cast<int32_t>(dwDirection));
}

void XC_BattleControllerPlayer::RunArrowEvent(DWORD dwDirection, const char* szEvent) {
  XC_Script* pScript = g_pBattleSceneController->m_DirectionArrowScript[dwDirection].GetScript(0);
  if (pScript) pScript->RunEventByName(szEvent);
}

void XC_BattleControllerPlayer::RunAllArrowEvent(const char* szEvent) {
  for (DWORD dwDirection = 0; dwDirection < 4; ++dwDirection) RunArrowEvent(dwDirection, szEvent);
}

LONG XC_BattleControllerPlayer::PickFacingArrow() {
  XC_BattleSceneController& Scene = *g_pBattleSceneController;
  // Tested from 3 down to 0 and the first arrow hit wins, so where arrows overlap the higher
  // direction is chosen.
  for (LONG lDirection = 3; lDirection >= 0; --lDirection) {
    XC_Script* pScript = Scene.m_DirectionArrowScript[static_cast<size_t>(lDirection)].GetScript(0);
    XC_RenderObjManager* pObjects = pScript ? pScript->GetRenderObjManager() : nullptr;
    float fDistance = 0.0f;
    if (pObjects && pObjects->Pick(Scene.GetPickRayOrigin(), Scene.GetPickRayDirection(), &fDistance)) {
      return lDirection;
    }
  }
  return -1;
}

XC_BattleControllerPlayer::XE_FacingInput XC_BattleControllerPlayer::UpdateFacingChoice() {
  XC_BattleSceneController& Scene = *g_pBattleSceneController;
  // On a state's first call all arrows go back to normal, the arrow set moves to the unit, and its
  // current facing is highlighted.
  if (m_dwStep == 0) {
    m_dwStep = 1;
    RunAllArrowEvent("[Normal]");
    Scene.m_DirectionArrowNode.SetPositionFromVector(*m_pPersonObj->GetWorldPositionPtr());
    RunArrowEvent(GetUnitDirection(), "[Action]");
  }
  if (IsLeftClick() || IsMouseMoved()) {
    Scene.UpdateWorldPickRay();
    const LONG lHovered = PickFacingArrow();
    // Hovering another arrow turns only the scene object; the unit's data takes the facing on
    // confirm.
    if (lHovered >= 0 && static_cast<DWORD>(lHovered) != GetUnitDirection()) {
      for (DWORD dwDirection = 0; dwDirection < 4; ++dwDirection) {
        RunArrowEvent(dwDirection, dwDirection == static_cast<DWORD>(lHovered) ? "[Action]" : "[Normal]");
      }
      m_pPersonObj->SetDirection(static_cast<DWORD>(lHovered));
    }
  }
  // A left click confirms the facing shown, whether or not it landed on an arrow, and it is
  // checked before the right click.
  if (IsLeftClick()) {
    m_pControlPersonObj->SetDirection(static_cast<int32_t>(GetUnitDirection()));
    return FI_Confirm;
  }
  return IsRightClick() ? FI_Cancel : FI_None;
}

HRESULT XC_BattleControllerPlayer::OnStateMoveDirection(float fElapsedTime) {
  if (!XC_ASSERT(g_pBattleSceneController)) return E_FAIL;
  switch (UpdateFacingChoice()) {
    case FI_Confirm:
      // Charges the move now: RAP 50 with move cost 20 leaves 30.
      m_pControlPersonObj->SetRAP(m_pControlPersonObj->GetRAP() - m_pControlPersonObj->GetRAPConsumeMove());
      RunAllArrowEvent("[Close]");
      // The battle procedure reads the unit by its person id.
      PostBattleNotice(WM_BATTLE_AFTER_MOVE, static_cast<WPARAM>(m_pControlPersonObj->GetPersonID()));
      // Back to the command menu, whose step 0 turns the camera to the unit again.
      SetState(PCS_Command);
      return S_OK;
    case FI_Cancel:
      // Cancel puts the unit back on its start floor and turns it back; no RAP was charged for the
      // move.
      XC_FAILED_REPORT(m_pPersonObj->SetFloorIndex( m_dwOldFloorIndex , 1 ));
      TurnUnit(m_dwOldDirection);
      RunAllArrowEvent("[Close]");
      SetState(PCS_Command);
      return S_OK;
    case FI_None:
      break;
  }
  return g_pBattleSceneController->PublicControlCamera(fElapsedTime, 1, 1, 1);
}

HRESULT XC_BattleControllerPlayer::OnStateWait(float) {
  if (!XC_ASSERT(g_pBattleSceneController)) return E_FAIL;
  // Read before UpdateFacingChoice sets the step to 1, so the facing held on entry is kept for a
  // cancel.
  if (m_dwStep == 0) m_dwWaitDirection = GetUnitDirection();
  switch (UpdateFacingChoice()) {
    case FI_Confirm:
      RunAllArrowEvent("[Close]");
      // The wait event runs and the turn ends; this controller charges no RAP for a wait.
      XC_FAILED_REPORT(g_pBattleSceneController->Event_PersonWait( m_pPersonObj ));
      m_bTurnEnd = 1;
      break;
    case FI_Cancel:
      TurnUnit(m_dwWaitDirection);
      RunAllArrowEvent("[Close]");
      SetState(PCS_Command);
      break;
    case FI_None:
      break;
  }
  return S_OK;
}

// ---- Side screens ----

HRESULT XC_BattleControllerPlayer::OnStateSystemMenu(float) {
  if (m_dwStep == 0) {
    m_dwStep = 1;
    // Opens the system module; the next call goes straight back to the command menu.
    if (g_pSystemModule) g_pSystemModule->Enable();
    return S_OK;
  }
  SetState(PCS_Command);
  return S_OK;
}

HRESULT XC_BattleControllerPlayer::OnStateRecord(float) {
  XC_BattleMenuMenager* pMenus = g_pBattleMenuMenager;
  // Calls before kRecordOpenStep only count. At that step the scene info and active panel hide and
  // the record module opens for save or load.
  if (m_dwStep == kRecordOpenStep) {
    if (pMenus && pMenus->m_pDisplayBattleSceneInfo) pMenus->m_pDisplayBattleSceneInfo->SetShow(0);
    if (pMenus && pMenus->m_pActivePersonState) pMenus->m_pActivePersonState->SetPersonData(nullptr, 1);
    if (g_pRecordModule) {
      g_pRecordModule->SetData(m_bRecordSave ? XD_RecordSave : XD_RecordLoad);
    }
  } else if (m_dwStep == kRecordReturnStep) {
    if (pMenus && pMenus->m_pDisplayBattleSceneInfo) pMenus->m_pDisplayBattleSceneInfo->SetShow(1);
    if (pMenus && pMenus->m_pActivePersonState) pMenus->m_pActivePersonState->SetPersonData(m_pControlPersonObj, 1);
    SetState(PCS_Command);
    return S_OK;
  }
  // Every call that does not return advances the count by one.
  ++m_dwStep;
  return S_OK;
}

HRESULT XC_BattleControllerPlayer::OnStateBattleCondition(float) {
  XC_DisplayBattleCondition* pPanel = g_pBattleMenuMenager ? g_pBattleMenuMenager->m_pDisplayBattleCondition : nullptr;
  // Without the conditions panel the state does nothing.
  if (!pPanel) return S_OK;
  if (m_dwStep == 0) {
    if (g_pDataBattleProcedure) {
      pPanel->SetCondition(g_pDataBattleProcedure->strWinCondition.GetString(),
                           g_pDataBattleProcedure->strLoseCondition.GetString());
    }
    pPanel->SetPosition(kConditionX, kConditionY, 0.0f);
    pPanel->SetShow(1);
    m_dwStep = 1;
    // Input is ignored for kConditionInputDelay, since FrameMove returns early while the wait
    // runs.
    m_fWaitTime = kConditionInputDelay;
    return S_OK;
  }
  // Any game key change or either mouse click closes the panel.
  const BOOL bAnyKey = XF_IsAnyGameKeyChanged();
  if (bAnyKey || IsLeftClick() || IsRightClick()) {
    pPanel->SetShow(0);
    SetState(PCS_Command);
  }
  return S_OK;
}
