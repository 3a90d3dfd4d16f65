/*
 * Moves a node by a displacement over time, straight or with an arc lift. The move runs either
 * evenly over the work time or, when the work time is negative, at a speed going from the begin
 * speed to the end speed. Each step works out the offset due and adds its difference from the last
 * applied offset to the node's current local position.
 */
#include "GameProgram/SpriteWork/XC_RenderNodeWork_SetPosition.h"

namespace {

constexpr float XD_MinSpeed = 0.01f;
constexpr float XD_MinSpeedModeTime = 1e-6f;

}  // namespace

void XC_RenderNodeWork_SetPosition::BeginWork() {
  if (!HasRenderNode()) return;
  if (m_bAbsPosition) {
    m_xyzPosition -= m_pRenderNodeObj->GetLocalPosition();
    m_bAbsPosition = FALSE;
  }
  // A negative work time chooses speed mode.
  if (GetWorkTime() < 0.0f) BeginSpeedMode();
}

void XC_RenderNodeWork_SetPosition::BeginSpeedMode() {
  if (m_fSpeedBegin < XD_MinSpeed) m_fSpeedBegin = XD_MinSpeed;
  if (m_fSpeedEnd < XD_MinSpeed) m_fSpeedEnd = XD_MinSpeed;
  m_fDistance = D3DXVec3Length(&m_xyzPosition);
  // The speed stays at the begin speed up to the change point, then rises linearly to the end
  // speed, so mean = begin + (end - begin) × (1 - point) / 2. For example, begin 1, end 3 and
  // point 0.5 give a mean of 1.5, so a distance of 6 takes 4.
  const float fMeanSpeed = m_fSpeedBegin + (m_fSpeedEnd - m_fSpeedBegin) * (1.0f - m_fSpeedChangePoint) / 2.0f;
  const float fWorkTime = m_fDistance / fMeanSpeed;
  if (fWorkTime < XD_MinSpeedModeTime) {
    SetWorkTime(0.0f);
    return;
  }
  SetWorkTime(fWorkTime);
  m_bSpeedMode = TRUE;
}

float XC_RenderNodeWork_SetPosition::GetSpeedModeShare() {
  const float fTime = GetElapsedTime();
  // Before the change point, distance grows at the begin speed. After it, the extra distance is a
  // triangle of gain × changing / 2. With the numbers above at time 4: changing is 2, gain is 2,
  // and the share is (4 + 2) / 6 = 1.
  if (GetProgress() <= m_fSpeedChangePoint) return fTime * m_fSpeedBegin / m_fDistance;
  const float fWorkTime = GetWorkTime();
  const float fChanging = fTime - fWorkTime * m_fSpeedChangePoint;
  const float fGain = (m_fSpeedEnd - m_fSpeedBegin) * fChanging / ((1.0f - m_fSpeedChangePoint) * fWorkTime);
  return (fTime * m_fSpeedBegin + fGain * fChanging / 2.0f) / m_fDistance;
}

inline D3DXVECTOR3 XC_RenderNodeWork_SetPosition::GetOffset(float fShare) {
  D3DXVECTOR3 vOffset = m_xyzPosition * fShare;
  if (m_dwMoveType == MT_Arc) {
    float fRise = 2.0f * fShare;
    if (fRise > 1.0f) fRise = 2.0f - fRise;
    const float fBase = 1.0f + fRise;
    // The lift rises to m_fMoveArg × (1 - 1/16) at the midpoint, where the base is 2, and falls
    // back to 0 at share 1.
    vOffset.y += m_fMoveArg * (1.0f - 1.0f / (fBase * fBase * fBase * fBase));
  }
  return vOffset;
}

inline void XC_RenderNodeWork_SetPosition::ApplyOffset(const D3DXVECTOR3& vPosition) {
  // The result is the position read before the step plus the new offset minus the offset already
  // applied, so moves made by other code stay.
  const D3DXVECTOR3 vMoved = vPosition + (m_xyzCurrent - m_xyzApplied);
  m_xyzApplied = m_xyzCurrent;
  m_pRenderNodeObj->SetPositionFromVector(vMoved);
}

DWORD XC_RenderNodeWork_SetPosition::UpdateWork(float fElapsedTime) {
  if (!HasRenderNode()) return XC_SpriteWorkBase::UpdateWork(fElapsedTime);
  const D3DXVECTOR3 vPosition = m_pRenderNodeObj->GetLocalPosition();
  const DWORD dwDone = XC_SpriteWorkBase::UpdateWork(fElapsedTime);
  // Done: the whole displacement, without the arc.
  m_xyzCurrent = dwDone ? m_xyzPosition : GetOffset(m_bSpeedMode ? GetSpeedModeShare() : GetProgress());
  ApplyOffset(vPosition);
  return dwDone;
}
