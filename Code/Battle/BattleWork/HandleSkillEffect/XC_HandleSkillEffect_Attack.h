// Effect kind 1: a physical or magic strike.  Hit or dodge (or a dodge answered by a counter-attack),
// damage from both persons' statistics, elements, races, defences and the side struck, a deadly
// strike, reflection, HP and SP drain, experience for the damage, then death or a later counter.
#pragma once

#include "Code/Battle/BattleWork/HandleSkillEffect/XI_HandleSkillEffect.h"

class XC_SkillEffect_Attack;

class XC_HandleSkillEffect_Attack : public XI_HandleSkillEffect {
public:
  HRESULT ComputeHitRateHpChange(const XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                 const XI_SkillEffect* pSkillEffectObj, int32_t& rnHitRate, BOOL& rbHaveHpChange,
                                 int32_t& rnHpChange) override;
  HRESULT HandleSkillEffect(XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                            const XI_SkillEffect* pSkillEffectObj) override;

private:
  static void Leech(XS_HandleSkillEffectInfo& Info, const XC_SkillEffect_Attack& Effect, int32_t nLost);
};

extern XC_HandleSkillEffect_Attack g_HandleSkillEffect_AttackObj;
