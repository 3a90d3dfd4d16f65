// Pictures, panoramas and gauges drawn by a real painter on a real device and read back.  The
// screen camera shows 160 x 120 units, one a pixel, with the origin in the middle of the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/DirectState/XC_DirectState.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/Painter/XC_Painter.h"
#include "GameProgram/RenderingObject/XC_RenderBackground.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"
#include "GameProgram/RenderingObject/XC_RenderPercentageBar.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/Resource/XC_2DTextureManager.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "tests/GameProgram/DirectState/GLDeviceFixture.h"
#include "tests/GameProgram/Painter/RenderGlobals.h"
#include "tests/GameProgram/RenderingObject/DrawableTestSupport.h"
#include "tests/GameProgram/RenderingObject/PixelScene.h"
#include "tests/GameProgram/Resource/TextureTestSupport.h"

using namespace DrawableTest;

namespace {

// These match the two halves of split.bmp, the filling of fill.tga and the frame of frame.tga, so
// they double as the expected pixel colours.
constexpr D3DCOLOR kRed = 0xFFD02020, kBlue = 0xFF2020D0;

// The frame's pixel of a point of the screen plane.
constexpr UINT ScreenX(float fX) { return static_cast<UINT>(80.0f + fX); }
// Screen y points up while frame rows go down. The origin maps to pixel (80, 60), and y = 20 maps
// to row 40.
constexpr UINT ScreenY(float fY) { return static_cast<UINT>(60.0f - fY); }

// A 32-bit top-down TGA whose pixel (x, y) is Color(x, y) as 0xAARRGGBB.
template <class ColorAt>
ImageFixtures::Bytes Tga32(int nWidth, int nHeight, ColorAt Color) {
  // Descriptor 0x28 in the TGA header means 8 alpha bits with a top-left origin, so rows are
  // written top row first.
  ImageFixtures::TgaSpec Spec;
  Spec.width = static_cast<WORD>(nWidth);
  Spec.height = static_cast<WORD>(nHeight);
  Spec.depth = 32;
  Spec.descriptor = 0x28;
  for (int y = 0; y < nHeight; ++y) {
    // Pixels are appended in order, row by row from the top.
    for (int x = 0; x < nWidth; ++x) ImageFixtures::PutU32(Spec.data, Color(x, y));
  }
  return ImageFixtures::Tga(Spec);
}

class DrawablePixelTest : public GLDeviceTest {
protected:
  // SetUp routes camera transforms to the device and writes the four images into one pack that
  // both texture managers load. It then publishes the managers through globals before building the
  // scene, whose objects look textures up through them.
  void SetUp() override {
    GLDeviceTest::SetUp();
    XC_CameraMan::SetDeviceTransformFunction([this](const D3DMATRIX* pProjection, const D3DMATRIX* pView) {
      m_pDevice->SetTransform(D3DTS_PROJECTION, pProjection);
      m_pDevice->SetTransform(D3DTS_VIEW, pView);
    });
    m_Pack.Write("white.bmp", TextureTest::Bmp24(64, 64, [](int, int) { return 0xFFFFFFu; }));
    // Red on the left half, blue on the right.
    m_Pack.Write("split.bmp", TextureTest::Bmp24(64, 64, [](int x, int) { return x < 32 ? 0xD02020u : 0x2020D0u; }));
    // The filling: red, its alpha falling from 254 at the left to 2 at the right.
    m_Pack.Write("fill.tga", Tga32(64, 16, [](int x, int) { return (static_cast<DWORD>(254 - 4 * x) << 24) | 0xD02020u; }));
    m_Pack.Write("frame.tga", Tga32(64, 16, [](int, int) { return 0xFF2020D0u; }));
    ASSERT_EQ(m_Textures.Init(m_Pack.Pack()), S_OK);
    g_pTextureManager = &m_Textures;
    ASSERT_EQ(m_Images.Init(m_Pack.Pack(), 256, 32, TRUE), S_OK);
    g_p2DTextureManager = &m_Images;
    m_pScene = std::make_unique<PixelScene>();
  }
  void TearDown() override {
    // Teardown runs in the reverse order of setup: the scene goes first, the device drops its
    // bindings, and the globals are nulled before the managers are finished.
    m_pScene.reset();
    m_pDevice->SetTexture(0, nullptr);
    m_pDevice->SetStreamSource(0, nullptr, 0, 0);
    g_pTextureManager = nullptr;
    g_p2DTextureManager = nullptr;
    m_Images.Fini();
    m_Textures.Fini();
    XC_CameraMan::SetDeviceTransformFunction(nullptr);
    GLDeviceTest::TearDown();
  }

  // Each frame is cleared to black first, so a pixel not covered by any drawing reads black.
  void DrawFrame() {
    Clear(kBlack);
    m_pDevice->BeginScene();
    XC_Painter::BeginFrame();
    m_pScene->m_Painter.Render();
    m_pDevice->EndScene();
  }
  // The picture is placed at z = 100 unless fZ is given.
  XC_RenderPic* AddPicture(const char* szTextureName, float fZ = 100.0f) {
    auto* pPicture = m_pScene->Add(new XC_RenderPic, fZ);
    EXPECT_EQ(pPicture->SetTexture(szTextureName), S_OK);
    return pPicture;
  }
  XC_RenderPercentageBar* AddBar() {
    auto* pBar = m_pScene->Add(new XC_RenderPercentageBar);
    EXPECT_EQ(pBar->SetBackgroundTexture("frame.tga"), S_OK);
    EXPECT_EQ(pBar->SetForegroundTexture("fill.tga"), S_OK);
    return pBar;
  }
  // The frame's pixel under a point of the screen plane, within the tolerance of the colour.
  testing::AssertionResult ColorAt(float fX, float fY, D3DCOLOR Expected) {
    const DWORD dwActual = Pixel(ScreenX(fX), ScreenY(fY));
    if (Near(dwActual, Expected)) return testing::AssertionSuccess();
    // The message shows only the low 24 bits, the colour without alpha.
    return testing::AssertionFailure() << std::hex << "0x" << (dwActual & 0xFFFFFF) << " at (" << std::dec << fX << ", "
                                       << fY << "), expected 0x" << std::hex << (Expected & 0xFFFFFF);
  }
  // Device state is read back after drawing to check what a drawable left behind.
  DWORD DeviceRenderState(D3DRENDERSTATETYPE eType) {
    DWORD dwValue = 0;
    m_pDevice->GetRenderState(eType, &dwValue);
    return dwValue;
  }
  DWORD DeviceStageState(D3DTEXTURESTAGESTATETYPE eType) {
    DWORD dwValue = 0;
    m_pDevice->GetTextureStageState(0, eType, &dwValue);
    return dwValue;
  }

  TextureTest::FolderPack m_Pack;
  XC_TextureManager m_Textures;
  XC_2DTextureManager m_Images;
  std::unique_ptr<PixelScene> m_pScene;
};

TEST_F(DrawablePixelTest, APictureIsTintedByItsColourForItsOwnDrawOnly) {
  XC_RenderPic* pPicture = AddPicture("white.bmp");
  DrawFrame();
  // white.bmp is 64 pixels wide and drawn at its own size, so it covers x = 0 but not x = -40.
  EXPECT_TRUE(ColorAt(0.0f, 0.0f, kWhite));
  EXPECT_TRUE(ColorAt(-40.0f, 0.0f, kBlack)) << "the quad is the picture's own size";
  EXPECT_EQ(DeviceStageState(D3DTSS_COLORARG2), static_cast<DWORD>(D3DTA_DIFFUSE));

  // A white texture tinted by this colour shows the colour itself. The tint goes through the
  // texture factor, which is reset to white after drawing, and the diffuse stage arguments stay in
  // place.
  pPicture->SetColor(0xFF3366CC);
  DrawFrame();
  EXPECT_TRUE(ColorAt(0.0f, 0.0f, 0xFF3366CC));
  EXPECT_EQ(DeviceRenderState(D3DRS_TEXTUREFACTOR), 0xFFFFFFFFu) << "the factor is put back after drawing";
  EXPECT_EQ(DeviceStageState(D3DTSS_COLORARG2), static_cast<DWORD>(D3DTA_DIFFUSE));
  EXPECT_EQ(DeviceStageState(D3DTSS_ALPHAARG2), static_cast<DWORD>(D3DTA_DIFFUSE));

  // A second, untinted picture beside it keeps its own colours.
  XC_RenderPic* pOther = AddPicture("white.bmp", 50.0f);
  pOther->SetPosition(50.0f, 0.0f, 50.0f);
  DrawFrame();
  EXPECT_TRUE(ColorAt(0.0f, 0.0f, 0xFF3366CC));
  EXPECT_TRUE(ColorAt(60.0f, 0.0f, kWhite));
}

TEST_F(DrawablePixelTest, APictureWithoutTextureLeavesThePainterUntilItHasOneAgain) {
  XC_RenderPic* pPicture = AddPicture("white.bmp");
  XC_Texture* pTexture = nullptr;
  ASSERT_EQ(pPicture->GetTextureObj(&pTexture), S_OK);
  // GetTextureObj adds a reference for the caller, so this reference is released after the texture
  // is handed back below.
  EXPECT_EQ(pTexture->GetRef(), 2u) << "one for the picture, one for the caller";
  EXPECT_EQ(pPicture->SetTextureObj(nullptr), S_OK);
  EXPECT_EQ(m_pScene->m_Painter.GetRenderObjCount_Total(), 0u);
  DrawFrame();
  EXPECT_TRUE(ColorAt(0.0f, 0.0f, kBlack));
  // 0x1 is only a marker value that shows a failed get leaves the out-parameter untouched.
  XC_Texture* pUntouched = reinterpret_cast<XC_Texture*>(0x1);
  EXPECT_EQ(pPicture->GetTextureObj(&pUntouched), E_FAIL);
  EXPECT_EQ(pUntouched, reinterpret_cast<XC_Texture*>(0x1));

  // Setting a texture again rejoins the painter, and the picture draws once more.
  EXPECT_EQ(pPicture->SetTextureObj(pTexture), S_OK);
  pTexture->Release();
  DrawFrame();
  EXPECT_TRUE(ColorAt(0.0f, 0.0f, kWhite));
}

TEST_F(DrawablePixelTest, PicturesArePickedWhereTheyAreDrawnAndTheNearestWins) {
  XC_RenderPic* pFar = AddPicture("white.bmp", 200.0f);
  XC_RenderPic* pNear = AddPicture("white.bmp", 120.0f);
  pNear->SetPosition(20.0f, 0.0f, 120.0f);
  const D3DXVECTOR3 vDirection(0.0f, 0.0f, 1.0f);
  float fDistance = 0.0f;
  // The far picture spans x -32..32 at z 200; the near one spans x -12..52 at z 120. x = -25 hits
  // only the far picture, (10, 10) hits both, and x = 60 hits neither.
  const D3DXVECTOR3 vOnlyFar(-25.0f, 0.0f, 0.0f), vBoth(10.0f, 10.0f, 0.0f), vNone(60.0f, 0.0f, 0.0f);
  EXPECT_TRUE(pFar->Pick(&vOnlyFar, &vDirection, &fDistance));
  EXPECT_NEAR(fDistance, 200.0f, 1e-3f);
  EXPECT_FALSE(pNear->Pick(&vOnlyFar, &vDirection, &fDistance));
  EXPECT_TRUE(m_pScene->m_Objects.Pick(&vBoth, &vDirection, &fDistance));
  // When both pictures are hit, the manager's pick returns the nearer distance, 120.
  EXPECT_NEAR(fDistance, 120.0f, 1e-3f);
  EXPECT_FALSE(m_pScene->m_Objects.Pick(&vNone, &vDirection, &fDistance));

  pNear->SetShow(FALSE);
  // A hidden picture is not in the painter, so it cannot be picked.
  EXPECT_FALSE(pNear->PickIfInPainter(&vBoth, &vDirection, &fDistance)) << "hidden";
  EXPECT_TRUE(pFar->PickIfInPainter(&vBoth, &vDirection, &fDistance));
}

TEST_F(DrawablePixelTest, ABackgroundScrollsAsTheWorldCameraTurns) {
  auto* pBackground = m_pScene->Add(new XC_RenderBackground);
  ASSERT_EQ(pBackground->AnalyzeDataFromNode(MakeNode({{"TextureName", "split.bmp"}, {"CoordinateSystem", "Screen"}}).get()),
            S_OK);
  struct XS_Case {
    float fSpeed;
    float fYaw;
    bool bSwapped;
  };
  // The scroll is speed times yaw, where a half turn equals one width. A quarter turn at speed 1
  // moves half a width and swaps the halves. At speed 2 it moves a whole width and at speed 0 not
  // at all, so neither swaps. Three quarters of a turn moves 1.5 widths and swaps.
  const XS_Case Cases[] = {
      {1.0f, 0.0f, false},
      {1.0f, D3DX_PI / 2.0f, true},  // a quarter turn: half a width
      {1.0f, D3DX_PI, false},        // a half turn: one whole width
      {2.0f, D3DX_PI / 2.0f, false},
      {0.0f, D3DX_PI / 2.0f, false},
      {1.0f, 3.0f * D3DX_PI / 2.0f, true},
  };
  for (const XS_Case& Case : Cases) {
    SCOPED_TRACE(testing::Message() << "speed " << Case.fSpeed << " yaw " << Case.fYaw);
    pBackground->SetRotateSpeed(Case.fSpeed);
    m_pScene->m_WorldCamera.SetCamera(0.0f, 0.0f, 0.0f, 10.0f, Case.fYaw, 0.0f);
    DrawFrame();
    EXPECT_TRUE(ColorAt(-16.0f, 0.0f, Case.bSwapped ? kBlue : kRed));
    EXPECT_TRUE(ColorAt(16.0f, 0.0f, Case.bSwapped ? kRed : kBlue));
  }
  EXPECT_EQ(DeviceStageState(D3DTSS_TEXTURETRANSFORMFLAGS), static_cast<DWORD>(D3DTTFF_DISABLE))
      << "the texture transform ends with the drawing";
  XC_Texture* pTexture = nullptr;
  ASSERT_EQ(pBackground->GetTextureObj(&pTexture), S_OK);
  // Unlike the picture's getter, this one adds no reference, so pTexture is not released here.
  EXPECT_EQ(pTexture->GetRef(), 1u) << "the panorama's getter adds no reference";
}

TEST_F(DrawablePixelTest, ABarFillsFromTheLeftWithItsPercentage) {
  XC_RenderPercentageBar* pBar = AddBar();
  struct XS_Case {
    float fPercentage;
    DWORD dwAlphaRef;
    bool bLeftFilled, bRightFilled;
  };
  // The reference keeps filling pixels whose alpha is at least that value. At x = -16 the filling
  // has texel 16, alpha 190, and at x = 16 texel 48, alpha 62. A reference of 1 keeps both, 128
  // keeps only the left, and 255 keeps neither, so the blue frame shows.
  const XS_Case Cases[] = {
      {1.0f, 1, true, true},
      {0.5f, 128, true, false},
      {0.0f, 255, false, false},
  };
  for (const XS_Case& Case : Cases) {
    SCOPED_TRACE(Case.fPercentage);
    pBar->SetPercentage(Case.fPercentage);
    EXPECT_EQ(pBar->GetAlphaRef(), Case.dwAlphaRef);
    DrawFrame();
    EXPECT_TRUE(ColorAt(-16.0f, 0.0f, Case.bLeftFilled ? kRed : kBlue));
    EXPECT_TRUE(ColorAt(16.0f, 0.0f, Case.bRightFilled ? kRed : kBlue));
    EXPECT_TRUE(ColorAt(0.0f, 20.0f, kBlack)) << "the bar is 16 high";
  }
  // After drawing, the reference goes back to 1 and blending is off, even though the bar itself
  // counts as alpha-blended.
  EXPECT_EQ(DeviceRenderState(D3DRS_ALPHAREF), 1u) << "the reference is put back";
  EXPECT_EQ(DeviceRenderState(D3DRS_ALPHABLENDENABLE), static_cast<DWORD>(FALSE));
  EXPECT_TRUE(pBar->IsAlphaBlend());
}

TEST_F(DrawablePixelTest, PercentagesGiveTheirAlphaReference) {
  XC_RenderPercentageBar Bar;
  const struct {
    float f;
    DWORD dwAlphaRef;
  } Cases[] = {{1.0f, 1}, {0.999f, 1}, {0.5f, 128}, {0.001f, 255}, {0.0f, 255}, {1.5f, 1}, {-0.5f, 255}};
  for (const auto& Case : Cases) {
    Bar.SetPercentage(Case.f);
    EXPECT_EQ(Bar.GetAlphaRef(), Case.dwAlphaRef) << Case.f;
    EXPECT_EQ(Bar.GetPercentage(), Case.f);
  }
}

TEST_F(DrawablePixelTest, ABarIsDrawnOnlyOnceItHasAForeground) {
  auto* pBar = m_pScene->Add(new XC_RenderPercentageBar);
  ASSERT_EQ(pBar->AnalyzeDataFromNode(MakeNode({{"Background", "frame.tga"}, {"CoordinateSystem", "Screen"}}).get()),
            S_OK);
  // Without a foreground the bar reports the missing name, is not renderable and stays out of the
  // painter.
  EXPECT_NE(m_Log.Text().find("szTextureName"), std::string::npos) << "the missing foreground is reported";
  EXPECT_FALSE(pBar->IsRenderable());
  EXPECT_EQ(m_pScene->m_Painter.GetRenderObjCount_Total(), 0u);
  ASSERT_EQ(pBar->SetForegroundTexture("fill.tga"), S_OK);
  EXPECT_EQ(m_pScene->m_Painter.GetRenderObjCount_Total(), 1u);
  ASSERT_EQ(pBar->SetBackgroundTextureObj(nullptr), S_OK);
  // Dropping the background keeps the bar renderable and joined, and it draws its red filling.
  EXPECT_TRUE(pBar->IsRenderable()) << "the foreground alone can be drawn";
  DrawFrame();
  EXPECT_TRUE(ColorAt(-16.0f, 0.0f, kRed));
  // A null foreground name is refused and reported. Setting a null foreground object is accepted
  // and makes the bar unrenderable.
  EXPECT_EQ(pBar->SetForegroundTexture(nullptr), E_FAIL);
  EXPECT_NE(m_Log.Text().find("szForegroundTextureName"), std::string::npos);
  ASSERT_EQ(pBar->SetForegroundTextureObj(nullptr), S_OK);
  EXPECT_FALSE(pBar->IsRenderable());
}

TEST_F(DrawablePixelTest, ThousandsOfFramesOfAScrollingSceneStayRight) {
  auto* pBackground = m_pScene->Add(new XC_RenderBackground, 400.0f);
  pBackground->SetRenderQueueGroup(10);
  XC_Texture* pSplit = m_Textures.GetTexture("split.bmp");
  pBackground->SetTextureObj(pSplit);
  pSplit->Release();
  // Scaled four times, the 64-pixel panorama is 256 wide and covers the whole 160-wide frame.
  pBackground->SetScale(4.0f, 4.0f, 1.0f);  // the whole frame
  XC_RenderPic* pPicture = AddPicture("white.bmp", 100.0f);
  pPicture->SetPosition(0.0f, 36.0f, 100.0f);
  pPicture->SetColor(0xFF20D020);
  XC_RenderPercentageBar* pBar = AddBar();
  pBar->SetPosition(0.0f, -40.0f, 100.0f);
  pBar->SetRenderQueueGroup(70);
  const int nFrames = 3000;
  for (int i = 0; i < nFrames; ++i) {
    // One whole turn of the world camera, the bar filling as it goes.
    const float fTurn = static_cast<float>(i) / static_cast<float>(nFrames - 1);
    m_pScene->m_WorldCamera.SetCamera(0.0f, 0.0f, 0.0f, 10.0f, 2.0f * D3DX_PI * fTurn, 0.0f);
    pBar->SetPercentage(fTurn);
    DrawFrame();
  }
  // Back where it started: the panorama as at a yaw of 0, the bar full, the picture green.
  EXPECT_TRUE(ColorAt(-64.0f, 0.0f, kRed));
  EXPECT_TRUE(ColorAt(64.0f, 0.0f, kBlue));
  EXPECT_TRUE(ColorAt(0.0f, 36.0f, 0xFF20D020));
  EXPECT_TRUE(ColorAt(16.0f, -40.0f, kRed));
  // The background, the picture and the bar all draw in the final frame.
  EXPECT_EQ(m_pScene->m_Painter.GetRenderObjCount_Render(), 3u);
}

}  // namespace
