/*
 * Converts between a float field and its text cell.
 */
#include "Code/Data/XC_AccessFLOAT.h"

#include <cstdlib>
#include <string>

#include "GameProgram/Common/Com_Function.h"

HRESULT XC_AccessFLOAT::SetFromString(void* pObj, const char* szText) {
  // A null text stores 0.0f, and any other text goes through Com_StringToFloat.
  Field<float>(pObj) = szText ? Com_StringToFloat(szText) : 0.0f;
  return S_OK;
}

// std::to_string of a floating value is "%f".
HRESULT XC_AccessFLOAT::GetAsString(const void* pObj, XC_String& strText) const {
  // The value is widened to double for std::to_string, so 1.5f writes "1.500000".
  strText = std::to_string(static_cast<double>(Field<float>(pObj)));
  return S_OK;
}

XC_AccessVariable* XC_AccessFLOAT::Clone() const { return new XC_AccessFLOAT(*this); }
