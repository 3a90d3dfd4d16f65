// The player's survey of the field: hovering shows a unit in the panel and the turn-order strip, a
// click flies the camera to a unit or opens its status screen; and the unit-tuning keys.
#include "Code/Battle/BattleController/XC_BattleControllerPlayer.h"

#include "Code/Battle/BattleController/XF_PlayerControl.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Battle/Menu/FC_BattlePersonOrder.h"
#include "Code/Battle/Menu/XC_BattleExplain.h"
#include "Code/Battle/Menu/XC_BattleMenuMenager.h"
#include "Code/Battle/Menu/XC_PersonState.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataPerson.h"
#include "Code/Ui/XC_PersonStateUI.h"
#include "Code/XC_GameParameter.h"
#include "Code/XC_GameText.h"
#include "Code/XF_GameKeyboard.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_InputOfKeyboard.h"
#include "Platform/DirectInput/DirectInput.h"

namespace {

// Text id of the prompt the survey puts in the explain box on entry.
constexpr DWORD kTextSurvey = 35;
// The status screen's battle mode.
constexpr LONG kStatusModeBattle = 1;
// Money the Shift+4 tuning key adds; the get-item script then shows kTunedMoneyText on the unit.
constexpr int32_t kTunedMoney = 1000;
constexpr const char* kTunedMoneyText = "獲得金錢 1000G";

// Steps of the survey.
enum : DWORD { kLookEntry = 0, kLookInput = 1, kLookAfterStatus = 2 };

BOOL IsAltDown() { return XF_IsGameKeyDown(DIK_LMENU) || XF_IsGameKeyDown(DIK_RMENU); }

// Null when there is no menu manager; ShowPersonPanel then does nothing.
XC_PersonState* ActivePanel() { return g_pBattleMenuMenager ? g_pBattleMenuMenager->m_pActivePersonState : nullptr; }

void ClearHighlights() {
  if (g_pPersonManager) XC_FAILED_REPORT(g_pPersonManager->SetAllPersonHighlight( 0 ));
}

// The statistics of every unit again, after the status screen may have changed equipment.
void UpdateAllPersons() {
  XC_GamePerson* pPersonObj = nullptr;
  // The walk starts from a null person and ends when GetNextPerson returns FALSE; with no manager
  // nothing is refreshed.
  while (g_pPersonManager && g_pPersonManager->GetNextPerson(pPersonObj, &pPersonObj)) {
    XC_FAILED_REPORT(pPersonObj->GetControlPerson()->Update( ));
  }
}

}  // namespace

// The step runs entry → input → (after the status screen) entry again, so the prompt is shown anew
// and every unit refreshed once the status screen closes.
HRESULT XC_BattleControllerPlayer::OnStateLook(float fElapsedTime) {
  // J, K and 3 held together unlock tuning for the rest of the program; that frame does nothing
  // else.
  if (XF_IsGameKeyDown(DIK_J) && XF_IsGameKeyDown(DIK_K) && XF_IsGameKeyDown(DIK_3)) {
    g_bUnitTuningUnlocked = 1;
    return S_OK;
  }
  // While Alt is held the clicks tune units instead of surveying.
  if (g_bUnitTuningUnlocked && IsAltDown()) return TuneUnitUnderCursor();
  if (!XC_ASSERT(g_pBattleSceneController)) return E_FAIL;
  if (m_dwStep == kLookEntry) {
    if (XC_ASSERT(XF_BattleExplain())) {
      XC_FAILED_REPORT(g_pBattleMenuMenager->m_pBattleExplain->SetMessage( g_pGameText->GetText( kTextSurvey ) ));
      XF_BattleExplain()->SetShow(1);
    }
    m_dwStep = kLookInput;
  }
  // Hover and clicks are read only when the mouse did something this frame; a handled click ends
  // the frame before the leave and camera code.
  if (m_dwStep == kLookInput && (IsMouseMoved() || IsLeftClick() || IsRightClick())) {
    if (LookAtUnderCursor()) return S_OK;
  } else if (m_dwStep == kLookAfterStatus) {
    UpdateAllPersons();
    m_dwStep = kLookEntry;
  }
  // Tab leaves only while Alt is up.
  const BOOL bTab = XF_IsGameKeyPressed(DIK_TAB) && !IsAltDown();
  // A right click reaches here only when it hit no unit, or during the after-status step; on a
  // unit it opened the status screen instead.
  if (IsRightClick() || bTab) {
    LeaveLook();
    return S_OK;
  }
  // The camera is driven only on frames nothing above ended.
  XC_FAILED_REPORT(g_pBattleSceneController->PublicControlCamera( fElapsedTime , 1 , 1 , 1 ));
  return S_OK;
}

// The unit under the cursor hovered or clicked; TRUE when the frame is done with.
BOOL XC_BattleControllerPlayer::LookAtUnderCursor() {
  // Highlights are dropped on every hover before the new pick.
  ClearHighlights();
  XC_GamePerson* pPersonObj = nullptr;
  // With no unit under the cursor the caller goes on, so a right click there leaves the survey.
  if (!g_pBattleSceneController->PickPersonByMouse(&pPersonObj) || !pPersonObj) {
    ShowPersonPanel(ActivePanel(), nullptr);
    MarkOrder(0);
    return 0;
  }
  if (IsLeftClick()) {
    // Clicking the unit whose turn it is returns to its command menu.
    if (pPersonObj == m_pPersonObj) {
      LeaveLook();
      return 1;
    }
    // Any other unit: its floor is focused and the camera flies there at the configured speed,
    // staying in the survey.
    XC_FAILED_REPORT(g_pBattleSceneController->SetFocusFloorIndex( pPersonObj->GetFloorIndex() ));
    XC_FAILED_REPORT(g_pBattleSceneController->SetShowFocusFloor( 1 ));
    XC_FAILED_REPORT(g_pBattleSceneController->MoveWorldCameraToPersonBySpeed( pPersonObj , g_GameParameter.Battle.fCameraMoveSpeed ));
    return 1;
  }
  if (IsRightClick()) {
    ShowPersonPanel(ActivePanel(), nullptr);
    XC_ControlPerson* pControlPerson = pPersonObj->GetControlPerson();
    if (XC_ASSERT(g_pPersonStateUI)) {
      XC_FAILED_REPORT(g_pPersonStateUI->ShowPerson( pControlPerson->GetTeamID() , pControlPerson->GetTeamNumber() , kStatusModeBattle ));
    }
    // The next frame's kLookAfterStatus step refreshes all units.
    m_dwStep = kLookAfterStatus;
    return 1;
  }
  ShowPersonPanel(ActivePanel(), pPersonObj->GetControlPerson());
  MarkOrder(static_cast<DWORD>(pPersonObj->GetPersonID()));
  return 0;
}

void XC_BattleControllerPlayer::LeaveLook() {
  if (XF_BattleExplain()) XF_BattleExplain()->SetShow(0);
  ClearHighlights();
  SetState(PCS_Command);
}

// Acts only on a left click on a unit; the keys are tried as E, H, S, Shift+4, and only the first
// held one applies.
HRESULT XC_BattleControllerPlayer::TuneUnitUnderCursor() {
  XC_GamePerson* pPersonObj = nullptr;
  if (!IsLeftClick() || !XC_ASSERT(g_pBattleSceneController) ||
      !g_pBattleSceneController->PickPersonByMouse(&pPersonObj) || !pPersonObj) {
    return S_OK;
  }
  XC_ControlPerson* pControlPerson = pPersonObj->GetControlPerson();
  if (XF_IsGameKeyDown(DIK_E)) {
    const int32_t nTargetLevel = pControlPerson->GetLevel() + 1;
    XC_FAILED_REPORT(pPersonObj->GetControlPerson()->GetDataPerson()->LevelUp( nTargetLevel , 0 ));
    XC_FAILED_REPORT(g_pBattleSceneController->ExecutePersonLevelUpScript( pPersonObj ));
    XC_FAILED_REPORT(pControlPerson->Update( ));
  } else if (XF_IsGameKeyDown(DIK_H)) {
    // A dead unit is first set alive, then filled to full HP, and its life state updated.
    if (pPersonObj->GetLifeState() == DF_LifeState_Die) pControlPerson->SetLifeState(DF_LifeState_Live);
    pControlPerson->SetHP(pControlPerson->GetMaxHPFloat());
    XC_FAILED_REPORT(pPersonObj->UpdateLifeState( ));
  } else if (XF_IsGameKeyDown(DIK_S)) {
    pControlPerson->SetSP(pControlPerson->GetMaxSPFloat());
  } else if (XF_IsGameKeyDown(DIK_4) && (XF_IsGameKeyDown(DIK_LSHIFT) || XF_IsGameKeyDown(DIK_RSHIFT))) {
    // The money is added only when the main data exists, but the script runs either way.
    if (XC_ASSERT(g_pDataMain)) g_pDataMain->nMoney += kTunedMoney;
    XC_FAILED_REPORT(g_pBattleSceneController->ExecutePersonGetItemScript( pPersonObj , kTunedMoneyText ));
  }
  return S_OK;
}
