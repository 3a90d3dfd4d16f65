/*
 * Animates one stage's texture matrix: the timer started in the constructor drives OnTimer, which
 * rebuilds the matrix from identity out of the accumulated angles and offsets, and Apply only
 * sends the latest matrix to the device. For two coordinates the translation lives in _31 and _32.
 * Restore takes the transform flags from the predecessor and resets the stage's transform to
 * identity.
 */
#include "GameProgram/Effect/XC_TextureEffect_ChangeUV.h"

#include <cmath>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/DirectState/XC_DirectState.h"

XC_TextureSpecialEffect_ChangeUV::XC_TextureSpecialEffect_ChangeUV()
    : XC_Timer(TR_03),
      dwStage(0),
      m_fdeltaU(0.0f),
      m_fdeltaV(0.0f),
      m_fRotateUV_Angle(0.0f),
      fRotateUV_Radius(0.0f),
      fRotateUV_RateU(1.0f),
      fRotateUV_RateV(1.0f),
      m_fRotateTexture_Angle(0.0f),
      fRotateTexture_CenterX(0.5f),
      fRotateTexture_CenterY(0.5f),
      m_fRotateUVAngleNow(0.0f),
      m_fRotateTextureAngleNow(0.0f),
      m_fOffsetU(0.0f),
      m_fOffsetV(0.0f) {
  D3DXMatrixIdentity(&m_matTransform);
  Start();
}

void XC_TextureSpecialEffect_ChangeUV::OnTimer(float fElapsedTime) {
  // Reported on each tick when no motion is set; the matrix then stays the identity.
  XC_ASSERT(!(m_fdeltaU == 0.0f && m_fdeltaV == 0.0f && m_fRotateUV_Angle == 0.0f && m_fRotateTexture_Angle == 0.0f ));
  D3DXMATRIX matUV;
  D3DXMatrixIdentity(&matUV);
  if (m_fRotateTexture_Angle != 0.0f) {
    // Spun about the centre, without moving back by the centre afterwards.
    m_fRotateTextureAngleNow += fElapsedTime * m_fRotateTexture_Angle;
    D3DXMATRIX matRotation;
    D3DXMatrixRotationZ(&matRotation, m_fRotateTextureAngleNow);
    matUV._41 = -fRotateTexture_CenterX;
    matUV._42 = -fRotateTexture_CenterY;
    D3DXMatrixMultiply(&matUV, &matUV, &matRotation);
    // The translation is moved from the fourth row to the third, where two-coordinate texture
    // transforms take it.
    matUV._31 = matUV._41;
    matUV._32 = matUV._42;
    matUV._41 = 0.0f;
    matUV._42 = 0.0f;
  }
  if (m_fdeltaU != 0.0f) m_fOffsetU += fElapsedTime * m_fdeltaU;
  if (m_fdeltaV != 0.0f) m_fOffsetV += fElapsedTime * m_fdeltaV;
  // Offsets keep growing with time: deltaU 0.5 shifts U by 1.0 after two seconds.
  matUV._31 += m_fOffsetU;
  matUV._32 += m_fOffsetV;
  if (m_fRotateUV_Angle != 0.0f && fRotateUV_Radius != 0.0f) {
    m_fRotateUVAngleNow += fElapsedTime * m_fRotateUV_Angle;
    // Circles the coordinates: radius 0.1, rates 1 and angle 0 add 0.1 to U and 0 to V; a quarter
    // turn later they add 0 and -0.1.
    matUV._31 += cosf(m_fRotateUVAngleNow) * fRotateUV_Radius * fRotateUV_RateU;
    matUV._32 += -sinf(m_fRotateUVAngleNow) * fRotateUV_Radius * fRotateUV_RateV;
  }
  m_matTransform = matUV;
}

HRESULT XC_TextureSpecialEffect_ChangeUV::Apply() {
  if (!GetDevice()) return E_FAIL;
  g_pVar->g_pD3DDevice->SetTextureStageState(dwStage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
  // D3DTS_TEXTURE0 plus the stage picks that stage's texture transform.
  return g_pVar->g_pD3DDevice->SetTransform(static_cast<D3DTRANSFORMSTATETYPE>(D3DTS_TEXTURE0 + dwStage),
                                            &m_matTransform);
}

HRESULT XC_TextureSpecialEffect_ChangeUV::Restore(XI_DirectState* pPredecessor) {
  if (!XC_ASSERT(pPredecessor) || !GetDevice()) return E_FAIL;
  pPredecessor->ApplyTextureStageState(dwStage, D3DTSS_TEXTURETRANSFORMFLAGS);
  return g_pVar->g_pD3DDevice->SetTransform(static_cast<D3DTRANSFORMSTATETYPE>(D3DTS_TEXTURE0 + dwStage),
                                            &g_pVar->g_matIdentity);
}
