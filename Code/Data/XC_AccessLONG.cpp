/*
 * Converts between an int32_t field and its text cell.
 */
#include "Code/Data/XC_AccessLONG.h"

#include <cstdlib>
#include <string>

#include "GameProgram/Common/Com_Function.h"

HRESULT XC_AccessLONG::SetFromString(void* pObj, const char* szText) {
  // A null text stores 0 and never reaches the conversion.
  Field<int32_t>(pObj) = szText ? Com_StringToInt(szText) : 0;
  return S_OK;
}

HRESULT XC_AccessLONG::GetAsString(const void* pObj, XC_String& strText) const {
  // Writes plain decimal, so -12 becomes "-12".
  strText = std::to_string(Field<int32_t>(pObj));
  return S_OK;
}

XC_AccessVariable* XC_AccessLONG::Clone() const { return new XC_AccessLONG(*this); }
