/*
 * Gives the skill-effect context its helpers: reaching the runtime persons through the two result
 * records, marking a hit on both records, and queueing a gained thing's message, which the
 * resolver later copies into the main message list.
 */
#include "Code/Battle/BattleWork/HandleSkillEffect/XS_HandleSkillEffectInfo.h"

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/XC_GameText.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// The prefix of a gained thing.
constexpr DWORD kGameTextThing = 14;

}  // namespace

// The record and its person object must be set before either accessor is called.
XC_ControlPerson& XS_HandleSkillEffectInfo::ActivePerson() const {
  return *pBattleResultActivePerson->pPersonObj->GetControlPerson();
}

XC_ControlPerson& XS_HandleSkillEffectInfo::PassivePerson() const {
  return *pBattleResultPassivePerson->pPersonObj->GetControlPerson();
}

void XS_HandleSkillEffectInfo::SetHit() const {
  pBattleResultActivePerson->dwHitType = 1;
  pBattleResultPassivePerson->dwHitType = 1;
}

void XS_HandleSkillEffectInfo::AddThingMessage(const XC_String& strThingName) {
  if (strThingName.empty() || !XC_ASSERT(g_pGameText)) return;
  vecTrophyMessage.push_back(XC_String(g_pGameText->GetText(kGameTextThing)) + " " + strThingName);
}
