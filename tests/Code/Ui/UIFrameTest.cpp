// The tabbed frame on the sample's data: a two-page test frame opened over a test screen, its
// member choice, arrows, tabs, close question, gold and play time, and a long run of changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataPersonTeam.h"
#include "Code/Ui/XC_UIFrame.h"
#include "Code/Ui/XC_UIPage.h"
#include "GameProgram/Painter/XC_Painter.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "tests/Code/Ui/PointerFixture.h"
#include "tests/Code/Ui/TestFrame.h"

using namespace WidgetTest;

namespace {

// The frame is built before the screen is pushed, and Enable later pushes it above the screen.
class UIFrameTest : public DataScreenTest {
protected:
  void SetUp() override {
    DataScreenTest::SetUp();
    m_pFrame = std::make_unique<TestFrame>();
    // Build adds both pages even when Initiate fails, and returns Initiate's result.
    ASSERT_EQ(m_pFrame->Build(&m_Modules), S_OK) << m_Log.Text();
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  }
  void TearDown() override {
    // Modules are removed before the frame is destroyed, so the manager keeps no pointer to a
    // freed module.
    m_Modules.RemoveAllModules();
    m_pFrame.reset();
    DataScreenTest::TearDown();
  }

  // Opened on a team of the given work states, a frame drawn.
  void Open(std::initializer_list<int32_t> WorkStates, int32_t nTeamNumber, DWORD dwMask = 0) {
    MakeTeam(Team_Ally, WorkStates);
    ASSERT_EQ(m_pFrame->Enable(Team_Ally, nTeamNumber, dwMask), S_OK) << m_Log.Text();
    StackFrame();
  }
  int32_t Member() const { return m_pFrame->GetPersonData()->nTeamNumber; }
  std::string Line(XC_PersonOutline::XE_Line eLine) { return TextOf(m_pFrame->GetPersonOutline()->GetLine(eLine)); }

  std::unique_ptr<TestFrame> m_pFrame;
};

TEST_F(UIFrameTest, OpensOnTheAskedMemberElseTheFirstAtWork) {
  struct Case {
    std::initializer_list<int32_t> WorkStates;
    int32_t nTeamNumber, nExpected;
    bool bAllLeft;
  };
  // Case 1 opens the asked member 0. In {0, 2, 1} member 7 does not exist, so the frame takes the
  // first member with a nonzero work state, member 1. In {0, 0} nobody works: "All Person Leave"
  // is reported and member 0 opens, still with S_OK.
  const Case Cases[] = {{{1, 1}, 0, 0, false}, {{0, 2, 1}, 7, 1, false}, {{0, 0}, 5, 0, true}};
  for (const Case& Each : Cases) {
    // Only reports made after this mark count, so one case's report cannot satisfy the next case.
    const size_t nMark = ReportMark();
    MakeTeam(Team_Player, Each.WorkStates);
    ASSERT_EQ(m_pFrame->Enable(Team_Player, Each.nTeamNumber), S_OK);
    EXPECT_EQ(Member(), Each.nExpected) << Each.nTeamNumber;
    EXPECT_EQ(ReportsSince(nMark).find("GetPerson Error , All Person Leave") != std::string::npos, Each.bAllLeft);
    EXPECT_EQ(g_pUIFrame, m_pFrame.get());
    EXPECT_EQ(m_Modules.GetTopModule(), m_pFrame.get());
    // Each case pops the frame, so the next Enable pushes it again.
    ASSERT_EQ(m_pFrame->PopModule(), S_OK);
  }
  // A team that does not exist, or an empty one, opens nothing.
  EXPECT_EQ(m_pFrame->Enable(0x70000, 0), E_FAIL);
  MakeTeam(Team_Ally, {});
  EXPECT_EQ(m_pFrame->Enable(Team_Ally, 0), E_FAIL);
  // The two failed Enable calls leave the frame out of the stack.
  EXPECT_FALSE(m_pFrame->IsInStack());
}

TEST_F(UIFrameTest, TheMaskIsTheAskedOneWhenTheMemberSharesABitElseTheMembersOwn) {
  struct Case {
    int32_t nWorkState;
    DWORD dwMask, dwExpected;
  };
  // When the state and the mask share a bit, the asked mask is kept: 3 & 1 gives 1, 6 & 2 gives 2.
  // Otherwise the member's own state is used: 2 with mask 1 gives 2, 1 with mask 0 gives 1. State
  // 0 with mask 0 ends with 1.
  for (const Case& Each : {Case{1, 0, 1}, Case{2, 1, 2}, Case{3, 1, 1}, Case{6, 2, 2}, Case{6, 5, 5}, Case{0, 0, 1}}) {
    MakeTeam(Team_Ally, {Each.nWorkState});
    ASSERT_EQ(m_pFrame->Enable(Team_Ally, 0, Each.dwMask), S_OK);
    EXPECT_EQ(m_pFrame->GetWorkStateMask(), Each.dwExpected) << Each.nWorkState << " & " << Each.dwMask;
    ASSERT_EQ(m_pFrame->PopModule(), S_OK);
  }
}

TEST_F(UIFrameTest, ArrowsWrapBothWaysOverTheMembersSharingABit) {
  // Member 0's state 1 sets the mask to 1, so only members 0, 2 and 4 (states 1, 1, 3) share a
  // bit. Right steps 0→2→4→0→2, and left walks back 2→0→4→2→0, skipping members 1 and 3.
  Open({1, 2, 1, 0, 3}, 0);
  std::vector<int32_t> Right, Left;
  for (int i = 0; i < 4; ++i) {
    ClickButton(m_pFrame->GetPersonOutline()->GetArrowRight());
    Right.push_back(Member());
  }
  for (int i = 0; i < 4; ++i) {
    ClickButton(m_pFrame->GetPersonOutline()->GetArrowLeft());
    Left.push_back(Member());
  }
  EXPECT_EQ(Right, (std::vector<int32_t>{2, 4, 0, 2}));
  EXPECT_EQ(Left, (std::vector<int32_t>{0, 4, 2, 0}));
  EXPECT_EQ(Line(XC_PersonOutline::LINE_Level), "LV.1");
}

TEST_F(UIFrameTest, AnArrowWalkWithNoMemberSharingABitStaysAfterOneLap) {
  // No member shares a bit with mask 0, so one arrow click walks a full lap and returns to member
  // 1. The frame also stays on top.
  Open({0, 0, 0}, 1);
  ClickButton(m_pFrame->GetPersonOutline()->GetArrowRight());
  ClickButton(m_pFrame->GetPersonOutline()->GetArrowLeft());
  EXPECT_EQ(Member(), 1);
  EXPECT_EQ(m_Modules.GetTopModule(), m_pFrame.get());
}

TEST_F(UIFrameTest, BothArrowsClickedInOneFrameCountAsTheRightOne) {
  Open({1, 1, 1}, 1);
  XC_PersonOutline* pOutline = m_pFrame->GetPersonOutline();
  // This moves the left arrow onto the right one, so one click hits both. Member 1 steps right to
  // 2.
  pOutline->GetArrowLeft()->SetPosition(402.0f, -50.0f, -100.0f);
  ClickButton(pOutline->GetArrowRight());
  EXPECT_EQ(Member(), 2);
}

TEST_F(UIFrameTest, TheOutlineShowsTheMembersDerivedValues) {
  MakeTeam(Team_Ally, {1});
  XC_DataPerson* pPerson = g_pDataPersonManager->GetDataPerson(Team_Ally, 0);
  pPerson->nMorale = 75;
  pPerson->fMaxHP = 9999.0;
  ASSERT_EQ(m_pFrame->Enable(Team_Ally, 0), S_OK);
  // The HP is set on the control person after Enable, so UpdateOutline must reread it for the line
  // to show 1234.
  m_pFrame->GetControlPerson()->SetHP(1234.0);
  ASSERT_EQ(m_pFrame->UpdateOutline(), S_OK);
  // The title and level add to the record's maximum: five digits widen the line.
  const int nMaxHP = m_pFrame->GetControlPerson()->GetMaxHP();
  ASSERT_GT(nMaxHP, 9999);
  EXPECT_EQ(Line(XC_PersonOutline::LINE_HP), "生 命 :1234/" + std::to_string(nMaxHP));
  // Morale is right-aligned to four places on both sides of the slash.
  EXPECT_EQ(Line(XC_PersonOutline::LINE_Morale), "鬥 志 :  75/ 150");
  // A null person changes nothing.
  const size_t nMark = ReportMark();
  // SetPerson(nullptr) reports "pControlPerson", returns E_FAIL and leaves the lines as they were.
  EXPECT_EQ(m_pFrame->GetPersonOutline()->SetPerson(nullptr), E_FAIL);
  EXPECT_NE(ReportsSince(nMark).find("pControlPerson"), std::string::npos);
  EXPECT_EQ(Line(XC_PersonOutline::LINE_Morale), "鬥 志 :  75/ 150");
}

TEST_F(UIFrameTest, ATabClickInAFrameLeavesThePageWithoutInput) {
  Open({1}, 0);
  ASSERT_EQ(m_pFrame->GetCurrentPage(), &m_pFrame->m_Pages[0]);
  Glide(CentreOf(m_pFrame->GetTabControl()->GetTab(1)));
  StackFrame();
  LeftButton(true);
  StackFrame();
  // The counts are taken after the press frame, so the comparison covers only the release frame.
  const int nUpdates0 = m_pFrame->m_Pages[0].m_nUpdates, nUpdates1 = m_pFrame->m_Pages[1].m_nUpdates;
  LeftButton(false);
  StackFrame();
  EXPECT_EQ(m_pFrame->GetCurPageIndex(), 1);
  EXPECT_EQ(m_pFrame->GetTabControl()->GetCurSel(), 1);
  EXPECT_EQ(m_pFrame->m_Pages[0].m_nUpdates, nUpdates0);
  // In the release frame the page changes and neither page is updated, so the click cannot reach
  // the new page as input.
  EXPECT_EQ(m_pFrame->m_Pages[1].m_nUpdates, nUpdates1);
  EXPECT_FALSE(m_pFrame->m_Pages[0].GetObjManager()->IsShow());
  EXPECT_TRUE(m_pFrame->m_Pages[1].GetObjManager()->IsShow());
  StackFrame();
  // From the next frame on, only the shown page is updated.
  EXPECT_EQ(m_pFrame->m_Pages[1].m_nUpdates, nUpdates1 + 1);
}

TEST_F(UIFrameTest, TheCloseQuestionKeepsEverythingOnNoAndPopsOnYes) {
  Open({1, 1}, 0);
  // A page other than the first and a moved member (1) give the No answer something to keep.
  ASSERT_EQ(m_pFrame->SetCurPage(1), S_OK);
  ClickButton(m_pFrame->GetPersonOutline()->GetArrowRight());
  // A right click makes TestPage ask to close, which puts the question dialog with text 45 on top.
  RightClick();
  ASSERT_EQ(m_Modules.GetTopModule(), m_pDialog.get());
  EXPECT_EQ(TextOf(m_pDialog->GetMessageObj()), m_Texts.GetText(45));
  AnswerNo();
  StackFrame();
  EXPECT_EQ(Stack(), (std::vector<XC_ModuleBase*>{m_pScreen.get(), m_pFrame.get()}));
  EXPECT_EQ(Member(), 1);
  EXPECT_EQ(m_pFrame->GetCurPageIndex(), 1);
  RightClick();
  AnswerYes();
  EXPECT_EQ(Stack(), (std::vector<XC_ModuleBase*>{m_pScreen.get()})) << "popped in the frame that read the answer";
  // Reopened with -1: the same member and page.
  ASSERT_EQ(m_pFrame->Enable(Team_Ally, -1), S_OK);
  EXPECT_EQ(Member(), 1);
  EXPECT_EQ(m_pFrame->GetCurPageIndex(), 1);
}

TEST_F(UIFrameTest, GoldAndPlayTime) {
  g_pDataMain->nMoney = 0;
  // 100 × 3600 + 5 × 60 + 7 seconds. Hours are not limited to two digits, while minutes and
  // seconds are zero-padded to two.
  g_pDataMain->Playtime = 100 * 3600 + 5 * 60 + 7;
  Open({1}, 0);
  EXPECT_EQ(TextOf(m_pFrame->GetGoldObj()), "0 G");
  EXPECT_EQ(TextOf(m_pFrame->GetPlayTimeObj()), "100時 05分 07秒");
}

TEST_F(UIFrameTest, AChangeToAPageThatIsNotThereFailsAndChangesNothing) {
  Open({1}, 0);
  // The frame has pages 0 and 1, so -1 and 2 both fail, are reported, and leave page 0 current.
  for (int nIndex : {-1, 2}) {
    const size_t nMark = ReportMark();
    EXPECT_EQ(m_pFrame->ChangePage(nIndex), E_FAIL);
    EXPECT_FALSE(ReportsSince(nMark).empty());
    EXPECT_EQ(m_pFrame->GetCurPageIndex(), 0);
    EXPECT_EQ(m_pFrame->GetCurrentPage(), &m_pFrame->m_Pages[0]);
  }
}

TEST_F(UIFrameTest, ThePointerIsClearedWhenItsFrameGoes) {
  // Making any XC_UIFrame points g_pUIFrame at it, and destroying it clears the global to null. A
  // later Enable points it back at m_pFrame.
  auto pOther = std::make_unique<XC_UIFrame>();
  EXPECT_EQ(g_pUIFrame, pOther.get());
  pOther.reset();
  EXPECT_EQ(g_pUIFrame, nullptr);
  Open({1}, 0);
  EXPECT_EQ(g_pUIFrame, m_pFrame.get());
}

// Thousands of frames of member, tab and page changes with the explanation rewritten every frame:
// the line's words and the painter's objects do not pile up.
TEST_F(UIFrameTest, ALongRunOfChangesLeavesNothingBehind) {
  Open({1, 1, 1}, 0);
  XC_RenderString* pExplain = m_pFrame->GetExplainObj();
  XC_Button* const apTargets[] = {m_pFrame->GetPersonOutline()->GetArrowRight(), m_pFrame->GetTabControl()->GetTab(1),
                                  m_pFrame->GetPersonOutline()->GetArrowLeft(), m_pFrame->GetTabControl()->GetTab(0)};
  // The centres are taken once, which relies on the arrows and tabs not moving during the run.
  const Point aPoints[] = {CentreOf(apTargets[0]), CentreOf(apTargets[1]), CentreOf(apTargets[2]), CentreOf(apTargets[3])};
  int nObjectsEarly = -1;
  DWORD dwWordsEarly = 0;
  int nChanges = 0;
  // The run repeats a 20-frame cycle: glide at phase 0, press at 1, release at 2. The target
  // rotates through right arrow, tab 1, left arrow, tab 0. 3000 / 20 gives 150 clicks, each
  // changing the member or the page once.
  for (int nFrame = 0; nFrame < 3000; ++nFrame) {
    const int nPhase = nFrame % 20;
    if (nPhase == 0) Glide(aPoints[(nFrame / 20) % 4]);
    if (nPhase == 1) LeftButton(true);
    if (nPhase == 2) LeftButton(false);
    // The explanation gets a new number each frame, so its words are rebuilt every frame.
    ASSERT_EQ(g_pUIFrame->SetExplainText(Com_FormatString("Frame %05d #Color 0xFF707070#grey", nFrame)), S_OK);
    // Only frames 500 and 2999 are drawn. The other frames only place the nodes, and the painter's
    // count is compared between the two drawn frames.
    const bool bReadBack = nFrame == 500 || nFrame == 2999;
    const int32_t nMember = Member(), nPage = m_pFrame->GetCurPageIndex();
    StackFrame(0.02f, bReadBack);
    // A frame counts once even if both the member and the page changed in it.
    nChanges += Member() != nMember || m_pFrame->GetCurPageIndex() != nPage;
    if (nFrame == 500) {
      nObjectsEarly = XC_Painter::GetFrameRenderObjCount_Total();
      dwWordsEarly = pExplain->GetWordCount();
    }
  }
  EXPECT_EQ(nChanges, 150);
  EXPECT_EQ(XC_Painter::GetFrameRenderObjCount_Total(), nObjectsEarly);
  EXPECT_EQ(pExplain->GetWordCount(), dwWordsEarly);
  EXPECT_EQ(g_pUIFrame, m_pFrame.get());
}

}  // namespace
