// Effect kind 10: with a bait, a weakened enemy may be caught: a copy of it joins the active
// person's team and it leaves the field.
#pragma once

#include "Code/Battle/BattleWork/HandleSkillEffect/XI_HandleSkillEffect.h"

class XC_ControlPerson;

class XC_HandleSkillEffect_Catch : public XI_HandleSkillEffect {
public:
  HRESULT ComputeHitRateHpChange(const XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                 const XI_SkillEffect* pSkillEffectObj, int32_t& rnHitRate, BOOL& rbHaveHpChange,
                                 int32_t& rnHpChange) override;
  HRESULT HandleSkillEffect(XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                            const XI_SkillEffect* pSkillEffectObj) override;

private:
  // The player's own and allied persons are never caught, nor anyone who is not weakened.
  static bool CanBeCaught(const XC_ControlPerson& Person);
};

extern XC_HandleSkillEffect_Catch g_HandleSkillEffect_CatchObj;
