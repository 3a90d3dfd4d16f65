// Effect kind 5: clears every battle state of the given types from the passive person.
#pragma once

#include "Code/Battle/BattleWork/HandleSkillEffect/XI_HandleSkillEffect.h"

class XC_HandleSkillEffect_RemoveState : public XI_HandleSkillEffect {
public:
  HRESULT ComputeHitRateHpChange(const XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                 const XI_SkillEffect* pSkillEffectObj, int32_t& rnHitRate, BOOL& rbHaveHpChange,
                                 int32_t& rnHpChange) override;
  HRESULT HandleSkillEffect(XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                            const XI_SkillEffect* pSkillEffectObj) override;
};

extern XC_HandleSkillEffect_RemoveState g_HandleSkillEffect_RemoveStateObj;
