// Loading a full 1024 x 1024 floor grid from its text file as a scene does (the grid reads its
// section cell by cell while the text is parsed), against a plain read of the same file into cells
// allocated once, measured in the same rounds, with the split into lines and a whole text tree's
// load of the file beside it.  Before timing, the loaded grid is saved again and
// must give the same bytes, and the plain read must give the loaded values.  Prints the ratio of
// the load to the plain read; the goal is 2 or less.
#include "bench/BenchDevice.h"
#include "bench/BenchRatio.h"
#include "bench/ReadAndSplitLines.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "GameProgram/Scene/XC_FloorerSectionReader.h"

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

// As a scene loads it: the grid reads its section while the text is parsed.
HRESULT LoadGrid(XC_Floorer& Floorer) {
  XC_TextTree tree;
  XC_FloorerSectionReader section(&Floorer);
  if (FAILED(tree.LoadFile(SharedFile().Path(), &section))) return E_FAIL;
  return section.HasRead() && Floorer.GetFloorsCount() > 0 ? S_OK : E_FAIL;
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

// The plain read gives every cell the loader gives: the floor is measured doing the same job.
bool FloorReadsAsLoaded() {
  XC_Floorer Floorer;
  BenchRatio::PlainGrid Grid;
  if (FAILED(LoadGrid(Floorer)) || !BenchRatio::ReadGrid(SharedFile().Path(), &Grid)) return false;
  if (Grid.dwWidth != Floorer.GetFloorerWidth() || Grid.dwLength != Floorer.GetFloorerLength()) return false;
  for (DWORD i = 0; i < Grid.nCells; ++i) {
    const BenchRatio::PlainCell& Cell = Grid.pCells[i];
    const DWORD dwThrough[4] = {Floorer.GetThroughSouth(i), Floorer.GetThroughEast(i), Floorer.GetThroughNorth(i),
                                Floorer.GetThroughWest(i)};
    if (static_cast<DWORD>(Floorer.GetFloorPropertyID(i)) != Cell.dwPropertyID ||
        !std::equal(dwThrough, dwThrough + 4, Cell.dwThrough) || Floorer.GetFloorHeight(i) != Cell.fHeights[0])
      return false;
  }
  return true;
}

void BM_ReadAndSplitLines(benchmark::State& state) {
  size_t nLines = 0;
  for (auto _ : state) nLines = BenchRatio::ReadAndSplitLines(SharedFile().Path());
  state.counters["lines"] = static_cast<double>(nLines);
}

void BM_ReadGrid(benchmark::State& state) {
  for (auto _ : state) {
    BenchRatio::PlainGrid Grid;
    if (!BenchRatio::ReadGrid(SharedFile().Path(), &Grid)) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(Grid.pCells.get());
  }
}

// The whole file built as a text tree, the way the grid was read before it read its own section.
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
  BenchRatio::Initialize(&argc, argv);
  BenchDevice Device(64, 64);
  if (!Device.pDevice) {
    printf("no device\n");
    return 1;
  }
  const bool bSavedEqual = SavesBackEqual();
  const bool bFloorEqual = FloorReadsAsLoaded();
  printf("%u x %u grid saved and reloaded equal: %s; the plain read gives the loaded cells: %s\n", XD_Side, XD_Side,
         bSavedEqual ? "yes" : "NO", bFloorEqual ? "yes" : "NO");
  if (!bSavedEqual || !bFloorEqual) return 1;
  BenchRatio::Register("BM_ReadAndSplitLines", BM_ReadAndSplitLines);
  BenchRatio::Register("BM_ReadGrid", BM_ReadGrid);
  BenchRatio::Register("BM_TextTreeLoad", BM_TextTreeLoad);
  BenchRatio::Register("BM_FloorerLoad", BM_FloorerLoad);
  const BenchRatio::Rounds rounds = BenchRatio::RunRounds();
  BenchRatio::PrintRatio(rounds, "BM_FloorerLoad", "BM_ReadGrid", "floor grid load / plain read of the grid into cells", 2);
  benchmark::Shutdown();
  return rounds.m_bFailed ? 1 : 0;
}
