// The layer's own conversions between the program's Big5 (code page 950) text and Unicode; the
// program itself converts through the Windows-shaped calls of CodePage.h.
#pragma once

#include <string>

#include "Platform/Win32/Win32Types.h"

class Big5Text {
public:
  // Bytes that do not convert become '?'.
  static std::string ToUtf8(const std::string& strBig5);
  static std::string FromUtf8(const std::string& strUtf8);
  static std::u16string ToUtf16(const std::string& strBig5);
  static std::string FromUtf16(const std::u16string& strUtf16);
  static std::u16string Utf8ToUtf16(const std::string& strUtf8);
  static std::string Utf16ToUtf8(const std::u16string& strUtf16);
};
