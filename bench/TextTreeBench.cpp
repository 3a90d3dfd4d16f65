// Loading a text tree of about 5 MB, against a plain pass over the same file (read it whole, split
// it into lines and each line into its name and value) measured in the same run, with the split
// into lines alone beside it.  The load is also measured in growing parts: the file's pieces read,
// the items read from them, and the leaves made from the items without nodes or lists; the
// differences are the load's phases.  A plain load into the tree's shapes (bench/PlainShapedTree.h)
// shows what the shapes themselves cost over the floor, on the floor's own split and on one shared
// scan of the file's bytes as the tree's reader makes.  Freeing a loaded tree is measured beside
// the load.  Prints the ratio of the load to the split into names and values (the goal is 1.3 or
// less), each phase's part of it, the plain shaped loads against the floor and the tree's load
// against them (against the one on a shared scan the goal is 1.15 or less), and the ratio of the
// free to the floor and to the load (the goal is half the load).
#include "bench/BenchRatio.h"
#include "bench/PeakMemory.h"
#include "bench/PlainShapedTree.h"
#include "bench/ReadAndSplitLines.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GameProgram/Common/XC_TextLines.h"
#include "GameProgram/Common/XC_TextReader.h"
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

using Pairs = std::vector<std::pair<std::string, std::string>>;

void CollectLeaves(const XC_TextNode& Node, Pairs* pPairs) {
  for (int i = 0; i < Node.GetLeafCount(); ++i)
    pPairs->emplace_back(Node.GetLeaf(i)->GetName(), Node.GetLeaf(i)->GetValue());
  for (int i = 0; i < Node.GetChildNodeCount(); ++i) CollectLeaves(*Node.GetChildNode(i), pPairs);
}

// The plain split gives the names and values the tree holds: the floor is measured doing the
// same job.
bool FloorReadsAsLoaded() {
  XC_TextTree Tree;
  if (FAILED(Tree.LoadFile(SharedFile().Path()))) return false;
  Pairs Loaded, Split;
  CollectLeaves(Tree, &Loaded);
  BenchRatio::ReadNameValues(SharedFile().Path(), [&Split](std::string_view name, std::string_view value) {
    Split.emplace_back(name, value);
  });
  std::sort(Loaded.begin(), Loaded.end());
  std::sort(Split.begin(), Split.end());
  return !Loaded.empty() && Loaded == Split;
}

void CollectPlainLeaves(const BenchRatio::PlainNode& node, Pairs* pPairs) {
  for (size_t i = 0; i < node.nLeaves; ++i) pPairs->emplace_back(node.ppLeaves[i]->pName, node.ppLeaves[i]->pValue);
  for (size_t i = 0; i < node.nChildren; ++i) CollectPlainLeaves(*node.ppChildren[i], pPairs);
}

// The plain load into the tree's shapes gives the loaded tree's leaves, in the same order.
bool PlainShapedReadsAsLoaded(bool (BenchRatio::PlainShapedTree::*pLoad)(const char*)) {
  XC_TextTree Tree;
  BenchRatio::PlainShapedTree Plain;
  if (FAILED(Tree.LoadFile(SharedFile().Path())) || !(Plain.*pLoad)(SharedFile().Path())) return false;
  Pairs Loaded, PlainLoaded;
  CollectLeaves(Tree, &Loaded);
  CollectPlainLeaves(Plain.Root(), &PlainLoaded);
  return !Loaded.empty() && Loaded == PlainLoaded && Plain.Root().nChildren == static_cast<size_t>(Tree.GetChildNodeCount());
}

void BM_ReadAndSplitLines(benchmark::State& state) {
  size_t nLines = 0;
  for (auto _ : state) nLines = BenchRatio::ReadAndSplitLines(SharedFile().Path());
  state.counters["lines"] = static_cast<double>(nLines);
}

void BM_ReadAndSplitNameValue(benchmark::State& state) {
  for (auto _ : state) {
    BenchRatio::ReadNameValues(SharedFile().Path(), [](std::string_view name, std::string_view value) {
      benchmark::DoNotOptimize(name);
      benchmark::DoNotOptimize(value);
    });
  }
}

// The file read as the tree's load reads it, a piece at a time, with nothing split.
void BM_ReadPieces(benchmark::State& state) {
  const std::unique_ptr<char[]> pPiece(new char[XC_TextLines::XD_PieceSize]);
  for (auto _ : state) {
    const HANDLE hFile =
        CreateFileA(SharedFile().Path(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) state.SkipWithError("open failed");
    for (DWORD dwRead = 1; dwRead > 0 && ReadFile(hFile, pPiece.get(), XC_TextLines::XD_PieceSize, &dwRead, nullptr);) {}
    CloseHandle(hFile);
  }
}

// Calls onItem with each item as the tree's load reads it, a piece of the file at a time.
template <class OnItem>
bool ReadItems(OnItem onItem) {
  const HANDLE hFile =
      CreateFileA(SharedFile().Path(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) return false;
  XC_TextLines lines(GetFileSize(hFile, nullptr), hFile);
  XC_TextReader reader(lines);
  for (XC_TextReader::XE_Item item; (item = reader.Next()) != XC_TextReader::XE_End;) onItem(item, reader);
  CloseHandle(hFile);
  return true;
}

// The items as the tree's load reads them, with nothing built.
void BM_TextReaderItems(benchmark::State& state) {
  size_t nItems = 0;
  for (auto _ : state) {
    nItems = 0;
    if (!ReadItems([&nItems](XC_TextReader::XE_Item, const XC_TextReader&) { ++nItems; })) state.SkipWithError("open failed");
  }
  state.counters["items"] = static_cast<double>(nItems);
}

// The items read and a leaf made of each leaf item as the load makes it, its texts copied into its
// block, with no node and no list of the tree's; the leaves are freed untimed.
void BM_TextReaderLeaves(benchmark::State& state) {
  std::vector<XC_TextLeaf*> leaves;
  for (auto _ : state) {
    const bool bRead = ReadItems([&leaves](XC_TextReader::XE_Item item, const XC_TextReader& reader) {
      if (item != XC_TextReader::XE_Leaf) return;
      leaves.push_back(XC_TextLeaf::CreateFromLine(reader.GetName(), reader.GetValue()));
    });
    if (!bRead) state.SkipWithError("open failed");
    state.PauseTiming();
    for (XC_TextLeaf* pTLeaf : leaves) delete pTLeaf;
    leaves.clear();
    state.ResumeTiming();
  }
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

// The plain load into the tree's shapes, freed untimed as the tree's load is.
template <bool (BenchRatio::PlainShapedTree::*pLoad)(const char*)>
void PlainShapedLoad(benchmark::State& state) {
  for (auto _ : state) {
    auto pPlain = std::make_unique<BenchRatio::PlainShapedTree>();
    if (!(pPlain.get()->*pLoad)(SharedFile().Path())) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(pPlain->Root().nChildren);
    state.PauseTiming();
    pPlain.reset();
    state.ResumeTiming();
  }
}

void BM_PlainShapedLoad(benchmark::State& state) { PlainShapedLoad<&BenchRatio::PlainShapedTree::Load>(state); }

void BM_PlainSharedScanLoad(benchmark::State& state) {
  PlainShapedLoad<&BenchRatio::PlainShapedTree::LoadOnSharedScan>(state);
}

// A loaded tree let go, as a scene or a screen lets its text go; only the free is timed.
void BM_TextTreeClear(benchmark::State& state) {
  XC_TextTree Tree;
  for (auto _ : state) {
    state.PauseTiming();
    if (FAILED(Tree.LoadFile(SharedFile().Path()))) state.SkipWithError("load failed");
    state.ResumeTiming();
    Tree.Clear();
  }
}

}  // namespace

// The peak held while the tree is read and loaded, against the file's size.
void PrintLoadPeak() {
  const size_t nFileSize = std::filesystem::file_size(SharedFile().Path());
  const size_t nPeak = PeakMemory::PeakOf([] {
    XC_TextTree Tree;
    Tree.LoadFile(SharedFile().Path());
  });
  printf("peak held while loading = %.2f x the file's %zu bytes (goal: under 4)\n",
         static_cast<double>(nPeak) / static_cast<double>(nFileSize), nFileSize);
}

// Each phase of the load in multiples of the floor: the median of each round's growth from one
// measured part to the next.
void PrintPhases(const BenchRatio::Rounds& rounds) {
  const char* const szParts[] = {"BM_ReadPieces", "BM_TextReaderItems", "BM_TextReaderLeaves", "BM_TextTreeLoadFile"};
  const char* const szPhases[] = {"read the pieces", "split them into items", "make the leaves and copy their texts",
                                  "make the nodes and their lists"};
  printf("the load's phases over the floor:");
  std::vector<double> before;
  for (size_t i = 0; i < std::size(szParts); ++i) {
    const std::vector<double> ratios = rounds.Ratios(szParts[i], "BM_ReadAndSplitNameValue");
    std::vector<double> growth(ratios.size());
    for (size_t r = 0; r < ratios.size(); ++r) growth[r] = ratios[r] - (r < before.size() ? before[r] : 0.0);
    printf("%s %s %.2f", i ? "," : "", szPhases[i], BenchRatio::Rounds::Median(growth));
    before = ratios;
  }
  printf("\n");
}

int main(int argc, char** argv) {
  const bool bFloorEqual = FloorReadsAsLoaded();
  printf("the plain split gives the loaded names and values: %s\n", bFloorEqual ? "yes" : "NO");
  if (!bFloorEqual) return 1;
  const bool bPlainEqual = PlainShapedReadsAsLoaded(&BenchRatio::PlainShapedTree::Load);
  printf("the plain load into the tree's shapes gives the loaded leaves in order: %s\n", bPlainEqual ? "yes" : "NO");
  const bool bScanEqual = PlainShapedReadsAsLoaded(&BenchRatio::PlainShapedTree::LoadOnSharedScan);
  printf("the plain load on a shared scan gives the loaded leaves in order: %s\n", bScanEqual ? "yes" : "NO");
  if (!bPlainEqual || !bScanEqual) return 1;
  PrintLoadPeak();
  BenchRatio::Register("BM_ReadAndSplitLines", BM_ReadAndSplitLines);
  BenchRatio::Register("BM_ReadAndSplitNameValue", BM_ReadAndSplitNameValue);
  BenchRatio::Register("BM_ReadPieces", BM_ReadPieces);
  BenchRatio::Register("BM_TextReaderItems", BM_TextReaderItems);
  BenchRatio::Register("BM_TextReaderLeaves", BM_TextReaderLeaves);
  BenchRatio::Register("BM_TextTreeLoadFile", BM_TextTreeLoadFile);
  BenchRatio::Register("BM_PlainShapedLoad", BM_PlainShapedLoad);
  BenchRatio::Register("BM_PlainSharedScanLoad", BM_PlainSharedScanLoad);
  BenchRatio::Register("BM_TextTreeClear", BM_TextTreeClear);
  BenchRatio::Initialize(&argc, argv);
  const BenchRatio::Rounds rounds = BenchRatio::RunRounds();
  BenchRatio::PrintRatio(rounds, "BM_TextTreeLoadFile", "BM_ReadAndSplitNameValue",
                         "text tree load / read and split lines into names and values", 1.3);
  PrintPhases(rounds);
  BenchRatio::PrintRatio(rounds, "BM_PlainShapedLoad", "BM_ReadAndSplitNameValue",
                         "plain load into the tree's shapes / read and split lines into names and values", 1.4);
  BenchRatio::PrintRatio(rounds, "BM_TextTreeLoadFile", "BM_PlainShapedLoad",
                         "text tree load / plain load into the tree's shapes", 1.0);
  BenchRatio::PrintRatio(rounds, "BM_PlainSharedScanLoad", "BM_ReadAndSplitNameValue",
                         "plain load on a shared scan / read and split lines into names and values", 1.3);
  BenchRatio::PrintRatio(rounds, "BM_TextTreeLoadFile", "BM_PlainSharedScanLoad",
                         "text tree load / plain load on a shared scan", 1.15);
  BenchRatio::PrintRatio(rounds, "BM_TextTreeClear", "BM_ReadAndSplitNameValue",
                         "text tree free / read and split lines into names and values", 0.7);
  BenchRatio::PrintRatio(rounds, "BM_TextTreeClear", "BM_TextTreeLoadFile", "text tree free / text tree load", 0.5);
  benchmark::Shutdown();
  return rounds.m_bFailed ? 1 : 0;
}
