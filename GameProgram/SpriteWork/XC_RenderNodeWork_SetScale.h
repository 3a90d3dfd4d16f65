// Changes a node's scale by an amount added per axis (or to a target scale) over the work's time.
#pragma once

#include "GameProgram/SpriteWork/XC_RenderNodeWorkBase.h"

class XC_RenderNodeWork_SetScale : public XC_RenderNodeWorkBase {
public:
  // A target scale becomes a change from the node's world scale.
  void BeginWork() override;
  DWORD UpdateWork(float fElapsedTime) override;

  BOOL m_bAbsScale = FALSE;
  D3DXVECTOR3 m_xyzScale{0.0f, 0.0f, 0.0f};
  D3DXVECTOR3 m_xyzApplied{0.0f, 0.0f, 0.0f};
};
