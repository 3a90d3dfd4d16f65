/*
 * Checks that XC_DataSkillManager loads skill tables from CSV text, building each skill's effect
 * list with the effect parser, an effect class from the first usable effect, and target state
 * masks. SkillRow writes a row whose cells line up with kSkillHeader, and LoadRows wraps rows in a
 * table named "skill" before handing the text to LoadExcel. Each test gets a fresh fixture and
 * therefore a fresh manager. Lookups of a missing ID fall back to the first row after a report,
 * while an empty manager gives null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Data/XC_DataSkillManager.h"
#include "tests/Code/Data/ReportLog.h"
#include "tests/Code/Data/SampleTables.h"

namespace {

using SampleTables::NewBuffer;
using SampleTables::ReadSample;

// strEffectList is column 19 counting from 0, the index ReloadingReplacesTheEffects writes with
// SetString. TargetHaveStates and TargetNotHaveStates are columns 27 and 28, which SkillRow fills
// from its arguments.
const char* const kSkillHeader =
    "nID,strName,strExplain,strExplainEx,strFightScript,UseType,UseCamp,LifeState,ScopeShape,nScopeSize,"
    "nDistanceNear,nDistanceFar,nHeightHigh,nHeightLow,nCostHP,nCostSP,nCostMorale,nCostMoney,nMustMorale,"
    "strEffectList,LearnConditionList,bCanInherit,fCasterHPHigh,fCasterHPLow,fTargetHPHigh,fTargetHPLow,"
    "nTargetDistanceEnemy,TargetHaveStates,TargetNotHaveStates,nTargetBaseScore,nTargetVergeDeath,"
    "nTargetHPScore,nMustScore";

// A skill row with the given effect list, target state lists and shape; the other cells fixed.
std::string SkillRow(int nID, const std::string& strEffects, const std::string& strHave = "nil",
                     const std::string& strNotHave = "nil", const std::string& strShape = "Point") {
  // The fixed text before strEffects fills columns 1 to 18 around strShape, and the text after it
  // fills columns 20 to 32, so any header change must be matched here.
  return std::to_string(nID) + ",Name,Explain,,Script,Person,NotSameCamp,Live," + strShape + ",0,1,1,1,1,0,0,0,0,0," +
         strEffects + ",nil,FALSE,1.0,0.0,1.0,0.0,0," + strHave + "," + strNotHave + ",0,0,0,0";
}

class SkillTest : public ReportLogTest {
 protected:
  HRESULT Load(const std::string& strText) { return m_Manager.LoadExcel(NewBuffer(strText), strText.size()); }
  HRESULT LoadRows(std::initializer_list<std::string> Rows) {
    return Load(SampleTables::Table("skill", kSkillHeader, Rows));
  }

  XC_DataSkillManager m_Manager;
};

TEST_F(SkillTest, SampleSkillsLoadWithTheirEffectsClassesAndMasks) {
  ASSERT_EQ(Load(ReadSample("Data/StaticData00/skill.csv")), S_OK);
  ASSERT_EQ(m_Manager.GetSkillTable().GetDataCount(), 20);
  EXPECT_EQ(ReportCount(), 0) << Log();

  struct Expected {
    int32_t nID;
    size_t nEffects;
    DWORD dwEffectType;
    DWORD dwHave;
    DWORD dwNotHave;
  };
  // dwEffectType follows the first usable effect: Attack and Hurt give 1, Cure 2 and RemoveState
  // 8, while Catch gives 0. Skill 18 has no effects and type 0.
  const Expected kSkills[] = {{1, 1, 1, 0, 0},    {2, 1, 1, 0, 0},    {3, 1, 1, 0, 0},  {4, 1, 2, 0, 0},
                              {5, 2, 4, 0, 0x80}, {6, 1, 8, 0x90, 0}, {7, 1, 0, 0, 0},  {8, 1, 0, 0, 0},
                              {9, 1, 0, 0, 0},    {10, 1, 0, 0, 0},   {11, 1, 0, 0, 0}, {12, 1, 1, 0, 0},
                              {13, 1, 0, 0, 0},   {14, 2, 2, 0, 0},   {15, 1, 1, 0, 0}, {16, 1, 1, 0, 0},
                              {17, 1, 1, 0, 0},   {18, 0, 0, 0, 0}, {19, 1, 1, 0, 0}, {20, 1, 1, 0, 0}};
  for (const Expected& e : kSkills) {
    const XC_DataSkill* pSkill = m_Manager.GetSkillUseID(e.nID);
    ASSERT_TRUE(pSkill);
    EXPECT_EQ(pSkill->GetID(), e.nID);
    EXPECT_EQ(pSkill->GetSkillEffectList().size(), e.nEffects) << e.nID;
    EXPECT_EQ(pSkill->GetSkillEffectType(), e.dwEffectType) << e.nID;
    EXPECT_EQ(pSkill->GetTargetHaveStates(), e.dwHave) << e.nID;
    EXPECT_EQ(pSkill->GetTargetNotHaveStates(), e.dwNotHave) << e.nID;
  }

  const XC_DataSkill& FireBall = *m_Manager.GetSkillUseID(3);
  EXPECT_STREQ(FireBall.strName.GetString(), "烈焰球");
  EXPECT_EQ(FireBall.UseType, UseType_Person);
  EXPECT_EQ(FireBall.UseCamp, UseCamp_NotSameCamp);
  EXPECT_EQ(FireBall.ScopeShape, ScopeShape_Rhombus);
  EXPECT_EQ(FireBall.nDistanceFar, 4);
  EXPECT_EQ(FireBall.nCostSP, 12);
  const auto* pAttack = dynamic_cast<const XC_SkillEffect_Attack*>(FireBall.GetSkillEffectList()[0]);
  ASSERT_TRUE(pAttack);
  EXPECT_EQ(pAttack->bMagic, 1);
  EXPECT_EQ(pAttack->nElement, Element_Fire);
  EXPECT_EQ(pAttack->nMasteryAtk, 5);

  const XC_DataSkill& Renew = *m_Manager.GetSkillUseID(14);
  EXPECT_EQ(Renew.ScopeShape, ScopeShape_SelfCross);
  EXPECT_EQ(Renew.LifeState, LifeState_Live);
  EXPECT_EQ(Renew.bCanInherit, 1);
  EXPECT_EQ(Renew.nMustMorale, 50);
  // LearnConditionList reads as pairs of ID and argument.
  EXPECT_EQ(Renew.LearnConditionList, (XC_IdArgList{{1, 5}, {4, 2}}));
  XC_String strShape;
  // GetVariable turns the enum back into its keyword text.
  EXPECT_EQ(Renew.GetVariable("ScopeShape", strShape), S_OK);
  EXPECT_EQ(strShape, "SelfCross");
  EXPECT_FLOAT_EQ(m_Manager.GetSkillUseID(4)->fTargetHPHigh, 0.6f);
  EXPECT_EQ(m_Manager.GetSkillUseID(8)->UseType, UseType_Corpse);
  EXPECT_EQ(m_Manager.GetSkillUseID(8)->LifeState, LifeState_Die);
}

// Loading and saving the sample must rebuild it byte for byte. SaveExcel hands back a new[] buffer
// that the caller deletes.
TEST_F(SkillTest, SavingTheSampleGivesTheSameBytes) {
  const std::string strFile = ReadSample("Data/StaticData00/skill.csv");
  ASSERT_EQ(Load(strFile), S_OK);
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  ASSERT_EQ(m_Manager.SaveExcel(&pBuffer, &dwSize), S_OK);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(pBuffer), dwSize), strFile);
  delete[] pBuffer;
}

TEST_F(SkillTest, MissingSkillGivesTheFirstAfterAReport) {
  ASSERT_EQ(Load(ReadSample("Data/StaticData00/skill.csv")), S_OK);
  // ID 99 is missing, so the lookup reports and returns the first row, ID 1.
  EXPECT_EQ(m_Manager.GetSkillUseID(99)->nID, 1);
  EXPECT_TRUE(Logged("GetDataUseID Error , TableName = \"skill\" , nDataID = \"99\" ")) << Log();

  XC_DataSkillManager Empty;
  EXPECT_EQ(Empty.GetSkillUseID(1), nullptr);
}

TEST_F(SkillTest, EffectClassComesFromTheFirstUsableEffect) {
  // Effects are separated by ';' and "nil" means no effects. "Heal" is unknown, the AttachState
  // text has no lifetime word and is refused, and "circle" is not a shape keyword.
  ASSERT_EQ(LoadRows({SkillRow(1, "nil"), SkillRow(2, "Cure nHP1(5);Attack;"), SkillRow(3, "Heal;Hurt nHP1(3);"),
                      SkillRow(4, "AttachState 50 1;RemoveState Poison;"), SkillRow(5, "Catch;Attack;"),
                      SkillRow(6, "Attack;", "Poison;Sleep;", "Good;Curse;Blind;"),
                      SkillRow(7, "Attack;", "Bad;poison;", "nil", "circle")}),
            S_OK);
  // Each pair is the effect count and effect class for IDs 1 to 7. Skill 3 keeps only Hurt and
  // gets class 1. Skill 5 gets 0 because Catch comes first, even though Attack follows.
  const std::vector<std::pair<size_t, DWORD>> kExpected = {{0, 0}, {2, 2}, {1, 1}, {1, 8}, {2, 0}, {1, 1}, {1, 1}};
  for (int32_t nID = 1; nID <= 7; ++nID) {
    const XC_DataSkill* pSkill = m_Manager.GetSkillUseID(nID);
    EXPECT_EQ(pSkill->GetSkillEffectList().size(), kExpected[nID - 1].first) << nID;
    EXPECT_EQ(pSkill->GetSkillEffectType(), kExpected[nID - 1].second) << nID;
  }
  EXPECT_EQ(m_Manager.GetSkillUseID(6)->GetTargetHaveStates(), 0x90u);
  // Good gives 0xFFFF0000 as it does in RemoveState, and Curse and Blind add 0xC00 between them.
  EXPECT_EQ(m_Manager.GetSkillUseID(6)->GetTargetNotHaveStates(), 0xFFFF0C00u);
  // An unknown state word adds nothing; an unknown shape keeps the record's own.
  EXPECT_EQ(m_Manager.GetSkillUseID(7)->GetTargetHaveStates(), 0xFFFFu);
  EXPECT_EQ(m_Manager.GetSkillUseID(7)->ScopeShape, ScopeShape_Point);
  EXPECT_TRUE(Logged("LoadSkillEffectList() error , Effect = \"Heal\"")) << Log();
  EXPECT_TRUE(Logged("\r\nAttachState::Load()\r\n")) << Log();
  EXPECT_TRUE(Logged("DataCom_GetStateFlag error , szState = \"poison\"")) << Log();
  EXPECT_TRUE(Logged("EnumItem::GetID() Can't Find \"circle\"")) << Log();
}

// Loading the same row twice leaves three effects, not six, so LoadDate replaces the list.
// Rewriting column 19 then changes both the list and the effect class to RemoveState's 8.
TEST_F(SkillTest, ReloadingReplacesTheEffects) {
  XC_DataSkill Skill;
  CExcelFile File;
  const std::string strText = SampleTables::Table("skill", kSkillHeader, {SkillRow(1, "Attack;Hurt;Cure;")});
  ASSERT_EQ(File.LoadCsvFromMemory(NewBuffer(strText), strText.size(), 1), S_OK);
  CExcelRow* pRow = File.GetTable(0)->GetRow(0);
  ASSERT_EQ(Skill.LoadDate(pRow), S_OK);
  ASSERT_EQ(Skill.LoadDate(pRow), S_OK);
  EXPECT_EQ(Skill.GetSkillEffectList().size(), 3u);
  pRow->SetString(19, "RemoveState ALL;");
  ASSERT_EQ(Skill.LoadDate(pRow), S_OK);
  ASSERT_EQ(Skill.GetSkillEffectList().size(), 1u);
  EXPECT_EQ(Skill.GetSkillEffectType(), 8u);
}

}  // namespace
