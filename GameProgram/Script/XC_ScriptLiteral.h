// The literal forms of expression values: each reader takes one token off the list.
#pragma once

#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

class XC_Strtok;

class XC_ScriptLiteral {
public:
  // The token itself.
  static HRESULT ReadString(XC_Strtok* pStrtok, XC_String* pResult);
  // Optional sign and decimal digits; what follows the digits is ignored ("1.5" is 1).
  static HRESULT ReadLONG(XC_Strtok* pStrtok, LONG* pResult);
  // "0x" (lower-case x) and hexadecimal digits, else a signed decimal taken as its 32 bits.
  static HRESULT ReadDWORD(XC_Strtok* pStrtok, DWORD* pResult);
  static HRESULT ReadFLOAT(XC_Strtok* pStrtok, float* pResult);
  // "1", "TRUE" and "true" are 1; any other token is 0.
  static HRESULT ReadBOOL(XC_Strtok* pStrtok, BOOL* pResult);

  // The same number forms on a whole text; false when no number begins it.
  static bool ParseLONG(const char* szText, LONG* pResult);
  static bool ParseDWORD(const char* szText, DWORD* pResult);
  static bool ParseFLOAT(const char* szText, float* pResult);

private:
  // The first token, taken off; null (reported) when there is none.
  static const char* TakeToken(XC_Strtok* pStrtok);
};
