/*
 * Turns single tokens into script values. The Read functions take one token with TakeToken and
 * parse it, while the Parse functions work on a whole text and stop at the first character that is
 * not part of the number, so trailing text is ignored. Each writes its result only after a number
 * or token has been found.
 */
#include "GameProgram/Script/XC_ScriptLiteral.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_Strtok.h"

namespace {

// Accepts either letter case; the -1 also ends a hexadecimal literal at the terminating null.
int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

}  // namespace

const char* XC_ScriptLiteral::TakeToken(XC_Strtok* pStrtok) {
  // GetToken(true) takes the token off the list; a missing token is asserted, and the null still
  // returned makes each reader fail.
  const char* szParameter = pStrtok->GetToken(true);
  XC_ASSERT(szParameter);
  return szParameter;
}

HRESULT XC_ScriptLiteral::ReadString(XC_Strtok* pStrtok, XC_String* pResult) {
  const char* szToken = TakeToken(pStrtok);
  if (!szToken) return E_FAIL;
  *pResult = szToken;
  return S_OK;
}

HRESULT XC_ScriptLiteral::ReadLONG(XC_Strtok* pStrtok, LONG* pResult) {
  const char* szToken = TakeToken(pStrtok);
  return szToken && ParseLONG(szToken, pResult) ? S_OK : E_FAIL;
}

HRESULT XC_ScriptLiteral::ReadDWORD(XC_Strtok* pStrtok, DWORD* pResult) {
  const char* szToken = TakeToken(pStrtok);
  return szToken && ParseDWORD(szToken, pResult) ? S_OK : E_FAIL;
}

HRESULT XC_ScriptLiteral::ReadFLOAT(XC_Strtok* pStrtok, float* pResult) {
  const char* szToken = TakeToken(pStrtok);
  return szToken && ParseFLOAT(szToken, pResult) ? S_OK : E_FAIL;
}

HRESULT XC_ScriptLiteral::ReadBOOL(XC_Strtok* pStrtok, BOOL* pResult) {
  const char* szToken = TakeToken(pStrtok);
  if (!szToken) return E_FAIL;
  *pResult = XC_Strtok::IsTrueText(szToken) ? TRUE : FALSE;
  return S_OK;
}

bool XC_ScriptLiteral::ParseLONG(const char* szText, LONG* pResult) {
  const char* pCh = szText;
  while (isspace(static_cast<unsigned char>(*pCh))) ++pCh;
  const bool bNegative = *pCh == '-';
  if (*pCh == '-' || *pCh == '+') ++pCh;
  if (!isdigit(static_cast<unsigned char>(*pCh))) return false;
  // Digits beyond 32 bits wrap, as the value is kept in 32 bits.
  uint32_t dwValue = 0;
  for (; isdigit(static_cast<unsigned char>(*pCh)); ++pCh) dwValue = dwValue * 10u + static_cast<uint32_t>(*pCh - '0');
  *pResult = static_cast<LONG>(bNegative ? 0u - dwValue : dwValue);
  return true;
}

bool XC_ScriptLiteral::ParseDWORD(const char* szText, DWORD* pResult) {
  // Only a leading "0x" selects hexadecimal; "0XFF" goes the decimal way and gives 0, and "-1"
  // gives 0xFFFFFFFF.
  if (szText[0] != '0' || szText[1] != 'x') {
    LONG lValue = 0;
    if (!ParseLONG(szText, &lValue)) return false;
    *pResult = static_cast<DWORD>(lValue);
    return true;
  }
  const char* pCh = szText + 2;
  // At least one hex digit must follow, so "0x" alone fails.
  if (HexDigit(*pCh) < 0) return false;
  DWORD dwValue = 0;
  // Each digit shifts in four bits and digits past the eighth push the oldest out, so
  // "0x123456789" gives 0x23456789.
  for (; HexDigit(*pCh) >= 0; ++pCh) dwValue = (dwValue << 4) | static_cast<DWORD>(HexDigit(*pCh));
  *pResult = dwValue;
  return true;
}

bool XC_ScriptLiteral::ParseFLOAT(const char* szText, float* pResult) {
  char* pEnd = nullptr;
  const float fValue = strtof(szText, &pEnd);
  // Only a text from which strtof consumes nothing is refused; "1.5abc" gives 1.5.
  if (pEnd == szText) return false;
  *pResult = fValue;
  return true;
}
