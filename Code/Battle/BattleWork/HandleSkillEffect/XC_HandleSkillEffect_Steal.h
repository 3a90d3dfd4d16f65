// Effect kind 7: a chance to take a thing of the passive person's steal list for the player.
#pragma once

#include "Code/Battle/BattleWork/HandleSkillEffect/XI_HandleSkillEffect.h"

class XC_HandleSkillEffect_Steal : public XI_HandleSkillEffect {
public:
  HRESULT ComputeHitRateHpChange(const XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                 const XI_SkillEffect* pSkillEffectObj, int32_t& rnHitRate, BOOL& rbHaveHpChange,
                                 int32_t& rnHpChange) override;
  HRESULT HandleSkillEffect(XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                            const XI_SkillEffect* pSkillEffectObj) override;
};

extern XC_HandleSkillEffect_Steal g_HandleSkillEffect_StealObj;
