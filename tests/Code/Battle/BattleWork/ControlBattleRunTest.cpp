/*
 * Seeded long-run tests of XC_ControlBattle on four units, two of the player's team and two of the
 * first enemy team, standing on a 2x2 block of floors. Each step draws an actor, a target and an
 * action, builds a fresh battle, runs ExecuteBattle and reads its result records. After every
 * action each unit's gauges are checked, and fallen units are revived so later draws still find
 * live actors and targets. The first test adds up the money and experience the records report and
 * checks that the funds, each unit's experience and the warehouses moved by exactly those sums.
 * The second mixes skills and bait throws and checks team sizes, the unit registry and that each
 * team holds distinct persons of its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "Code/Data/XC_CatchRateTable.h"
#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataMain.h"
#include "tests/Code/Battle/BattleWork/ControlBattleFixture.h"

namespace {

using BattleFloor::Index;

// True when HP and SP lie between zero and their maxima and morale is at most kMoraleMax; morale
// has no lower bound checked here.
bool GaugesInBounds(const XC_ControlPerson& Person) {
  return Person.GetHP() >= 0 && Person.GetHP() <= Person.GetMaxHP() && Person.GetSP() >= 0 &&
         Person.GetSP() <= Person.GetMaxSP() && Person.GetMorale() <= XC_ControlPerson::kMoraleMax;
}

// Many seeded actions back to back, a fallen unit raised again after each: the persons stay in
// their bounds, and the party's money, experience and warehouses move by exactly what the records say.
TEST_F(ControlBattleTest, FiveThousandActionsKeepEveryBoundAndEveryAccount) {
  std::vector<XC_GamePerson*> Units = {Unit(Team_Player, 1, Index(3, 3)), Unit(Team_Player, 2, Index(4, 3)),
                                       Unit(Team_Enemy1, 1, Index(3, 4)), Unit(Team_Enemy1, 2, Index(4, 4))};
  for (XC_GamePerson* pUnit : Units) {
    XC_DataPerson& Record = *Control(pUnit).GetDataPerson();
    // Each unit has 3 legacy money and 30 legacy experience, so kills feed the money and
    // experience sums checked at the end.
    Record.nLegacyMoney = 3;
    Record.nLegacyExp = 30;
    // Skills 4 and 6 are the ones that cases 1 and 2 of the switch below cast.
    Record.SkillList = {{4, 1}, {6, 1}};
    // Nonzero dodge, counter, deadly-strike, reflection and leech rates let the random run pass
    // through those outcomes as well as plain hits.
    SetStats(pUnit, {"nHitRate 0", "nDodgeRate 20", "nDodgeCounterRate 10", "nCounterRate 20", "nDeadlyStrikeRate 10",
                     "nBackPhysical 10", "nLeechHP 10", "nLeechSP 10", "nCostRateSP 100"});
  }
  XC_DataWarehouseManager& Warehouses = *g_pDataWarehouseManager;
  // ID 7 is counted in the item warehouse; any other ID, which here means bait 8, is counted in
  // the bait warehouse.
  const auto Stock = [&](int32_t nID) {
    return (nID == 7 ? Warehouses.GetItemWarehouse() : Warehouses.GetBaitWarehouse())->GetThingCount(nID);
  };
  // The funds start at 1000, so the final check is 1000 plus every nMoney the records reported.
  g_pDataMain->nMoney = 1000;

  // A fixed seed makes the run repeatable, and the lower bounds at the end are met for this seed.
  srand(2026);
  int64_t nMoneyWon = 0;
  std::map<XC_GamePerson*, int64_t> ExpWon;
  int64_t nThingsUsed = 0;
  constexpr int kActions = 5000;
  for (int i = 0; i < kActions; ++i) {
    XC_GamePerson* pActive = Units[rand() % Units.size()];
    XC_GamePerson* pTarget = Units[rand() % Units.size()];
    // A draw that targets the actor itself is skipped, so fewer than kActions actions actually
    // run.
    if (pTarget == pActive) continue;
    const int32_t nEXP = Control(pActive).GetEXP();
    int32_t nThingID = 0, nStock = 0;
    XC_ControlBattle Battle;
    switch (rand() % 5) {
      case 0:
        ASSERT_EQ(Battle.InitAttack(pActive), S_OK);
        break;
      case 1:
        ASSERT_EQ(Battle.InitSkill(pActive, 4, 1), S_OK);
        break;
      case 2:
        ASSERT_EQ(Battle.InitSkill(pActive, 6, 1), S_OK);
        break;
      case 3:
        ASSERT_EQ(Battle.InitEmblem(pActive, 2), S_OK);
        break;
      default:
        const bool bBait = rand() % 2;
        nThingID = bBait ? 8 : 7;
        // An empty stock is refilled with 99 before use, and nStock is read after the refill, so
        // the one-down check below holds either way.
        if (Stock(nThingID) == 0) {
          ASSERT_EQ((bBait ? Warehouses.GetBaitWarehouse() : Warehouses.GetItemWarehouse())->AddThing(nThingID, 99),
                    S_OK);
        }
        nStock = Stock(nThingID);
        ASSERT_EQ(Battle.InitItem(pActive, bBait ? TK_Bait : TK_Item, nThingID), S_OK);
    }
    Battle.AddPassivePerson(pTarget);
    ASSERT_EQ(Battle.ExecuteBattle(), S_OK);
    if (nThingID) {
      ASSERT_EQ(Stock(nThingID), nStock - 1) << i;
      ++nThingsUsed;
    }
    nMoneyWon += Battle.GetBattleResultMain().nMoney;
    ExpWon[pActive] += Battle.GetBattleResultActivePerson().nExpChange;
    // The record's experience change must equal the real change of the actor's EXP, read before
    // the battle was built.
    ASSERT_EQ(Control(pActive).GetEXP() - nEXP, Battle.GetBattleResultActivePerson().nExpChange) << i;

    for (XC_GamePerson* pUnit : Units) {
      XC_ControlPerson& Person = Control(pUnit);
      ASSERT_TRUE(GaugesInBounds(Person)) << i;
      // A fallen unit is made live again with its stats reset and HP and SP at 100; nHitRate 0 and
      // nCostRateSP 100 are set again alongside the new maxima.
      if (Person.GetLifeState() != DF_LifeState_Live) {
        Person.SetLifeState(DF_LifeState_Live);
        SetStats(pUnit, {"fMaxHP 100", "fMaxSP 100", "nPhysicalAttack 50", "nHitRate 0", "nCostRateSP 100"});
        Person.SetHP(100);
        Person.SetSP(100);
      }
    }
  }
  // Money changes only through battle results here, so the funds end at 1000 plus the sum of every
  // nMoney.
  EXPECT_EQ(g_pDataMain->nMoney, 1000 + nMoneyWon);
  EXPECT_GT(nMoneyWon, 0);
  // Each unit's experience starts at zero, so its final EXP equals the sum of the changes its own
  // actions reported.
  for (XC_GamePerson* pUnit : Units) EXPECT_EQ(Control(pUnit).GetEXP(), ExpWon[pUnit]);
  // About one draw in five is an item or bait use, and one in four pairs is skipped, so roughly
  // 750 uses are expected among 5000 draws.
  EXPECT_GT(nThingsUsed, 500);
}

// Thousands of seeded actions of every effect kind on two party members and two enemies: the
// gauges stay in bounds, each catch and each summon adds exactly one member to the user's team and
// one unit for a summon, and every team stays a set of distinct persons of its own.
TEST_F(ControlBattleTest, ThousandsOfEffectsOfEveryKindKeepTeamsAndGaugesSound) {
  std::vector<XC_GamePerson*> Units = {Unit(Team_Player, 1, Index(3, 3)), Unit(Team_Player, 2, Index(4, 3)),
                                       Unit(Team_Enemy1, 1, Index(3, 4)), Unit(Team_Enemy1, 2, Index(4, 4))};
  // The same static record that the summon tests add before a summon skill is used.
  AddRecord(Team_Static, 44, 0);
  XC_CatchRateTable CatchRates;
  // A small CSV catch-rate table is published through g_pCatchRateTable for the bait throws; it is
  // set back to null after the loop.
  const std::string strRates = "catchrate\r\nID,8,9\r\n0,0,50\r\n";
  ASSERT_EQ(CatchRates.LoadExcel(SampleTables::NewBuffer(strRates), static_cast<DWORD>(strRates.size())), S_OK);
  g_pCatchRateTable = &CatchRates;
  for (XC_GamePerson* pUnit : Units) {
    XC_DataPerson& Record = *Control(pUnit).GetDataPerson();
    // Bodies stay after death, and the steal and change lists give skills 10 and 9 an item to act
    // on.
    Record.bLegacyBody = 1;
    Record.StealItemList = {"Weapon 1 1"};
    Record.ChangeItemList = {"Weapon 5 1"};
    SetStats(pUnit, {"nDodgeRate 20", "nCounterRate 20", "nLeechHP 10"});
  }
  // The skill IDs drawn at random; each is cast with a second argument drawn from 0 to 100.
  const int32_t kSkills[] = {1, 2, 7, 8, 9, 10, 11, 12, 13};
  const auto TeamSize = [&](int32_t nTeamID) { return m_DataPersons.GetTeam(nTeamID)->GetPersonCount(); };

  srand(57);
  int nCaught = 0, nSummoned = 0;
  constexpr int kActions = 3000;
  for (int i = 0; i < kActions; ++i) {
    XC_GamePerson* pActive = Units[rand() % Units.size()];
    XC_GamePerson* pTarget = Units[rand() % Units.size()];
    if (pTarget == pActive) continue;
    const int32_t nTeamID = Control(pActive).GetTeamID();
    const int32_t nTeamSize = TeamSize(nTeamID);
    const DWORD dwUnits = m_Registry.GetPersonCount();
    XC_ControlBattle Battle;
    // One action in eight throws bait 9; half of those first drop the target to a quarter of its
    // max HP, the weakened state of the catch test.
    const bool bBait = rand() % 8 == 0;
    if (bBait) {
      if (rand() % 2) Control(pTarget).SetHP(Control(pTarget).GetMaxHPFloat() * 0.25);
      // One bait is added before each throw, since each throw uses one.
      ASSERT_EQ(g_pDataWarehouseManager->GetBaitWarehouse()->AddThing(9, 1), S_OK);
      ASSERT_EQ(Battle.InitItem(pActive, TK_Bait, 9), S_OK);
    } else {
      ASSERT_EQ(Battle.InitSkill(pActive, kSkills[rand() % std::size(kSkills)], rand() % 101), S_OK);
    }
    Battle.AddPassivePerson(pTarget);
    ASSERT_EQ(Battle.ExecuteBattle(), S_OK);

    const auto& Records = Battle.GetBattleResultPassivePersonList();
    // A catch is a bait throw whose first passive record has dwHitType 1.
    const bool bCaught = bBait && Records[0]->dwHitType == 1;
    // Every record after the first is a summoned unit, and an action may bring at most one.
    const int nCalled = static_cast<int>(Records.size()) - 1;
    ASSERT_LE(nCalled, 1) << i;
    nCaught += bCaught;
    nSummoned += nCalled;
    // The actor's team grows by one for each catch and each summon, but only a summon adds a unit
    // to the registry.
    ASSERT_EQ(TeamSize(nTeamID), nTeamSize + (bCaught ? 1 : 0) + nCalled) << i;
    ASSERT_EQ(m_Registry.GetPersonCount(), dwUnits + static_cast<DWORD>(nCalled)) << i;
    if (nCalled) {
      // A summoned unit joins the actor's team and stands on its target's floor.
      EXPECT_EQ(Records[1]->pPersonObj->GetTeamID(), nTeamID) << i;
      EXPECT_EQ(Records[1]->pPersonObj->GetFloorIndex(), pTarget->GetFloorIndex()) << i;
    }

    for (XC_GamePerson* pUnit : Units) {
      XC_ControlPerson& Person = Control(pUnit);
      ASSERT_TRUE(GaugesInBounds(Person)) << i;
      ASSERT_LE(Person.GetDataPerson()->nLuck, XC_DataPerson::kAttributeFull) << i;
      // Revived units get back full HP but keep their stats, unlike in the first test.
      if (Person.GetLifeState() != DF_LifeState_Live) {
        Person.SetLifeState(DF_LifeState_Live);
        Person.SetHP(Person.GetMaxHPFloat());
      }
    }
  }
  g_pCatchRateTable = nullptr;
  // Only the first 2000 characters of the reports are printed, so a failure message stays
  // readable.
  EXPECT_FALSE(Logged("\r\nCode/")) << m_Reports.Text().substr(0, 2000);
  EXPECT_GT(nCaught, 20);
  EXPECT_GT(nSummoned, 100);
  // Both teams began with two members each, so their sizes sum to 4 plus every catch and every
  // summon.
  EXPECT_EQ(TeamSize(Team_Player) + TeamSize(Team_Enemy1), 4 + nCaught + nSummoned);
  for (const int32_t nTeamID : {Team_Player, Team_Enemy1}) {
    XC_DataPersonTeam& Team = *m_DataPersons.GetTeam(nTeamID);
    std::set<int32_t> PersonIDs;
    for (int32_t i = 0; i < Team.GetPersonCount(); ++i) {
      const XC_DataPerson& Person = *Team.GetPerson(i);
      EXPECT_EQ(Person.m_nTeamID, nTeamID);
      // A repeated person ID in a team fails here and prints the ID.
      EXPECT_TRUE(PersonIDs.insert(Person.GetPersonID()).second) << Person.GetPersonID();
      // Every summoned member must still have a unit in the registry.
      if (Person.bSummonRole) {
        EXPECT_NE(m_Registry.GetPerson(Person.GetPersonID()), nullptr);
      }
    }
  }
}

}  // namespace
