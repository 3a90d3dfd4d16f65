// A signed 32-bit column of its own kind, read and written as XC_AccessLONG.
#pragma once

#include "Code/Data/XC_AccessLONG.h"

class XC_AccessELONG : public XC_AccessLONG {
public:
  explicit XC_AccessELONG(int32_t nOffset) : XC_AccessLONG(nOffset) {}

  XC_AccessVariable* Clone() const override;
};
