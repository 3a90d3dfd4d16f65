// Effect kind 3: a sure gift of HP, SP and morale to the passive person; HP given to a fallen
// person raises it.
#pragma once

#include "Code/Battle/BattleWork/HandleSkillEffect/XI_HandleSkillEffect.h"

class XC_HandleSkillEffect_Cure : public XI_HandleSkillEffect {
public:
  HRESULT ComputeHitRateHpChange(const XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                 const XI_SkillEffect* pSkillEffectObj, int32_t& rnHitRate, BOOL& rbHaveHpChange,
                                 int32_t& rnHpChange) override;
  HRESULT HandleSkillEffect(XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                            const XI_SkillEffect* pSkillEffectObj) override;
};

extern XC_HandleSkillEffect_Cure g_HandleSkillEffect_CureObj;
