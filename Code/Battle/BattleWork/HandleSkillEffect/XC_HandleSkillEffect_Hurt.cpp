/*
 * Takes HP, SP and morale from the passive person when a draw against nHit succeeds. Preview and
 * handler share HurtAmount, so the preview's HP change is the negated HP part of what the handler
 * tries to take. For each gauge the handler pays the active person experience for HP taken and
 * returns nLeech percent of the amount taken. The passive person is marked dead once HP is at or
 * below zero.
 */
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Hurt.h"

#include "Code/Battle/BattleWork/HandleSkillEffect/XS_HandleSkillEffectInfo.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XS_SkillEffectAmount.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_HandleSkillEffect_Hurt g_HandleSkillEffect_HurtObj;

namespace {

// The amounts after the passive person's resistance to harm; nothing against magic immunity.
XS_SkillEffectAmount HurtAmount(const XC_SkillEffect_Hurt& Effect, const XC_ControlPerson& A,
                                const XC_ControlPerson& P) {
  XS_SkillEffectAmount Amount(Effect, A, P);
  // An immune person resists fully; anyone else resists by its Antibody_Hurt value.
  Amount.Resist(P.IsImmuneMagic() ? 100 : P.GetAntibody(XC_DataPerson::Antibody_Hurt));
  return Amount;
}

}  // namespace

HRESULT XC_HandleSkillEffect_Hurt::ComputeHitRateHpChange(const XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                                          const XI_SkillEffect* pSkillEffectObj, int32_t& rnHitRate,
                                                          BOOL& rbHaveHpChange, int32_t& rnHpChange) {
  const auto* pSkillEffect = dynamic_cast<const XC_SkillEffect_Hurt*>(pSkillEffectObj);
  if (!XC_ASSERT(pSkillEffect)) return E_FAIL;
  const XS_HandleSkillEffectInfo& Info = *pHandleSkillEffectInfo;
  rnHitRate = pSkillEffect->nHit;
  rbHaveHpChange = 1;
  // Negated so that the preview shows a loss.
  rnHpChange =
      -HurtAmount(*pSkillEffect, Info.ActivePerson(), Info.PassivePerson()).nAmount[XS_SkillEffectAmount::Gauge_HP];
  return S_OK;
}

HRESULT XC_HandleSkillEffect_Hurt::HandleSkillEffect(XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                                     const XI_SkillEffect* pSkillEffectObj) {
  const auto* pSkillEffect = dynamic_cast<const XC_SkillEffect_Hurt*>(pSkillEffectObj);
  if (!XC_ASSERT(pSkillEffect)) return E_FAIL;
  XS_HandleSkillEffectInfo& Info = *pHandleSkillEffectInfo;
  // On a miss nothing changes, no experience is paid and the effect is not a hit.
  if (!DrawChance(pSkillEffect->nHit)) return S_OK;
  // Marked before any change, so a hit counts even if every gauge turns out to be zero.
  Info.SetHit();

  XC_ControlPerson& A = Info.ActivePerson();
  XC_ControlPerson& P = Info.PassivePerson();
  const XS_SkillEffectAmount Amount = HurtAmount(*pSkillEffect, A, P);
  for (int32_t eGauge = 0; eGauge < XS_SkillEffectAmount::Gauge_Count; ++eGauge) {
    // A zero amount skips the gauge, so ChangeGauge is only asked for real changes.
    if (Amount.nAmount[eGauge] == 0) continue;
    // nTaken is the negated result of ChangeGauge, and both the experience and the leech are
    // worked out from it.
    const int32_t nTaken =
        -XS_SkillEffectAmount::ChangeGauge(eGauge, -Amount.nAmount[eGauge], P, *Info.pBattleResultPassivePerson);
    if (eGauge == XS_SkillEffectAmount::Gauge_HP) Info.pBattleResultActivePerson->nExpChange += DamageExp(A, P, nTaken);
    // Truncates: nLeech 20 and nTaken 47 give 940 / 100 = 9; a zero or negative result returns
    // nothing.
    const int32_t nReturned = pSkillEffect->nLeech * nTaken / 100;
    if (nReturned > 0) XS_SkillEffectAmount::ChangeGauge(eGauge, nReturned, A, *Info.pBattleResultActivePerson);
  }
  // Checked once after every gauge, so the SP and morale losses are applied even when HP runs out.
  if (P.GetHP() <= 0) P.SetLifeState(DF_LifeState_Die);
  return S_OK;
}
