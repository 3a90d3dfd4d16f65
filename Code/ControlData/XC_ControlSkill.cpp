/*
 * Carries out one skill use for one person. Initiate binds the user, skill ID and mastery and
 * looks up the skill record, which every other method reads without checking, so Initiate must
 * succeed first. CheckConsume tests the costs and HandleConsume then deducts them.
 * HandleLearnSkill raises this skill's mastery and uses CheckLearnCondition to learn one waiting
 * skill.
 */
#include "Code/ControlData/XC_ControlSkill.h"

#include <algorithm>

#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataSkillManager.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

XC_DataSkill* FindSkill(int32_t nSkillID) {
  return g_pDataSkillManager ? g_pDataSkillManager->GetSkillUseID(nSkillID) : nullptr;
}

// The party's money; 0, with a report, before a game is loaded.
int32_t PartyMoney() {
  XC_DataMain* pDataMain = g_pDataMain;
  return XC_ASSERT(pDataMain) ? pDataMain->nMoney : 0;
}

}  // namespace

HRESULT XC_ControlSkill::Initiate(XC_ControlPerson* pControlPerson, int32_t nSkillID, int32_t nMastery) {
  m_pControlPerson = pControlPerson;
  m_nSkillID = nSkillID;
  m_nMastery = nMastery;
  m_pDataSkillObj = FindSkill(nSkillID);
  if (!XC_ASSERT(m_pDataSkillObj)) return E_FAIL;
  return S_OK;
}

bool XC_ControlSkill::CheckConsume() const {
  const XC_ControlPerson& User = *m_pControlPerson;
  const XC_DataSkill& Skill = *m_pDataSkillObj;
  // The SP needed is the cost rate times the record's SP cost over 100, worked in 64 bits. For
  // example, rate 150 and cost 40 need 60 SP.
  const int64_t nNeedSP = int64_t{User.GetCostRateSP()} * Skill.nCostSP / 100;
  // The HP test is strict, so a skill costing 30 fails at exactly 0.30 of full HP.
  return User.GetHPRate() > Skill.nCostHP / 100.0 && User.GetSP() >= nNeedSP &&
         User.GetMorale() >= Skill.nCostMorale && User.GetMorale() >= Skill.nMustMorale &&
         PartyMoney() >= Skill.nCostMoney;
}

int32_t XC_ControlSkill::GetCostSP() const {
  // The just-learned mastery of 1 counts as no discount. For example, a cost of 40 at mastery 50
  // becomes 40 × 0.75 = 30.
  const int32_t nMastery = m_nMastery == kMasteryLearned ? 0 : m_nMastery;
  return static_cast<int32_t>(m_pDataSkillObj->nCostSP * (1.0 - nMastery * 0.5 / 100.0));
}

HRESULT XC_ControlSkill::HandleConsume() {
  XC_ControlPerson& User = *m_pControlPerson;
  const XC_DataSkill& Skill = *m_pDataSkillObj;
  if (Skill.nCostHP > 0) {
    // Paying HP never kills.
    User.SetHP(std::max(User.GetHPFloat() - User.GetMaxHPFloat() * Skill.nCostHP / 100, 1.0));
  }
  // The discounted cost is scaled by the cost rate in 64 bits and negated before dividing. For
  // example, cost 30 at rate 150 changes SP by -45.
  User.ChangeSP(static_cast<int32_t>(-(int64_t{GetCostSP()} * User.GetCostRateSP()) / 100));
  User.ChangeMorale(-Skill.nCostMorale);
  // Money is only taken once a game is loaded, and it has no floor.
  if (XC_ASSERT(g_pDataMain)) g_pDataMain->nMoney -= Skill.nCostMoney;
  return S_OK;
}

HRESULT XC_ControlSkill::HandleLearnSkill(XC_String& strName) {
  strName.clear();
  XC_IdArgList& SkillList = m_pControlPerson->GetDataPerson()->SkillList;
  for (XS_IdArg& Entry : SkillList) {
    // Every entry with this ID gains one mastery, capped at kMasteryMax. Raising mastery first
    // lets the conditions checked below see it.
    if (Entry.nID == m_nSkillID) Entry.nArg = std::min(Entry.nArg, kMasteryMax - 1) + 1;
  }
  for (XS_IdArg& Entry : SkillList) {
    // Mastery 0 marks a waiting skill. The first one in list order whose conditions hold is
    // learned.
    if (Entry.nArg != 0 || !CheckLearnCondition(Entry.nID)) continue;
    Entry.nArg = kMasteryLearned;
    // CheckLearnCondition has already confirmed that this record exists.
    strName = FindSkill(Entry.nID)->strName.GetString();
    break;
  }
  return S_OK;
}

bool XC_ControlSkill::CheckLearnCondition(int32_t nSkillID) const {
  const XC_DataSkill* pDataSkill = FindSkill(nSkillID);
  if (!pDataSkill) {
    XC_REPORT(nullptr);
    return false;
  }
  const XC_IdArgList& SkillList = m_pControlPerson->GetSkillList();
  for (const XS_IdArg& Condition : pDataSkill->LearnConditionList) {
    for (const XS_IdArg& Entry : SkillList) {
      // A required skill that is missing from the user's list does not block learning; only a
      // listed one with lower mastery does.
      if (Entry.nID == Condition.nID && Entry.nArg < Condition.nArg) return false;
    }
  }
  return true;
}
