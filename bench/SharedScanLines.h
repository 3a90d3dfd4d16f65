// A plain split of a text into the format's lines on one shared scan: sixty-four bytes at a time
// are looked at once, into a mask of their line breaks and one of their marks ('=', '[', '}', '/'
// and NUL), and the three or four lines those bytes hold are all read from the two masks.  The text
// tree benchmark's floor: the fastest plain split of the format, the one the tree's reader makes.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <string_view>

#include "GameProgram/Common/XC_TextMarks.h"
#include "bench/ReadAndSplitLines.h"

namespace BenchRatio {

// A line, [pBegin, pEnd), its text up to its comment's "//" or NUL, its first '=', its first '['
// before that and whether a '}' comes before it (absent marks are null).
struct ScannedLine {
  const char* pBegin;
  const char* pEnd;
  const char* pTextEnd;
  const char* pEqual;
  const char* pBracket;
  bool bClose;
};

// Takes the mark at p into the line; false when its text ends there.
inline bool TakeMark(ScannedLine* pLine, const char* p, const char* pEnd) {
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
      if (p + 1 == pEnd || p[1] != '/') return true;
      break;
    default: break;
  }
  pLine->pTextEnd = p;
  return false;
}

// Hands every non-empty line of the text on, in order.
template <class OnLine>
void ForEachScannedLine(std::string_view text, OnLine onLine) {
  const char* const pEnd = text.data() + text.size();
  ScannedLine line{};
  bool bInLine = false;
  bool bInText = false;
  for (const char* pBlock = text.data(); pBlock < pEnd; pBlock += XC_TextMarks::XD_Width) {
    const XC_TextMarks::XS_Found found = XC_TextMarks::Find(pBlock, pEnd);
    // The places of the block read so far.
    uint64_t qwRead = 0;
    for (;;) {
      if (!bInLine) {
        const uint64_t qwText = ~(found.qwBreaks | qwRead);
        if (!qwText) break;
        line = {pBlock + std::countr_zero(qwText), nullptr, nullptr, nullptr, nullptr, false};
        qwRead |= (qwText & (0 - qwText)) - 1;
        bInLine = bInText = true;
      }
      const uint64_t qwBreaks = found.qwBreaks & ~qwRead;
      const uint64_t qwBefore = qwBreaks ? (qwBreaks & (0 - qwBreaks)) - 1 : ~uint64_t{0};
      for (uint64_t qwMarks = found.qwMarks & ~qwRead & qwBefore; bInText && qwMarks; qwMarks &= qwMarks - 1)
        bInText = TakeMark(&line, pBlock + std::countr_zero(qwMarks), pEnd);
      if (!qwBreaks) break;
      line.pEnd = pBlock + std::countr_zero(qwBreaks);
      if (bInText) line.pTextEnd = line.pEnd;
      onLine(line);
      bInLine = false;
      qwRead |= qwBreaks ^ (qwBreaks - 1);
    }
  }
  // The text ends on a whole block, inside a line.
  if (bInLine) {
    line.pEnd = pEnd;
    if (bInText) line.pTextEnd = pEnd;
    onLine(line);
  }
}

// The text of [pBegin, pEnd) without its leading and trailing blanks.
inline std::string_view ScannedText(const char* pBegin, const char* pEnd) {
  return TrimBlanks(std::string_view(pBegin, static_cast<size_t>(pEnd - pBegin)));
}

// Every name and value of the file, read whole and split on one shared scan; false when it cannot be
// read.
template <class OnPair>
bool ReadScannedNameValues(const char* szPath, OnPair onPair) {
  size_t nSize = 0;
  const std::unique_ptr<char[]> pText = ReadWholeFile(szPath, &nSize);
  if (!pText) return false;
  ForEachScannedLine(std::string_view(pText.get(), nSize), [&onPair](const ScannedLine& line) {
    if (line.pEqual) onPair(ScannedText(line.pBegin, line.pEqual), ScannedText(line.pEqual + 1, line.pTextEnd));
  });
  return true;
}

}  // namespace BenchRatio
