// The skill window on monsters of the party: what the two lists offer, the four places of the
// right list, the count line, the explanation filled from content texts, and what confirming
// writes into the new monster's skills.
#include <gtest/gtest.h>

#include <memory>

#include "Code/Data/XC_DataSkillManager.h"
#include "Code/Ui/Shop/XC_MonsterInheritSkill.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "tests/Code/Ui/Fusion/FusionFixture.h"

using namespace FusionTest;

namespace {

// Sample skills: 1, 5, 7 cannot be inherited; 2, 3, 4, 6, 11, 12, 14 to 18 can.
class MonsterInheritSkillTest : public FusionScreenTest {
protected:
  // Made once the screen's cameras are in place: a module takes them as it is made.
  void SetUp() override {
    FusionScreenTest::SetUp();
    m_pWindow = std::make_unique<XC_MonsterInheritSkill>();
  }
  void TearDown() override {
    // The window leaves the module manager before its own Finish, and it is destroyed before the
    // base teardown takes down the managers its widgets draw from.
    m_Modules.RemoveAllModules();
    m_pWindow->Finish();
    // Its widgets hold pictures of the test's managers.
    m_pWindow.reset();
    FusionScreenTest::TearDown();
  }
  // Sources 1000 and 1001 and the new monster 1002 with those skill lists.
  void Open(const char* szFirst, const char* szSecond, const char* szNew) {
    const char* const aszLists[] = {szFirst, szSecond, szNew};
    // Monsters are added in call order, so the three lists go to 1000, 1001 and 1002, the IDs
    // SetData is given; each list is written as id(argument) entries, each ending in a semicolon.
    for (const char* szList : aszLists) {
      XC_DataPerson* pMonster = AddMonster(40);
      ASSERT_NE(pMonster, nullptr);
      ASSERT_EQ(pMonster->SetVariable("SkillList", szList), S_OK);
    }
    ASSERT_EQ(m_pWindow->Initiate(&m_Modules), S_OK);
    // SetData names the two sources first and then the new monster; the frame after it lets the
    // window run once on the stack before a test reads it.
    ASSERT_EQ(m_pWindow->SetData(1000, 1001, 1002), S_OK);
    StackFrame();
  }
  static XC_IdArgList Skills(std::initializer_list<XS_IdArg> List) { return XC_IdArgList(List); }
  std::string Count() { return TextOf(m_pWindow->GetCountObj()); }
  void ClickRow(XC_ListControl* pList, UINT nRow) { Click(RowOf(pList, nRow)); }

  std::unique_ptr<XC_MonsterInheritSkill> m_pWindow;
};

TEST_F(MonsterInheritSkillTest, OnlyInheritableSkillsWithAnArgumentAreOfferedAndBothSourcesCount) {
  // From the first source, 1 is not inheritable and 3(0) has no argument, which leaves 2(1) and
  // 4(2); the second adds 2(5) and 6(1), so skill 2 is offered once for each source. The new
  // monster keeps only 11(2) in the right list, so the four places less one leave 3.
  Open("1(3);2(1);3(0);4(2);", "2(5);5(1);6(1);", "7(1);11(2);");
  EXPECT_EQ(m_pWindow->GetSourceSkills(), Skills({{2, 1}, {4, 2}, {2, 5}, {6, 1}}));
  EXPECT_EQ(m_pWindow->GetChosenSkills(), Skills({{11, 2}}));
  EXPECT_EQ(m_pWindow->GetSourceList()->GetItemCount(), 4);
  EXPECT_EQ(Count(), "還可以選擇 3 個技能");
  EXPECT_TRUE(m_pWindow->IsTopModule());
}

TEST_F(MonsterInheritSkillTest, FourOwnSkillsBlockAdditionsAndMoreMakeTheCountNegative) {
  // The new monster already holds five inheritable skills, one more than the four places, so the
  // count starts at 4 - 5 = -1.
  Open("2(1);", "3(1);", "4(1);6(1);11(1);12(1);14(1);");
  EXPECT_EQ(Count(), "還可以選擇 -1 個技能");
  ClickRow(m_pWindow->GetSourceList(), 0);
  EXPECT_EQ(m_pWindow->GetSourceSkills().size(), 2u) << "a full right list takes nothing";
  // Two clicks on the first row take out 4 and then 6, which leaves 11, 12 and 14 and a count of
  // 1; the next source click then appends 2(1) and fills the last place.
  ClickRow(m_pWindow->GetMonsterList(), 0);
  ClickRow(m_pWindow->GetMonsterList(), 0);
  EXPECT_EQ(m_pWindow->GetChosenSkills().size(), 3u);
  EXPECT_EQ(Count(), "還可以選擇 1 個技能");
  ClickRow(m_pWindow->GetSourceList(), 0);
  EXPECT_EQ(m_pWindow->GetChosenSkills(), Skills({{11, 1}, {12, 1}, {14, 1}, {2, 1}}));
  EXPECT_EQ(Count(), "還可以選擇 0 個技能");
}

TEST_F(MonsterInheritSkillTest, ConfirmingWritesTheSkillsThatCannotBeInheritedFirstThenTheChosen) {
  // The new monster's 1(2) and 7(1) cannot be inherited, so only 4(1) and 6(3) stand in the right
  // list. After 4 leaves and 3(4) comes, confirming writes 1(2) and 7(1) in their own order, then
  // 6(3) and 3(4).
  Open("2(1);", "3(4);", "4(1);1(2);6(3);7(1);");
  ClickRow(m_pWindow->GetMonsterList(), 0);  // 4 leaves
  ClickRow(m_pWindow->GetSourceList(), 1);   // 3 comes
  ClickButton(m_pWindow->GetConfirmButton());
  EXPECT_FALSE(m_pWindow->IsInStack());
  const XC_DataPerson* pNew = g_pDataPersonManager->GetDataPerson(Team_Player, 1002);
  EXPECT_EQ(pNew->SkillList, Skills({{1, 2}, {7, 1}, {6, 3}, {3, 4}}));
}

TEST_F(MonsterInheritSkillTest, TheExplanationFillsOnlyTheCostPlaceholderOfTheContentTexts) {
  XC_DataSkill* pSkill = g_pDataSkillManager->GetSkillUseID(2);
  pSkill->strExplain = "cost %d";
  pSkill->strExplainEx = "odd %s %d";
  Open("2(1);", "3(1);", "4(1);");
  // Hovering the first source row, skill 2, fills the message. The expected text puts the skill's
  // SP cost into the %d of strExplain and appends strExplainEx as it stands, with its %s and %d
  // untouched.
  Glide(RowOf(m_pWindow->GetSourceList(), 0));
  StackFrame();
  StackFrame();
  EXPECT_EQ(TextOf(m_pWindow->GetMessageObj()), "cost " + std::to_string(pSkill->nCostSP) + "odd %s %d");
}

TEST_F(MonsterInheritSkillTest, AMissingPersonIsReportedAndTheWindowStaysClosed) {
  // Only 1000 exists, so the new monster 1009 is missing: SetData fails with E_FAIL, logs the
  // failed check and never pushes the window.
  AddMonster(40);
  ASSERT_EQ(m_pWindow->Initiate(&m_Modules), S_OK);
  EXPECT_EQ(m_pWindow->SetData(1000, 1000, 1009), E_FAIL);
  EXPECT_NE(m_Log.Text().find("( m_pDataPerson ) failed"), std::string::npos) << m_Log.Text();
  EXPECT_FALSE(m_pWindow->IsInStack());
}

TEST_F(MonsterInheritSkillTest, EachHeadingStandsAboveItsListNotUnderItsFirstRow) {
  Open("2(1);", "6(1);", "11(2);");
  const struct {
    XC_RenderAnimation* pHeading;
    XC_ListControl* pList;
  } kLists[] = {{m_pWindow->GetSourceHeading(), m_pWindow->GetSourceList()},
                {m_pWindow->GetMonsterHeading(), m_pWindow->GetMonsterList()}};
  for (const auto& Each : kLists) {
    // Boxes are in screen units with y up, so a heading standing above its list has a larger
    // bottom than the list's first row.
    const Box Heading = PictureBox(Each.pHeading), Row = PictureBox(Each.pList->GetRowButton(0)->GetButtonAnimation());
    EXPECT_FALSE(Overlap(Heading, Row)) << Heading.fBottom << " " << Row.fTop;
    EXPECT_GT(Heading.fBottom, Row.fBottom);
  }
}

}  // namespace
