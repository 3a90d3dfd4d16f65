// A 64-bit double column of its own kind, read and written as XC_AccessDouble.
#pragma once

#include "Code/Data/XC_AccessDouble.h"

class XC_AccessEDouble : public XC_AccessDouble {
public:
  explicit XC_AccessEDouble(int32_t nOffset) : XC_AccessDouble(nOffset) {}

  XC_AccessVariable* Clone() const override;
};
