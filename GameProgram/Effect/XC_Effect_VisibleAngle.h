// Fades stage 0 in while the camera looks from within a range of directions and out otherwise,
// through the texture factor's alpha and alpha blending.
#pragma once

#include "GameProgram/DirectState/XC_SetState.h"

class XC_Effect_VisibleAngle : public XC_SetState {
public:
  // Moves the alpha towards shown or hidden by the frame time of each begin.
  HRESULT Apply() override;
  HRESULT Restore(XI_DirectState* pPredecessor) override;

  BOOL IsVisible() const { return m_bVisible; }
  float GetAlpha() const { return m_fAlpha; }

  float fDirect = 0.0f;             // camera yaw at the middle of the range, radians
  float m_fHalfAngle = 6.2831855f;  // half the range, radians

private:
  BOOL m_bVisible = 1;
  float m_fAlpha = 1.0f;
};
