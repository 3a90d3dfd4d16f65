// A signed 32-bit column: read by the C atoi rules, written "%d".
#pragma once

#include "Code/Data/XC_AccessVariable.h"

class XC_AccessLONG : public XC_AccessVariable {
public:
  explicit XC_AccessLONG(int32_t nOffset) : XC_AccessVariable(nOffset) {}

  HRESULT SetFromString(void* pObj, const char* szText) override;
  HRESULT GetAsString(const void* pObj, XC_String& strText) const override;
  XC_AccessVariable* Clone() const override;
};
