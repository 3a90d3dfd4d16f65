// One frame of a battle panel's eased slide: the panel covers a fixed share of the remaining way to
// its target each frame at the panels' rate, whatever the frame time.
#pragma once

#include "Platform/D3DX/D3DX9Math.h"

class XC_PanelSlide {
public:
  // Moves rvCurrent toward vTarget and advances rfProgress by the same share; true once the
  // progress has passed 0.99, when the slide is over.
  static bool Step(float fElapsedTime, const D3DXVECTOR3& vTarget, D3DXVECTOR3& rvCurrent, float& rfProgress);
};
