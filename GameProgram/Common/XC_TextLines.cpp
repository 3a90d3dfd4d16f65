#include "GameProgram/Common/XC_TextLines.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "GameProgram/Common/XC_IOTextFile.h"

namespace {

bool IsLineBreak(char ch) { return ch == '\r' || ch == '\n'; }

}  // namespace

XC_TextLines::XC_TextLines(XC_IOTextFile* pTextFile) : m_pTextFile(pTextFile), m_pNext(nullptr), m_pEnd(nullptr) {}

XC_TextLines::XC_TextLines(char* pText, size_t nSize) : m_pTextFile(nullptr), m_pNext(pText), m_pEnd(pText + nSize) {}

char* XC_TextLines::Next() {
  if (m_pTextFile) {
    const char* szLine = m_pTextFile->GetNextLine();
    if (!szLine) return nullptr;
    m_FileLine.assign(szLine);
    return m_FileLine.data();
  }
  char* pLine = m_pNext + (SkipLineBreaks(m_pNext, m_pEnd) - m_pNext);
  if (pLine >= m_pEnd) return nullptr;
  char* pBreak = pLine + (FindLineBreak(pLine, m_pEnd) - pLine);
  *pBreak = '\0';
  m_pNext = pBreak < m_pEnd ? pBreak + 1 : m_pEnd;
  return pLine;
}

const char* XC_TextLines::SkipLineBreaks(const char* p, const char* pEnd) {
  while (p < pEnd && IsLineBreak(*p)) ++p;
  return p;
}

// The hottest loop of every load, so it looks at eight bytes at a time: a byte equal to CR or LF
// becomes a zero byte of w ^ pattern, and the lowest zero byte is found exactly by the borrow test
// (false hits only ever sit above a true one).
const char* XC_TextLines::FindLineBreak(const char* p, const char* pEnd) {
  static_assert(std::endian::native == std::endian::little);
  constexpr uint64_t XD_Ones = 0x0101010101010101ull;
  constexpr uint64_t XD_Highs = 0x8080808080808080ull;
  for (; pEnd - p >= 8; p += 8) {
    uint64_t w;
    memcpy(&w, p, sizeof(w));
    const uint64_t cr = w ^ (XD_Ones * '\r');
    const uint64_t lf = w ^ (XD_Ones * '\n');
    const uint64_t found = (((cr - XD_Ones) & ~cr) | ((lf - XD_Ones) & ~lf)) & XD_Highs;
    if (found) return p + std::countr_zero(found) / 8;
  }
  while (p < pEnd && !IsLineBreak(*p)) ++p;
  return p;
}
