/*
 * Tests XC_ControlSkill on top of the person fixture. SetUp builds a skill table from the bundled
 * skill.csv header and SkillRow rows, and publishes it as the game's skill manager. It then binds
 * a unit with 100 HP, 100 SP and morale 100, while the party holds 500 money. Use initiates a
 * skill for the bound unit at a given mastery. The tests then read its costs, checks and payments
 * back through the unit, m_Person's skill list and m_Main.
 */
#include <gtest/gtest.h>

#include <string>

#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/ControlData/XC_ControlSkill.h"
#include "tests/Code/ControlData/ControlFixture.h"

namespace {

// The header line of the bundled skill file.
std::string SkillHeader() {
  // The header is the second CRLF-ended line of the file, so the search skips the first line and
  // its two-byte break.
  const std::string strFile = SampleTables::ReadSample("Data/StaticData00/skill.csv");
  const size_t nStart = strFile.find("\r\n") + 2;
  return strFile.substr(nStart, strFile.find("\r\n", nStart) - nStart);
}

// A skill with its costs (HP percent, SP, morale, money, required morale) and learn conditions.
std::string SkillRow(int nID, const std::string& strName, const std::string& strCosts,
                     const std::string& strConditions = "nil") {
  // Only the ID, name, five cost fields and learn conditions vary between rows; every other field
  // is fixed.
  return std::to_string(nID) + "," + strName + ",,,Script,Person,NotSameCamp,Live,Point,0,1,1,1,1," + strCosts +
         ",Attack;," + strConditions + ",FALSE,1.0,0.0,1.0,0.0,0,nil,nil,0,0,0,0";
}

// m_Person with 100 HP and 100 SP at most, morale 100; the party holds 500.
class ControlSkillTest : public ControlPersonTest {
protected:
  void SetUp() override {
    ControlPersonTest::SetUp();
    const std::string strSkills = SampleTables::Table(
        "skill", SkillHeader(),
        {SkillRow(1, "Slash", "0,40,0,0,0"), SkillRow(2, "Drain", "30,0,0,0,0"), SkillRow(3, "Rally", "0,0,0,0,120"),
         SkillRow(4, "Pay", "0,0,20,300,0"), SkillRow(7, "Basic", "0,0,0,0,0"),
         SkillRow(8, "Advanced", "0,0,0,0,0", "7(10);"), SkillRow(9, "Master", "0,0,0,0,0", "7(10);8(5);")});
    ASSERT_EQ(m_Skills.LoadExcel(SampleTables::NewBuffer(strSkills), static_cast<DWORD>(strSkills.size())), S_OK);
    g_pDataSkillManager = &m_Skills;
    m_Main.nMoney = 500;
    // With vitality and level at 0, the maxima are the record's 100 HP and 100 SP.
    m_Person.nVitality = 0;
    m_Person.nLevel = 0;
    m_Person.fMaxSP = 100.0;
    Bind();
  }
  void TearDown() override {
    g_pDataSkillManager = nullptr;
    ControlPersonTest::TearDown();
  }

  // Each call returns a fresh XC_ControlSkill, and a failed Initiate is flagged without stopping
  // the test.
  XC_ControlSkill Use(int32_t nSkillID, int32_t nMastery) {
    XC_ControlSkill Skill;
    EXPECT_EQ(Skill.Initiate(&m_Unit, nSkillID, nMastery), S_OK);
    return Skill;
  }

  XC_DataSkillManager m_Skills;
};

TEST_F(ControlSkillTest, SPCostFallsWithMastery) {
  const struct {
    int32_t nMastery, nCost;
  } kCases[] = {{0, 40}, {1, 40}, {2, 39}, {50, 30}, {100, 20}};
  // The SP cost runs from the full 40 at mastery 0 and 1 down to half, 20, at mastery 100.
  for (const auto& c : kCases) EXPECT_EQ(Use(1, c.nMastery).GetCostSP(), c.nCost) << c.nMastery;

  // The rate applies to the discounted cost when paying.
  m_Unit.ExecuteAbility("Set nCostRateSP 50");
  // Mastery 100 costs 20, and rate 50 halves that, so SP goes 100 → 90. At rate 100, mastery 2
  // costs 39, so SP goes 90 → 51.
  Use(1, 100).HandleConsume();
  EXPECT_EQ(m_Unit.GetSP(), 90);
  m_Unit.ExecuteAbility("Set nCostRateSP 100");
  Use(1, 2).HandleConsume();
  EXPECT_EQ(m_Unit.GetSP(), 51);
}

TEST_F(ControlSkillTest, CheckConsumeNeedsEveryCost) {
  // The SP check uses the raw cost at the unit's rate, not the discount.
  m_Unit.SetSP(39);
  // Mastery 100 would pay only 20, yet 39 SP fails because the check wants the raw 40. At rate 50
  // the raw 40 becomes 20, which 20 SP meets.
  EXPECT_FALSE(Use(1, 100).CheckConsume());
  m_Unit.SetSP(40);
  EXPECT_TRUE(Use(1, 100).CheckConsume());
  m_Unit.ExecuteAbility("Set nCostRateSP 50");
  m_Unit.SetSP(20);
  EXPECT_TRUE(Use(1, 1).CheckConsume());

  // HP: more than the cost's share must be left.
  m_Unit.SetHP(30);
  // Drain costs 30 percent of the 100 maximum, so HP 30 fails and HP 31 passes.
  EXPECT_FALSE(Use(2, 1).CheckConsume());
  m_Unit.SetHP(31);
  EXPECT_TRUE(Use(2, 1).CheckConsume());

  // Required morale is needed but not paid.
  EXPECT_FALSE(Use(3, 1).CheckConsume());
  m_Unit.SetMorale(120);
  EXPECT_TRUE(Use(3, 1).CheckConsume());
  Use(3, 1).HandleConsume();
  EXPECT_EQ(m_Unit.GetMorale(), 120);

  m_Main.nMoney = 299;
  // Pay needs 300 of m_Main's money and 20 morale, and an equal amount meets each.
  EXPECT_FALSE(Use(4, 1).CheckConsume());
  m_Main.nMoney = 300;
  m_Unit.SetMorale(19);
  EXPECT_FALSE(Use(4, 1).CheckConsume());
  m_Unit.SetMorale(20);
  EXPECT_TRUE(Use(4, 1).CheckConsume());
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(ControlSkillTest, PayingHPNeverKillsAndMoneyComesFromTheParty) {
  m_Unit.SetHP(31);
  // From 31 HP the 30 percent leaves 1, and from 100 it leaves 70. Pay takes 20 morale and 300 of
  // the party's money.
  Use(2, 1).HandleConsume();
  EXPECT_DOUBLE_EQ(m_Unit.GetHPFloat(), 1.0);
  m_Unit.SetHP(100);
  Use(2, 1).HandleConsume();
  EXPECT_DOUBLE_EQ(m_Unit.GetHPFloat(), 70.0);

  m_Unit.SetMorale(50);
  Use(4, 1).HandleConsume();
  EXPECT_EQ(m_Unit.GetMorale(), 30);
  EXPECT_EQ(m_Main.nMoney, 200);
}

TEST_F(ControlSkillTest, UseRaisesMasteryAndLearnsOneSkill) {
  m_Person.SkillList = {{7, 9}, {9, 0}, {8, 0}, {1, 100}};
  XC_String strName = "old";
  // Skill 9 also needs skill 8 at 5, which is held at 0: only skill 8 can be learned.
  ASSERT_EQ(Use(7, 9).HandleLearnSkill(strName), S_OK);
  EXPECT_EQ(strName, "Advanced");
  EXPECT_EQ(m_Person.SkillList, (XC_IdArgList{{7, 10}, {9, 0}, {8, 1}, {1, 100}}));

  // Skill 1 stays at 100 and nothing is learned, so the name is emptied.
  ASSERT_EQ(Use(1, 100).HandleLearnSkill(strName), S_OK);
  EXPECT_EQ(strName, "");
  EXPECT_EQ(m_Person.SkillList[3].nArg, 100);

  // Each of the four uses raises skill 8's entry by one, from 1 to 5, even though Use passes
  // mastery 1. At 5, skill 9 becomes learnable.
  for (int i = 0; i < 4; ++i) Use(8, 1).HandleLearnSkill(strName);
  EXPECT_EQ(strName, "Master");
  EXPECT_EQ(m_Person.SkillList, (XC_IdArgList{{7, 10}, {9, 1}, {8, 5}, {1, 100}}));
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(ControlSkillTest, LearnConditionsOnSkillsNotHeldDoNotBlock) {
  m_Person.SkillList = {{9, 0}};
  XC_ControlSkill Skill = Use(9, 0);
  // Skill 9's conditions name 7 and 8, which are not held, so they pass. Once both are held, 8 at
  // 4 is below the 5 it needs, while skill 8's own condition of 7 at 10 is met.
  EXPECT_TRUE(Skill.CheckLearnCondition(9));
  m_Person.SkillList = {{9, 0}, {7, 10}, {8, 4}};
  EXPECT_FALSE(Skill.CheckLearnCondition(9));
  EXPECT_TRUE(Skill.CheckLearnCondition(8));
}

TEST_F(ControlSkillTest, UnknownSkillIsReported) {
  g_pDataSkillManager = nullptr;
  XC_ControlSkill Skill;
  // Without the skill manager the skill's data cannot be found, so Initiate fails.
  EXPECT_EQ(Skill.Initiate(&m_Unit, 7, 1), E_FAIL);
  EXPECT_TRUE(Logged("( m_pDataSkillObj ) failed")) << Log();
}

}  // namespace
