#include "Code/Data/XC_AccessFLOAT.h"

#include <cstdlib>
#include <string>

HRESULT XC_AccessFLOAT::SetFromString(void* pObj, const char* szText) {
  Field<float>(pObj) = szText ? static_cast<float>(std::atof(szText)) : 0.0f;
  return S_OK;
}

// std::to_string of a floating value is "%f".
HRESULT XC_AccessFLOAT::GetAsString(const void* pObj, XC_String& strText) const {
  strText = std::to_string(static_cast<double>(Field<float>(pObj)));
  return S_OK;
}

XC_AccessVariable* XC_AccessFLOAT::Clone() const { return new XC_AccessFLOAT(*this); }
