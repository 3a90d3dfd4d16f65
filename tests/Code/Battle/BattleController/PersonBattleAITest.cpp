// The enemy AI on the sample grid: how one skill is scored, where the unit stands and aims, and
// what acting queues and pays.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

#include "Code/Battle/BattleController/XC_PersonBattleAI.h"
#include "tests/Code/Battle/BattleController/ComputerFixture.h"

namespace {

using BattleFloor::Index;

class PersonBattleAITest : public ComputerTest {
protected:
  // The skill scored for the unit; kept by the test.
  XC_PersonBattleAI& Scored(XC_GamePerson* pUnit, int32_t nSkillID, HRESULT hrExpected = S_OK) {
    // The AI is held through a unique_ptr, so growing the vector moves only the pointer; the
    // reference returned below stays valid through later calls to Scored in the same test.
    auto& pAI = m_AIs.emplace_back(std::make_unique<XC_PersonBattleAI>());
    EXPECT_EQ(pAI->InitiateSkill(pUnit, &TablesFor(pUnit), nSkillID, 10), S_OK);
    // EXPECT rather than ASSERT, so a failed set-up or scoring still returns the AI and the case's
    // score is read anyway.
    EXPECT_EQ(pAI->ComputeScore(), hrExpected);
    return *pAI;
  }
  // Static, so the capture-less Prepare lambdas in the case tables can call it.
  static void SetHP(XC_GamePerson* pUnit, double dHP) { Control(pUnit).SetHP(dHP); }

  // Every AI scored in a test lives until the fixture ends; tests that need the latest one read
  // back().
  std::vector<std::unique_ptr<XC_PersonBattleAI>> m_AIs;
};

TEST_F(PersonBattleAITest, SkillsTheUnitCannotOrWillNotUseScoreTheirCodes) {
  // Prepare may be null, which leaves the skill record as the table gave it; bReported says
  // whether scoring must add text to the report log.
  struct Case {
    const char* szName;
    int32_t nSkillID;
    std::function<void(XC_DataSkill&, XC_GamePerson*)> Prepare;
    int iScore;
    HRESULT hr;
    bool bReported;
  };
  const Case Cases[] = {
      {"RAP one below the cost", kStrike, [](XC_DataSkill&, XC_GamePerson* p) { Control(p).SetRAP(99); }, AIS_NoRAP,
       S_OK, false},
      {"caster HP above the window", kStrike, [](XC_DataSkill& s, XC_GamePerson*) { s.fCasterHPHigh = 0.5f; },
       AIS_CasterHP, S_OK, false},
      {"caster HP below the window", kStrike, [](XC_DataSkill& s, XC_GamePerson*) { s.fCasterHPLow = 1.5f; },
       AIS_CasterHP, S_OK, false},
      {"caster HP on the upper bound", kStrike,
       [](XC_DataSkill& s, XC_GamePerson* p) {
         // HP 50 gives a rate of 0.5, exactly the upper bound: the unit still scores the base 10,
         // so the bound itself is inside the window.
         s.fCasterHPHigh = 0.5f;
         SetHP(p, 50.0);
       },
       10, S_OK, false},
      {"caster HP on the lower bound", kStrike,
       [](XC_DataSkill& s, XC_GamePerson* p) {
         // Same rate of 0.5 on the lower bound, also inside the window.
         s.fCasterHPLow = 0.5f;
         SetHP(p, 50.0);
       },
       10, S_OK, false},
      {"used on a floor", kMark, nullptr, AIS_Nothing, S_OK, false},
      {"Horizontal", kStrike, [](XC_DataSkill& s, XC_GamePerson*) { s.ScopeShape = ScopeShape_Horizontal; },
       AIS_Nothing, S_OK, false},
      {"LinePoint", kStrike, [](XC_DataSkill& s, XC_GamePerson*) { s.ScopeShape = ScopeShape_LinePoint; }, AIS_Nothing,
       S_OK, false},
      {"Convey", kStrike, [](XC_DataSkill& s, XC_GamePerson*) { s.ScopeShape = ScopeShape_Convey; }, AIS_Nothing, S_OK,
       false},
      {"Vertical", kColumn, nullptr, AIS_Nothing, E_FAIL, true},
      {"no valid target", kHeal, [](XC_DataSkill& s, XC_GamePerson*) { s.LifeState = LifeState_Die; }, AIS_Nothing,
       S_OK, false},
      {"below nMustScore", kStrike, [](XC_DataSkill& s, XC_GamePerson*) { s.nMustScore = 11; }, AIS_Nothing, S_OK,
       false},
  };
  // The player stands on the cell beside the enemy, so no case needs a move to reach it.
  XC_GamePerson* pEnemy = Fighter(Team_Enemy1, 1, Index(3, 3), {kStrike});
  XC_GamePerson* pPlayer = Fighter(Team_Player, 1, Index(3, 4));
  TablesUp();
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.szName);
    // A reference into the shared skill table: Prepare's changes are what Scored reads, and the
    // fields saved next are written back after the case so the next case starts from the table's
    // values.
    XC_DataSkill& Record = *Skill(c.nSkillID);
    const float fHigh = Record.fCasterHPHigh, fLow = Record.fCasterHPLow;
    const int32_t nShape = Record.ScopeShape, nLife = Record.LifeState, nMust = Record.nMustScore;
    if (c.Prepare) c.Prepare(Record, pEnemy);
    // The "no valid target" case needs a living player, so its HP is set back to full before each
    // case.
    SetHP(pPlayer, 100.0);
    // Only the growth of the log text counts, so reports from earlier cases do not decide this
    // one.
    const size_t nLogged = m_Reports.Text().size();
    EXPECT_EQ(Scored(pEnemy, c.nSkillID, c.hr).GetScore(), c.iScore);
    EXPECT_EQ(m_Reports.Text().size() > nLogged, c.bReported) << m_Reports.Text();
    Record.fCasterHPHigh = fHigh;
    Record.fCasterHPLow = fLow;
    Record.ScopeShape = nShape;
    Record.LifeState = nLife;
    Record.nMustScore = nMust;
    // Undoes the RAP case (99) and the HP bound cases (50), which change the unit rather than the
    // skill record.
    Control(pEnemy).SetRAP(1000);
    SetHP(pEnemy, 100.0);
  }
}

TEST_F(PersonBattleAITest, TargetsScoreByTheirHPAndTheRulesThatKeepThemOut) {
  XC_GamePerson* pEnemy = Fighter(Team_Enemy1, 1, Index(3, 3), {kStrike});
  XC_GamePerson* pPlayer = Fighter(Team_Player, 1, Index(3, 4));
  XC_GamePerson* pFriend = Fighter(Team_Enemy1, 2, Index(4, 3));
  TablesUp();
  // Scored once; the passive score is then computed again for each HP without scoring the skill
  // anew.
  XC_PersonBattleAI& AI = Scored(pEnemy, kStrike);
  struct Case {
    double dHP;
    int iScore;
  };
  // Base 10, 20 below an HP rate of 0.3 (a float: 0.3 itself counts), 1 a percent lost.
  for (const Case& c : {Case{100.0, 10}, Case{31.0, 79}, Case{30.0, 100}, Case{0.0, 130}}) {
    // Worked from the rule above: HP 31 gives 10 + 69 = 79; HP 30 reaches the 0.3 rate, 10 + 20 +
    // 70 = 100; HP 0 gives 10 + 20 + 100 = 130.
    SetHP(pPlayer, c.dHP);
    EXPECT_EQ(AI.ComputePassivePersonScore(pPlayer), c.iScore) << c.dHP;
  }
  EXPECT_EQ(AI.ComputePassivePersonScore(pFriend), -1) << "the own side";
  EXPECT_EQ(AI.ComputePassivePersonScore(pEnemy), -1) << "the unit itself, at distance 1 or more";
  // Changes the shared record after scoring; the next call reads the new window, and HP 60 gives a
  // rate of 0.6, above 0.5.
  Skill(kStrike)->fTargetHPHigh = 0.5f;
  SetHP(pPlayer, 60.0);
  EXPECT_EQ(AI.ComputePassivePersonScore(pPlayer), 1) << "outside the target window: the least worth";
}

TEST_F(PersonBattleAITest, ABodyThatStaysIsATargetOfTheLeastWorth) {
  // Set before the tables are built, so the unit's tables are made from the changed record.
  Skill(kStrike)->LifeState = LifeState_Ignore;
  XC_GamePerson* pEnemy = Fighter(Team_Enemy1, 1, Index(3, 3), {kStrike});
  XC_GamePerson* pPlayer = Fighter(Team_Player, 1, Index(3, 4));
  TablesUp();
  XC_DataPerson& Body = *Control(pPlayer).GetDataPerson();
  // A body with time left before it goes: scored as a target of the least worth.
  Body.nLifeState = 1;
  Body.nDieTime = 3;
  EXPECT_EQ(Scored(pEnemy, kStrike).ComputePassivePersonScore(pPlayer), 1);
  // With nDieTime 0 the body is about to go, and it is scored like any target at HP 0.
  Body.nDieTime = 0;
  SetHP(pPlayer, 0.0);
  EXPECT_EQ(m_AIs.back()->ComputePassivePersonScore(pPlayer), 10 + 20 + 100) << "a body about to go: HP 0 counts";
}

TEST_F(PersonBattleAITest, AMoveScoreIsAddedWhenAimingAwayAndNeverLeavesAPlacementAtZero) {
  XC_GamePerson* pEnemy = Fighter(Team_Enemy1, 1, Index(3, 3), {kStrike, kNova});
  Fighter(Team_Player, 1, Index(3, 4));
  TablesUp();
  // A global parameter, read when the skill is scored; each Scored call below picks up the value
  // set just before it.
  g_GameParameter.Battle.lMoveScore = 5;
  // 10 for the adjacent player at full HP plus the move score of 5.
  EXPECT_EQ(Scored(pEnemy, kStrike).GetScore(), 15);
  EXPECT_EQ(Scored(pEnemy, kNova).GetScore(), 10) << "aimed at its own floor";
  g_GameParameter.Battle.lMoveScore = -1000;
  // 10 - 1000 would go below zero; the score is held at 1.
  EXPECT_EQ(Scored(pEnemy, kStrike).GetScore(), 1);
}

TEST_F(PersonBattleAITest, TheOwnFloorServesEveryTargetItReachesAndTiesGoToHostileStrength) {
  XC_GamePerson* pEnemy = Fighter(Team_Enemy1, 1, Index(3, 3), {kBlast});
  Fighter(Team_Player, 1, Index(3, 5));
  TablesUp();
  XC_PersonBattleAI& AI = Scored(pEnemy, kBlast);
  // The blast reaches the player from where the unit stands, so the move floor is the unit's own.
  EXPECT_EQ(AI.GetMoveFloorIndex(), Index(3, 3));
  EXPECT_EQ(AI.GetTargetFloorIndex(), Index(3, 5)) << "of five equal areas, the one where the enemy is strongest";
  EXPECT_EQ(AI.GetScore(), 10);
}

TEST_F(PersonBattleAITest, AUnitThatMustMoveStandsWhereItsSideIsStrongestAndOneThatMayNotFindsNothing) {
  XC_GamePerson* pEnemy = Fighter(Team_Enemy1, 1, Index(3, 3), {kStrike});
  Fighter(Team_Player, 1, Index(3, 7));
  TablesUp();
  // The player is four cells away: the unit must move before it can strike.
  XC_PersonBattleAI& AI = Scored(pEnemy, kStrike);
  EXPECT_EQ(AI.GetTargetFloorIndex(), Index(3, 7));
  EXPECT_EQ(AI.GetMoveFloorIndex(), Index(3, 6)) << "of three sides of the target, the one nearest its own side";
  // Forbids moving, so the only placement that reaches the target is gone and nothing scores.
  Control(pEnemy).GetDataPerson()->nAIMove = 1;
  EXPECT_EQ(Scored(pEnemy, kStrike).GetScore(), AIS_Nothing);
}

TEST_F(PersonBattleAITest, LinesPreferTheLowerDirectionAShotScoresTheNearerUnitAChargeBoth) {
  // Two players in a line at (3, 2) and (3, 1), a third at (5, 4), off that line.
  XC_GamePerson* pEnemy = Fighter(Team_Enemy1, 1, Index(3, 4), {kLance, kCharge}, 1);
  Fighter(Team_Player, 1, Index(3, 2));
  XC_GamePerson* pFar = Fighter(Team_Player, 2, Index(3, 1));
  Fighter(Team_Player, 3, Index(5, 4));
  TablesUp();
  XC_PersonBattleAI& Shot = Scored(pEnemy, kLance);
  EXPECT_EQ(Shot.GetScore(), 10);
  EXPECT_EQ(Shot.GetDirection(), 0u) << "directions 0 and 1 tie at 10";
  // A line is aimed from the unit's own floor.
  EXPECT_EQ(Shot.GetTargetFloorIndex(), Index(3, 4));
  SetHP(pFar, 50.0);
  // At HP 50 the far unit would be worth 60, but the shot still scores only the nearer unit at
  // full HP.
  EXPECT_EQ(Scored(pEnemy, kLance).GetScore(), 10) << "the nearer unit stops the shot";
  XC_PersonBattleAI& Charge = Scored(pEnemy, kCharge);
  // 10 for the nearer unit at full HP plus 10 + 50 for the far unit at HP 50.
  EXPECT_EQ(Charge.GetScore(), 10 + 60);
  EXPECT_EQ(Charge.GetDirection(), 0u);
}

TEST_F(PersonBattleAITest, ActingWithAMoveQueuesFourWorksInOrderAndPaysTheMoveAsWell) {
  XC_GamePerson* pEnemy = Fighter(Team_Enemy1, 1, Index(3, 3), {kStrike});
  XC_GamePerson* pPlayer = Fighter(Team_Player, 1, Index(3, 7));
  TablesUp();
  XC_PersonBattleAI& AI = Scored(pEnemy, kStrike);
  // DoAction queues its works and pays RAP before any work is run.
  ASSERT_EQ(AI.DoAction(), S_OK);
  const std::vector<XC_SpriteWorkBase*> Works = SimplexWorks();
  ASSERT_EQ(Works.size(), 4u);
  EXPECT_EQ(typeid(*Works[0]), typeid(XC_DisplayMoveScope));
  EXPECT_EQ(typeid(*Works[1]), typeid(XC_PersonMove));
  EXPECT_EQ(typeid(*Works[2]), typeid(XC_DisplayAttackScope));
  EXPECT_EQ(typeid(*Works[3]), typeid(XC_PersonBattle));
  // 300 for the move and 100 for the strike, the cost the RAP case sits one below.
  EXPECT_EQ(Control(pEnemy).GetRAP(), 1000 - 300 - 100);
  EXPECT_EQ(pEnemy->GetFloorIndex(), Index(3, 6)) << "in the rules at once";
  auto& Action = static_cast<XC_PersonBattle&>(*Works[3]);
  ASSERT_EQ(Action.GetPassivePersonCount(), 1u);
  EXPECT_EQ(Action.GetPassivePerson(0), pPlayer);
  // The work carries the floor as a DWORD, hence the cast of the Index value.
  EXPECT_EQ(Action.GetTargetFloorIndex(), static_cast<DWORD>(Index(3, 7)));
  // Only now are the works stepped; the HP and facing checks below need them finished.
  RunWorks();
  EXPECT_LT(Control(pPlayer).GetHPRate(), 1.0) << "struck";
  EXPECT_EQ(pEnemy->GetDirection(), 2u) << "turned to its target";
}

TEST_F(PersonBattleAITest, ActingInPlaceQueuesTwoWorksAndALineAimsAtTheCellBesideTheUnit) {
  XC_GamePerson* pEnemy = Fighter(Team_Enemy1, 1, Index(3, 3), {kStrike, kCharge}, 1);
  Fighter(Team_Player, 1, Index(3, 5));
  TablesUp();
  // The player is two cells off, so the charge is used without a move.
  XC_PersonBattleAI& AI = Scored(pEnemy, kCharge);
  ASSERT_EQ(AI.DoAction(), S_OK);
  const std::vector<XC_SpriteWorkBase*> Works = SimplexWorks();
  ASSERT_EQ(Works.size(), 2u);
  // Only the skill's 100 is paid; no move is queued, hence two works.
  EXPECT_EQ(Control(pEnemy).GetRAP(), 900);
  // The line is aimed at the cell beside the unit, on the way to the player, not at the player's
  // own cell.
  EXPECT_EQ(static_cast<XC_PersonBattle&>(*Works[1]).GetTargetFloorIndex(), static_cast<DWORD>(Index(3, 4)));
  RunWorks();
}

TEST_F(PersonBattleAITest, AFailedSetUpReadsNothingAndScoresNothing) {
  XC_GamePerson* pEnemy = Fighter(Team_Enemy1, 1, Index(3, 3), {kStrike});
  Fighter(Team_Player, 1, Index(3, 4));
  TablesUp();
  XC_PersonBattleAI AI;
  // With no skill manager the skill cannot be looked up, so InitiateSkill fails; it is put back at
  // once so that nothing later runs without it.
  g_pDataSkillManager = nullptr;
  EXPECT_LT(AI.InitiateSkill(pEnemy, &TablesFor(pEnemy), kStrike, 10), 0) << "the skill cannot be found";
  g_pDataSkillManager = &m_AISkills;
  // Scoring after a failed set-up still succeeds but leaves the score at AIS_Nothing, and acting
  // on it fails.
  EXPECT_EQ(AI.ComputeScore(), S_OK);
  EXPECT_EQ(AI.GetScore(), AIS_Nothing);
  EXPECT_EQ(AI.DoAction(), E_FAIL);
  // A null unit and null tables fail at once, and the failed condition's text is written to the
  // log.
  EXPECT_EQ(XC_PersonBattleAI().InitiateSkill(nullptr, nullptr, kStrike, 10), E_FAIL);
  EXPECT_TRUE(Logged("pPersonObj && pTableResource"));
}

}  // namespace
