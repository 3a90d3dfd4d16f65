#include "GameProgram/SpriteWork/XC_RenderNodeWork_SetRotation.h"

void XC_RenderNodeWork_SetRotation::BeginWork() {
  if (!HasRenderNode()) return;
  if (!m_bAbsRotation) return;
  m_xyzRotation -= m_pRenderNodeObj->GetLocalRotation();
  m_bAbsRotation = FALSE;
}

DWORD XC_RenderNodeWork_SetRotation::UpdateWork(float fElapsedTime) {
  const DWORD dwDone = XC_SpriteWorkBase::UpdateWork(fElapsedTime);
  if (!HasRenderNode()) return dwDone;
  const D3DXVECTOR3 vDue = TakeDue(m_xyzRotation, GetProgress(), &m_xyzApplied);
  // One call for the three axes: the sums are those the single-axis turns would make.
  m_pRenderNodeObj->SetRotationFromVector(m_pRenderNodeObj->GetLocalRotation() + vDue);
  return dwDone;
}
