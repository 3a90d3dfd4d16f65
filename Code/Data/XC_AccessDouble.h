// A 64-bit double column: read by the C atof rules, written "%f".
#pragma once

#include "Code/Data/XC_AccessVariable.h"

class XC_AccessDouble : public XC_AccessVariable {
public:
  explicit XC_AccessDouble(int32_t nOffset) : XC_AccessVariable(nOffset) {}

  HRESULT SetFromString(void* pObj, const char* szText) override;
  HRESULT GetAsString(const void* pObj, XC_String& strText) const override;
  XC_AccessVariable* Clone() const override;
};
