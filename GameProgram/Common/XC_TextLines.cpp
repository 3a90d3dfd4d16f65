#include "GameProgram/Common/XC_TextLines.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_IOTextFile.h"

namespace {

// Small enough to stay in the cache while its lines are read.
constexpr DWORD XD_PieceSize = 64 * 1024;

}  // namespace

XC_TextLines::XC_TextLines(XC_IOTextFile* pTextFile)
    : m_pNext(nullptr), m_pTextFile(pTextFile), m_pEnd(nullptr), m_hFile(nullptr), m_dwFileLeft(0),
      m_bReadFailed(false), m_nPieceRoom(0) {}

XC_TextLines::XC_TextLines(char* pText, size_t nSize)
    : m_pNext(pText), m_pTextFile(nullptr), m_pEnd(pText + nSize), m_hFile(nullptr), m_dwFileLeft(0),
      m_bReadFailed(false), m_nPieceRoom(0) {}

XC_TextLines::XC_TextLines(DWORD dwSize, HANDLE hFile)
    : m_pNext(nullptr), m_pTextFile(nullptr), m_pEnd(nullptr), m_hFile(hFile), m_dwFileLeft(dwSize),
      m_bReadFailed(false), m_nPieceRoom(0) {}

bool XC_TextLines::NextFileLine(XS_Line* pLine) {
  const char* szLine = m_pTextFile->GetNextLine();
  if (!szLine) return false;
  m_FileLine.assign(szLine);
  m_pNext = m_FileLine.data();
  m_pEnd = m_pNext + m_FileLine.size();
  ScanLine(pLine);
  return true;
}

void XC_TextLines::ReadLineOn(XS_Line* pLine) {
  // The file's next pieces are read up to the line's end (it may be longer than a piece), then its
  // marks are found from its start.
  const char* pBegin = pLine->pBegin;
  const char* pBreak = m_pEnd;
  do {
    const size_t nLineRead = static_cast<size_t>(pBreak - pBegin);
    ReadPiece(pBegin);
    pBegin = SkipLineBreaks(m_pNext, m_pEnd);
    pBreak = FindLineBreak(pBegin + (pBegin == m_pNext ? nLineRead : 0), m_pEnd);
  } while (pBreak == m_pEnd && m_dwFileLeft > 0 && !m_bReadFailed);
  ScanLine(pLine);
}

void XC_TextLines::ReadPiece(const char* pKeep) {
  const size_t nKeep = static_cast<size_t>(m_pEnd - pKeep);
  const DWORD dwWant = std::min(m_dwFileLeft, XD_PieceSize);
  // A piece is made larger only for a line longer than itself.
  if (nKeep + dwWant + 1 > m_nPieceRoom) {
    const size_t nRoom = std::max<size_t>(nKeep * 2, XD_PieceSize) + dwWant + 1;
    std::unique_ptr<char[]> pPiece(new (std::nothrow) char[nRoom]);
    if (!XC_ASSERT(pPiece)) {
      m_bReadFailed = true;
      return;
    }
    if (nKeep) memcpy(pPiece.get(), pKeep, nKeep);
    m_pPiece = std::move(pPiece);
    m_nPieceRoom = nRoom;
  } else if (nKeep) {
    memmove(m_pPiece.get(), pKeep, nKeep);
  }
  DWORD dwRead = 0;
  if (!ReadFile(m_hFile, m_pPiece.get() + nKeep, dwWant, &dwRead, nullptr) || dwRead != dwWant) {
    m_bReadFailed = true;
    dwRead = 0;
  }
  m_dwFileLeft -= dwWant;
  m_pNext = m_pPiece.get();
  m_pEnd = m_pNext + nKeep + dwRead;
  *m_pEnd = '\0';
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
