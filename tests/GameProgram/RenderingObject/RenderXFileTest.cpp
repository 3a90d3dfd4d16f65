// X-file objects drawn on a real device and read back: a rigid quad, and the sample's skinned strip
// posed by its animation, which loops, stops or hides the object at its end.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameProgram/CameraMan/XC_Frustum.h"
#include "GameProgram/Common/XC_TimerManager.h"
#include "GameProgram/RenderingObject/XC_RenderObjAnalyzer.h"
#include "GameProgram/RenderingObject/XC_RenderXFile.h"
#include "GameProgram/Resource/XC_XFileManager.h"
#include "tests/GameProgram/DirectState/GLDeviceFixture.h"
#include "tests/GameProgram/RenderingObject/DrawableTestSupport.h"
#include "tests/GameProgram/Resource/TextureTestSupport.h"
#include "tools/XFileSample.h"

using namespace DrawableTest;

namespace {

// The colour of the sample's texture; pixels of the textured face read back as this value.
constexpr DWORD kSkin = 0xD02020;

// A quad from (-1, 0) to (1, 2) facing -z, one untextured material.
const char* const kRigidQuad =
    "xof 0303txt 0032\nFrame Only { Mesh Quad { 4; -1;0;0;, -1;2;0;, 1;2;0;, 1;0;0;; 2; 3;0,1,2;, 3;0,2,3;; "
    "MeshMaterialList { 1; 2; 0,0;; Material { 1.0;1.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; } } } }\n";

// Gives each test its own timer manager and X-file manager over a folder pack holding the skinned
// sample, its texture, the rigid quad and a grey error.bmp, and puts the previous globals back in
// TearDown.
class RenderXFileTest : public GLDeviceTest {
protected:
  void SetUp() override {
    GLDeviceTest::SetUp();
    m_pOldTimerManager = g_pTimerManager;
    g_pTimerManager = &m_TimerManager;
    m_pOldXFileManager = g_pXFileManager;
    m_Pack.Write("Sway.x", XFileSample::Text());
    m_Pack.Write(XFileSample::kTextureName, XFileSample::TextureBitmap(kSkin));
    m_Pack.Write("Quad.x", kRigidQuad);
    m_Pack.Write("error.bmp", XFileSample::TextureBitmap(0x808080));
    ASSERT_EQ(m_Manager.Init(m_Pack.Pack()), S_OK);
    // The global is switched only after Init succeeded; a failed ASSERT returns from SetUp before
    // this line.
    g_pXFileManager = &m_Manager;
  }
  void TearDown() override {
    // The scene the objects were filed in goes first, before the manager they loaded from is
    // finalised.
    m_pScene.reset();
    m_pDevice->SetTexture(0, nullptr);
    m_Manager.Fini();
    g_pXFileManager = m_pOldXFileManager;
    g_pTimerManager = m_pOldTimerManager;
    GLDeviceTest::TearDown();
  }
  // A new object of the file, 0.4 of its size and lowered by 0.4, so the mesh's (x, y) lands on
  // the clip-space point (0.4 x, 0.4 y - 0.4); shown, in the painter of an environment of its own.
  std::unique_ptr<XC_RenderXFile> Make(const char* szFile) {
    auto pObject = std::make_unique<XC_RenderXFile>();
    EXPECT_EQ(pObject->LoadXFile(szFile), S_OK);
    pObject->SetPosition(0.0f, -0.4f, 0.5f);
    pObject->SetScale(0.4f, 0.4f, 0.4f);
    // Lighting off in the object's own block, so the quad's white material and the texture show at
    // full value.
    pObject->GetSetDirectStateObj()->SetRenderState(D3DRS_LIGHTING, FALSE);
    if (!m_pScene) m_pScene = std::make_unique<Scene>();
    pObject->SetEnvironmentOfRender(&m_pScene->m_Environment);
    // Shown last, once the environment is set; showing joins the painter, which starts the
    // animation.
    pObject->SetShow(TRUE);
    return pObject;
  }
  void Draw(XC_RenderXFile* pObject) {
    Clear();
    // Identity view and projection make world coordinates the clip coordinates, and the object's z
    // of 0.5 lies inside the depth range.
    m_pDevice->SetTransform(D3DTS_VIEW, &g_pVar->g_matIdentity);
    m_pDevice->SetTransform(D3DTS_PROJECTION, &g_pVar->g_matIdentity);
    m_pDevice->BeginScene();
    pObject->GetSetDirectStateObj()->Begin();
    pObject->Draw();
    pObject->GetSetDirectStateObj()->End();
    m_pDevice->EndScene();
  }
  // The pixel under the mesh point (x, y).
  DWORD MeshPixel(float fX, float fY) {
    // Clip x from -1 to 1 maps to 0 to kWidth; clip y is flipped because rows run down. Example:
    // mesh (0, 1) is clip (0, 0), the centre pixel; mesh (0, 2.5) is clip y 0.6, above the quad's
    // top at clip 0.4.
    return Pixel(static_cast<UINT>((0.4f * fX + 1.0f) * kWidth / 2), static_cast<UINT>((1.0f - (0.4f * fY - 0.4f)) * kHeight / 2));
  }
  DWORD DeviceState(D3DRENDERSTATETYPE eType) {
    DWORD dwValue = 0;
    m_pDevice->GetRenderState(eType, &dwValue);
    return dwValue;
  }
  void RunFrames(int nFrames, float fElapsed) {
    // Advances the timers only; nothing is drawn, so the new pose shows on the next Draw.
    for (int i = 0; i < nFrames; ++i) m_TimerManager.Update(fElapsed);
  }

  XC_TimerManager m_TimerManager;
  XC_TimerManager* m_pOldTimerManager = nullptr;
  TextureTest::FolderPack m_Pack;
  XC_XFileManager m_Manager;
  XC_XFileManager* m_pOldXFileManager = nullptr;
  std::unique_ptr<Scene> m_pScene;
};

TEST_F(RenderXFileTest, ARigidMeshIsDrawnInTheObjectColourAndTheFactorIsPutBack) {
  auto pQuad = Make("Quad.x");
  EXPECT_TRUE(pQuad->IsRenderable());
  Draw(pQuad.get());
  EXPECT_PIXEL(MeshPixel(0.0f, 1.0f), kWhite);
  EXPECT_PIXEL(MeshPixel(0.0f, 2.5f), kBlack);

  pQuad->SetColor(0xFF20C040);
  Draw(pQuad.get());
  // After Draw the texture factor is white again and stage 0's second colour argument is diffuse
  // again, so the object's colour goes through the factor only while it draws.
  EXPECT_PIXEL(MeshPixel(0.0f, 1.0f), 0xFF20C040u);
  EXPECT_EQ(DeviceState(D3DRS_TEXTUREFACTOR), 0xFFFFFFFFu);
  DWORD dwArg = 0;
  m_pDevice->GetTextureStageState(0, D3DTSS_COLORARG2, &dwArg);
  EXPECT_EQ(dwArg, static_cast<DWORD>(D3DTA_DIFFUSE));
}

TEST_F(RenderXFileTest, AFileWithoutAnimationKeepsItsTimerStill) {
  auto pQuad = Make("Quad.x");
  EXPECT_FALSE(pQuad->IsRunning());
  RunFrames(10, 0.1f);
  // The time stays at 0 after a second's worth of frames.
  EXPECT_EQ(pQuad->GetTime(), 0.0f);
}

TEST_F(RenderXFileTest, TheSkinnedStripIsBlendedIntoItsAnimatedPose) {
  auto pStrip = Make("Sway.x");
  ASSERT_TRUE(pStrip->IsRunning()) << "joining the painter starts the animation";
  EXPECT_NEAR(pStrip->GetEndTime(), 1.0f, 1e-5f);
  Draw(pStrip.get());
  EXPECT_PIXEL(MeshPixel(0.5f, 0.5f), kSkin) << "the lower, textured face in its bind pose";
  EXPECT_PIXEL(MeshPixel(0.5f, 1.5f), kWhite) << "the upper face";
  EXPECT_EQ(DeviceState(D3DRS_VERTEXBLEND), static_cast<DWORD>(D3DVBF_DISABLE));
  EXPECT_EQ(DeviceState(D3DRS_INDEXEDVERTEXBLENDENABLE), 0u);

  // At the end Bone1 has turned 120 degrees in all: the upper face swings over to the left.
  pStrip->SetLoop(FALSE);
  // 30 frames of 0.05 make 1.5, past the end at 1.0; without looping the pose holds at the end.
  RunFrames(30, 0.05f);
  Draw(pStrip.get());
  EXPECT_PIXEL(MeshPixel(0.5f, 1.5f), kBlack);
  EXPECT_PIXEL(MeshPixel(-0.8f, 0.9f), kWhite);

  // Back to the start: the controller is reset and catches up on the next frame.
  pStrip->SetTime(0.0f);
  Draw(pStrip.get());
  Draw(pStrip.get());
  EXPECT_PIXEL(MeshPixel(0.5f, 1.5f), kWhite);
}

TEST_F(RenderXFileTest, AtTheEndTheAnimationLoopsStopsOrHides) {
  auto pLoop = Make("Sway.x");
  auto pStop = Make("Sway.x");
  pStop->SetLoop(FALSE);
  auto pHide = Make("Sway.x");
  pHide->SetLoop(FALSE);
  pHide->SetHideAtEnding(TRUE);
  // A long run of game frames, drawing the looping one each time.
  for (int i = 0; i < 2000; ++i) {
    m_TimerManager.Update(1.0f / 60.0f);
    if (i % 100 == 0) Draw(pLoop.get());
    ASSERT_LE(pLoop->GetTime(), pLoop->GetEndTime());
  }
  EXPECT_TRUE(pLoop->IsShow());
  EXPECT_LT(pLoop->GetTime(), 0.99f) << "it wrapped";
  EXPECT_TRUE(pStop->IsShow());
  // The stopped object holds exactly the end time.
  EXPECT_EQ(pStop->GetTime(), pStop->GetEndTime());
  EXPECT_FALSE(pHide->IsShow());
  EXPECT_FALSE(m_pScene->m_Painter.Has(pHide.get()));
  EXPECT_FALSE(pHide->IsRunning()) << "leaving the painter stops the clock";
}

TEST_F(RenderXFileTest, TheFactoryReadsTheKeysAndACloneSharesTheFileAndTime) {
  auto pNode = MakeNode({{"Type", "XFile"}, {"Name", "Tree"}, {"XFileName", "Sway.x"}, {"bLoop", "0"},
                         {"bHideAtEnding", "1"}, {"fSpeed", "2.5"}});
  std::unique_ptr<XC_RenderingObject> pObject(g_pRenderObjAnalyzer->AnalyzeRenderObj(pNode.get()));
  auto* pXFile = dynamic_cast<XC_RenderXFile*>(pObject.get());
  ASSERT_NE(pXFile, nullptr);
  EXPECT_STREQ(pXFile->GetName(), "Tree");
  EXPECT_FALSE(pXFile->GetLoop());
  EXPECT_TRUE(pXFile->GetHideAtEnding());
  EXPECT_EQ(pXFile->GetSpeed(), 2.5f);
  // The time is set before cloning so the check below sees whether the copy takes it.
  pXFile->SetTime(0.25f);

  std::unique_ptr<XC_RenderingObject> pCopy(pXFile->Clone());
  auto* pXFileCopy = dynamic_cast<XC_RenderXFile*>(pCopy.get());
  ASSERT_NE(pXFileCopy, nullptr);
  EXPECT_STREQ(pXFileCopy->GetName(), "Tree");
  EXPECT_EQ(pXFileCopy->GetTime(), 0.25f);
  EXPECT_TRUE(pXFileCopy->GetLoop()) << "loop, speed and hiding are the copy's own";
  XC_XFileObject* pA = nullptr;
  XC_XFileObject* pB = nullptr;
  // Both objects hand back the same file object; each GetXFileObject is balanced by a Release
  // below.
  ASSERT_EQ(pXFile->GetXFileObject(&pA), S_OK);
  ASSERT_EQ(pXFileCopy->GetXFileObject(&pB), S_OK);
  EXPECT_EQ(pA, pB);
  pA->Release();
  pB->Release();

  // A lowercase type name still yields an object; the missing file leaves it not renderable, and
  // the failure is reported.
  auto pMissing = MakeNode({{"Type", "xfile"}, {"XFileName", "None.x"}});
  std::unique_ptr<XC_RenderingObject> pEmpty(g_pRenderObjAnalyzer->AnalyzeRenderObj(pMissing.get()));
  ASSERT_NE(pEmpty, nullptr);
  EXPECT_FALSE(pEmpty->IsRenderable());
  EXPECT_TRUE(Reported("pXFileObj"));
}

TEST_F(RenderXFileTest, APickHitsTheBoundingSphereLeftByTheFrustumTest) {
  auto pStrip = Make("Sway.x");
  XC_Frustum Frustum;
  D3DXMATRIX matView, matProjection;
  const D3DXVECTOR3 vEye(0.0f, 0.0f, -10.0f), vAt(0.0f, 0.0f, 0.0f), vUp(0.0f, 1.0f, 0.0f);
  D3DXMatrixLookAtLH(&matView, &vEye, &vAt, &vUp);
  D3DXMatrixPerspectiveFovLH(&matProjection, D3DX_PI / 2.0f, 4.0f / 3.0f, 1.0f, 100.0f);
  Frustum.Build(matView, matProjection);
  // IsInFrustum runs first; Pick then tests the bounding sphere that call left.
  EXPECT_TRUE(pStrip->IsInFrustum(&Frustum));
  const D3DXVECTOR3 vOrigin(0.0f, 0.0f, -10.0f), vForward(0.0f, 0.0f, 1.0f), vAway(0.0f, 0.0f, -1.0f);
  float fDistance = 0.0f;
  EXPECT_TRUE(pStrip->Pick(&vOrigin, &vForward, &fDistance));
  const D3DXVECTOR3 vToCenter = pStrip->GetBoundingSphere()->vCenter - vOrigin;
  // The distance reported is the one to the sphere's centre, within 1e-4.
  EXPECT_NEAR(fDistance, D3DXVec3Length(&vToCenter), 1e-4f);
  // A ray pointing away from the object misses.
  EXPECT_FALSE(pStrip->Pick(&vOrigin, &vAway, &fDistance));
}

}  // namespace
