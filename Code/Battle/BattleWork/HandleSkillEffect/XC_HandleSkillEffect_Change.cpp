/*
 * Turns a weakened passive person into a thing for the player. ComputeHitRateHpChange only
 * previews the chance and touches no one, while HandleSkillEffect tests weakness and draws against
 * that same chance. On success it asks the person for its thing, adds the name to the messages and
 * takes the person off the field. A person above the weakened line gets 0 in the preview and is
 * left untouched by the handler.
 */
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Change.h"

#include "Code/Battle/BattleWork/HandleSkillEffect/XS_HandleSkillEffectInfo.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_HandleSkillEffect_Change g_HandleSkillEffect_ChangeObj;

namespace {

// The effect's chance lowered by the person's resistance to change; only a weakened person can be
// changed at all.
int32_t ChangeChance(const XC_SkillEffect_Change& Effect, const XC_ControlPerson& Person) {
  // Integer arithmetic truncates: nRate 60 against a resistance of 25 gives 60 * 75 / 100 = 45,
  // and a resistance of 100 gives 0.
  return Effect.nRate * (100 - Person.GetAntibody(XC_DataPerson::Antibody_Change)) / 100;
}

}  // namespace

HRESULT XC_HandleSkillEffect_Change::ComputeHitRateHpChange(const XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                                            const XI_SkillEffect* pSkillEffectObj, int32_t& rnHitRate,
                                                            BOOL& rbHaveHpChange, int32_t&) {
  const auto* pSkillEffect = dynamic_cast<const XC_SkillEffect_Change*>(pSkillEffectObj);
  if (!XC_ASSERT(pSkillEffect)) return E_FAIL;
  const XC_ControlPerson& P = pHandleSkillEffectInfo->PassivePerson();
  rbHaveHpChange = 0;
  // The preview never reports an HP change, and rnHpChange is left as the caller passed it.
  rnHitRate = IsWeakened(P) ? ChangeChance(*pSkillEffect, P) : 0;
  return S_OK;
}

HRESULT XC_HandleSkillEffect_Change::HandleSkillEffect(XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                                       const XI_SkillEffect* pSkillEffectObj) {
  const auto* pSkillEffect = dynamic_cast<const XC_SkillEffect_Change*>(pSkillEffectObj);
  if (!XC_ASSERT(pSkillEffect)) return E_FAIL;
  XS_HandleSkillEffectInfo& Info = *pHandleSkillEffectInfo;
  XC_ControlPerson* pPassive = &Info.PassivePerson();
  // Weakness is checked first, so no chance is drawn for a person that is not weakened.
  if (!IsWeakened(*pPassive) || !DrawChance(ChangeChance(*pSkillEffect, *pPassive))) return S_OK;

  XC_String strThingName;
  // A failure is reported and the handler goes on, passing whatever name was filled in to the
  // messages.
  XC_FAILED_REPORT(pPassive->HandleTrophy_ChangeItem( strThingName ));
  Info.AddThingMessage(strThingName);
  // Gone as a thing: no body and none of the resolver's rewards for a death.
  Info.bTargetRemoved = 1;
  // TakeOffField sets HP to 0, marks the person dead and clears its die time.
  TakeOffField(*pPassive);
  Info.SetHit();
  return S_OK;
}
