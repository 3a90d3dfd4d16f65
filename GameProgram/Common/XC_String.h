// The string class used everywhere: a standard string of bytes (Big5 passes through unchanged).
#pragma once

#include <string>

#include "Platform/Win32/Win32Types.h"

class XC_String : public std::string {
public:
  XC_String() = default;
  XC_String(const char* szText) : std::string(szText ? szText : "") {}
  XC_String(const std::string& str) : std::string(str) {}
  XC_String(const XC_String&) = default;
  XC_String& operator=(const XC_String&) = default;
  XC_String& operator=(const char* szText) {
    std::string::operator=(szText ? szText : "");
    return *this;
  }
  virtual ~XC_String() = default;

  // Removes " \t\r" from the chosen ends.
  void Trim(BOOL bLeft, BOOL bRight);
  void MakeLower();
  // Rewrites the text as a resource name: lower case, one '\' per separator run, Big5 kept whole.
  void NormalizePath();
  // "0x" (lower-case x) reads hexadecimal, otherwise decimal; text that does not parse gives 0.
  DWORD GetDword() const;
  // GetDword of a text, without making a string of it.
  static DWORD ToDword(const char* szText);
};
