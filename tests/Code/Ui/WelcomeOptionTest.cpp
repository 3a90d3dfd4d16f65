// The shops' welcome box over a flat test screen: which line a click chooses, what a report of 0
// does, when the box leaves the stack, and the screen beneath it still drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/Ui/XC_WelcomeOption.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "tests/Code/Ui/PointerFixture.h"

using namespace WidgetTest;

namespace {

class WelcomeOptionTest : public PointerScreenTest {
protected:
  void SetUp() override {
    PointerScreenTest::SetUp();
    // Its sprite joins the timers of the test as it is made.
    m_pWelcome = std::make_unique<XC_WelcomeOption>();
    ASSERT_EQ(m_pWelcome->Initiate(&m_Modules), S_OK);
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  }
  void TearDown() override {
    m_Modules.RemoveAllModules();
    m_pWelcome->Finish();
    m_pWelcome.reset();
    PointerScreenTest::TearDown();
  }
  // The middle of a line of the message as drawn: line n stands on the string's position moved n
  // line intervals down, and reaches one interval up.
  Point LineOf(int nLine) {
    XC_RenderNode::UpdateDirtyNodes();
    XC_RenderString* pMessage = m_pWelcome->GetMessageObj();
    const D3DXVECTOR3 vAt = *pMessage->GetWorldPositionPtr();
    const float fInterval = pMessage->GetLineInterval();
    return {vAt.x + 40.0f, vAt.y - fInterval * static_cast<float>(nLine) + fInterval * 0.5f};
  }
  // A click on a line; true when the box then left the stack.
  bool ClickLine(int nLine) {
    Click(LineOf(nLine));
    StackFrame();
    return !m_pWelcome->IsInStack();
  }

  std::unique_ptr<XC_WelcomeOption> m_pWelcome;
};

TEST_F(WelcomeOptionTest, TheOptionLinesBelowTheGreetingChooseAndTheGreetingDoesNot) {
  // Seventy capitals of the large font (ten pixels each) do not fit in 620 pixels: the greeting
  // wraps once.
  const std::string strWrapping(70, 'M');
  struct Case {
    std::string strGreeting;
    int nGreetingLines;
  };
  const Case Cases[] = {{"歡迎光臨！\\n今天想要什麼？", 2}, {"歡迎光臨！", 1}, {strWrapping, 2}};
  for (const Case& Each : Cases) {
    for (int nOption = 0; nOption < 3; ++nOption) {
      ASSERT_EQ(m_pWelcome->SetData("店主", (Each.strGreeting + "\\n1.購買\\n2.販賣\\n3.離開").c_str(), 3), S_OK);
      StackFrame();
      for (int nLine = 0; nLine < Each.nGreetingLines; ++nLine) {
        EXPECT_FALSE(ClickLine(nLine)) << Each.strGreeting << ": greeting line " << nLine;
      }
      ASSERT_TRUE(ClickLine(Each.nGreetingLines + nOption)) << Each.strGreeting << ": option " << nOption;
      EXPECT_EQ(m_pWelcome->GetSelectOption(), nOption) << Each.strGreeting;
      EXPECT_EQ(m_pWelcome->GetResult(), nOption);
      EXPECT_EQ(m_Modules.GetTopModule(), m_pScreen.get());
    }
  }
}

TEST_F(WelcomeOptionTest, AReportOfZeroKeepsTheLastChoice) {
  EXPECT_EQ(m_pWelcome->GetSelectOption(), 0);
  const struct {
    DWORD dwOption;
    int nExpected;
  } Reports[] = {{3, 2}, {0, 2}, {1, 0}, {0, 0}, {2, 1}};
  for (const auto& Each : Reports) {
    m_pWelcome->OnCallBackMsg(0, 0, Each.dwOption, 0);
    EXPECT_EQ(m_pWelcome->GetSelectOption(), Each.nExpected) << Each.dwOption;
  }
}

TEST_F(WelcomeOptionTest, TheBoxLeavesInTheFrameAfterTheChoiceNeverInTheFrameOfSetData) {
  const int nScreenFrames = m_pScreen->m_nFrames;
  Frame([&] {
    m_Modules.Update(0.02f);
    ASSERT_EQ(m_pWelcome->SetData("店主", "歡迎！\\n1.購買\\n2.離開", 2), S_OK);
  });
  EXPECT_TRUE(m_pWelcome->IsTopModule()) << "still asking after the frame of SetData";
  for (int i = 0; i < 30; ++i) StackFrame();
  EXPECT_TRUE(m_pWelcome->IsTopModule());
  EXPECT_EQ(m_pScreen->m_nFrames, nScreenFrames + 1) << "the screen beneath waits for the answer";
  Glide(LineOf(2));
  LeftButton(true);
  StackFrame();
  EXPECT_EQ(m_pWelcome->GetSprite()->GetWorkCount(), 0u) << "the click ended the work";
  EXPECT_TRUE(m_pWelcome->IsInStack()) << "the box leaves in the next frame";
  LeftButton(false);
  StackFrame();
  EXPECT_FALSE(m_pWelcome->IsInStack());
  EXPECT_EQ(m_pWelcome->GetSelectOption(), 1);
}

TEST_F(WelcomeOptionTest, TheScreenBeneathIsStillDrawnAroundTheBox) {
  ASSERT_EQ(m_pWelcome->SetData("店主", "歡迎！\\n1.購買\\n2.離開", 2), S_OK);
  StackFrame();
  EXPECT_TRUE(m_pWelcome->IsSeeThrough());
  EXPECT_EQ(PixelAt(0.0f, 250.0f), kScreenColor & 0xFFFFFF) << "the screen above the box";
  EXPECT_NE(PixelAt(0.0f, -200.0f), kScreenColor & 0xFFFFFF) << "the box at the bottom";
  EXPECT_GT(m_pWelcome->GetMessageObj()->GetWordCount(), 0u);
}

TEST_F(WelcomeOptionTest, TheNameTheGreetingAndEveryOptionStandInsideTheBox) {
  for (const char* szGreeting : {"歡迎光臨！", "歡迎光臨！\\n今天想要什麼？"}) {
    ASSERT_EQ(m_pWelcome->SetData("店主", (std::string(szGreeting) + "\\n1.購買\\n2.販賣\\n3.離開").c_str(), 3), S_OK);
    const Box Frame = PictureBox(m_pWelcome->GetMessageBoxObj());
    for (XC_RenderString* pText : {m_pWelcome->GetTitleObj(), m_pWelcome->GetMessageObj()}) {
      const Box Text = TextBox(pText);
      EXPECT_TRUE(Inside(Text, Frame)) << szGreeting << ": " << Text.fTop << ".." << Text.fBottom << " in "
                                       << Frame.fTop << ".." << Frame.fBottom << " x " << Text.fLeft << ".." << Text.fRight;
    }
    m_Modules.RemoveModule(m_pWelcome.get());
  }
}

}  // namespace
