// Texture coordinates that the device generates for one stage, with the transform flags they
// need; the two generated kinds of effect files differ only in these two values.
#pragma once

#include "GameProgram/DirectState/XC_SetState.h"

class XC_TextureSpecialEffect_GenerateUV : public XC_SetState {
public:
  HRESULT Apply() override;
  HRESULT Restore(XI_DirectState* pPredecessor) override;

  DWORD dwStage = 0;

protected:
  XC_TextureSpecialEffect_GenerateUV(DWORD dwTexCoordIndex, DWORD dwTransformFlags)
      : m_dwTexCoordIndex(dwTexCoordIndex), m_dwTransformFlags(dwTransformFlags) {}

private:
  DWORD m_dwTexCoordIndex;
  DWORD m_dwTransformFlags;
};
