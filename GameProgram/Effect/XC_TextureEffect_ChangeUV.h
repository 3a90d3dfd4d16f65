// An animated texture transform of one stage: scrolling, circling and spinning texture
// coordinates, advanced by its own timer every frame whether or not its effect is begun.
#pragma once

#include "GameProgram/Common/XC_Timer.h"
#include "GameProgram/DirectState/XC_SetState.h"
#include "Platform/D3DX/D3DX9Math.h"

class XC_TextureSpecialEffect_ChangeUV : public XC_SetState, public XC_Timer {
public:
  // Started at once.
  XC_TextureSpecialEffect_ChangeUV();

  HRESULT Apply() override;
  HRESULT Restore(XI_DirectState* pPredecessor) override;
  // The per-frame step of the matrix.
  void OnTimer(float fElapsedTime) override;

  const D3DXMATRIX& GetMatrix() const { return m_matTransform; }

  DWORD dwStage;
  float m_fdeltaU;                // texture units per second
  float m_fdeltaV;
  float m_fRotateUV_Angle;        // radians per second
  float fRotateUV_Radius;
  float fRotateUV_RateU;
  float fRotateUV_RateV;
  float m_fRotateTexture_Angle;   // radians per second
  float fRotateTexture_CenterX;
  float fRotateTexture_CenterY;

private:
  float m_fRotateUVAngleNow;
  float m_fRotateTextureAngleNow;
  float m_fOffsetU;
  float m_fOffsetV;
  D3DXMATRIX m_matTransform;
};
