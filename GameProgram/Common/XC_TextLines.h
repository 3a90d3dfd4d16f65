// The lines a text node loads from: those of a text file, or lines cut one at a time from a text
// being loaded, so that no list of its lines is made.
#pragma once

#include <cstddef>
#include <string>

class XC_IOTextFile;

class XC_TextLines {
public:
  explicit XC_TextLines(XC_IOTextFile* pTextFile);
  // The text's bytes and one more, which ends the last line; the lines are cut in place.
  XC_TextLines(char* pText, size_t nSize);

  // The next non-empty line, NUL-terminated; null at the end.  The reader may write into it: a
  // text's line is cut in place, a file's line is a copy (the file keeps its own).
  char* Next();

  // The first CR or LF in [p, pEnd), or pEnd.
  static const char* FindLineBreak(const char* p, const char* pEnd);
  static const char* SkipLineBreaks(const char* p, const char* pEnd);

private:
  XC_IOTextFile* m_pTextFile;
  std::string m_FileLine;
  char* m_pNext;
  char* m_pEnd;
};
