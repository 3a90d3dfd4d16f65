// A cook book (thing kind 9): the item a recipe makes and the ingredients it takes.
#pragma once

#include <cstdint>

#include "Code/Data/XC_AccessIdArgList.h"
#include "Code/Data/XC_DataThing.h"

class XC_DataCookBook : public XC_DataThing {
 public:
  explicit XC_DataCookBook(int32_t nThingKind);

  // An item (kind 10).
  int32_t nProductID = 0;
  // Pairs of (item ID, count).
  XC_IdArgList RequireFoods;
};
