/*
 * Makes a new person from the static table entry nStaticID and adds it to the active person's team
 * as a summon. The new person's ID goes to the resolver through lstCallPersonID. The preview shows
 * a sure hit with no HP change. The handler returns E_FAIL before creating anything when the
 * manager, the static entry or the team is missing. Once the new person exists, it is fully set up
 * before the passive person is taken off the field.
 */
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Summon.h"

#include "Code/Battle/BattleWork/HandleSkillEffect/XS_HandleSkillEffectInfo.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_HandleSkillEffect_Summon g_HandleSkillEffect_SummonObj;

namespace {

// nWorkState of a person that must take part in the battle.
constexpr int32_t kWorkStateInBattle = 2;

}  // namespace

HRESULT XC_HandleSkillEffect_Summon::ComputeHitRateHpChange(const XS_HandleSkillEffectInfo*,
                                                            const XI_SkillEffect* pSkillEffectObj, int32_t& rnHitRate,
                                                            BOOL& rbHaveHpChange, int32_t&) {
  const auto* pSkillEffect = dynamic_cast<const XC_SkillEffect_Summon*>(pSkillEffectObj);
  if (!XC_ASSERT(pSkillEffect)) return E_FAIL;
  SurePreview(rnHitRate, rbHaveHpChange);
  return S_OK;
}

HRESULT XC_HandleSkillEffect_Summon::HandleSkillEffect(XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                                       const XI_SkillEffect* pSkillEffectObj) {
  const auto* pSkillEffect = dynamic_cast<const XC_SkillEffect_Summon*>(pSkillEffectObj);
  if (!XC_ASSERT(pSkillEffect)) return E_FAIL;
  if (!XC_ASSERT(g_pDataPersonManager)) return E_FAIL;
  // Looked up among the static persons, not in any battle team.
  const XC_DataPerson* pStaticDataPerson = g_pDataPersonManager->GetDataPerson(Team_Static, pSkillEffect->nStaticID);
  if (!pStaticDataPerson) {
    XC_REPORT("( pStaticDataPerson ) failed\r\nHandleSkillEffect_Summon Error");
    return E_FAIL;
  }
  XS_HandleSkillEffectInfo& Info = *pHandleSkillEffectInfo;
  XC_ControlPerson* pActive = &Info.ActivePerson();
  XC_ControlPerson& Passive = Info.PassivePerson();
  XC_DataPersonTeam* pTeam = g_pDataPersonManager->GetTeam(pActive->GetTeamID());
  if (!XC_ASSERT(pTeam)) return E_FAIL;
  XC_DataPerson* pNewDataPerson = nullptr;
  // If creation fails the handler returns at once, so the passive person stays on the field and no
  // hit is set.
  XC_FAILED_RETURN(pTeam->CreatePerson( pStaticDataPerson , -1 , &pNewDataPerson ));

  // These three summon fields are the ones XC_HandleSkillEffect_Catch clears on a caught person.
  pNewDataPerson->bSummonRole = 1;
  pNewDataPerson->nSummonTime = pSkillEffect->nSummonTime;
  // Holds the active person's team number, not its person ID.
  pNewDataPerson->nSummonerID = pActive->GetTeamNumber();
  // Placed on the passive person's floor, the spot that TakeOffField frees below.
  pNewDataPerson->nFloorID = Passive.GetFloorID();
  pNewDataPerson->nWorkState = kWorkStateInBattle;
  // Raised to the active person's level; a failure is reported, and the new person is still
  // called.
  XC_FAILED_REPORT(pNewDataPerson->LevelUp( pActive->GetLevel() , 1 ));
  // The resolver brings the new person onto the field.
  Info.lstCallPersonID.push_back(pNewDataPerson->GetPersonID());
  // The passive person, usually a body, makes room; the resolver still sees its death.
  TakeOffField(Passive);
  // A hit once the new person is queued.
  Info.SetHit();
  return S_OK;
}
