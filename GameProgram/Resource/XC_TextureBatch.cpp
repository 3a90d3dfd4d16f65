/*
 * Parses a batch text into its number range, its digit count and the pattern split around the page
 * marker. It then builds each page name as prefix, padded number and suffix.
 */
#include "GameProgram/Resource/XC_TextureBatch.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

constexpr const char* XD_PageMarker = "(*)";

}  // namespace

XC_TextureBatch::XC_TextureBatch() : m_dwNumStart(0), m_dwNumEnd(0), m_dwCharNum(0) {}

HRESULT XC_TextureBatch::Parse(const char* szBatch) {
  if (!XC_ASSERT(szBatch)) return E_FAIL;
  const std::string strBatch(szBatch, strnlen(szBatch, XD_TextureBatchTextMax));
  char szPattern[XD_TextureBatchTextMax + 1] = "";
  int nNumStart = 0;
  int nNumEnd = 0;
  int nCharNum = 0;
  // %127s fills at most the 128-byte pattern buffer. Fields the text lacks stay 0, so "Fire(*).bmp
  // , 1 ~ 12" gives a digit count of 0.
  sscanf(strBatch.c_str(), "%127s , %d ~ %d , %d", szPattern, &nNumStart, &nNumEnd, &nCharNum);
  if (!XC_ASSERT(nNumStart >= 0 && nNumEnd >= 0 && nCharNum >= 0)) return E_FAIL;
  m_dwNumStart = static_cast<DWORD>(nNumStart);
  m_dwNumEnd = static_cast<DWORD>(nNumEnd);
  m_dwCharNum = static_cast<DWORD>(nCharNum);
  XC_ASSERT(m_dwCharNum > 0);
  XC_ASSERT(m_dwNumStart < m_dwNumEnd);
  if (!XC_ASSERT(GetPageCount() <= XD_TextureBatchPageMax)) return E_FAIL;

  const char* pMarker = std::strstr(szPattern, XD_PageMarker);
  if (!pMarker) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  // For "Fire(*).bmp" the prefix is "Fire" and the suffix is ".bmp".
  m_strPrefix = std::string(szPattern, static_cast<size_t>(pMarker - szPattern));
  m_strSuffix = pMarker + std::strlen(XD_PageMarker);
  return S_OK;
}

DWORD XC_TextureBatch::GetPageCount() const {
  // Checked first so that a start past the end gives 0 instead of wrapping; 1 to 12 gives 12.
  return m_dwNumStart > m_dwNumEnd ? 0 : m_dwNumEnd - m_dwNumStart + 1;
}

HRESULT XC_TextureBatch::GetPageName(DWORD dwNumber, XC_String& strName) const {
  // The pattern is content: it never becomes a format of its own.
  char szNumber[XD_TextureBatchTextMax + 1];
  // The width is a minimum: with 2 digits, 5 gives "05" and 123 gives "123".
  const int nDigits = snprintf(szNumber, sizeof(szNumber), "%0*u", static_cast<int>(m_dwCharNum), dwNumber);
  if (nDigits < 0 || m_strPrefix.size() + nDigits + m_strSuffix.size() > XD_TextureBatchTextMax) return E_FAIL;
  strName = m_strPrefix + szNumber + m_strSuffix;
  return S_OK;
}
