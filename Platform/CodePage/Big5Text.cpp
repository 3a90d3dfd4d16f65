/*
 * Converts between Big5, UTF-8 and UTF-16 through one iconv loop, which turns every failing unit
 * into a replacement instead of stopping; the UTF-16 results are built from little-endian bytes.
 */
#include "Platform/CodePage/Big5Text.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>


namespace {

// Converts with iconv, replacing every sequence that does not convert by the replacement text.
std::string Convert(const char* szTo, const char* szFrom, const char* pIn, size_t nIn, size_t nUnit,
                    const std::string& strReplacement) {
  iconv_t cd = iconv_open(szTo, szFrom);
  // If iconv cannot open the pair, the result is empty, not an error.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string();
  std::string strOut;
  char buffer[1024];
  char* pInput = const_cast<char*>(pIn);
  size_t nLeft = nIn;
  while (nLeft > 0) {
    char* pOut = buffer;
    size_t nRoom = sizeof(buffer);
    // A full buffer gives E2BIG; its output is kept and the loop continues from where iconv
    // stopped.
    const size_t r = iconv(cd, &pInput, &nLeft, &pOut, &nRoom);
    strOut.append(buffer, static_cast<size_t>(pOut - buffer));
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      // Invalid or truncated input: skip one unit and mark it.
      const size_t nSkip = nLeft < nUnit ? nLeft : nUnit;
      pInput += nSkip;
      nLeft -= nSkip;
      strOut += strReplacement;
    }
  }
  iconv_close(cd);
  return strOut;
}

// One UTF-16LE '?' unit: the byte '?' followed by a zero byte.
std::string Utf16Replacement() { return std::string("?\0", 2); }

}  // namespace

std::string Big5Text::ToUtf8(const std::string& strBig5) {
  return Convert("UTF-8", "CP950", strBig5.data(), strBig5.size(), 1, "?");
}

std::string Big5Text::FromUtf8(const std::string& strUtf8) {
  return Convert("CP950", "UTF-8", strUtf8.data(), strUtf8.size(), 1, "?");
}

std::u16string Big5Text::ToUtf16(const std::string& strBig5) {
  const std::string strBytes =
      Convert("UTF-16LE", "CP950", strBig5.data(), strBig5.size(), 1, Utf16Replacement());
  // An odd trailing byte is dropped by the halving; the bytes are copied as they come, so the
  // units read right on a little-endian host.
  std::u16string strResult(strBytes.size() / 2, u'\0');
  std::memcpy(strResult.data(), strBytes.data(), strResult.size() * 2);
  return strResult;
}

std::string Big5Text::FromUtf16(const std::u16string& strUtf16) {
  return Convert("CP950", "UTF-16LE", reinterpret_cast<const char*>(strUtf16.data()), strUtf16.size() * 2, 2, "?");
}

std::u16string Big5Text::Utf8ToUtf16(const std::string& strUtf8) {
  const std::string strBytes = Convert("UTF-16LE", "UTF-8", strUtf8.data(), strUtf8.size(), 1, Utf16Replacement());
  std::u16string strResult(strBytes.size() / 2, u'\0');
  std::memcpy(strResult.data(), strBytes.data(), strResult.size() * 2);
  return strResult;
}

std::string Big5Text::Utf16ToUtf8(const std::u16string& strUtf16) {
  return Convert("UTF-8", "UTF-16LE", reinterpret_cast<const char*>(strUtf16.data()), strUtf16.size() * 2, 2, "?");
}
