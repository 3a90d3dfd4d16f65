// Effect kind 9: a person made from the static person table at the active person's level joins its
// team on the passive person's floor, which the passive person leaves.
#pragma once

#include "Code/Battle/BattleWork/HandleSkillEffect/XI_HandleSkillEffect.h"

class XC_HandleSkillEffect_Summon : public XI_HandleSkillEffect {
public:
  HRESULT ComputeHitRateHpChange(const XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                 const XI_SkillEffect* pSkillEffectObj, int32_t& rnHitRate, BOOL& rbHaveHpChange,
                                 int32_t& rnHpChange) override;
  HRESULT HandleSkillEffect(XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                            const XI_SkillEffect* pSkillEffectObj) override;
};

extern XC_HandleSkillEffect_Summon g_HandleSkillEffect_SummonObj;
