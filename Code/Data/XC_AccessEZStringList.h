// A list of texts: "Poison;Sleep;", or "nil" for none.
#pragma once

#include <vector>

#include "GameProgram/Common/EasyString.h"

#include "Code/Data/XC_AccessVariable.h"

using XC_EZStringList = std::vector<EasyString>;

// The field at the offset must be an XC_EZStringList, and each entry is written followed by ';',
// the last one too.
class XC_AccessEZStringList : public XC_AccessVariable {
public:
  explicit XC_AccessEZStringList(int32_t nOffset) : XC_AccessVariable(nOffset) {}

  // Reading replaces the whole list.
  HRESULT SetFromString(void* pObj, const char* szText) override;
  HRESULT GetAsString(const void* pObj, XC_String& strText) const override;
  XC_AccessVariable* Clone() const override;
};
