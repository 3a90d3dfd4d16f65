// One emblem in a warehouse or fitted on a person: its ID, level and the experience gathered
// towards the next level.
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataContainerBase.h"

class XC_DataContainerEmblem : public XC_DataContainerBase {
public:
  explicit XC_DataContainerEmblem(int32_t nThingKind);

  int32_t GetLv() const { return nLv; }
  bool IsSameEmblem(int32_t nOtherID, int32_t nOtherLv, int32_t nOtherExp) const {
    return nID == nOtherID && nLv == nOtherLv && nExp == nOtherExp;
  }

  int32_t nLv = 0;
  int32_t nExp = 0;
};
