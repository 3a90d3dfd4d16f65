/*
 * Trim finds both bounds first and then takes a single substr. NormalizePath builds a new string
 * and trims it. ToDword picks hexadecimal parsing, a fast digit path or an sscanf fallback.
 */
#include "GameProgram/Common/XC_String.h"

#include <cctype>
#include <cstdio>

#include "GameProgram/Common/Com_Function.h"

void XC_String::Trim(BOOL bLeft, BOOL bRight) {
  size_t nBegin = 0;
  size_t nEnd = size();
  if (bLeft) {
    while (nBegin < nEnd && Com_IsTrimmedBlank((*this)[nBegin])) ++nBegin;
  }
  // Right trimming stops at nBegin, so an all-blank string becomes empty.
  if (bRight) {
    while (nEnd > nBegin && Com_IsTrimmedBlank((*this)[nEnd - 1])) --nEnd;
  }
  *this = substr(nBegin, nEnd - nBegin);
}

void XC_String::MakeLower() {
  for (char& c : *this) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
}

void XC_String::NormalizePath() {
  std::string strResult;
  strResult.reserve(size());
  size_t i = 0;
  while (i < size()) {
    const char c = (*this)[i];
    // A lead byte and the byte after it are copied together, so that byte is never taken as a
    // separator or lowered.
    if (Com_IsNameLeadByte(c)) {
      strResult += c;
      if (i + 1 < size()) strResult += (*this)[i + 1];
      i += 2;
    } else if (c == '/' || c == '\\') {
      while (i < size() && ((*this)[i] == '/' || (*this)[i] == '\\')) ++i;
      strResult += '\\';
    } else {
      // Only ASCII A to Z are lowered here, unlike MakeLower, which calls tolower.
      strResult += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      ++i;
    }
  }
  assign(strResult);
  // For example, "  Data//Map\A.TXT " becomes "data\map\a.txt".
  Trim(TRUE, TRUE);
}

DWORD XC_String::GetDword() const { return ToDword(c_str()); }

DWORD XC_String::ToDword(const char* szText) {
  if (szText[0] == '0' && szText[1] == 'x') {
    unsigned int nValue = 0;
    return sscanf(szText, "%x", &nValue) == 1 ? nValue : 0;
  }
  // An optional minus and up to nine digits, the form of nearly every number of content, read as
  // %d would read them without the cost of sscanf.
  const size_t nSign = szText[0] == '-' ? 1 : 0;
  size_t nDigits = 0;
  while (nDigits < 10 && std::isdigit(static_cast<unsigned char>(szText[nSign + nDigits]))) ++nDigits;
  // Ten or more digits fall through to sscanf: "-2147483648" reads as an int and is cast to
  // 0x80000000.
  if (nDigits >= 1 && nDigits <= 9) return static_cast<DWORD>(Com_StringToInt(szText));
  int nValue = 0;
  return sscanf(szText, "%d", &nValue) == 1 ? static_cast<DWORD>(nValue) : 0;
}
