// An item, a bait or a key item (thing kinds 10 to 12).
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataThing.h"

class XC_DataItem : public XC_DataThing {
 public:
  explicit XC_DataItem(int32_t nThingKind);

  // The skill that using an item or a bait in battle performs.
  int32_t nSkillID = 0;
};
