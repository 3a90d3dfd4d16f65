// Units on the sample battle grid with the scene tables, a battle scene controller whose battle
// works can be read back and stepped, and skills whose AI weights the enemy AI scores by.  Skills:
// 11 Strike (Point at distance 1), 12 Heal (a cure on the own side, distance 0 to 3), 13 Blast
// (Rhombus of radius 1, distance 0 to 3), 14 Lance (LineShoot, 1 to 3), 15 Charge (LineCharge,
// 1 to 3), 16 Column (Vertical), 17 Mark (used on a floor), 18 Nova (SelfRhombus of radius 2).
// Every offensive skill aims at the other side's living units with base score 10, 20 near death
// and 1 per percent of HP lost.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Code/Battle/BattleController/XS_TableResource.h"
#include "Code/Battle/BattleWork/XC_DisplayAttackScope.h"
#include "Code/Battle/BattleWork/XC_DisplayMoveScope.h"
#include "Code/Battle/BattleWork/XC_PersonBattle.h"
#include "Code/Battle/BattleWork/XC_PersonMove.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/Battle/XC_SceneTableManager.h"
#include "Code/Data/XC_DataSkill.h"
#include "Code/XC_GameFloorColor.h"
#include "Code/XC_GameParameter.h"
#include "GameProgram/Common/XC_TimerManager.h"
#include "tests/Code/Battle/BattleWork/ControlBattleFixture.h"
#include "tests/Code/Battle/ColourFloorer.h"

class ComputerTest : public ControlBattleTest {
protected:
  enum : int32_t { kStrike = 11, kHeal, kBlast, kLance, kCharge, kColumn, kMark, kNova };

  void SetUp() override {
    ControlBattleTest::SetUp();
    LoadAISkills();
    m_SavedBattle = g_GameParameter.Battle;
    g_GameParameter.Battle = {};
    g_pSceneTableManager = &m_Tables;
    m_ColourScene.LoadSampleGrid();
    g_pBattleSceneObj = &m_ColourScene;
    g_pBattleSceneController = &m_Controller;
    m_pOldFloorColor = g_pGameFloorColor;
    g_pGameFloorColor = &m_FloorColor;
    m_Controller.m_BattleWorkSprite_Simplex.SetWorkMode(SWM_Chained);
  }
  void TearDown() override {
    m_Controller.m_BattleWorkSprite_Simplex.ClearAllWork();
    m_Controller.m_BattleWorkSprite_Multiplex.ClearAllWork();
    g_pGameFloorColor = m_pOldFloorColor;
    g_pBattleSceneController = nullptr;
    g_pBattleSceneObj = nullptr;
    m_ColourScene.m_Floorer.Fini();
    m_Tables.Fini();
    g_pSceneTableManager = nullptr;
    g_GameParameter.Battle = m_SavedBattle;
    ControlBattleTest::TearDown();
  }

  // The tables follow the grid of the registry, which the first unit sets up.
  void TablesUp() { ASSERT_EQ(m_Tables.Init(), S_OK); }

  // An enemy (or player) unit with the skills at mastery 10, RAP 1000, costs 100 a skill and 300 a
  // move, and the AI values.
  XC_GamePerson* Fighter(int32_t nTeamID, int32_t nTeamNumber, LONG lFloor, std::vector<int32_t> Skills = {},
                         int32_t nAIMove = 0) {
    XC_GamePerson* pUnit = Unit(nTeamID, nTeamNumber, lFloor);
    m_SetWords[pUnit->GetPersonID()].assign(kUnitStats.begin(), kUnitStats.end());
    XC_DataPerson* pRecord = Control(pUnit).GetDataPerson();
    for (int32_t nID : Skills) pRecord->SkillList.push_back({nID, 10});
    pRecord->nAIMove = nAIMove;
    pRecord->nRAP = 1000;
    SetStats(pUnit, {"nRAPConsumeMagic 100", "nRAPConsumeMove 300", "nRAPConsumeAttack 100", "nMove 4", "bEnableMove 1",
                     "bEnableMagic 1"});
    return pUnit;
  }

  // The eight tables of a decision for the unit, as the computer controller builds them; kept by the
  // test.
  XS_TableResource& TablesFor(XC_GamePerson* pUnit) {
    const DWORD dwCamp = static_cast<DWORD>(Control(pUnit).GetCamp());
    auto Keep = [&](LONG* plTable, bool bCopy) {
      m_KeptTables.emplace_back(bCopy ? m_Tables.NewTable(plTable) : plTable);
      return m_KeptTables.back().get();
    };
    m_Resource.plTableMoveScope = Keep(m_Tables.GetTable_MoveScope(pUnit, -1), true);
    m_Resource.plTableAllMoveScope = Keep(m_Tables.GetTable_PersonMovePower(pUnit, 1000), true);
    m_Resource.plTableAllPerson = Keep(m_Tables.GetTable_Person(), true);
    m_Resource.plTableAlliedForces = Keep(m_Tables.GetTable_AlliedPerson(dwCamp, LSF_Ignore), true);
    m_Resource.plTableHostileForces = Keep(m_Tables.GetTable_HostilePerson(dwCamp, LSF_Ignore), true);
    m_Resource.plTableEnemyDistance = Keep(m_Tables.GetTable_EnemyDistance(dwCamp), false);
    m_Resource.plTableAlliedStrength = Keep(m_Tables.GetTable_ForcesStrength(dwCamp, 1), false);
    m_Resource.plTableHostileStrength = Keep(m_Tables.GetTable_ForcesStrength(dwCamp, 0), false);
    return m_Resource;
  }

  XC_DataSkill* Skill(int32_t nID) { return m_AISkills.GetSkillUseID(nID); }

  // The battle works queued one after the other, in order.
  std::vector<XC_SpriteWorkBase*> SimplexWorks() {
    std::vector<XC_SpriteWorkBase*> Works;
    XC_Sprite& Sprite = m_Controller.m_BattleWorkSprite_Simplex;
    for (DWORD i = 0; i < Sprite.GetWorkCount(); ++i) Works.push_back(Sprite.GetWork(i));
    return Works;
  }
  // Runs the queued works to their end, a frame at a time.  The action work's battle scripts step
  // on the timers, as in a game frame; the controller's queue, made with the fixture, is stepped
  // here unless the timers stepped it.
  void RunWorks(float fFrame = 0.02f, int nMaxFrames = 10000) {
    XC_Sprite& Sprite = m_Controller.m_BattleWorkSprite_Simplex;
    for (int i = 0; i < nMaxFrames && m_Controller.IsBattleWorking(); ++i) {
      const float fBefore = Sprite.GetTime();
      g_pTimerManager->Update(fFrame);
      if (Sprite.GetTime() == fBefore) Sprite.UpdateAllWork(fFrame);
    }
    ASSERT_FALSE(m_Controller.IsBattleWorking());
    SetKeptStats();
  }
  // Kept, to be set again after the works: the action work's finish rebuilds every unit's values
  // from its record and title.
  void SetStats(XC_GamePerson* pUnit, std::initializer_list<const char*> Words) {
    ControlBattleTest::SetStats(pUnit, Words);
    m_SetWords[pUnit->GetPersonID()].insert(m_SetWords[pUnit->GetPersonID()].end(), Words.begin(), Words.end());
  }
  void SetKeptStats() {
    for (const auto& [nPersonID, Words] : m_SetWords) {
      XC_GamePerson* pUnit = m_Registry.GetPerson(nPersonID);
      if (!pUnit) continue;
      for (const char* szWord : Words) ControlBattleTest::SetStats(pUnit, {szWord});
    }
  }
  // The floors the battle scene controller highlights, with their colours.
  std::map<DWORD, DWORD>& Shown() { return m_ColourScene.m_Floorer.Colours; }

  XC_SceneTableManager m_Tables;
  XC_BattleSceneController m_Controller;
  XC_GameFloorColor m_FloorColor;
  ColourScene m_ColourScene;
  XC_DataSkillManager m_AISkills;
  XS_TableResource m_Resource;
  std::vector<std::unique_ptr<LONG[]>> m_KeptTables;
  // By person id: a unit may leave the battle.
  std::map<int32_t, std::vector<const char*>> m_SetWords;

private:
  static std::string AIRow(int32_t nID, const std::string& strUse, const std::string& strShape,
                           const std::string& strReach, const std::string& strEffects) {
    return std::to_string(nID) + ",AI" + std::to_string(nID) + ",,,," + strUse + "," + strShape + "," + strReach +
           ",0,0,0,0,0," + strEffects + ",nil,FALSE,1.0,0.0,1.0,0.0,0,nil,nil,10,20,1,0";
  }
  void LoadAISkills() {
    const std::string strFile = SampleTables::ReadSample("Data/StaticData00/skill.csv");
    const size_t nStart = strFile.find("\r\n") + 2;
    const std::string strHeader = strFile.substr(nStart, strFile.find("\r\n", nStart) - nStart);
    const std::string strSkills =
        SampleTables::Table("skill", strHeader,
                            {AIRow(kStrike, "Person,NotSameCamp,Live", "Point", "0,1,1,100,100", "Attack;"),
                             AIRow(kHeal, "Person,SameCamp,Live", "Point", "0,0,3,100,100", "Cure nHP1(10);"),
                             AIRow(kBlast, "Person,NotSameCamp,Live", "Rhombus", "1,0,3,100,100", "Attack;"),
                             AIRow(kLance, "Person,NotSameCamp,Live", "LineShoot", "0,1,3,100,100", "Attack;"),
                             AIRow(kCharge, "Person,NotSameCamp,Live", "LineCharge", "0,1,3,100,100", "Attack;"),
                             AIRow(kColumn, "Person,NotSameCamp,Live", "Vertical", "2,1,1,100,100", "Attack;"),
                             AIRow(kMark, "Floor,IgnoreCamp,Ignore", "Point", "0,1,3,100,100", "Attack;"),
                             AIRow(kNova, "Person,NotSameCamp,Live", "SelfRhombus", "2,0,0,100,100", "Attack;")});
    ASSERT_EQ(m_AISkills.LoadExcel(SampleTables::NewBuffer(strSkills), static_cast<DWORD>(strSkills.size())), S_OK);
    g_pDataSkillManager = &m_AISkills;
  }

  decltype(g_GameParameter.Battle) m_SavedBattle{};
  // The game's own, which later game tests in the program use.
  XC_GameFloorColor* m_pOldFloorColor = nullptr;
};
