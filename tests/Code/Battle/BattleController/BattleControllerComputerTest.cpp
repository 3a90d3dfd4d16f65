// The computer turn controller on the sample grid: which step a decision takes, when the turn
// ends, and where the movement steps send the unit.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "Code/Battle/BattleController/XC_BattleControllerComputer.h"
#include "tests/Code/Battle/BattleController/ComputerFixture.h"

namespace {

using BattleFloor::Index;

// Each controller made by Decided stays in m_Controllers until the test ends, so the reference
// Decided returns stays valid even after later controllers are added.
class BattleControllerComputerTest : public ComputerTest {
protected:
  // A controller for the unit that has taken one decision; its works are still queued.
  XC_BattleControllerComputer& Decided(XC_GamePerson* pUnit) {
    auto& pController = m_Controllers.emplace_back(std::make_unique<XC_BattleControllerComputer>(pUnit));
    // EXPECT rather than ASSERT, so the controller is still returned when the decision fails and
    // the test's own checks still run.
    EXPECT_EQ(pController->DecideAI(), S_OK);
    return *pController;
  }
  // The skill of the queued action work; 0 when none was queued.
  int32_t QueuedSkill() {
    for (XC_SpriteWorkBase* pWork : SimplexWorks()) {
      // The first XC_PersonBattle in the chained queue answers; move or scope works before it are
      // skipped.
      if (auto* pAction = dynamic_cast<XC_PersonBattle*>(pWork)) return pAction->GetControlBattle()->GetSkillID();
    }
    return 0;
  }
  // Writes straight into the unit's record: nAIHP is the HP threshold for restoring and nAIMove
  // picks the move mode, as the tests below use them.
  static void SetAI(XC_GamePerson* pUnit, int32_t nAIType, int32_t nAIHP, int32_t nAIMove) {
    XC_DataPerson& Record = *Control(pUnit).GetDataPerson();
    Record.nAIType = nAIType;
    Record.nAIHP = nAIHP;
    Record.nAIMove = nAIMove;
  }

  std::vector<std::unique_ptr<XC_BattleControllerComputer>> m_Controllers;
};

// With the threshold at 30, HP 31 still attacks, but HP 30 heals. A rate equal to the threshold
// counts as low enough to restore.
TEST_F(BattleControllerComputerTest, AnHPRateOnTheAIThresholdRestoresFirst) {
  Skill(kHeal)->fTargetHPHigh = 0.3f;
  XC_GamePerson* pEnemy = Fighter(Team_Enemy1, 1, Index(3, 3), {kStrike, kHeal});
  SetAI(pEnemy, DF_AIType_Normal, 30, 0);
  Fighter(Team_Player, 1, Index(3, 4));
  TablesUp();
  Control(pEnemy).SetHP(31.0);
  Decided(pEnemy);
  EXPECT_EQ(QueuedSkill(), kStrike) << "above the threshold the unit attacks first";
  // The first decision's works are run off first, so QueuedSkill then reads the second decision's
  // action and not the first.
  RunWorks();
  Control(pEnemy).SetHP(30.0);
  Decided(pEnemy);
  EXPECT_EQ(QueuedSkill(), kHeal);
}

TEST_F(BattleControllerComputerTest, OfEqualScoresTheEarlierSkillIsUsed) {
  // The same two skills are tried in both orders, and the one listed first must win each time. The
  // player and the tables are made only on the first pass. After each pass the enemy is removed
  // and the player's HP is reset to 100, since the strike hurt it.
  for (auto [nFirst, nSecond] : {std::pair{kStrike, kBlast}, std::pair{kBlast, kStrike}}) {
    XC_GamePerson* pEnemy = Fighter(Team_Enemy1, nFirst, Index(3, 3), {nFirst, nSecond});
    if (nFirst == kStrike) {
      Fighter(Team_Player, 1, Index(3, 4));
      TablesUp();
    }
    Decided(pEnemy);
    EXPECT_EQ(QueuedSkill(), nFirst);
    RunWorks();
    m_Registry.DelPersonUsePersonID(pEnemy->GetPersonID());
    Control(m_Registry.GetPerson(Team_Player, 1)).SetHP(100.0);
  }
}

// RAP 200 at 100 a skill gives two actions. After the first, 100 is left, the turn goes on, and
// the wait is fPersonActionInterval2 (0.25). After the second the RAP is exactly 0, the turn ends,
// and the wait is fPersonActionEnd2 (0.75).
TEST_F(BattleControllerComputerTest, TheTurnEndsExactlyAtRAPZero) {
  XC_GamePerson* pEnemy = Fighter(Team_Enemy1, 1, Index(3, 3), {kStrike}, 1);
  Fighter(Team_Player, 1, Index(3, 4));
  TablesUp();
  g_GameParameter.Battle.fPersonActionInterval2 = 0.25f;
  g_GameParameter.Battle.fPersonActionEnd2 = 0.75f;
  Control(pEnemy).SetRAP(200);
  XC_BattleControllerComputer& Controller = Decided(pEnemy);
  EXPECT_EQ(Control(pEnemy).GetRAP(), 100);
  EXPECT_FALSE(Controller.IsTurnEnd());
  EXPECT_EQ(Controller.GetWaitTime(), 0.25f);
  RunWorks();
  ASSERT_EQ(Controller.DecideAI(), S_OK);
  EXPECT_EQ(Control(pEnemy).GetRAP(), 0);
  EXPECT_TRUE(Controller.IsTurnEnd());
  EXPECT_EQ(Controller.GetWaitTime(), 0.75f);
}

// The player at (7, 7) is out of Strike's reach, so the unit can only rest. From -500 the rest
// leaves -50 and the unit decides again. With fRAPRemainCoefficient 1, a rest from 500 leaves 500,
// and the turn ends instead.
TEST_F(BattleControllerComputerTest, ANegativeRAPDecidesAgainAndAWaitThatKeepsTheRAPEndsTheTurn) {
  XC_GamePerson* pEnemy = Fighter(Team_Enemy1, 1, Index(3, 3), {kStrike});
  Fighter(Team_Player, 1, Index(7, 7));
  TablesUp();
  Control(pEnemy).SetRAP(-500);
  EXPECT_FALSE(Decided(pEnemy).IsTurnEnd());
  EXPECT_EQ(Control(pEnemy).GetRAP(), -50) << "rested: the RAP scaled by 0.1";
  SetStats(pEnemy, {"fRAPRemainCoefficient 1"});
  Control(pEnemy).SetRAP(500);
  EXPECT_TRUE(Decided(pEnemy).IsTurnEnd()) << "a wait that brings the RAP no nearer 0";
  EXPECT_EQ(Control(pEnemy).GetRAP(), 500);
}

TEST_F(BattleControllerComputerTest, TheOtherAITypesWaitAndEndTheTurnWithTheirReports) {
  struct Case {
    int32_t nAIType;
    const char* szReport;
  };
  XC_GamePerson* pEnemy = Fighter(Team_Enemy1, 1, Index(3, 3), {kStrike});
  Fighter(Team_Player, 1, Index(3, 4));
  TablesUp();
  // Type 7 matches no named AI type; its report is only known to carry the source file's name.
  for (const Case& c :
       {Case{DF_AIType_AttackTarget, "DecideAI_AttackTarget"},
        Case{DF_AIType_MoveToPosition, "DecideAI_MoveToPosition"}, Case{7, "XC_BattleControllerComputer.cpp"}}) {
    SetAI(pEnemy, c.nAIType, 0, 0);
    Control(pEnemy).SetRAP(1000);
    // The report is searched only from this length on, so text from an earlier case cannot match.
    const size_t nLogged = m_Reports.Text().size();
    EXPECT_TRUE(Decided(pEnemy).IsTurnEnd()) << c.nAIType;
    EXPECT_EQ(Control(pEnemy).GetRAP(), 100) << "waited";
    EXPECT_NE(m_Reports.Text().find(c.szReport, nLogged), std::string::npos) << c.nAIType;
    // A wait queues no battle work.
    EXPECT_FALSE(m_Controller.IsBattleWorking());
  }
}

TEST_F(BattleControllerComputerTest, AFailedActionIsReportedAndEndsTheTurn) {
  XC_GamePerson* pEnemy = Fighter(Team_Enemy1, 1, Index(3, 3), {kStrike});
  Fighter(Team_Player, 1, Index(3, 4));
  TablesUp();
  XC_BattleControllerComputer Controller(pEnemy);
  // With no battle scene controller the action fails. The pointer is put back at once, so only
  // this decision runs without it.
  g_pBattleSceneController = nullptr;
  EXPECT_EQ(Controller.DecideAI(), S_OK);
  g_pBattleSceneController = &m_Controller;
  // The failure uses up all the RAP, and the report carries Strike's id, 11.
  EXPECT_EQ(Control(pEnemy).GetRAP(), 0);
  EXPECT_TRUE(Controller.IsTurnEnd());
  EXPECT_TRUE(Logged("pPersonSkillAI->DoAction() Error , Skill ID 11"));
}

// The enemy has no skills and an HP threshold of 100, so it turns to fleeing. The player at (7, 2)
// is 7 + 2 = 9 cells off and the enemy rests (RAP 1000 to 100). At (7, 1) it is 8 cells off, and
// the enemy spends 300 to move 4 floors down its column.
TEST_F(BattleControllerComputerTest, ANearlyDeadUnitFleesFromEightCellsAndWaitsFromNine) {
  // The row also serves as the enemy's team number.
  for (LONG lRow : {2, 1}) {
    XC_GamePerson* pEnemy = Fighter(Team_Enemy1, static_cast<int32_t>(lRow), Index(0, 0));
    SetAI(pEnemy, DF_AIType_Normal, 100, 0);
    XC_GamePerson* pPlayer = Fighter(Team_Player, 1, Index(7, lRow));
    TablesUp();
    Decided(pEnemy);
    if (lRow == 2) {
      EXPECT_FALSE(m_Controller.IsBattleWorking()) << "9 cells off: it waits";
      EXPECT_EQ(Control(pEnemy).GetRAP(), 100);
    } else {
      EXPECT_EQ(SimplexWorks().size(), 2u) << "8 cells off: it flees";
      EXPECT_EQ(Control(pEnemy).GetRAP(), 700) << "less exactly the move cost";
      EXPECT_EQ(pEnemy->GetFloorIndex(), Index(0, 4)) << "on the way to (0, 7), the farthest floor in reach";
      RunWorks();
    }
    m_Registry.DelPersonUsePersonID(pEnemy->GetPersonID());
    m_Registry.DelPersonUsePersonID(pPlayer->GetPersonID());
  }
}

TEST_F(BattleControllerComputerTest, AFlightThatEndsThreeCellsOffIsGivenUpOneThatEndsFourIsTaken) {
  struct Case {
    LONG lEnemyRow;
    bool bFlees;
  };
  for (const Case& c : {Case{3, false}, Case{2, true}}) {
    XC_GamePerson* pEnemy = Fighter(Team_Enemy1, static_cast<int32_t>(c.lEnemyRow), Index(3, c.lEnemyRow));
    SetAI(pEnemy, DF_AIType_Normal, 100, 0);
    // One floor of movement per decision. From row 3 the enemy stays on (3, 3) and queues nothing;
    // from row 2 it steps to (3, 1).
    SetStats(pEnemy, {"nMove 1"});
    XC_GamePerson* pPlayer = Fighter(Team_Player, 1, Index(3, 4));
    TablesUp();
    Decided(pEnemy);
    EXPECT_EQ(m_Controller.IsBattleWorking(), c.bFlees) << c.lEnemyRow;
    EXPECT_EQ(pEnemy->GetFloorIndex(), c.bFlees ? Index(3, 1) : Index(3, 3)) << c.lEnemyRow;
    RunWorks();
    m_Registry.DelPersonUsePersonID(pEnemy->GetPersonID());
    m_Registry.DelPersonUsePersonID(pPlayer->GetPersonID());
  }
}

// Reaching beside (0, 5) takes 4 steps and reaching beside (7, 0) takes 6. The cheaper one is
// chosen, even though (7, 0) comes first in floor order. A scope display is queued before the
// move.
TEST_F(BattleControllerComputerTest, TheNearestEnemyIsTheCheapestToReachAndItsHeldFloorBecomesTheWayThere) {
  XC_GamePerson* pEnemy = Fighter(Team_Enemy1, 1, Index(0, 0));
  SetAI(pEnemy, DF_AIType_Normal, 0, 4);
  Fighter(Team_Player, 1, Index(7, 0));
  Fighter(Team_Player, 2, Index(0, 5));
  TablesUp();
  Decided(pEnemy);
  const std::vector<XC_SpriteWorkBase*> Works = SimplexWorks();
  ASSERT_EQ(Works.size(), 2u);
  EXPECT_EQ(typeid(*Works[0]), typeid(XC_DisplayMoveScope));
  EXPECT_EQ(typeid(*Works[1]), typeid(XC_PersonMove));
  EXPECT_EQ(pEnemy->GetFloorIndex(), Index(0, 4))
      << "beside (0, 5), 4 steps off; (7, 0) is 6 steps off and first in floor order";
  // 1000 less one move of 300.
  EXPECT_EQ(Control(pEnemy).GetRAP(), 700);
  RunWorks();
  // The figure's height is checked only after the works have walked it there.
  EXPECT_NEAR(pEnemy->GetPosition().z, Floorer()->GetFloorPosition(Index(0, 4)).z, 1e-4f) << "the figure stands there";
}

TEST_F(BattleControllerComputerTest, UsableSkillsAreTheLearnedOnesTheUnitCanPay) {
  XC_GamePerson* pEnemy = Fighter(Team_Enemy1, 1, Index(3, 3), {kStrike, kHeal});
  // Blast is learned at mastery 0 and is left out, so only Strike and Heal, in learned order, are
  // usable.
  Control(pEnemy).GetDataPerson()->SkillList.push_back({kBlast, 0});
  TablesUp();
  XC_BattleControllerComputer Controller(pEnemy);
  ASSERT_EQ(Controller.FindUsableSkill(), S_OK);
  ASSERT_EQ(Controller.GetUsableSkills().size(), 2u);
  EXPECT_EQ(Controller.GetUsableSkills()[1].nSkillID, kHeal);
  EXPECT_EQ(Controller.GetUsableSkills()[1].pDataSkill, Skill(kHeal));
  // Every skill costs 100, so at RAP 99 none can be paid for.
  Control(pEnemy).SetRAP(99);
  ASSERT_EQ(Controller.FindUsableSkill(), S_OK);
  EXPECT_TRUE(Controller.GetUsableSkills().empty()) << "without the RAP for a skill";
}

// Mode 5 goes beside the half-HP player at (0, 3). Mode 2 goes toward its own side and mode 3
// toward the player's side, but only once a third unit makes that side stronger elsewhere. Mode 0
// never moves.
TEST_F(BattleControllerComputerTest, MoveModesHeadForTheWeakestEnemyOrTheStrongestForcesAndStayWhenNoneIsStronger) {
  struct Case {
    const char* szName;
    int32_t nAIMove;
    int32_t nExtraTeam;
    LONG lExtraFloor;
    LONG lExpected;
  };
  // The enemy at (0, 7) with a friend at (3, 7); the party at (7, 7) at full HP and (0, 3) at half.
  // Two units of a side make it as strong at either of them: a third one tips it.
  const Case Cases[] = {
      {"weakest enemy", 5, 0, -1, Index(0, 4)},
      {"its side as strong here", 2, 0, -1, Index(0, 7)},
      {"toward its side", 2, Team_Enemy1, Index(4, 7), Index(2, 7)},
      {"the enemy's side as strong here", 3, 0, -1, Index(0, 7)},
      {"toward the enemy's side", 3, Team_Player, Index(1, 3), Index(1, 4)},
      {"no move mode", 0, Team_Player, Index(1, 3), Index(0, 7)},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.szName);
    XC_GamePerson* pEnemy = Fighter(Team_Enemy1, 1, Index(0, 7));
    SetAI(pEnemy, DF_AIType_Normal, 0, c.nAIMove);
    std::vector<XC_GamePerson*> Units{pEnemy, Fighter(Team_Enemy1, 2, Index(3, 7)),
                                      Fighter(Team_Player, 1, Index(7, 7)), Fighter(Team_Player, 2, Index(0, 3))};
    Control(Units.back()).SetHP(50.0);
    // A team of 0 means the case adds no third unit.
    if (c.nExtraTeam) Units.push_back(Fighter(c.nExtraTeam, 3, c.lExtraFloor));
    // The tables are built once, on the first case; later cases place units on the same grid.
    if (m_Tables.GetFloorCount() == 0) TablesUp();
    Decided(pEnemy);
    EXPECT_EQ(pEnemy->GetFloorIndex(), c.lExpected);
    RunWorks();
    // Every unit of the case is removed, so the next case can reuse the same team numbers and
    // floors.
    for (XC_GamePerson* pUnit : Units) m_Registry.DelPersonUsePersonID(pUnit->GetPersonID());
  }
}

}  // namespace
