/*
 * Checks by pixel that nested state blocks each put their own D3DRS_TEXTUREFACTOR on the device.
 * Ending the inner block brings back the outer value, and ending the outer brings back the value
 * the shadow held before any block. Stage 0 selects the factor for colour and alpha, so the quad's
 * own green never shows.
 */
#include <gtest/gtest.h>

#include "GLDeviceFixture.h"

namespace {

using StatePixelTest = GLDeviceTest;

TEST_F(StatePixelTest, NestedBlocksShowTheInnerThenTheOuterThenTheShadowsColour) {
  // The quad shows the texture factor; the shadow's factor is opaque white.
  g_pDirectState->SetDeviceRenderState(D3DRS_TEXTUREFACTOR, 0xFFFFFFFF);
  XC_SetDirectState factorColor, outer, inner;
  factorColor.ScriptSetDirectState("SetTextureStageState 0 1 2");  // COLOROP SELECTARG1
  factorColor.ScriptSetDirectState("SetTextureStageState 0 2 3");  // COLORARG1 TFACTOR
  factorColor.ScriptSetDirectState("SetTextureStageState 0 4 2");  // ALPHAOP SELECTARG1
  factorColor.ScriptSetDirectState("SetTextureStageState 0 5 3");  // ALPHAARG1 TFACTOR
  // Render state 60 is D3DRS_TEXTUREFACTOR; outer sets red, inner sets blue.
  outer.ScriptSetDirectState("SetRenderState 60 0xFFFF0000");
  inner.ScriptSetDirectState("SetRenderState 60 0xFF0000FF");

  factorColor.Begin();
  outer.Begin();
  inner.Begin();
  Clear();
  DrawColorQuad(0xFF00FF00);
  EXPECT_PIXEL(Pixel(80, 60), 0xFF0000FFu);
  inner.End();
  Clear();
  DrawColorQuad(0xFF00FF00);
  // With inner ended, the outer block's red is back on the device.
  EXPECT_PIXEL(Pixel(80, 60), 0xFFFF0000u);
  outer.End();
  Clear();
  DrawColorQuad(0xFF00FF00);
  EXPECT_PIXEL(Pixel(80, 60), 0xFFFFFFFFu);
  factorColor.End();
  // No step of the nesting logged a report.
  EXPECT_EQ(m_Log.Text(), "");
}

}  // namespace
