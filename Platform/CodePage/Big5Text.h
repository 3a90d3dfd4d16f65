// Conversions between the program's Big5 (code page 950) text and Unicode.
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
};

#define CP_ACP 0
#define CP_UTF8 65001
#define MB_PRECOMPOSED 0x00000001

// Code pages 0 (taken as 950), 950 and 65001.  cbMultiByte -1 converts up to and including the NUL.
// With cchWideChar 0 the needed length is returned; a short buffer gives 0 and
// ERROR_INSUFFICIENT_BUFFER.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar, BOOL* lpUsedDefaultChar);
