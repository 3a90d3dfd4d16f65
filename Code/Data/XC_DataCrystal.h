// A red or blue crystal (thing kinds 3 and 4), set into a weapon or a piece of armour.
#pragma once

#include <cstdint>

#include "Code/Data/XC_AccessEZStringList.h"
#include "Code/Data/XC_DataThing.h"
#include "GameProgram/Common/EasyString.h"

class XC_DataCrystal : public XC_DataThing {
 public:
  explicit XC_DataCrystal(int32_t nThingKind);

  // Put before the name of the weapon or armour the crystal is set in.
  EasyString strWeaponPrefix;
  EasyString strArmorPrefix;
  XC_EZStringList strWeaponAbilityList;
  XC_EZStringList strArmorAbilityList;
};
