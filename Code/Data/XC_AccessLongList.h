// A list of signed 32-bit values: "1;2;3;", a range "5~8", or "nil" for none.
#pragma once

#include <vector>

#include "Code/Data/XC_AccessVariable.h"

using XC_LongList = std::vector<int32_t>;

class XC_AccessLongList : public XC_AccessVariable {
public:
  explicit XC_AccessLongList(int32_t nOffset) : XC_AccessVariable(nOffset) {}

  HRESULT SetFromString(void* pObj, const char* szText) override;
  HRESULT GetAsString(const void* pObj, XC_String& strText) const override;
  XC_AccessVariable* Clone() const override;
};
