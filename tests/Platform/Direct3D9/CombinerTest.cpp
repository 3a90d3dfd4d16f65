// Texture stages against Direct3D's formulas, with the expected colours computed here.
#include "tests/Platform/Direct3D9/DrawTestDevice.h"

namespace DrawTest {
namespace {

// Each test starts from the reset device of DeviceTest::SetUp, with Direct3D's default stage
// states, and turns lighting off on top.
class CombinerTest : public DeviceTest {
protected:
  void SetUp() override {
    DeviceTest::SetUp();
    Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
  }
  // Draws a textured quad over the middle of the frame and gives the colour at its centre.
  DWORD DrawTextured(D3DCOLOR Texel, D3DCOLOR Diffuse) {
    // An 8 x 8 texture of one colour on stage 0 under a quad over 64..192, which covers the centre
    // (128, 128).
    IDirect3DTexture9* pTexture = SolidTexture(D3DFMT_A8R8G8B8, 8, Texel);
    Device()->SetTexture(0, pTexture);
    DrawRhwQuad(64.0f, 64.0f, 192.0f, 192.0f, Diffuse);
    // Unbound and released before the read, so no case leaves a texture on stage 0 for the next.
    Device()->SetTexture(0, nullptr);
    pTexture->Release();
    return Pixel(128, 128);
  }
};

// Texture, diffuse and factor differ in every channel, so an argument read from the wrong source
// shows; red, for one, is 0x40, 0xA0 and 0x90.
constexpr D3DCOLOR kTexel = 0xC0408020;
constexpr D3DCOLOR kDiffuse = 0x80A060FF;
constexpr D3DCOLOR kFactor = 0x4090A030;

// A channel in 0..1: alpha 0xC0 gives 192 / 255, about 0.753.
float Unit(D3DCOLOR Color, int nShift) { return Channel(Color, nShift) / 255.0f; }

struct OpCase {
  const char* szName;
  DWORD dwOp;
  DWORD dwArg1;
  DWORD dwArg2;
  // Takes one channel of texture, diffuse and factor plus diffuse and texture alpha; the result is
  // unclamped and ToByte clamps it.
  float (*pFormula)(float fTexture, float fDiffuse, float fFactor, float fDiffuseAlpha, float fTextureAlpha);
};

// Results past 0..1 clamp: Add on blue is 0x20 + 0xFF, over 1, so 255; Subtract on blue is 0x20 -
// 0x30, below 0, so 0. At stage 0 the current colour is the diffuse, so BlendCurrentAlpha shares
// BlendDiffuseAlpha's formula.
const OpCase kOps[] = {
    {"Modulate2x", D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_DIFFUSE,
     [](float t, float d, float, float, float) { return t * d * 2.0f; }},
    {"Modulate4x", D3DTOP_MODULATE4X, D3DTA_TEXTURE, D3DTA_DIFFUSE,
     [](float t, float d, float, float, float) { return t * d * 4.0f; }},
    {"AddSignedFactor", D3DTOP_ADDSIGNED, D3DTA_TEXTURE, D3DTA_TFACTOR,
     [](float t, float, float f, float, float) { return t + f - 0.5f; }},
    {"Add", D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_DIFFUSE, [](float t, float d, float, float, float) { return t + d; }},
    {"Subtract", D3DTOP_SUBTRACT, D3DTA_TEXTURE, D3DTA_TFACTOR,
     [](float t, float, float f, float, float) { return t - f; }},
    {"SelectArg2Complement", D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE | D3DTA_COMPLEMENT,
     [](float, float d, float, float, float) { return 1.0f - d; }},
    {"FactorAlphaReplicate", D3DTOP_SELECTARG1, D3DTA_TFACTOR | D3DTA_ALPHAREPLICATE, D3DTA_DIFFUSE,
     [](float, float, float, float, float) { return Channel(kFactor, 24) / 255.0f; }},
    {"BlendDiffuseAlpha", D3DTOP_BLENDDIFFUSEALPHA, D3DTA_TEXTURE, D3DTA_TFACTOR,
     [](float t, float, float f, float da, float) { return t * da + f * (1.0f - da); }},
    {"BlendTextureAlpha", D3DTOP_BLENDTEXTUREALPHA, D3DTA_DIFFUSE, D3DTA_TFACTOR,
     [](float, float d, float f, float, float ta) { return d * ta + f * (1.0f - ta); }},
    {"BlendFactorAlpha", D3DTOP_BLENDFACTORALPHA, D3DTA_TEXTURE, D3DTA_DIFFUSE,
     [](float t, float d, float, float, float) {
       // Factor alpha 0x40, about 0.251, for every channel.
       const float fa = Channel(kFactor, 24) / 255.0f;
       return t * fa + d * (1.0f - fa);
     }},
    {"BlendCurrentAlpha", D3DTOP_BLENDCURRENTALPHA, D3DTA_TEXTURE, D3DTA_TFACTOR,
     [](float t, float, float f, float da, float) { return t * da + f * (1.0f - da); }},
};

TEST_F(CombinerTest, StageZeroOperationsFollowDirect3DFormulas) {
  Device()->SetRenderState(D3DRS_TEXTUREFACTOR, kFactor);
  for (const OpCase& Case : kOps) {
    SCOPED_TRACE(Case.szName);
    // All three are set per case: the loop runs on one device without a reset, so each case's
    // states would stay for the next.
    Device()->SetTextureStageState(0, D3DTSS_COLOROP, Case.dwOp);
    Device()->SetTextureStageState(0, D3DTSS_COLORARG1, Case.dwArg1);
    Device()->SetTextureStageState(0, D3DTSS_COLORARG2, Case.dwArg2);
    // E.g. Modulate2x red: 2 x 0.251 x 0.627 is about 0.315, byte 80.
    const DWORD dwPixel = DrawTextured(kTexel, kDiffuse);
    for (int nShift : {16, 8, 0}) {
      const float fExpected = Case.pFormula(Unit(kTexel, nShift), Unit(kDiffuse, nShift), Unit(kFactor, nShift),
                                            Unit(kDiffuse, 24), Unit(kTexel, 24));
      EXPECT_NEAR(Channel(dwPixel, nShift), ToByte(fExpected), 2) << "channel " << nShift;
    }
  }
}

TEST_F(CombinerTest, AlphaOperationFeedsBlending) {
  // Alpha = texture alpha x diffuse alpha, then blended over a white frame.
  Device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
  // The colour is the texel alone (default first argument); the alpha, texel alpha modulated by
  // the diffuse, goes to blending.
  Device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  Device()->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  Device()->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  Device()->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  Device()->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  Device()->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  const DWORD dwPixel = DrawTextured(kTexel, kDiffuse);
  // 0.753 x 0.502 is about 0.378; red then is 0.251 x 0.378 + 0.622, about 0.717, byte 183.
  const float fAlpha = Unit(kTexel, 24) * Unit(kDiffuse, 24);
  for (int nShift : {16, 8, 0}) {
    EXPECT_NEAR(Channel(dwPixel, nShift), ToByte(Unit(kTexel, nShift) * fAlpha + (1.0f - fAlpha)), 2);
  }
}

TEST_F(CombinerTest, SecondStageWithoutTextureReadsFactorAndCurrent) {
  Device()->SetRenderState(D3DRS_TEXTUREFACTOR, kFactor);
  // Stage 0 passes the diffuse on; stage 1 reads only current and factor, so no texture is bound.
  Device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  Device()->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  Device()->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
  Device()->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
  Device()->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_TFACTOR);
  Device()->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  DrawRhwQuad(64.0f, 64.0f, 192.0f, 192.0f, kDiffuse);
  const DWORD dwPixel = Pixel(128, 128);
  for (int nShift : {16, 8, 0}) {
    // Red: 0.627 x 0.565 is about 0.354, byte 90.
    EXPECT_NEAR(Channel(dwPixel, nShift), ToByte(Unit(kDiffuse, nShift) * Unit(kFactor, nShift)), 2);
  }
}

TEST_F(CombinerTest, TextureCoordinatesScrollWithCount2Transform) {
  // Left texel red, right texel blue; moving u by a half shows blue where red was.
  IDirect3DTexture9* pTexture = nullptr;
  // 2 x 1 in a single row, so writing two DWORDs at pBits needs no pitch.
  ASSERT_EQ(Device()->CreateTexture(2, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pTexture, nullptr), D3D_OK);
  D3DLOCKED_RECT Locked;
  pTexture->LockRect(0, &Locked, nullptr, 0);
  static_cast<DWORD*>(Locked.pBits)[0] = 0xFFFF0000;
  static_cast<DWORD*>(Locked.pBits)[1] = 0xFF0000FF;
  pTexture->UnlockRect(0);
  Device()->SetTexture(0, pTexture);
  Device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  // 128 wide with u from 0 to 1: column 32 samples u 0.25, the red texel, and column 96 u 0.75,
  // the blue.
  DrawRhwQuad(0.0f, 0.0f, 128.0f, 64.0f, 0xFFFFFFFF);
  EXPECT_TRUE(ColorNear(32, 32, 0xFFFF0000));
  EXPECT_TRUE(ColorNear(96, 32, 0xFF0000FF));

  D3DMATRIX Scroll = Identity();
  Scroll._31 = 0.5f;  // a 2-D coordinate enters the matrix as (u, v, 1, 0)
  Device()->SetTransform(D3DTS_TEXTURE0, &Scroll);
  // COUNT2 makes the device take the transform's first two outputs as (u, v).
  Device()->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
  DrawRhwQuad(0.0f, 128.0f, 128.0f, 192.0f, 0xFFFFFFFF);
  // u 0.25 + 0.5 = 0.75 gives blue; u 0.75 + 0.5 = 1.25 wraps to 0.25 under the default wrap
  // addressing, giving red.
  EXPECT_TRUE(ColorNear(32, 160, 0xFF0000FF));
  EXPECT_TRUE(ColorNear(96, 160, 0xFFFF0000));
  Device()->SetTexture(0, nullptr);
  pTexture->Release();
}

}  // namespace
}  // namespace DrawTest
