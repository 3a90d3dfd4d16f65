// Turns a node by angles (or to target angles) over the work's time, evenly.
#pragma once

#include "GameProgram/SpriteWork/XC_RenderNodeWorkBase.h"

class XC_RenderNodeWork_SetRotation final : public XC_RenderNodeWorkBase {
public:
  // Target angles become a change, per axis and without wrapping.
  void BeginWork() override;
  DWORD UpdateWork(float fElapsedTime) override;

  BOOL m_bAbsRotation = FALSE;
  D3DXVECTOR3 m_xyzRotation{0.0f, 0.0f, 0.0f};
  D3DXVECTOR3 m_xyzApplied{0.0f, 0.0f, 0.0f};
};
