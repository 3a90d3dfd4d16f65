/*
 * Moves text between a record's EasyString field and its cell.
 */
#include "Code/Data/XC_AccessEZString.h"

HRESULT XC_AccessEZString::SetFromString(void* pObj, const char* szText) {
  Field<EasyString>(pObj) = szText;
  return S_OK;
}

// Copies the EasyString's text into strText, replacing what it held.
HRESULT XC_AccessEZString::GetAsString(const void* pObj, XC_String& strText) const {
  strText = Field<EasyString>(pObj).GetString();
  return S_OK;
}

XC_AccessVariable* XC_AccessEZString::Clone() const { return new XC_AccessEZString(*this); }
