/*
 * Changes a node's scale over the work's time. Each step adds the part of the whole change that is
 * due at the progress and not yet applied, on top of the node's world scale.
 */
#include "GameProgram/SpriteWork/XC_RenderNodeWork_SetScale.h"

void XC_RenderNodeWork_SetScale::BeginWork() {
  if (!HasRenderNode()) return;
  // Reset at each begin so a rerun starts with no change applied.
  m_xyzApplied = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  if (!m_bAbsScale) return;
  m_xyzScale -= m_pRenderNodeObj->GetWorldScale();
  m_bAbsScale = FALSE;
}

DWORD XC_RenderNodeWork_SetScale::UpdateWork(float fElapsedTime) {
  const DWORD dwDone = XC_SpriteWorkBase::UpdateWork(fElapsedTime);
  if (!HasRenderNode()) return dwDone;
  const D3DXVECTOR3 vDue = TakeDue(m_xyzScale, GetProgress(), &m_xyzApplied);
  m_pRenderNodeObj->SetScaleFromVector(m_pRenderNodeObj->GetWorldScale() + vDue);
  return dwDone;
}
