// The two-view figure: which view and mirror the camera's quadrant picks, facing directions, the
// type factory, copies and page messages.
#include <gtest/gtest.h>

#include <memory>

#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/RenderingObject/XC_Performer.h"
#include "GameProgram/RenderingObject/XC_RenderObjAnalyzer.h"
#include "tests/GameProgram/RenderingObject/PerformerSupport.h"

namespace {

// Every test starts with the three-page pair figA.ant and figB.ant, shown by one performer in the
// fixture's environment, with the camera at yaw 0.
class PerformerTest : public PerformerDeviceTest {
protected:
  void SetUp() override {
    PerformerDeviceTest::SetUp();
    WritePair("fig", 3);
    m_pPerformer = std::make_unique<XC_Performer>();
    m_pPerformer->SetEnvironmentOfRender(&m_Environment);
    // SetSurface takes only the pair's shared prefix and loads both files, so WritePair must have
    // put them into the pack before this line.
    ASSERT_TRUE(m_pPerformer->SetSurface("fig"));
  }
  // Before the animations it shows go.
  void TearDown() override {
    // The performer is freed here instead of at fixture destruction, which would come after the
    // base TearDown has finished the animation manager.
    m_pPerformer.reset();
    PerformerDeviceTest::TearDown();
  }
  // Runs the visibility test as the painter does before drawing.
  void TestVisibility(XC_Performer* pPerformer) {
    float fKey = 0.0f;
    // The key is thrown away; the call only makes the performer choose its view and mirror before
    // the tests read them.
    pPerformer->GetSortKey(&fKey);
  }

  std::unique_ptr<XC_Performer> m_pPerformer;
};

// One row: the performer's and the camera's yaws, and the quadrant, file and mirror flag expected
// after the visibility test.
struct ViewCase {
  float fOwnYaw;
  float fCameraYaw;
  DWORD dwQuadrant;
  const char* szShown;
  BOOL bMirror;
};

TEST_F(PerformerTest, ViewAndMirrorFollowTheCameraQuadrant) {
  const float kPi = D3DX_PI;
  // Only the difference between the yaws counts. A difference of 0 is quadrant 0 (view B,
  // mirrored), π is quadrant 2 (view A, plain), and -0.1 wraps into quadrant 3. The ±0.1 rows pin
  // the edges at π/2 and 1.5π. For 0.5 - 5 = -4.5, adding 2π gives 1.78, which is quadrant 1. View
  // A shows in quadrants 1 and 2, and the mirror in 0 and 1.
  const ViewCase Cases[] = {
      {0.0f, 0.0f, 0, "figB.ant", TRUE},         {kPi / 2 + 0.1f, 0.0f, 1, "figA.ant", TRUE},
      {kPi, 0.0f, 2, "figA.ant", FALSE},         {kPi * 1.5f - 0.1f, 0.0f, 2, "figA.ant", FALSE},
      {kPi * 1.5f + 0.1f, 0.0f, 3, "figB.ant", FALSE}, {-0.1f, 0.0f, 3, "figB.ant", FALSE},
      {1.0f, 1.0f, 0, "figB.ant", TRUE},         {1.0f + kPi, 1.0f, 2, "figA.ant", FALSE},
      {0.5f, 5.0f, 1, "figA.ant", TRUE},
  };
  for (const ViewCase& Case : Cases) {
    // The camera moves first, so the visibility test sees this row's camera.
    LookWithYaw(Case.fCameraYaw);
    m_pPerformer->SetRotationY(Case.fOwnYaw);
    TestVisibility(m_pPerformer.get());
    // Both yaws are printed so a failing row can be told apart.
    EXPECT_EQ(m_pPerformer->GetViewDirection(), Case.dwQuadrant) << Case.fOwnYaw << " " << Case.fCameraYaw;
    EXPECT_TRUE(Shows(m_pPerformer.get(), Case.szShown)) << Case.fOwnYaw << " " << Case.fCameraYaw;
    EXPECT_EQ(m_pPerformer->GetMirror(), Case.bMirror) << Case.fOwnYaw << " " << Case.fCameraYaw;
  }
}

TEST_F(PerformerTest, SwitchingViewsKeepsThePage) {
  TestVisibility(m_pPerformer.get());
  ASSERT_TRUE(Shows(m_pPerformer.get(), "figB.ant"));
  // Page 2 is set while view B shows; after the turn to π the view switches to A and the page has
  // to stay 2.
  m_pPerformer->SetCurrentPage(2);
  m_pPerformer->SetRotationY(D3DX_PI);
  TestVisibility(m_pPerformer.get());
  EXPECT_TRUE(Shows(m_pPerformer.get(), "figA.ant"));
  EXPECT_EQ(m_pPerformer->GetCurrentPage(), 2u);
}

TEST_F(PerformerTest, DirectionsTurnTheNodeButNotThePictures) {
  // Direction d is expected to set the yaw to d × π/2.
  const float Yaws[4] = {0.0f, D3DX_PI / 2, D3DX_PI, D3DX_PI * 1.5f};
  for (DWORD dwDirection = 0; dwDirection < 4; ++dwDirection) {
    m_pPerformer->SetDirection(dwDirection);
    EXPECT_NEAR(m_pPerformer->GetRotation()->y, Yaws[dwDirection], 1e-5f);
    EXPECT_EQ(m_pPerformer->GetDirection(), dwDirection);
    EXPECT_EQ(m_pPerformer->GetFaceDirection(), dwDirection);
  }
  // A direction outside 0..3 is stored as given, but the yaw is set to 0.
  m_pPerformer->SetDirection(7);
  EXPECT_EQ(m_pPerformer->GetFaceDirection(), 7u);
  EXPECT_EQ(m_pPerformer->GetRotation()->y, 0.0f);
  // Yaw only chooses the view: the picture's matrix stays as facing +z.
  m_pPerformer->SetBillboardingEnable(FALSE);
  // Billboarding is off, so the world matrix is not turned toward the camera and the comparison
  // sees only what the direction does.
  m_pPerformer->SetDirection(0);
  const D3DXMATRIX matFacingZ = *m_pPerformer->GetWorldMatrix();
  m_pPerformer->SetDirection(1);
  const D3DXMATRIX matFacingX = *m_pPerformer->GetWorldMatrix();
  // Element i is row i / 4 and column i % 4 of the 4×4 matrix.
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(matFacingX.m[i / 4][i % 4], matFacingZ.m[i / 4][i % 4], 1e-5f) << i;
  m_pPerformer->SetDirection(2);
  // The backup saves direction 2, and RestoreDirection brings it back after the change to 3.
  m_pPerformer->BackupDirection();
  m_pPerformer->SetDirection(3);
  m_pPerformer->RestoreDirection();
  EXPECT_EQ(m_pPerformer->GetFaceDirection(), 2u);
}

TEST_F(PerformerTest, PageMessagesComeFromViewA) {
  // View A carries messages 5 and 6 and view B carries 7 and 8. B is on show, yet both message
  // getters report A's pages.
  WriteAnimation("msgA.ant", 2, Page(100, 5, 1) + Pic("red.bmp") + Page(100, 6, 1) + Pic("red.bmp"));
  WriteAnimation("msgB.ant", 2, Page(100, 7, 1) + Pic("blue.bmp") + Page(100, 8, 1) + Pic("blue.bmp"));
  ASSERT_TRUE(m_pPerformer->SetSurface("msg"));
  TestVisibility(m_pPerformer.get());
  ASSERT_TRUE(Shows(m_pPerformer.get(), "msgB.ant"));
  EXPECT_EQ(m_pPerformer->GetPageMessage(1), 6);
  EXPECT_EQ(m_pPerformer->GetAniPageMessage(), 5);
  // With no animation held, GetAniPageMessage returns 0 and logs its error.
  m_pPerformer->ReleaseSurface();
  EXPECT_EQ(m_pPerformer->GetAniPageMessage(), 0);
  EXPECT_TRUE(Reported("GetAniPageMessage error"));
}

TEST_F(PerformerTest, UnequalPageCountsAreReportedAndPlayOn) {
  WriteAnimation("oddA.ant", 2, Page(100, 1, 1) + Pic("red.bmp") + Page(100, 2, 1) + Pic("red.bmp"));
  WriteAnimation("oddB.ant", 1, Page(100, 1, 1) + Pic("blue.bmp"));
  // A has 2 pages and B has 1: loading still succeeds, but the failed check and a message naming
  // both files are logged.
  EXPECT_TRUE(m_pPerformer->SetSurface("odd"));
  EXPECT_TRUE(Reported("pAniObj_A->GetPageCount() == pAniObj_B->GetPageCount()"));
  EXPECT_TRUE(Reported("動畫張數不一 oddA.ant oddB.ant"));
  // A null name fails, and the failed check on szSurfaceName is logged.
  EXPECT_FALSE(m_pPerformer->SetSurface(nullptr));
  EXPECT_TRUE(Reported("szSurfaceName"));
}

TEST_F(PerformerTest, CloneShowsTheSameViews) {
  m_pPerformer->SetDirection(2);
  m_pPerformer->SetCurrentPage(1);
  std::unique_ptr<XC_RenderingObject> pClone(m_pPerformer->Clone());
  auto* pPerformer = dynamic_cast<XC_Performer*>(pClone.get());
  ASSERT_NE(pPerformer, nullptr);
  EXPECT_EQ(pPerformer->GetFaceDirection(), 2u);
  EXPECT_EQ(pPerformer->GetCurrentPage(), 1u);
  TestVisibility(pPerformer);
  // Direction 2 with the camera at yaw 0 is quadrant 2, so the clone shows view A.
  EXPECT_TRUE(Shows(pPerformer, "figA.ant"));
  XC_Performer Empty;
  std::unique_ptr<XC_RenderingObject> pEmptyClone(Empty.Clone());
  // Cloning a performer with no surface still returns an object; only the failed copy is logged.
  EXPECT_NE(pEmptyClone, nullptr);
  EXPECT_TRUE(Reported("pNewPerformer->CopyPerformer( this )"));
}

TEST_F(PerformerTest, TheFactoryBuildsPerformersFromTheirPairName) {
  XC_TextNode Node;
  Node.SetName("[Hero]");
  Node.AddLeaf("Type", "Performer");
  Node.AddLeaf("Name", "Hero");
  Node.AddLeaf("AniName", "fig");
  Node.AddLeaf("dwCurrentPage", "1");
  std::unique_ptr<XC_RenderingObject> pObject(g_pRenderObjAnalyzer->AnalyzeRenderObj(&Node));
  auto* pPerformer = dynamic_cast<XC_Performer*>(pObject.get());
  ASSERT_NE(pPerformer, nullptr);
  // The factory loads view A from AniName before any visibility test runs.
  EXPECT_TRUE(Shows(pPerformer, "figA.ant"));
  EXPECT_EQ(pPerformer->GetCurrentPage(), 1u);
  // Made by code, a performer faces the camera, nearer by 0.6, in pixel units; a description
  // gives these by its own keys.
  EXPECT_TRUE(m_pPerformer->GetUseRatioOfPic());
  // These checks read the fixture's performer, made by code in SetUp, not the factory's object.
  EXPECT_TRUE(m_pPerformer->IsBillboardingEnable());
  EXPECT_FLOAT_EQ(m_pPerformer->GetApproachCameraDistance(), 0.6f);
}

}  // namespace
