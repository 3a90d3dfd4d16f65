/*
 * Tests the running values a unit keeps in its record. These cover the HP, SP and morale gauges,
 * the action gauge and its timing, command checks and emblem experience. They also cover equipment
 * and emblem swaps through the warehouses, and trophy draws. GaugeTest only adds BindWithMaxHP,
 * which zeroes vitality and level so that the maximum HP is the record's own fMaxHP. Setters write
 * shares, levels and counts into m_Person, so several checks read them back there directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Code/ControlData/XC_ControlPerson.h"
#include "tests/Code/ControlData/ControlFixture.h"

namespace {

// m_Person without the vitality and level parts of the maximum: fMaxHP is the record's.
class GaugeTest : public ControlPersonTest {
protected:
  void BindWithMaxHP(double fMaxHP) {
    m_Person.nVitality = 0;
    m_Person.nLevel = 0;
    m_Person.fMaxHP = fMaxHP;
    Bind();
  }
};

TEST_F(GaugeTest, HPAndSPStayWithinTheirMaximum) {
  BindWithMaxHP(120.0);
  // HP is clamped to the maximum and kept in the record as a share, so 30 of 120 is stored as
  // 0.25.
  m_Unit.SetHP(150.0);
  EXPECT_DOUBLE_EQ(m_Unit.GetHPFloat(), 120.0);
  EXPECT_DOUBLE_EQ(m_Person.fHPRate, 1.0);
  m_Unit.SetHP(30.0);
  EXPECT_DOUBLE_EQ(m_Person.fHPRate, 0.25);
  // The Change and Restore calls return the amount actually applied. -500 from 30 moves only -30,
  // and a quarter of 120 taken from 50 is -30.
  EXPECT_EQ(m_Unit.ChangeHP(-500), -30);
  EXPECT_DOUBLE_EQ(m_Unit.GetHPFloat(), 0.0);
  EXPECT_EQ(m_Unit.ChangeHP(50), 50);
  EXPECT_EQ(m_Unit.RestoreHP(-0.25f), -30);
  // SP: fMaxSP is the level's 0 plus spirit 0 here, so nothing fits.
  EXPECT_EQ(m_Unit.ChangeSP(10), 0);
  EXPECT_DOUBLE_EQ(m_Person.fSPRate, 0.0);
  // The shares survive a change of the maximum.
  m_Person.fMaxHP = 240.0;
  ASSERT_EQ(m_Unit.Update(), S_OK);
  EXPECT_DOUBLE_EQ(m_Unit.GetHPFloat(), 40.0);
}

TEST_F(GaugeTest, MoraleHasACeilingAndNoFloor) {
  Bind();
  // Morale stops at 150 but may go below zero, and ChangeMorale returns only the applied part: 10
  // of +30 from 140.
  m_Unit.SetMorale(200);
  EXPECT_EQ(m_Unit.GetMorale(), 150);
  m_Unit.SetMorale(10);
  EXPECT_EQ(m_Unit.ChangeMorale(-30), -30);
  EXPECT_EQ(m_Unit.GetMorale(), -20);
  m_Unit.SetMorale(140);
  EXPECT_EQ(m_Unit.ChangeMorale(30), 10);
  // At the 150 ceiling a restore adds nothing, while at 100 a quarter adds 25.
  EXPECT_EQ(m_Unit.RestoreMorale(0.5f), 0);
  m_Unit.SetMorale(100);
  EXPECT_EQ(m_Unit.RestoreMorale(0.25f), 25);
}

TEST_F(GaugeTest, GaugeAdvancesByReactionAndGivesTheTimeToFull) {
  m_Person.nAgile = 20;  // reaction 120
  Bind();
  // The gauge grows by reaction for each time unit: 120 × 50 = 6000.
  EXPECT_EQ(m_Unit.AdvanceRAP(50), 6000);
  m_Unit.SetRAP(94000);
  // The time to full is the amount missing to 100000 divided by reaction: (100000 - 94000) / 120 =
  // 50. After ReduceRAP the gauge is at -6000, so 106000 is missing.
  EXPECT_FLOAT_EQ(m_Unit.GetRAPFullTime(), 50.0f);
  m_Unit.ReduceRAP(100000);
  EXPECT_EQ(m_Unit.GetRAP(), -6000);
  EXPECT_FLOAT_EQ(m_Unit.GetRAPFullTime(), 106000.0f / 120.0f);
  // The lowest gauge still gives a time, without overflow.
  m_Unit.SetRAP(INT32_MIN);
  // From INT32_MIN the missing amount is 2147583648, which is more than int32 holds, and the
  // expected value shows it is computed without wrapping.
  EXPECT_FLOAT_EQ(m_Unit.GetRAPFullTime(), 2147583648.0f / 120.0f);

  // A unit that gains nothing waits "for ever".
  m_Unit.ExecuteAbility("Set nReaction 0");
  // With reaction 0 or below, the time is the fixed 1.0e14f, which as a double is exactly
  // 100000000376832.
  EXPECT_EQ(m_Unit.GetRAPFullTime(), 1.0e14f);
  EXPECT_EQ(static_cast<double>(m_Unit.GetRAPFullTime()), 100000000376832.0);
  m_Unit.ExecuteAbility("Set nReaction -5");
  EXPECT_EQ(m_Unit.GetRAPFullTime(), 1.0e14f);
}

TEST_F(GaugeTest, CommandsNeedTheirGaugeAndPermission) {
  Bind();  // costs: move 1000, magic 3000, emblem 4000, item 5000
  // A gauge of 3999 covers move and magic, but not emblem (4000) or item (5000).
  m_Unit.SetRAP(3999);
  EXPECT_TRUE(m_Unit.CanMove());
  EXPECT_TRUE(m_Unit.CanUseMagic());
  EXPECT_FALSE(m_Unit.CanUseEmblem());
  EXPECT_FALSE(m_Unit.CanUseItem());
  m_Unit.SetRAP(5000);
  EXPECT_TRUE(m_Unit.CanUseEmblem());
  EXPECT_TRUE(m_Unit.CanUseItem());
  // Turning off magic also blocks emblems but leaves movement alone.
  m_Unit.ExecuteAbility("Set bEnableMagic FALSE");
  EXPECT_FALSE(m_Unit.CanUseMagic());
  EXPECT_FALSE(m_Unit.CanUseEmblem());
  EXPECT_TRUE(m_Unit.CanMove());
  m_Unit.SetDirection(3);
  m_Unit.SetFloorID(77);
  EXPECT_EQ(m_Unit.GetDirection(), 3);
  EXPECT_EQ(m_Unit.GetFloorID(), 77);
}

TEST_F(GaugeTest, EmblemExperienceCarriesOverLevels) {
  const struct {
    int32_t nLv, nExp, nAdd, nNewLv, nNewExp;
  } kCases[] = {
      {2, 90, 10, 2, 100},  // equal is not enough
      {2, 100, 20, 3, 20},  {2, 0, 250, 4, 50}, {2, 0, 1000, 5, 0}, {5, 0, 300, 5, 0}, {0, 0, 101, 1, 1},
  };
  // Red emblem 1 needs more than 100 experience for each level and stops at level 5. The excess
  // carries into the next level, so 0 + 250 gives level 4 with 50. At the top, the leftover drops
  // to 0. The person's own nEXP grows by the full amount each time.
  for (const auto& c : kCases) {
    m_Person.EmblemRed = {1, c.nLv, c.nExp};
    m_Person.nEXP = 7;
    ASSERT_EQ(m_Unit.Initiate(&m_Person), S_OK);
    m_Unit.AddEXP(c.nAdd);
    EXPECT_EQ(m_Person.nEXP, 7 + c.nAdd);
    EXPECT_EQ(m_Person.EmblemRed.nLv, c.nNewLv) << c.nLv << "+" << c.nAdd;
    EXPECT_EQ(m_Person.EmblemRed.nExp, c.nNewExp) << c.nLv << "+" << c.nAdd;
    // A new level is recomputed at once: level L brings 1 + ... + L luck.
    EXPECT_EQ(m_Unit.GetLuck(), c.nNewLv * (c.nNewLv + 1) / 2);
  }
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(GaugeTest, EmblemWithoutExperiencePerLevelNeverRises) {
  // Green emblem 1 has no experience per level, so its experience grows, its level stays and a
  // report is made. On the same 500, blue emblem 1 climbs from 1 to its top of 5 and is left with
  // 0.
  m_Person.EmblemGreen = {1, 1, 0};
  m_Person.EmblemBlue = {1, 1, 0};
  Bind();
  m_Unit.AddEXP(500);
  EXPECT_EQ(m_Person.EmblemGreen.nLv, 1);
  EXPECT_EQ(m_Person.EmblemGreen.nExp, 500);
  EXPECT_TRUE(Logged("( nNextLvExp > 0 ) failed")) << Log();
  // The others level as usual.
  EXPECT_EQ(m_Person.EmblemBlue.nLv, 5);
  EXPECT_EQ(m_Person.EmblemBlue.nExp, 0);
}

TEST_F(GaugeTest, EquipmentChangesGoThroughTheWarehouses) {
  // The sword gives 15 + 5 = 20 attack. Swapping in a spear takes one of the two from the
  // warehouse and stores the sword.
  m_Person.nWeapon = 1;
  Bind();
  XC_DataWarehouseThing& Weapons = *m_Warehouses.GetWeaponWarehouse();
  ASSERT_EQ(Weapons.AddThing(5, 2), S_OK);
  EXPECT_EQ(m_Unit.GetPhysicalAttack(), 20);
  EXPECT_EQ(m_Unit.ChangeWeapon(5, 1, 1), S_OK);
  EXPECT_EQ(m_Person.nWeapon, 5);
  EXPECT_EQ(Weapons.GetThingCount(1), 1);
  EXPECT_EQ(Weapons.GetThingCount(5), 1);
  EXPECT_EQ(m_Unit.GetPhysicalAttack(), 15);
  EXPECT_EQ(m_Unit.GetDataWeapon(), m_Things.GetWeaponUseID(5));

  // Taking a crystal off puts it into the warehouse.
  ASSERT_EQ(m_Unit.ChangeCrystalWR(1, 0, 0), S_OK);
  EXPECT_EQ(m_Unit.GetHitRate(), 3);
  ASSERT_EQ(m_Unit.ChangeCrystalWR(-1, 1, 0), S_OK);
  EXPECT_EQ(m_Unit.GetHitRate(), 0);
  EXPECT_EQ(m_Warehouses.GetCrystalRedWarehouse()->GetThingCount(1), 1);

  const struct {
    HRESULT (XC_ControlPerson::*pChange)(int32_t, BOOL, BOOL);
    const int32_t* pPosition;
    XC_DataWarehouseThing* pWarehouse;
  } kThings[] = {{&XC_ControlPerson::ChangeTitle, &m_Person.nTitleNameID, m_Warehouses.GetTitleWarehouse()},
                 {&XC_ControlPerson::ChangeArmor, &m_Person.nArmor, m_Warehouses.GetArmorWarehouse()},
                 {&XC_ControlPerson::ChangeCrystalWB, &m_Person.nWeapon_Blue, m_Warehouses.GetCrystalBlueWarehouse()},
                 {&XC_ControlPerson::ChangeCrystalAR, &m_Person.nArmor_Red, m_Warehouses.GetCrystalRedWarehouse()},
                 {&XC_ControlPerson::ChangeCrystalAB, &m_Person.nArmor_Blue, m_Warehouses.GetCrystalBlueWarehouse()}};
  // For each slot, a thing of ID 2 is added and fitted with both flags 1. It leaves the warehouse,
  // and the old one is stored unless the slot held -1.
  for (const auto& Thing : kThings) {
    const int32_t nOld = *Thing.pPosition;
    const int32_t nOldCount = Thing.pWarehouse->GetThingCount(nOld);
    ASSERT_EQ(Thing.pWarehouse->AddThing(2, 1), S_OK);
    EXPECT_EQ((m_Unit.*Thing.pChange)(2, 1, 1), S_OK);
    EXPECT_EQ(*Thing.pPosition, 2);
    EXPECT_EQ(Thing.pWarehouse->GetThingCount(2), 0);
    EXPECT_EQ(Thing.pWarehouse->GetThingCount(nOld), nOld == -1 ? 0 : nOldCount + 1);
  }
}

TEST_F(GaugeTest, EmblemChangesMoveWholeEmblems) {
  m_Person.EmblemRed = {1, 3, 40};
  Bind();
  XC_DataWarehouseEmblem& Reds = *m_Warehouses.GetEmblemRedWarehouse();
  ASSERT_EQ(Reds.AddEmblem(2, 10, 0), S_OK);
  // ChangeEmblemR takes the new emblem's ID, level and experience, then two flags. With both flags
  // 1 the level-10 emblem leaves the warehouse, and the old one goes in whole, keeping level 3 and
  // experience 40.
  EXPECT_EQ(m_Unit.ChangeEmblemR(2, 10, 0, 1, 1), S_OK);
  EXPECT_EQ(m_Person.EmblemRed.nID, 2);
  EXPECT_EQ(m_Person.EmblemRed.nLv, 10);
  EXPECT_EQ(m_Unit.GetLuck(), 55);
  ASSERT_EQ(Reds.GetContainerCount(), 1);
  EXPECT_TRUE(Reds.GetContainerEmblem(0)->IsSameEmblem(1, 3, 40));

  // Green is fitted with both flags 0 and blue with only the first flag set. The blue warehouse
  // stays empty because the old blue slot held no emblem. Luck adds 55, green level 2's 3 and blue
  // level 1's 1.
  EXPECT_EQ(m_Unit.ChangeEmblemG(1, 2, 5, 0, 0), S_OK);
  EXPECT_EQ(m_Unit.ChangeEmblemB(1, 1, 0, 1, 0), S_OK);
  EXPECT_EQ(m_Person.EmblemGreen.nLv, 2);
  EXPECT_EQ(m_Person.EmblemBlue.nID, 1);
  EXPECT_EQ(m_Unit.GetLuck(), 55 + 3 + 1);
  EXPECT_EQ(m_Warehouses.GetEmblemBlueWarehouse()->GetContainerCount(), 0);
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(GaugeTest, TrophyIsDrawnByWeightWithTheGameGenerator) {
  const struct {
    unsigned int nSeed;
    int32_t nWon;  // the generator's first draw is 1 + rand() % 100
    const char* szLeft;
  } kCases[] = {{19, 1, "W 5 70"}, {27, 1, "W 5 70"}, {28, 5, "W 1 30"}, {1, 5, "W 1 30"}};
  // Each entry is kind, ID and weight, and the seeded draw picks an entry by weight out of the 100
  // total. The won entry leaves the list and its weapon enters the warehouse. DelThing then
  // empties the warehouse for the next case.
  for (const auto& c : kCases) {
    m_Person.LegacyItemList = {"W 1 30", "W 5 70"};
    Bind();
    std::srand(c.nSeed);
    XC_String strName = "old";
    ASSERT_EQ(m_Unit.HandleTrophy_LegacyItem(strName), S_OK);
    EXPECT_EQ(strName, c.nWon == 1 ? "Sword" : "Spear") << c.nSeed;
    ASSERT_EQ(m_Person.LegacyItemList.size(), 1u);
    EXPECT_STREQ(m_Person.LegacyItemList[0].GetString(), c.szLeft);
    EXPECT_EQ(m_Warehouses.GetWeaponWarehouse()->GetThingCount(c.nWon), 1);
    ASSERT_EQ(m_Warehouses.GetWeaponWarehouse()->DelThing(c.nWon, 1), S_OK);
  }
  // The last entry is then won whatever the draw, and the list is empty.
  XC_String strName;
  // With one entry left it is won whatever the draw. An empty list gives an empty name and still
  // returns S_OK.
  ASSERT_EQ(m_Unit.HandleTrophy_LegacyItem(strName), S_OK);
  EXPECT_EQ(strName, "Sword");
  EXPECT_TRUE(m_Person.LegacyItemList.empty());
  ASSERT_EQ(m_Unit.HandleTrophy_LegacyItem(strName), S_OK);
  EXPECT_EQ(strName, "");
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(GaugeTest, TrophyListsWithoutWeightOrKindGiveNothing) {
  m_Person.StealItemList = {"W 1 0", "A 1 0"};
  m_Person.ChangeItemList = {"Z 1 10"};
  Bind();
  XC_String strName = "old";
  // Weights of 0 make the steal draw give nothing and leave the list untouched, with no report.
  // The unknown kind Z in the change list is reported instead.
  ASSERT_EQ(m_Unit.HandleTrophy_StealItem(strName), S_OK);
  EXPECT_EQ(strName, "");
  EXPECT_EQ(m_Person.StealItemList.size(), 2u);
  EXPECT_EQ(ReportCount(), 0) << Log();
  ASSERT_EQ(m_Unit.HandleTrophy_ChangeItem(strName), S_OK);
  EXPECT_EQ(strName, "");
  EXPECT_EQ(m_Person.ChangeItemList.size(), 1u);
  EXPECT_GE(ReportCount(), 2) << Log();  // the unknown keyword, then the draw of kind 0

  // Entries of two or four words are reported, since each entry needs exactly three.
  m_Person.ChangeItemList = {"W 1", "I 3 5 extra", "W 5 8"};
  ASSERT_EQ(m_Unit.HandleTrophy_ChangeItem(strName), S_OK);
  EXPECT_TRUE(Logged("( num == 3 ) failed")) << Log();
}

}  // namespace
