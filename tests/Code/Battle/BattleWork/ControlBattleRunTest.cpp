#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataMain.h"
#include "tests/Code/Battle/BattleWork/ControlBattleFixture.h"

namespace {

using BattleFloor::Index;

// Many seeded actions back to back, a fallen unit raised again after each: the persons stay in
// their bounds, and the party's money, experience and warehouses move by exactly what the records say.
TEST_F(ControlBattleTest, FiveThousandActionsKeepEveryBoundAndEveryAccount) {
  std::vector<XC_GamePerson*> Units = {Unit(Team_Player, 1, Index(3, 3)), Unit(Team_Player, 2, Index(4, 3)),
                                       Unit(Team_Enemy1, 1, Index(3, 4)), Unit(Team_Enemy1, 2, Index(4, 4))};
  for (XC_GamePerson* pUnit : Units) {
    XC_DataPerson& Record = *Control(pUnit).GetDataPerson();
    Record.nLegacyMoney = 3;
    Record.nLegacyExp = 30;
    Record.SkillList = {{4, 1}, {6, 1}};
    SetStats(pUnit, {"nHitRate 0", "nDodgeRate 20", "nDodgeCounterRate 10", "nCounterRate 20", "nDeadlyStrikeRate 10",
                     "nBackPhysical 10", "nLeechHP 10", "nLeechSP 10", "nCostRateSP 100"});
  }
  XC_DataWarehouseManager& Warehouses = *g_pDataWarehouseManager;
  const auto Stock = [&](int32_t nID) {
    return (nID == 7 ? Warehouses.GetItemWarehouse() : Warehouses.GetBaitWarehouse())->GetThingCount(nID);
  };
  g_pDataMain->nMoney = 1000;

  srand(2026);
  int64_t nMoneyWon = 0;
  std::map<XC_GamePerson*, int64_t> ExpWon;
  int64_t nThingsUsed = 0;
  constexpr int kActions = 5000;
  for (int i = 0; i < kActions; ++i) {
    XC_GamePerson* pActive = Units[rand() % Units.size()];
    XC_GamePerson* pTarget = Units[rand() % Units.size()];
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
    ASSERT_EQ(Control(pActive).GetEXP() - nEXP, Battle.GetBattleResultActivePerson().nExpChange) << i;

    for (XC_GamePerson* pUnit : Units) {
      XC_ControlPerson& Person = Control(pUnit);
      ASSERT_GE(Person.GetHP(), 0) << i;
      ASSERT_LE(Person.GetHP(), Person.GetMaxHP()) << i;
      ASSERT_GE(Person.GetSP(), 0) << i;
      ASSERT_LE(Person.GetSP(), Person.GetMaxSP()) << i;
      ASSERT_LE(Person.GetMorale(), XC_ControlPerson::kMoraleMax) << i;
      if (Person.GetLifeState() != DF_LifeState_Live) {
        Person.SetLifeState(DF_LifeState_Live);
        SetStats(pUnit, {"fMaxHP 100", "fMaxSP 100", "nPhysicalAttack 50", "nHitRate 0", "nCostRateSP 100"});
        Person.SetHP(100);
        Person.SetSP(100);
      }
    }
  }
  EXPECT_EQ(g_pDataMain->nMoney, 1000 + nMoneyWon);
  EXPECT_GT(nMoneyWon, 0);
  for (XC_GamePerson* pUnit : Units) EXPECT_EQ(Control(pUnit).GetEXP(), ExpWon[pUnit]);
  EXPECT_GT(nThingsUsed, 500);
}

}  // namespace
