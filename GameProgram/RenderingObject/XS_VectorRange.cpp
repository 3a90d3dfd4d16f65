/*
 * Draws a random vector between both bounds through XF_RandomVector.
 */
#include "GameProgram/RenderingObject/XS_VectorRange.h"

#include "GameProgram/D3DCommon/XF_D3DCommon.h"

D3DXVECTOR3 XS_VectorRange::Random() const {
  D3DXVECTOR3 v;
  XF_RandomVector(&v, vBound1, vBound2);
  return v;
}
