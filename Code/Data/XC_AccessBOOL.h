// A 32-bit flag column: "1", "TRUE" and "true" read as set, any other text as clear.
#pragma once

#include "Code/Data/XC_AccessVariable.h"

class XC_AccessBOOL : public XC_AccessVariable {
public:
  explicit XC_AccessBOOL(int32_t nOffset) : XC_AccessVariable(nOffset) {}

  HRESULT SetFromString(void* pObj, const char* szText) override;
  HRESULT GetAsString(const void* pObj, XC_String& strText) const override;
  XC_AccessVariable* Clone() const override;
};
