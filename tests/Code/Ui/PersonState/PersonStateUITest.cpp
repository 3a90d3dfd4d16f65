// The party status screen on the sample party with monsters: the modes' masks and equipment
// permission, the release button, its question and the release itself, by pointer through the
// module stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Data/XC_DataContainerEmblem.h"
#include "Code/Data/XC_DataWarehouseEmblem.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "Code/XC_Game.h"
#include "tests/Code/Ui/PersonState/PersonStateFixture.h"

using namespace WidgetTest;

namespace {

// Adds to the party fixture the release checks, the warehouses' counts and the question asked by
// the release button.
class PersonStateUITest : public PersonStateTest {
protected:
  void TearDown() override {
    // One test turns developer mode on; turning it off here keeps it out of the tests after it.
    g_bDebugMode = FALSE;
    PersonStateTest::TearDown();
  }
  XC_Button* Release() { return m_pScreen->GetReleaseButton(); }
  // Both the screen's own answer and the button's visibility must agree.
  bool Releasable() { return m_pScreen->CanRelease() && Release()->IsVisible(); }
  XC_DataWarehouseThing* Things(int32_t nKind) {
    return static_cast<XC_DataWarehouseThing*>(g_pDataWarehouseManager->GetWarehouse(nKind));
  }
  // Counts the emblem containers matching all three values; two matching containers give 2.
  int32_t Emblems(int32_t nKind, int32_t nID, int32_t nLv, int32_t nExp) {
    auto* pWarehouse = static_cast<XC_DataWarehouseEmblem*>(g_pDataWarehouseManager->GetWarehouse(nKind));
    int32_t n = 0;
    for (int32_t i = 0; i < pWarehouse->GetContainerCount(); ++i) {
      n += static_cast<XC_DataContainerEmblem*>(pWarehouse->GetContainer(i))->IsSameEmblem(nID, nLv, nExp);
    }
    return n;
  }
  // The question asked by a click on the release button.
  void AskRelease() {
    ClickButton(Release());
    // The dialog must be on top, or the answers clicked after this would reach the screen instead.
    ASSERT_EQ(Stack().back(), m_pDialog.get());
  }
};

TEST_F(PersonStateUITest, EachModeSelectsItsMembersAndOpensOnTheAttributePage) {
  const struct {
    LONG nMode;
    int32_t nTeamNumber;
    DWORD dwMask;
    int32_t nShown;
  } kCases[] = {
      {PSM_Town, 0, 1, 1},  // no member 0: the first at work
      {PSM_Battle, 1002, 2, 1002},
      {PSM_Deployment, 0, 3, 1},
      {PSM_Fusion, 1000, 1, 1000},
      {7, 1, 1, 1},
  };
  for (const auto& Case : kCases) {
    // Leaving page 2 chosen before each opening shows that opening itself returns the screen to
    // page 0.
    m_pScreen->SetCurPage(2);
    Open(Case.nTeamNumber, Case.nMode);
    EXPECT_EQ(m_pScreen->GetWorkStateMask(), Case.dwMask) << Case.nMode;
    EXPECT_EQ(Shown(), Case.nShown) << Case.nMode;
    EXPECT_EQ(m_pScreen->GetCurPageIndex(), 0) << Case.nMode;
    EXPECT_EQ(m_pScreen->GetCurrentPage(), m_pScreen->GetPageAbility());
    // Popped so that the next case opens the screen afresh.
    m_pScreen->PopModule();
  }
}

TEST_F(PersonStateUITest, EquipmentIsLockedInBattleUnlessInDeveloperMode) {
  for (const BOOL bDebug : {FALSE, TRUE}) {
    g_bDebugMode = bDebug;
    // Member 1002 is the one at work in battle, so battle mode can show it.
    Open(1002, PSM_Battle);
    m_pScreen->SetCurPage(1);
    StackFrame();
    // The slot's title starts a choice of equipment only in developer mode.
    ClickButton(m_pScreen->GetPageEquip()->GetSelEquipPos()->GetTitleButton());
    EXPECT_EQ(m_pScreen->GetPageEquip()->IsChoosing(), bDebug) << bDebug;
    m_pScreen->PopModule();
  }
}

TEST_F(PersonStateUITest, OnlyMonstersAtWorkOutOfBattleCanBeReleasedAndOnlyFromTown) {
  const struct {
    int32_t nTeamNumber;
    LONG nMode;
    bool bReleasable;
  } kCases[] = {{1000, PSM_Town, true},   {1000, PSM_Battle, false}, {1000, PSM_Deployment, false},
                {1000, PSM_Fusion, false}, {999, PSM_Town, false},    {1002, PSM_Town, false}};
  for (const auto& Case : kCases) {
    Open(Case.nTeamNumber, Case.nMode);
    ASSERT_EQ(Shown(), Case.nTeamNumber);
    EXPECT_EQ(Releasable(), Case.bReleasable) << Case.nTeamNumber << " in mode " << Case.nMode;
    m_pScreen->PopModule();
  }
  // Stepping onto a monster and off it again.
  Open(999, PSM_Town);
  // The button follows the member shown: on for 1000, off again back on 999.
  ClickButton(m_pScreen->GetPersonOutline()->GetArrowRight());
  EXPECT_EQ(Shown(), 1000);
  EXPECT_TRUE(Releasable());
  ClickButton(m_pScreen->GetPersonOutline()->GetArrowLeft());
  EXPECT_FALSE(Releasable());
}

TEST_F(PersonStateUITest, PointingExplainsAndNoOrARightClickChangesNothing) {
  Open(1000, PSM_Town);
  Glide(CentreOf(Release()));
  StackFrame();
  // Text 157, "Free %s?", filled with the member's name.
  EXPECT_EQ(Explain(), "Free Fox?");
  const int32_t nRed = Things(TK_CrystalRed)->GetThingCount(1);
  for (const bool bRightClick : {false, true}) {
    AskRelease();
    // Text 158 takes the name twice.
    EXPECT_EQ(TextOf(m_pDialog->GetMessageObj()), "Release Fox, Fox!");
    if (bRightClick) {
      // Not in the question's first frame, which the click that asked it may still reach.
      StackFrame();
      RightClick();
    } else {
      AnswerNo();
    }
    WindowTestSupport::PumpMessages();
    std::vector<WPARAM> Answers;
    for (const PostedMessage& Each : Posted()) {
      if (Each.uMsg == XD_MsgReleasePerson) Answers.push_back(Each.wParam);
    }
    // A no and a right click alike post exactly one release answer, with wParam 0.
    EXPECT_EQ(Answers, std::vector<WPARAM>{0});
    // Handed to the screen so that it acts on the 0 and keeps the member, its crystal and its
    // place on top.
    DeliverAnswers();
    EXPECT_EQ(Stack().back(), m_pScreen.get());
    EXPECT_EQ(Shown(), 1000);
    EXPECT_NE(Person(1000), nullptr);
    EXPECT_EQ(Things(TK_CrystalRed)->GetThingCount(1), nRed);
  }
}

TEST_F(PersonStateUITest, YesReturnsCrystalsAndEmblemsAndShowsTheNextMember) {
  XC_DataPerson* pFox = Person(1000);
  // A red emblem of level 3 and experience 20, so that the one given back can be matched on all
  // three.
  pFox->EmblemRed = {1, 3, 20};
  const int32_t nRed = Things(TK_CrystalRed)->GetThingCount(1), nBlue = Things(TK_CrystalBlue)->GetThingCount(1);
  const int32_t nWeapons = Things(TK_Weapon)->GetThingCount(1), nArmours = Things(TK_Armor)->GetThingCount(1);
  const int32_t nGreen = Emblems(TK_EmblemGreen, 2, 1, 0);
  Open(1000, PSM_Town);
  AskRelease();
  AnswerYes();
  DeliverAnswers();
  EXPECT_EQ(Person(1000), nullptr);
  // After the release the screen shows the next monster rather than an empty page.
  EXPECT_EQ(Shown(), 1001);
  EXPECT_FALSE(m_pScreen->GetPersonData() == nullptr);
  EXPECT_EQ(Things(TK_CrystalRed)->GetThingCount(1), nRed + 1);
  EXPECT_EQ(Things(TK_CrystalBlue)->GetThingCount(1), nBlue + 2) << "the weapon's and the armour's";
  EXPECT_EQ(Emblems(TK_EmblemRed, 1, 3, 20), 1) << "with its level and experience";
  EXPECT_EQ(Emblems(TK_EmblemGreen, 2, 1, 0), nGreen + 1);
  // The weapon and armour themselves are not added to any warehouse.
  EXPECT_EQ(Things(TK_Weapon)->GetThingCount(1), nWeapons) << "the weapon leaves with the member";
  EXPECT_EQ(Things(TK_Armor)->GetThingCount(1), nArmours);
}

TEST_F(PersonStateUITest, TheLastSelectableMemberAndAMemberWhoseThingsCannotComeOffAreKept) {
  // With every other member at work state 0, member 1000 is the only one town mode could show, so
  // its release is refused and reported.
  for (int32_t nNumber : {1, 2, 999, 1001, 1002}) Person(nNumber)->nWorkState = 0;
  Open(1000, PSM_Town);
  const size_t nMark = ReportMark();
  m_Modules.MsgProc(m_hWnd, XD_MsgReleasePerson, 1, 0);
  EXPECT_NE(Person(1000), nullptr);
  EXPECT_EQ(Shown(), 1000);
  EXPECT_NE(ReportsSince(nMark), "");

  // Member 1001 is selectable again, so the second refusal comes only from the warehouses.
  Person(1001)->nWorkState = 1;
  XC_DataWarehouseManager* pWarehouses = g_pDataWarehouseManager;
  // With no warehouse manager nothing can go back; it is restored at once, before the checks and
  // the tear-down use it.
  g_pDataWarehouseManager = nullptr;
  m_Modules.MsgProc(m_hWnd, XD_MsgReleasePerson, 1, 0);
  g_pDataWarehouseManager = pWarehouses;
  ASSERT_NE(Person(1000), nullptr) << "kept, as nothing could go back";
  // Member 1's red weapon crystal and red emblem, copied onto 1000, stay on it.
  EXPECT_EQ(Person(1000)->nWeapon_Red, 1);
  EXPECT_EQ(Person(1000)->EmblemRed.nID, 1);
  EXPECT_EQ(Shown(), 1000);
}

// The page tabs stand beside the two windows, which are drawn in front of them; the skill heading
// above its list.
TEST_F(PersonStateUITest, NoWindowOrListCoversATabOrTheSkillHeading) {
  XC_TabControl* pTabs = m_pScreen->GetTabControl();
  // The loop below expects exactly three tabs.
  ASSERT_EQ(pTabs->GetTabCount(), 3);
  for (int i = 0; i < pTabs->GetTabCount(); ++i) {
    const Box Tab = PictureBox(pTabs->GetTab(i)->GetButtonAnimation());
    EXPECT_FALSE(Overlap(Tab, PictureBox(m_pScreen->GetLeftWindow()))) << i;
    EXPECT_FALSE(Overlap(Tab, PictureBox(m_pScreen->GetRightWindow()))) << i << " " << Tab.fLeft;
  }
  XC_UIPageAbility* pPage = m_pScreen->GetPageAbility();
  const Box Heading = PictureBox(pPage->GetSkillHeading());
  // The skill heading must stand clear of the list's first row.
  EXPECT_FALSE(Overlap(Heading, PictureBox(pPage->GetSkillList()->GetRowButton(0)->GetButtonAnimation())));
  // A monster's page offers its release beside the attribute heading, not on it.
  Open(1000, PSM_Town);
  ASSERT_TRUE(Releasable());
  const Box Release = PictureBox(m_pScreen->GetReleaseButton()->GetButtonAnimation());
  EXPECT_FALSE(Overlap(Release, PictureBox(pPage->GetAbilityHeading())));
  // Nor may the button cover the left arrow of the member outline.
  EXPECT_FALSE(Overlap(Release, PictureBox(m_pScreen->GetPersonOutline()->GetArrowLeft()->GetButtonAnimation())));
}

}  // namespace
