// The lines a text node loads from: those of a text file, lines cut one at a time from a text
// being loaded, so that no list of its lines is made, or those of an open file read a piece at a
// time, so that not even the whole file is held.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "Platform/Win32/Windows.h"

class XC_IOTextFile;

class XC_TextLines {
public:
  explicit XC_TextLines(XC_IOTextFile* pTextFile);
  // The text's bytes and one more, which ends the last line; the lines are cut in place.
  XC_TextLines(char* pText, size_t nSize);
  // The next dwSize bytes of the open file.
  XC_TextLines(DWORD dwSize, HANDLE hFile);

  // The next non-empty line, NUL-terminated; null at the end.  The reader may write into it: a
  // text's line is cut in place, a file's line is a copy (the file keeps its own).
  char* Next();
  // False once a read of the file failed or came short: the lines then end there.
  bool IsReadWhole() const { return !m_bReadFailed; }

  // The first CR or LF in [p, pEnd), or pEnd.
  static const char* FindLineBreak(const char* p, const char* pEnd);
  static const char* SkipLineBreaks(const char* p, const char* pEnd);

private:
  // Keeps the unread text from pKeep on and reads the next piece of the file after it.
  void ReadPiece(const char* pKeep);

  XC_IOTextFile* m_pTextFile;
  std::string m_FileLine;
  char* m_pNext;
  char* m_pEnd;
  HANDLE m_hFile;
  DWORD m_dwFileLeft;
  bool m_bReadFailed;
  std::unique_ptr<char[]> m_pPiece;
  size_t m_nPieceRoom;
};
