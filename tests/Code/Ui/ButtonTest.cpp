// The button over a headless game screen: clicks made of injected presses and releases, and the
// pointed-at and pressed looks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Code/Ui/XC_Button.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "tests/Code/Ui/WidgetFixture.h"

using namespace WidgetTest;

namespace {

// "UI\iconYES.ant": 20 x 20, its top-left corner at the button's origin.
constexpr float kSide = 20.0f;
// Where the button stands, centre-origin; a point well inside it and one well outside.
constexpr float kButtonLeft = -100.0f, kButtonTop = 100.0f;
constexpr float kInX = kButtonLeft + kSide / 2, kInY = kButtonTop - kSide / 2;
// A point inside it below its label, where only the page's colour shows.
constexpr float kColourY = kButtonTop - kSide + 2.0f;
constexpr float kOutX = 150.0f, kOutY = -150.0f;

class ButtonTest : public WidgetScreenTest {
protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    m_pButton = std::make_unique<XC_Button>();
    ASSERT_EQ(m_pButton->Initiate(m_pScreen->GetEnvironmentOfRender(), "UI\\iconYES.ant"), S_OK);
    m_pButton->SetPosition(kButtonLeft, kButtonTop, 0.0f);
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  }
  void TearDown() override {
    m_pButton.reset();
    WidgetScreenTest::TearDown();
  }
  // One frame in which the button is polled; its answer.
  int Poll(float fElapsedTime = 0.02f) {
    int nResult = -1;
    Frame([&] { nResult = m_pButton->UpdateMouse(fElapsedTime); }, fElapsedTime);
    return nResult;
  }
  D3DXVECTOR3 PictureOffset() { return m_pButton->GetButtonAnimation()->GetLocalPosition(); }
  DWORD HighlightColor() { return m_pButton->GetEffectAnimation()->GetColor(); }

  std::unique_ptr<XC_Button> m_pButton;
};

}  // namespace

TEST_F(ButtonTest, AClickIsAPressAndAReleaseBothOverTheButton) {
  // A step of the mouse, then the answer of the frame that follows it.
  enum Step { In, Out, Down, Up };
  struct Case {
    const char* szName;
    std::vector<Step> Steps;
    std::vector<int> Answers;
  };
  const Case Cases[] = {
      {"press and release over it", {In, Down, Up}, {2, 2, 1}},
      {"press, drag off, release", {In, Down, Out, Up}, {2, 2, 0, 0}},
      {"press, drag off and back, release", {In, Down, Out, In, Up}, {2, 2, 0, 2, 2}},
      {"press outside, release over it", {Out, Down, In, Up}, {0, 0, 2, 2}},
  };
  for (const Case& Each : Cases) {
    MoveToPoint(kOutX, kOutY);
    Poll();
    for (size_t i = 0; i < Each.Steps.size(); ++i) {
      switch (Each.Steps[i]) {
        case In: MoveToPoint(kInX, kInY); break;
        case Out: MoveToPoint(kOutX, kOutY); break;
        case Down: LeftButton(true); break;
        case Up: LeftButton(false); break;
      }
      EXPECT_EQ(Poll(), Each.Answers[i]) << Each.szName << ", step " << i;
    }
  }
}

TEST_F(ButtonTest, AfterAClickThePointedAnswerComesBackWithTheNextHitTest) {
  MoveToPoint(kInX, kInY);
  EXPECT_EQ(Poll(), 2);
  LeftButton(true);
  EXPECT_EQ(Poll(), 2);
  LeftButton(false);
  EXPECT_EQ(Poll(), 1);
  // The click forgot the pointing; the very next poll tests again, without a move.
  EXPECT_EQ(Poll(), 2);
}

TEST_F(ButtonTest, AnUnclickableButtonStillAnswersPointedAndNeverClicked) {
  m_pButton->SetClickable(FALSE);
  MoveToPoint(kInX, kInY);
  EXPECT_EQ(Poll(), 2);
  for (int n = 0; n < 3; ++n) {
    LeftButton(true);
    EXPECT_EQ(Poll(), 2);
    LeftButton(false);
    EXPECT_EQ(Poll(), 2);
  }
}

TEST_F(ButtonTest, HiddenOrDisabledButtonsTakeNoInput) {
  MoveToPoint(kInX, kInY);
  for (auto Switch : {&XC_Button::Hidden, &XC_Button::Disable}) {
    (m_pButton.get()->*Switch)();
    LeftButton(true);
    EXPECT_EQ(Poll(), 0);
    LeftButton(false);
    EXPECT_EQ(Poll(), 0);
    m_pButton->Visible();
    m_pButton->Enable();
  }
}

TEST_F(ButtonTest, NoElapsedTimeFreezesTheEasingButThePressedOffsetJumps) {
  MoveToPoint(kInX, kInY);
  for (int n = 0; n < 6; ++n) EXPECT_EQ(Poll(0.0f), 2);
  // The pointed state put its highlight up at once; its offset has not moved.
  EXPECT_EQ(m_pButton->GetState(), 4);
  EXPECT_EQ(HighlightColor(), 0xFFFFFFFFu);
  EXPECT_EQ(PictureOffset(), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
  LeftButton(true);
  Poll(0.0f);
  Poll(0.0f);
  EXPECT_EQ(m_pButton->GetState(), 3);
  // 1.4 and -1.4 in whole units.
  EXPECT_EQ(PictureOffset(), D3DXVECTOR3(1.0f, -1.0f, 0.0f));
  EXPECT_EQ(HighlightColor(), 0xFFFFFFFFu);
}

TEST_F(ButtonTest, ThePointOffsetEasesToWholeUnitsAndHidingBringsBackTheNormalLook) {
  MoveToPoint(kInX, kInY);
  for (int n = 0; n < 30; ++n) Poll();
  EXPECT_EQ(PictureOffset(), D3DXVECTOR3(-1.0f, 1.0f, 0.0f));
  EXPECT_EQ(HighlightColor(), 0xFFFFFFFFu);
  m_pButton->Hidden();
  m_pButton->Visible();
  EXPECT_EQ(PictureOffset(), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(HighlightColor(), 0x00FFFFFFu);
  MoveToPoint(kOutX, kOutY);
  for (int n = 0; n < 30; ++n) EXPECT_EQ(Poll(), 0);
  EXPECT_EQ(m_pButton->GetState(), 0);
  EXPECT_EQ(HighlightColor() >> 24, 0u);
}

namespace {

// The pages of "UI\iconYES.ant".
constexpr DWORD kNormalPage = 0x3C5AC8, kPointedPage = 0xE6D23C, kPressedPage = 0xC83232;
// Where the button is looked for on the frame.
constexpr PixelBox kAround = {270, 170, 350, 250};

}  // namespace

TEST_F(ButtonTest, TheFrameShowsTheHighlightPageOfEachStateOverThePicture) {
  MoveToPoint(kOutX, kOutY);
  Poll();
  const PixelBox Normal = BoxOf(kNormalPage, kAround);
  EXPECT_EQ(Normal.nRight - Normal.nLeft, 20) << Normal;
  EXPECT_EQ(Normal.nBottom - Normal.nTop, 20) << Normal;
  EXPECT_COLOR(PixelAt(kOutX, kOutY), kScreenColor);

  // Pointed at: the highlight fades in over page 1, and the picture stands one unit left and up.
  MoveToPoint(kInX, kInY);
  for (int n = 0; n < 30; ++n) Poll();
  EXPECT_EQ(BoxOf(kPointedPage, kAround), Normal.Moved(-1, -1));
  EXPECT_EQ(BoxOf(kNormalPage, kAround), PixelBox{}) << "the highlight covers the whole picture";

  // Pressed: page 2 at full alpha at once, one unit right of and below the normal place.
  LeftButton(true);
  Poll();
  Poll();
  EXPECT_EQ(BoxOf(kPressedPage, kAround), Normal.Moved(1, 1));
  EXPECT_COLOR(PixelAt(kInX, kColourY), kPressedPage);

  // The click puts the normal look back in the same frame.
  LeftButton(false);
  EXPECT_EQ(Poll(), 1);
  EXPECT_EQ(BoxOf(kNormalPage, kAround), Normal);

  // Hidden, nothing is drawn; shown again, the normal look, although the cursor never left.
  for (int n = 0; n < 30; ++n) Poll();
  m_pButton->Hidden();
  Poll();
  EXPECT_COLOR(PixelAt(kInX, kInY), kScreenColor);
  m_pButton->Visible();
  Frame([] {});
  EXPECT_EQ(BoxOf(kNormalPage, kAround), Normal);
}

TEST_F(ButtonTest, TheHighlightEasesTowardItsColourOnlyAsTimePasses) {
  MoveToPoint(kInX, kInY);
  for (int n = 0; n < 3; ++n) Poll();
  ASSERT_EQ(m_pButton->GetState(), 4);
  m_pButton->GetEffectAnimation()->SetColor(0x40FFFFFF);
  for (int n = 0; n < 10; ++n) Poll(0.0f);
  EXPECT_EQ(HighlightColor(), 0x40FFFFFFu);
  Poll(0.02f);
  // w = 1 - 0.7^0.6: a little under a fifth of the way.
  EXPECT_NEAR(static_cast<int>(HighlightColor() >> 24), 0x40 + static_cast<int>((0xFF - 0x40) * (1.0 - std::pow(0.7, 0.6))), 1);
  // Each step truncates, so the ease stops short once a step is below one unit.
  for (int n = 0; n < 60; ++n) Poll();
  EXPECT_GE(HighlightColor() >> 24, 0xF0u);
}

TEST_F(ButtonTest, ARebuiltButtonShowsThePointedLookAgain) {
  MoveToPoint(kInX, kInY);
  for (int n = 0; n < 3; ++n) Poll();
  ASSERT_EQ(m_pButton->Initiate(m_pScreen->GetEnvironmentOfRender(), "UI\\iconYES.ant"), S_OK);
  // Without a move of the mouse: the rebuilt button tests again.
  for (int n = 0; n < 3; ++n) EXPECT_EQ(Poll(), 2);
  EXPECT_COLOR(PixelAt(kInX, kColourY), kPointedPage);
}
