/*
 * Scoped tint for drawing: while a tint object lives, texture stage 0 takes its second colour and
 * alpha arguments from the texture factor, which holds the given colour; destruction reapplies all
 * three states from the active state object.
 */
#include "GameProgram/RenderingObject/XC_ColorTint.h"

#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/DirectState/XC_SetDirectState.h"

XC_ColorTint::XC_ColorTint(DWORD dwColor) : m_bTinted(dwColor != 0xFFFFFFFF) {
  if (!m_bTinted) return;
  IDirect3DDevice9* pDevice = g_pVar->g_pD3DDevice;
  pDevice->SetRenderState(D3DRS_TEXTUREFACTOR, dwColor);
  pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
}

XC_ColorTint::~XC_ColorTint() {
  if (!m_bTinted) return;
  g_pActiveDirectStateObj->ApplyRenderState(D3DRS_TEXTUREFACTOR);
  g_pActiveDirectStateObj->ApplyTextureStageState(0, D3DTSS_COLORARG2);
  g_pActiveDirectStateObj->ApplyTextureStageState(0, D3DTSS_ALPHAARG2);
}
