/*
 * Fades stage 0 by the camera's yaw: each Apply eases an alpha towards 1 inside the range or 0
 * outside, puts it in the texture factor's alpha and turns on source-alpha blending; Restore has
 * the predecessor rewrite the stage and blend states.
 */
#include "GameProgram/Effect/XC_Effect_VisibleAngle.h"

#include <cmath>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/DirectState/XC_DirectState.h"
#include "GameProgram/Effect/XC_Effect.h"

HRESULT XC_Effect_VisibleAngle::Apply() {
  IDirect3DDevice9* pDevice = GetDevice();
  if (!pDevice) return E_FAIL;
  const float fDelta = Com_AngleDelta(fDirect, XC_Effect::GetActiveCameraYaw());
  m_bVisible = fabsf(fDelta) < m_fHalfAngle ? 1 : 0;
  // Closes 30 % of the remaining gap every sixtieth of a second.
  const float fStep = 1.0f - powf(0.7f, g_pVar->g_fElapsedTime * 60.0f);
  // One 1/60 s frame from alpha 1 while hidden gives 0.7; the step scales with frame time, so the
  // fade speed does not depend on frame rate.
  m_fAlpha = m_bVisible ? fStep * 1.0f + (1.0f - fStep) * m_fAlpha : (1.0f - fStep) * m_fAlpha;
  // Alpha 0.7 gives 178 in the top byte, which is the factor's alpha.
  pDevice->SetRenderState(D3DRS_TEXTUREFACTOR, static_cast<DWORD>(static_cast<int>(m_fAlpha * 255.0f)) << 24);
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
  pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  return pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
}

HRESULT XC_Effect_VisibleAngle::Restore(XI_DirectState* pPredecessor) {
  if (!XC_ASSERT(pPredecessor)) return E_FAIL;
  pPredecessor->ApplyTextureStageState(0, D3DTSS_ALPHAARG2);
  pPredecessor->ApplyRenderState(D3DRS_ALPHABLENDENABLE);
  pPredecessor->ApplyRenderState(D3DRS_SRCBLEND);
  return pPredecessor->ApplyRenderState(D3DRS_DESTBLEND);
}
