/*
 * Makes a node face the way it moves. BeginWork notes its position, local rotation and rotation
 * inheritance, then turns inheritance off. Each step turns the node to the angles of its last
 * displacement added to the start rotation. EndWork restores the rotation and the inheritance.
 */
#include "GameProgram/SpriteWork/XC_RenderNodeWork_SetMoveRotation.h"

#include <algorithm>
#include <cmath>

void XC_RenderNodeWork_SetMoveRotation::BeginWork() {
  if (!HasRenderNode()) return;
  m_xyzLastPosition = m_pRenderNodeObj->GetPosition();
  m_xyzStartRotation = m_pRenderNodeObj->GetLocalRotation();
  m_bSavedInheritRotation = m_pRenderNodeObj->GetInheritRotation();
  // The angles set from here on are world angles.
  m_pRenderNodeObj->SetInheritRotation(FALSE);
}

void XC_RenderNodeWork_SetMoveRotation::EndWork() {
  if (!HasRenderNode()) return;
  m_pRenderNodeObj->SetRotationFromVector(m_xyzStartRotation);
  m_pRenderNodeObj->SetInheritRotation(m_bSavedInheritRotation);
}

D3DXVECTOR3 XC_RenderNodeWork_SetMoveRotation::GetFacingAngles(const D3DXVECTOR3& vDirection) {
  const float fHalfTurn = D3DX_PI;
  if (vDirection.x == 0.0f && vDirection.z == 0.0f) {
    // Straight up or down has no heading: the climb is minus a quarter turn going up and plus a
    // quarter turn going down, with heading 0.
    return D3DXVECTOR3(vDirection.y > 0.0f ? -fHalfTurn / 2.0f : fHalfTurn / 2.0f, 0.0f, 0.0f);
  }
  // Negated so that a rising direction gives a negative x angle, matching the vertical case above.
  const float fClimb = -std::asin(std::clamp(vDirection.y, -1.0f, 1.0f));
  const float fLevel = std::sqrt(vDirection.x * vDirection.x + vDirection.z * vDirection.z);
  // Clamped because rounding can push the ratio just past 1.
  float fHeading = std::asin(std::clamp(vDirection.x / fLevel, -1.0f, 1.0f));
  // asin only covers -90 to 90 degrees, so backward movement mirrors the heading. For example, x
  // 0.6 and z -0.8 give asin about 0.64, so the heading is about 3.14 - 0.64 = 2.50.
  if (vDirection.z < 0.0f) fHeading = fHalfTurn - fHeading;
  return D3DXVECTOR3(fClimb, fHeading, 0.0f);
}

DWORD XC_RenderNodeWork_SetMoveRotation::UpdateWork(float fElapsedTime) {
  const DWORD dwDone = XC_SpriteWorkBase::UpdateWork(fElapsedTime);
  if (!HasRenderNode()) return dwDone;
  const D3DXVECTOR3 vPosition = m_pRenderNodeObj->GetPosition();
  // With no movement, the node keeps its last facing instead of normalising a zero vector.
  if (vPosition == m_xyzLastPosition) return dwDone;
  D3DXVECTOR3 vDirection = vPosition - m_xyzLastPosition;
  D3DXVec3Normalize(&vDirection, &vDirection);
  m_pRenderNodeObj->SetRotationFromVector(GetFacingAngles(vDirection) + m_xyzStartRotation);
  m_xyzLastPosition = vPosition;
  return dwDone;
}
