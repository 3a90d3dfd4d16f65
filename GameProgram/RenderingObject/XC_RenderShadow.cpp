#include "GameProgram/RenderingObject/XC_RenderShadow.h"

// No shadow volume is drawn yet, so there is nothing to darken.
void XC_RenderShadow::DrawShadowQuad() {}
