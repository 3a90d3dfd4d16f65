/*
 * Clears the passive person's die time and gives the active person HP, SP and morale measured from
 * both persons. The preview shows a sure hit with no HP change, because nothing goes to the
 * passive person and the handler draws no chance.
 */
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Purify.h"

#include "Code/Battle/BattleWork/HandleSkillEffect/XS_HandleSkillEffectInfo.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XS_SkillEffectAmount.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_HandleSkillEffect_Purify g_HandleSkillEffect_PurifyObj;

HRESULT XC_HandleSkillEffect_Purify::ComputeHitRateHpChange(const XS_HandleSkillEffectInfo*,
                                                            const XI_SkillEffect* pSkillEffectObj, int32_t& rnHitRate,
                                                            BOOL& rbHaveHpChange, int32_t&) {
  const auto* pSkillEffect = dynamic_cast<const XC_SkillEffect_Purify*>(pSkillEffectObj);
  if (!XC_ASSERT(pSkillEffect)) return E_FAIL;
  SurePreview(rnHitRate, rbHaveHpChange);
  return S_OK;
}

HRESULT XC_HandleSkillEffect_Purify::HandleSkillEffect(XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                                       const XI_SkillEffect* pSkillEffectObj) {
  const auto* pSkillEffect = dynamic_cast<const XC_SkillEffect_Purify*>(pSkillEffectObj);
  if (!XC_ASSERT(pSkillEffect)) return E_FAIL;
  XS_HandleSkillEffectInfo& Info = *pHandleSkillEffectInfo;
  XC_ControlPerson& A = Info.ActivePerson();
  XC_ControlPerson& P = Info.PassivePerson();
  // Only the die time changes here; the passive person's HP and life state are left as they are.
  P.SetDieTime(0);
  // Still measured on the passive person, but given to the active one.
  XS_SkillEffectAmount(*pSkillEffect, A, P).GiveTo(A, *Info.pBattleResultActivePerson);
  // A hit whatever the amounts came to.
  Info.SetHit();
  return S_OK;
}
