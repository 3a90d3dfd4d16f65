/*
 * Sets one texture stage's coordinate source and transform flags from the two values a subclass
 * passes in, and Restore gives both states back from the preceding direct state. Apply and Restore
 * touch the same two states of dwStage, in the same order.
 */
#include "GameProgram/Effect/XC_TextureEffect_GenerateUV.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/DirectState/XC_DirectState.h"

HRESULT XC_TextureSpecialEffect_GenerateUV::Apply() {
  IDirect3DDevice9* pDevice = GetDevice();
  if (!pDevice) return E_FAIL;
  // The result of this first call is not checked; only the transform-flags call decides what Apply
  // returns.
  pDevice->SetTextureStageState(dwStage, D3DTSS_TEXCOORDINDEX, m_dwTexCoordIndex);
  return pDevice->SetTextureStageState(dwStage, D3DTSS_TEXTURETRANSFORMFLAGS, m_dwTransformFlags);
}

HRESULT XC_TextureSpecialEffect_GenerateUV::Restore(XI_DirectState* pPredecessor) {
  if (!XC_ASSERT(pPredecessor)) return E_FAIL;
  pPredecessor->ApplyTextureStageState(dwStage, D3DTSS_TEXCOORDINDEX);
  return pPredecessor->ApplyTextureStageState(dwStage, D3DTSS_TEXTURETRANSFORMFLAGS);
}
