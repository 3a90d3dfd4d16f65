#include "Code/Battle/BattleWork/XC_PersonMove.h"

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/XC_SceneFunction.h"
#include "Code/Battle/XC_SceneTableManager.h"
#include "GameProgram/Common/XC_ErrorReport.h"

DWORD XC_PersonMove::UpdateWork(float /*fElapsedTime*/) { return 1; }

void XC_PersonMove::EndWork() {
  if (!XC_ASSERT(m_pPersonObj)) return;
  if (m_dwStartFloorIndex != m_dwTargetFloorIndex && XC_ASSERT(g_pSceneFunctionObj)) {
    m_pPersonObj->SetDirection(static_cast<DWORD>(g_pSceneFunctionObj->GetDirectionToFloor(
        static_cast<LONG>(m_dwStartFloorIndex), static_cast<LONG>(m_dwTargetFloorIndex))));
  }
  XC_FAILED_REPORT(m_pPersonObj->SetFloorIndex( m_dwTargetFloorIndex , 1 ));
  m_pControlPersonObj->SetDirection(static_cast<int32_t>(m_pPersonObj->GetDirection()));
}

HRESULT XC_PersonMove::SetPerson(XC_GamePerson* pPersonObj) {
  XC_ASSERT(pPersonObj);
  m_pPersonObj = pPersonObj;
  m_pControlPersonObj = pPersonObj ? pPersonObj->GetControlPerson() : nullptr;
  return S_OK;
}

void XC_PersonMove::CheckFloorIndex(DWORD dwFloorIndex) {
  if (XC_ASSERT(g_pSceneTableManager)) XC_ASSERT(dwFloorIndex < g_pSceneTableManager->GetFloorCount());
}

void XC_PersonMove::SetStartFloorIndex(DWORD dwFloorIndex) {
  CheckFloorIndex(dwFloorIndex);
  m_dwStartFloorIndex = dwFloorIndex;
}

void XC_PersonMove::SetTargetFloorIndex(DWORD dwFloorIndex) {
  CheckFloorIndex(dwFloorIndex);
  m_dwTargetFloorIndex = dwFloorIndex;
}
