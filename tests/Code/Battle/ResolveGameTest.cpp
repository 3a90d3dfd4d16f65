// Actions resolved in the real game: on a new game of the sample, with the party and the enemies
// on the sample battle grid, a party member uses every sample skill, a plain attack, an item and
// a bait once.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "Code/Battle/BattleWork/XC_ControlBattle.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataManager.h"
#include "Code/Data/XC_DataSkillManager.h"
#include "Code/Data/XC_DataPerson.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/XC_GameText.h"
#include "GameProgram/Common/Com_Function.h"
#include "tests/Code/Battle/BattleTestProcedure.h"

namespace {

class ResolveGameTest : public SampleGame::Test {
protected:
  // The one report of the battle code: the catch skill used as a skill, without a bait.
  static bool OnlyTheBaitlessCatch(const std::string& strLog) {
    // Reads the log line by line and skips any line that does not name a battle source path, or
    // that names a battle menu path. Any other battle line that is not from the catch handler
    // makes the result false at once. The result is true only if at least one catch-handler line
    // was seen, so an empty log also gives false.
    std::istringstream Lines(strLog);
    bool bReported = false;
    for (std::string strLine; std::getline(Lines, strLine);) {
      // The battle menus' texts need glyphs this folder's fonts lack.
      if (strLine.find("Code/Battle/") == std::string::npos || strLine.find("Code/Battle/Menu/") != std::string::npos) continue;
      if (strLine.find("Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Catch.cpp") == std::string::npos)
        return false;
      bReported = true;
    }
    return bReported;
  }
  // The unit back on its feet at full health, facing the actor.
  static void Restore(XC_GamePerson* pUnit, XC_GamePerson* pActor) {
    // Each action starts from a living unit at full HP and SP. Without this, damage or a knockout
    // from the previous skill could change how the next one resolves. The facing is set toward the
    // actor's floor index.
    XC_ControlPerson& Person = *pUnit->GetControlPerson();
    Person.SetLifeState(DF_LifeState_Live);
    Person.SetHP(Person.GetMaxHPFloat());
    Person.SetSP(Person.GetMaxSPFloat());
    pUnit->LookTarget(static_cast<DWORD>(pActor->GetFloorIndex()), TRUE);
  }

  // The test's folder; its error log is read once the game has finished running.
  SampleGame::Folder m_Folder;
  std::unique_ptr<BattleGame> m_pGame = std::make_unique<BattleGame>();
  // Counts battle frames only once Battle() is non-null, because the && skips the increment before
  // then. The step's condition passes on the fourth such check.
  int m_nBattleFrames = 0;
};

TEST_F(ResolveGameTest, APartyMemberResolvesEverySkillAnAttackAnItemAndABait) {
  // Steps are pushed in order, each with a name, a condition lambda and an action lambda. This
  // first action starts new game 0 and switches to the battle procedure, which the next step then
  // waits for.
  m_pGame->Steps.push_back({"the logo", [&] { return m_pGame->GetProcedure() != nullptr; },
                            [&] {
                              ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
                              m_pGame->ChangeProcedure(GP_Battle);
                            }});
  m_pGame->Steps.push_back({"the battle", [&] { return m_pGame->Battle() && ++m_nBattleFrames > 3; }, [] {}});
  // The condition is always true, so the actions run on the first check after the battle step.
  m_pGame->Steps.push_back({"the actions", [] { return true; },
                            [&] {
                              XC_GamePersonManager* pUnits = m_pGame->Battle()->PersonManager();
                              XC_GamePerson* pHero = pUnits->GetPerson(0x10001);
                              XC_GamePerson* pFriend = pUnits->GetPerson(0x10002);
                              XC_GamePerson* pFoe = pUnits->GetPerson(0x30001);
                              ASSERT_TRUE(pHero && pFriend && pFoe);
                              // Skill IDs are walked from 1 to the table's count, and the sample
                              // must hold at least 18 skills.
                              const int32_t nSkills = g_pDataSkillManager->GetSkillTable().GetDataCount();
                              ASSERT_GE(nSkills, 18);
                              for (int32_t nSkillID = 1; nSkillID <= nSkills; ++nSkillID) {
                                SCOPED_TRACE(nSkillID);
                                const XC_DataSkill& Skill = *g_pDataSkillManager->GetSkillUseID(nSkillID);
                                // Same-camp skills go to the friend and every other camp goes to
                                // the foe; both the hero and that target are restored before each
                                // skill.
                                XC_GamePerson* pTarget = Skill.UseCamp == UseCamp_SameCamp ? pFriend : pFoe;
                                for (XC_GamePerson* pUnit : {pHero, pTarget}) Restore(pUnit, pHero);
                                XC_ControlBattle Battle;
                                ASSERT_EQ(Battle.InitSkill(pHero, nSkillID, 10), S_OK);
                                Battle.AddPassivePerson(pTarget);
                                ASSERT_EQ(Battle.ExecuteBattle(), S_OK);
                                // The main result's script name is the skill's fight script with
                                // "BattleScript\\" in front of it.
                                EXPECT_EQ(Battle.GetBattleResultMain().stringScriptName,
                                          std::string("BattleScript\\") + Skill.strFightScript.GetString());
                              }

                              Restore(pFoe, pHero);
                              XC_ControlBattle Attack;
                              ASSERT_EQ(Attack.InitAttack(pHero), S_OK);
                              Attack.AddPassivePerson(pFoe);
                              ASSERT_EQ(Attack.ExecuteBattle(), S_OK);
                              // A plain attack resolves with skill kind 1.
                              EXPECT_EQ(Attack.GetBattleResultMain().dwSkillKind, 1u);

                              XC_DataWarehouseManager& Warehouses = *g_pDataWarehouseManager;
                              // One item, used on the friend, and one bait, thrown at the foe.
                              // Both use ID 1 and are checked against their own warehouse.
                              const struct {
                                int32_t eKind, nID;
                                XC_DataWarehouseThing* pWarehouse;
                                XC_GamePerson* pTarget;
                              } kTools[] = {{TK_Item, 1, Warehouses.GetItemWarehouse(), pFriend},
                                            {TK_Bait, 1, Warehouses.GetBaitWarehouse(), pFoe}};
                              for (const auto& Tool : kTools) {
                                SCOPED_TRACE(Tool.eKind);
                                Restore(Tool.pTarget, pHero);
                                // The stock is read before the use, and the use must take away
                                // exactly one. The ASSERT_GT means a sample with none of that
                                // thing stops the test here.
                                const int32_t nCount = Tool.pWarehouse->GetThingCount(Tool.nID);
                                ASSERT_GT(nCount, 0);
                                XC_ControlBattle Use;
                                ASSERT_EQ(Use.InitItem(pHero, Tool.eKind, Tool.nID), S_OK);
                                Use.AddPassivePerson(Tool.pTarget);
                                ASSERT_EQ(Use.ExecuteBattle(), S_OK);
                                EXPECT_EQ(Tool.pWarehouse->GetThingCount(Tool.nID), nCount - 1);
                                // Only the bait has a message to check.
                                if (Tool.eKind != TK_Bait) continue;
                                // A bait at a 0 % chance (a foe at full health) says why it was spent.
                                const std::string strWhy = Com_FormatString(g_pGameText->GetText(170),
                                    pFoe->GetControlPerson()->GetDataPerson()->strName.GetString());
                                const auto& Messages = Use.GetBattleResultMain().strMessageList;
                                EXPECT_NE(std::find(Messages.begin(), Messages.end(), strWhy), Messages.end());
                              }
                              // Closing the game ends the run from inside the last step. The test
                              // then expects Run to return 0 with the step name "done".
                              m_pGame->Close();
                            }});
  ASSERT_EQ(m_pGame->Create(nullptr), S_OK);
  EXPECT_EQ(m_pGame->Run(), 0);
  EXPECT_STREQ(m_pGame->StepName(), "done");
  const std::string strLog = m_Folder.ErrorLog();
  // The log is printed when this fails, so any unexpected battle report shows up in the output.
  EXPECT_TRUE(OnlyTheBaitlessCatch(strLog)) << strLog;
}

}  // namespace
