/*
 * Both entry points first cast to the attach-state effect and fail when the state ID is not in the
 * state table. The chance, (100 - resistance) * rate / 100, is reported as the predicted hit rate,
 * and at handling time it is drawn once. On success the hit is marked and the state is attached
 * with the effect's rounds, attack, defense and wait values; HP is never predicted to change.
 */
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_AttachState.h"

#include "Code/Battle/BattleWork/HandleSkillEffect/XS_HandleSkillEffectInfo.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_DataStateManager.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_HandleSkillEffect_AttachState g_HandleSkillEffect_AttachStateObj;

namespace {

// An ID the state table does not hold fails the effect rather than attaching some other state.
bool HasState(int32_t nStateID) {
  // A missing state manager is treated the same as a state that is not found.
  const XC_DataState* pState =
      g_pDataStateManager ? g_pDataStateManager->GetStateTable().FindDataUseIDT(nStateID) : nullptr;
  if (!pState) XC_REPORT("( pState ) failed\r\nDoSkillEvent() , AttachState");
  return pState != nullptr;
}

// The effect's chance lowered by the person's resistance to the state's type.
int32_t StateChance(const XC_SkillEffect_AttachState& Effect, const XC_ControlPerson& Person) {
  // Integer arithmetic truncates: a resistance of 30 and a rate of 50 give 70 * 50 / 100 = 35.
  return (100 - Person.GetStateAntibody(Effect.nStateID)) * Effect.nRate / 100;
}

}  // namespace

HRESULT XC_HandleSkillEffect_AttachState::ComputeHitRateHpChange(const XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                                                 const XI_SkillEffect* pSkillEffectObj,
                                                                 int32_t& rnHitRate, BOOL& rbHaveHpChange,
                                                                 int32_t& rnHpChange) {
  const auto* pSkillEffect = dynamic_cast<const XC_SkillEffect_AttachState*>(pSkillEffectObj);
  if (!XC_ASSERT(pSkillEffect)) return E_FAIL;
  if (!HasState(pSkillEffect->nStateID)) return E_FAIL;
  rnHitRate = StateChance(*pSkillEffect, pHandleSkillEffectInfo->PassivePerson());
  rbHaveHpChange = 0;
  rnHpChange = 0;
  return S_OK;
}

HRESULT XC_HandleSkillEffect_AttachState::HandleSkillEffect(XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                                            const XI_SkillEffect* pSkillEffectObj) {
  const auto* pSkillEffect = dynamic_cast<const XC_SkillEffect_AttachState*>(pSkillEffectObj);
  if (!XC_ASSERT(pSkillEffect)) return E_FAIL;
  const XC_SkillEffect_AttachState& Effect = *pSkillEffect;
  if (!HasState(Effect.nStateID)) return E_FAIL;
  XS_HandleSkillEffectInfo& Info = *pHandleSkillEffectInfo;
  XC_ControlPerson& P = Info.PassivePerson();
  // A lost draw is not an error; the call answers S_OK with no hit and nothing attached.
  if (!DrawChance(StateChance(Effect, P))) return S_OK;
  Info.SetHit();
  P.AttachState(Effect.nStateID, Effect.nRound, Effect.nAttack, Effect.nDefense, Effect.nWait);
  return S_OK;
}
