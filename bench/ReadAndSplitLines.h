// The floors of the text-loading benchmarks: what a plain program written for the job does, apart
// from the project's own code.  Read a file whole into a new buffer, as a load does; find the line
// ends and the '=' with memchr; trim by hand; parse a floor grid's numbers into cells allocated
// once from its width and length.  Lines end at LF or CR LF, as the content files do.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace BenchRatio {

// The whole file in a new buffer; null when it cannot be read.
inline std::unique_ptr<char[]> ReadWholeFile(const char* szPath, size_t* pnSize) {
  FILE* pFile = fopen(szPath, "rb");
  if (!pFile) return nullptr;
  fseek(pFile, 0, SEEK_END);
  const size_t nSize = static_cast<size_t>(ftell(pFile));
  fseek(pFile, 0, SEEK_SET);
  std::unique_ptr<char[]> pBuffer(new char[nSize]);
  const bool bRead = fread(pBuffer.get(), 1, nSize, pFile) == nSize;
  fclose(pFile);
  if (!bRead) return nullptr;
  *pnSize = nSize;
  return pBuffer;
}

// Hands every non-empty line of the text on; gives their number.
template <class OnLine>
size_t ForEachLine(std::string_view text, OnLine onLine) {
  const char* p = text.data();
  const char* const pEnd = p + text.size();
  size_t nLines = 0;
  while (p < pEnd) {
    const char* pBreak = static_cast<const char*>(memchr(p, '\n', static_cast<size_t>(pEnd - p)));
    if (!pBreak) pBreak = pEnd;
    const char* pLineEnd = pBreak > p && pBreak[-1] == '\r' ? pBreak - 1 : pBreak;
    if (pLineEnd > p) {
      onLine(std::string_view(p, static_cast<size_t>(pLineEnd - p)));
      ++nLines;
    }
    p = pBreak + 1;
  }
  return nLines;
}

// Every non-empty line of the file; gives their number (0 when the file cannot be read).
template <class OnLine>
size_t ReadLines(const char* szPath, OnLine onLine) {
  size_t nSize = 0;
  const std::unique_ptr<char[]> pBuffer = ReadWholeFile(szPath, &nSize);
  return pBuffer ? ForEachLine(std::string_view(pBuffer.get(), nSize), onLine) : 0;
}

inline bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

inline std::string_view TrimBlanks(std::string_view text) {
  const char* pBegin = text.data();
  const char* pEnd = pBegin + text.size();
  while (pBegin < pEnd && IsBlank(*pBegin)) ++pBegin;
  while (pEnd > pBegin && IsBlank(pEnd[-1])) --pEnd;
  return std::string_view(pBegin, static_cast<size_t>(pEnd - pBegin));
}

// The line up to its "//" comment.
inline std::string_view CutComment(std::string_view line) {
  const char* p = line.data();
  const char* const pEnd = p + line.size();
  while ((p = static_cast<const char*>(memchr(p, '/', static_cast<size_t>(pEnd - p)))) && p + 1 < pEnd) {
    if (p[1] == '/') return std::string_view(line.data(), static_cast<size_t>(p - line.data()));
    ++p;
  }
  return line;
}

// Cuts a line, its comment left out, at its first "=" into a trimmed name and value; false for a
// line without one.
inline bool SplitNameValue(std::string_view line, std::string_view* pName, std::string_view* pValue) {
  line = CutComment(line);
  const char* pEqual = static_cast<const char*>(memchr(line.data(), '=', line.size()));
  if (!pEqual) return false;
  const size_t nEqual = static_cast<size_t>(pEqual - line.data());
  *pName = TrimBlanks(line.substr(0, nEqual));
  *pValue = TrimBlanks(line.substr(nEqual + 1));
  return true;
}

// The number of non-empty lines.
inline size_t ReadAndSplitLines(const char* szPath) {
  return ReadLines(szPath, [](std::string_view) {});
}

// Every name and value of the file; gives the number of lines.
template <class OnPair>
size_t ReadNameValues(const char* szPath, OnPair onPair) {
  return ReadLines(szPath, [&onPair](std::string_view line) {
    std::string_view name, value;
    if (SplitNameValue(line, &name, &value)) onPair(name, value);
  });
}

// One cell of a floor grid as the grid's text gives it.
struct PlainCell {
  uint32_t dwPropertyID;
  uint32_t dwThrough[4];  // south, east, north, west
  float fHeights[5];
};

struct PlainGrid {
  uint32_t dwWidth = 0;
  uint32_t dwLength = 0;
  size_t nCells = 0;
  std::unique_ptr<PlainCell[]> pCells;
};

// The numbers of a text separated by blanks, into pNumbers up to nCount; gives how many were read.
template <class T>
size_t ParseNumbers(std::string_view text, T* pNumbers, size_t nCount) {
  const char* p = text.data();
  const char* const pEnd = p + text.size();
  size_t nRead = 0;
  while (nRead < nCount) {
    while (p < pEnd && IsBlank(*p)) ++p;
    if (p == pEnd) break;
    const std::from_chars_result result = std::from_chars(p, pEnd, pNumbers[nRead]);
    if (result.ec != std::errc()) break;
    ++nRead;
    p = result.ptr;
  }
  return nRead;
}

// A "[Floorer+]" grid file: its width and length, then a node per cell.  The cells are allocated
// once, when the first one starts.
inline bool ReadGrid(const char* szPath, PlainGrid* pGrid) {
  PlainCell* pCell = nullptr;
  PlainCell* pCellsEnd = nullptr;
  const size_t nLines = ReadLines(szPath, [&](std::string_view line) {
    line = TrimBlanks(line);
    if (line.empty()) return;
    if (line.front() == '[') {
      if (!pGrid->pCells) {
        if (pGrid->dwWidth == 0 || pGrid->dwLength == 0) return;
        pGrid->pCells.reset(new PlainCell[size_t{pGrid->dwWidth} * pGrid->dwLength]);
        pCellsEnd = pGrid->pCells.get() + size_t{pGrid->dwWidth} * pGrid->dwLength;
        pCell = pGrid->pCells.get() - 1;
      }
      if (++pCell < pCellsEnd) ++pGrid->nCells;
      return;
    }
    std::string_view name, value;
    if (!SplitNameValue(line, &name, &value)) return;
    uint32_t* pNumber = nullptr;
    if (!pCell) {
      if (name == "dwWidth") pNumber = &pGrid->dwWidth;
      else if (name == "dwLength") pNumber = &pGrid->dwLength;
    } else if (pCell < pCellsEnd) {
      if (name == "vec") ParseNumbers(value, pCell->fHeights, 5);
      else if (name == "dwPropertyID") pNumber = &pCell->dwPropertyID;
      else if (name == "dwThrough_SOUTH") pNumber = &pCell->dwThrough[0];
      else if (name == "dwThrough_EAST") pNumber = &pCell->dwThrough[1];
      else if (name == "dwThrough_NORTH") pNumber = &pCell->dwThrough[2];
      else if (name == "dwThrough_WEST") pNumber = &pCell->dwThrough[3];
    }
    if (pNumber) ParseNumbers(value, pNumber, 1);
  });
  return nLines > 0 && pGrid->nCells == size_t{pGrid->dwWidth} * pGrid->dwLength;
}

}  // namespace BenchRatio
