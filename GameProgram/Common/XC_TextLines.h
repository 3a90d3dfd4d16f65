// The lines a text node loads from: those of a text file, lines found one at a time in a text
// being loaded, so that no list of its lines is made, or those of an open file read a piece at a
// time, so that not even the whole file is held.  Each line comes with the marks the text format
// reads it by, found in the same pass over its bytes as its end.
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
  [[gnu::always_inline]] bool Next(XS_Line* pLine) {
    if (m_pTextFile) return NextFileLine(pLine);
    ScanLine(pLine);
    if (pLine->pEnd == m_pEnd && m_dwFileLeft > 0 && !m_bReadFailed) ReadLineOn(pLine);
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
  // The line from m_pNext on, its line breaks skipped: its marks, and where it ends (m_pEnd when it
  // runs to the end of what is read).  Its bytes are classified sixteen at a time; a line usually
  // fits in one or two such steps and holds a single mark.
  [[gnu::always_inline]] void ScanLine(XS_Line* pLine) {
    char* p = m_pNext;
    XC_TextMarks::XS_Found found = XC_TextMarks::Find(p, m_pEnd);
    unsigned nSkip = static_cast<unsigned>(std::countr_one(found.dwBreaks));
    while (nSkip >= XC_TextMarks::XD_Width) {
      if (m_pEnd - p <= static_cast<ptrdiff_t>(XC_TextMarks::XD_Width)) {
        *pLine = {m_pEnd, m_pEnd, m_pEnd, nullptr, nullptr, false};
        return;
      }
      p += XC_TextMarks::XD_Width;
      found = XC_TextMarks::Find(p, m_pEnd);
      nSkip = static_cast<unsigned>(std::countr_one(found.dwBreaks));
    }
    *pLine = {p + nSkip, m_pEnd, m_pEnd, nullptr, nullptr, false};
    uint32_t dwFrom = ~0u << nSkip;
    bool bInText = true;
    for (;;) {
      const uint32_t dwBreaks = found.dwBreaks & dwFrom;
      uint32_t dwMarks = found.dwMarks & dwFrom & (dwBreaks ? (dwBreaks & (0u - dwBreaks)) - 1 : ~0u);
      for (; bInText && dwMarks; dwMarks &= dwMarks - 1) bInText = ReadMark(pLine, p + std::countr_zero(dwMarks));
      if (dwBreaks) {
        pLine->pEnd = p + std::countr_zero(dwBreaks);
        if (bInText) pLine->pTextEnd = pLine->pEnd;
        return;
      }
      p += XC_TextMarks::XD_Width;
      dwFrom = ~0u;
      found = XC_TextMarks::Find(p, m_pEnd);
    }
  }
  // Takes a mark of the line's text into the line; false when the text ends there (a NUL or a
  // comment's "//").  Up to the first '=', every mark counts; after it only where the text ends.
  bool ReadMark(XS_Line* pLine, char* p) const {
    switch (*p) {
      case '=':
        if (!pLine->pEqual) pLine->pEqual = p;
        return true;
      case '[':
        if (!pLine->pEqual && !pLine->pBracket) pLine->pBracket = p;
        return true;
      case '}':
        if (!pLine->pEqual) pLine->bClose = true;
        return true;
      case '/':
        if (p + 1 == m_pEnd || p[1] != '/') return true;
        break;
      default: break;
    }
    pLine->pTextEnd = p;
    return false;
  }
  // A line of the text file, in a copy of its own.
  bool NextFileLine(XS_Line* pLine);
  // The line runs to the end of the piece: reads the file on to its end, and scans it again.
  void ReadLineOn(XS_Line* pLine);
  // Keeps the unread text from pKeep on and reads the next piece of the file after it.
  void ReadPiece(const char* pKeep);

  // m_pNext and m_pEnd are kept apart: side by side, the compiler reads them as one 16-byte load
  // just after m_pNext is stored, which waits on that store once per line.
  char* m_pNext;
  XC_IOTextFile* m_pTextFile;
  char* m_pEnd;
  std::string m_FileLine;
  HANDLE m_hFile;
  DWORD m_dwFileLeft;
  bool m_bReadFailed;
  std::unique_ptr<char[]> m_pPiece;
  size_t m_nPieceRoom;
};
