/*
 * Draws a textured quad inside an XC_Effect through a device and checks the pixels. A 2x1 texture,
 * red on the left and green on the right with point sampling, makes a U scroll visible at two
 * pixels. Over a black clear, the view-angle fade shows up as grey levels. The effect's changes
 * last only between its Begin and End.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../DirectState/GLDeviceFixture.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/XC_TimerManager.h"
#include "GameProgram/Effect/XC_Effect.h"

namespace {

class EffectPixelTest : public GLDeviceTest {
protected:
  void SetUp() override {
    GLDeviceTest::SetUp();
    m_Camera.SetCurrentYaw(0.0f);
    // Yaw 0 is sent to the device so every test starts facing the same way.
    m_Camera.SetTransformToDevice();
    // Left texel red, right texel green, sampled by points.
    ASSERT_EQ(m_pDevice->CreateTexture(2, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &m_pTexture, nullptr), D3D_OK);
    D3DLOCKED_RECT Locked{};
    ASSERT_EQ(m_pTexture->LockRect(0, &Locked, nullptr, 0), D3D_OK);
    const DWORD Texels[2] = {0xFFFF0000, 0xFF00FF00};
    // Both texels lie in the single row, so the row pitch does not matter.
    memcpy(Locked.pBits, Texels, sizeof(Texels));
    m_pTexture->UnlockRect(0);
  }
  void TearDown() override {
    if (m_pTexture) m_pTexture->Release();
    GLDeviceTest::TearDown();
  }

  static XC_Effect* LoadEffect(XC_Effect* pEffect, const std::string& strText) {
    EXPECT_EQ(pEffect->LoadMem(strText.data(), static_cast<DWORD>(strText.size())), S_OK);
    return pEffect;
  }
  // The quad drawn inside the effect, the texture on stage 0.
  void DrawWith(XC_SetDirectState* pEffect, XC_SetDirectState* pBlock, DWORD dwColor) {
    pBlock->Begin();
    pEffect->Begin();
    Clear();
    m_pDevice->SetTexture(0, m_pTexture);
    DrawColorQuad(dwColor);
    // Unbound before End so the stage keeps no texture after the draw.
    m_pDevice->SetTexture(0, nullptr);
    pEffect->End();
    pBlock->End();
  }

  XC_CameraMan m_Camera;
  IDirect3DTexture9* m_pTexture = nullptr;
  XC_SetDirectState m_Textured;
};

TEST_F(EffectPixelTest, ScrollingUVMovesTheTextureAcrossTheQuad) {
  XC_Effect effect;
  LoadEffect(&effect, "[TextureSpecialEffect]\r\n{\r\n\tType = CheageUV\r\n\tfDeltaU = 0.5\r\n}\r\n");
  // No time has passed yet, so the UV shift is zero and the texture is unmoved.
  DrawWith(&effect, &m_Textured, 0xFFFFFFFF);
  EXPECT_PIXEL(Pixel(40, 60), 0xFFFF0000u);
  EXPECT_PIXEL(Pixel(120, 60), 0xFF00FF00u);

  // One second at fDeltaU 0.5 moves U by half a texture. The left pixel now samples the green
  // texel, and the right one passes 1 and wraps onto red.
  g_pTimerManager->Update(1.0f);
  DrawWith(&effect, &m_Textured, 0xFFFFFFFF);
  EXPECT_PIXEL(Pixel(40, 60), 0xFF00FF00u) << "half a texture along U";
  EXPECT_PIXEL(Pixel(120, 60), 0xFFFF0000u) << "wrapped round";

  XC_SetDirectState none;
  DrawWith(&none, &m_Textured, 0xFFFFFFFF);
  EXPECT_PIXEL(Pixel(40, 60), 0xFFFF0000u) << "the transform ended with the effect";
}

TEST_F(EffectPixelTest, ViewAngleFadeShowsAndHidesTheQuad) {
  XC_Effect effect;
  LoadEffect(&effect, "[VisibleAngle]\r\n{\r\n\tfDirect = 0\r\n\tfAngle = 90\r\n}\r\n");
  // Alpha comes from the second argument, which the effect points at the texture factor, so the
  // fade reaches the pixel.
  m_VertexColor.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  // Each draw below counts as one sixtieth of a second until this changes.
  g_pVar->g_fElapsedTime = 1.0f / 60.0f;
  DrawWith(&effect, &m_VertexColor, 0xFFFFFFFF);
  EXPECT_PIXEL(Pixel(80, 60), 0xFFFFFFFFu) << "seen from within the range";

  m_Camera.SetCurrentYaw(1.0f);  // 57 degrees away, the range is 45 each side
  DrawWith(&effect, &m_VertexColor, 0xFFFFFFFF);
  // White blended over black at alpha 0.7 gives 0.7 * 255 = 178.5, truncated to 178 (0xB2). The
  // next frame at 0.49 gives 124 (0x7C).
  EXPECT_PIXEL(Pixel(80, 60), 0xFFB2B2B2u) << "faded to 0.7 in one sixtieth";
  DrawWith(&effect, &m_VertexColor, 0xFFFFFFFF);
  EXPECT_PIXEL(Pixel(80, 60), 0xFF7C7C7Cu);

  g_pVar->g_fElapsedTime = 1.0f;
  DrawWith(&effect, &m_VertexColor, 0xFFFFFFFF);
  EXPECT_PIXEL(Pixel(80, 60), 0xFF000000u) << "gone after a second";

  // An effect-free block draws full white because the effect's blending ended with it.
  DrawWith(&m_Textured, &m_VertexColor, 0xFFFFFFFF);
  EXPECT_PIXEL(Pixel(80, 60), 0xFFFFFFFFu) << "blending ended with the effect";
}

}  // namespace
