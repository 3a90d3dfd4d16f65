/*
 * Spreads a change of the camera man's target look-at point, distance, yaw and pitch over the
 * work's time. BeginWork turns absolute values into changes from the target placement. Each step
 * then works out the change due at the current progress and sends only the part not yet sent,
 * tracked in the m_xyzApplied and m_fApplied fields.
 */
#include "GameProgram/SpriteWork/XC_CameraManWork_Control.h"

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// Adds the part of the change due by now and notes it as applied.
float TakeDue(float fChange, float fProgress, float* pfApplied) {
  // For example, a change of 10 at progress 0.3 with 2 already applied gives 1, and 3 becomes the
  // applied total.
  const float fDue = fChange * fProgress - *pfApplied;
  *pfApplied = fChange * fProgress;
  return fDue;
}

}  // namespace

BOOL XC_CameraManWork_Control::SetCameraMan(XC_CameraMan* pCameraMan) {
  if (!XC_ASSERT(pCameraMan)) return FALSE;
  m_pCameraMan = pCameraMan;
  return TRUE;
}

void XC_CameraManWork_Control::BeginWork() {
  if (!XC_ASSERT(m_pCameraMan)) return;
  const XS_CameraData* pTarget = m_pCameraMan->GetTargetCameraData();
  // The target placement is the base, not the current one, so a move the camera is still easing
  // toward counts as already made.
  if (m_bAbsPos) m_xyzPosition -= pTarget->vLookAt;
  if (m_bAbsPitch) m_fPitch -= pTarget->fPitch;
  if (m_bAbsZoom) m_fZoom -= pTarget->fDistance;
  // The shorter way round.
  if (m_bAbsYaw) m_fYaw = Com_AngleDelta(pTarget->fYaw, m_fYaw);
}

DWORD XC_CameraManWork_Control::StepTime(float fElapsedTime) {
  SetElapsedTime(GetElapsedTime() + fElapsedTime);
  SetProgress(GetElapsedTime() / GetWorkTime());
  // A work time under XD_MinWorkTime ends the work at once with progress 1, whatever the division
  // above gave.
  if (GetProgress() > 1.0f || GetWorkTime() < XD_MinWorkTime) {
    SetProgress(1.0f);
    return 1;
  }
  return 0;
}

DWORD XC_CameraManWork_Control::UpdateWork(float fElapsedTime) {
  const DWORD dwDone = StepTime(fElapsedTime);
  // The timing has already advanced, so the work still ends even without a camera man.
  if (!XC_ASSERT(m_pCameraMan)) return dwDone;
  const float fProgress = GetProgress();
  const D3DXVECTOR3 vDue = m_xyzPosition * fProgress - m_xyzApplied;
  m_xyzApplied = m_xyzPosition * fProgress;
  m_pCameraMan->MoveTargetLookAt(&vDue);
  m_pCameraMan->AddTargetDistance(TakeDue(m_fZoom, fProgress, &m_fAppliedZoom));
  m_pCameraMan->AddTargetYaw(TakeDue(m_fYaw, fProgress, &m_fAppliedYaw));
  m_pCameraMan->AddTargetPitch(TakeDue(m_fPitch, fProgress, &m_fAppliedPitch));
  return dwDone;
}
