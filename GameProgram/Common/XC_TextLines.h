// The lines a text node loads from: those of a text file, lines found one at a time in a text
// being loaded, so that no list of its lines is made, or those of an open file read a piece at a
// time, so that not even the whole file is held.  Each line comes with the marks the text format
// reads it by, found in the same pass over its bytes as its end.
#pragma once

#include <cstddef>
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
  // A line's text ends with the line, or at a NUL or a comment's "//".
  static bool IsTextEnd(const char* p, const char* pEnd) {
    return p == pEnd || IsLineBreak(*p) || *p == '\0' || (*p == '/' && p + 1 < pEnd && p[1] == '/');
  }
  // The line from m_pNext on, its line breaks skipped: its marks, and where it ends (m_pEnd when it
  // runs to the end of what is read).
  [[gnu::always_inline]] void ScanLine(XS_Line* pLine) {
    char* pBegin = m_pNext;
    char* p = m_Marks.Next();
    for (; p == pBegin && p < m_pEnd && IsLineBreak(*p); p = m_Marks.Next()) ++pBegin;
    *pLine = {pBegin, m_pEnd, m_pEnd, nullptr, nullptr, false};
    // Up to the first '=', every mark counts; after it only where the text ends.
    for (; !IsTextEnd(p, m_pEnd); p = m_Marks.Next()) {
      if (pLine->pEqual) continue;
      if (*p == '=') pLine->pEqual = p;
      if (*p == '[' && !pLine->pBracket) pLine->pBracket = p;
      if (*p == '}') pLine->bClose = true;
    }
    pLine->pTextEnd = p;
    while (p < m_pEnd && !IsLineBreak(*p)) p = m_Marks.Next();
    pLine->pEnd = p;
  }
  // A line of the text file, in a copy of its own.
  bool NextFileLine(XS_Line* pLine);
  // The line runs to the end of the piece: reads the file on to its end, and scans it again.
  void ReadLineOn(XS_Line* pLine);
  // Keeps the unread text from pKeep on and reads the next piece of the file after it.
  void ReadPiece(const char* pKeep);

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
