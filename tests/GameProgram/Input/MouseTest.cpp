// The cursor picture: loaded from its scene-element file, placed where the pointer is, shown only
// while both shown and enabled.
#include <gtest/gtest.h>

#include <memory>

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "tests/GameProgram/DirectState/GLDeviceFixture.h"
#include "tests/GameProgram/RenderingObject/DrawableTestSupport.h"
#include "tests/GameProgram/Resource/TextureTestSupport.h"

namespace {

// Sets up a GL device and a texture pack holding one 8 by 8 white cursor.bmp, installed as the
// global texture manager. It also writes a scene-element file naming a screen-space picture that
// uses it, read through a directory wrapper over the temp folder.
class MouseTest : public GLDeviceTest {
protected:
  void SetUp() override {
    GLDeviceTest::SetUp();
    // The previous global manager is kept so TearDown can restore it once this test's manager is
    // finished.
    m_pOldTextureManager = g_pTextureManager;
    m_Pack.Write("cursor.bmp", TextureTest::Bmp24(8, 8, [](int, int) { return 0xFFFFFFu; }));
    ASSERT_EQ(m_Textures.Init(m_Pack.Pack()), S_OK);
    g_pTextureManager = &m_Textures;
    TestSupport::WriteFile(m_Data / "SceneElement/Mouse/DesFloor.se",
                           "[Arrow]\r\n{\r\n\tType = pic\r\n\tName = Arrow\r\n\tCoordinateSystem = Screen\r\n"
                           "\tTextureName = cursor.bmp\r\n}\r\n");
    m_pWrapper.reset(Com_CreateDirectoryWrapper(m_Data.Path().c_str()));
  }
  void TearDown() override {
    // The mouse is destroyed before the texture manager it draws from is finished.
    m_pMouse.reset();
    m_Textures.Fini();
    g_pTextureManager = m_pOldTextureManager;
    GLDeviceTest::TearDown();
  }

  DrawableTest::Scene m_Scene;
  TextureTest::FolderPack m_Pack;
  XC_TextureManager m_Textures;
  XC_TextureManager* m_pOldTextureManager = nullptr;
  TestSupport::TempFolder m_Data;
  std::unique_ptr<IFileWrapper> m_pWrapper;
  std::unique_ptr<XC_Mouse> m_pMouse = std::make_unique<XC_Mouse>();
};

TEST_F(MouseTest, TheCursorFollowsThePointerAndShowsOnlyWhenShownAndEnabled) {
  // Init without a file wrapper returns E_FAIL and reports the missing pFileWrapper.
  EXPECT_EQ(m_pMouse->Init(nullptr, &m_Scene.m_Environment, "x.se"), E_FAIL);
  EXPECT_TRUE(Reported("pFileWrapper"));
  // The path uses backslashes while the file was written with slashes, and the wrapper still finds
  // it.
  ASSERT_EQ(m_pMouse->Init(m_pWrapper.get(), &m_Scene.m_Environment, "SceneElement\\Mouse\\DesFloor.se"), S_OK);
  XC_RenderingObject* pArrow = m_pMouse->GetSceneElementManager()->FindRenderingObject("Arrow");
  ASSERT_NE(pArrow, nullptr);
  EXPECT_FALSE(m_Scene.m_Painter.Has(pArrow)) << "hidden until shown";

  const struct {
    BOOL bShow, bEnable;
    bool bDrawn;
  } kCases[] = {{TRUE, TRUE, true}, {TRUE, FALSE, false}, {FALSE, TRUE, false}, {TRUE, TRUE, true}};
  // Enable is set before Show in each row, and the picture is in the painter only when both are
  // TRUE. The last row shows that turning both back on draws it again.
  for (const auto& Case : kCases) {
    m_pMouse->SetEnable(Case.bEnable);
    m_pMouse->SetShow(Case.bShow);
    EXPECT_EQ(m_Scene.m_Painter.Has(pArrow), Case.bDrawn) << Case.bShow << Case.bEnable;
  }

  m_pMouse->SetPosition(500.0f, 100.0f);
  const D3DXVECTOR3 vPosition = m_pMouse->GetSceneElementManager()->GetPosition();
  EXPECT_EQ(vPosition.x, 100.0f);
  EXPECT_EQ(vPosition.y, 200.0f);
  EXPECT_EQ(vPosition.z, 0.0f);

  // Fini removes every rendering object from the element manager and takes the picture out of the
  // painter.
  EXPECT_EQ(m_pMouse->Fini(), S_OK);
  EXPECT_EQ(m_pMouse->GetSceneElementManager()->GetRenderingObjectCount(), 0u);
  EXPECT_FALSE(m_Scene.m_Painter.Has(pArrow));
}

}  // namespace
