// Target selection of the player's turn: the prepared action is aimed on the grid by its scope
// shape, the target under the cursor previewed with its hit rate and HP change, and the action
// queued or given up.
#include "Code/Battle/BattleController/XC_BattleControllerPlayer.h"

#include "Code/Battle/BattleController/XF_PlayerControl.h"
#include "Code/Battle/BattleWork/XC_PersonBattle.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Battle/Menu/FC_BattlePersonOrder.h"
#include "Code/Battle/Menu/XC_BattleExplain.h"
#include "Code/Battle/Menu/XC_BattleMenuMenager.h"
#include "Code/Battle/Menu/XC_DisplayHitDmg.h"
#include "Code/Battle/Menu/XC_PersonState.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/Battle/XC_SceneFunction.h"
#include "Code/Battle/XC_SceneTableManager.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_DataCommon.h"
#include "Code/XC_GameText.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Scene/XC_Floorer.h"

namespace {

// The prompts of the convey picks.
constexpr DWORD kTextPickConveyed = 12;
constexpr DWORD kTextPickDestination = 13;
// Why a unit pointed at is not aimed at: it stands out of the action's range.  Told only by a game
// whose texts word it.
constexpr DWORD kTextOutOfRange = 167;
// A conveyed person whose antibody of this index is above 0 keeps its floor record.
constexpr int32_t kAntibodyKeepFloor = 15;

// Phases of the convey selection, kept in the state's step counter.
enum : DWORD {
  kConveyEntry = 0,
  kConveyDecide = 10,
  kConveyPersonSetUp = 11,
  kConveyPersonPick = 12,
  kConveyDestinationSetUp = 20,
  kConveyDestinationPick = 21,
};

// The unit whose figure, by its bounds, the pick ray meets first, unless a floor lies in front of it.
XC_GamePerson* PickFigureByBounds() {
  if (!g_pPersonManager || FAILED(g_pBattleSceneController->UpdateWorldPickRay())) return nullptr;
  const D3DXVECTOR3* pvOrigin = g_pBattleSceneController->GetPickRayOrigin();
  const D3DXVECTOR3* pvDirection = g_pBattleSceneController->GetPickRayDirection();
  XC_GamePerson* pNearest = nullptr;
  float fNearest = 0.0f;
  g_pPersonManager->PickPersonByBounds(pvOrigin, pvDirection, &pNearest, &fNearest);
  XC_Floorer* pFloorer = g_pPersonManager->GetFloorer();
  if (!pNearest || !XC_ASSERT(pFloorer)) return nullptr;
  DWORD dwFloorIndex = 0;
  float fFloorDistance = 0.0f;
  const BOOL bFloorInFront = pFloorer->PickFloor(pvOrigin, pvDirection, &dwFloorIndex, &fFloorDistance, 0) &&
                             fFloorDistance < fNearest;
  return bFloorInFront ? nullptr : pNearest;
}

// The highlighted floor the aim points at, or -1.  A click on a figure means its unit's cell: the
// figure counts by its bounds, since the exact pick lets a click just beside a head or an arm
// through to the floor behind, which a player never meant.
LONG PickShownFloor() {
  if (XC_GamePerson* pPersonObj = PickFigureByBounds()) {
    // Ascending, so the unit's own floor, its block's first cell, comes first.
    XC_Floorer* pFloorer = g_pPersonManager->GetFloorer();
    for (const DWORD dwFloorIndex : *pPersonObj->GetFloorIndexList()) {
      if (pFloorer->GetFloorShowState(dwFloorIndex)) return static_cast<LONG>(dwFloorIndex);
    }
  }
  DWORD dwFloorIndex = 0;
  return g_pBattleSceneController->PickFloorByMouse(&dwFloorIndex, 1) ? static_cast<LONG>(dwFloorIndex) : -1;
}

// Whether the pointer is on a unit, by its figure or by the floor it stands on.
bool IsPointingAtUnit() {
  if (PickFigureByBounds()) return true;
  DWORD dwFloorIndex = 0;
  if (!g_pBattleSceneController->PickFloorByMouse(&dwFloorIndex, 0)) return false;
  const LONG* plTablePerson = g_pSceneTableManager->GetTable_Person();
  return plTablePerson && plTablePerson[dwFloorIndex] >= 0;
}

void ClearFloors() { XC_FAILED_REPORT(g_pBattleSceneController->ShowFloor_NoDrawAllFloor( )); }

// The floors the action may be aimed at; the cells units stand on among them even where others
// could not stand.
void ShowTable(const LONG* plTable) {
  if (XC_ASSERT(plTable)) XC_FAILED_REPORT(g_pBattleSceneController->ShowAimFloorTable( plTable ));
}

void ShowTableWithPerson(const LONG* plTable) {
  if (XC_ASSERT(plTable)) XC_FAILED_REPORT(g_pBattleSceneController->ShowFloorTableWithPerson( plTable ));
}

// A blank scratch table in which only the floor is marked.
const LONG* SingleFloorTable(LONG lFloorIndex) {
  LONG* plTable = g_pSceneTableManager->GetTempTable(-1);
  if (XC_ASSERT(plTable)) plTable[lFloorIndex] = 0;
  return plTable;
}

XC_PersonState* PassivePanel() { return g_pBattleMenuMenager ? g_pBattleMenuMenager->m_pPassivePersonState : nullptr; }

// The floors the action may be aimed at: the distance band around the user's block.
const LONG* UserRangeTable(XC_GamePerson* pPersonObj, const XS_ScopeInfo* psScope) {
  return g_pSceneTableManager->GetTable_ScopeDirection(
      pPersonObj->GetFloorIndex(), ScopeShape_Rhombus, pPersonObj->GetDirection(), psScope->lDistanceNear,
      psScope->lDistanceFar, psScope->fDistanceHeightHigh, psScope->fDistanceHeightLow,
      pPersonObj->GetControlPerson()->GetSize());
}

void HideHitDmg() {
  if (g_pBattleMenuMenager && g_pBattleMenuMenager->m_pDisplayHitDmg) {
    XC_FAILED_REPORT(g_pBattleMenuMenager->m_pDisplayHitDmg->ClearHitDmg( ));
  }
}

void ShowExplainText(DWORD dwTextID) {
  XC_BattleExplain* pExplain = XF_BattleExplain();
  if (!XC_ASSERT(pExplain)) return;
  const char* szText = g_pGameText ? g_pGameText->GetText(dwTextID) : nullptr;
  XC_FAILED_REPORT(g_pBattleMenuMenager->m_pBattleExplain->SetMessage( szText ));
  pExplain->SetShow(1);
}

void HideExplain() {
  if (XF_BattleExplain()) XF_BattleExplain()->SetShow(0);
}

// Whether the conveyed person's block may be set down with its first cell on the floor: the whole
// block on the grid, on cells a unit can stand on, with no other unit in it.
bool IsBlockFree(LONG lFloorIndex, XC_GamePerson* pConveyed, const LONG* plTablePerson) {
  const LONG lSize = pConveyed->GetControlPerson()->GetSize();
  const LONG lWidth = static_cast<LONG>(g_pSceneTableManager->GetFloorWidth());
  const LONG lX = lFloorIndex % lWidth, lZ = lFloorIndex / lWidth;
  if (lX + lSize > lWidth || lZ + lSize > static_cast<LONG>(g_pSceneTableManager->GetFloorLength())) return false;
  for (LONG lRow = lZ; lRow < lZ + lSize; ++lRow) {
    for (LONG lColumn = lX; lColumn < lX + lSize; ++lColumn) {
      const LONG lCell = lRow * lWidth + lColumn;
      if (!g_pSceneFunctionObj->IsFloorPassable(lCell)) return false;
      if (plTablePerson[lCell] >= 0 && plTablePerson[lCell] != pConveyed->GetPersonID()) return false;
    }
  }
  return true;
}

}  // namespace

// ---- Dispatcher ----

HRESULT XC_BattleControllerPlayer::OnStateSelectTarget(float fElapsedTime) {
  if (!XC_ASSERT(m_pPersonBattle) || !XC_ASSERT(g_pBattleSceneController) || !XC_ASSERT(g_pSceneTableManager)) {
    CancelTarget();
    return E_FAIL;
  }
  HRESULT hr = S_OK;
  switch (m_pPersonBattle->GetActionScope()->eScopeShape) {
    case ScopeShape_Rhombus:
    case ScopeShape_Cross:
    case ScopeShape_Horizontal:
    case ScopeShape_Point:
      hr = SelectTarget_Area(fElapsedTime);
      break;
    case ScopeShape_LinePoint:
      XC_REPORT("LinePoint 直線單體不應該出現 以直線射擊(LineShoot)取代");
      hr = SelectTarget_Line(fElapsedTime);
      break;
    case ScopeShape_LineShoot:
    case ScopeShape_LineCharge:
      hr = SelectTarget_Line(fElapsedTime);
      break;
    case ScopeShape_Convey:
      hr = SelectTarget_Convey(fElapsedTime);
      break;
    case ScopeShape_SelfRhombus:
    case ScopeShape_SelfCross:
      hr = SelectTarget_Self(fElapsedTime);
      break;
    default:
      // A shape no handler aims: the action is given up, or the unit could never leave this state.
      XC_REPORT(nullptr);
      CancelTarget();
      return E_FAIL;
  }
  XC_FAILED_REPORT(g_pBattleSceneController->PublicControlCamera( fElapsedTime , 1 , 1 , 0 ));
  return hr;
}

void XC_BattleControllerPlayer::LaunchAction(LONG lTargetFloorIndex) {
  XC_FAILED_REPORT(m_pPersonBattle->SetTargetFloorIndex( lTargetFloorIndex ));
  XC_FAILED_REPORT(g_pBattleSceneController->AddBattleWork( m_pPersonBattle , SW_Simplex ));
  // The battle scene controller owns the work from here on.
  m_pPersonBattle = nullptr;
  ClearFloors();
  HideHitDmg();
  m_pControlPersonObj->ReduceRAP(m_lRAPConsume);
  XC_FAILED_REPORT(g_pBattleSceneController->SetShowFocusFloor( 0 ));
  HideExplain();
  SetState(PCS_Command);
}

void XC_BattleControllerPlayer::CancelTarget() {
  XC_FAILED_REPORT(m_pPersonObj->RestoreDirectionFromData( ));
  if (g_pBattleSceneController) ClearFloors();
  ShowPersonPanel(PassivePanel(), nullptr);
  HideHitDmg();
  HideExplain();
  DeleteActionWork();
  SetState(PCS_Command);
}

void XC_BattleControllerPlayer::ShowPersonPanel(XC_PersonState* pPanel, XC_ControlPerson* pControlPerson) {
  if (pPanel) XC_FAILED_REPORT(pPanel->SetPersonData( pControlPerson , 1 ));
}

void XC_BattleControllerPlayer::MarkOrder(DWORD dwPersonID) {
  if (g_pBattleMenuMenager && g_pBattleMenuMenager->m_pBattlePersonOrder) {
    XC_FAILED_REPORT(g_pBattleMenuMenager->m_pBattlePersonOrder->SetActivePerson( dwPersonID ));
  }
}

void XC_BattleControllerPlayer::Preview(const LONG* plTable, BOOL bMarkOrder) {
  XC_GamePerson* pPersonObj = nullptr;
  if (!plTable || !m_pPersonBattle->FindNearestPassivePerson(plTable, &pPersonObj) || !pPersonObj) {
    ShowPersonPanel(PassivePanel(), nullptr);
    if (bMarkOrder) MarkOrder(0);
    HideHitDmg();
    return;
  }
  ShowPersonPanel(PassivePanel(), pPersonObj->GetControlPerson());
  if (bMarkOrder) MarkOrder(static_cast<DWORD>(pPersonObj->GetPersonID()));
  int32_t nHitRate = 0, nHpChange = 0;
  BOOL bHaveHpChange = 0;
  DWORD dwEffectType = 0;
  m_pPersonBattle->ComputeHitRateHpChange(pPersonObj, nHitRate, bHaveHpChange, nHpChange, dwEffectType);
  if (g_pBattleMenuMenager && g_pBattleMenuMenager->m_pDisplayHitDmg) {
    XC_FAILED_REPORT(g_pBattleMenuMenager->m_pDisplayHitDmg->SetHitDmg( nHitRate , bHaveHpChange , nHpChange , dwEffectType ));
  }
}

// ---- Area: Rhombus, Cross, Horizontal, Point ----

HRESULT XC_BattleControllerPlayer::SelectTarget_Area(float) {
  const XS_ScopeInfo* psScope = m_pPersonBattle->GetActionScope();
  if (m_dwStep == 0) {
    m_dwStep = 1;
    m_lTargetFloorIndex = -1;
    FreeTable(m_plTableScope);
    ReplaceTable(m_plTableDistance, UserRangeTable(m_pPersonObj, psScope));
    ShowTable(m_plTableDistance);
  }
  if (IsMouseMoved()) HoverArea();
  if (m_lTargetFloorIndex != -1 && IsLeftClick() && m_pPersonBattle->SetPassivePersons(m_plTableScope) == 1) {
    XC_FAILED_REPORT(m_pPersonObj->LookTarget( static_cast<DWORD>( m_lTargetFloorIndex ) , 1 ));
    LaunchAction(m_lTargetFloorIndex);
    return S_OK;
  }
  if (IsRightClick()) CancelTarget();
  return S_OK;
}

void XC_BattleControllerPlayer::HoverArea() {
  ClearFloors();
  ShowTable(m_plTableDistance);
  const LONG lFloorIndex = PickShownFloor();
  if (lFloorIndex < 0) {
    m_lTargetFloorIndex = -1;
    Preview(nullptr, true);
    // A unit pointed at outside the range would otherwise take no click without a word.
    if (g_pGameText && g_pGameText->HasText(kTextOutOfRange) && IsPointingAtUnit()) {
      ShowExplainText(kTextOutOfRange);
    } else {
      HideExplain();
    }
    return;
  }
  HideExplain();
  if (lFloorIndex != m_lTargetFloorIndex) {
    m_lTargetFloorIndex = lFloorIndex;
    // The facing toward the aimed floor decides the arms of Cross and Horizontal.
    XC_FAILED_REPORT(m_pPersonObj->LookTarget( static_cast<DWORD>( lFloorIndex ) , 0 ));
    const auto dwShape = static_cast<DWORD>(m_pPersonBattle->GetActionScope()->eScopeShape);
    ReplaceTable(m_plTableScope, AreaTable(lFloorIndex, dwShape, m_pPersonObj->GetDirection(), 1));
  }
  ShowTableWithPerson(m_plTableScope);
  Preview(m_plTableScope, true);
}

// ---- Self: SelfRhombus, SelfCross ----

HRESULT XC_BattleControllerPlayer::SelectTarget_Self(float) {
  if (m_dwStep == 0) {
    m_dwStep = 1;
    m_lTargetFloorIndex = -1;
    ReplaceTable(m_plTableScope, UserAreaTable(static_cast<DWORD>(m_pPersonBattle->GetActionScope()->eScopeShape),
                                               m_pPersonObj->GetDirection()));
    ShowTable(m_plTableScope);
  }
  if (IsMouseMoved() || IsLeftClick()) {
    const LONG lFloorIndex = PickShownFloor();
    if (lFloorIndex < 0 || (!IsLeftClick() && lFloorIndex == m_lTargetFloorIndex)) return S_OK;
    m_lTargetFloorIndex = lFloorIndex;
    ClearFloors();
    const bool bInside = m_plTableScope && m_plTableScope[lFloorIndex] >= 0;
    if (bInside && IsLeftClick() && m_pPersonBattle->SetPassivePersons(m_plTableScope) == 1) {
      // The unit keeps its facing: the area is its own.
      LaunchAction(lFloorIndex);
      return S_OK;
    }
    if (bInside) {
      ShowTableWithPerson(m_plTableScope);
      Preview(m_plTableScope, false);
    } else {
      ShowTable(m_plTableScope);
    }
  }
  if (IsRightClick()) CancelTarget();
  return S_OK;
}

const LONG* XC_BattleControllerPlayer::AreaTable(LONG lFloorIndex, DWORD dwShape, DWORD dwDirection, LONG lSize) {
  XS_ScopeInfo* psScope = m_pPersonBattle->GetActionScope();
  const float fHeight = m_pFloorer->GetFloorHeight(static_cast<DWORD>(lFloorIndex));
  psScope->fScopeHeightHigh = fHeight + psScope->fHeightHigh;
  psScope->fScopeHeightLow = fHeight + psScope->fHeightLow;
  return g_pSceneTableManager->GetTable_ScopeDirection(lFloorIndex, dwShape, dwDirection, psScope->lScopeNear,
                                                       psScope->lScopeFar, psScope->fScopeHeightHigh,
                                                       psScope->fScopeHeightLow, lSize);
}

const LONG* XC_BattleControllerPlayer::UserAreaTable(DWORD dwShape, DWORD dwDirection) {
  return AreaTable(m_pPersonObj->GetFloorIndex(), dwShape, dwDirection, m_pControlPersonObj->GetSize());
}

// ---- Lines: LineShoot, LineCharge, LinePoint ----

HRESULT XC_BattleControllerPlayer::SelectTarget_Line(float) {
  if (m_dwStep == 0) {
    m_dwStep = 1;
    m_lTargetFloorIndex = -1;
    for (DWORD dwDirection = 0; dwDirection < 4; ++dwDirection) {
      ReplaceTable(m_plTableLine[dwDirection], UserAreaTable(ScopeShape_LineCharge, dwDirection));
      ShowTable(m_plTableLine[dwDirection]);
    }
  }
  if (IsMouseMoved() || IsLeftClick()) {
    const LONG lFloorIndex = PickShownFloor();
    if (lFloorIndex < 0 || (!IsLeftClick() && lFloorIndex == m_lTargetFloorIndex)) return S_OK;
    m_lTargetFloorIndex = lFloorIndex;
    XC_FAILED_REPORT(m_pPersonObj->LookTarget( static_cast<DWORD>( lFloorIndex ) , 0 ));
    ClearFloors();
    for (const LONG* plTableLine : m_plTableLine) {
      if (HandleLine(plTableLine, lFloorIndex)) return S_OK;
    }
  }
  if (IsRightClick()) CancelTarget();
  return S_OK;
}

// One of the four lines for the pointed floor: coloured plainly when the floor is not on it,
// otherwise launched on a click that takes a target, or else coloured with persons and previewed.
// TRUE when the action was launched.
BOOL XC_BattleControllerPlayer::HandleLine(const LONG* plTableLine, LONG lFloorIndex) {
  if (!plTableLine) return 0;
  if (plTableLine[lFloorIndex] < 0) {
    ShowTable(plTableLine);
    return 0;
  }
  if (IsLeftClick() && m_pPersonBattle->SetPassivePersons(plTableLine) == 1) {
    LONG lTargetFloorIndex = lFloorIndex;
    if (m_pPersonBattle->GetActionScope()->eScopeShape == ScopeShape_LineShoot) {
      // The shot stops at the first person on the line: the unit aims at that person's floor.
      XC_GamePerson* pPassivePersonObj = m_pPersonBattle->GetPassivePerson(0);
      if (XC_ASSERT(m_pPersonBattle->GetPassivePerson(0))) lTargetFloorIndex = pPassivePersonObj->GetFloorIndex();
    }
    XC_FAILED_REPORT(m_pPersonObj->LookTarget( static_cast<DWORD>( lTargetFloorIndex ) , 1 ));
    LaunchAction(lTargetFloorIndex);
    return 1;
  }
  ShowTableWithPerson(plTableLine);
  Preview(plTableLine, false);
  return 0;
}

// ---- Convey ----

HRESULT XC_BattleControllerPlayer::SelectTarget_Convey(float) {
  const XS_ScopeInfo* psScope = m_pPersonBattle->GetActionScope();
  if (m_dwStep == kConveyEntry) {
    m_lTargetFloorIndex = -1;
    FreeTable(m_plTableDistance);
    FreeTable(m_plTableScope);
    if (XF_BattleExplain()) XF_BattleExplain()->SetShow(1);
    m_dwStep = kConveyDecide;
    XC_FAILED_REPORT(m_pPersonBattle->ClearPassivePerson( ));
    ClearFloors();
  }
  if (m_dwStep == kConveyDecide) {
    if (psScope->lDistanceFar == 0) {
      // The user carries itself: no person to pick.
      XC_FAILED_REPORT(m_pPersonBattle->AddPassivePerson( m_pPersonObj ));
      m_dwStep = kConveyDestinationSetUp;
    } else {
      m_dwStep = kConveyPersonSetUp;
    }
  }
  if (m_dwStep == kConveyPersonSetUp) SetUpConveyPersonPick();
  if (m_dwStep == kConveyPersonPick) {
    if (IsMouseMoved()) HoverConvey(true);
    if (m_lTargetFloorIndex != -1 && IsLeftClick() && m_pPersonBattle->SetPassivePersons(m_plTableScope) == 1) {
      m_dwStep = kConveyDestinationSetUp;
      return S_OK;
    }
  }
  if (m_dwStep == kConveyDestinationSetUp) SetUpConveyDestinationPick();
  if (m_dwStep == kConveyDestinationPick) {
    if (IsMouseMoved()) HoverConvey(false);
    if (m_lTargetFloorIndex != -1 && IsLeftClick()) {
      ConfirmConvey();
      return S_OK;
    }
    if (psScope->lDistanceFar != 0 && IsRightClick()) {
      // Back to the person pick, whose entry empties the passive list.
      m_dwStep = kConveyEntry;
      return S_OK;
    }
  }
  if (IsRightClick()) {
    HideExplain();
    CancelTarget();
  }
  return S_OK;
}

void XC_BattleControllerPlayer::SetUpConveyPersonPick() {
  m_lTargetFloorIndex = -1;
  FreeTable(m_plTableScope);
  ReplaceTable(m_plTableDistance, UserRangeTable(m_pPersonObj, m_pPersonBattle->GetActionScope()));
  ShowTable(m_plTableDistance);
  ShowExplainText(kTextPickConveyed);
  m_dwStep = kConveyPersonPick;
}

// The empty floors around the user's corner floor on which the conveyed person's block fits.
void XC_BattleControllerPlayer::SetUpConveyDestinationPick() {
  m_lTargetFloorIndex = -1;
  FreeTable(m_plTableScope);
  // Size 1: the destinations lie around the user's corner floor, whatever its size.
  ReplaceTable(m_plTableDistance,
               AreaTable(m_pPersonObj->GetFloorIndex(), ScopeShape_Rhombus, m_pPersonObj->GetDirection(), 1));
  const LONG* plTablePerson = g_pSceneTableManager->GetTable_Person();
  XC_GamePerson* pConveyed = m_pPersonBattle->GetPassivePersonCount() > 0 ? m_pPersonBattle->GetPassivePerson(0) : nullptr;
  if (XC_ASSERT(plTablePerson) && XC_ASSERT(pConveyed) && m_plTableDistance) {
    for (DWORD i = 0; i < g_pSceneTableManager->GetFloorCount(); ++i) {
      const LONG lFloorIndex = static_cast<LONG>(i);
      // Never a floor a unit stands on, the conveyed person's own included.
      if (plTablePerson[i] >= 0 || !IsBlockFree(lFloorIndex, pConveyed, plTablePerson)) m_plTableDistance[i] = -1;
    }
  }
  ClearFloors();
  if (m_plTableDistance) ShowTable(m_plTableDistance);
  ShowExplainText(kTextPickDestination);
  m_dwStep = kConveyDestinationPick;
}

// Hover of the two convey picks: the pointed floor alone is marked in the scope table.
void XC_BattleControllerPlayer::HoverConvey(bool bPersonPick) {
  ClearFloors();
  if (m_plTableDistance) ShowTable(m_plTableDistance);
  const LONG lFloorIndex = PickShownFloor();
  if (lFloorIndex < 0) {
    m_lTargetFloorIndex = -1;
    if (bPersonPick) ShowPersonPanel(PassivePanel(), nullptr);
    return;
  }
  if (lFloorIndex != m_lTargetFloorIndex) {
    m_lTargetFloorIndex = lFloorIndex;
    XC_FAILED_REPORT(m_pPersonObj->LookTarget( static_cast<DWORD>( lFloorIndex ) , 0 ));
    ReplaceTable(m_plTableScope, SingleFloorTable(lFloorIndex));
  }
  ShowTableWithPerson(m_plTableScope);
}

void XC_BattleControllerPlayer::ConfirmConvey() {
  XC_FAILED_REPORT(m_pPersonObj->LookTarget( static_cast<DWORD>( m_lTargetFloorIndex ) , 1 ));
  XC_ASSERT(m_pPersonBattle->GetPassivePersonCount() == 1);
  XC_GamePerson* pConveyed = m_pPersonBattle->GetPassivePerson(0);
  if (XC_ASSERT(pConveyed)) {
    if (m_pPersonBattle->GetPassivePersonCount() > 1) {
      XC_FAILED_REPORT(m_pPersonBattle->ClearPassivePerson( ));
      XC_FAILED_REPORT(m_pPersonBattle->AddPassivePerson( pConveyed ));
    }
    // The person is recorded on its destination now; the work moves its figure.
    if (pConveyed->GetControlPerson()->GetAntibody(kAntibodyKeepFloor) <= 0) {
      XC_FAILED_REPORT(pConveyed->SetPersonState( "nil" ));
      XC_FAILED_REPORT(pConveyed->SetFloorIndex( static_cast<DWORD>( m_lTargetFloorIndex ) , 0 ));
    }
  }
  HideExplain();
  LaunchAction(m_lTargetFloorIndex);
}
