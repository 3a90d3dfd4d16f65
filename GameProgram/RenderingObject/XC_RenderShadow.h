// A figure's stencil shadow.  The render-queue group calls DrawShadowQuad after its opaque
// objects, to darken at once every pixel that the shadow volumes drawn before it marked.
#pragma once

#include "GameProgram/RenderingObject/XC_RenderingObject.h"

class XC_RenderShadow : public XC_RenderingObject {
public:
  static void DrawShadowQuad();
};
