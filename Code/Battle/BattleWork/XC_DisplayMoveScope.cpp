/*
 * Shows on the battle grid the floors a unit could move to from m_dwFloorIndex. BeginWork sets a
 * default duration, clears the highlights, places the unit on that floor just long enough to fetch
 * its move table, puts it back and draws the table. EndWork clears the highlights again.
 * ForgetRenderObj drops the unit, and BeginWork then draws nothing. The floor setters only report
 * an index past the grid.
 */
#include "Code/Battle/BattleWork/XC_DisplayMoveScope.h"

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/Battle/XC_SceneTableManager.h"
#include "Code/XC_GameParameter.h"
#include "GameProgram/Common/XC_ErrorReport.h"

void XC_DisplayMoveScope::BeginWork() {
  // A duration of zero also counts as not given.
  if (GetWorkTime() <= 0.0f) SetWorkTime(g_GameParameter.Battle.fDisplayMoveScope);
  ClearFloors();
  if (!m_pPersonObj || !XC_ASSERT(g_pSceneTableManager)) return;
  // The reach is measured as if the unit stood on the floor, which may not be its own yet.
  const LONG lFormerFloor = m_pPersonObj->GetFloorIndex();
  XC_FAILED_REPORT(m_pPersonObj->SetFloorIndex( m_dwFloorIndex , 0 ));
  const LONG* plTableMoveScope = g_pSceneTableManager->GetTable_MoveScope(m_pPersonObj, -1);
  // The unit goes back to its floor before the checks below can return, so an early return never
  // leaves it on the borrowed floor.
  XC_FAILED_REPORT(m_pPersonObj->SetFloorIndex( static_cast<DWORD>(lFormerFloor) , 0 ));
  if (!XC_ASSERT(plTableMoveScope) || !XC_ASSERT(g_pBattleSceneController)) return;
  g_pBattleSceneController->ShowMoveFloorTable(m_pPersonObj, plTableMoveScope);
}

void XC_DisplayMoveScope::EndWork() { ClearFloors(); }

BOOL XC_DisplayMoveScope::ForgetRenderObj(const XC_RenderingObject* pRenderObj) {
  // The pointer is dropped, with TRUE, only when the object forgotten is this work's own unit.
  if (!m_pPersonObj || pRenderObj != m_pPersonObj) return FALSE;
  m_pPersonObj = nullptr;
  return TRUE;
}

void XC_DisplayMoveScope::ClearFloors() {
  if (XC_ASSERT(g_pBattleSceneController)) g_pBattleSceneController->ShowFloor_NoDrawAllFloor();
}

void XC_DisplayMoveScope::SetPersonObj(XC_GamePerson* pPersonObj) {
  XC_ASSERT(pPersonObj);
  m_pPersonObj = pPersonObj;
}

void XC_DisplayMoveScope::CheckFloorIndex(DWORD dwFloorIndex) {
  // The index is checked only when the table manager exists, and a failure is only reported.
  if (XC_ASSERT(g_pSceneTableManager)) XC_ASSERT(dwFloorIndex < g_pSceneTableManager->GetFloorCount());
}

void XC_DisplayMoveScope::SetFloorIndex(DWORD dwFloorIndex) {
  CheckFloorIndex(dwFloorIndex);
  m_dwFloorIndex = dwFloorIndex;
}

void XC_DisplayMoveScope::SetSecondFloorIndex(DWORD dwFloorIndex) {
  CheckFloorIndex(dwFloorIndex);
  m_dwSecondFloorIndex = dwFloorIndex;
}
