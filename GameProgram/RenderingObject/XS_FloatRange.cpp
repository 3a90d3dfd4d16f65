/*
 * Draws one float between the two bounds through Com_RandFloat.
 */
#include "GameProgram/RenderingObject/XS_FloatRange.h"

#include "GameProgram/Common/Com_Function.h"

float XS_FloatRange::Random() const { return Com_RandFloat(fBound1, fBound2); }
