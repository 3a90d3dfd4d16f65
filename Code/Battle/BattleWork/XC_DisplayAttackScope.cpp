/*
 * Shows on the battle grid first where an action can reach and then, after a pause, the area it
 * strikes. UpdateWork moves m_dwPhase from 0 to 3: phase 0 draws the reach with ShowReach, phase 1
 * waits fDisplayAttackDistance, phase 2 draws the area with ShowArea, and phase 3 waits
 * fDisplayAttackScope before ending. Both drawings read the scope and first active unit of the
 * XC_PersonBattle given by SetPersonBattleObj, and draw through the global scene table manager and
 * battle scene controller. BeginWork and EndWork clear every floor highlight through
 * XC_DisplayMoveScope's static helper, so each drawing starts on a clean grid and leaves nothing
 * behind.
 */
#include "Code/Battle/BattleWork/XC_DisplayAttackScope.h"

#include "Code/Battle/BattleWork/XC_DisplayMoveScope.h"
#include "Code/Battle/BattleWork/XC_PersonBattle.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/Battle/XC_SceneFunction.h"
#include "Code/Battle/XC_SceneTableManager.h"
#include "Code/Data/XC_DataCommon.h"
#include "Code/XC_GameParameter.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// LineShoot, LineCharge and LinePoint are treated alike: their reach is drawn in all four
// directions and their area starts at the unit's own block.
bool IsLineShape(int32_t eScopeShape) {
  return eScopeShape == ScopeShape_LineShoot || eScopeShape == ScopeShape_LineCharge ||
         eScopeShape == ScopeShape_LinePoint;
}

// Self shapes are drawn from the unit itself, so their reach uses the scope's near, far and height
// values rather than the distance values.
bool IsSelfShape(int32_t eScopeShape) {
  return eScopeShape == ScopeShape_SelfRhombus || eScopeShape == ScopeShape_SelfCross;
}

}  // namespace

void XC_DisplayAttackScope::BeginWork() {
  SetElapsedTime(0.0f);
  XC_DisplayMoveScope::ClearFloors();
}

void XC_DisplayAttackScope::EndWork() { XC_DisplayMoveScope::ClearFloors(); }

HRESULT XC_DisplayAttackScope::SetPersonBattleObj(XC_PersonBattle* pPersonBattle) {
  if (!XC_ASSERT(pPersonBattle)) return E_FAIL;
  m_pPersonBattle = pPersonBattle;
  return S_OK;
}

// Returns 1 to end the work and 0 to go on. Time is added only after the phase checks, so the
// reach appears on the first frame at elapsed 0. With fDisplayAttackDistance 0.5 and frames of
// 0.2, the clock reads 0, 0.2, 0.4 and 0.6 on frames one to four. Frame four resets it, draws the
// area and starts the second wait.
DWORD XC_DisplayAttackScope::UpdateWork(float fElapsedTime) {
  // The action was called off with a unit it named.
  if (m_pPersonBattle && !m_pPersonBattle->HasActor()) return 1;
  // Without a battle work the first assert reports and the work ends at once.
  if (!XC_ASSERT(m_pPersonBattle) || !XC_ASSERT(m_pPersonBattle->GetActivePerson(0)) ||
                                                !XC_ASSERT(g_pSceneTableManager) ||
                                                           !XC_ASSERT(g_pBattleSceneController)) {
    return 1;
  }
  if (m_dwPhase == 0) {
    m_dwPhase = 1;
    ShowReach();
  }
  // Phase 2 is handled in the same call, so the area is drawn on the frame the reach's wait ends.
  if (m_dwPhase == 1 && GetElapsedTime() >= g_GameParameter.Battle.fDisplayAttackDistance) {
    SetElapsedTime(0.0f);
    m_dwPhase = 2;
  }
  if (m_dwPhase == 2) {
    m_dwPhase = 3;
    ShowArea();
  }
  if (m_dwPhase == 3 && GetElapsedTime() >= g_GameParameter.Battle.fDisplayAttackScope) return 1;
  SetElapsedTime(GetElapsedTime() + fElapsedTime);
  return 0;
}

// Line shapes get four LineShoot tables, one per direction, each shown with its own ShowFloorTable
// call. The other shapes get a single table facing the unit's direction.
void XC_DisplayAttackScope::ShowReach() {
  XC_GamePerson* pPersonObj = m_pPersonBattle->GetActivePerson(0);
  const XS_ScopeInfo& Scope = *m_pPersonBattle->GetActionScope();
  const LONG lFloor = pPersonObj->GetFloorIndex();
  const LONG lSize = pPersonObj->GetControlPerson()->GetSize();
  if (IsLineShape(Scope.eScopeShape)) {
    // Every line shape is drawn here as LineShoot, whichever of the three it is.
    for (DWORD dwDirection = 0; dwDirection < 4; ++dwDirection) {
      g_pBattleSceneController->ShowFloorTable(g_pSceneTableManager->GetTable_ScopeDirection(
          lFloor, ScopeShape_LineShoot, dwDirection, Scope.lScopeNear, Scope.lScopeFar, Scope.fScopeHeightHigh,
          Scope.fScopeHeightLow, lSize));
    }
    return;
  }
  // Self shapes keep their own shape and scope values. All other shapes draw a Rhombus built from
  // the distance values, which covers the floors the target may be chosen from.
  const LONG* plTableDistance =
      IsSelfShape(Scope.eScopeShape)
          ? g_pSceneTableManager->GetTable_ScopeDirection(lFloor, static_cast<DWORD>(Scope.eScopeShape),
                                                          pPersonObj->GetDirection(), Scope.lScopeNear, Scope.lScopeFar,
                                                          Scope.fScopeHeightHigh, Scope.fScopeHeightLow, lSize)
          : g_pSceneTableManager->GetTable_ScopeDirection(lFloor, ScopeShape_Rhombus, pPersonObj->GetDirection(),
                                                          Scope.lDistanceNear, Scope.lDistanceFar,
                                                          Scope.fDistanceHeightHigh, Scope.fDistanceHeightLow, lSize);
  if (XC_ASSERT(plTableDistance)) g_pBattleSceneController->ShowFloorTable(plTableDistance);
}

// The direction is the unit's own facing when the target is its own floor; otherwise it is the
// direction from the unit's floor to the target floor. Shapes that start at the target use size 1,
// while shapes that start at the unit use the unit's size.
void XC_DisplayAttackScope::ShowArea() {
  XC_GamePerson* pPersonObj = m_pPersonBattle->GetActivePerson(0);
  const XS_ScopeInfo& Scope = *m_pPersonBattle->GetActionScope();
  const LONG lFloor = pPersonObj->GetFloorIndex();
  const DWORD dwTargetFloorIndex = m_pPersonBattle->GetTargetFloorIndex();
  const bool bOwnFloor = static_cast<LONG>(dwTargetFloorIndex) == lFloor;
  const DWORD dwDirection =
      bOwnFloor
          ? pPersonObj->GetDirection()
          : static_cast<DWORD>(g_pSceneFunctionObj->GetDirectionToFloor(lFloor, static_cast<LONG>(dwTargetFloorIndex)));
  // The unit is turned toward the target floor before the area is drawn.
  XC_FAILED_REPORT(pPersonObj->LookTarget( dwTargetFloorIndex , 0 ));
  // Lines and own-area shapes start at the unit's block; the others at the target floor.
  const bool bFromUnit = IsLineShape(Scope.eScopeShape) || IsSelfShape(Scope.eScopeShape);
  const LONG* plTableScope = g_pSceneTableManager->GetTable_ScopeDirection(
      bFromUnit ? lFloor : static_cast<LONG>(dwTargetFloorIndex), static_cast<DWORD>(Scope.eScopeShape), dwDirection,
      Scope.lScopeNear, Scope.lScopeFar, Scope.fScopeHeightHigh, Scope.fScopeHeightLow,
      bFromUnit ? pPersonObj->GetControlPerson()->GetSize() : 1);
  if (XC_ASSERT(plTableScope)) g_pBattleSceneController->ShowFloorTableWithPerson(plTableScope);
}
