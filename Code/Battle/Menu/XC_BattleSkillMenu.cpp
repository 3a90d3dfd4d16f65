/*
 * Turns a unit's skill list, or its emblem skill list, into menu entries. Each skill is looked up
 * in the skill data and checked for whether the unit can pay for it. It is then given a padded
 * name with its mastery, an explanation with the SP cost filled in, and an icon named by its id.
 */
#include "Code/Battle/Menu/XC_BattleSkillMenu.h"

#include <algorithm>

#include "Code/Com_FormatContentText.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/ControlData/XC_ControlSkill.h"
#include "Code/Data/XC_DataSkillManager.h"
#include "Code/Data/XC_DataText.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

constexpr DWORD XD_SkillHintText = 11;
constexpr DWORD XD_Usable = 0xFFFFFFFF;
constexpr DWORD XD_Unusable = 0xFFA0A0A0;
// The name column in full-width characters, so that the mastery figures line up.
constexpr size_t XD_NameColumn = 10;
// An emblem grants its skill at the mastery of a skill just learned.
constexpr int32_t XD_EmblemSkillValue = XC_ControlSkill::kMasteryLearned;

}  // namespace

// Hint text 11 in place of the tools menu's 10; everything else is the tools menu's.
XC_BattleSkillMenu::XC_BattleSkillMenu() : XC_BattleToolsMenu(XD_SkillHintText) {}

HRESULT XC_BattleSkillMenu::LoadSkills(XC_ControlPerson* pControlPerson, BOOL bEmblem) {
  if (!XC_ASSERT(pControlPerson)) return E_FAIL;
  if (bEmblem) {
    for (int32_t nSkillID : pControlPerson->GetEmblemSkillList()) AddSkill(pControlPerson, nSkillID, XD_EmblemSkillValue, bEmblem);
  } else {
    // A learned skill's argument is its mastery, and it is passed on as the value.
    for (const XS_IdArg& Skill : pControlPerson->GetSkillList()) AddSkill(pControlPerson, Skill.nID, Skill.nArg, bEmblem);
  }
  return S_OK;
}

HRESULT XC_BattleSkillMenu::AddSkill(XC_ControlPerson* pControlPerson, int32_t nSkillID, int32_t nValue, BOOL bEmblem) {
  // A value of zero adds nothing and still counts as success.
  if (nValue == 0) return S_OK;
  XC_DataSkill* pDataSkill = XC_ASSERT(g_pDataSkillManager) ? g_pDataSkillManager->GetSkillUseID(nSkillID) : nullptr;
  XC_ControlSkill ControlSkill;
  if (!XC_ASSERT(pDataSkill) || FAILED(ControlSkill.Initiate(pControlPerson, nSkillID, nValue))) return E_FAIL;
  // Usability is judged for this unit; an unusable skill stays in the list, greyed and disabled.
  const bool bUsable = ControlSkill.CheckConsume();
  XS_ListItem sListItem;
  sListItem.dwTextColor = bUsable ? XD_Usable : XD_Unusable;
  sListItem.bDisable = bUsable ? 0 : 1;
  sListItem.strText = SkillText(pDataSkill, nValue, bEmblem);
  // The chooser reads the skill id and its value back from the two data fields.
  sListItem.dwData1 = static_cast<DWORD>(nSkillID);
  sListItem.dwData2 = static_cast<DWORD>(nValue);
  // Content used as a format: only its one "%d" is filled.
  sListItem.strMessage = Com_FormatContentText(pDataSkill->strExplain.GetString(), ControlSkill.GetCostSP());
  // Skill 7 gives "icon\skill\0007.bmp".
  sListItem.strIcon = Com_FormatString("icon\\skill\\%04d.bmp", nSkillID);
  // A failed AddItem is reported, but the skill still counts as added.
  XC_FAILED_REPORT(AddItem( sListItem ));
  return S_OK;
}

std::string XC_BattleSkillMenu::SkillText(const XC_DataSkill* pDataSkill, int32_t nMastery, BOOL bEmblem) {
  std::string strText = pDataSkill->strName.GetString();
  if (bEmblem) return strText;
  // Each character is taken as two bytes. A 6-byte name counts as 3 and gets 7 full-width spaces.
  // A name of 20 bytes or more gets no padding and is not cut.
  const size_t n = std::min(strText.size() / 2, XD_NameColumn);
  for (size_t i = n; i < XD_NameColumn; ++i) strText += XD_FullWidthSpace;
  // Both endings are five characters wide: mastery 45 gives "  45%", and any value at or past the
  // maximum gives "  MAX".
  if (nMastery >= XC_ControlSkill::kMasteryMax) return strText + "  MAX";
  return strText + Com_FormatString(" %3d%%", nMastery);
}
