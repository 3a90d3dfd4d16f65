// Cube environment mapping on one stage: the camera-space reflection vector as a 3-D texture
// coordinate.
#pragma once

#include "GameProgram/Effect/XC_TextureEffect_GenerateUV.h"

class XC_TextureSpecialEffect_CubicEnvironmentMap : public XC_TextureSpecialEffect_GenerateUV {
public:
  XC_TextureSpecialEffect_CubicEnvironmentMap()
      : XC_TextureSpecialEffect_GenerateUV(D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR, D3DTTFF_COUNT3) {}
};
