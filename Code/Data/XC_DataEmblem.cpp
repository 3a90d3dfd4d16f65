/*
 * Binds an emblem's columns into one column map shared by all emblems: the experience per level,
 * the highest level, and one ability list and one skill list per level.
 */
#include "Code/Data/XC_DataEmblem.h"

#include <string>

XC_DataEmblem::XC_DataEmblem(int32_t nThingKind) : XC_DataThing(nThingKind) {
  static XC_AccessData s_AccessData;
  BindColumns(s_AccessData, true, [this](XC_AccessData& Map) {
    Map.AddLONG(FieldOffset(&nNextLvExp), "nNextLvExp");
    Map.AddLONG(FieldOffset(&nLvMax), "nLvMax");
    // There is one column per level, indexed 0 to 9, so level 1's abilities are in column
    // "strAbilityList[0]" and level 10's in "strAbilityList[9]".
    for (int32_t i = 0; i < XD_EmblemLevelCount; ++i)
      Map.AddEZStringList(FieldOffset(&strAbilityList[i]), ("strAbilityList[" + std::to_string(i) + "]").c_str());
    for (int32_t i = 0; i < XD_EmblemLevelCount; ++i)
      Map.AddLongList(FieldOffset(&nSkillIDList[i]), ("nSkillIDList[" + std::to_string(i) + "]").c_str());
  });
}
