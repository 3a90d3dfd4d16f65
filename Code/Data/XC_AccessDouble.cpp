/*
 * Converts a double field between value and text: null text stores 0, other text goes through
 * Com_StringToDouble, and output always has six decimals, so 2.5 comes back as "2.500000".
 */
#include "Code/Data/XC_AccessDouble.h"

#include <cstdlib>
#include <string>

#include "GameProgram/Common/Com_Function.h"

HRESULT XC_AccessDouble::SetFromString(void* pObj, const char* szText) {
  Field<double>(pObj) = szText ? Com_StringToDouble(szText) : 0.0;
  return S_OK;
}

// std::to_string of a floating value is "%f".
HRESULT XC_AccessDouble::GetAsString(const void* pObj, XC_String& strText) const {
  strText = std::to_string(Field<double>(pObj));
  return S_OK;
}

XC_AccessVariable* XC_AccessDouble::Clone() const { return new XC_AccessDouble(*this); }
