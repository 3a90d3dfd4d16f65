/*
 * Binds the crystal's four columns into a column map shared by all crystals: a name prefix and an
 * ability-string list, each once for weapons and once for armour.
 */
#include "Code/Data/XC_DataCrystal.h"

XC_DataCrystal::XC_DataCrystal(int32_t nThingKind) : XC_DataThing(nThingKind) {
  static XC_AccessData s_AccessData;
  BindColumns(s_AccessData, true, [this](XC_AccessData& Map) {
    Map.AddEZString(FieldOffset(&strWeaponPrefix), "strWeaponPrefix");
    Map.AddEZString(FieldOffset(&strArmorPrefix), "strArmorPrefix");
    Map.AddEZStringList(FieldOffset(&strWeaponAbilityList), "strWeaponAbilityList");
    Map.AddEZStringList(FieldOffset(&strArmorAbilityList), "strArmorAbilityList");
  });
}
