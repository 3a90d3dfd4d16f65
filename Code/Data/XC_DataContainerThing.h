// A stack of one countable thing in a warehouse: its ID and how many, never more than 99.
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataContainerBase.h"

class XC_DataContainerThing : public XC_DataContainerBase {
public:
  // What a warehouse holds of one thing at most; more is lost.
  static constexpr int32_t MaxCount = 99;

  explicit XC_DataContainerThing(int32_t nThingKind);

  // Stores the count, capped at MaxCount (wide, so that a sum cannot overflow on the way).
  void SetCount(int64_t nNewCount) { nCount = static_cast<int32_t>(nNewCount > MaxCount ? MaxCount : nNewCount); }

  int32_t nCount = 0;
};
