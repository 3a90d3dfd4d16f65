// Battle units on the sample battle grid with a skill table, an item table and the sample's game
// texts, for resolving actions.  Skills: 1 Strike (the weapons' skill, no script named), 2 Heal
// (a cure), 3 CureFirst (a cure, then a strike), 4 Drill (10 SP, learned by use), 5 Lance
// (LineShoot, far reach from the throw distance), 6 Twice (a strike, then a sure strike), 7 Purify,
// 8 Summon (static person 44), 9 Change, 10 Pick (a steal, then a strike), 11 Drain (a hurt),
// 12 Hex (a state, then a luck raise), 13 Mend (the poisons removed, then a cure), 14 Catch.
// Item 7 and bait 8 use skill 1, bait 9 skill 14.
#pragma once

#include <cstdlib>
#include <string>

#include "Code/Battle/BattleWork/XC_ControlBattle.h"
#include "Code/Data/XC_DataSkillManager.h"
#include "Code/XC_GameText.h"
#include "tests/Code/Battle/BattleRegistry.h"
#include "tests/Code/Data/SampleTables.h"
#include "tests/ReportLog.h"

class ControlBattleTest : public BattleRegistryTest {
protected:
  void SetUp() override {
    BattleRegistryTest::SetUp();
    LoadFloor();
    LoadSkills();
    LoadItems();
    std::string strText = SampleTables::ReadSample("GameData/GameText.txt");
    ASSERT_EQ(g_pGameText->Load(strText.data(), static_cast<DWORD>(strText.size())), S_OK);
    g_pErrorReport->SetShowOnce(0);
    srand(3);
  }
  void TearDown() override {
    g_pErrorReport->SetShowOnce(1);
    g_pDataSkillManager = nullptr;
    BattleRegistryTest::TearDown();
  }

  // A unit of 100 HP and SP on the floor, facing decreasing rows, whose strike always lands and
  // never turns deadly; it neither dodges nor answers.
  XC_GamePerson* Unit(int32_t nTeamID, int32_t nTeamNumber, LONG lFloor) {
    XC_DataPerson* pRecord = AddRecord(nTeamID, nTeamNumber, lFloor);
    pRecord->fMaxHP = 100.0;
    pRecord->fMaxSP = 100.0;
    if (!m_bRegistryUp) {
      EXPECT_EQ(m_Registry.Init(Scene()), S_OK);
      m_bRegistryUp = true;
    } else {
      EXPECT_EQ(m_Registry.AddPersonFromPersonData(pRecord), S_OK);
    }
    XC_GamePerson* pUnit = m_Registry.GetPerson(nTeamID, nTeamNumber);
    SetStats(pUnit, kUnitStats);
    pUnit->GetControlPerson()->SetHP(100);
    pUnit->GetControlPerson()->SetSP(100);
    return pUnit;
  }
  static constexpr std::initializer_list<const char*> kUnitStats = {
      "fMaxHP 100",        "fMaxSP 100",    "nPhysicalAttack 50", "nHitRate 100",      "nDeadlyStrikeRate 0",
      "nDexterity 0",      "nLuck 0",       "nPhysicalDefense 20", "nVitality 5",      "nDodgeRate 0",
      "nDodgeCounterRate 0", "nCounterRate 0", "nBackPhysical 0",  "nExpRate 100",      "nMoneyRate 100",
      "nLeechHP 0",        "nLeechSP 0",    "nThrowDistance 4"};
  static void SetStats(XC_GamePerson* pUnit, std::initializer_list<const char*> Words) {
    for (const char* szWord : Words)
      ASSERT_EQ(pUnit->GetControlPerson()->ExecuteAbility((std::string("Set ") + szWord).c_str()), S_OK);
  }
  static XC_ControlPerson& Control(XC_GamePerson* pUnit) { return *pUnit->GetControlPerson(); }
  static const XS_BattleResultPerson& Passive(const XC_ControlBattle& Battle, size_t nIndex = 0) {
    return *Battle.GetBattleResultPassivePersonList()[nIndex];
  }

  // The target turns to face the active unit, so that it is struck from the front.
  static void AddFacing(XC_ControlBattle& Battle, XC_GamePerson* pActive, XC_GamePerson* pTarget) {
    ASSERT_EQ(pTarget->LookTarget(static_cast<DWORD>(pActive->GetFloorIndex()), TRUE), S_OK);
    Battle.AddPassivePerson(pTarget);
  }
  // A skill resolved by the unit on the targets, each facing it.
  static void Resolve(XC_ControlBattle& Battle, XC_GamePerson* pActive, int32_t nSkillID,
                      std::initializer_list<XC_GamePerson*> Targets, int32_t nMastery = 0) {
    ASSERT_EQ(Battle.InitSkill(pActive, nSkillID, nMastery), S_OK);
    for (XC_GamePerson* pTarget : Targets) AddFacing(Battle, pActive, pTarget);
    ASSERT_EQ(Battle.ExecuteBattle(), S_OK);
  }

  bool Logged(const std::string& strText) const { return m_Reports.Text().find(strText) != std::string::npos; }

  XC_DataSkillManager m_Skills;
  TestSupport::ReportLog m_Reports;

private:
  static std::string SkillRow(int nID, const std::string& strScript, const std::string& strShape,
                              const std::string& strReach, const std::string& strCosts, const std::string& strEffects) {
    return std::to_string(nID) + ",Skill" + std::to_string(nID) + ",,," + strScript + ",Person,IgnoreCamp,Ignore," +
           strShape + "," + strReach + "," + strCosts + "," + strEffects +
           ",nil,FALSE,1.0,0.0,1.0,0.0,0,nil,nil,0,0,0,0";
  }
  void LoadSkills() {
    const std::string strFile = SampleTables::ReadSample("Data/StaticData00/skill.csv");
    const size_t nStart = strFile.find("\r\n") + 2;
    const std::string strHeader = strFile.substr(nStart, strFile.find("\r\n", nStart) - nStart);
    const std::string strSkills = SampleTables::Table(
        "skill", strHeader,
        {SkillRow(1, "", "Point", "0,1,1,100,100", "0,0,0,0,0", "Attack;"),
         SkillRow(2, "FightHeal", "Point", "0,0,3,100,100", "0,0,0,0,0", "Cure nHP1(10);"),
         SkillRow(3, "FightHeal", "Point", "0,0,3,100,100", "0,0,0,0,0", "Cure nHP1(10);Attack;"),
         SkillRow(4, "FightDrill", "Point", "0,1,1,100,100", "0,10,0,0,0", "Attack;"),
         SkillRow(5, "FightLance", "LineShoot", "0,1,-1,150,50", "0,0,0,0,0", "Attack;"),
         SkillRow(6, "FightTwice", "Point", "2,1,3,100,100", "0,0,0,0,0", "Attack;Attack AbsHit;"),
         SkillRow(7, "FightPurify", "Point", "0,1,1,100,100", "0,0,0,0,0", "Purify nHP3(20);"),
         SkillRow(8, "FightSummon", "Point", "0,1,2,100,100", "0,0,0,0,0", "Summon 44 3;"),
         SkillRow(9, "FightChange", "Point", "0,1,2,100,100", "0,0,0,0,0", "Change 100;"),
         SkillRow(10, "FightSteal", "Point", "0,1,1,100,100", "0,0,0,0,0", "Steal 100;Attack;"),
         SkillRow(11, "FightDrain", "Point", "0,1,2,100,100", "0,0,0,0,0",
                  "Hurt nHit(90) nLeech(50) nHP1(10) nSP1(5) nMOR(3);"),
         SkillRow(12, "FightHex", "Point", "0,1,2,100,100", "0,0,0,0,0", "AttachState 60 1 R2;AddAttribute Luck 1;"),
         SkillRow(13, "FightMend", "Point", "0,0,3,100,100", "0,0,0,0,0", "RemoveState Poison;Cure nHP1(5);"),
         SkillRow(14, "FightCatch", "Point", "0,1,2,100,100", "0,0,0,0,0", "Catch;")});
    ASSERT_EQ(m_Skills.LoadExcel(SampleTables::NewBuffer(strSkills), static_cast<DWORD>(strSkills.size())), S_OK);
    g_pDataSkillManager = &m_Skills;
  }
  void LoadItems() {
    const std::string strHeader = "nID,strName,strExplain,strExplainEx,nCost,nSkillID";
    const std::string strText = SampleTables::Table("item", strHeader, {"7,Salve,,,1,1"}) +
                                SampleTables::Table("bait", strHeader, {"8,Lure,,,1,1", "9,Snare,,,1,14"}) +
                                SampleTables::Table("keyitem", strHeader, {});
    ASSERT_EQ(g_pDataThingManager->LoadDateItem(SampleTables::NewBuffer(strText), static_cast<DWORD>(strText.size())),
              S_OK);
  }

  bool m_bRegistryUp = false;
};
