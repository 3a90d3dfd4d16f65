// The lines a text node loads from: those of a text file, lines found one at a time in a text
// being loaded, so that no list of its lines is made, or those of an open file read a piece at a
// time, so that not even the whole file is held.  Each line comes with the marks the text format
// reads it by, found with its end in the bit masks of the text's window.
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

  // The next non-empty line; false at the end.  Inline: every line of every load comes through here.
  bool Next(XS_Line* pLine) {
    if (m_pTextFile) return NextFileLine(pLine);
    ScanLine(pLine);
    if (pLine->pEnd == m_Marks.Limit() && (pLine->pEnd < m_pEnd || (m_dwFileLeft > 0 && !m_bReadFailed)))
      ReadLineOn(pLine);
    if (pLine->pBegin >= m_pEnd) return false;
    m_pNext = pLine->pEnd < m_pEnd ? pLine->pEnd + 1 : m_pEnd;
    return true;
  }
  // False once a read of the file failed or came short: the lines then end there.
  bool IsReadWhole() const { return !m_bReadFailed; }

  // The first CR or LF in [p, pEnd), or pEnd.
  static const char* FindLineBreak(const char* p, const char* pEnd);
  static const char* SkipLineBreaks(const char* p, const char* pEnd);

private:
  static bool IsLineBreak(char ch) { return ch == '\r' || ch == '\n'; }
  // The line from m_pNext on, its line breaks skipped: its marks, and where it ends (the end of
  // the marks' window when it runs that far).  A line that ends within the sixty-four bytes from
  // m_pNext, as nearly every line does, is read from their bits at once.
  [[gnu::always_inline]] void ScanLine(XS_Line* pLine) {
    const XC_TextMarks::XS_View view = m_Marks.ViewFrom(m_pNext);
    const uint64_t qwText = ~view.qwBreaks;
    const int nBegin = std::countr_zero(qwText);
    const uint64_t qwBreaksAfter = qwText ? view.qwBreaks >> nBegin : 0;
    if (!qwBreaksAfter) [[unlikely]] {
      ScanLongLine(pLine);
      return;
    }
    const int nEnd = nBegin + std::countr_zero(qwBreaksAfter);
    const uint64_t qwLine = LowBits(nEnd) & ~LowBits(nBegin);
    const uint64_t qwTextEnds = view.qwTextEnds & qwLine;
    const int nTextEnd = qwTextEnds ? std::countr_zero(qwTextEnds) : nEnd;
    const uint64_t qwEquals = view.qwEquals & qwLine & LowBits(nTextEnd);
    *pLine = {m_pNext + nBegin, m_pNext + nEnd, m_pNext + nTextEnd,
              qwEquals ? m_pNext + std::countr_zero(qwEquals) : nullptr, nullptr, false};
    if (!qwEquals) FindBracketAndClose(pLine);
  }
  // The bits below the nth.
  static uint64_t LowBits(int n) { return (uint64_t{1} << n) - 1; }
  // ScanLine for a line longer than the view, or one that runs to the end of the window.
  void ScanLongLine(XS_Line* pLine);
  // The first '[' and whether a '}' is in the text of a line without '='.
  static void FindBracketAndClose(XS_Line* pLine);
  // A line of the text file, in a copy of its own.
  bool NextFileLine(XS_Line* pLine);
  // The line runs to the end of the marks' window: reads the file on to the line's end when it
  // runs to the end of what is read, starts the window at the line, and scans it again.
  void ReadLineOn(XS_Line* pLine);
  // Keeps the unread text from pKeep on and reads the next piece of the file after it; m_pNext is
  // then where the kept text starts.
  void ReadPiece(char* pKeep);

  XC_IOTextFile* m_pTextFile;
  std::string m_FileLine;
  char* m_pNext;
  char* m_pEnd;
  XC_TextMarks m_Marks;
  HANDLE m_hFile;
  DWORD m_dwFileLeft;
  bool m_bReadFailed;
  std::unique_ptr<char[]> m_pPiece;
  size_t m_nPieceRoom;
};
