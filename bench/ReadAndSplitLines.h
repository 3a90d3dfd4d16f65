// The baseline of the text-loading benchmarks: read a file whole into a new buffer, as a load does,
// and walk it line by line.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string_view>

namespace BenchRatio {

// The number of non-empty lines.
inline size_t ReadAndSplitLines(const char* szPath) {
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
      const std::string_view line(pBuffer.get() + nStart, nPos - nStart);
      benchmark::DoNotOptimize(line);
      ++nLines;
    }
    ++nPos;
  }
  return nLines;
}

}  // namespace BenchRatio
