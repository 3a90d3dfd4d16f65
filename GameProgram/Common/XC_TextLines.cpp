#include "GameProgram/Common/XC_TextLines.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_IOTextFile.h"

namespace {

// Room kept beside a piece for the start of a line that runs on into the next one.
constexpr size_t XD_LineRoom = 4 * 1024;

}  // namespace

// Until something is read, the lines are at their end.
XC_TextLines::XC_TextLines(XC_IOTextFile* pTextFile)
    : m_pBlock(nullptr), m_First{~uint64_t{0}, 0, 0}, m_Second{~uint64_t{0}, 0, 0}, m_pEnd(nullptr),
      m_pTextFile(pTextFile), m_hFile(nullptr), m_dwFileLeft(0), m_bReadFailed(false), m_nPieceRoom(0) {}

XC_TextLines::XC_TextLines(char* pText, size_t nSize) : XC_TextLines(nullptr) {
  m_pEnd = pText + nSize;
  StartAt(pText);
}

XC_TextLines::XC_TextLines(DWORD dwSize, HANDLE hFile) : XC_TextLines(nullptr) {
  m_hFile = hFile;
  m_dwFileLeft = dwSize;
}

void XC_TextLines::StartAt(char* p) {
  m_pBlock = p;
  m_First = FindFrom(0, true);
  m_Second = FindFrom(XD_Width, m_First.qwBreaks >> (XD_Width - 1));
}

void XC_TextLines::NextBlock() {
  m_pBlock += XD_Width;
  m_First = m_Second;
  m_Second = FindFrom(XD_Width, m_First.qwBreaks >> (XD_Width - 1));
}

bool XC_TextLines::ScanLongLine(unsigned nBegin) {
  char* const pBegin = m_pBlock + nBegin;
  SetLine(&m_Line, pBegin, nullptr);
  // The first break from the line's start on is its end.
  for (uint64_t qwFrom = ~uint64_t{0} << nBegin;; qwFrom = ~uint64_t{0}) {
    const uint64_t qwBreaks = m_First.qwBreaks & qwFrom;
    const uint64_t qwBefore = qwBreaks ? (qwBreaks & (0 - qwBreaks)) - 1 : ~uint64_t{0};
    if (!m_Line.pTextEnd) ReadMarks(&m_Line, m_pBlock, m_First.qwMarks & qwFrom & qwBefore);
    if (qwBreaks) {
      m_Line.pEnd = m_pBlock + std::countr_zero(qwBreaks);
      if (!m_Line.pTextEnd) m_Line.pTextEnd = m_Line.pEnd;
      return true;
    }
    if (m_pEnd - m_pBlock < static_cast<ptrdiff_t>(XD_Width)) return ReadLineOn(pBegin);
    NextBlock();
  }
}

bool XC_TextLines::NextPart() {
  for (;;) {
    if (m_pTextFile) {
      // A line of the text file, in a copy of its own.
      const char* szLine = m_pTextFile->GetNextLine();
      if (!szLine) return false;
      m_FileLine.assign(szLine);
      m_pEnd = m_FileLine.data() + m_FileLine.size();
      StartAt(m_FileLine.data());
    } else {
      if (!IsMoreToRead()) return false;
      ReadPiece(m_pEnd);
      if (m_bReadFailed) return ReadFailed();
      StartAt(m_pPiece.get());
    }
    if (ScanLine(&m_Line)) return true;
  }
}

bool XC_TextLines::ReadLineOn(const char* pBegin) {
  // The file's next pieces are read up to the line's end (it may be longer than a piece), then its
  // marks are found from its start.
  const char* pBreak = m_pEnd;
  do {
    const size_t nLineRead = static_cast<size_t>(pBreak - pBegin);
    ReadPiece(pBegin);
    pBegin = SkipLineBreaks(m_pPiece.get(), m_pEnd);
    pBreak = FindLineBreak(pBegin + (pBegin == m_pPiece.get() ? nLineRead : 0), m_pEnd);
  } while (pBreak == m_pEnd && IsMoreToRead());
  if (m_bReadFailed) return ReadFailed();
  StartAt(m_pPiece.get());
  return ScanLine(&m_Line);
}

bool XC_TextLines::ReadFailed() {
  // The blocks may lie in a piece let go: the lines end at the end of what was read.
  StartAt(m_pEnd);
  return false;
}

void XC_TextLines::ReadPiece(const char* pKeep) {
  const size_t nKeep = static_cast<size_t>(m_pEnd - pKeep);
  const DWORD dwWant = std::min(m_dwFileLeft, XD_PieceSize);
  // The room grows only for the start of a line longer than the room beside the piece.
  if (nKeep + dwWant + 1 > m_nPieceRoom) {
    const size_t nRoom = nKeep * 2 + XD_LineRoom + dwWant + 1;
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
  m_pEnd = m_pPiece.get() + nKeep + dwRead;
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
