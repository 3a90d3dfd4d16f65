// Effect kind 8: the passive person's body goes, and the active person draws HP, SP and morale
// from it.
#pragma once

#include "Code/Battle/BattleWork/HandleSkillEffect/XI_HandleSkillEffect.h"

class XC_HandleSkillEffect_Purify : public XI_HandleSkillEffect {
public:
  HRESULT ComputeHitRateHpChange(const XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                 const XI_SkillEffect* pSkillEffectObj, int32_t& rnHitRate, BOOL& rbHaveHpChange,
                                 int32_t& rnHpChange) override;
  HRESULT HandleSkillEffect(XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                            const XI_SkillEffect* pSkillEffectObj) override;
};

extern XC_HandleSkillEffect_Purify g_HandleSkillEffect_PurifyObj;
