// The context every skill-effect handler is given: the records of the action, who is handled now
// and how the skill was used; handlers write what they owe the resolver into the last fields.
#pragma once

#include <cstdint>
#include <vector>

#include "Code/Battle/BattleScript/XC_BattleResultInfo.h"
#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

class XC_ControlPerson;

// The side of the passive person that is struck.
enum XE_AttackDirection : int32_t { AD_Front = 1, AD_Side = 2, AD_Back = 3 };

struct XS_HandleSkillEffectInfo {
  XS_BattleResultMain* pBattleResultMain = nullptr;
  XS_BattleResultPerson* pBattleResultActivePerson = nullptr;
  XS_BattleResultPerson* pBattleResultPassivePerson = nullptr;
  int32_t nSkillID = -1;
  // TK_Item or TK_Bait for a used tool.
  int32_t eToolKind = 0;
  int32_t nItemID = -1;
  // Effect values given per mastery are multiplied by it; 0 for an attack, an emblem or an item.
  int32_t nMastery = 0;
  int32_t eAttackDirection = AD_Front;
  BOOL bPhysicalAttack = 0;
  // Reflected damage owed to the acting person, applied once after every passive person.
  int32_t nActiveHPChange = 0;
  // The passive person left the battle: no death handling.
  BOOL bTargetRemoved = 0;
  std::vector<XC_String> vecTrophyMessage;
  // Persons created by Summon, brought onto the field by the resolver.
  std::vector<int32_t> lstCallPersonID;

  // The runtime statistics of the two persons of the records.
  XC_ControlPerson& ActivePerson() const;
  XC_ControlPerson& PassivePerson() const;
  // The effect took hold: both records say so.
  void SetHit() const;
  // Adds "<thing text> <name>" to the trophy messages; nothing for an empty name.
  void AddThingMessage(const XC_String& strThingName);
};
