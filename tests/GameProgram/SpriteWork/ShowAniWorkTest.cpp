// The work that shows an animation of its own until its last page has played.
#include <gtest/gtest.h>

#include "GameProgram/Sprite/XC_Sprite.h"
#include "GameProgram/SpriteWork/XC_SpriteWork_ShowAni.h"
#include "tests/GameProgram/RenderingObject/RenderAnimationSupport.h"

namespace {

class ShowAniWorkTest : public AnimationDeviceTest {};

TEST_F(ShowAniWorkTest, TheAnimationShowsUntilItsLastPageHasRunWhateverTheWorkTime) {
  WriteAnimation("two.ant", 2, Page(100, 0, 1) + Pic("red.bmp") + Page(100, 0, 1) + Pic("blue.bmp"));
  XC_Sprite Sprite;
  auto* pWork = new XC_SpriteWork_ShowAni;
  ASSERT_EQ(pWork->Init(&m_Environment, "two.ant"), S_OK);
  pWork->SetWorkTime(100.0f);
  XC_RenderAnimation* pAnimation = pWork->GetRenderAnimation();
  EXPECT_FALSE(m_Painter.Has(pAnimation)) << "hidden until the work begins";
  Sprite.AddWork(pWork);
  EXPECT_TRUE(m_Painter.Has(pAnimation));

  int nFrames = 0;
  while (Sprite.GetWorkCount() > 0 && nFrames < 20) {
    m_TimerManager.Update(0.1f);
    ++nFrames;
  }
  // The first step gathers time, then a page a step; the end shows in the third step and the
  // sprite sees it in that step or the next.
  EXPECT_GE(nFrames, 3);
  EXPECT_LE(nFrames, 4);
  EXPECT_EQ(Sprite.GetWorkCount(), 0u);
}

}  // namespace
