/*
 * Tests the trail work, which copies a target drawable at a set rate while it runs and fades each
 * copy over its life. Each test installs its own timer manager, puts a trail on a sprite and steps
 * the manager frame by frame. The sprite owns the trail and deletes it together with its copies.
 * CopyableObject counts the live copies through a shared counter, so the tests can check when
 * copies are freed. The last test draws the copies on a device and reads back their pixels.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "GameProgram/Common/XC_TimerManager.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/SpecialEfficacy/XC_ResidualImage.h"
#include "GameProgram/Sprite/XC_Sprite.h"
#include "tests/GameProgram/RenderingObject/RenderAnimationSupport.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

using testing::HasSubstr;

namespace {

// A drawable that copies its colour; counts the copies alive.
class CopyableObject : public XC_RenderingObject {
public:
  // The counter is shared by the target and every clone, so it counts the target plus its live
  // copies. It must outlive all of them.
  explicit CopyableObject(int* pnAlive) : m_pnAlive(pnAlive) { ++*m_pnAlive; }
  ~CopyableObject() override { --*m_pnAlive; }
  // Copies only the colour. The position, scale and states that the copies show below are set by
  // the trail.
  XC_RenderingObject* Clone() override {
    auto* pCopy = new CopyableObject(m_pnAlive);
    pCopy->SetColor(GetColor());
    return pCopy;
  }

private:
  int* m_pnAlive;
};

// A trail on a sprite of a timer manager of the test's own.
class ResidualImageTest : public testing::Test {
protected:
  // Swaps in the test's own global timer manager so that Update steps only this test's timers. The
  // destructor puts the old manager back.
  ResidualImageTest() : m_pOldManager(g_pTimerManager) { g_pTimerManager = &m_Manager; }
  ~ResidualImageTest() override { g_pTimerManager = m_pOldManager; }

  // The rate is in copies a second and the life is in seconds. The caller hands the trail to a
  // sprite, which takes ownership.
  XC_ResidualImage* Trail(float fWorkTime, float fSamplingFrequency, float fLifeTime, XC_RenderingObject* pTarget) {
    auto* pTrail = new XC_ResidualImage;
    pTrail->SetWorkTime(fWorkTime);
    pTrail->fSamplingFrequency = fSamplingFrequency;
    pTrail->fLifeTime = fLifeTime;
    EXPECT_TRUE(pTrail->SetTargetRenderingObject(pTarget));
    return pTrail;
  }

  XC_TimerManager m_Manager;
  XC_TimerManager* m_pOldManager;
  int m_nAlive = 0;
};

}  // namespace

TEST_F(ResidualImageTest, CopiesAreTakenAtTheSamplingRateAtMostOneAFrame) {
  struct XS_Case {
    const char* szName;
    float fFramesPerSecond;
    int nFrames;
    int nCopies;
  };
  // The rate of 30 means a copy every 1/30 s. At 60 frames a second that is every second frame, so
  // 30 frames give 15 copies. A 20-frames-a-second frame (0.05 s) is longer than the interval, but
  // at most one copy is taken a frame, so 10 frames give 10 copies.
  for (const XS_Case& Case : {XS_Case{"60 frames a second: every second frame", 60.0f, 30, 15},
                              XS_Case{"20 frames a second: every frame", 20.0f, 10, 10}}) {
    SCOPED_TRACE(Case.szName);
    // Declared before the sprite, so the sprite and its trail go first at the end of each pass,
    // and the count is back to 0 after the loop.
    CopyableObject Target(&m_nAlive);
    XC_Sprite Sprite;
    XC_ResidualImage* pTrail = Trail(100.0f, 30.0f, 100.0f, &Target);
    Sprite.AddWork(pTrail);
    for (int n = 0; n < Case.nFrames; ++n) m_Manager.Update(1.0f / Case.fFramesPerSecond);
    EXPECT_EQ(static_cast<int>(pTrail->GetResidualImageCount()), Case.nCopies);
    // The extra one is the target itself.
    EXPECT_EQ(m_nAlive, Case.nCopies + 1);
  }
  EXPECT_EQ(m_nAlive, 0) << "the sprite's end deletes the copies with the work";
}

TEST_F(ResidualImageTest, ACopyStandsWhereTheTargetWasAndFades) {
  XC_RenderNode Parent;
  Parent.SetPosition(10.0f, 0.0f, 0.0f);
  CopyableObject Target(&m_nAlive);
  Target.SetParent(&Parent);
  Target.SetPosition(1.0f, 2.0f, 3.0f);
  Target.SetScale(2.0f, 2.0f, 2.0f);
  // One copy a second, each living two seconds.
  XC_ResidualImage* pTrail = Trail(10.0f, 1.0f, 2.0f, &Target);
  pTrail->m_SetDirectState.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  XC_Sprite Sprite;
  Sprite.AddWork(pTrail);

  // One one-second frame takes a copy and ages it by that whole second.
  m_Manager.Update(1.0f);
  ASSERT_EQ(pTrail->GetResidualImageCount(), 1u);
  XC_RenderingObject* pCopy = pTrail->GetResidualImage(0);
  EXPECT_EQ(pCopy->GetParent(), nullptr);
  EXPECT_FLOAT_EQ(pCopy->GetLocalPosition().x, 11.0f);
  EXPECT_FLOAT_EQ(pCopy->GetLocalScale().y, 2.0f);
  EXPECT_EQ(pCopy->GetColor(), 0x7FFFFFFFu) << "a copy ages in the frame it is taken: half its life";
  EXPECT_TRUE(pCopy->IsAlphaBlend()) << "the trail's states are merged into the copy";

  // The copy stays where it was taken, and it is now 1.5 s into its 2 s life, leaving a quarter of
  // its alpha.
  Target.MoveX(5.0f);
  m_Manager.Update(0.5f);
  EXPECT_EQ(pCopy->GetColor(), 0x3FFFFFFFu) << "three quarters through its life";
  EXPECT_FLOAT_EQ(pCopy->GetPosition().x, 11.0f) << "the copy stays put";
}

TEST_F(ResidualImageTest, TheEndWaitsForTheCopiesOnlyWhenAsked) {
  struct XS_Case {
    const char* szName;
    BOOL bWait;
    int nFramesAfterTheTime;
  };
  for (const XS_Case& Case : {XS_Case{"waits", TRUE, 3}, XS_Case{"does not wait", FALSE, 0}}) {
    SCOPED_TRACE(Case.szName);
    CopyableObject Target(&m_nAlive);
    XC_Sprite Sprite;
    XC_ResidualImage* pTrail = Trail(1.0f, 4.0f, 1.0f, &Target);
    pTrail->bWaitEveryResidualImageDeath = Case.bWait;
    Sprite.AddWork(pTrail);
    // Four quarter-second frames use up the one-second work time. When waiting, the copy taken in
    // the fourth frame has already aged a quarter second, so it needs three more frames to die.
    for (int n = 0; n < 4; ++n) m_Manager.Update(0.25f);
    ASSERT_EQ(Sprite.GetWorkCount(), Case.bWait ? 1u : 0u);
    int nFrames = 0;
    while (Sprite.GetWorkCount() > 0 && nFrames < 100) {
      m_Manager.Update(0.25f);
      ++nFrames;
    }
    EXPECT_EQ(nFrames, Case.nFramesAfterTheTime);
    // Only the target is left: the work's copies went with it.
    EXPECT_EQ(m_nAlive, 1);
  }
}

TEST_F(ResidualImageTest, EdgesOfTheRateTheLifeAndTheTarget) {
  XC_Sprite Sprite;
  {
    CopyableObject Target(&m_nAlive);
    // A rate of zero takes no copies. With nothing to wait for, the work ends when its half second
    // is up, in the second frame.
    XC_ResidualImage* pNever = Trail(0.5f, 0.0f, 1.0f, &Target);
    Sprite.AddWork(pNever);
    m_Manager.Update(0.25f);
    EXPECT_EQ(pNever->GetResidualImageCount(), 0u);
    m_Manager.Update(0.25f);
    EXPECT_EQ(Sprite.GetWorkCount(), 0u) << "no copies to wait for";

    XC_ResidualImage* pShortLived = Trail(10.0f, 100.0f, 0.0f, &Target);
    Sprite.AddWork(pShortLived);
    m_Manager.Update(0.25f);
    EXPECT_EQ(pShortLived->GetResidualImageCount(), 0u) << "a copy without life goes in the frame it was taken";
    EXPECT_EQ(m_nAlive, 1);

    // This trail keeps one copy past the end of the target's scope.
    XC_ResidualImage* pOrphan = Trail(10.0f, 100.0f, 10.0f, &Target);
    Sprite.AddWork(pOrphan);
    m_Manager.Update(0.25f);
    EXPECT_EQ(pOrphan->GetResidualImageCount(), 1u);
  }
  // The step after the target's destruction ends both remaining trails and deletes the orphan's
  // copy.
  m_Manager.Update(0.25f);
  EXPECT_EQ(Sprite.GetWorkCount(), 0u) << "a destroyed target ends its trails";
  EXPECT_EQ(m_nAlive, 0);

  TestSupport::ReportLog Log;
  XC_ResidualImage Unbound;
  EXPECT_FALSE(Unbound.SetTargetRenderingObject(nullptr));
  EXPECT_THAT(Log.Text(), HasSubstr("( pTargetRenderingObject ) failed"));
  // A plain rendering object is accepted as the target. Adding a copy of it is reported and adds
  // nothing.
  XC_RenderingObject Plain;
  XC_ResidualImage Uncopyable;
  Uncopyable.fSamplingFrequency = 100.0f;
  Uncopyable.SetTargetRenderingObject(&Plain);
  Uncopyable.AddResidualImage(0.1f);
  EXPECT_EQ(Uncopyable.GetResidualImageCount(), 0u);
  EXPECT_THAT(Log.Text(), HasSubstr("( pRenderingObject ) failed"));
}

namespace {

using ResidualImageDrawTest = AnimationDeviceTest;

}  // namespace

TEST_F(ResidualImageDrawTest, AMovingAnimationLeavesFadingCopies) {
  // A one-page animation of a white picture.
  WriteAnimation("dot.ant", 1, Page(1000, 0, 1) + Pic("white.bmp"));
  XC_RenderAnimation Target;
  Target.LoadAnimation("dot.ant");
  Target.SetEnvironmentOfRender(&m_Environment);
  Target.SetShow(TRUE);
  Target.SetPosition(-60.0f, 0.0f, 0.0f);
  // Ten copies a second at 0.05 s frames gives a copy every second frame, and a half-second life
  // is ten frames.
  auto* pTrail = new XC_ResidualImage;
  pTrail->SetWorkTime(10.0f);
  pTrail->fSamplingFrequency = 10.0f;
  pTrail->fLifeTime = 0.5f;
  pTrail->m_SetDirectState.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  pTrail->m_SetDirectState.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  pTrail->m_SetDirectState.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  ASSERT_TRUE(pTrail->SetTargetRenderingObject(&Target));
  XC_Sprite Sprite;
  Sprite.AddWork(pTrail);

  // 10 units a frame, a copy every second frame, each living 10 frames.
  for (int nFrame = 0; nFrame < 10; ++nFrame) {
    Target.MoveX(10.0f);
    m_TimerManager.Update(0.05f);
  }

  ASSERT_GE(pTrail->GetResidualImageCount(), 4u);
  BeginFrame();
  for (DWORD i = 0; i < pTrail->GetResidualImageCount(); ++i) DrawObject(pTrail->GetResidualImage(i));
  EndFrame();
  int nLastGrey = 0;
  for (DWORD i = 0; i < pTrail->GetResidualImageCount(); ++i) {
    XC_RenderingObject* pCopy = pTrail->GetResidualImage(i);
    // The copy is also a timer, and it is not running, so its page stays fixed.
    EXPECT_FALSE(dynamic_cast<XC_Timer*>(pCopy)->IsRunning()) << "a copy keeps the page it was taken at";
    const D3DXVECTOR3& vPosition = pCopy->GetLocalPosition();
    const int nAlpha = static_cast<int>(pCopy->GetColor() >> 24);
    // White blended by source alpha over the black background leaves the alpha in each channel,
    // e.g. alpha 0x40 gives 0x404040.
    const DWORD dwGrey = static_cast<DWORD>(nAlpha) * 0x010101u;
    SCOPED_TRACE(testing::Message() << "copy " << i << " at " << vPosition.x << ", alpha " << nAlpha);
    EXPECT_PIXEL(PixelAt(vPosition.x, vPosition.y), dwGrey);
    EXPECT_GT(nAlpha, nLastGrey) << "older copies are fainter";
    nLastGrey = nAlpha;
  }
  // Copies are taken twenty units apart, so ten units left of the oldest copy falls between
  // sampling points.
  EXPECT_PIXEL(PixelAt(pTrail->GetResidualImage(0)->GetLocalPosition().x - 10.0f, 0.0f), 0x000000u)
      << "between the copies";
}
