// The lines a text node loads from: those of a text file, lines found one at a time in a text
// being loaded, so that no list of its lines is made, or those of an open file read a piece at a
// time, so that not even the whole file is held.  Each line comes with the marks the text format
// reads it by.  The bytes are looked at once, sixty-four at a time, into masks of their breaks and
// marks (XC_TextMarks) and of where lines start among them, shared by the three or four lines those
// bytes hold: a line starts at the next start, and its end and marks are in the sixty-four bits of
// the masks from there on, taken from the two blocks it lies in.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "GameProgram/Common/XC_TextMarks.h"
#include "Platform/Win32/Windows.h"

class XC_IOTextFile;

class XC_TextLines {
public:
  // An open file is read this much at a time: small enough to stay in the cache while its lines
  // are read, large enough that reading it costs little more than copying it.
  static constexpr DWORD XD_PieceSize = 256 * 1024;

  explicit XC_TextLines(XC_IOTextFile* pTextFile);
  // The text's bytes and one more, which ends the last line.
  XC_TextLines(char* pText, size_t nSize);
  // The next dwSize bytes of the open file.
  XC_TextLines(DWORD dwSize, HANDLE hFile);

  // A line, [pBegin, pEnd), and its marks.  Its text ends at the first comment's "//" or NUL, or
  // with the line; the marks are the first '=', the first '[' and whether a '}' is in the text (the
  // '[' and '}' only before the '=').  Absent marks are null.  The byte at pEnd is the caller's to
  // write (a NUL to cut the line): a text's line lies in the text, a file's line is a copy (the
  // file keeps its own).
  struct XS_Line {
    char* pBegin;
    char* pEnd;
    char* pTextEnd;
    char* pEqual;
    char* pBracket;
    bool bClose;
  };

  // The next non-empty line; false at the end.  Inline: every line of every load comes through
  // here.  The line is written a field at a time, never copied whole: a copy may read two fields
  // at once just after they were written one by one, which waits on both writes.
  [[gnu::always_inline]] bool Next(XS_Line* pLine) { return ScanLine(pLine) || (NextPart() && TakeLine(pLine)); }
  // False once a read of the file failed or came short: the lines then end there.
  bool IsReadWhole() const { return !m_bReadFailed; }

  // The first CR or LF in [p, pEnd), or pEnd.
  static const char* FindLineBreak(const char* p, const char* pEnd);
  static const char* SkipLineBreaks(const char* p, const char* pEnd);

private:
  static constexpr unsigned XD_Width = XC_TextMarks::XD_Width;

  // A block of the text: its masks, and where lines start in it (text after a break).  The starts
  // are taken off as the lines are read.
  struct XS_Block {
    uint64_t qwBreaks;
    uint64_t qwMarks;
    uint64_t qwStarts;
  };

  static bool IsLineBreak(char ch) { return ch == '\r' || ch == '\n'; }
  // The XD_Width bits of two blocks' masks from bit n of the first on (n < XD_Width), with nRest
  // XD_Width - 1 - n: a line takes two windows at the same place.
  static uint64_t Window(uint64_t qwFirst, uint64_t qwSecond, unsigned n, unsigned nRest) {
    return qwFirst >> n | qwSecond << 1 << nRest;
  }
  // The lines are read from p on: the first two blocks.
  void StartAt(char* p);
  // The second block becomes the first and the one after it is looked at.  Out of line: it is
  // needed once per block, and inline it would bring its constants into every line's path.
  void NextBlock();
  // The block at m_pBlock + nFrom, after one whose last byte is a break or not.  Past the end, only
  // breaks; but while the file has more to read, the line there runs on past it, and nothing past
  // it is a break.  Inline, so that the masks go from registers to their place (see
  // XC_TextMarks::FindWhole).
  [[gnu::always_inline]] XS_Block FindFrom(ptrdiff_t nFrom, bool bAfterBreak) const {
    const ptrdiff_t nLeft = m_pEnd - m_pBlock - nFrom;
    XC_TextMarks::XS_Found found = nLeft > 0 ? XC_TextMarks::Find(m_pBlock + nFrom, m_pEnd) : XC_TextMarks::XS_Found{~uint64_t{0}, 0};
    if (nLeft < static_cast<ptrdiff_t>(XD_Width) && IsMoreToRead()) [[unlikely]]
      found.qwBreaks &= nLeft > 0 ? (uint64_t{1} << nLeft) - 1 : 0;
    return {found.qwBreaks, found.qwMarks, ~found.qwBreaks & (found.qwBreaks << 1 | uint64_t{bAfterBreak})};
  }
  bool IsMoreToRead() const { return m_dwFileLeft > 0 && !m_bReadFailed; }
  static void SetLine(XS_Line* pLine, char* pBegin, char* pEnd) {
    pLine->pBegin = pBegin;
    pLine->pEnd = pLine->pTextEnd = pEnd;
    pLine->pEqual = pLine->pBracket = nullptr;
    pLine->bClose = false;
  }
  // The next line of the blocks read: its marks, and where it ends (m_pEnd when it runs to the end
  // of the text).  It starts at the first block's next start and ends at the first break after
  // it, in that block or the second; nearly every line is shorter than a block, and is read from
  // the masks of the XD_Width bytes from its start at once.  False when the blocks hold no more.
  [[gnu::always_inline]] bool ScanLine(XS_Line* pLine) {
    uint64_t qwStarts;
    while (!(qwStarts = m_First.qwStarts)) [[unlikely]] {
      if (m_pEnd - m_pBlock <= static_cast<ptrdiff_t>(XD_Width)) return false;
      NextBlock();
    }
    const unsigned nBegin = std::countr_zero(qwStarts);
    m_First.qwStarts = qwStarts & (qwStarts - 1);
    const unsigned nRest = XD_Width - 1 - nBegin;
    const uint64_t qwBreaks = Window(m_First.qwBreaks, m_Second.qwBreaks, nBegin, nRest);
    if (!qwBreaks) [[unlikely]]
      return ScanLongLine(nBegin) && TakeLine(pLine);
    char* const pBegin = m_pBlock + nBegin;
    SetLine(pLine, pBegin, pBegin + std::countr_zero(qwBreaks));
    ReadMarks(pLine, pBegin, Window(m_First.qwMarks, m_Second.qwMarks, nBegin, nRest) & ((qwBreaks & (0 - qwBreaks)) - 1));
    return true;
  }
  // A line that runs past the XD_Width bytes from its start, at m_pBlock + nBegin, into m_Line:
  // read a block at a time up to its end, the file read on if it runs past what is read.  False
  // when the file cannot be read on.
  bool ScanLongLine(unsigned nBegin);
  // The first line after the blocks read, into m_Line: of the next line of the text file or the
  // next piece of the open file.  False at the end.
  bool NextPart();
  // The line the paths out of line leave in m_Line, a field at a time; true.
  bool TakeLine(XS_Line* pLine) const {
    pLine->pBegin = m_Line.pBegin;
    pLine->pEnd = m_Line.pEnd;
    pLine->pTextEnd = m_Line.pTextEnd;
    pLine->pEqual = m_Line.pEqual;
    pLine->pBracket = m_Line.pBracket;
    pLine->bClose = m_Line.bClose;
    return true;
  }
  // Takes the marks of the window's bytes into the line, up to where its text ends (a NUL or a
  // comment's "//") if it ends among them.  Up to the first '=', every mark counts; after it only
  // where the text ends.
  void ReadMarks(XS_Line* pLine, char* pWindow, uint64_t qwMarks) const {
    for (; qwMarks; qwMarks &= qwMarks - 1) {
      char* p = pWindow + std::countr_zero(qwMarks);
      if (*p == '=') {
        if (!pLine->pEqual) pLine->pEqual = p;
      } else if (*p == '[') {
        if (!pLine->pEqual && !pLine->pBracket) pLine->pBracket = p;
      } else if (*p == '}') {
        if (!pLine->pEqual) pLine->bClose = true;
      } else if (*p == '\0' || (p + 1 != m_pEnd && p[1] == '/')) {
        pLine->pTextEnd = p;
        return;
      }
    }
  }
  // The line from pBegin runs past the end of the piece: reads the file on to its end, and scans it
  // again into m_Line.  False when the file cannot be read.
  bool ReadLineOn(const char* pBegin);
  // No line after a read that failed or came short; false.
  bool ReadFailed();
  // Keeps the unread text from pKeep on and reads the next piece of the file after it.
  void ReadPiece(const char* pKeep);

  // The two blocks the lines are read from, the first at m_pBlock.
  char* m_pBlock;
  XS_Block m_First;
  XS_Block m_Second;
  char* m_pEnd;
  XS_Line m_Line;
  XC_IOTextFile* m_pTextFile;
  std::string m_FileLine;
  HANDLE m_hFile;
  DWORD m_dwFileLeft;
  bool m_bReadFailed;
  std::unique_ptr<char[]> m_pPiece;
  size_t m_nPieceRoom;
};
