/*
 * Shakes a camera man by a sine offset in camera space, to the right and up. The frequency and
 * amplitude go linearly from the 1 values to the 2 values over the work's progress. Each step
 * first takes back the previous step's offset and then adds the new one, to both the target and
 * the current look-at point.
 */
#include "GameProgram/SpriteWork/XC_CameraManWork_ShakeCamera.h"

#include <cmath>

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// A share of 0 gives fStart and a share of 1 gives fEnd.
float Lerp(float fStart, float fEnd, float fShare) { return (1.0f - fShare) * fStart + fShare * fEnd; }

// A camera-space vector (x right, y up) in world space: the view matrix's rotation transposed.
D3DXVECTOR3 CameraToWorld(XC_CameraMan* pCameraMan, float fRight, float fUp) {
  const D3DXMATRIX& matView = *pCameraMan->GetViewMatrix();
  return D3DXVECTOR3(fRight * matView._11 + fUp * matView._12, fRight * matView._21 + fUp * matView._22,
                     fRight * matView._31 + fUp * matView._32);
}

}  // namespace

BOOL XC_CameraManWork_ShakeCamera::SetCameraMan(XC_CameraMan* pCameraMan) {
  if (!XC_ASSERT(pCameraMan)) return FALSE;
  m_pCameraMan = pCameraMan;
  return TRUE;
}

void XC_CameraManWork_ShakeCamera::MoveCamera(const D3DXVECTOR3& vDelta) {
  m_pCameraMan->MoveTargetLookAt(&vDelta);
  m_pCameraMan->MoveCurrentLookAt(&vDelta);
}

DWORD XC_CameraManWork_ShakeCamera::UpdateWork(float fElapsedTime) {
  // The last offset comes off before the timing step, so the step that ends the work leaves the
  // camera without a shake.
  if (XC_ASSERT(m_pCameraMan)) MoveCamera(-m_xyzShakeOffset);
  m_xyzShakeOffset = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  if (XC_SpriteWorkBase::UpdateWork(fElapsedTime)) return 1;
  if (!m_pCameraMan) return 0;
  const float u = GetProgress();
  // The phase is summed step by step rather than taken as frequency times time, so a changing
  // frequency does not make the wave jump.
  m_fVerticalPhase += Lerp(m_fVerticalShakeFrequency1, m_fVerticalShakeFrequency2, u) * fElapsedTime;
  m_fHorizontalPhase += Lerp(m_fHorizontalShakeFrequency1, m_fHorizontalShakeFrequency2, u) * fElapsedTime;
  const float fTwoPi = 2.0f * D3DX_PI;
  // The range is the full swing: the sine times half the range, so a range of 0.4 moves between
  // -0.2 and 0.2.
  const float fRight = std::sin(fTwoPi * m_fHorizontalPhase) * Lerp(m_fHorizontalShakeRange1, m_fHorizontalShakeRange2, u) / 2.0f;
  const float fUp = std::sin(fTwoPi * m_fVerticalPhase) * Lerp(m_fVerticalShakeRange1, m_fVerticalShakeRange2, u) / 2.0f;
  m_xyzShakeOffset = CameraToWorld(m_pCameraMan, fRight, fUp);
  MoveCamera(m_xyzShakeOffset);
  return 0;
}
