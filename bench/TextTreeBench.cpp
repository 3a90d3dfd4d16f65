// Loading a text tree of about 5 MB, against a plain pass over the same file (read it whole and
// split it into lines) measured in the same run.  Prints the ratio of the two; the goal is 4 or less.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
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

void BM_ReadAndSplitLines(benchmark::State& state) {
  std::vector<char> buffer;
  std::vector<std::string_view> lines;
  for (auto _ : state) {
    FILE* pFile = fopen(SharedFile().Path(), "rb");
    fseek(pFile, 0, SEEK_END);
    buffer.resize(static_cast<size_t>(ftell(pFile)));
    fseek(pFile, 0, SEEK_SET);
    benchmark::DoNotOptimize(fread(buffer.data(), 1, buffer.size(), pFile));
    fclose(pFile);
    lines.clear();
    size_t nPos = 0;
    while (nPos < buffer.size()) {
      const size_t nStart = nPos;
      while (nPos < buffer.size() && buffer[nPos] != '\r' && buffer[nPos] != '\n') ++nPos;
      if (nPos > nStart) lines.emplace_back(buffer.data() + nStart, nPos - nStart);
      ++nPos;
    }
    benchmark::DoNotOptimize(lines.data());
  }
  state.counters["lines"] = static_cast<double>(lines.size());
}

// A fresh tree each time, destroyed inside the measured loop: the whole cost of having read it.
void BM_TextTreeLoadFile(benchmark::State& state) {
  for (auto _ : state) {
    XC_TextTree tree;
    if (FAILED(tree.LoadFile(SharedFile().Path()))) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(tree.GetChildNodeCount());
  }
}

BENCHMARK(BM_ReadAndSplitLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextTreeLoadFile)->Unit(benchmark::kMillisecond);

// Keeps the real time per iteration of each benchmark to print their ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) m_Times[run.benchmark_name()] = run.GetAdjustedRealTime();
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
