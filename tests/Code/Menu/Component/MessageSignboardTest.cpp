// The message window: its first text, its line breaking and a null message.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "Code/Menu/Component/XC_MessageSignboard.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "tests/Code/Ui/WidgetFixture.h"

using namespace WidgetTest;

namespace {

// Each test builds a fresh signboard on the test screen's render environment; only the drawing
// test pushes the screen.
class MessageSignboardTest : public WidgetScreenTest {
protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    m_pSignboard = std::make_unique<XC_MessageSignboard>();
    ASSERT_EQ(m_pSignboard->Initiate(m_pScreen->GetEnvironmentOfRender()), S_OK);
  }
  void TearDown() override {
    m_pSignboard.reset();
    WidgetScreenTest::TearDown();
  }
  // The heights of the text's lines, top first.
  std::set<float, std::greater<float>> LineHeights() {
    // A set sorted greatest first keeps one entry per distinct word y, so its size is the line
    // count and it runs from the top line down.
    std::set<float, std::greater<float>> Heights;
    XC_RenderString* pText = m_pSignboard->GetMessageObj();
    for (DWORD i = 0; i < pText->GetWordCount(); ++i) Heights.insert(pText->GetRenderWord(i)->m_vPosition.y);
    return Heights;
  }
  std::unique_ptr<XC_MessageSignboard> m_pSignboard;
};

}  // namespace

TEST_F(MessageSignboardTest, StartsHiddenWithItsPlaceholderText) {
  EXPECT_FALSE(m_pSignboard->IsShow());
  EXPECT_EQ(TextOf(m_pSignboard->GetMessageObj()), "123456789");
  EXPECT_EQ(m_pSignboard->GetMessageObj()->GetParent(), m_pSignboard->GetBoxObj());
  // A new signboard is hidden, and its placeholder text sits inside its box in render group 91.
  EXPECT_EQ(m_pSignboard->GetMessageObj()->GetRenderQueueGroup(), 91u);
  // A second build starts over.
  ASSERT_EQ(m_pSignboard->Initiate(m_pScreen->GetEnvironmentOfRender()), S_OK);
  // A second Initiate leaves two rendering objects rather than doubling them.
  EXPECT_EQ(m_pSignboard->GetRenderingObjectCount(), 2u);
}

TEST_F(MessageSignboardTest, ALongBig5MessageWrapsAtTheLineLength) {
  ASSERT_EQ(m_pSignboard->SetMessage("購買販賣訊息視窗購買販賣訊息視窗購買販賣"), S_OK);
  // Each double-byte character becomes one word, 20 in all.
  EXPECT_EQ(m_pSignboard->GetMessageObj()->GetWordCount(), 20u);
  const std::set<float, std::greater<float>> Heights = LineHeights();
  ASSERT_GE(Heights.size(), 2u);
  float fPrevious = *Heights.begin();
  for (auto it = std::next(Heights.begin()); it != Heights.end(); ++it) {
    // Consecutive lines step down exactly 23 units.
    EXPECT_FLOAT_EQ(fPrevious - *it, 23.0f);
    fPrevious = *it;
  }
  // The text object's rule: a line ends with the word that reaches 170 units.
  XC_RenderString* pText = m_pSignboard->GetMessageObj();
  // The last word is skipped because no next word can show a break after it.
  for (DWORD i = 0; i + 1 < pText->GetWordCount(); ++i) {
    const XC_RenderString::XC_RenderWord* pWord = pText->GetRenderWord(i);
    const bool bLineEnds = pText->GetRenderWord(i + 1)->m_vPosition.y != pWord->m_vPosition.y;
    EXPECT_EQ(pWord->m_vPosition.x + pWord->m_pWord->GetWidth() >= 170.0f, bLineEnds) << "word " << i;
  }
}

TEST_F(MessageSignboardTest, ANullMessageIsReportedAndEmptiesTheText) {
  // A null message still returns S_OK: the null is only logged, and the text is emptied.
  EXPECT_EQ(m_pSignboard->SetMessage(nullptr), S_OK);
  EXPECT_NE(m_Log.Text().find("szMessage"), std::string::npos) << m_Log.Text();
  EXPECT_EQ(m_pSignboard->GetMessageObj()->GetWordCount(), 0u);
}

TEST_F(MessageSignboardTest, TheFrameShowsTheWindowWithWhiteTextOnceShown) {
  constexpr DWORD kWindowColor = 0xC8BE96;
  constexpr PixelBox kWholeScreen = {0, 0, 800, 600};
  // Its top-left corner at pixel (100, 100).
  m_pSignboard->SetPosition(-300.0f, 200.0f, 0.0f);
  ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  Frame([] {});
  // An empty box means the window colour appears nowhere while the signboard is hidden.
  EXPECT_EQ(BoxOf(kWindowColor, kWholeScreen), PixelBox{});
  m_pSignboard->SetShow(TRUE);
  Frame([] {});
  const PixelBox Window = BoxOf(kWindowColor, kWholeScreen);
  EXPECT_EQ(Window.nRight - Window.nLeft, 204) << Window;
  EXPECT_EQ(Window.nBottom - Window.nTop, 140) << Window;
  // The placeholder text: one line of white glyphs 12 right of and 40 below the corner.
  const PixelBox Text = BoxOf(0xFFFFFF, Window);
  ASSERT_NE(Text, PixelBox{});
  EXPECT_NEAR(Text.nLeft, Window.nLeft + 12, 3) << Text;
  EXPECT_GE(Text.nTop, Window.nTop + 40 - 20) << Text;
  EXPECT_LE(Text.nBottom, Window.nTop + 40 + 3) << Text;
}
