// The handlers of effect kinds 2 to 11 on two persons off the grid: A acts on P.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_AddAttribute.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_AttachState.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Catch.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Change.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Cure.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Hurt.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Purify.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_RemoveState.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Steal.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Summon.h"
#include "Code/Battle/BattleWork/XC_ControlBattle.h"
#include "Code/Com_FormatContentText.h"
#include "Code/Data/XC_CatchRateTable.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/XC_GameText.h"
#include "tests/Code/Battle/BattleWork/AttackEffectFixture.h"
#include "tests/Code/GameTextsBefore.h"

namespace {

// The fixture's two units are A, the actor, and P, the passive person. Each test drives one
// handler straight through the registry, with no battle grid.
class SkillEffectHandlerTest : public AttackEffectTest {
protected:
  void SetUp() override {
    AttackEffectTest::SetUp();
    // The catch and steal texts used in trophy messages come from this table.
    std::string strText = SampleTables::ReadSample("GameData/GameText.txt");
    ASSERT_EQ(g_pGameText->Load(strText.data(), static_cast<DWORD>(strText.size())), S_OK);
    // Bait 9 catches the persons of static ID 40 always, those of 41 never; bait 8 the other way.
    ASSERT_EQ(m_CatchRates.LoadExcel(SampleTables::NewBuffer(kCatchRates), static_cast<DWORD>(kCatchRates.size())),
              S_OK);
    // Both globals point at fixture members, and TearDown clears them before the base tears down.
    g_pCatchRateTable = &m_CatchRates;
    g_pDataPersonManager = &m_DataPersons;
    // P is an enemy of static ID 40 on floor 17. The catch-rate rows and the summon's expected
    // floor both rest on these values.
    m_RecordP.m_nTeamID = Team_Enemy1;
    m_RecordP.nStaticID = 40;
    m_RecordP.nFloorID = 17;
  }
  void TearDown() override {
    g_pDataPersonManager = nullptr;
    g_pCatchRateTable = nullptr;
    AttackEffectTest::TearDown();
  }

  // The effect of a text as a skill names it ("Hurt nHit(100) nHP1(5)").
  static std::unique_ptr<XI_SkillEffect> Make(const char* szText) {
    // The text is split on spaces. The first token picks the effect class through
    // SkillEffect_Create, and Load reads the rest, e.g. "nHit(100)" and "nHP1(1)".
    CStrtok Strtok;
    EXPECT_EQ(Strtok.SetData(szText, " "), S_OK);
    std::unique_ptr<XI_SkillEffect> pEffect(SkillEffect_Create(Strtok.GetToken()));
    EXPECT_TRUE(pEffect) << szText;
    if (pEffect) {
      EXPECT_EQ(pEffect->Load(&Strtok), S_OK) << szText;
    }
    return pEffect;
  }
  // The handler of the effect's kind, found the way the resolver finds it.
  static XI_HandleSkillEffect& HandlerOf(const XI_SkillEffect& Effect) {
    // Find is called only while a XC_ControlBattle exists, as in the tests below that build one
    // before calling it.
    const XC_ControlBattle Registrar;
    return *XI_HandleSkillEffect::Find(Effect.GetKind());
  }
  HRESULT Apply(const char* szText) {
    const auto pEffect = Make(szText);
    return HandlerOf(*pEffect).HandleSkillEffect(&m_Info, pEffect.get());
  }
  struct XS_Preview {
    HRESULT hr = S_OK;
    // -7 marks an output the handler never wrote. E.g. a catch without a bait leaves nHitRate at
    // -7.
    int32_t nHitRate = -7;
    BOOL bHaveHpChange = -7;
    int32_t nHpChange = -7;
  };
  XS_Preview Preview(const char* szText) {
    const auto pEffect = Make(szText);
    XS_Preview Result;
    Result.hr = HandlerOf(*pEffect).ComputeHitRateHpChange(&m_Info, pEffect.get(), Result.nHitRate,
                                                           Result.bHaveHpChange, Result.nHpChange);
    return Result;
  }
  // Applies the effect n times, each on fresh records; how many took hold.
  int Hits(const char* szText, int n) {
    int nHits = 0;
    for (int i = 0; i < n; ++i) {
      // Fresh records each round, so dwHitType counts only this round. HP and other person stats
      // still carry over between rounds.
      m_ActiveRecord = {&m_UnitA, 0};
      m_PassiveRecord = {&m_UnitP, 1};
      EXPECT_EQ(Apply(szText), S_OK);
      // A round counts as a hit when P's record has hit type 1.
      nHits += m_PassiveRecord.dwHitType == 1;
    }
    return nHits;
  }
  // P at nHP of a maximum of nMaxHP.
  void SetPassiveHP(int nHP, int nMaxHP = 100) {
    // Both the record's maximum and P's stats are set, so the preview and the handler see the same
    // maximum.
    m_RecordP.fMaxHP = nMaxHP;
    SetStats(P(), {("fMaxHP " + std::to_string(nMaxHP)).c_str()});
    P().SetHP(nHP);
  }
  // Reports of the game's own code; the units off the grid report their missing shadow.
  int GameReports() const { return Count(Log(), "\r\nCode/"); }
  void ExpectHit(DWORD dwHitType) const {
    EXPECT_EQ(m_ActiveRecord.dwHitType, dwHitType);
    EXPECT_EQ(m_PassiveRecord.dwHitType, dwHitType);
  }

  // A CSV with bait columns 8 and 9. Row 40 gives 0 and 100, row 41 gives 100 and 0; static ID 42
  // has no row.
  static inline const std::string kCatchRates = "catchrate\r\nID,8,9\r\n40,0,100\r\n41,100,0\r\n";
  XC_CatchRateTable m_CatchRates;
  XC_DataPersonManager m_DataPersons;
};

TEST_F(SkillEffectHandlerTest, EveryKindFindsItsHandlerAndOnlyThose) {
  const XC_ControlBattle Registrar;
  // Indexed by kind: 1 is the attack handler, 2 to 11 the handlers under test, and kinds 0 and 12
  // have none.
  const std::type_info* kHandlers[] = {
      nullptr,
      &typeid(XC_HandleSkillEffect_Attack),
      &typeid(XC_HandleSkillEffect_Hurt),
      &typeid(XC_HandleSkillEffect_Cure),
      &typeid(XC_HandleSkillEffect_AttachState),
      &typeid(XC_HandleSkillEffect_RemoveState),
      &typeid(XC_HandleSkillEffect_Change),
      &typeid(XC_HandleSkillEffect_Steal),
      &typeid(XC_HandleSkillEffect_Purify),
      &typeid(XC_HandleSkillEffect_Summon),
      &typeid(XC_HandleSkillEffect_Catch),
      &typeid(XC_HandleSkillEffect_AddAttribute),
      nullptr,
  };
  for (DWORD dwKind = 0; dwKind < std::size(kHandlers); ++dwKind) {
    XI_HandleSkillEffect* pHandler = XI_HandleSkillEffect::Find(dwKind);
    if (!kHandlers[dwKind]) {
      EXPECT_EQ(pHandler, nullptr) << dwKind;
      continue;
    }
    ASSERT_NE(pHandler, nullptr) << dwKind;
    // typeid of the dereferenced pointer gives the handler's dynamic class.
    EXPECT_EQ(typeid(*pHandler), *kHandlers[dwKind]) << dwKind;
  }
}

TEST_F(SkillEffectHandlerTest, HurtTakesItsChanceAndNothingElse) {
  EXPECT_EQ(Hits("Hurt nHit(100) nHP1(1)", 50), 50);
  EXPECT_EQ(Hits("Hurt nHit(0) nHP1(1)", 50), 0);
  // 50 sure hits of 1 take 100 down to 50. The 50 rounds at chance 0 take nothing.
  EXPECT_EQ(P().GetHP(), 50);
  EXPECT_EQ(Preview("Hurt nHit(35) nHP1(1)").nHitRate, 35);
}

TEST_F(SkillEffectHandlerTest, HurtIsLoweredByResistanceAndFeedsTheUser) {
  SetPassiveHP(300, 300);
  SetStats(P(), {"nAntibodyHurt 50"});
  A().SetHP(50);
  const XS_Preview Shown = Preview("Hurt nHP3(10) nLeech(50)");
  EXPECT_EQ(Shown.bHaveHpChange, 1);
  // nHP3(10) takes 10 percent of P's 300 maximum, i.e. 30; resistance 50 halves that to 15.
  EXPECT_EQ(Shown.nHpChange, -15);
  ASSERT_EQ(Apply("Hurt nHP3(10) nLeech(50)"), S_OK);
  ExpectHit(1);
  EXPECT_EQ(m_PassiveRecord.nHpChange, -15);
  EXPECT_EQ(P().GetHP(), 285);
  // Leech 50 of the 15 taken gives 7 after the fraction is dropped, so A goes from 50 to 57.
  EXPECT_EQ(m_ActiveRecord.nHpChange, 7);
  EXPECT_EQ(A().GetHP(), 57);
  // 100 legacy experience x 15 of 300 HP / 5.
  EXPECT_EQ(m_ActiveRecord.nExpChange, 1);
  EXPECT_EQ(m_PassiveRecord.bHaveSpChange, 0);
  EXPECT_EQ(m_PassiveRecord.bHaveMoraleChange, 0);
}

TEST_F(SkillEffectHandlerTest, HurtOnTheImmuneTheEmptyAndTheEdges) {
  SetStats(P(), {"bImmuneMagic TRUE"});
  EXPECT_EQ(Preview("Hurt nHP1(30)").nHpChange, 0);
  ASSERT_EQ(Apply("Hurt nHP1(30) nSP1(30) nMOR(30)"), S_OK);
  // Against the magic-immune P, the hurt still counts as a hit but changes neither HP nor morale.
  ExpectHit(1);
  EXPECT_EQ(m_PassiveRecord.bHaveHpChange, 0);
  EXPECT_EQ(P().GetHP(), 100);
  EXPECT_EQ(P().GetMorale(), 100);

  SetStats(P(), {"bImmuneMagic FALSE"});
  P().SetSP(0);
  A().SetSP(20);
  m_ActiveRecord = {&m_UnitA, 0};
  m_PassiveRecord = {&m_UnitP, 1};
  ASSERT_EQ(Apply("Hurt nSP1(10) nLeech(50)"), S_OK);
  // P has no SP to lose, yet the record shows -10. Leech pays A nothing because nothing was taken.
  EXPECT_EQ(m_PassiveRecord.nSpChange, -10) << "the record carries the amount asked for";
  EXPECT_EQ(m_ActiveRecord.bHaveSpChange, 0);
  EXPECT_EQ(A().GetSP(), 20);

  // The SP shares are of P's HP: 10 percent of 300 maximum and 50 percent of 80 current HP.
  SetPassiveHP(80, 300);
  SetStats(P(), {"fMaxSP 500"});
  P().SetSP(500);
  m_PassiveRecord = {&m_UnitP, 1};
  ASSERT_EQ(Apply("Hurt nSP2(50) nSP3(10) nMOR(20) nLeech(50)"), S_OK);
  // nSP3(10) is 30 and nSP2(50) is 40, so 500 - 70 = 430.
  EXPECT_EQ(P().GetSP(), 430);
  EXPECT_EQ(m_PassiveRecord.nMoraleChange, -20);
  EXPECT_EQ(P().GetMorale(), 80);
  // Morale 20 taken at leech 50 gives A 10.
  EXPECT_EQ(m_ActiveRecord.nMoraleChange, 10);
}

TEST_F(SkillEffectHandlerTest, HurtKillsAndPaysNoExperienceForATargetWithoutMaximum) {
  SetPassiveHP(10);
  ASSERT_EQ(Apply("Hurt nHP1(25)"), S_OK);
  EXPECT_EQ(P().GetLifeState(), DF_LifeState_Die);
  // P had 10 HP, but the record shows the full 25 asked for.
  EXPECT_EQ(m_PassiveRecord.nHpChange, -25);
  // 100 legacy experience x 10 of 100 HP / 5.
  EXPECT_EQ(m_ActiveRecord.nExpChange, 2);

  // HP left from before its maximum fell to nothing: HP is taken, but no share of a maximum of 0
  // can be paid for.
  P().SetLifeState(DF_LifeState_Live);
  P().SetHP(100);
  SetStats(P(), {"fMaxHP 0"});
  m_ActiveRecord = {&m_UnitA, 0};
  ASSERT_EQ(Apply("Hurt nHP1(25)"), S_OK);
  EXPECT_EQ(P().GetHP(), 0);
  EXPECT_EQ(m_ActiveRecord.nExpChange, 0);
  EXPECT_EQ(GameReports(), 0) << Log();
}

// The preview of a cure on a fallen P gives rate 100 and +50. Applying it brings P back to life
// with 50 HP.
TEST_F(SkillEffectHandlerTest, CureRaisesTheFallenAndCountsEvenWhenEmpty) {
  P().SetHP(0);
  P().SetLifeState(DF_LifeState_Die);
  const XS_Preview Shown = Preview("Cure nHP1(50)");
  EXPECT_EQ(Shown.nHitRate, 100);
  EXPECT_EQ(Shown.nHpChange, 50);
  ASSERT_EQ(Apply("Cure nHP1(50)"), S_OK);
  ExpectHit(1);
  EXPECT_EQ(P().GetLifeState(), DF_LifeState_Live);
  EXPECT_EQ(P().GetHP(), 50);

  m_PassiveRecord = {&m_UnitP, 1};
  // Only 30 short of the maximum: the 80 cured is capped at the maximum HP.
  P().SetHP(P().GetMaxHP() - 30);
  ASSERT_EQ(Apply("Cure nHP1(80) nSP1(5) nMOR(70)"), S_OK);
  EXPECT_EQ(m_PassiveRecord.nHpChange, 80) << "the amount asked for, not the 30 made";
  EXPECT_EQ(P().GetHP(), P().GetMaxHP());
  EXPECT_EQ(m_PassiveRecord.nSpChange, 5);
  // Morale goes from 100 to 170 - no, from 100 by 70 to 150? Morale goes from its earlier 100 up
  // by the 70 asked for, to 150.
  EXPECT_EQ(P().GetMorale(), 150);

  m_PassiveRecord = {&m_UnitP, 1};
  m_ActiveRecord = {&m_UnitA, 0};
  // A bare "Cure" with no amounts still counts as a hit and records no changes.
  ASSERT_EQ(Apply("Cure"), S_OK);
  ExpectHit(1);
  EXPECT_EQ(m_PassiveRecord.bHaveHpChange, 0);
  EXPECT_EQ(m_PassiveRecord.bHaveSpChange, 0);
  EXPECT_EQ(m_PassiveRecord.bHaveMoraleChange, 0);
}

TEST_F(SkillEffectHandlerTest, PurifyTakesTheBodyAndFeedsTheUser) {
  // A body is left (bLegacyBody) and the death sets a die time; Purify is expected to clear it.
  m_RecordP.bLegacyBody = 1;
  P().SetLifeState(DF_LifeState_Die);
  ASSERT_NE(P().GetDieTime(), 0);
  SetPassiveHP(0, 300);
  A().SetHP(10);
  const XS_Preview Shown = Preview("Purify nHP3(20)");
  EXPECT_EQ(Shown.nHitRate, 100);
  EXPECT_EQ(Shown.bHaveHpChange, 0);
  EXPECT_EQ(Shown.nHpChange, -7) << "left alone";
  ASSERT_EQ(Apply("Purify nHP3(20)"), S_OK);
  ExpectHit(1);
  EXPECT_EQ(P().GetDieTime(), 0);
  // nHP3(20) pays A 20 percent of P's 300 maximum, i.e. 60, so A goes from 10 to 70.
  EXPECT_EQ(m_ActiveRecord.nHpChange, 60);
  EXPECT_EQ(A().GetHP(), 70);
  EXPECT_EQ(m_PassiveRecord.bHaveHpChange, 0);
}

TEST_F(SkillEffectHandlerTest, AttachStateIsLoweredByTheStatesResistance) {
  SetStats(P(), {"nAntibodyPoison 100"});
  // Resistance 100 drops chance 80 to 0. Resistance -25 in the next block lifts it to 100.
  EXPECT_EQ(Preview("AttachState 80 1 R3").nHitRate, 0);
  EXPECT_EQ(Hits("AttachState 80 1 R3", 30), 0);
  ExpectHit(0);
  EXPECT_TRUE(P().GetBattleStateList().empty());

  SetStats(P(), {"nAntibodyPoison -25"});
  const XS_Preview Shown = Preview("AttachState 80 1 R3");
  EXPECT_EQ(Shown.nHitRate, 100);
  EXPECT_EQ(Shown.bHaveHpChange, 0);
  EXPECT_EQ(Hits("AttachState 80 1 R3 A2", 1), 1);
  ASSERT_EQ(P().GetBattleStateList().size(), 1u);
  // The state entry is read back as one string built from the tokens 1, R3 and A2.
  EXPECT_EQ(P().GetBattleStateList()[0], BattleStateInfo("1R3A2"));
  EXPECT_TRUE(P().HasAnyState(State_Poison));
  EXPECT_EQ(GameReports(), 0) << Log();
}

TEST_F(SkillEffectHandlerTest, AttachStateOfAnUnknownStateFails) {
  EXPECT_EQ(Apply("AttachState 100 99 R3"), E_FAIL);
  EXPECT_EQ(Preview("AttachState 100 99 R3").hr, E_FAIL);
  ExpectHit(0);
  EXPECT_TRUE(P().GetBattleStateList().empty());
  // One report from the apply and one from the preview.
  EXPECT_EQ(Count(Log(), "( pState ) failed\r\nDoSkillEvent() , AttachState"), 2) << Log();
}

TEST_F(SkillEffectHandlerTest, RemoveStateCountsEvenWithoutTheStates) {
  // State 2 is the one the next asserts read back as Sleep.
  P().AttachState(2, 3, -1, -1, -1);
  ASSERT_EQ(Apply("RemoveState Poison"), S_OK);
  // Removing a state P does not carry still counts as a hit, and it leaves Sleep in place.
  ExpectHit(1);
  EXPECT_TRUE(P().HasAnyState(State_Sleep));
  ASSERT_EQ(Apply("RemoveState Sleep"), S_OK);
  EXPECT_FALSE(P().HasAnyState(State_Sleep));
  const XS_Preview Shown = Preview("RemoveState Sleep");
  EXPECT_EQ(Shown.nHitRate, 100);
  EXPECT_EQ(Shown.nHpChange, 0);
}

TEST_F(SkillEffectHandlerTest, AddAttributeRaisesTheRecordUpToItsBound) {
  const struct {
    const char* szEffect;
    int32_t XC_DataPerson::*pnField;
    int32_t nBefore, nAfter, nPreviewBefore, nPreviewAfter;
  } kCases[] = {
      {"AddAttribute Strength 5", &XC_DataPerson::nStrength, 97, 99, 100, 0},
      {"AddAttribute Spirit 1", &XC_DataPerson::nSpirit, 98, 99, 100, 0},
      {"AddAttribute Move 3", &XC_DataPerson::nMove, 14, 15, 100, 0},
      {"AddAttribute Luck -2", &XC_DataPerson::nLuck, 1, -1, 100, 100},
      {"AddAttribute Vitality 1", &XC_DataPerson::nVitality, 120, 99, 0, 0},
  };
  for (const auto& Case : kCases) {
    SCOPED_TRACE(Case.szEffect);
    m_RecordP.*Case.pnField = Case.nBefore;
    EXPECT_EQ(Preview(Case.szEffect).nHitRate, Case.nPreviewBefore);
    m_PassiveRecord = {&m_UnitP, 1};
    ASSERT_EQ(Apply(Case.szEffect), S_OK);
    ExpectHit(1);
    EXPECT_EQ(m_RecordP.*Case.pnField, Case.nAfter);
    EXPECT_EQ(Preview(Case.szEffect).nHitRate, Case.nPreviewAfter);
  }
  const int32_t nMaxHP = P().GetMaxHP();
  ASSERT_EQ(Apply("AddAttribute MaxHP 50"), S_OK);
  // MaxHP 100 + 50 gives 150 on the record, and the person's maximum is recomputed from it.
  EXPECT_EQ(m_RecordP.fMaxHP, 150.0);
  EXPECT_GT(P().GetMaxHP(), nMaxHP) << "recomputed";

  // A code no keyword gives changes nothing.
  XC_DataPerson Before = m_RecordP;
  XC_SkillEffect_AddAttribute Unknown;
  // Type 10 is not produced by any keyword; the handler still returns S_OK but changes nothing.
  Unknown.nAttributeType = 10;
  Unknown.nAmount = 5;
  ASSERT_EQ(g_HandleSkillEffect_AddAttributeObj.HandleSkillEffect(&m_Info, &Unknown), S_OK);
  EXPECT_EQ(m_RecordP.nMove, Before.nMove);
  EXPECT_EQ(m_RecordP.fMaxSP, Before.fMaxSP);
  EXPECT_EQ(m_RecordP.nStrength, Before.nStrength);
}

TEST_F(SkillEffectHandlerTest, ChangeTakesOnlyTheWeakenedAndLeavesNoBody) {
  m_RecordP.bLegacyBody = 1;
  m_RecordP.ChangeItemList = {"Weapon 1 1"};
  SetPassiveHP(31);
  // At 31 of 100 HP, P is not weakened enough, so the chance is 0.
  EXPECT_EQ(Preview("Change 100").nHitRate, 0);
  EXPECT_EQ(Hits("Change 100", 20), 0);

  SetStats(P(), {"nAntibodyChange 50"});
  SetPassiveHP(30);
  // At 30 HP, resistance 50 halves the chance from 60 to 30.
  EXPECT_EQ(Preview("Change 60").nHitRate, 30);
  EXPECT_EQ(Preview("Change 60").bHaveHpChange, 0);
  SetStats(P(), {"nAntibodyChange 0"});
  ASSERT_EQ(Hits("Change 100", 1), 1);
  ExpectHit(1);
  // A hit removes P from the field dead, with no body left (die time 0). P's change item goes to
  // the warehouse.
  EXPECT_EQ(m_Info.bTargetRemoved, 1);
  EXPECT_EQ(P().GetLifeState(), DF_LifeState_Die);
  EXPECT_EQ(P().GetHP(), 0);
  EXPECT_EQ(P().GetDieTime(), 0);
  ASSERT_EQ(m_Info.vecTrophyMessage.size(), 1u);
  EXPECT_EQ(m_Info.vecTrophyMessage[0], "獲得物品 Sword");
  EXPECT_EQ(m_Warehouses.GetWeaponWarehouse()->GetThingCount(1), 1);
}

TEST_F(SkillEffectHandlerTest, StealWithNothingToTakeIsNoHit) {
  EXPECT_EQ(Preview("Steal 40").nHitRate, 40);
  // A zero chance never hits and leaves no message.
  EXPECT_EQ(Hits("Steal 0", 20), 0);
  EXPECT_TRUE(m_Info.vecTrophyMessage.empty()) << "a failed draw says nothing";

  // A sure steal from an empty list is no hit, but it adds the nothing-to-steal message.
  ASSERT_EQ(Hits("Steal 100", 1), 0);
  ASSERT_EQ(m_Info.vecTrophyMessage.size(), 1u);
  EXPECT_EQ(m_Info.vecTrophyMessage[0], "沒有可偷的東西");

  m_Info.vecTrophyMessage.clear();
  m_RecordP.StealItemList = {"Weapon 5 1"};
  ASSERT_EQ(Hits("Steal 100", 1), 1);
  ExpectHit(1);
  ASSERT_EQ(m_Info.vecTrophyMessage.size(), 1u);
  EXPECT_EQ(m_Info.vecTrophyMessage[0], "獲得物品 Spear");
  // The stolen entry leaves P's list, so it cannot be stolen twice.
  EXPECT_TRUE(m_RecordP.StealItemList.empty()) << "stolen once";
}

TEST_F(SkillEffectHandlerTest, CatchWantsABaitAWeakenedFoeAndARate) {
  SetPassiveHP(30);
  m_Info.nItemID = 9;
  // Without TK_Bait the catch returns S_OK, scores no hit and logs an error. The preview logs one
  // too, hence the count of 2.
  ASSERT_EQ(Apply("Catch"), S_OK);
  EXPECT_EQ(Preview("Catch").nHitRate, -7) << "left alone without a bait";
  ExpectHit(0);
  EXPECT_EQ(Count(Log(), "XC_HandleSkillEffect_Catch Error"), 2) << Log();

  m_Info.eToolKind = TK_Bait;
  const struct {
    const char* szCase;
    int32_t nTeamID, nStaticID, nHP, nRate;
  } kMisses[] = {{"a party member", Team_Player, 40, 30, 0},
                 {"an ally", Team_Ally, 40, 30, 0},
                 {"not weakened", Team_Enemy1, 40, 31, 0},
                 {"a rate of 0", Team_Enemy1, 41, 30, 0},
                 {"no rate for the pair", Team_Enemy2, 42, 10, 0}};
  for (const auto& Case : kMisses) {
    m_RecordP.m_nTeamID = Case.nTeamID;
    m_RecordP.nStaticID = Case.nStaticID;
    SetPassiveHP(Case.nHP);
    EXPECT_EQ(Preview("Catch").nHitRate, Case.nRate) << Case.szCase;
    EXPECT_EQ(Hits("Catch", 20), 0) << Case.szCase;
    // A spent bait says why nothing came of it.
    m_Info.vecTrophyMessage.clear();
    ASSERT_EQ(Apply("Catch"), S_OK);
    // Above 30 HP the message is text 170. In every other miss it is text 169, formatted with P's
    // name.
    const DWORD dwText = Case.nHP > 30 ? 170 : 169;
    ASSERT_EQ(m_Info.vecTrophyMessage.size(), 1u) << Case.szCase;
    EXPECT_EQ(m_Info.vecTrophyMessage[0], Com_FormatContentText(g_pGameText->GetText(dwText), m_RecordP.strName.GetString()))
        << Case.szCase;
  }
  // No miss adds anyone to the party.
  EXPECT_EQ(m_DataPersons.GetTeam(Team_Player)->GetPersonCount(), 0);
}

TEST_F(SkillEffectHandlerTest, ACaughtPersonJoinsTheUsersTeamAsNew) {
  XC_DataPersonTeam& Party = *m_DataPersons.GetTeam(Team_Player);
  // The party starts with a copy of A, so a catch makes two members.
  ASSERT_NE(Party.CopyPersonIn(m_RecordA, 1), nullptr);
  m_Info.eToolKind = TK_Bait;
  m_Info.nItemID = 9;
  m_RecordP.nTeamNumber = 4;
  m_RecordP.EmblemRed = {1, 3, 50};
  m_RecordP.nWeapon_Red = 1;
  m_RecordP.nArmor_Red = 1;
  m_RecordP.nMorale = 130;
  m_RecordP.nRAP = 90000;
  // Itself summoned by another monster: caught, it is the player's and no summon.
  m_RecordP.bSummonRole = 1;
  m_RecordP.nSummonTime = 3;
  m_RecordP.nSummonerID = 0x30002;
  P().AttachState(1, 3, -1, -1, -1);
  SetPassiveHP(20);
  P().SetSP(0);
  EXPECT_EQ(Preview("Catch").nHitRate, 100);
  ASSERT_EQ(Apply("Catch"), S_OK);
  ExpectHit(1);
  // The caught P leaves the field dead, with no body.
  EXPECT_EQ(m_Info.bTargetRemoved, 1);
  ASSERT_EQ(m_Info.vecTrophyMessage.size(), 1u);
  EXPECT_EQ(m_Info.vecTrophyMessage[0], Com_FormatContentText(g_pGameText->GetText(168), m_RecordP.strName.GetString()))
      << "the caught person's joining is told";
  EXPECT_EQ(P().GetLifeState(), DF_LifeState_Die);
  EXPECT_EQ(P().GetDieTime(), 0);

  ASSERT_EQ(Party.GetPersonCount(), 2);
  const XC_DataPerson* pCaught = Party.FindPersonUseID(XC_DataPersonTeam::kFirstNewNumber);
  ASSERT_NE(pCaught, nullptr);
  // The first new number is ORed with the player team to make the ID.
  EXPECT_EQ(pCaught->GetPersonID(), Team_Player | XC_DataPersonTeam::kFirstNewNumber);
  EXPECT_EQ(pCaught->nStaticID, 40);
  // The caught member starts over: full HP and SP, alive, RAP 0, morale 100, floor 0, no summon
  // ties, emblems and crystals cleared, and no states.
  EXPECT_EQ(pCaught->fHPRate, 1.0);
  EXPECT_EQ(pCaught->fSPRate, 1.0);
  EXPECT_EQ(pCaught->nLifeState, DF_LifeState_Live);
  EXPECT_EQ(pCaught->nWorkState, 1);
  EXPECT_EQ(pCaught->nRAP, 0);
  EXPECT_EQ(pCaught->nMorale, 100);
  EXPECT_EQ(pCaught->nFloorID, 0);
  EXPECT_EQ(pCaught->bSummonRole, 0);
  EXPECT_EQ(pCaught->nSummonTime, 0);
  EXPECT_EQ(pCaught->nSummonerID, 0);
  for (const EmblemInfo& Emblem : {pCaught->EmblemRed, pCaught->EmblemBlue, pCaught->EmblemGreen}) {
    EXPECT_EQ(Emblem.nID, -1);
    EXPECT_EQ(Emblem.nLv, 0);
    EXPECT_EQ(Emblem.nExp, 0);
  }
  for (int32_t nCrystal : {pCaught->nWeapon_Red, pCaught->nWeapon_Blue, pCaught->nArmor_Red, pCaught->nArmor_Blue})
    EXPECT_EQ(nCrystal, -1);
  EXPECT_TRUE(pCaught->m_BattleStateList.empty());
  EXPECT_EQ(GameReports(), 0) << Log();
}

namespace {

// The sample's texts with ids below dwEnd, then More: a game that words only what it chooses.
std::string SampleTextsBefore(DWORD dwEnd, std::initializer_list<const char*> More) {
  std::string strTexts = GameTextsBefore(SampleTables::ReadSample("GameData/GameText.txt"), dwEnd);
  // Each extra line follows the sample's texts below dwEnd, each ending with CRLF. With dwEnd 167,
  // the first case's extras take 167 to 170; the expected messages show 168 as the caught text and
  // 169 as the missed one.
  for (const char* szText : More) strTexts += std::string(szText) + "\r\n";
  return strTexts;
}

}  // namespace

TEST_F(SkillEffectHandlerTest, ACatchTellsItsOutcomeOnlyInTheGamesWordsAndFillsOnlyTheName) {
  XC_DataPersonTeam& Party = *m_DataPersons.GetTeam(Team_Player);
  ASSERT_NE(Party.CopyPersonIn(m_RecordA, 1), nullptr);
  m_Info.eToolKind = TK_Bait;
  m_Info.nItemID = 9;
  const std::string strName = m_RecordP.strName.GetString();
  const struct {
    const char* szCase;
    std::string strTexts;
    std::vector<std::string> Missed, Caught;
  } kCases[] = {
      // Placeholders past the name stay as written: nothing is read that was never passed.
      {"texts with more placeholders than the name",
       SampleTextsBefore(167, {"out of range", "%s joined %s %d", "missed %s %s %s %s %s %s %s %s %s %s", "%s %s"}),
       {"missed " + strName + " %s %s %s %s %s %s %s %s %s"},
       {strName + " joined %s %d"}},
      // The texts the battle rules name end at 166: the outcome goes untold, without a report.
      {"texts up to 166", SampleTextsBefore(167, {}), {}, {}},
  };
  for (const auto& Case : kCases) {
    std::string strTexts = Case.strTexts;
    ASSERT_EQ(g_pGameText->Load(strTexts.data(), static_cast<DWORD>(strTexts.size())), S_OK);
    const int nReports = GameReports();
    const int32_t nMembers = Party.GetPersonCount();
    // Static person 41 is never caught by bait 9, 40 always.
    for (const auto& [nStaticID, pTold] : {std::pair{41, &Case.Missed}, std::pair{40, &Case.Caught}}) {
      m_RecordP.nStaticID = nStaticID;
      SetPassiveHP(30);
      m_Info.vecTrophyMessage.clear();
      ASSERT_EQ(Apply("Catch"), S_OK) << Case.szCase;
      EXPECT_EQ(std::vector<std::string>(m_Info.vecTrophyMessage.begin(), m_Info.vecTrophyMessage.end()), *pTold)
          << Case.szCase;
    }
    // The one catch of each case adds one member, and no new report is logged.
    EXPECT_EQ(Party.GetPersonCount(), nMembers + 1) << Case.szCase << ": the catch";
    EXPECT_EQ(GameReports(), nReports) << Case.szCase << Log();
  }
  EXPECT_FALSE(Logged("GetText ERROR")) << Log();
}

TEST_F(SkillEffectHandlerTest, ASummonedPersonTakesTheUsersLevelTeamAndThePassiveFloor) {
  XC_DataPerson Doll = m_Person;
  Doll.m_nTeamID = Team_Static;
  Doll.nPointPerLV = 2;
  Doll.nGrowRateStrength = 1;
  ASSERT_NE(m_DataPersons.GetTeam(Team_Static)->CopyPersonIn(Doll, 44), nullptr);
  m_RecordA.nLevel = 6;
  m_RecordA.nTeamNumber = 3;
  m_RecordP.bLegacyBody = 1;
  P().SetHP(0);
  P().SetLifeState(DF_LifeState_Die);
  const XS_Preview Shown = Preview("Summon 44 3");
  EXPECT_EQ(Shown.nHitRate, 100);
  EXPECT_EQ(Shown.bHaveHpChange, 0);

  ASSERT_EQ(Apply("Summon 44 3"), S_OK);
  ExpectHit(1);
  // bTargetRemoved stays 0, and the body is consumed (die time 0).
  EXPECT_EQ(m_Info.bTargetRemoved, 0) << "the resolver still sees the death";
  EXPECT_EQ(P().GetDieTime(), 0);
  ASSERT_EQ(m_Info.lstCallPersonID.size(), 1u);
  const XC_DataPerson* pNew = m_DataPersons.GetDataPersonUseID(m_Info.lstCallPersonID[0]);
  ASSERT_NE(pNew, nullptr);
  EXPECT_EQ(pNew->m_nTeamID, Team_Player);
  // The new person takes A's level 6. The doll's growth of 2 points per level goes into strength,
  // giving 20.
  EXPECT_EQ(pNew->nLevel, 6);
  EXPECT_EQ(pNew->nStrength, 20) << "its growth spent";
  // The new person stands on P's floor 17.
  EXPECT_EQ(pNew->nFloorID, 17);
  EXPECT_EQ(pNew->bSummonRole, 1);
  EXPECT_EQ(pNew->nSummonTime, 3);
  // The summoner ID equals A's team number 3; the summon time is the 3 from the effect text.
  EXPECT_EQ(pNew->nSummonerID, 3);
  EXPECT_EQ(pNew->nWorkState, 2);
  EXPECT_EQ(GameReports(), 0) << Log();
}

TEST_F(SkillEffectHandlerTest, ASummonOfAMissingStaticPersonFails) {
  // Static person 45 does not exist, so the summon fails and P is left alive.
  EXPECT_EQ(Apply("Summon 45 3"), E_FAIL);
  ExpectHit(0);
  EXPECT_TRUE(m_Info.lstCallPersonID.empty());
  EXPECT_EQ(P().GetLifeState(), DF_LifeState_Live);
  EXPECT_TRUE(Logged("( pStaticDataPerson ) failed\r\nHandleSkillEffect_Summon Error")) << Log();
}

// No preview changes a person or a record, or draws a number.
TEST_F(SkillEffectHandlerTest, NoPreviewChangesOrDraws) {
  XC_DataPerson Body = m_Person;
  ASSERT_NE(m_DataPersons.GetTeam(Team_Static)->CopyPersonIn(Body, 44), nullptr);
  m_Info.eToolKind = TK_Bait;
  m_Info.nItemID = 9;
  SetPassiveHP(20);
  m_RecordP.StealItemList = {"Weapon 1 1"};
  m_RecordP.ChangeItemList = {"Weapon 1 1"};
  const XC_DataPerson RecordA = m_RecordA, RecordP = m_RecordP;
  for (const char* szEffect : {"Hurt nHP1(5) nSP1(5) nMOR(5) nLeech(50)", "Cure nHP1(5) nSP1(5) nMOR(5)",
                               "AttachState 50 1 R3", "RemoveState ALL", "Change 100", "Steal 100", "Purify nHP1(5)",
                               "Summon 44 3", "Catch", "AddAttribute Strength 3"}) {
    SCOPED_TRACE(szEffect);
    // Reseeding on each side of one draw checks that the preview consumes no random number.
    srand(31);
    const int nNext = rand();
    srand(31);
    EXPECT_EQ(Preview(szEffect).hr, S_OK);
    EXPECT_EQ(rand(), nNext);
    // Each preview must leave P at 20 HP and 100 SP, and leave the records, messages and summon
    // list as they were.
    EXPECT_EQ(P().GetHPFloat(), 20.0);
    EXPECT_EQ(P().GetSPFloat(), 100.0);
    EXPECT_EQ(m_RecordP.nMorale, RecordP.nMorale);
    EXPECT_EQ(m_RecordP.nStrength, RecordP.nStrength);
    EXPECT_EQ(m_RecordP.StealItemList.size(), 1u);
    EXPECT_EQ(m_RecordP.ChangeItemList.size(), 1u);
    EXPECT_TRUE(m_RecordP.m_BattleStateList.empty());
    EXPECT_EQ(m_RecordA.fHPRate, RecordA.fHPRate);
    ExpectHit(0);
    EXPECT_EQ(m_PassiveRecord.bHaveHpChange, 0);
    EXPECT_EQ(m_ActiveRecord.bHaveHpChange, 0);
    EXPECT_TRUE(m_Info.vecTrophyMessage.empty());
    EXPECT_TRUE(m_Info.lstCallPersonID.empty());
  }
  EXPECT_EQ(m_DataPersons.GetTeam(Team_Player)->GetPersonCount(), 0);
  EXPECT_EQ(GameReports(), 0) << Log();
}

TEST_F(SkillEffectHandlerTest, AnEffectOfAnotherKindIsReportedByEachHandler) {
  const XC_ControlBattle Registrar;
  XC_SkillEffect_Attack Attack;
  // Kinds from SEK_Hurt to SEK_AddAttribute, i.e. the ten handlers 2 to 11 in the table above.
  for (DWORD dwKind = SEK_Hurt; dwKind <= SEK_AddAttribute; ++dwKind) {
    XI_HandleSkillEffect& Handler = *XI_HandleSkillEffect::Find(dwKind);
    int32_t nHitRate = 5, nHpChange = 6;
    BOOL bHaveHpChange = 0;
    EXPECT_EQ(Handler.HandleSkillEffect(&m_Info, &Attack), E_FAIL) << dwKind;
    EXPECT_EQ(Handler.ComputeHitRateHpChange(&m_Info, &Attack, nHitRate, bHaveHpChange, nHpChange), E_FAIL) << dwKind;
    // A failed preview must leave the hit rate as it was passed in.
    EXPECT_EQ(nHitRate, 5);
  }
  EXPECT_EQ(P().GetHP(), 100);
  ExpectHit(0);
  for (const char* szName :
       {"Hurt", "Cure", "AttachState", "RemoveState", "Change", "Steal", "Purify", "Summon", "Catch", "AddAttribute"}) {
    const std::string strPath =
        std::string("Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_") + szName + ".cpp";
    // Each handler's source reports twice: once for the apply and once for the preview.
    EXPECT_EQ(Count(Log(), strPath), 2) << szName;
  }
  // Ten handlers times two calls make 20 failed checks.
  EXPECT_EQ(Count(Log(), "( pSkillEffect ) failed"), 20) << Log();
}

}  // namespace
