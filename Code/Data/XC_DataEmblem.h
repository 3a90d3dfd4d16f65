// A red, green or blue emblem (thing kinds 5 to 7): an emblem of level L applies the ability lines
// and skills of levels 1 to L.
#pragma once

#include <cstdint>

#include "Code/Data/XC_AccessEZStringList.h"
#include "Code/Data/XC_AccessLongList.h"
#include "Code/Data/XC_DataThing.h"

constexpr int32_t XD_EmblemLevelCount = 10;

class XC_DataEmblem : public XC_DataThing {
 public:
  explicit XC_DataEmblem(int32_t nThingKind);

  // Experience needed for each level.
  int32_t nNextLvExp = 0;
  int32_t nLvMax = 0;
  // Index L-1 holds what level L brings.
  XC_EZStringList strAbilityList[XD_EmblemLevelCount];
  XC_LongList nSkillIDList[XD_EmblemLevelCount];
};
