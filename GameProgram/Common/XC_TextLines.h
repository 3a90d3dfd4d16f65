// The lines a text node loads from: those of a text file, or lines cut one at a time from a text
// that a tree keeps for as long as its leaves, which then point into it instead of copying it.
#pragma once

#include <cstddef>

class XC_IOTextFile;

class XC_TextLines {
public:
  explicit XC_TextLines(XC_IOTextFile* pTextFile);
  // The text's bytes and one more, which ends the last line; the lines are cut in place.
  XC_TextLines(char* pText, size_t nSize);

  // The next non-empty line, NUL-terminated; null at the end.  Only a kept text may be written:
  // a text file's lines are read as they are.
  char* Next();
  // True when the lines are the kept text's own bytes, which the loaded tree may point into.
  bool IsKeptText() const { return m_pTextFile == nullptr; }

  // The first CR or LF in [p, pEnd), or pEnd.
  static const char* FindLineBreak(const char* p, const char* pEnd);
  static const char* SkipLineBreaks(const char* p, const char* pEnd);

private:
  XC_IOTextFile* m_pTextFile;
  char* m_pNext;
  char* m_pEnd;
};
