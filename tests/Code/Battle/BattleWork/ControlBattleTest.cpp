/*
 * Tests of XC_ControlBattle one behaviour at a time: each places units through the
 * ControlBattleTest fixture, sets the battle up with one of its Init calls, adds targets, runs
 * ExecuteBattle, then reads the result records and the persons' state. They cover the side a
 * strike lands on, the experience, money and morale paid, strikes on bodies, summons, changes,
 * steals, bait catches, reflected damage, counters, action costs, hit previews, scope info, the
 * effect handler registry, failed set-ups and the show for a skill learned by use. Resolve,
 * AddFacing and Passive are fixture helpers that shorten the set-up and the reading of passive
 * records.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Attack.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/Data/XC_CatchRateTable.h"
#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataMain.h"
#include "tests/Code/Battle/BattleWork/ControlBattleFixture.h"

namespace {

using BattleFloor::Index;

// For each facing, the attacker is moved onto the floor ahead of, behind and beside the target,
// and ComputeAttackDirection must name that side.
TEST_F(ControlBattleTest, TheSideStruckFollowsTheTargetsFacing) {
  XC_GamePerson* pTarget = Unit(Team_Enemy1, 1, Index(3, 4));
  XC_GamePerson* pAttacker = Unit(Team_Player, 1, Index(3, 3));
  const struct {
    int32_t nFacing;
    LONG lAhead, lBehind, lBeside;
  } kCases[] = {{0, Index(3, 3), Index(3, 5), Index(4, 4)}, {1, Index(4, 4), Index(2, 4), Index(3, 3)}};
  // The records are built by hand, with no battle run, to call the static ComputeAttackDirection
  // directly.
  XS_BattleResultPerson Active{pAttacker, 0}, Passive{pTarget, 1};
  for (const auto& Case : kCases) {
    Control(pTarget).SetDirection(Case.nFacing);
    const std::pair<LONG, int32_t> kSides[] = {
        {Case.lAhead, AD_Front}, {Case.lBehind, AD_Back}, {Case.lBeside, AD_Side}};
    for (const auto& [lFloor, eSide] : kSides) {
      ASSERT_EQ(pAttacker->SetFloorIndex(static_cast<DWORD>(lFloor), TRUE), S_OK);
      EXPECT_EQ(XC_ControlBattle::ComputeAttackDirection(&Active, &Passive), eSide)
          << "facing " << Case.nFacing << ", attacker on " << lFloor;
    }
  }
}

TEST_F(ControlBattleTest, AStrikeFillsTheRecordsAndPaysExperienceMoneyAndMorale) {
  XC_GamePerson* pHero = Unit(Team_Player, 1, Index(3, 5));
  XC_GamePerson* pFoe = Unit(Team_Enemy1, 1, Index(3, 4));
  // The foe at 20 HP dies to the strike; nMoneyRate 50 halves its 15 legacy money to 7, rounded
  // down, so the funds go from 100 to 107.
  Control(pFoe).GetDataPerson()->nLegacyMoney = 15;
  Control(pFoe).GetDataPerson()->nLegacyExp = 40;
  Control(pFoe).SetHP(20);
  SetStats(pHero, {"nMoneyRate 50"});
  g_pDataMain->nMoney = 100;
  const int32_t nHeroMorale = Control(pHero).GetMorale();

  XC_ControlBattle Battle;
  ASSERT_EQ(Battle.InitAttack(pHero), S_OK);
  AddFacing(Battle, pHero, pFoe);
  ASSERT_EQ(Battle.ExecuteBattle(), S_OK);

  const XS_BattleResultMain& Main = Battle.GetBattleResultMain();
  EXPECT_EQ(Main.stringScriptName, "BattleScript\\1000.txt");
  EXPECT_EQ(Main.dwSkillKind, 1u);
  EXPECT_EQ(Main.nMoney, 7);
  ASSERT_EQ(Main.strMessageList.size(), 1u);
  // The money message is game text 15 followed by the amount and G.
  EXPECT_EQ(Main.strMessageList[0], std::string(g_pGameText->GetText(15)) + " 7G");
  EXPECT_EQ(g_pDataMain->nMoney, 107);

  const XS_BattleResultPerson& Active = Battle.GetBattleResultActivePerson();
  EXPECT_EQ(Active.dwHitType, 1u);
  // Result type 1 while the dead foe still has a die time, 2 once it has none.
  EXPECT_EQ(Passive(Battle).dwResultType, Control(pFoe).GetDieTime() ? 1u : 2u);
  // The change is the full 35 of the strike, even though the foe had only 20 HP left.
  EXPECT_EQ(Passive(Battle).nHpChange, -35);
  // 40 x 20 of 100 HP / 5 for the damage, then 40 for the kill.
  EXPECT_EQ(Active.nExpChange, 41);
  EXPECT_EQ(Control(pHero).GetEXP(), 41);
  EXPECT_EQ(Active.nMoraleChange, 2);
  EXPECT_EQ(Active.bHaveMoraleChange, 0);
  EXPECT_EQ(Control(pHero).GetMorale(), nHeroMorale + 1);
}

TEST_F(ControlBattleTest, ACureAndAMissGiveTheirFixedExperience) {
  XC_GamePerson* pHero = Unit(Team_Player, 1, Index(3, 5));
  XC_GamePerson* pFriend = Unit(Team_Player, 2, Index(3, 4));
  // nExpRate 150 is set on the hero, and the cure then pays 30 experience.
  SetStats(pHero, {"nExpRate 150"});
  Control(pFriend).SetHP(50);
  XC_ControlBattle Cure;
  Resolve(Cure, pHero, 2, {pFriend});
  EXPECT_EQ(Cure.GetBattleResultActivePerson().nExpChange, 30);
  EXPECT_EQ(Cure.GetBattleResultMain().stringScriptName, "BattleScript\\FightHeal");
  // Heal takes the friend from 50 to 60 HP.
  EXPECT_EQ(Control(pFriend).GetHP(), 60);

  XC_GamePerson* pFoe = Unit(Team_Enemy1, 1, Index(4, 5));
  // nDodgeRate 500 makes the strike miss; a miss still pays 1 experience.
  SetStats(pFoe, {"nDodgeRate 500"});
  XC_ControlBattle Miss;
  Resolve(Miss, pHero, 1, {pFoe});
  EXPECT_EQ(Passive(Miss).dwHitType, 0u);
  EXPECT_EQ(Miss.GetBattleResultActivePerson().nExpChange, 1);
}

TEST_F(ControlBattleTest, AnEnemyKillingAPartyMemberWinsNothing) {
  XC_GamePerson* pHero = Unit(Team_Player, 1, Index(3, 5));
  XC_GamePerson* pFoe = Unit(Team_Enemy1, 1, Index(3, 4));
  // The hero carries 15 legacy money, yet its death to an enemy pays nothing and adds no message.
  Control(pHero).GetDataPerson()->nLegacyMoney = 15;
  Control(pHero).SetHP(10);
  XC_ControlBattle Battle;
  Resolve(Battle, pFoe, 1, {pHero});
  EXPECT_EQ(Control(pHero).GetLifeState(), DF_LifeState_Die);
  EXPECT_EQ(Battle.GetBattleResultMain().nMoney, 0);
  EXPECT_TRUE(Battle.GetBattleResultMain().strMessageList.empty());
}

TEST_F(ControlBattleTest, AStrikeOnABodyRemovesItAndRunsNoEffect) {
  XC_GamePerson* pHero = Unit(Team_Player, 1, Index(3, 5));
  XC_GamePerson* pFoe = Unit(Team_Enemy1, 1, Index(3, 4));
  Control(pFoe).GetDataPerson()->nLegacyMoney = 15;
  // A dead foe that leaves a body; striking it removes the body, which clears the die time and
  // changes no HP, morale or money.
  Control(pFoe).GetDataPerson()->bLegacyBody = 1;
  Control(pFoe).SetLifeState(DF_LifeState_Die);
  ASSERT_NE(Control(pFoe).GetDieTime(), 0);
  const int32_t nMorale = Control(pFoe).GetMorale();
  XC_ControlBattle Battle;
  Resolve(Battle, pHero, 1, {pFoe});
  EXPECT_EQ(Passive(Battle).dwHitType, 1u);
  EXPECT_EQ(Passive(Battle).dwResultType, 2u);
  EXPECT_EQ(Passive(Battle).bHaveHpChange, 0);
  EXPECT_EQ(Control(pFoe).GetDieTime(), 0);
  EXPECT_EQ(Control(pFoe).GetMorale(), nMorale);
  EXPECT_EQ(Battle.GetBattleResultMain().nMoney, 0);
}

TEST_F(ControlBattleTest, ABodyPurifiedOrSummonedOnPaysNoSecondDeath) {
  XC_GamePerson* pHero = Unit(Team_Player, 1, Index(3, 5));
  AddRecord(Team_Static, 44, 0);
  for (const int32_t nSkillID : {7, 8}) {
    SCOPED_TRACE(nSkillID);
    // The foe's number is the skill ID and its column is the ID minus 4, so skill 7 uses Index(3,
    // 4) and skill 8 uses Index(4, 4).
    XC_GamePerson* pFoe = Unit(Team_Enemy1, nSkillID, Index(nSkillID - 4, 4));
    XC_DataPerson& Record = *Control(pFoe).GetDataPerson();
    Record.nLegacyMoney = 15;
    Record.nLegacyExp = 40;
    Record.bLegacyBody = 1;
    Record.LegacyItemList = {"Weapon 1 1"};
    Control(pFoe).SetHP(0);
    Control(pFoe).SetLifeState(DF_LifeState_Die);
    XC_ControlBattle Battle;
    Resolve(Battle, pHero, nSkillID, {pFoe});
    EXPECT_EQ(Passive(Battle).dwHitType, 1u);
    EXPECT_EQ(Passive(Battle).dwResultType, 2u) << "the body goes";
    EXPECT_EQ(Battle.GetBattleResultActivePerson().nMoraleChange, 0);
    // Both skills on a body pay 20 experience, while the 40 of legacy experience, the money and
    // the legacy items are not given again.
    EXPECT_EQ(Battle.GetBattleResultActivePerson().nExpChange, 20);
    EXPECT_EQ(Battle.GetBattleResultMain().nMoney, 0);
    EXPECT_TRUE(Battle.GetBattleResultMain().strMessageList.empty());
    EXPECT_EQ(Record.LegacyItemList.size(), 1u);
  }
}

TEST_F(ControlBattleTest, ASummonedUnitComesInHiddenAndTurnedToItsSummoner) {
  XC_GamePerson* pHero = Unit(Team_Player, 1, Index(3, 5));
  XC_GamePerson* pFoe = Unit(Team_Enemy1, 1, Index(5, 3));
  AddRecord(Team_Static, 44, 0);
  Control(pFoe).SetHP(0);
  Control(pFoe).SetLifeState(DF_LifeState_Die);
  XC_ControlBattle Battle;
  Resolve(Battle, pHero, 8, {pFoe});
  ASSERT_EQ(Battle.GetBattleResultPassivePersonList().size(), 2u);
  const XS_BattleResultPerson& Called = Passive(Battle, 1);
  EXPECT_EQ(Called.dwPersonKind, 2u);
  ASSERT_NE(Called.pPersonObj, nullptr);
  // The summon takes the first new number in the player's team, stands on the body's floor
  // Index(5, 3) and starts hidden.
  EXPECT_EQ(Called.pPersonObj, m_Registry.GetPerson(Team_Player, XC_DataPersonTeam::kFirstNewNumber));
  EXPECT_EQ(Called.pPersonObj->GetFloorIndex(), Index(5, 3));
  EXPECT_FALSE(Called.pPersonObj->IsShow());
  // On the body's floor, it faces the summoner as the body was turned to.
  EXPECT_NE(Control(pFoe).GetDirection(), 0);
  EXPECT_EQ(Control(Called.pPersonObj).GetDirection(), Control(pFoe).GetDirection());
  // The summoned unit takes the summoner's level.
  EXPECT_EQ(Control(Called.pPersonObj).GetLevel(), Control(pHero).GetLevel());
  EXPECT_FALSE(Logged("\r\nCode/")) << m_Reports.Text();
}

TEST_F(ControlBattleTest, AChangedFoeLeavesWithoutTheRewardsOfADeath) {
  XC_GamePerson* pHero = Unit(Team_Player, 1, Index(3, 5));
  XC_GamePerson* pFoe = Unit(Team_Enemy1, 1, Index(3, 4));
  XC_DataPerson& Record = *Control(pFoe).GetDataPerson();
  Record.nLegacyMoney = 15;
  Record.nLegacyExp = 40;
  Record.bLegacyBody = 1;
  Record.ChangeItemList = {"Weapon 5 1"};
  Record.LegacyItemList = {"Weapon 1 1"};
  // Skill 9 on a foe at 30 HP: it dies with no die time, pays 20 experience and no money, and the
  // only message names the item from ChangeItemList.
  Control(pFoe).SetHP(30);
  XC_ControlBattle Battle;
  Resolve(Battle, pHero, 9, {pFoe});
  EXPECT_EQ(Control(pFoe).GetLifeState(), DF_LifeState_Die);
  EXPECT_EQ(Control(pFoe).GetDieTime(), 0);
  EXPECT_EQ(Passive(Battle).dwHitType, 1u);
  EXPECT_EQ(Battle.GetBattleResultMain().nMoney, 0);
  EXPECT_EQ(Battle.GetBattleResultActivePerson().nExpChange, 20);
  EXPECT_EQ(Battle.GetBattleResultActivePerson().nMoraleChange, 0);
  ASSERT_EQ(Battle.GetBattleResultMain().strMessageList.size(), 1u);
  EXPECT_EQ(Battle.GetBattleResultMain().strMessageList[0], "獲得物品 Spear");
  // The legacy items stay on the record, since the change is not rewarded like a death.
  EXPECT_EQ(Record.LegacyItemList.size(), 1u);
}

TEST_F(ControlBattleTest, NothingToStealDoesNotStopTheStrikeThatFollows) {
  XC_GamePerson* pHero = Unit(Team_Player, 1, Index(3, 5));
  XC_GamePerson* pFoe = Unit(Team_Enemy1, 1, Index(3, 4));
  XC_ControlBattle Battle;
  // Skill 10 on a foe with no steal list still strikes for 35 and hits, with one message for the
  // failed steal.
  Resolve(Battle, pHero, 10, {pFoe});
  EXPECT_EQ(Passive(Battle).nHpChange, -35);
  EXPECT_EQ(Passive(Battle).dwHitType, 1u);
  ASSERT_EQ(Battle.GetBattleResultMain().strMessageList.size(), 1u);
  EXPECT_EQ(Battle.GetBattleResultMain().strMessageList[0], "沒有可偷的東西");
}

TEST_F(ControlBattleTest, ABaitCatchesAWeakenedFoeIntoTheUsersTeam) {
  XC_CatchRateTable CatchRates;
  // This table's last value is 100, against 50 in the long run.
  const std::string strRates = "catchrate\r\nID,8,9\r\n0,0,100\r\n";
  ASSERT_EQ(CatchRates.LoadExcel(SampleTables::NewBuffer(strRates), static_cast<DWORD>(strRates.size())), S_OK);
  g_pCatchRateTable = &CatchRates;
  XC_GamePerson* pHero = Unit(Team_Player, 1, Index(3, 5));
  XC_GamePerson* pFoe = Unit(Team_Enemy1, 1, Index(3, 4));
  Control(pFoe).GetDataPerson()->nLegacyMoney = 15;
  Control(pFoe).SetHP(20);
  ASSERT_EQ(g_pDataWarehouseManager->GetBaitWarehouse()->AddThing(9, 1), S_OK);
  XC_ControlBattle Battle;
  ASSERT_EQ(Battle.InitItem(pHero, TK_Bait, 9), S_OK);
  AddFacing(Battle, pHero, pFoe);
  ASSERT_EQ(Battle.ExecuteBattle(), S_OK);
  // Reset right after the battle, so an ASSERT below that returns early cannot leave the global
  // pointing at this local table.
  g_pCatchRateTable = nullptr;
  EXPECT_EQ(Control(pFoe).GetLifeState(), DF_LifeState_Die);
  EXPECT_EQ(Control(pFoe).GetDieTime(), 0);
  EXPECT_EQ(Battle.GetBattleResultMain().nMoney, 0);
  // The caught foe becomes a new record in the player's team under the first new number, with full
  // HP rate and work state 1.
  const XC_DataPerson* pCaught =
      m_DataPersons.GetTeam(Team_Player)->FindPersonUseID(XC_DataPersonTeam::kFirstNewNumber);
  ASSERT_NE(pCaught, nullptr);
  EXPECT_EQ(pCaught->fHPRate, 1.0);
  EXPECT_EQ(pCaught->nWorkState, 1);
  // The only bait 9 was used by the throw.
  EXPECT_EQ(g_pDataWarehouseManager->GetBaitWarehouse()->GetThingCount(9), 0);
  EXPECT_FALSE(Logged("\r\nCode/")) << m_Reports.Text();
}

TEST_F(ControlBattleTest, AnAttackerKilledByReflectionKeepsTheSpoilsButGainsNoExperience) {
  XC_GamePerson* pHero = Unit(Team_Player, 1, Index(3, 5));
  XC_GamePerson* pFoe = Unit(Team_Enemy1, 1, Index(3, 4));
  XC_GamePerson* pOther = Unit(Team_Enemy1, 2, Index(2, 5));
  for (XC_GamePerson* pUnit : {pFoe, pOther}) {
    // Both foes reflect half of physical damage and die to a strike from 10 HP.
    SetStats(pUnit, {"nBackPhysical 50"});
    Control(pUnit).GetDataPerson()->nLegacyMoney = 15;
    Control(pUnit).SetHP(10);
  }
  Control(pHero).SetHP(30);
  XC_ControlBattle Battle;
  Resolve(Battle, pHero, 1, {pFoe, pOther});
  // 35 a strike, half of it back: 17 twice, applied once after both targets.
  const XS_BattleResultPerson& Active = Battle.GetBattleResultActivePerson();
  EXPECT_EQ(Active.nHpChange, -34);
  // The hero at 30 HP loses 34 and dies, so no experience is paid.
  EXPECT_EQ(Control(pHero).GetLifeState(), DF_LifeState_Die);
  EXPECT_EQ(Active.bHaveExpChange, 0);
  EXPECT_EQ(Active.nExpChange, 0);
  // Each dead foe pays its 15, so 30 in all, even though the hero died.
  EXPECT_EQ(Battle.GetBattleResultMain().nMoney, 30);
}

TEST_F(ControlBattleTest, ACounterAttackIsNeverAnswered) {
  XC_GamePerson* pHero = Unit(Team_Player, 1, Index(3, 5));
  XC_GamePerson* pFoe = Unit(Team_Enemy1, 1, Index(3, 4));
  // The foe always counters, yet the strike of InitCounter is not countered; the plain attack
  // after it is.
  SetStats(pFoe, {"nCounterRate 100"});
  XC_ControlBattle Counter;
  ASSERT_EQ(Counter.InitCounter(pHero), S_OK);
  AddFacing(Counter, pHero, pFoe);
  ASSERT_EQ(Counter.ExecuteBattle(), S_OK);
  EXPECT_EQ(Passive(Counter).dwHitType, 1u);
  EXPECT_EQ(Passive(Counter).bCounter, 0);

  XC_ControlBattle Attack;
  Resolve(Attack, pHero, 1, {pFoe});
  EXPECT_EQ(Passive(Attack).bCounter, 1);
}

TEST_F(ControlBattleTest, AMissStopsTheEffectListOnlyUntilSomeoneWasHit) {
  XC_GamePerson* pHero = Unit(Team_Player, 1, Index(3, 5));
  XC_GamePerson* pFoe = Unit(Team_Enemy1, 1, Index(3, 4));
  XC_GamePerson* pDodger = Unit(Team_Enemy1, 2, Index(2, 5));
  SetStats(pDodger, {"nDodgeRate 500"});

  XC_ControlBattle Alone;
  // Alone, the dodger's miss ends skill 6's effect list, so its later strike never lands.
  Resolve(Alone, pHero, 6, {pDodger});
  EXPECT_EQ(Control(pDodger).GetHP(), 100) << "the sure strike never came";

  XC_ControlBattle Both;
  // With pFoe hit first, the list runs on and the dodger, at index 1, ends with a hit and 35 HP
  // lost, 100 to 65.
  Resolve(Both, pHero, 6, {pFoe, pDodger});
  EXPECT_EQ(Passive(Both, 1).dwHitType, 1u);
  EXPECT_EQ(Control(pDodger).GetHP(), 65);
}

TEST_F(ControlBattleTest, EachActionPaysItsOwnCost) {
  XC_GamePerson* pHero = Unit(Team_Player, 1, Index(3, 5));
  XC_GamePerson* pFoe = Unit(Team_Enemy1, 1, Index(3, 4));
  SetStats(pHero, {"nCostRateSP 100"});
  Control(pHero).GetDataPerson()->SkillList = {{4, 5}};
  const auto Mastery = [&] { return Control(pHero).GetDataPerson()->SkillList[0].nArg; };

  XC_ControlBattle Skill;
  Resolve(Skill, pHero, 4, {pFoe}, 5);
  // 10 SP, a fortieth off for mastery 5.
  EXPECT_EQ(Control(pHero).GetSP(), 91);
  // Casting skill 4 raises its mastery from 5 to 6.
  EXPECT_EQ(Mastery(), 6);

  XC_ControlBattle Emblem;
  ASSERT_EQ(Emblem.InitEmblem(pHero, 4), S_OK);
  AddFacing(Emblem, pHero, pFoe);
  ASSERT_EQ(Emblem.ExecuteBattle(), S_OK);
  // The emblem costs 10 SP, 91 to 81, and leaves mastery alone.
  EXPECT_EQ(Control(pHero).GetSP(), 81);
  EXPECT_EQ(Mastery(), 6);

  XC_ControlBattle Attack;
  ASSERT_EQ(Attack.InitAttack(pHero), S_OK);
  AddFacing(Attack, pHero, pFoe);
  ASSERT_EQ(Attack.ExecuteBattle(), S_OK);
  // A plain attack costs no SP.
  EXPECT_EQ(Control(pHero).GetSP(), 81);

  XC_DataWarehouseManager& Warehouses = *g_pDataWarehouseManager;
  ASSERT_EQ(Warehouses.GetItemWarehouse()->AddThing(7, 2), S_OK);
  ASSERT_EQ(Warehouses.GetBaitWarehouse()->AddThing(8, 2), S_OK);
  for (const auto& [eKind, nID] : {std::pair{TK_Item, 7}, std::pair{TK_Bait, 8}}) {
    // The foe is set back to 100 HP before each use so it survives both.
    Control(pFoe).SetHP(100);
    XC_ControlBattle Item;
    ASSERT_EQ(Item.InitItem(pHero, eKind, nID), S_OK);
    AddFacing(Item, pHero, pFoe);
    ASSERT_EQ(Item.ExecuteBattle(), S_OK);
    // Both the item and the bait resolve as skill 1.
    EXPECT_EQ(Item.GetSkillID(), 1);
  }
  // Each use took one of the two stocked.
  EXPECT_EQ(Warehouses.GetItemWarehouse()->GetThingCount(7), 1);
  EXPECT_EQ(Warehouses.GetBaitWarehouse()->GetThingCount(8), 1);

  XC_ControlBattle Wrong;
  // A key item cannot be used as a battle item.
  EXPECT_EQ(Wrong.InitItem(pHero, TK_KeyItem, 7), E_FAIL);
}

TEST_F(ControlBattleTest, APreviewChangesAndDrawsNothingAndNamesTheFirstKind) {
  XC_GamePerson* pHero = Unit(Team_Player, 1, Index(3, 5));
  XC_GamePerson* pFoe = Unit(Team_Enemy1, 1, Index(3, 4));
  SetStats(pFoe, {"nCounterRate 50", "nDodgeCounterRate 50"});
  srand(5);
  // The next random value is noted, then the seed is reset, to prove the preview draws no random
  // numbers.
  const int nNext = rand();
  srand(5);
  XC_ControlBattle Battle;
  ASSERT_EQ(Battle.InitSkill(pHero, 1, 0), S_OK);
  // Turns the foe toward the hero, so the preview sees the hero in front.
  ASSERT_EQ(pFoe->LookTarget(static_cast<DWORD>(pHero->GetFloorIndex()), TRUE), S_OK);
  int32_t nHitRate = 0, nHpChange = 0;
  BOOL bHaveHpChange = 0;
  DWORD dwEffectType = 0;
  Battle.ComputeHitRateHpChange(pFoe, nHitRate, bHaveHpChange, nHpChange, dwEffectType);
  EXPECT_EQ(dwEffectType, 1u);
  // Skill 1 previews a hit rate of 180 and a change of -35 with effect type 1, while HP, the
  // active record and the random sequence stay untouched.
  EXPECT_EQ(nHitRate, 180);
  EXPECT_EQ(nHpChange, -35);
  EXPECT_EQ(rand(), nNext);
  EXPECT_EQ(Control(pFoe).GetHP(), 100);
  EXPECT_EQ(Battle.GetBattleResultActivePerson().dwHitType, 0u);

  XC_ControlBattle CureFirst;
  ASSERT_EQ(CureFirst.InitSkill(pHero, 3, 0), S_OK);
  // For skill 3 the preview overwrites the 9 with 100 and reports a heal of 10 with effect type 3.
  nHitRate = 9;
  CureFirst.ComputeHitRateHpChange(pFoe, nHitRate, bHaveHpChange, nHpChange, dwEffectType);
  EXPECT_EQ(dwEffectType, 3u);
  EXPECT_EQ(nHitRate, 100);
  EXPECT_EQ(nHpChange, 10);
}

TEST_F(ControlBattleTest, TheScopeTakesHeightsInHundredthsFromTheUsersFloor) {
  // Column 4 of the first rows stands half a unit high.
  XC_GamePerson* pHero = Unit(Team_Player, 1, Index(4, 1));
  XC_ControlBattle Lance;
  ASSERT_EQ(Lance.InitSkill(pHero, 5, 0), S_OK);
  XS_ScopeInfo Scope;
  Lance.GetScopeInfo(&Scope);
  EXPECT_EQ(Scope.eScopeShape, 6);
  EXPECT_EQ(Scope.eUseCamp, 3);
  EXPECT_EQ(Scope.lScopeNear, 1);
  EXPECT_EQ(Scope.lScopeFar, 4) << "the throw distance";
  EXPECT_EQ(Scope.lDistanceNear, 0);
  EXPECT_EQ(Scope.lDistanceFar, 0);
  // The height bounds come out relative to the user's floor, half a unit up, while the distance
  // and scope heights stay at 2.0 and 0.0.
  EXPECT_FLOAT_EQ(Scope.fHeightHigh, 1.5f);
  EXPECT_FLOAT_EQ(Scope.fHeightLow, -0.5f);
  EXPECT_FLOAT_EQ(Scope.fHeightLow2, -0.5f);
  EXPECT_FLOAT_EQ(Scope.fDistanceHeightHigh, 2.0f);
  EXPECT_FLOAT_EQ(Scope.fDistanceHeightLow, 0.0f);
  EXPECT_FLOAT_EQ(Scope.fScopeHeightHigh, 2.0f);

  XC_ControlBattle Twice;
  ASSERT_EQ(Twice.InitSkill(pHero, 6, 0), S_OK);
  Twice.GetScopeInfo(&Scope);
  // Skill 6 has scope 0 to 2 and distance 1 to 3.
  EXPECT_EQ(Scope.lScopeNear, 0);
  EXPECT_EQ(Scope.lScopeFar, 2);
  EXPECT_EQ(Scope.lDistanceNear, 1);
  EXPECT_EQ(Scope.lDistanceFar, 3);
}

TEST_F(ControlBattleTest, TheRegistryIsFilledOnce) {
  // The first battle built has the default attack handler registered.
  XC_ControlBattle First;
  EXPECT_EQ(XI_HandleSkillEffect::Find(SEK_Attack), &g_HandleSkillEffect_AttackObj);
  XC_HandleSkillEffect_Attack Stand;
  XI_HandleSkillEffect::Register(SEK_Attack, &Stand);
  XC_ControlBattle Second;
  EXPECT_EQ(XI_HandleSkillEffect::Find(SEK_Attack), &Stand);
  // The default handler is registered again so later tests find it.
  XI_HandleSkillEffect::Register(SEK_Attack, &g_HandleSkillEffect_AttackObj);
}

TEST_F(ControlBattleTest, ASetUpWithoutItsSkillIsReportedInTheStepsOwnWords) {
  XC_GamePerson* pHero = Unit(Team_Player, 1, Index(3, 5));
  // Without a skill manager, every Init call fails with E_FAIL, and each step logs its failing
  // call with hr 80004005, the value of E_FAIL.
  g_pDataSkillManager = nullptr;
  XC_ControlBattle Skill, Counter, Item;
  EXPECT_EQ(Skill.InitSkill(pHero, 4, 0), E_FAIL);
  EXPECT_EQ(Counter.InitCounter(pHero), E_FAIL);
  EXPECT_EQ(Item.InitItem(pHero, TK_Item, 7), E_FAIL);
  for (const char* szText : {"( m_pSkillObj ) failed", "( SetSkill( nSkillID ) ) failed , hr = 80004005",
                             "( InitAttack ( pActivePersonObj ) ) failed , hr = 80004005",
                             "( SetSkill( pDataItem->nSkillID ) ) failed , hr = 80004005"})
    EXPECT_TRUE(Logged(szText)) << szText;
  // A battle whose set-up failed refuses to run, keeps skill ID 0 and leaves the hero's morale at
  // 100.
  EXPECT_EQ(Skill.ExecuteBattle(), E_FAIL);
  EXPECT_EQ(Skill.GetSkillID(), 0);
  EXPECT_EQ(Control(pHero).GetMorale(), 100) << "nothing was resolved";
}

// Notes the learned-skill shows the resolver asks for, published as the battle's controller while it lives.
class LearnedSkillShows : public XC_BattleSceneController {
public:
  // Registers itself as the global scene controller for its lifetime and clears it on destruction.
  LearnedSkillShows() { g_pBattleSceneController = this; }
  ~LearnedSkillShows() override { g_pBattleSceneController = nullptr; }
  // Notes each person and skill name shown, and reports success.
  HRESULT ExecutePersonGetSkillScript(XC_GamePerson* pPersonObj, const char* szSkillName) override {
    Shows.emplace_back(pPersonObj, szSkillName);
    return S_OK;
  }
  std::vector<std::pair<XC_GamePerson*, std::string>> Shows;
};

TEST_F(ControlBattleTest, ASkillLearnedByUseIsShownOnTheActorOnce) {
  LearnedSkillShows Scene;
  XC_GamePerson* pHero = Unit(Team_Player, 1, Index(3, 5));
  XC_GamePerson* pFoe = Unit(Team_Enemy1, 1, Index(3, 4));
  // Heal asks for nothing: the first use of any skill teaches it.
  Control(pHero).GetDataPerson()->SkillList = {{4, 5}, {2, 0}};
  XC_ControlBattle Attack;
  ASSERT_EQ(Attack.InitAttack(pHero), S_OK);
  AddFacing(Attack, pHero, pFoe);
  ASSERT_EQ(Attack.ExecuteBattle(), S_OK);
  EXPECT_TRUE(Scene.Shows.empty()) << "an attack teaches nothing";
  for (int i = 0; i < 2; ++i) {
    XC_ControlBattle Skill;
    // Skill 4 is cast twice, yet Skill2 is shown on the hero only once.
    Resolve(Skill, pHero, 4, {pFoe}, 5);
  }
  using Show = std::pair<XC_GamePerson*, std::string>;
  EXPECT_EQ(Scene.Shows, (std::vector<Show>{{pHero, "Skill2"}}));
}

}  // namespace
