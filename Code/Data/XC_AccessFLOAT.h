// A 32-bit float column: read by the C atof rules, written "%f".
#pragma once

#include "Code/Data/XC_AccessVariable.h"

class XC_AccessFLOAT : public XC_AccessVariable {
public:
  explicit XC_AccessFLOAT(int32_t nOffset) : XC_AccessVariable(nOffset) {}

  HRESULT SetFromString(void* pObj, const char* szText) override;
  HRESULT GetAsString(const void* pObj, XC_String& strText) const override;
  XC_AccessVariable* Clone() const override;
};
