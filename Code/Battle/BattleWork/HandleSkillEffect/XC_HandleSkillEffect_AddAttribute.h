// Effect kind 11: raises one basic attribute of the passive person's record for good.
#pragma once

#include "Code/Battle/BattleWork/HandleSkillEffect/XI_HandleSkillEffect.h"

// Has no fields of its own; each call works only on the info and effect passed in.
class XC_HandleSkillEffect_AddAttribute : public XI_HandleSkillEffect {
public:
  HRESULT ComputeHitRateHpChange(const XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                 const XI_SkillEffect* pSkillEffectObj, int32_t& rnHitRate, BOOL& rbHaveHpChange,
                                 int32_t& rnHpChange) override;
  HRESULT HandleSkillEffect(XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                            const XI_SkillEffect* pSkillEffectObj) override;
};

// The single instance, defined in the .cpp file.
extern XC_HandleSkillEffect_AddAttribute g_HandleSkillEffect_AddAttributeObj;
