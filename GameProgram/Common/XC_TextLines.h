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

  // The next non-empty line; false at the end.
  bool Next(XS_Line* pLine);
  // False once a read of the file failed or came short: the lines then end there.
  bool IsReadWhole() const { return !m_bReadFailed; }

  // The first CR or LF in [p, pEnd), or pEnd.
  static const char* FindLineBreak(const char* p, const char* pEnd);
  static const char* SkipLineBreaks(const char* p, const char* pEnd);

private:
  // The line from m_pNext on, its line breaks skipped: its marks, and where it ends (m_pEnd when it
  // runs to the end of what is read).
  void ScanLine(XS_Line* pLine);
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
