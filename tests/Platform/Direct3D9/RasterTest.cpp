// Alpha test, stencil, culling, scissor and colour writes.
#include "tests/Platform/Direct3D9/DrawTestDevice.h"

namespace DrawTest {
namespace {

class RasterTest : public DeviceTest {
protected:
  // Lighting off, and stage 0 passes the vertex colour and alpha straight through, so each quad
  // draws exactly its given colour and the alpha test sees the vertex alpha.
  void SetUp() override {
    DeviceTest::SetUp();
    Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
    Device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Device()->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    Device()->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    Device()->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
  }
};

TEST_F(RasterTest, AlphaTestPassesAtTheReference) {
  Device()->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  Device()->SetRenderState(D3DRS_ALPHAREF, 0x80);
  Device()->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  DrawRhwQuad(0.0f, 0.0f, 64.0f, 64.0f, 0x80FF0000);   // at the reference: kept
  DrawRhwQuad(64.0f, 0.0f, 128.0f, 64.0f, 0x7FFF0000);  // one below: discarded
  EXPECT_TRUE(ColorNear(32, 32, 0xFFFF0000, 0));
  EXPECT_TRUE(ColorNear(96, 32, 0xFF000000, 0));
  // With LESS the outcome flips: alpha 0x7F is below 0x80 and is drawn green, while 0x80 is
  // discarded.
  Device()->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_LESS);
  DrawRhwQuad(128.0f, 0.0f, 192.0f, 64.0f, 0x7F00FF00);
  DrawRhwQuad(192.0f, 0.0f, 256.0f, 64.0f, 0x8000FF00);
  EXPECT_TRUE(ColorNear(160, 32, 0xFF00FF00, 0));
  EXPECT_TRUE(ColorNear(224, 32, 0xFF000000, 0));
}

TEST_F(RasterTest, StencilMarksAndTests) {
  // Mark a square without drawing colour, then paint the frame where the mark is.
  Device()->SetRenderState(D3DRS_STENCILENABLE, TRUE);
  Device()->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
  Device()->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE);
  Device()->SetRenderState(D3DRS_STENCILREF, 5);
  // A mask of 0 writes no colour channel, so this quad only stamps 5 into the stencil over [64,
  // 128).
  Device()->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
  DrawRhwQuad(64.0f, 64.0f, 128.0f, 128.0f, 0xFFFFFFFF);
  // 15 turns all four channels back on.
  Device()->SetRenderState(D3DRS_COLORWRITEENABLE, 15);
  Device()->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
  Device()->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
  DrawRhwQuad(0.0f, 0.0f, 256.0f, 256.0f, 0xFF00FF00);
  EXPECT_TRUE(ColorNear(96, 96, 0xFF00FF00, 0));
  EXPECT_TRUE(ColorNear(32, 32, 0xFF000000, 0));
  // x = 130 lies just outside the marked square, so it stays black.
  EXPECT_TRUE(ColorNear(130, 96, 0xFF000000, 0));
}

TEST_F(RasterTest, TwoSidedStencilCountsFacesApart) {
  D3DCAPS9 Caps;
  Device()->GetDeviceCaps(&Caps);
  ASSERT_TRUE(Caps.StencilCaps & D3DSTENCILCAPS_TWOSIDED);
  // Culling is turned off so the counter-clockwise quad reaches the stencil at all.
  Device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  Device()->SetRenderState(D3DRS_STENCILENABLE, TRUE);
  Device()->SetRenderState(D3DRS_TWOSIDEDSTENCILMODE, TRUE);
  // Clockwise faces add one and counter-clockwise faces take one away. The right half ends at 1 -
  // 1 = 0 and the left half at 1.
  Device()->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_INCR);
  Device()->SetRenderState(D3DRS_CCW_STENCILPASS, D3DSTENCILOP_DECR);
  Device()->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
  // Left: one clockwise quad (+1); right: clockwise and counter-clockwise quads (+1 - 1).
  DrawRhwQuad(0.0f, 0.0f, 128.0f, 128.0f, 0xFFFFFFFF);
  DrawRhwQuad(128.0f, 0.0f, 256.0f, 128.0f, 0xFFFFFFFF);
  DrawRhwQuad(256.0f, 0.0f, 128.0f, 128.0f, 0xFFFFFFFF);  // mirrored: counter-clockwise
  Device()->SetRenderState(D3DRS_TWOSIDEDSTENCILMODE, FALSE);
  Device()->SetRenderState(D3DRS_COLORWRITEENABLE, 15);
  Device()->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
  Device()->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
  // Only stencil value 1 passes, so blue shows on the left (64, 64) and not on the right (192,
  // 64).
  Device()->SetRenderState(D3DRS_STENCILREF, 1);
  DrawRhwQuad(0.0f, 0.0f, 256.0f, 256.0f, 0xFF0000FF);
  EXPECT_TRUE(ColorNear(64, 64, 0xFF0000FF, 0));
  EXPECT_TRUE(ColorNear(192, 64, 0xFF000000, 0));
}

TEST_F(RasterTest, CullingRemovesCounterClockwiseByDefault) {
  // With the device's default culling, the mirrored quad is removed and (64, 64) stays black.
  DrawRhwQuad(128.0f, 0.0f, 0.0f, 128.0f, 0xFFFF0000);  // mirrored: counter-clockwise on screen
  EXPECT_TRUE(ColorNear(64, 64, 0xFF000000, 0));
  // Culling clockwise faces instead keeps the mirrored quad and drops the normal one.
  Device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
  DrawRhwQuad(128.0f, 0.0f, 0.0f, 128.0f, 0xFFFF0000);
  DrawRhwQuad(128.0f, 128.0f, 256.0f, 256.0f, 0xFF00FF00);  // clockwise: culled now
  EXPECT_TRUE(ColorNear(64, 64, 0xFFFF0000, 0));
  EXPECT_TRUE(ColorNear(192, 192, 0xFF000000, 0));
}

TEST_F(RasterTest, ScissorAndColorWriteLimitDrawing) {
  const RECT Scissor{32, 32, 96, 96};
  Device()->SetScissorRect(&Scissor);
  Device()->SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE);
  // Only red and blue are written, so a white quad shows as magenta inside the scissor rectangle
  // [32, 96).
  Device()->SetRenderState(D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_RED | D3DCOLORWRITEENABLE_BLUE);
  DrawRhwQuad(0.0f, 0.0f, 256.0f, 256.0f, 0xFFFFFFFF);
  EXPECT_TRUE(ColorNear(64, 64, 0xFFFF00FF, 0));
  EXPECT_TRUE(ColorNear(100, 64, 0xFF000000, 0));
  // Clear ignores the colour-write mask but keeps to the scissor rectangle.
  Device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
  EXPECT_TRUE(ColorNear(64, 64, 0xFF00FF00, 0));
  EXPECT_TRUE(ColorNear(100, 64, 0xFF000000, 0));
}

// A red quad at depth 0.5, then two quads at the same depth under LESS. The unbiased green one
// fails, and the blue one passes only because its negative bias moves it nearer.
TEST_F(RasterTest, DepthBiasPullsCoplanarShapesForward) {
  D3DCAPS9 Caps;
  Device()->GetDeviceCaps(&Caps);
  ASSERT_TRUE(Caps.RasterCaps & D3DPRASTERCAPS_DEPTHBIAS);
  DrawRhwQuad(0.0f, 0.0f, 128.0f, 128.0f, 0xFFFF0000, 0.5f);
  Device()->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
  DrawRhwQuad(0.0f, 0.0f, 64.0f, 128.0f, 0xFF00FF00, 0.5f);  // same depth: fails LESS
  // FloatBits carries the float's bit pattern in the DWORD that the float render states take.
  Device()->SetRenderState(D3DRS_DEPTHBIAS, FloatBits(-0.001f));
  DrawRhwQuad(64.0f, 0.0f, 128.0f, 128.0f, 0xFF0000FF, 0.5f);
  EXPECT_TRUE(ColorNear(32, 64, 0xFFFF0000, 0));
  EXPECT_TRUE(ColorNear(96, 64, 0xFF0000FF, 0));
}

}  // namespace
}  // namespace DrawTest
