/*
 * Checks a printf format taken from script text before it is used. IsSafe walks the text, skips
 * "%%", and lets IsSafeConversion accept one conversion at a time. The Format functions call
 * Com_FormatString only when exactly one conversion of the value's kind is found, and Keep turns a
 * null text into a reported failure.
 */
#include "GameProgram/Script/XC_ScriptFormat.h"

#include <cstring>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

bool XC_ScriptFormat::IsSafeConversion(const char** ppCh, XE_Value eValue) {
  // Flags, then width digits, then an optional '.' precision are skipped: in "%5.2f" the scan
  // stops on 'f'.
  const char* pCh = *ppCh;
  while (*pCh && strchr("-+ #0", *pCh)) ++pCh;
  while (IsDigit(*pCh)) ++pCh;
  if (*pCh == '.') {
    ++pCh;
    while (IsDigit(*pCh)) ++pCh;
  }
  // A double takes "l" harmlessly ("%lf"); an integer of 32 bits takes no length at all.
  if (eValue == FV_Float && *pCh == 'l') ++pCh;
  const char* szKinds = eValue == FV_Integer ? "diouxXc" : "fFeEgGaA";
  // 's', '*' and 'n' all stop here. "%ld" also fails, because 'l' is not among the integer kinds.
  if (!*pCh || !strchr(szKinds, *pCh)) return false;
  *ppCh = pCh + 1;
  return true;
}

bool XC_ScriptFormat::IsSafe(const char* szFormat, XE_Value eValue) {
  int nConversions = 0;
  for (const char* pCh = szFormat; *pCh;) {
    if (*pCh++ != '%') continue;
    if (*pCh == '%') {
      ++pCh;
      continue;
    }
    if (!IsSafeConversion(&pCh, eValue)) return false;
    ++nConversions;
  }
  // Zero conversions fail too: "abc" and "100%%" give 0, while "%d%%" gives 1.
  return nConversions == 1;
}

HRESULT XC_ScriptFormat::Keep(const char* szFormat, const char* szText, XC_String* pResult) {
  if (!szText) {
    XC_REPORT(Com_FormatString("Format Error , %s", szFormat));
    return E_FAIL;
  }
  *pResult = szText;
  return S_OK;
}

HRESULT XC_ScriptFormat::FormatLONG(const char* szFormat, LONG lValue, XC_String* pResult) {
  return Keep(szFormat, IsSafe(szFormat, FV_Integer) ? Com_FormatString(szFormat, lValue) : nullptr, pResult);
}

HRESULT XC_ScriptFormat::FormatDWORD(const char* szFormat, DWORD dwValue, XC_String* pResult) {
  return Keep(szFormat, IsSafe(szFormat, FV_Integer) ? Com_FormatString(szFormat, dwValue) : nullptr, pResult);
}

HRESULT XC_ScriptFormat::FormatFLOAT(const char* szFormat, float fValue, XC_String* pResult) {
  return Keep(szFormat, IsSafe(szFormat, FV_Float) ? Com_FormatString(szFormat, static_cast<double>(fValue)) : nullptr,
              pResult);
}
