// A sky texture on stage 0 that scrolls along U as the camera turns and as it turns by itself.
#pragma once

#include "GameProgram/DirectState/XC_SetState.h"

class XC_Effect_Sky : public XC_SetState {
public:
  // Advances the own angle by the frame time of each begin.
  HRESULT Apply() override;
  HRESULT Restore(XI_DirectState* pPredecessor) override;

  float fRotateFollowCamera = 1.0f;  // U shift per unit of the turn term
  float fRotateAngleOneself = 0.0f;  // radians per second

private:
  float m_fAngleOneself = 0.0f;
};
