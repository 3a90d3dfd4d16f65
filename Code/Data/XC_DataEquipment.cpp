/*
 * Binds a weapon's or armour's skill and ability-list columns into a column map shared by all
 * equipment.
 */
#include "Code/Data/XC_DataEquipment.h"

XC_DataEquipment::XC_DataEquipment(int32_t nThingKind) : XC_DataThing(nThingKind) {
  static XC_AccessData s_AccessData;
  BindColumns(s_AccessData, true, [this](XC_AccessData& Map) {
    Map.AddLONG(FieldOffset(&nSkillID), "nSkillID");
    Map.AddEZStringList(FieldOffset(&strAbilityList), "strAbilityList");
  });
}
