/*
 * Takes a thing from the passive person's steal list when a draw against nRate succeeds. The
 * preview shows that rate and no HP change. In the handler a filled name means a thing was stolen
 * and counts as a hit. An empty name means nothing was taken, and a fixed game text is added to
 * the trophy messages instead.
 */
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_Steal.h"

#include "Code/Battle/BattleWork/HandleSkillEffect/XS_HandleSkillEffectInfo.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/XC_GameText.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_HandleSkillEffect_Steal g_HandleSkillEffect_StealObj;

namespace {

// ID of the game text told when nothing is taken.
constexpr DWORD kGameTextNothingToSteal = 19;

}  // namespace

HRESULT XC_HandleSkillEffect_Steal::ComputeHitRateHpChange(const XS_HandleSkillEffectInfo*,
                                                           const XI_SkillEffect* pSkillEffectObj, int32_t& rnHitRate,
                                                           BOOL& rbHaveHpChange, int32_t&) {
  const auto* pSkillEffect = dynamic_cast<const XC_SkillEffect_Steal*>(pSkillEffectObj);
  if (!XC_ASSERT(pSkillEffect)) return E_FAIL;
  // The preview does not look at the steal list, so it can show a chance for a person with nothing
  // to take.
  rnHitRate = pSkillEffect->nRate;
  rbHaveHpChange = 0;
  return S_OK;
}

HRESULT XC_HandleSkillEffect_Steal::HandleSkillEffect(XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                                      const XI_SkillEffect* pSkillEffectObj) {
  const auto* pSkillEffect = dynamic_cast<const XC_SkillEffect_Steal*>(pSkillEffectObj);
  if (!XC_ASSERT(pSkillEffect)) return E_FAIL;
  // A failed draw leaves no message and no hit.
  if (!DrawChance(pSkillEffect->nRate)) return S_OK;
  XS_HandleSkillEffectInfo& Info = *pHandleSkillEffectInfo;
  XC_ControlPerson* pPassive = &Info.PassivePerson();
  XC_String strThingName;
  // A failure is reported and the name is judged as it stands.
  XC_FAILED_REPORT(pPassive->HandleTrophy_StealItem( strThingName ));
  // An empty name is treated as nothing stolen.
  if (!strThingName.empty()) {
    Info.AddThingMessage(strThingName);
    Info.SetHit();
  } else if (XC_ASSERT(g_pGameText)) {
    // Not a hit: a strike later in the same skill still goes ahead.
    Info.vecTrophyMessage.emplace_back(g_pGameText->GetText(kGameTextNothingToSteal));
  }
  return S_OK;
}
