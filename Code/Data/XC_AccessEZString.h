// A text column kept as an EasyString.
#pragma once

#include "Code/Data/XC_AccessVariable.h"

#include "GameProgram/Common/EasyString.h"

// Reads and writes the EasyString at its byte position, doing no conversion beyond copying the
// text.
class XC_AccessEZString : public XC_AccessVariable {
public:
  explicit XC_AccessEZString(int32_t nOffset) : XC_AccessVariable(nOffset) {}

  HRESULT SetFromString(void* pObj, const char* szText) override;
  HRESULT GetAsString(const void* pObj, XC_String& strText) const override;
  // The copy is made with new, so the caller must delete it.
  XC_AccessVariable* Clone() const override;
};
