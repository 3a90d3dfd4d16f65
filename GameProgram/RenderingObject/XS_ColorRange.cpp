/*
 * Draws a random colour between both bounds through XF_RandomColorValue.
 */
#include "GameProgram/RenderingObject/XS_ColorRange.h"

#include "GameProgram/D3DCommon/XF_D3DCommon.h"

D3DXCOLOR XS_ColorRange::Random() const {
  D3DXCOLOR Color;
  XF_RandomColorValue(&Color, Bound1, Bound2);
  return Color;
}
