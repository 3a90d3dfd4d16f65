// The battle's pick list of a unit's skills, or of the skills its emblems grant, with their
// mastery; a skill the unit cannot pay for is grey and cannot be chosen.
#pragma once

#include "Code/Battle/Menu/XC_BattleToolsMenu.h"

class XC_ControlPerson;
class XC_DataSkill;

class XC_BattleSkillMenu : public XC_BattleToolsMenu {
public:
  XC_BattleSkillMenu();

  // Appends one entry per skill with a nonzero value, in the list's order; the menu is not
  // cleared first.
  virtual HRESULT LoadSkills(XC_ControlPerson* pControlPerson, BOOL bEmblem);

private:
  HRESULT AddSkill(XC_ControlPerson* pControlPerson, int32_t nSkillID, int32_t nValue, BOOL bEmblem);
  // The name, then for a learned skill the mastery column: "  MAX" or " %3d%%".
  static std::string SkillText(const XC_DataSkill* pDataSkill, int32_t nMastery, BOOL bEmblem);
};
