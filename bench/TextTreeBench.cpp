// Loading a text tree of about 5 MB, against a plain pass over the same file (read it whole and
// split it into lines) measured in the same run.  Prints the ratio of the two; the goal is 4 or less.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameProgram/Common/XC_TextTree.h"

namespace {

constexpr size_t XD_TreeBytes = 5 * 1024 * 1024;

// Scene-like content: objects with typed leaves, nested parts, comments and Big5 names.
std::string MakeTreeText() {
  std::string strText;
  char szLine[256];
  for (int nObject = 0; strText.size() < XD_TreeBytes; ++nObject) {
    snprintf(szLine, sizeof(szLine),
             "\r\n[Object%d]\r\n{\r\n\tszName = 長劍%d\r\n\tszAniName = Ani\\Hero%d.ant\r\n"
             "\tfFrameTime = %f\r\n\tbLoop = %d\r\n\txyzPosition = %f , %f , %f\r\n"
             "\trgbaColor = 255 , %d , 0 , 255\r\n\tnHP = %d // base value\r\n",
             nObject, nObject, nObject % 97, 0.05f * (nObject % 7), nObject & 1, 1.5f * nObject, -2.0f, 0.25f * nObject,
             nObject % 256, 100 + nObject % 900);
    strText += szLine;
    for (int nPart = 0; nPart < 3; ++nPart) {
      snprintf(szLine, sizeof(szLine),
               "\r\n\t[Part]\r\n\t{\r\n\t\tdwIndex = 0x%x\r\n\t\tstrTexture = texture\\part%d.bmp\r\n"
               "\t\tfScale = %f\r\n\t}\r\n",
               nPart, nPart, 1.0f + nPart);
      strText += szLine;
    }
    strText += "}\r\n";
  }
  return strText;
}

class TreeFile {
public:
  TreeFile() : m_strPath((std::filesystem::temp_directory_path() / ("TextTreeBench-" + std::to_string(getpid()) + ".txt")).string()) {
    std::ofstream(m_strPath, std::ios::binary) << MakeTreeText();
  }
  ~TreeFile() { std::filesystem::remove(m_strPath); }
  const char* Path() const { return m_strPath.c_str(); }

private:
  std::string m_strPath;
};

const TreeFile& SharedFile() {
  static const TreeFile file;
  return file;
}

// Reads the file into a new buffer, as a load does, and walks it line by line.
void BM_ReadAndSplitLines(benchmark::State& state) {
  size_t nLines = 0;
  for (auto _ : state) {
    FILE* pFile = fopen(SharedFile().Path(), "rb");
    fseek(pFile, 0, SEEK_END);
    const size_t nSize = static_cast<size_t>(ftell(pFile));
    fseek(pFile, 0, SEEK_SET);
    const std::unique_ptr<char[]> pBuffer(new char[nSize]);
    benchmark::DoNotOptimize(fread(pBuffer.get(), 1, nSize, pFile));
    fclose(pFile);
    nLines = 0;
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
  }
  state.counters["lines"] = static_cast<double>(nLines);
}

// A fresh tree each time; only the load is timed, not the freeing of the tree loaded before.
void BM_TextTreeLoadFile(benchmark::State& state) {
  for (auto _ : state) {
    auto pTree = std::make_unique<XC_TextTree>();
    if (FAILED(pTree->LoadFile(SharedFile().Path()))) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(pTree->GetChildNodeCount());
    state.PauseTiming();
    pTree.reset();
    state.ResumeTiming();
  }
}

double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

// Repeated, and the fastest run of each counts: other work on the machine only ever adds time.
BENCHMARK(BM_ReadAndSplitLines)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_TextTreeLoadFile)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Fastest);

// Keeps the fastest time of each benchmark to print their ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
        m_Times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> m_Times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto itBase = reporter.m_Times.find("BM_ReadAndSplitLines");
  const auto itLoad = reporter.m_Times.find("BM_TextTreeLoadFile");
  if (itBase != reporter.m_Times.end() && itLoad != reporter.m_Times.end() && itBase->second > 0)
    printf("text tree load / read and split lines = %.2f (goal: 4 or less)\n", itLoad->second / itBase->second);
  benchmark::Shutdown();
  return 0;
}
