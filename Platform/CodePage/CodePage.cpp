/*
 * Windows-shaped code-page calls over Big5Text: CP_UTF8 goes through the UTF-8 conversions, and
 * every other code page is converted as Big5. Both calls convert in full first, then either report
 * the length or copy into the caller's buffer.
 */
#include "Platform/CodePage/CodePage.h"

#include <cstring>
#include <string>

#include "Platform/CodePage/Big5Text.h"
#include "Platform/Win32/Win32Error.h"

BOOL IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar) {
  if (CodePage != CP_ACP && CodePage != 950) return FALSE;
  return TestChar >= 0x81 && TestChar <= 0xFE ? TRUE : FALSE;
}

BOOL IsDBCSLeadByte(BYTE TestChar) { return IsDBCSLeadByteEx(CP_ACP, TestChar); }

int MultiByteToWideChar(UINT CodePage, DWORD, LPCSTR lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar) {
  if (!lpMultiByteStr || cbMultiByte == 0 || cchWideChar < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // With -1 the NUL is counted, so "AB" gives 3 bytes and 3 wide characters, the last one 0.
  const size_t nBytes = cbMultiByte < 0 ? std::strlen(lpMultiByteStr) + 1 : static_cast<size_t>(cbMultiByte);
  const std::string strInput(lpMultiByteStr, nBytes);
  const std::u16string strWide = CodePage == CP_UTF8 ? Big5Text::Utf8ToUtf16(strInput) : Big5Text::ToUtf16(strInput);
  const int nNeeded = static_cast<int>(strWide.size());
  // A zero buffer size only asks for the length; the output pointer is not touched.
  if (cchWideChar == 0) return nNeeded;
  if (nNeeded > cchWideChar) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // No NUL is added; the output has one only when the input counted its own.
  std::memcpy(lpWideCharStr, strWide.data(), strWide.size() * sizeof(WCHAR));
  return nNeeded;
}

int WideCharToMultiByte(UINT CodePage, DWORD, LPCWSTR lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCSTR, BOOL* lpUsedDefaultChar) {
  if (!lpWideCharStr || cchWideChar == 0 || cbMultiByte < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t nChars = static_cast<size_t>(cchWideChar);
  if (cchWideChar < 0) {
    nChars = 0;
    while (lpWideCharStr[nChars]) ++nChars;
    ++nChars;
  }
  const std::u16string strWide(reinterpret_cast<const char16_t*>(lpWideCharStr), nChars);
  const std::string strBytes = CodePage == CP_UTF8 ? Big5Text::Utf16ToUtf8(strWide) : Big5Text::FromUtf16(strWide);
  if (lpUsedDefaultChar) *lpUsedDefaultChar = FALSE;
  // An empty result, as when iconv cannot open the pair, returns 0 without setting the last error.
  const int nNeeded = static_cast<int>(strBytes.size());
  if (cbMultiByte == 0) return nNeeded;
  if (nNeeded > cbMultiByte) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(lpMultiByteStr, strBytes.data(), strBytes.size());
  return nNeeded;
}
