// One use of one skill by one unit: whether the unit can pay for it, paying its costs, and the
// mastery and new skills the use brings.
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataSkill.h"
#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

class XC_ControlPerson;

class XC_ControlSkill {
public:
  // Mastery of a skill just learned, and the highest mastery.
  static constexpr int32_t kMasteryLearned = 1;
  static constexpr int32_t kMasteryMax = 100;

  XC_ControlSkill() = default;

  // E_FAIL, with a report, when the skill has no record.
  HRESULT Initiate(XC_ControlPerson* pControlPerson, int32_t nSkillID, int32_t nMastery);
  XC_DataSkill* GetDataSkill() const { return m_pDataSkillObj; }
  // The user can pay every cost and has the morale the skill requires.
  bool CheckConsume() const;
  // The SP cost after the mastery discount: mastery 100 halves it.
  int32_t GetCostSP() const;
  // Pays HP (never below 1), SP, morale and the party's money; callers check first.
  HRESULT HandleConsume();
  // Raises the mastery of this skill and learns at most one waiting skill whose conditions now
  // hold; strName gets its name, or is empty.
  HRESULT HandleLearnSkill(XC_String& strName);
  // Every learn condition of the skill is met by the user's masteries.
  bool CheckLearnCondition(int32_t nSkillID) const;

private:
  XC_ControlPerson* m_pControlPerson = nullptr;
  XC_DataSkill* m_pDataSkillObj = nullptr;
  int32_t m_nSkillID = 0;
  int32_t m_nMastery = 0;
};
