// The baselines of the text-loading benchmarks, written apart from the project's own code: read a
// file whole into a new buffer, as a load does, and walk it line by line; split each line into its
// name and value; parse the numbers of the values.
#pragma once

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

namespace BenchRatio {

// Hands every non-empty line of the file on; gives their number (0 when the file cannot be read).
template <class OnLine>
size_t ReadLines(const char* szPath, OnLine onLine) {
  FILE* pFile = fopen(szPath, "rb");
  if (!pFile) return 0;
  fseek(pFile, 0, SEEK_END);
  const size_t nSize = static_cast<size_t>(ftell(pFile));
  fseek(pFile, 0, SEEK_SET);
  const std::unique_ptr<char[]> pBuffer(new char[nSize]);
  benchmark::DoNotOptimize(fread(pBuffer.get(), 1, nSize, pFile));
  fclose(pFile);
  size_t nLines = 0;
  size_t nPos = 0;
  while (nPos < nSize) {
    const size_t nStart = nPos;
    while (nPos < nSize && pBuffer[nPos] != '\r' && pBuffer[nPos] != '\n') ++nPos;
    if (nPos > nStart) {
      onLine(std::string_view(pBuffer.get() + nStart, nPos - nStart));
      ++nLines;
    }
    ++nPos;
  }
  return nLines;
}

// The number of non-empty lines.
inline size_t ReadAndSplitLines(const char* szPath) {
  return ReadLines(szPath, [](std::string_view line) { benchmark::DoNotOptimize(line); });
}

inline std::string_view TrimBlanks(std::string_view text) {
  const size_t nFirst = text.find_first_not_of(" \t");
  if (nFirst == std::string_view::npos) return {};
  return text.substr(nFirst, text.find_last_not_of(" \t") + 1 - nFirst);
}

// Cuts a line at its first "=" into a trimmed name and value; false for a line without one.
inline bool SplitNameValue(std::string_view line, std::string_view* pName, std::string_view* pValue) {
  const size_t nEqual = line.find('=');
  if (nEqual == std::string_view::npos) return false;
  *pName = TrimBlanks(line.substr(0, nEqual));
  *pValue = TrimBlanks(line.substr(nEqual + 1));
  return true;
}

// The number of lines; each line with a "=" is split into its name and value.
inline size_t ReadAndSplitNameValue(const char* szPath) {
  return ReadLines(szPath, [](std::string_view line) {
    std::string_view name, value;
    if (SplitNameValue(line, &name, &value)) {
      benchmark::DoNotOptimize(name);
      benchmark::DoNotOptimize(value);
    }
  });
}

// Every value split off its name and read as numbers separated by blanks or commas, which are
// appended to pNumbers; gives the number of lines.
inline size_t ReadAndParseNumbers(const char* szPath, std::vector<float>* pNumbers) {
  return ReadLines(szPath, [pNumbers](std::string_view line) {
    std::string_view name, value;
    if (!SplitNameValue(line, &name, &value)) return;
    const char* p = value.data();
    const char* const pEnd = p + value.size();
    while (p < pEnd) {
      float fNumber = 0;
      const std::from_chars_result result = std::from_chars(p, pEnd, fNumber);
      if (result.ec == std::errc()) pNumbers->push_back(fNumber);
      p = result.ptr == p ? p + 1 : result.ptr;
    }
  });
}

}  // namespace BenchRatio
