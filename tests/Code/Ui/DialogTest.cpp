// The yes/no and count dialogs in a scripted run over a test screen: mouse input injected into
// the window, the module stack stepped frame by frame, the answers read by polling and from the
// messages the window received.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Code/Ui/XC_DialogAskCount.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/RenderingObject/XC_WordLineFeed.h"
#include "tests/Code/Data/SampleTables.h"
#include "tests/Code/Ui/ContentText.h"
#include "tests/Code/Ui/PointerFixture.h"
#include "tests/Code/Ui/WidgetFixture.h"

using namespace WidgetTest;

namespace {

// The city's answer message.
constexpr DWORD kAnswer = (0x0400 + 0x0650) + 2;
// "ui\askWindow.ant" is 204 x 140 with its first page at (70, -94): the window's corner stands 70
// left of and 94 above the screen's middle.  Centres of the buttons on the screen (centre-origin, y up).
constexpr Point kYes{90.0f, -14.0f}, kNo{115.0f, -14.0f};
// Points of the yes and no buttons below their labels, where only the button's colour shows.
constexpr Point kYesColour{90.0f, -22.0f}, kNoColour{115.0f, -22.0f};
constexpr Point kTenUp{24.0f, 17.0f}, kTenDown{24.0f, -13.0f}, kOneUp{46.0f, 17.0f}, kOneDown{46.0f, -13.0f};
constexpr Point kAway{300.0f, 250.0f};


template <class Dialog>
class DialogTest : public WidgetScreenTest {
protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    m_pDialog = std::make_unique<Dialog>();
    ASSERT_EQ(m_pDialog->Initiate(&m_Modules), S_OK);
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
    m_pOldMouseObj = g_pMouseObj;
    g_pMouseObj = &m_Cursor;
    MoveToPoint(kAway.fX, kAway.fY);
    StackFrame();
  }
  void TearDown() override {
    g_pMouseObj = m_pOldMouseObj;
    m_Modules.RemoveAllModules();
    m_pDialog->Finish();
    m_pDialog.reset();
    WidgetScreenTest::TearDown();
  }
public:
  // A click: to the point, press in one frame, release in the next.
  void Click(const Point& At) {
    MoveToPoint(At.fX, At.fY);
    PressAndRelease();
  }
  using WidgetScreenTest::RightClick;
  // Yes released and the right button pressed in the same frame; the messages noted from then on.
  void YesAndRightPressInOneFrame() {
  MoveToPoint(kYes.fX, kYes.fY);
  StackFrame();
  LeftButton(true);
  StackFrame();
  Posted().clear();
  LeftButton(false);
  RightButton(true);
  StackFrame();
  RightButton(false);
  StackFrame();
  }

protected:
  // The answers the window received, as their wParams.
  std::vector<WPARAM> Answers() {
    // Posted in the frame that answered; taken when the queue is read.
    WindowTestSupport::PumpMessages();
    std::vector<WPARAM> Params;
    for (const PostedMessage& Each : Posted()) {
      if (Each.uMsg == kAnswer) Params.push_back(Each.wParam);
    }
    return Params;
  }
  int StackChanges() {
    WindowTestSupport::PumpMessages();
    int n = 0;
    for (const PostedMessage& Each : Posted()) n += Each.uMsg == XM_MODULE_STACK_CHANGED;
    return n;
  }
  bool IsOpen() { return m_pDialog->IsInStack(); }

  std::unique_ptr<Dialog> m_pDialog;
  XC_Mouse m_Cursor;

private:
  XC_Mouse* m_pOldMouseObj = nullptr;
};

using YesNoTest = DialogTest<XC_DialogAskYesNo>;
using CountTest = DialogTest<XC_DialogAskCount>;

}  // namespace

TEST_F(YesNoTest, TheWindowIsShiftedByItsFirstPageAndSeenThrough) {
  EXPECT_EQ(m_pDialog->GetBoxObj()->GetLocalPosition(), D3DXVECTOR3(-70.0f, 94.0f, 0.0f));
  EXPECT_TRUE(m_pDialog->IsSeeThrough());
  EXPECT_EQ(m_pDialog->GetResult(), FALSE);
}

TEST_F(YesNoTest, EachAnswerIsPostedOnceWithItsValue) {
  struct Case {
    const char* szName;
    std::function<void(YesNoTest*)> Answer;
    WPARAM wExpected;
  };
  const Case Cases[] = {
      {"yes", [](YesNoTest* p) { p->Click(kYes); }, 1},
      {"no", [](YesNoTest* p) { p->Click(kNo); }, 0},
      {"right button away from the window", [](YesNoTest* p) { p->RightClick(); }, 0},
      {"yes again", [](YesNoTest* p) { p->Click(kYes); }, 1},
  };
  for (const Case& Each : Cases) {
    const BOOL bPrevious = m_pDialog->GetResult();
    Posted().clear();
    m_pDialog->Enable("Question", kAnswer);
    MoveToPoint(kAway.fX, kAway.fY);
    for (int n = 0; n < 20; ++n) StackFrame();
    // Open: nothing posted, the last answer kept, the screen beneath not stepped.
    EXPECT_TRUE(IsOpen()) << Each.szName;
    EXPECT_TRUE(Answers().empty()) << Each.szName;
    EXPECT_EQ(m_pDialog->GetResult(), bPrevious) << Each.szName;
    const int nScreenFrames = m_pScreen->m_nFrames;
    Each.Answer(this);
    EXPECT_FALSE(IsOpen()) << Each.szName;
    EXPECT_EQ(Answers(), std::vector<WPARAM>{Each.wExpected}) << Each.szName;
    EXPECT_EQ(static_cast<WPARAM>(m_pDialog->GetResult()), Each.wExpected) << Each.szName;
    EXPECT_EQ(m_Modules.GetTopModule(), m_pScreen.get());
    EXPECT_GT(m_pScreen->m_nFrames, nScreenFrames) << "the screen is stepped again once the dialog closed";
    for (int n = 0; n < 5; ++n) StackFrame();
    EXPECT_EQ(Answers().size(), 1u) << Each.szName;
  }
}

TEST_F(YesNoTest, TheScreenBeneathIsNotSteppedWhileTheQuestionIsOpen) {
  m_pDialog->Enable("Question");
  const int nScreenFrames = m_pScreen->m_nFrames;
  for (int n = 0; n < 50; ++n) StackFrame();
  EXPECT_EQ(m_pScreen->m_nFrames, nScreenFrames);
  Click(kYes);
  EXPECT_EQ(m_pDialog->GetResult(), TRUE);
  EXPECT_TRUE(Answers().empty()) << "a polled question posts nothing";
}

TEST_F(YesNoTest, AYesAndARightPressInOneFrameGiveOneAnswer) {
  m_pDialog->Enable("Question", kAnswer);
  YesAndRightPressInOneFrame();
  EXPECT_EQ(Answers(), std::vector<WPARAM>{1});
  EXPECT_EQ(m_pDialog->GetResult(), TRUE);
  EXPECT_EQ(StackChanges(), 1);
}

TEST_F(YesNoTest, ASecondQuestionWhileOpenReplacesTheTextAndClosesOnce) {
  m_pDialog->Enable("First", kAnswer);
  StackFrame();
  m_pDialog->Enable("Second question", kAnswer);
  EXPECT_EQ(m_Modules.GetModuleCount(), 2u);
  EXPECT_EQ(TextOf(m_pDialog->GetMessageObj()), "Second question");
  Posted().clear();
  Click(kNo);
  EXPECT_EQ(Answers(), std::vector<WPARAM>{0});
  EXPECT_EQ(StackChanges(), 1);
  EXPECT_EQ(m_Modules.GetModuleCount(), 1u);
}

TEST_F(YesNoTest, TheCursorShowsWhileTheQuestionIsOpen) {
  for (const BOOL bBefore : {FALSE, TRUE}) {
    m_Cursor.SetShow(bBefore);
    m_pDialog->Enable("Question");
    EXPECT_EQ(m_Cursor.GetShow(), TRUE);
    RightClick();
    EXPECT_EQ(m_Cursor.GetShow(), bBefore);
  }
  // Without a cursor picture the question still works.
  g_pMouseObj = nullptr;
  m_pDialog->Enable("Question");
  Click(kYes);
  EXPECT_EQ(m_pDialog->GetResult(), TRUE);
  EXPECT_TRUE(m_Log.Text().find("g_pMouseObj") != std::string::npos);
}

TEST_F(YesNoTest, ANullQuestionIsReportedAndEmptiesTheText) {
  m_pDialog->Enable(nullptr);
  EXPECT_TRUE(m_Log.Text().find("szMessage") != std::string::npos) << m_Log.Text();
  EXPECT_EQ(m_pDialog->GetMessageObj()->GetWordCount(), 0u);
  RightClick();
}

TEST_F(CountTest, TheArrowsStepTheDigitsAndTheCountStaysWithinTheMaximum) {
  struct Case {
    const char* szName;
    DWORD dwMaxCount;
    std::vector<Point> Clicks;
    DWORD dwCount, dwTen, dwOne;
  };
  const Case Cases[] = {
      {"starts at 1", 99, {}, 1, 0, 1},
      {"maximum 0", 0, {kTenUp, kOneUp, kTenDown, kOneDown}, 0, 0, 0},
      {"250 acts as 99", 250, {kTenDown, kOneDown, kOneDown}, 99, 9, 9},
      {"maximum 5: tens up from 1", 5, {kTenUp}, 5, 0, 5},
      {"ones up from 19", 99, {kTenUp, kOneUp, kOneUp, kOneUp, kOneUp, kOneUp, kOneUp, kOneUp, kOneUp, kOneUp}, 10, 1, 0},
      {"ones down from 10", 99, {kTenUp, kOneDown, kOneDown}, 19, 1, 9},
      {"tens down from 3", 99, {kOneUp, kOneUp, kTenDown}, 93, 9, 3},
      {"tens down from 3, maximum 50", 50, {kOneUp, kOneUp, kTenDown}, 50, 5, 0},
  };
  for (const Case& Each : Cases) {
    m_pDialog->Enable("Buy", 1, Each.dwMaxCount, kAnswer);
    for (const Point& At : Each.Clicks) Click(At);
    EXPECT_EQ(m_pDialog->GetCount(), Each.dwCount) << Each.szName;
    EXPECT_EQ(m_pDialog->GetTen(), Each.dwTen) << Each.szName;
    EXPECT_EQ(m_pDialog->GetOne(), Each.dwOne) << Each.szName;
    EXPECT_EQ(m_pDialog->GetMaxCount(), std::min<DWORD>(Each.dwMaxCount, 99)) << Each.szName;
    EXPECT_EQ(TextOf(m_pDialog->GetTenObj()), std::to_string(Each.dwTen)) << Each.szName;
    EXPECT_EQ(TextOf(m_pDialog->GetOneObj()), std::to_string(Each.dwOne)) << Each.szName;
    EXPECT_EQ(TextOf(m_pDialog->GetMoneyObj()), std::to_string(Each.dwCount) + " G") << Each.szName;
    EXPECT_TRUE(IsOpen()) << Each.szName;
    Posted().clear();
    Click(kYes);
    EXPECT_EQ(Answers(), std::vector<WPARAM>{Each.dwCount}) << Each.szName;
    EXPECT_EQ(m_pDialog->GetCount(), Each.dwCount) << Each.szName;
  }
}

TEST_F(CountTest, NoOrTheRightButtonAnswerZeroAfterArrowClicks) {
  for (bool bRight : {false, true}) {
    m_pDialog->Enable("Sell", 7, 99, kAnswer);
    Click(kOneUp);
    Click(kTenUp);
    EXPECT_EQ(m_pDialog->GetCount(), 12u);
    Posted().clear();
    if (bRight) {
      RightClick();
    } else {
      Click(kNo);
    }
    EXPECT_EQ(m_pDialog->GetCount(), 0u);
    EXPECT_EQ(Answers(), std::vector<WPARAM>{0});
  }
}

TEST_F(CountTest, AYesAndARightPressInOneFrameGiveOneAnswer) {
  m_pDialog->Enable("Buy", 3, 99, kAnswer);
  Click(kOneUp);
  YesAndRightPressInOneFrame();
  EXPECT_EQ(Answers(), std::vector<WPARAM>{2});
  EXPECT_EQ(m_pDialog->GetCount(), 2u);
  EXPECT_EQ(StackChanges(), 1);
}

TEST_F(CountTest, ThePriceCaptionIsTheCountTimesThePriceUnsigned) {
  struct Case {
    DWORD dwPrice, dwMaxCount;
    std::vector<Point> Clicks;
    const char* szCaption;
  };
  const Case Cases[] = {
      {120, 99, {kOneUp, kOneUp}, "360 G"},
      {120, 0, {}, "0 G"},
      // 99 x 0xFFFFFFFF does not fit in 32 bits.
      {0xFFFFFFFFu, 99, {kTenDown, kOneDown, kOneDown}, "425201762205 G"},
  };
  for (const Case& Each : Cases) {
    m_pDialog->Enable("Buy", Each.dwPrice, Each.dwMaxCount);
    for (const Point& At : Each.Clicks) Click(At);
    EXPECT_EQ(TextOf(m_pDialog->GetMoneyObj()), Each.szCaption);
    RightClick();
  }
}

TEST_F(CountTest, TheArrowsStandStillAndYesAndNoMove) {
  m_pDialog->Enable("Buy", 1, 99);
  for (XC_Button* pButton : {m_pDialog->GetTenUpButton(), m_pDialog->GetYesButton()}) {
    const bool bArrow = pButton != m_pDialog->GetYesButton();
    const Point At = bArrow ? kTenUp : kYes;
    MoveToPoint(At.fX, At.fY);
    for (int n = 0; n < 30; ++n) StackFrame();
    LeftButton(true);
    StackFrame();
    StackFrame();
    const D3DXVECTOR3 vOffset = pButton->GetButtonAnimation()->GetLocalPosition();
    EXPECT_EQ(vOffset, bArrow ? D3DXVECTOR3(0.0f, 0.0f, 0.0f) : D3DXVECTOR3(1.0f, -1.0f, 0.0f));
    LeftButton(false);
    MoveToPoint(kAway.fX, kAway.fY);
    StackFrame();
  }
}

namespace {

// The flat colours of the sample window and of the first pages of the yes and no buttons.
constexpr DWORD kWindowColor = 0xC8BE96, kYesNormal = 0x3C5AC8, kNoNormal = 0x963CA0;
// The normal and pressed pages of the arrows and of yes and no.
constexpr DWORD kUpNormal = 0x3CA0A0, kUpPressed = 0xA0285A, kDownNormal = 0x64783C, kDownPressed = 0x282878;
constexpr DWORD kYesPressed = 0xC83232, kNoPressed = 0x781E1E;
constexpr PixelBox kWholeScreen = {0, 0, 800, 600};

}  // namespace

TEST_F(YesNoTest, TheFrameShowsTheWindowAtItsPagesPointOverTheScreenBeneathWhileOpen) {
  m_pDialog->Enable("Question", kAnswer);
  StackFrame();
  // 204 x 140, its first page's point (70, -94) put on the screen's centre.
  EXPECT_EQ(BoxOf(kWindowColor, kWholeScreen), (PixelBox{330, 206, 534, 346}));
  EXPECT_COLOR(PixelAt(kYesColour.fX, kYesColour.fY), kYesNormal);
  EXPECT_COLOR(PixelAt(kNoColour.fX, kNoColour.fY), kNoNormal);
  // Each carries its label, drawn in white.
  for (const DWORD dwButton : {kYesNormal, kNoNormal}) {
    const PixelBox Button = BoxOf(dwButton, kWholeScreen);
    EXPECT_GT(Button.nRight - Button.nLeft, 15);
    EXPECT_NE(BoxOf(0xFFFFFF, Button), PixelBox{}) << std::hex << dwButton;
  }
  // The screen beneath is drawn all round the window.
  for (const Point& Around : {Point{-200.0f, 0.0f}, Point{250.0f, 0.0f}, Point{50.0f, 150.0f}, Point{50.0f, -150.0f}}) {
    EXPECT_COLOR(PixelAt(Around.fX, Around.fY), kScreenColor);
  }
  Click(kNo);
  EXPECT_EQ(BoxOf(kWindowColor, kWholeScreen), PixelBox{});
  EXPECT_COLOR(PixelAt(0.0f, 0.0f), kScreenColor);
}

TEST_F(CountTest, TheFrameShowsTheArrowsStandingStillWhilePressedAndYesMoving) {
  m_pDialog->Enable("Buy", 1, 99);
  StackFrame();
  struct Case {
    Point At;
    DWORD dwNormal, dwPressed;
    int nShift;
    int nReach;  // short of the neighbouring arrow
  };
  const Case Cases[] = {{kTenUp, kUpNormal, kUpPressed, 0, 10},
                        {kOneDown, kDownNormal, kDownPressed, 0, 10},
                        {kYes, kYesNormal, kYesPressed, 1, 15},
                        {kNo, kNoNormal, kNoPressed, 1, 15}};
  for (const Case& Each : Cases) {
    const int nX = static_cast<int>(400.0f + Each.At.fX), nY = static_cast<int>(300.0f - Each.At.fY);
    const PixelBox Around = {nX - Each.nReach, nY - Each.nReach, nX + Each.nReach, nY + Each.nReach};
    const PixelBox Normal = BoxOf(Each.dwNormal, Around);
    ASSERT_NE(Normal, PixelBox{});
    MoveToPoint(Each.At.fX, Each.At.fY);
    StackFrame();
    LeftButton(true);
    StackFrame();
    StackFrame();
    EXPECT_EQ(BoxOf(Each.dwPressed, Around), Normal.Moved(Each.nShift, Each.nShift));
    MoveToPoint(kAway.fX, kAway.fY);
    LeftButton(false);
    StackFrame();
    StackFrame();
  }
  EXPECT_TRUE(IsOpen());
}

TEST_F(YesNoTest, ALongRunOfQuestionsAnswersEachOnceAndDrawsTheSameWindow) {
  constexpr DWORD kYesPointed = 0xE6D23C;
  constexpr int kQuestions = 120;
  std::vector<WPARAM> Expected;
  Posted().clear();
  const DWORD dwObjects = m_pDialog->GetPainter()->GetRenderObjCount_Total();
  PixelBox FirstWindow, LastWindow;
  DWORD dwLastPointed = 0;
  for (int nQuestion = 0; nQuestion < kQuestions; ++nQuestion) {
    m_pDialog->Enable("Question", kAnswer);
    // The cursor wanders over both buttons and away before the answer.
    for (const Point& At : {kYes, kAway, kNo, kAway, kYes}) {
      MoveToPoint(At.fX, At.fY);
      for (int n = 0; n < 3; ++n) StackFrame();
    }
    if (nQuestion == 0) FirstWindow = BoxOf(kWindowColor, kWholeScreen);
    if (nQuestion == kQuestions - 1) {
      LastWindow = BoxOf(kWindowColor, kWholeScreen);
      dwLastPointed = PixelAt(kYesColour.fX, kYesColour.fY);
    }
    switch (nQuestion % 3) {
      case 0: Click(kYes); Expected.push_back(1); break;
      case 1: Click(kNo); Expected.push_back(0); break;
      default: RightClick(); Expected.push_back(0); break;
    }
    ASSERT_FALSE(IsOpen()) << nQuestion;
  }
  EXPECT_EQ(Answers(), Expected);
  EXPECT_EQ(LastWindow, FirstWindow);
  EXPECT_COLOR(dwLastPointed, kYesPointed);
  EXPECT_EQ(m_pDialog->GetPainter()->GetRenderObjCount_Total(), dwObjects);
}

namespace {

// The characters of each drawn line of the dialog's question, blanks left out, top line first.
std::vector<int> InkedPerLine(XC_RenderString* pText) {
  std::map<float, int, std::greater<float>> Lines;
  for (DWORD i = 0; i < pText->GetWordCount(); ++i) {
    const XC_RenderString::XC_RenderWord* pWord = pText->GetRenderWord(i);
    if (dynamic_cast<const XC_WordLineFeed*>(pWord->m_pWord)) continue;
    const std::string strName = pWord->m_pWord->GetName();
    Lines[pWord->m_vPosition.y] += strName == " " || strName == SampleTables::kSpace ? 0 : 1;
  }
  std::vector<int> Counts;
  for (const auto& [fY, nCount] : Lines) Counts.push_back(nCount);
  return Counts;
}

// Every question of the sample's game texts as the dialog draws it: no line holds only the last
// one or two characters of a sentence (a lone "嗎？" or "？").  A name filled in is three
// characters long, as the sample's names mostly are.
TEST_F(YesNoTest, NoSampleQuestionLeavesItsLastCharactersAloneOnALine) {
  const std::string strTexts = SampleTables::ReadSample("GameData/GameText.txt");
  const std::string strQuestion = "\xA1\x48", strName = "\xAA\x4C\xBE\xE5\xAD\xB7";
  const ContentFonts Fonts(strTexts + strName);
  // A dialog of its own, whose text takes the fonts that hold the sample's characters.
  XC_DialogAskYesNo Dialog;
  ASSERT_EQ(Dialog.Initiate(&m_Modules), S_OK);
  size_t nStart = 0;
  for (int nID = 0; nStart < strTexts.size(); ++nID) {
    const size_t nEnd = std::min(strTexts.find("\r\n", nStart), strTexts.size());
    std::string strText = strTexts.substr(nStart, nEnd - nStart);
    nStart = nEnd + 2;
    if (strText.find(strQuestion) == std::string::npos) continue;
    for (size_t nAt = strText.find("%s"); nAt != std::string::npos; nAt = strText.find("%s", nAt))
      strText.replace(nAt, 2, strName);
    Dialog.Enable(strText.c_str(), kAnswer);
    const std::vector<int> Counts = InkedPerLine(Dialog.GetMessageObj());
    EXPECT_GT(*std::min_element(Counts.begin(), Counts.end()), 2)
        << "game text " << nID << ": " << TestSupport::Utf8Of(Lines(Dialog.GetMessageObj())) << ", characters per line "
        << ::testing::PrintToString(Counts);
  }
  Click(kNo);
  Dialog.Finish();
}

}  // namespace
