// Loading a full 1024 x 1024 floor grid (a text tree file and the grid built from it), against a
// plain pass over the same file (read it whole, split each line into name and value and parse the
// value's numbers) measured in the same run, with the split into lines and the tree's own load
// beside it.  Before timing, the loaded grid is saved again and must give the same bytes.  Prints
// the load time and its ratio to the parse; the goal is 2 or less.
#include "bench/BenchDevice.h"
#include "bench/BenchRatio.h"
#include "bench/ReadAndSplitLines.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/Scene/XC_Floorer.h"

namespace {

constexpr DWORD XD_Side = 1024;

// A "[Floorer+]" grid as the game saves it, with a property, passabilities and heights per cell.
std::string MakeGridText() {
  std::string strText = "\r\n[Floorer+]\r\n{\r\n\tdwWidth = " + std::to_string(XD_Side) +
                        "\r\n\tdwLength = " + std::to_string(XD_Side) + "\r\n";
  char szCell[512];
  for (DWORD i = 0; i < XD_Side * XD_Side; ++i) {
    const float fHeight = 0.125f * static_cast<float>(i % 37);
    snprintf(szCell, sizeof(szCell),
             "\r\n\t[Floor%03u]\r\n\t{\r\n\t\tdwPropertyID = %u\r\n\t\tdwThrough_SOUTH = %u\r\n"
             "\t\tdwThrough_EAST = 0\r\n\t\tdwThrough_NORTH = 1\r\n\t\tdwThrough_WEST = %u\r\n"
             "\t\tvec = %f %f %f %f %f \r\n\t}\r\n",
             i, i % 9, i % 2, i % 3, fHeight, fHeight + 0.25f, fHeight + 0.5f, fHeight + 0.75f, fHeight + 1.0f);
    strText += szCell;
  }
  return strText + "}\r\n";
}

std::string TempPath(const char* szName) {
  return (std::filesystem::temp_directory_path() / (szName + std::to_string(getpid()) + ".txt")).string();
}

std::string ReadWhole(const std::string& strPath) {
  std::ifstream File(strPath, std::ios::binary);
  std::ostringstream Text;
  Text << File.rdbuf();
  return Text.str();
}

class GridFile {
public:
  GridFile() : m_strPath(TempPath("FloorerBench-")) { std::ofstream(m_strPath, std::ios::binary) << MakeGridText(); }
  ~GridFile() { std::filesystem::remove(m_strPath); }
  const char* Path() const { return m_strPath.c_str(); }

private:
  std::string m_strPath;
};

const GridFile& SharedFile() {
  static const GridFile file;
  return file;
}

HRESULT LoadGrid(XC_Floorer& Floorer) {
  XC_TextTree tree;
  if (FAILED(tree.LoadFile(SharedFile().Path()))) return E_FAIL;
  return Floorer.LoadFromTextTree(tree.FindChildNode("[Floorer+]"));
}

// The grid loaded, saved into a new file and compared with the one it came from.
bool SavesBackEqual() {
  XC_Floorer Floorer;
  if (FAILED(LoadGrid(Floorer))) return false;
  XC_TextTree tree;
  if (FAILED(Floorer.SaveToTextTree(tree.CreateChildNode("[Floorer+]")))) return false;
  const std::string strSaved = TempPath("FloorerBenchSaved-");
  const bool bSaved = SUCCEEDED(tree.Save(strSaved.c_str()));
  const bool bEqual = bSaved && ReadWhole(strSaved) == ReadWhole(SharedFile().Path());
  std::filesystem::remove(strSaved);
  return bEqual;
}

void BM_ReadAndSplitLines(benchmark::State& state) {
  size_t nLines = 0;
  for (auto _ : state) nLines = BenchRatio::ReadAndSplitLines(SharedFile().Path());
  state.counters["lines"] = static_cast<double>(nLines);
}

void BM_ReadAndParseNumbers(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<float> numbers;
    benchmark::DoNotOptimize(BenchRatio::ReadAndParseNumbers(SharedFile().Path(), &numbers));
    // Ten numbers a cell, two for the grid.
    if (numbers.size() != 10 * XD_Side * XD_Side + 2) state.SkipWithError("parse failed");
  }
}

// The text tree alone, to tell its share of the grid's load.
void BM_TextTreeLoad(benchmark::State& state) {
  for (auto _ : state) {
    auto pTree = std::make_unique<XC_TextTree>();
    if (FAILED(pTree->LoadFile(SharedFile().Path()))) state.SkipWithError("load failed");
    state.PauseTiming();
    pTree.reset();
    state.ResumeTiming();
  }
}

// Only the load is timed, not the freeing of the grid loaded before.
void BM_FloorerLoad(benchmark::State& state) {
  for (auto _ : state) {
    auto pFloorer = std::make_unique<XC_Floorer>();
    if (FAILED(LoadGrid(*pFloorer))) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(pFloorer->GetFloorsCount());
    state.PauseTiming();
    pFloorer.reset();
    state.ResumeTiming();
  }
}

}  // namespace

int main(int argc, char** argv) {
  BenchDevice Device(64, 64);
  if (!Device.pDevice) {
    printf("no device\n");
    return 1;
  }
  printf("%u x %u grid saved and reloaded equal: %s\n", XD_Side, XD_Side, SavesBackEqual() ? "yes" : "NO");
  BenchRatio::Register("BM_ReadAndSplitLines", BM_ReadAndSplitLines);
  BenchRatio::Register("BM_ReadAndParseNumbers", BM_ReadAndParseNumbers);
  BenchRatio::Register("BM_TextTreeLoad", BM_TextTreeLoad);
  BenchRatio::Register("BM_FloorerLoad", BM_FloorerLoad);
  benchmark::Initialize(&argc, argv);
  BenchRatio::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double dBase = reporter.m_Times["BM_ReadAndParseNumbers"];
  const double dLoad = reporter.m_Times["BM_FloorerLoad"];
  if (dBase > 0) printf("floor grid load = %.0f ms = %.2f x read and parse numbers (goal: 2 or less)\n", dLoad, dLoad / dBase);
  benchmark::Shutdown();
  return 0;
}
