/*
 * Checks XC_RenderAnimation against a real device: page timing and replay, page sounds and
 * messages, leaving the painter, drawing with tint and mirror, picking, frustum tests, script and
 * text-tree input, the factory and cloning. Time moves only when Step drives the fixture's own
 * timer manager, which the base fixture installs as g_pTimerManager. Show must run before a test
 * expects the painter to hold the object or its clock to run. CountSounds points each page of the
 * shown animation at a counter owned by the fixture, and TearDown must undo this before the
 * managers finish.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameProgram/CameraMan/XC_Frustum.h"
#include "GameProgram/Common/XC_Strtok.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderObjAnalyzer.h"
#include "GameProgram/Resource/XC_AnimationObject.h"
#include "GameProgram/Resource/XC_AnimationPage.h"
#include "tests/GameProgram/RenderingObject/RenderAnimationSupport.h"

using testing::HasSubstr;
using testing::Not;

namespace {

// Every test starts with walk.ant in the pack: pages 0, 1 and 2 last 0.1, 0.2 and 0.3 s and carry
// the messages 10, 20 and 30, so a message tells which page is up.
class RenderAnimationTest : public AnimationDeviceTest {
protected:
  void SetUp() override {
    AnimationDeviceTest::SetUp();
    // Three pages of 0.1, 0.2 and 0.3 s with the messages 10, 20 and 30.
    WriteAnimation("walk.ant", 3,
                   Page(100, 10, 1) + Pic("red.bmp") + Page(200, 20, 1) + Pic("blue.bmp") + Page(300, 30, 1) +
                       Pic("white.bmp"));
  }

  // Loaded, in the painter, and so with its page clock running.
  void Show(XC_RenderAnimation* pObject, const char* szAnimation = "walk.ant") {
    pObject->LoadAnimation(szAnimation);
    pObject->SetEnvironmentOfRender(&m_Environment);
    pObject->SetShow(TRUE);
  }
  // Each page gets a counting sound; taken back before the managers finish.
  void CountSounds(XC_RenderAnimation* pObject) {
    XC_AnimationObject* pAniObj = nullptr;
    // GetAnimationObject adds a reference; it is kept in m_pSoundedAnimation and given back in
    // TearDown, not here.
    ASSERT_EQ(pObject->GetAnimationObject(&pAniObj), S_OK);
    for (DWORD i = 0; i < pAniObj->GetPageCount(); ++i) {
      m_PageSounds.push_back(std::make_unique<CountingSound>());
      // CountingSound::Release does nothing, so the manager never frees these counters;
      // m_PageSounds owns them.
      pAniObj->GetPage(i)->m_pMusicObj = m_PageSounds.back().get();
    }
    m_pSoundedAnimation = pAniObj;
  }
  void TearDown() override {
    if (m_pSoundedAnimation) {
      // The page pointers are cleared first, so nothing in the animation still points at counters
      // that are freed with the fixture; only then does the base TearDown finish the managers.
      for (DWORD i = 0; i < m_pSoundedAnimation->GetPageCount(); ++i) m_pSoundedAnimation->GetPage(i)->m_pMusicObj = nullptr;
      m_pSoundedAnimation->Release();
    }
    AnimationDeviceTest::TearDown();
  }
  // Steps one frame; the page shown afterwards.
  DWORD Step(XC_RenderAnimation* pObject, float fElapsedTime) {
    // The global timer manager is the fixture's own, so this is the only way time reaches the
    // object.
    m_TimerManager.Update(fElapsedTime);
    return pObject->GetCurrentPage();
  }

  std::vector<std::unique_ptr<CountingSound>> m_PageSounds;
  XC_AnimationObject* m_pSoundedAnimation = nullptr;
};

}  // namespace

TEST_F(RenderAnimationTest, PagesComeUpForTheirTimesAndSoundOnce) {
  XC_RenderAnimation Object;
  Show(&Object);
  CountSounds(&Object);
  ASSERT_TRUE(m_Painter.Has(&Object));
  ASSERT_TRUE(Object.IsRunning());

  // The first step only gathers time, even more than the page's; the page sounds in it.
  EXPECT_EQ(Step(&Object, 0.15f), 0u);
  // Page 0's sound has already played in the step that only gathered time.
  EXPECT_EQ(m_PageSounds[0]->m_nPlays, 1);
  EXPECT_EQ(Object.GetAniPageMessage(), 10);
  // Then at most one page a step, the surplus carried on.
  EXPECT_EQ(Step(&Object, 0.5f), 1u);
  EXPECT_EQ(Object.GetAniPageMessage(), 20);
  EXPECT_EQ(Step(&Object, 0.01f), 2u) << "0.56 s gathered: past page 1's 0.2 s";
  EXPECT_FALSE(Object.IsLastPageEnd());
  EXPECT_EQ(Step(&Object, 0.01f), 0u) << "0.37 s on page 2: the end, back to the begin page";
  EXPECT_TRUE(Object.IsLastPageEnd());
  EXPECT_EQ(Object.GetAniPageMessage(), 10);
  EXPECT_EQ(Step(&Object, 0.01f), 0u);
  EXPECT_FALSE(Object.IsLastPageEnd()) << "the end shows for one step";
  EXPECT_EQ(Object.GetAniPageMessage(), 0) << "a page's message shows in the step it came up only";
  // Page 0 has sounded twice, at the start and after the wrap, while pages 1 and 2 have sounded
  // once each.
  EXPECT_EQ(m_PageSounds[0]->m_nPlays, 2);
  EXPECT_EQ(m_PageSounds[1]->m_nPlays, 1);
  EXPECT_EQ(m_PageSounds[2]->m_nPlays, 1);
}

TEST_F(RenderAnimationTest, ALongRunPlaysEveryPageInTurnAtItsSpeed) {
  XC_RenderAnimation Object;
  Show(&Object);
  CountSounds(&Object);
  Object.SetPlaySpeed(2.0f);
  std::vector<LONG> Messages;
  // 6000 frames of 1/60 s make 100 s; at speed 2 the 0.6 s of pages take 0.3 s a cycle.
  for (int nFrame = 0; nFrame < 6000; ++nFrame) {
    Step(&Object, 1.0f / 60.0f);
    if (const LONG nMessage = Object.GetAniPageMessage()) Messages.push_back(nMessage);
  }

  // 100 s at double speed; a cycle is 0.6 s of pages plus up to a frame's wait on each.
  const int nCycles = m_PageSounds[0]->m_nPlays;
  // The lower bound, 100 / 0.35 ≈ 285.7 cycles, allows one frame of waiting on each of the three
  // pages; the upper bound, 100 / 0.3 + 1 ≈ 334.3, allows no waiting.
  EXPECT_GT(nCycles, 100 / (0.3 + 3.0 / 60.0));
  EXPECT_LE(nCycles, 100 / 0.3 + 1);
  // Page 1 sounds once a cycle, one time fewer when the run stopped just after page 0 came up
  // (last message 10).
  EXPECT_EQ(m_PageSounds[1]->m_nPlays, nCycles - (Messages.back() == 10 ? 1 : 0));
  // A message shows in exactly one step each time a page comes up, so the messages seen match the
  // total sound count.
  ASSERT_EQ(Messages.size(), static_cast<size_t>(m_PageSounds[0]->m_nPlays + m_PageSounds[1]->m_nPlays + m_PageSounds[2]->m_nPlays));
  for (size_t i = 1; i < Messages.size(); ++i) {
    // Every message is 10 more than the one before, or 10 after 30, so no page is ever skipped or
    // repeated.
    ASSERT_EQ(Messages[i], Messages[i - 1] == 30 ? 10 : Messages[i - 1] + 10) << "message " << i;
  }
}

TEST_F(RenderAnimationTest, RangeReplayAndClamping) {
  XC_RenderAnimation Object;
  Show(&Object);
  // Out-of-range pages are clamped to the last page, 2; SetBeginPage below does the same.
  Object.SetCurrentPage(99);
  EXPECT_EQ(Object.GetCurrentPage(), 2u);
  Object.SetBeginPage(99);
  EXPECT_EQ(Object.GetBeginPage(), 2u);
  Object.SetBeginPage(1);
  Object.SetEndPage(2);
  // With begin page 1 and end page 2 only page 1 plays (see the loop below), so the current page 2
  // is pulled down to 1.
  EXPECT_EQ(Object.GetCurrentPage(), 1u) << "the end page lowers a later current page";

  // Pages 1 to 1 only, without replay: the end comes again each time the page's time runs out.
  Object.SetRePlay(FALSE);
  Object.ResetPlay();
  // The zero step uses up the first step, which only gathers time, so each counted step adds its
  // full 0.1 s.
  Step(&Object, 0.0f);
  int nEnds = 0;
  for (int n = 0; n < 12; ++n) {
    EXPECT_EQ(Step(&Object, 0.1f), 1u);
    if (Object.IsLastPageEnd()) ++nEnds;
  }
  EXPECT_EQ(nEnds, 4) << "page 1 lasts 0.2 s: an end every third step of 0.1 s";

  Object.StopPlay();
  Object.SetBeginPage(0);
  // The second StopPlay follows the new begin page 0 and moves the current page from 1 back to it.
  Object.StopPlay();
  EXPECT_EQ(Object.GetCurrentPage(), 0u);
  EXPECT_EQ(Step(&Object, 1.0f), 0u) << "stopped: no time passes";

  // Hidden, the clock stops and the object rewinds to its begin page.
  Object.SetBeginPage(1);
  // Play restarts the clock that StopPlay halted, so the check below shows that hiding alone stops
  // it again.
  Object.Play();
  Object.SetCurrentPage(2);
  Object.SetShow(FALSE);
  EXPECT_FALSE(Object.IsRunning());
  EXPECT_EQ(Object.GetCurrentPage(), 1u);
}

TEST_F(RenderAnimationTest, APagelessAnimationLeavesThePainterAndStaysQuiet) {
  XC_RenderAnimation Object;
  Show(&Object);
  ASSERT_TRUE(m_Painter.Has(&Object));
  XC_AnimationObject Empty;

  // Empty has no pages, so the call fails; the checks below show the object then also drops out of
  // the painter, stops its clock and holds no animation.
  EXPECT_EQ(Object.SetAnimationObject(&Empty, TRUE), E_FAIL);

  EXPECT_FALSE(m_Painter.Has(&Object));
  EXPECT_FALSE(Object.IsRenderable());
  EXPECT_FALSE(Object.IsRunning());
  XC_AnimationObject* pHeld = nullptr;
  EXPECT_EQ(Object.GetAnimationObject(&pHeld), E_FAIL);
  // 100 steps of 0.1 s on an object that has no animation must log nothing about the missing
  // animation.
  for (int n = 0; n < 100; ++n) Step(&Object, 0.1f);
  EXPECT_THAT(m_Log.Text(), Not(HasSubstr("m_pAniObj")));

  // A new animation brings it back.
  Object.LoadAnimation("walk.ant");
  EXPECT_TRUE(m_Painter.Has(&Object));
  EXPECT_TRUE(Object.IsRunning());
}

TEST_F(RenderAnimationTest, PicturesDrawTintedMirroredAndCulledTheRightWay) {
  // One picture, the left half red and the right half blue, 8 pixels right of the object; and the
  // same picture turned over in the file, 8 pixels left of it.
  WriteAnimation("halves.ant", 1, Page(100, 0, 1) + Pic("halves.bmp", 8.0f));
  WriteAnimation("turned.ant", 1, Page(100, 0, 1) + Pic("halves.bmp", -8.0f, -1.0f));
  struct XS_Case {
    const char* szName;
    const char* szAnimation;
    BOOL bMirror;
    DWORD dwColor;
    float fRedX, fBlueX;
    DWORD dwRed, dwBlue;
  };
  // A tint of 0xFF808080 halves each channel: 0xFF0000 shows as 0x800000 and 0x0000FF as 0x000080.
  // Mirroring swaps the side of the object, and it also undoes a turn made in the file.
  const XS_Case Cases[] = {
      {"upright", "halves.ant", FALSE, 0xFFFFFFFF, 4.0f, 12.0f, 0xFF0000, 0x0000FF},
      {"upright, mirrored: left of the object, turned", "halves.ant", TRUE, 0xFFFFFFFF, -4.0f, -12.0f, 0xFF0000, 0x0000FF},
      {"upright, tinted", "halves.ant", FALSE, 0xFF808080, 4.0f, 12.0f, 0x800000, 0x000080},
      {"turned over in the file", "turned.ant", FALSE, 0xFFFFFFFF, -4.0f, -12.0f, 0xFF0000, 0x0000FF},
      {"turned over and mirrored", "turned.ant", TRUE, 0xFFFFFFFF, 4.0f, 12.0f, 0xFF0000, 0x0000FF},
  };
  for (const XS_Case& Case : Cases) {
    SCOPED_TRACE(Case.szName);
    XC_RenderAnimation Object;
    Show(&Object, Case.szAnimation);
    // Counter-clockwise culling is on, so the pixels expected in the mirrored and turned cases
    // show that those pictures still face the viewer despite their negative x scale.
    Object.GetSetDirectStateObj()->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    Object.SetMirror(Case.bMirror);
    Object.SetColor(Case.dwColor);
    BeginFrame();
    DrawObject(&Object);
    EndFrame();
    EXPECT_PIXEL(PixelAt(Case.fRedX, 0.0f), Case.dwRed);
    EXPECT_PIXEL(PixelAt(Case.fBlueX, 0.0f), Case.dwBlue);
    // The mirror image of the red spot must stay empty, so the picture is drawn on one side only.
    EXPECT_PIXEL(PixelAt(-Case.fRedX, 0.0f), 0x000000u);
    DWORD dwArg2 = 0;
    m_pDevice->GetTextureStageState(0, D3DTSS_COLORARG2, &dwArg2);
    EXPECT_EQ(dwArg2, static_cast<DWORD>(D3DTA_DIFFUSE)) << "the tint is undone after the picture";
  }
}

TEST_F(RenderAnimationTest, PixelRatioScalesTheWorldAndPickingFindsThePicture) {
  XC_RenderAnimation Object;
  Show(&Object);
  Object.SetScale(100.0f, 100.0f, 100.0f);
  Object.SetUseRatioOfPic(TRUE);
  // 8 pixels times 100 times 0.008: a picture 6.4 units wide.
  const D3DXMATRIX& matWorld = *Object.GetWorldMatrix();
  // The world x scale is 100 × 0.008 = 0.8, so the 8-pixel picture is 6.4 units wide, from -3.2 to
  // 3.2: x = 3 is inside and x = 3.5 is outside. Rays start at z = -5, five units in front of the
  // object.
  EXPECT_NEAR(matWorld._11, 0.8f, 1e-5f);
  float fDistance = 0.0f;
  const D3DXVECTOR3 vDirection(0.0f, 0.0f, 1.0f);
  const D3DXVECTOR3 vInside(3.0f, 3.0f, -5.0f);
  const D3DXVECTOR3 vOutside(3.5f, 0.0f, -5.0f);
  EXPECT_TRUE(Object.Pick(&vInside, &vDirection, &fDistance));
  EXPECT_NEAR(fDistance, 5.0f, 1e-4f);
  EXPECT_FALSE(Object.Pick(&vOutside, &vDirection, &fDistance));
}

TEST_F(RenderAnimationTest, TheBoundsPickTakesTheGapBetweenPicturesAndNothingBeyond) {
  // Two 8-pixel pictures 16 apart: they span -16..-8 and 8..16.
  WriteAnimation("apart.ant", 1, Page(100, 0, 2) + Pic("red.bmp", -12.0f) + Pic("blue.bmp", 12.0f));
  XC_RenderAnimation Object;
  Show(&Object, "apart.ant");
  Object.SetPosition(0.0f, 0.0f, 5.0f);
  const D3DXVECTOR3 vDirection(0.0f, 0.0f, 1.0f);
  const D3DXVECTOR3 vGap(0.0f, 3.0f, 0.0f), vPicture(-12.0f, -3.0f, 0.0f), vBeyond(17.0f, 0.0f, 0.0f);
  const D3DXVECTOR3 vAbove(-12.0f, 5.0f, 0.0f);
  float fDistance = 0.0f;
  EXPECT_FALSE(Object.Pick(&vGap, &vDirection, &fDistance));
  // PickBounds treats the pictures' joint box as solid, so the gap is hit at the object's depth of
  // 5.
  EXPECT_TRUE(Object.PickBounds(&vGap, &vDirection, &fDistance));
  EXPECT_NEAR(fDistance, 5.0f, 1e-4f);
  EXPECT_TRUE(Object.PickBounds(&vPicture, &vDirection, &fDistance));
  EXPECT_FALSE(Object.PickBounds(&vBeyond, &vDirection, &fDistance));
  EXPECT_FALSE(Object.PickBounds(&vAbove, &vDirection, &fDistance));
}

TEST_F(RenderAnimationTest, ThePageSphereDecidesVisibility) {
  XC_Frustum Frustum;
  D3DXMATRIX matView, matProjection;
  D3DXMatrixIdentity(&matView);
  D3DXMatrixOrthoLH(&matProjection, 160.0f, 120.0f, -100.0f, 100.0f);
  // With an identity view and a 160 by 120 orthographic frame, the frustum runs from x = -80 to
  // 80.
  Frustum.Build(matView, matProjection);
  XC_RenderAnimation Object;
  Show(&Object);
  // The pages' spheres have a radius of 10; the frame ends at x = 80.
  Object.SetPosition(85.0f, 0.0f, 0.0f);
  // Centred at 85 with radius 10, the sphere reaches x = 75, so it is inside. With pixel units the
  // radius becomes 10 × 0.008 = 0.08 and the sphere stays beyond 80. A world x scale of 200 makes
  // it 16, reaching x = 69.
  EXPECT_TRUE(Object.IsInFrustum(&Frustum));
  Object.SetUseRatioOfPic(TRUE);
  EXPECT_FALSE(Object.IsInFrustum(&Frustum)) << "in pixel units the sphere shrinks with the pictures";
  Object.SetScale(200.0f, 1.0f, 1.0f);
  EXPECT_TRUE(Object.IsInFrustum(&Frustum)) << "and grows with the largest world scale";
}

TEST_F(RenderAnimationTest, ScriptCommandsAndTextTreeKeys) {
  XC_RenderAnimation Object;
  struct XS_Case {
    const char* szLine;
    HRESULT hrExpected;
  };
  // LoadAni comes first so the page commands have pages to clamp to. "0x2" is read as hex 2, and
  // EndPage 0 leaves the current page where it is. A command with no value, an unknown command and
  // an empty line all fail; the first of these logs the missing token.
  const XS_Case Cases[] = {
      {"LoadAni walk.ant", S_OK}, {"CurrentPage 0x2", S_OK}, {"BeginPage 1", S_OK}, {"EndPage 0", S_OK},
      {"RePlay false", S_OK},     {"Play 0", S_OK},          {"PlaySpeed 1.5", S_OK}, {"MirrorPic TRUE", S_OK},
      {"PlaySpeed", E_FAIL},      {"Jump 3", E_FAIL},        {"", E_FAIL},
  };
  for (const XS_Case& Case : Cases) {
    XC_Strtok Strtok;
    Strtok.SetData(Case.szLine);
    EXPECT_EQ(Object.AnalyzeRenderAniCommand(&Strtok), Case.hrExpected) << Case.szLine;
  }
  EXPECT_EQ(Object.GetCurrentPage(), 2u);
  EXPECT_EQ(Object.GetBeginPage(), 1u);
  EXPECT_FALSE(Object.GetRePlay());
  EXPECT_FALSE(Object.GetPlay());
  EXPECT_FLOAT_EQ(Object.GetPlaySpeed(), 1.5f);
  EXPECT_TRUE(Object.GetMirror());
  EXPECT_THAT(m_Log.Text(), HasSubstr("( szToken ) failed"));

  const std::string strText = "[Ani]\r\n{\r\n\tAniName = walk.ant\r\n\tdwCurrentPage = 0\r\n\tdwBeginPage = 1\r\n"
                              "\tfPlaySpeed = 0.5\r\n\tbPlay = 0\r\n}\r\n[Bare]\r\n{\r\n}\r\n";
  XC_TextTree Tree;
  Tree.LoadMem(strText.data(), static_cast<DWORD>(strText.size()));
  XC_RenderAnimation Loaded;
  EXPECT_EQ(Loaded.AnalyzeDataFromNode(Tree.FindChildNode("[Ani]")), S_OK);
  // The node gives page 0, but its begin page 1 lifts it. bRePlay is absent and reads back as
  // true.
  EXPECT_EQ(Loaded.GetCurrentPage(), 1u) << "the begin page raises a lower current page";
  EXPECT_TRUE(Loaded.GetRePlay());
  EXPECT_FLOAT_EQ(Loaded.GetPlaySpeed(), 0.5f);
  EXPECT_FALSE(Loaded.GetPlay());
  EXPECT_TRUE(Loaded.IsRenderable());

  XC_RenderAnimation Bare;
  // A node with no AniName still returns S_OK; it only logs the missing string and loads nothing,
  // so the object can't render.
  EXPECT_EQ(Bare.AnalyzeDataFromNode(Tree.FindChildNode("[Bare]")), S_OK);
  EXPECT_THAT(m_Log.Text(), HasSubstr("( lpctstrGetStr ) failed"));
  EXPECT_FALSE(Bare.IsRenderable());
}

TEST_F(RenderAnimationTest, TheFactoryMakesAnimationsAndScriptLinesReachTheirGroup) {
  XC_TextTree Tree;
  const std::string strText = "[Ani]\r\n{\r\n\tType = ANI\r\n\tAniName = walk.ant\r\n\tdwRenderQueueGroupID = 12\r\n}\r\n";
  Tree.LoadMem(strText.data(), static_cast<DWORD>(strText.size()));
  // The Type value ANI makes the factory build an XC_RenderAnimation, and AniName has already
  // loaded walk.ant into it.
  std::unique_ptr<XC_RenderingObject> pObject(g_pRenderObjAnalyzer->AnalyzeRenderObj(Tree.FindChildNode("[Ani]")));
  auto* pAni = dynamic_cast<XC_RenderAnimation*>(pObject.get());
  ASSERT_NE(pAni, nullptr);
  EXPECT_TRUE(pAni->IsRenderable());

  // AnalyzeScript sends a line by its first word: RenderAni lines go to the animation commands and
  // RenderObj lines to the base object.
  EXPECT_EQ(pAni->AnalyzeScript("RenderAni PlaySpeed 2"), S_OK);
  EXPECT_FLOAT_EQ(pAni->GetPlaySpeed(), 2.0f);
  EXPECT_EQ(pAni->AnalyzeScript("RenderObj SetShow 0"), S_OK) << "other groups reach the rendering object";
  EXPECT_FALSE(pAni->IsShow());
  EXPECT_EQ(pAni->AnalyzeScript("RenderAni Jump 3"), E_FAIL);
}

TEST_F(RenderAnimationTest, ACloneCopiesAnimationPlaybackAndDrawableSettings) {
  XC_RenderAnimation Object;
  Show(&Object);
  Object.SetCurrentPage(1);
  Object.SetPlaySpeed(3.0f);
  Object.SetMirror(TRUE);
  Object.SetColor(0x80FFFFFF);
  Object.SetPosition(1.0f, 2.0f, 3.0f);
  Object.GetSetDirectStateObj()->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);

  // Clone copies the page, speed, mirror, color, position and render states. The painter holds the
  // copy too, since the source sat in an environment.
  std::unique_ptr<XC_RenderingObject> pClone(Object.Clone());

  auto* pCopy = dynamic_cast<XC_RenderAnimation*>(pClone.get());
  ASSERT_NE(pCopy, nullptr);
  EXPECT_EQ(pCopy->GetCurrentPage(), 1u);
  EXPECT_FLOAT_EQ(pCopy->GetPlaySpeed(), 3.0f);
  EXPECT_TRUE(pCopy->GetMirror());
  EXPECT_EQ(pCopy->GetColor(), 0x80FFFFFFu);
  EXPECT_FLOAT_EQ(pCopy->GetLocalPosition().y, 2.0f);
  EXPECT_TRUE(pCopy->IsAlphaBlend());
  EXPECT_TRUE(m_Painter.Has(pCopy));
  XC_RenderAnimation WithoutAnimation;
  XC_RenderAnimation Target;
  // Copying from an object with no animation fails.
  EXPECT_EQ(Target.CopyRenderAnimation(&WithoutAnimation), E_FAIL);
}
