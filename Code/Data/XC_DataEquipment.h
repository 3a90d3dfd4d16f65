// A weapon or a piece of armour (thing kinds 1 and 2).
#pragma once

#include <cstdint>

#include "Code/Data/XC_AccessEZStringList.h"
#include "Code/Data/XC_DataThing.h"

class XC_DataEquipment : public XC_DataThing {
 public:
  explicit XC_DataEquipment(int32_t nThingKind);

  // A weapon's skill is its wearer's plain attack in battle.
  int32_t nSkillID = 0;
  // Applied while worn.
  XC_EZStringList strAbilityList;
};
