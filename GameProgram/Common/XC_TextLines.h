// The lines a text node loads from: those of a text file, or lines cut one at a time from a text
// being loaded, so that no list of its lines is made.
#pragma once

#include <cstddef>

class XC_IOTextFile;

class XC_TextLines {
public:
  explicit XC_TextLines(XC_IOTextFile* pTextFile);
  // The text's bytes and one more, which ends the last line; the lines are cut in place.
  XC_TextLines(char* pText, size_t nSize);

  // The next non-empty line, NUL-terminated; null at the end.  Loads only read it.
  char* Next();

  // The first CR or LF in [p, pEnd), or pEnd.
  static const char* FindLineBreak(const char* p, const char* pEnd);
  static const char* SkipLineBreaks(const char* p, const char* pEnd);

private:
  XC_IOTextFile* m_pTextFile;
  char* m_pNext;
  char* m_pEnd;
};
