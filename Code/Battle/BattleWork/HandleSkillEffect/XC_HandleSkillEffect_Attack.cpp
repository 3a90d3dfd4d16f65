/*
 * Resolves a damaging strike. XS_Strike computes the hit rate and the damage before the deadly
 * strike in the same way for the preview and for the real strike, except that the preview leaves
 * out morale. HandleSkillEffect draws in this order: dodge-counter, hit, deadly strike, then
 * counter. It then applies reflection, writes the HP changes into both result records, awards
 * experience and hands the damage actually taken to Leech.
 */
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Attack.h"

#include <algorithm>

#include "Code/Battle/BattleWork/HandleSkillEffect/XS_HandleSkillEffectInfo.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_HandleSkillEffect_Attack g_HandleSkillEffect_AttackObj;

namespace {

// Every hit rate starts from this base, before the attacker's hit and the defender's dodge are
// applied.
constexpr int32_t kBaseHit = 80;
// A defense above 100 is treated as 100, so the percentage cut never exceeds the whole damage.
constexpr int32_t kDefenseCap = 100;
constexpr double kSideFactor = 1.25;
constexpr double kBackFactor = 1.5;
constexpr float kDeadlyLow = 1.2f;
constexpr float kDeadlyHigh = 2.5f;

// Debugger lines: "dodge, counter-attack" and "dodge".
constexpr const char* kDodgeCounterTrace = "\xB0\x6A\xC1\xD7\xA4\xCF\xC0\xBB";
constexpr const char* kDodgeTrace = "\xB0\x6A\xC1\xD7\r\n";

// One strike of the active person A on the passive person P.
struct XS_Strike {
  // The members are references, so a strike must not outlive the info and effect it was built
  // from.
  const XC_SkillEffect_Attack& Effect;
  const XC_ControlPerson& A;
  const XC_ControlPerson& P;
  int32_t nMastery;
  int32_t eAttackDirection;

  bool AbsoluteHit() const { return A.IsAbsoluteHit() || Effect.bAbsHit; }
  // A zero in the effect means the attacker's physical element is used; Race follows the same
  // rule.
  int32_t Element() const { return Effect.nElement ? Effect.nElement : A.GetPhysicalAttackElement(); }
  int32_t Race() const { return Effect.nRace ? Effect.nRace : A.GetPhysicalAttackRace(); }

  // Before any draw: 100 for an absolute hit, 0 against an absolute dodge.
  int32_t HitRate() const {
    if (AbsoluteHit()) return 100;
    if (P.IsAbsoluteDodge()) return 0;
    // For example, hit 10, mastery hit 2 at mastery 3, attacker hit 15 and dodge 20 give 10 + 6 +
    // 80 + 15 - 20 = 91.
    return Effect.nHit + Effect.nMasteryHit * nMastery + kBaseHit + A.GetHitRate() - P.GetDodgeRate();
  }

  // The damage before the deadly strike and reflection.  The attack percentage is single
  // precision and the rest double.
  double Damage(bool bApplyMorale) const {
    const bool bMagic = Effect.bMagic;
    const int32_t nAtk = Effect.nAtk + Effect.nMasteryAtk * nMastery;
    const float fFold = Effect.nAtkFold + Effect.fMasteryAtkFold * static_cast<float>(nMastery);
    const int32_t nExtra = Effect.nAtkExtra + Effect.nMasteryAtkExtra * nMastery;
    const int32_t nAttack = bMagic ? A.GetMagicAttack() : A.GetPhysicalAttack();
    // For example, attack 100, nAtk 20, fold 150 and extra 5 give 120 * 150 / 100 + 5 = 185.
    double D = static_cast<double>(nAttack + nAtk) * fFold / 100 + nExtra;
    if (bMagic) {
      if (P.IsImmuneMagic()) D = 0;
    } else {
      if (bApplyMorale) D = A.GetMorale() * D / 100;
      if (P.IsImmunePhysical()) D = 0;
      D = (A.GetRaceEnhance(Race()) + 100) * D / 100;
    }
    D = (A.GetElementEnhance(Element()) + 100) * D / 100;
    // The percentage cut comes first, then the flat Spirit or Vitality subtraction, floored at
    // zero. For example, 185 against defense 20 and vitality 30 gives 148 - 30 = 118.
    if (!Effect.bAbsAtk) {
      const int32_t nDefense = std::min(bMagic ? P.GetMagicDefense() : P.GetPhysicalDefense(), kDefenseCap);
      D = (100 - nDefense) * D / 100 - (bMagic ? P.GetSpirit() : P.GetVitality());
      D = std::max(D, 0.0);
    }
    // A back attack raises 118 to 177; an effect marked bUnDirection ignores facing.
    if (!Effect.bUnDirection) {
      if (eAttackDirection == AD_Side) D *= kSideFactor;
      if (eAttackDirection == AD_Back) D *= kBackFactor;
    }
    // Race resistance applies only to physical strikes; element resistance applies to both.
    if (!bMagic) D = (100 - P.GetRaceResist(Race())) * D / 100;
    return (100 - P.GetElementResist(Element())) * D / 100;
  }
};

}  // namespace

HRESULT XC_HandleSkillEffect_Attack::ComputeHitRateHpChange(const XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                                            const XI_SkillEffect* pSkillEffectObj, int32_t& rnHitRate,
                                                            BOOL& rbHaveHpChange, int32_t& rnHpChange) {
  const auto* pSkillEffect = dynamic_cast<const XC_SkillEffect_Attack*>(pSkillEffectObj);
  if (!XC_ASSERT(pSkillEffect)) return E_FAIL;
  const XS_HandleSkillEffectInfo& Info = *pHandleSkillEffectInfo;
  const XS_Strike Strike{*pSkillEffect, Info.ActivePerson(), Info.PassivePerson(), Info.nMastery,
                         Info.eAttackDirection};
  rnHitRate = Strike.HitRate();
  rbHaveHpChange = 1;
  // The preview is negated and truncated, and includes no morale, deadly strike or reflection.
  rnHpChange = -static_cast<int32_t>(Strike.Damage(false));
  return S_OK;
}

HRESULT XC_HandleSkillEffect_Attack::HandleSkillEffect(XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                                       const XI_SkillEffect* pSkillEffectObj) {
  const auto* pSkillEffect = dynamic_cast<const XC_SkillEffect_Attack*>(pSkillEffectObj);
  if (!XC_ASSERT(pSkillEffect)) return E_FAIL;
  XS_HandleSkillEffectInfo& Info = *pHandleSkillEffectInfo;
  const XC_SkillEffect_Attack& Effect = *pSkillEffect;
  XS_BattleResultPerson& ActiveRecord = *Info.pBattleResultActivePerson;
  XS_BattleResultPerson& PassiveRecord = *Info.pBattleResultPassivePerson;
  XC_ControlPerson& A = Info.ActivePerson();
  XC_ControlPerson& P = Info.PassivePerson();
  const XS_Strike Strike{Effect, A, P, Info.nMastery, Info.eAttackDirection};

  // The dodge-counter is drawn before the hit. On success nothing is damaged and the hit is not
  // marked.
  if (!Strike.AbsoluteHit() && !Effect.bUnCounter && DrawChance(P.GetDodgeCounterRate())) {
    PassiveRecord.bCounter = 1;
    OutputDebugStringA(kDodgeCounterTrace);
    return S_OK;
  }
  if (!DrawChance(Strike.HitRate())) {
    OutputDebugStringA(kDodgeTrace);
    return S_OK;
  }
  Info.SetHit();

  double D = Strike.Damage(true);
  if (!Effect.bMagic) Info.bPhysicalAttack = 1;
  // The deadly-strike chance adds a quarter of dexterity and a fifth of luck: a rate of 5,
  // dexterity 40 and luck 25 give 5 + 10 + 5 = 20. It is drawn only for physical strikes with
  // positive damage.
  if (!Effect.bMagic && D > 0 && DrawChance(A.GetDeadlyStrikeRate() + A.GetDexterity() / 4 + A.GetLuck() / 5)) {
    D *= Com_RandFloat(kDeadlyLow, kDeadlyHigh);
    PassiveRecord.bDeadlyStrike = 1;
  }
  const int32_t nBack = Effect.bMagic ? P.GetBackMagic() : P.GetBackPhysical();
  // Reflection is taken from the truncated damage. With 177.6 damage and 10 back, the attacker
  // loses 17, and 160.6, truncated to 160, goes on to the target.
  const int32_t nReflected = static_cast<int32_t>(D) * nBack / 100;
  Info.nActiveHPChange -= nReflected;
  D -= nReflected;

  const int32_t nDamage = static_cast<int32_t>(D);
  PassiveRecord.bHaveHpChange = 1;
  PassiveRecord.nHpChange -= nDamage;
  // Experience and leech use ChangeHP's answer, the HP actually lost, rather than nDamage.
  const int32_t nTaken = P.ChangeHP(-nDamage);
  if (nTaken < 0) {
    ActiveRecord.nExpChange += DamageExp(A, P, -nTaken);
    Leech(Info, Effect, -nTaken);
  }

  // Only a target that survives can counter; bUnCorpse sets a dead target's die time to 0.
  if (P.GetHP() <= 0) {
    P.SetLifeState(DF_LifeState_Die);
    if (Effect.bUnCorpse) P.SetDieTime(0);
  } else if (!Effect.bUnCounter && DrawChance(P.GetCounterRate())) {
    PassiveRecord.bCounter = 1;
  }
  return S_OK;
}

void XC_HandleSkillEffect_Attack::Leech(XS_HandleSkillEffectInfo& Info, const XC_SkillEffect_Attack& Effect,
                                        int32_t nLost) {
  XS_BattleResultPerson& ActiveRecord = *Info.pBattleResultActivePerson;
  XS_BattleResultPerson& PassiveRecord = *Info.pBattleResultPassivePerson;
  XC_ControlPerson& A = Info.ActivePerson();
  XC_ControlPerson& P = Info.PassivePerson();
  // Leech percentages add the effect's value to the attacker's own.
  const int32_t nLeechHP = Effect.nLeechHP + A.GetLeechHP();
  const int32_t nLeechSP = Effect.nLeechSP + A.GetLeechSP();
  if (nLeechHP > 0) {
    // For example, 160 lost at 10 percent drains 16 HP.
    const int32_t nDrain = nLost * nLeechHP / 100;
    if (nDrain > 0) {
      A.ChangeHP(nDrain);
      ActiveRecord.bHaveHpChange = 1;
      ActiveRecord.nHpChange += nDrain;
    }
  }
  if (nLeechSP > 0) {
    // The target's record notes the full SP drain, but the attacker gains only what ChangeSP
    // reports as actually removed.
    const int32_t nDrain = nLost * nLeechSP / 100;
    PassiveRecord.bHaveSpChange = 1;
    PassiveRecord.nSpChange -= nDrain;
    const int32_t nTaken = -P.ChangeSP(-nDrain);
    if (nTaken > 0) {
      A.ChangeSP(nTaken);
      ActiveRecord.bHaveSpChange = 1;
      ActiveRecord.nSpChange += nTaken;
    }
  }
}
