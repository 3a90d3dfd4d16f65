// Projected texturing on one stage: the camera-space position as a projected 3-D texture
// coordinate, shaped by whatever texture transform the stage holds.
#pragma once

#include "GameProgram/Effect/XC_TextureEffect_GenerateUV.h"

class XC_TextureSpecialEffect_ProjectiveTexturing : public XC_TextureSpecialEffect_GenerateUV {
public:
  XC_TextureSpecialEffect_ProjectiveTexturing()
      : XC_TextureSpecialEffect_GenerateUV(D3DTSS_TCI_CAMERASPACEPOSITION, D3DTTFF_COUNT3 | D3DTTFF_PROJECTED) {}
};
