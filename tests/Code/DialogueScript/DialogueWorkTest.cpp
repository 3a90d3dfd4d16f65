// The talk and option works stepped in frames of chosen lengths, with the keyboard and the mouse
// as the player uses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Code/DialogueScript/XC_DialogueScriptWork_Dialogue.h"
#include "Code/DialogueScript/XC_DialogueScriptWork_Option.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "tests/Code/DialogueScript/DialogueFixture.h"

namespace {

using namespace DialogueTest;

// The talk string's place and box; the arrow stands 20 right of the box, 92 below the first row.
constexpr float kStringX = -200.0f;
// The arrow's point works out to x = -200 + 300 + 20 = 120 and y = 100 - 92 = 8.
constexpr float kStringY = 100.0f;
constexpr float kLineLength = 300.0f;
constexpr float kArrowX = kStringX + kLineLength + 20.0f;
constexpr float kArrowY = kStringY - 92.0f;

// The three inputs that can hurry or end a talk.
enum XE_Advance { AD_Space, AD_LeftButton, AD_RightButton };

// Holds one string made outside any scene; each work is handed that string directly instead of
// looking it up by name.
class DialogueWorkTest : public DialogueScreenTest {
protected:
  void SetUp() override {
    DialogueScreenTest::SetUp();
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
    // Made after the fonts, which a string takes as it is made.
    m_pString = std::make_unique<XC_RenderString>();
    m_pString->SetEnvironmentOfRender(m_pScreen->GetEnvironmentOfRender());
    m_pString->SetCoordinateSystem(CS_Screen);
    m_pString->SetPosition(kStringX, kStringY, 0.0f);
    // The 300-wide line sets where the arrow lies, and auto line feed wraps long lines inside that
    // width.
    m_pString->SetLineMaxLength(kLineLength);
    m_pString->SetAutoLineFeed(TRUE);
    m_pString->SetShow(TRUE);
  }
  // The string's words go before the fonts they come from.
  void TearDown() override {
    m_pString.reset();
    DialogueScreenTest::TearDown();
  }

  // The test sets the work's string pointer and line itself. The string's words are already
  // counted by the time this returns.
  std::unique_ptr<XC_DialogueScriptWork_Dialogue> Talk(const char* szLine) {
    auto pWork = std::make_unique<XC_DialogueScriptWork_Dialogue>();
    pWork->m_pRenderStringObj = m_pString.get();
    pWork->m_stringDialogue = szLine;
    pWork->BeginWork();
    // A sprite steps a work it begins at once.
    EXPECT_EQ(pWork->UpdateWork(0.0f), 0u);
    return pWork;
  }
  // One frame of the talk work with the input of the frame.
  DWORD Step(XC_SpriteWorkBase* pWork, float fElapsedTime) {
    ReadInput();
    const DWORD dwDone = pWork->UpdateWork(fElapsedTime);
    m_Mouse.ClearEvents();
    return dwDone;
  }
  // One frame in which the player presses the advance input once.
  DWORD StepPressing(XC_SpriteWorkBase* pWork, XE_Advance eAdvance, float fElapsedTime) {
    if (eAdvance == AD_Space) WindowTestSupport::DirectInputKey(DIK_SPACE, true);
    if (eAdvance == AD_LeftButton) m_Mouse.MsgProc(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    if (eAdvance == AD_RightButton) m_Mouse.MsgProc(WM_RBUTTONDOWN, MK_RBUTTON, 0);
    const DWORD dwDone = Step(pWork, fElapsedTime);
    if (eAdvance == AD_Space) WindowTestSupport::DirectInputKey(DIK_SPACE, false);
    m_Mouse.MsgProc(eAdvance == AD_RightButton ? WM_RBUTTONUP : WM_LBUTTONUP, 0, 0);
    ReadInput();
    m_Mouse.ClearEvents();
    return dwDone;
  }
  // Draws the scene and samples the arrow's pixel; a colour near either entry of kArrowColors
  // counts as shown.
  bool ArrowShown() {
    Draw();
    const DWORD dwPixel = PixelAt(kArrowX, kArrowY);
    return Near(dwPixel, kArrowColors[0]) || Near(dwPixel, kArrowColors[1]);
  }
  // The number of words revealed so far, which can differ from GetWordCount.
  DWORD Shown() { return m_pString->GetShowWordCount(); }

  std::unique_ptr<XC_RenderString> m_pString;
};

}  // namespace

// Word counts: three characters give 3; a real line feed counts as a word (3); an escaped "\\n"
// also counts (4); a colour tag adds no words (2). A 0.05 step reveals nothing, then a 0.1 step
// reveals one word, not two, so leftover time is dropped.
TEST_F(DialogueWorkTest, EachWordAndEachLineFeedTakesOneStepOfATenthAndThenTheArrowShows) {
  const struct {
    const char* szLine;
    DWORD dwWords;
  } kCases[] = {{"購買販", 3}, {"A\nB", 3}, {"A\\nBC", 4}, {"#Color 0xFF00FF00#AB", 2}};
  for (const auto& Case : kCases) {
    auto pWork = Talk(Case.szLine);
    ASSERT_EQ(m_pString->GetWordCount(), Case.dwWords) << Case.szLine;
    EXPECT_EQ(Shown(), 0u) << Case.szLine;
    EXPECT_EQ(Step(pWork.get(), 0.05f), 0u);
    EXPECT_EQ(Shown(), 0u) << "half an interval draws nothing: " << Case.szLine;
    EXPECT_EQ(Step(pWork.get(), 0.1f), 0u);
    EXPECT_EQ(Shown(), 1u) << "no remainder is carried: " << Case.szLine;
    for (DWORD dwWord = 2; dwWord <= Case.dwWords; ++dwWord) {
      EXPECT_FALSE(ArrowShown()) << Case.szLine << " at word " << dwWord;
      EXPECT_EQ(Step(pWork.get(), 0.1f), 0u);
      EXPECT_EQ(Shown(), dwWord) << Case.szLine;
    }
    EXPECT_TRUE(ArrowShown()) << Case.szLine;
    EXPECT_EQ(Step(pWork.get(), 0.1f), 0u) << "the complete line waits for the player";
  }
}

TEST_F(DialogueWorkTest, TheAdvanceInputHurriesAfterAFewHundredthsAndEndsAfterATenth) {
  for (const XE_Advance eAdvance : {AD_Space, AD_LeftButton, AD_RightButton}) {
    auto pWork = Talk("購買販");
    EXPECT_EQ(Step(pWork.get(), 0.02f), 0u);
    EXPECT_EQ(StepPressing(pWork.get(), eAdvance, 0.03f), 0u);
    EXPECT_EQ(Shown(), 0u) << "at 0.02 s the press does nothing, input " << eAdvance;
    EXPECT_EQ(StepPressing(pWork.get(), eAdvance, 0.01f), 0u);
    EXPECT_GE(Shown(), 3u) << "at 0.05 s it completes the line, input " << eAdvance;
    EXPECT_TRUE(ArrowShown()) << eAdvance;
    EXPECT_EQ(StepPressing(pWork.get(), eAdvance, 0.02f), 0u) << "at 0.06 s nothing, input " << eAdvance;
    EXPECT_EQ(Step(pWork.get(), 0.03f), 0u);
    EXPECT_EQ(StepPressing(pWork.get(), eAdvance, 0.02f), 1u) << "at 0.11 s the work ends, input " << eAdvance;
  }
}

// Steps of 0.03 start at 0, 0.03, 0.06, 0.09 and 0.12. The held key completes the eight-word line
// by the third step and ends the work on the fifth, the first step that starts past 0.1.
TEST_F(DialogueWorkTest, EitherCtrlKeyHeldEndsTheWorkAtItsFirstStepPastATenth) {
  for (const DWORD dwKey : {DIK_LCONTROL, DIK_RCONTROL}) {
    auto pWork = Talk("購買販Hello");
    ASSERT_TRUE(WindowTestSupport::DirectInputKey(dwKey, true));
    const DWORD adwExpected[] = {0, 0, 0, 0, 1};
    for (int nStep = 0; nStep < 5; ++nStep) {
      EXPECT_EQ(Step(pWork.get(), 0.03f), adwExpected[nStep]) << "key " << dwKey << " step " << nStep;
      if (nStep == 2) {
        EXPECT_TRUE(ArrowShown()) << "completed at 0.06 s";
      }
    }
    // The key is released and read so the next key in the loop starts from an unheld state.
    WindowTestSupport::DirectInputKey(dwKey, false);
    ReadInput();
  }
}

// EndWork sets the shown count to at least 255. Five words show 255, while 300 words show their
// full count.
TEST_F(DialogueWorkTest, TheEndShowsEveryWordEvenOfALineLongerThan255) {
  for (const size_t nLength : {size_t{5}, size_t{300}}) {
    auto pWork = Talk(std::string(nLength, 'A').c_str());
    pWork->EndWork();
    EXPECT_EQ(Shown(), std::max<DWORD>(255, m_pString->GetWordCount())) << nLength;
    EXPECT_GE(Shown(), nLength);
  }
}

// Both works are on the stack with no string pointer. Each reports the missing string and ends on
// its first update.
TEST_F(DialogueWorkTest, WorksWithoutAStringReportAndEndAtTheirFirstStep) {
  XC_DialogueScriptWork_Dialogue Talk;
  XC_DialogueScriptWork_Option Option;
  XC_SpriteWorkBase* const Works[] = {&Talk, &Option};
  for (XC_SpriteWorkBase* pWork : Works) {
    pWork->BeginWork();
    EXPECT_EQ(pWork->UpdateWork(0.02f), 1u);
    pWork->EndWork();
  }
  EXPECT_TRUE(Reported("( m_pRenderStringObj ) failed"));
}

// Fills the string with three escaped rows. The listener receives the chosen row's number,
// starting from 1 for the first row below the string's point.
class OptionWorkTest : public DialogueWorkTest {
protected:
  void SetUp() override {
    DialogueWorkTest::SetUp();
    ASSERT_EQ(m_pString->SetString("AA\\nBB\\nCC", 0xFFFFFFFF), S_OK);
  }
  std::unique_ptr<XC_DialogueScriptWork_Option> Option(DWORD dwItemCount = 3) {
    auto pWork = std::make_unique<XC_DialogueScriptWork_Option>();
    pWork->m_pRenderStringObj = m_pString.get();
    pWork->m_dwItemCount = dwItemCount;
    pWork->AddAddressee(&m_Listener, 7, 0);
    pWork->BeginWork();
    return pWork;
  }
  // The pointer at (dx, dy) from the string's point, in a frame of its own: row 0 lies below that
  // point, one line interval high (the string's first line, above it, chooses nothing).
  DWORD MoveTo(XC_SpriteWorkBase* pWork, float fDX, float fDY) {
    // Maps the offset to mouse pixels: x = 400 - 200 + dx and y = 300 - 100 + dy. SetMoved makes
    // the work treat this frame as a pointer move.
    m_Mouse.SetPosition(400.0f + kStringX + fDX, 300.0f - kStringY + fDY);
    m_Mouse.SetMoved(TRUE);
    const DWORD dwDone = pWork->UpdateWork(0.02f);
    m_Mouse.ClearEvents();
    return dwDone;
  }
  // The button is pressed, one update runs, and the button is released with no update after the
  // release.
  DWORD Click(XC_SpriteWorkBase* pWork) {
    m_Mouse.MsgProc(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    const DWORD dwDone = pWork->UpdateWork(0.02f);
    m_Mouse.MsgProc(WM_LBUTTONUP, 0, 0);
    m_Mouse.ClearEvents();
    return dwDone;
  }

  Listener m_Listener;
};

// Columns 0 to 300 are inside the box, and -1 or 301 are outside. Rows: dy 0 to 22 is row 1, 23 is
// row 2, and 68 is still row 3, but 69 or -1 chooses nothing. A choice sends one message and ends
// the work (Click returns 1).
TEST_F(OptionWorkTest, ARowIsChosenByPointingAndClickingWithinItsBox) {
  const struct {
    float fDX, fDY;
    DWORD dwMessage;  // 0: nothing chosen
  } kCases[] = {
      {kLineLength, 22.0f, 1}, {0.0f, 0.0f, 1},      {150.0f, 23.0f, 2},   {10.0f, 68.0f, 3},
      {10.0f, 69.0f, 0},       {kLineLength + 1.0f, 10.0f, 0}, {-1.0f, 10.0f, 0}, {10.0f, -1.0f, 0},
  };
  for (const auto& Case : kCases) {
    m_Listener.m_Messages.clear();
    auto pWork = Option();
    EXPECT_EQ(MoveTo(pWork.get(), Case.fDX, Case.fDY), 0u);
    EXPECT_EQ(Click(pWork.get()), Case.dwMessage ? 1u : 0u) << Case.fDX << " , " << Case.fDY;
    const std::vector<DWORD> Expected = Case.dwMessage ? std::vector<DWORD>{Case.dwMessage} : std::vector<DWORD>{};
    EXPECT_EQ(m_Listener.m_Messages, Expected) << Case.fDX << " , " << Case.fDY;
    pWork->EndWork();
  }
}

// A position set without SetMoved is never taken as pointing, and an item count of 0 leaves no row
// to choose.
TEST_F(OptionWorkTest, AClickWithoutAMoveOrOverNoSelectableRowChoosesNothing) {
  auto pWork = Option();
  m_Mouse.SetPosition(400.0f + kStringX + 10.0f, 300.0f - kStringY + 10.0f);
  EXPECT_EQ(Click(pWork.get()), 0u) << "the pointer never moved onto the row";
  pWork->EndWork();
  auto pNoRows = Option(0);
  EXPECT_EQ(MoveTo(pNoRows.get(), 10.0f, 10.0f), 0u);
  EXPECT_EQ(Click(pNoRows.get()), 0u) << "no row can be chosen";
  pNoRows->EndWork();
  EXPECT_TRUE(m_Listener.m_Messages.empty());
}

// BeginWork shows and enables the cursor, and EndWork restores the show and enable flags
// separately, whatever they were before.
TEST_F(OptionWorkTest, TheCursorShowsDuringTheChoiceAndIsPutBackAfterIt) {
  const struct {
    BOOL bShow, bEnable;
  } kBefore[] = {{FALSE, FALSE}, {TRUE, FALSE}, {FALSE, TRUE}};
  for (const auto& Before : kBefore) {
    m_Cursor.SetShow(Before.bShow);
    m_Cursor.SetEnable(Before.bEnable);
    auto pWork = Option();
    EXPECT_TRUE(m_Cursor.GetShow() && m_Cursor.GetEnable());
    pWork->EndWork();
    EXPECT_EQ(m_Cursor.GetShow(), Before.bShow);
    EXPECT_EQ(m_Cursor.GetEnable(), Before.bEnable);
  }
}
