/*
 * Removes from the passive person the states chosen by the effect's dwStateMask, and it always
 * lands. Unlike the other sure previews, this preview also sets rnHpChange to 0, so a caller reads
 * 0 rather than whatever it passed in.
 */
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_RemoveState.h"

#include "Code/Battle/BattleWork/HandleSkillEffect/XS_HandleSkillEffectInfo.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_HandleSkillEffect_RemoveState g_HandleSkillEffect_RemoveStateObj;

HRESULT XC_HandleSkillEffect_RemoveState::ComputeHitRateHpChange(const XS_HandleSkillEffectInfo*,
                                                                 const XI_SkillEffect* pSkillEffectObj,
                                                                 int32_t& rnHitRate, BOOL& rbHaveHpChange,
                                                                 int32_t& rnHpChange) {
  const auto* pSkillEffect = dynamic_cast<const XC_SkillEffect_RemoveState*>(pSkillEffectObj);
  if (!XC_ASSERT(pSkillEffect)) return E_FAIL;
  SurePreview(rnHitRate, rbHaveHpChange);
  // Written so the preview's HP change is defined even though none is reported.
  rnHpChange = 0;
  return S_OK;
}

HRESULT XC_HandleSkillEffect_RemoveState::HandleSkillEffect(XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                                            const XI_SkillEffect* pSkillEffectObj) {
  const auto* pSkillEffect = dynamic_cast<const XC_SkillEffect_RemoveState*>(pSkillEffectObj);
  if (!XC_ASSERT(pSkillEffect)) return E_FAIL;
  // A hit even when the person has none of the states.
  pHandleSkillEffectInfo->SetHit();
  // Every state chosen by a set bit of the mask goes in one call.
  pHandleSkillEffectInfo->PassivePerson().RemoveState(pSkillEffect->dwStateMask);
  return S_OK;
}
