/*
 * Gives the passive person HP, SP and morale measured from both persons, and it always lands. The
 * preview builds the same XS_SkillEffectAmount as the handler and reports its HP part. The number
 * shown therefore matches what HandleSkillEffect gives, as long as neither person changes between
 * the two calls.
 */
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Cure.h"

#include "Code/Battle/BattleWork/HandleSkillEffect/XS_HandleSkillEffectInfo.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XS_SkillEffectAmount.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_HandleSkillEffect_Cure g_HandleSkillEffect_CureObj;

HRESULT XC_HandleSkillEffect_Cure::ComputeHitRateHpChange(const XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                                          const XI_SkillEffect* pSkillEffectObj, int32_t& rnHitRate,
                                                          BOOL& rbHaveHpChange, int32_t& rnHpChange) {
  const auto* pSkillEffect = dynamic_cast<const XC_SkillEffect_Cure*>(pSkillEffectObj);
  if (!XC_ASSERT(pSkillEffect)) return E_FAIL;
  const XS_HandleSkillEffectInfo& Info = *pHandleSkillEffectInfo;
  // The handler draws no chance, so the preview's 100 holds.
  rnHitRate = 100;
  rbHaveHpChange = 1;
  // Reported as it stands; Hurt negates the same slot because it reports a loss.
  rnHpChange = XS_SkillEffectAmount(*pSkillEffect, Info.ActivePerson(), Info.PassivePerson())
                   .nAmount[XS_SkillEffectAmount::Gauge_HP];
  return S_OK;
}

HRESULT XC_HandleSkillEffect_Cure::HandleSkillEffect(XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                                     const XI_SkillEffect* pSkillEffectObj) {
  const auto* pSkillEffect = dynamic_cast<const XC_SkillEffect_Cure*>(pSkillEffectObj);
  if (!XC_ASSERT(pSkillEffect)) return E_FAIL;
  XS_HandleSkillEffectInfo& Info = *pHandleSkillEffectInfo;
  XC_ControlPerson& P = Info.PassivePerson();
  // pBattleResultPassivePerson is dereferenced, so it must be set before the call.
  XS_SkillEffectAmount(*pSkillEffect, Info.ActivePerson(), P).GiveTo(P, *Info.pBattleResultPassivePerson);
  // HP given back to a fallen person raises it.
  if (P.GetHP() > 0) P.SetLifeState(DF_LifeState_Live);
  // Counted as a hit even when every amount is zero.
  Info.SetHit();
  return S_OK;
}
