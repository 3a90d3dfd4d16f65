// The bundled sample script played on a real device: a plate is shown, moved, turned and faded,
// and each step is seen in the frames read back.  The screen camera shows 160 x 120 units, one a
// pixel, with the origin in the middle of the frame.
#include <gtest/gtest.h>

#include <memory>

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_TimerManager.h"
#include "GameProgram/Painter/XC_Painter.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "GameProgram/Sprite/XC_Sprite.h"
#include "GameProgram/SpriteWork/XC_ScriptWork.h"
#include "tests/GameProgram/DirectState/GLDeviceFixture.h"
#include "tests/GameProgram/RenderingObject/PixelScene.h"
#include "tests/GameProgram/Resource/TextureTestSupport.h"

namespace {

constexpr D3DCOLOR kBlack = 0xFF000000;
constexpr D3DCOLOR kPlate = 0xFF3CC85A;

// The plate's colour tinted by a grey level.
constexpr D3DCOLOR Tinted(DWORD dwLevel) {
  return 0xFF000000 | ((0x3C * dwLevel / 255) << 16) | ((0xC8 * dwLevel / 255) << 8) | (0x5A * dwLevel / 255);
}

class SampleScriptPixelTest : public GLDeviceTest {
protected:
  void SetUp() override {
    GLDeviceTest::SetUp();
    XC_CameraMan::SetDeviceTransformFunction([this](const D3DMATRIX* pProjection, const D3DMATRIX* pView) {
      m_pDevice->SetTransform(D3DTS_PROJECTION, pProjection);
      m_pDevice->SetTransform(D3DTS_VIEW, pView);
    });
    m_Pack.Write("plate.bmp", TestSupport::ReadFile(TestSupport::FixturePath("../../sample/Texture/plate.bmp")));
    ASSERT_EQ(m_Textures.Init(m_Pack.Pack()), S_OK);
    g_pTextureManager = &m_Textures;
    m_pOldWrapper = g_pGameDataFileWrapper;
    m_pGameData.reset(Com_CreateDirectoryWrapper(TestSupport::FixturePath("../../sample/GameData").c_str()));
    g_pGameDataFileWrapper = m_pGameData.get();
    m_pOldManager = g_pTimerManager;
    g_pTimerManager = &m_Manager;
    m_pScene = std::make_unique<PixelScene>();
    m_pSprite = std::make_unique<XC_Sprite>();
  }
  void TearDown() override {
    m_pSprite.reset();
    m_pScene.reset();
    g_pTimerManager = m_pOldManager;
    g_pGameDataFileWrapper = m_pOldWrapper;
    m_pDevice->SetTexture(0, nullptr);
    m_pDevice->SetStreamSource(0, nullptr, 0, 0);
    g_pTextureManager = nullptr;
    m_Textures.Fini();
    XC_CameraMan::SetDeviceTransformFunction(nullptr);
    GLDeviceTest::TearDown();
  }

  // Steps the scripts by a number of frames of 1/8 s each, then draws and reads back.
  void Play(int nFrames) {
    for (int i = 0; i < nFrames; ++i) m_Manager.Update(0.125f);
    Clear(kBlack);
    m_pDevice->BeginScene();
    XC_Painter::BeginFrame();
    m_pScene->m_Painter.Render();
    m_pDevice->EndScene();
  }
  testing::AssertionResult ColorAt(float fX, float fY, D3DCOLOR Expected) {
    const DWORD dwActual = Pixel(static_cast<UINT>(80.0f + fX), static_cast<UINT>(60.0f - fY));
    if (Near(dwActual, Expected)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << std::hex << "0x" << (dwActual & 0xFFFFFF) << " at (" << std::dec << fX << ", "
                                       << fY << "), expected 0x" << std::hex << (Expected & 0xFFFFFF);
  }

  TextureTest::FolderPack m_Pack;
  XC_TextureManager m_Textures;
  std::unique_ptr<IFileWrapper> m_pGameData;
  IFileWrapper* m_pOldWrapper = nullptr;
  XC_TimerManager m_Manager;
  XC_TimerManager* m_pOldManager = nullptr;
  std::unique_ptr<PixelScene> m_pScene;
  std::unique_ptr<XC_Sprite> m_pSprite;
};

TEST_F(SampleScriptPixelTest, ThePlateIsMovedTurnedAndFaded) {
  TestSupport::ReportLog Log;
  auto* pWork = new XC_ScriptWork;
  ASSERT_EQ(pWork->Init("script\\MoveTurnFade.txt", &m_pScene->m_Environment), S_OK);
  m_pSprite->AddWork(pWork);

  // Shown at the centre, 64 wide and 32 high.
  Play(0);
  EXPECT_TRUE(ColorAt(0.0f, 0.0f, kPlate));
  EXPECT_TRUE(ColorAt(-24.0f, 8.0f, kPlate));
  EXPECT_TRUE(ColorAt(50.0f, 0.0f, kBlack));
  EXPECT_TRUE(ColorAt(0.0f, 24.0f, kBlack));

  // Moved 40 to the right in one second.
  Play(4);
  EXPECT_TRUE(ColorAt(-24.0f, 0.0f, kBlack));
  EXPECT_TRUE(ColorAt(40.0f, 0.0f, kPlate));
  Play(4);
  EXPECT_TRUE(ColorAt(-20.0f, 0.0f, kBlack));
  EXPECT_TRUE(ColorAt(64.0f, 8.0f, kPlate));
  EXPECT_TRUE(ColorAt(40.0f, 24.0f, kBlack));

  // A quarter turn: now 32 wide and 64 high.
  Play(8);
  EXPECT_TRUE(ColorAt(40.0f, 24.0f, kPlate));
  EXPECT_TRUE(ColorAt(40.0f, -24.0f, kPlate));
  EXPECT_TRUE(ColorAt(64.0f, 0.0f, kBlack));

  // Faded toward half brightness: three quarters of the way after 0.75 s.
  Play(6);
  EXPECT_TRUE(ColorAt(40.0f, 0.0f, Tinted(159)));

  EXPECT_EQ(Log.Text(), "") << "the sample runs without a report";

  // Once the script is done its work ends and takes the plate with it.
  Play(3);
  EXPECT_EQ(m_pSprite->GetWorkCount(), 0u);
  EXPECT_TRUE(ColorAt(40.0f, 0.0f, kBlack));
}

}  // namespace
