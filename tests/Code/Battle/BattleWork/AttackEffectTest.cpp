/*
 * Drives one Attack effect through the fixture's attacker A and target P and checks both the
 * preview (ComputeHitRateHpChange) and the real strike (HandleSkillEffect). The preview fills only
 * its out values, while the strike writes hit type, counter, HP, SP and experience changes into
 * the passive and active result records and changes the units. Each test starts from 100 HP and SP
 * on both units and srand(7). Tests that strike twice rebuild the result records between strikes
 * so that earlier fields do not carry over.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Code/Data/SkillEffect/XC_SkillEffect.h"
#include "tests/Code/Battle/BattleWork/AttackEffectFixture.h"

namespace {

TEST_F(AttackEffectTest, DamageFollowsSideMoraleDefenceResistAndEnhance) {
  const struct {
    const char* szCase;
    int32_t eDirection;
    int32_t nMorale;
    const char* szTargetStat;
    const char* szAttackerStat;
    int32_t nDamage, nPreview;
  } kCases[] = {
      {"front", AD_Front, 100, "nPhysicalDefense 20", "nEnhanceFire 0", 35, 35},
      {"side", AD_Side, 100, "nPhysicalDefense 20", "nEnhanceFire 0", 43, 43},
      {"back", AD_Back, 100, "nPhysicalDefense 20", "nEnhanceFire 0", 52, 52},
      {"morale 150", AD_Front, 150, "nPhysicalDefense 20", "nEnhanceFire 0", 55, 35},
      {"defence 150 counts as 100", AD_Front, 100, "nPhysicalDefense 150", "nEnhanceFire 0", 0, 0},
      {"resist -50", AD_Front, 100, "nResistFire -50", "nEnhanceFire 0", 52, 52},
      {"enhance -100", AD_Front, 100, "nPhysicalDefense 20", "nEnhanceFire -100", 0, 0},
  };
  const auto pAttack = Effect("Fire");
  for (const auto& Case : kCases) {
    // Stats set by word hold until a recompute, so each case first restores the target's baseline
    // and then applies its own stat over it.
    SetStats(P(), {"nPhysicalDefense 20", "nResistFire 0", Case.szTargetStat});
    SetStats(A(), {Case.szAttackerStat});
    P().SetHP(100);
    m_RecordA.nMorale = Case.nMorale;
    // Rebuilt from the target and kind 1 so the previous case's hit type and changes are not read
    // back.
    m_PassiveRecord = {&m_UnitP, 1};
    m_Info.eAttackDirection = Case.eDirection;
    // Preview and strike agree in every case except morale 150, where the strike deals 55 but the
    // preview stays at the front value of 35.
    EXPECT_EQ(Preview(*pAttack), -Case.nPreview) << Case.szCase;
    ASSERT_EQ(Strike(*pAttack), S_OK);
    EXPECT_EQ(m_PassiveRecord.dwHitType, 1u) << Case.szCase;
    EXPECT_EQ(m_PassiveRecord.bHaveHpChange, 1) << Case.szCase;
    EXPECT_EQ(m_PassiveRecord.nHpChange, -Case.nDamage) << Case.szCase;
    EXPECT_EQ(P().GetHP(), 100 - Case.nDamage) << Case.szCase;
  }
  // Checked once after the loop: the Fire effect leaves the strike marked physical.
  EXPECT_EQ(m_Info.bPhysicalAttack, 1);
}

// Morale 150 and a strike from behind still deal 35, the front damage of the first test, and the
// dodge counter never fires.
TEST_F(AttackEffectTest, AMagicStrikeIgnoresMoraleSideAndDodgeCounter) {
  m_RecordA.nMorale = 150;
  m_Info.eAttackDirection = AD_Back;
  SetStats(P(), {"nDodgeCounterRate 100", "bAbsoluteDodge TRUE"});
  ASSERT_EQ(Strike(*Effect("Magic")), S_OK);
  EXPECT_EQ(m_PassiveRecord.nHpChange, -35);
  EXPECT_EQ(m_PassiveRecord.bCounter, 0);
  EXPECT_EQ(m_Info.bPhysicalAttack, 0);
}

TEST_F(AttackEffectTest, AbsoluteHitBeatsAbsoluteDodgeAndDodgeCounter) {
  SetStats(A(), {"nHitRate 0", "bAbsoluteHit TRUE"});
  SetStats(P(), {"bAbsoluteDodge TRUE", "nDodgeCounterRate 100"});
  int32_t nHitRate = 0;
  // The attacker's own hit rate of 0 is overridden, so the preview reports 100.
  Preview(*Effect(""), &nHitRate);
  EXPECT_EQ(nHitRate, 100);
  ASSERT_EQ(Strike(*Effect("")), S_OK);
  EXPECT_EQ(m_PassiveRecord.dwHitType, 1u);
  EXPECT_EQ(m_PassiveRecord.bCounter, 0);
  EXPECT_EQ(m_PassiveRecord.nHpChange, -35);

  SetStats(A(), {"bAbsoluteHit FALSE"});
  Preview(*Effect(""), &nHitRate);
  EXPECT_EQ(nHitRate, 0);
  SetStats(P(), {"bAbsoluteDodge FALSE", "nDodgeRate 150"});
  Preview(*Effect("nHit(10)"), &nHitRate);
  // The preview can report a rate below zero.
  EXPECT_EQ(nHitRate, -60) << "the preview's rate is not clamped";
}

// A dodge counter of 100 stops the strike before any hit type or HP change is written.
TEST_F(AttackEffectTest, ADodgeCounterEndsTheStrikeBeforeTheHitDraw) {
  SetStats(P(), {"nDodgeCounterRate 100"});
  ASSERT_EQ(Strike(*Effect("")), S_OK);
  EXPECT_EQ(m_PassiveRecord.dwHitType, 0u);
  EXPECT_EQ(m_ActiveRecord.dwHitType, 0u);
  EXPECT_EQ(m_PassiveRecord.bCounter, 1);
  EXPECT_EQ(m_PassiveRecord.bHaveHpChange, 0);
  EXPECT_EQ(P().GetHP(), 100);

  m_PassiveRecord = {&m_UnitP, 1};
  // UnCounter suppresses the answer, so the plain 35 damage lands.
  ASSERT_EQ(Strike(*Effect("UnCounter")), S_OK);
  EXPECT_EQ(m_PassiveRecord.bCounter, 0);
  EXPECT_EQ(m_PassiveRecord.nHpChange, -35);
}

// Zero damage is still recorded as an HP change. It gives no experience and no leech, yet a
// counter of 100 still answers.
TEST_F(AttackEffectTest, DamageCutToNothingStillShowsAndMayBeAnswered) {
  SetStats(P(), {"nPhysicalDefense 150", "nCounterRate 100"});
  SetStats(A(), {"nLeechHP 50", "nLeechSP 50"});
  A().SetHP(50);
  ASSERT_EQ(Strike(*Effect("")), S_OK);
  EXPECT_EQ(m_PassiveRecord.bHaveHpChange, 1);
  EXPECT_EQ(m_PassiveRecord.nHpChange, 0);
  EXPECT_EQ(m_ActiveRecord.nExpChange, 0);
  EXPECT_EQ(m_ActiveRecord.bHaveHpChange, 0);
  EXPECT_EQ(m_PassiveRecord.bHaveSpChange, 0);
  EXPECT_EQ(A().GetHP(), 50);
  EXPECT_EQ(m_PassiveRecord.bCounter, 1);
}

TEST_F(AttackEffectTest, TakenHPGivesExperienceAndFeedsTheDrains) {
  A().SetHP(50);
  A().SetSP(50);
  // Of the 35 HP taken, leech 50 returns 17 (17.5 cut down) to A, giving 67. SP leech 20 moves 7
  // SP, so P ends at 93 and A at 57.
  ASSERT_EQ(Strike(*Effect("nLeechHP(50) nLeechSP(20)")), S_OK);
  // 100 legacy experience x 35 of 100 HP / 5.
  EXPECT_EQ(m_ActiveRecord.nExpChange, 7);
  EXPECT_EQ(m_ActiveRecord.nHpChange, 17);
  EXPECT_EQ(A().GetHP(), 67);
  EXPECT_EQ(m_PassiveRecord.nSpChange, -7);
  EXPECT_EQ(m_ActiveRecord.nSpChange, 7);
  EXPECT_EQ(P().GetSP(), 93);
  EXPECT_EQ(A().GetSP(), 57);

  // Two levels above the attacker: 1.2 times; an attacker far above gets nothing.
  P().SetHP(100);
  // Reset so this strike's experience is read alone rather than added to the first strike's 7.
  m_ActiveRecord = {&m_UnitA, 0};
  m_RecordP.nLevel = 3;
  ASSERT_EQ(Strike(*Effect("")), S_OK);
  // 7 x 1.2 = 8.4, cut down to 8.
  EXPECT_EQ(m_ActiveRecord.nExpChange, 8);
  m_ActiveRecord = {&m_UnitA, 0};
  m_RecordA.nLevel = 20;
  ASSERT_EQ(Strike(*Effect("")), S_OK);
  EXPECT_EQ(m_ActiveRecord.nExpChange, 0);
}

TEST_F(AttackEffectTest, ReflectionIsOwedToTheAttackerOnce) {
  SetStats(P(), {"nPhysicalDefense 0", "nVitality 0", "nBackPhysical 30"});
  SetStats(A(), {"nPhysicalAttack 40"});
  ASSERT_EQ(Strike(*Effect("")), S_OK);
  // With no defence the 40 attack is split: 30 of every 100 (12) is reflected, and the target
  // keeps 28.
  EXPECT_EQ(m_PassiveRecord.nHpChange, -28);
  EXPECT_EQ(P().GetHP(), 72);
  EXPECT_EQ(m_Info.nActiveHPChange, -12);
  EXPECT_EQ(A().GetHP(), 100) << "the resolver applies it";
}

TEST_F(AttackEffectTest, ADeadlyStrikeMultipliesAndAKillWithoutCorpseLeavesNoBody) {
  SetStats(A(), {"nDeadlyStrikeRate 100"});
  ASSERT_EQ(Strike(*Effect("")), S_OK);
  EXPECT_EQ(m_PassiveRecord.bDeadlyStrike, 1);
  // The bounds bracket the random multiplier drawn under srand(7).
  EXPECT_GE(-m_PassiveRecord.nHpChange, 42);
  EXPECT_LE(-m_PassiveRecord.nHpChange, 87);

  m_RecordP.bLegacyBody = 1;
  P().SetHP(100);
  ASSERT_EQ(Strike(*Effect("nAtk(500) UnCorpse")), S_OK);
  EXPECT_EQ(P().GetLifeState(), DF_LifeState_Die);
  // Even with a body on record, UnCorpse leaves a die time of 0.
  EXPECT_EQ(P().GetDieTime(), 0);
}

TEST_F(AttackEffectTest, APreviewChangesAndDrawsNothing) {
  srand(11);
  const int nNext = rand();
  srand(11);
  SetStats(A(), {"nDeadlyStrikeRate 100"});
  SetStats(P(), {"nCounterRate 50", "nDodgeCounterRate 50"});
  EXPECT_EQ(Preview(*Effect("nLeechHP(50)")), -35);
  // Reseeding with 11 and comparing the next draw shows the preview consumed no random numbers.
  EXPECT_EQ(rand(), nNext);
  EXPECT_EQ(P().GetHP(), 100);
  EXPECT_EQ(m_PassiveRecord.bHaveHpChange, 0);
  EXPECT_EQ(m_ActiveRecord.nExpChange, 0);
}

TEST_F(AttackEffectTest, AnEffectOfAnotherKindIsReportedAndChangesNothing) {
  XC_SkillEffect_Cure Cure;
  int32_t nHitRate = 5, nHpChange = 6;
  BOOL bHaveHpChange = 0;
  EXPECT_EQ(g_HandleSkillEffect_AttackObj.HandleSkillEffect(&m_Info, &Cure), E_FAIL);
  EXPECT_EQ(g_HandleSkillEffect_AttackObj.ComputeHitRateHpChange(&m_Info, &Cure, nHitRate, bHaveHpChange, nHpChange),
            E_FAIL);
  // On E_FAIL the out values are left as they were.
  EXPECT_EQ(nHitRate, 5);
  EXPECT_EQ(P().GetHP(), 100);
  EXPECT_EQ(m_PassiveRecord.dwHitType, 0u);
  // One report comes from each of the two calls.
  EXPECT_EQ(Count(Log(), "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Attack"), 2) << Log();
  EXPECT_TRUE(Logged("( pSkillEffect ) failed")) << Log();
}

}  // namespace
