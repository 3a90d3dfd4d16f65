// The texture of one stage in a state block.  The item holds one reference to its texture; the
// stage is cleared, not handed back to an outer block, when the block ends.
#pragma once

#include "GameProgram/DirectState/XC_SetState.h"

class XC_Texture;

class XC_SetTexture : public XC_SetState {
public:
  // Takes a reference to the texture.
  XC_SetTexture(DWORD dwStage, XC_Texture* pTextureObj);
  ~XC_SetTexture() override;

  HRESULT Apply() override;
  HRESULT Restore(XI_DirectState* pPredecessor) override;
  // Releases the old texture and takes a reference to the new one.
  void SetTextureObj(XC_Texture* pTextureObj);

  DWORD m_dwStage;
  XC_Texture* m_pTextureObj;
};
