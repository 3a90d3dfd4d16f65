// The formats that script text hands to "#LONG", "#DWORD" and "#FLOAT": a format is applied only
// when it has exactly one conversion, of the kind of the one value given (no "%n", no "*", no
// length that would read more than that value).
#pragma once

#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

class XC_ScriptFormat {
public:
  enum XE_Value { FV_Integer, FV_Float };

  static bool IsSafe(const char* szFormat, XE_Value eValue);
  // The text, as Com_FormatString makes it; fails (reported) for an unsafe format or a result of
  // 260 characters or more.
  static HRESULT FormatLONG(const char* szFormat, LONG lValue, XC_String* pResult);
  static HRESULT FormatDWORD(const char* szFormat, DWORD dwValue, XC_String* pResult);
  static HRESULT FormatFLOAT(const char* szFormat, float fValue, XC_String* pResult);

private:
  // Checks one conversion after its '%'; moves past it.  False for anything but the value's kind.
  static bool IsSafeConversion(const char** ppCh, XE_Value eValue);
  static HRESULT Keep(const char* szFormat, const char* szText, XC_String* pResult);
};
