// A list of (ID, argument) pairs: "12(3);15(2);", or "nil" for none.
#pragma once

#include <vector>

#include "Code/Data/XC_AccessVariable.h"

// One entry of a pair list, such as a thing and its count.
struct XS_IdArg {
  int32_t nID;
  int32_t nArg;
  bool operator==(const XS_IdArg&) const = default;
};
using XC_IdArgList = std::vector<XS_IdArg>;

class XC_AccessIdArgList : public XC_AccessVariable {
public:
  explicit XC_AccessIdArgList(int32_t nOffset) : XC_AccessVariable(nOffset) {}

  HRESULT SetFromString(void* pObj, const char* szText) override;
  HRESULT GetAsString(const void* pObj, XC_String& strText) const override;
  XC_AccessVariable* Clone() const override;
};
