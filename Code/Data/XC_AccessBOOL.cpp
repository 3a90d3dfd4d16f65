/*
 * Converts a BOOL field between its flag and text: null or unmatched text clears the field, and
 * output is always "TRUE" or "FALSE", so a "1" read in comes back as "TRUE".
 */
#include "Code/Data/XC_AccessBOOL.h"

#include <cstring>

HRESULT XC_AccessBOOL::SetFromString(void* pObj, const char* szText) {
  const bool bSet = szText && (std::strcmp(szText, "1") == 0 || std::strcmp(szText, "TRUE") == 0 ||
                               std::strcmp(szText, "true") == 0);
  Field<BOOL>(pObj) = bSet ? 1 : 0;
  return S_OK;
}

HRESULT XC_AccessBOOL::GetAsString(const void* pObj, XC_String& strText) const {
  strText = Field<BOOL>(pObj) ? "TRUE" : "FALSE";
  return S_OK;
}

XC_AccessVariable* XC_AccessBOOL::Clone() const { return new XC_AccessBOOL(*this); }
