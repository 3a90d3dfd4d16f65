// Loading a text tree of about 5 MB, against the fastest plain split of the same file measured in
// the same run: the file read whole and split into lines, names and values on one shared scan of its
// bytes, as the tree's reader scans them (bench/SharedScanLines.h).  The load is also measured in
// growing parts: the file's pieces read, the items read from them, and the leaves made from the
// items without nodes or lists; the differences are the load's phases.  A plain load into the tree's
// shapes on the same split (bench/PlainShapedTree.h) shows what the shapes themselves cost over the
// floor.  Freeing a loaded tree is measured beside the load, and the split with memchr, the floor
// before, beside the floor.  Prints the ratio of the load to the floor (the goal is 1.8 or less),
// each phase's part of it, the plain shaped load against the floor (1.8) and the tree's load against
// it (1.1), the free against the load (half the load) and the floor (0.7), and the floor against the
// memchr split (1: the floor is the faster).  The goals are set where a Release build measured them.
#include "bench/BenchRatio.h"
#include "bench/PeakMemory.h"
#include "bench/PlainShapedTree.h"
#include "bench/ReadAndSplitLines.h"
#include "bench/SharedScanLines.h"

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

// A plain split gives the names and values the tree holds: the floor is measured doing the same job.
template <class ReadPairs>
bool SplitReadsAsLoaded(ReadPairs readPairs) {
  XC_TextTree Tree;
  if (FAILED(Tree.LoadFile(SharedFile().Path()))) return false;
  Pairs Loaded, Split;
  CollectLeaves(Tree, &Loaded);
  readPairs(SharedFile().Path(), [&Split](std::string_view name, std::string_view value) {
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
bool PlainShapedReadsAsLoaded() {
  XC_TextTree Tree;
  BenchRatio::PlainShapedTree Plain;
  if (FAILED(Tree.LoadFile(SharedFile().Path())) || !Plain.Load(SharedFile().Path())) return false;
  Pairs Loaded, PlainLoaded;
  CollectLeaves(Tree, &Loaded);
  CollectPlainLeaves(Plain.Root(), &PlainLoaded);
  return !Loaded.empty() && Loaded == PlainLoaded && Plain.Root().nChildren == static_cast<size_t>(Tree.GetChildNodeCount());
}

// The floor: the fastest plain split into names and values.
void BM_SharedScanSplit(benchmark::State& state) {
  for (auto _ : state) {
    const bool bRead = BenchRatio::ReadScannedNameValues(SharedFile().Path(), [](std::string_view name, std::string_view value) {
      benchmark::DoNotOptimize(name);
      benchmark::DoNotOptimize(value);
    });
    if (!bRead) state.SkipWithError("read failed");
  }
}

// The floor before: lines found with memchr, then each line's '=' and comment.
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
void BM_PlainSharedScanLoad(benchmark::State& state) {
  for (auto _ : state) {
    auto pPlain = std::make_unique<BenchRatio::PlainShapedTree>();
    if (!pPlain->Load(SharedFile().Path())) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(pPlain->Root().nChildren);
    state.PauseTiming();
    pPlain.reset();
    state.ResumeTiming();
  }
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
    const std::vector<double> ratios = rounds.Ratios(szParts[i], "BM_SharedScanSplit");
    std::vector<double> growth(ratios.size());
    for (size_t r = 0; r < ratios.size(); ++r) growth[r] = ratios[r] - (r < before.size() ? before[r] : 0.0);
    printf("%s %s %.2f", i ? "," : "", szPhases[i], BenchRatio::Rounds::Median(growth));
    before = ratios;
  }
  printf("\n");
}

int main(int argc, char** argv) {
  BenchRatio::Initialize(&argc, argv);
  const bool bFloorEqual = SplitReadsAsLoaded([](const char* szPath, auto onPair) {
    return BenchRatio::ReadScannedNameValues(szPath, onPair);
  });
  printf("the split on a shared scan gives the loaded names and values: %s\n", bFloorEqual ? "yes" : "NO");
  const bool bMemchrEqual = SplitReadsAsLoaded([](const char* szPath, auto onPair) {
    return BenchRatio::ReadNameValues(szPath, onPair) > 0;
  });
  printf("the split with memchr gives the loaded names and values: %s\n", bMemchrEqual ? "yes" : "NO");
  const bool bPlainEqual = PlainShapedReadsAsLoaded();
  printf("the plain load into the tree's shapes gives the loaded leaves in order: %s\n", bPlainEqual ? "yes" : "NO");
  if (!bFloorEqual || !bMemchrEqual || !bPlainEqual) return 1;
  PrintLoadPeak();
  BenchRatio::Register("BM_SharedScanSplit", BM_SharedScanSplit);
  BenchRatio::Register("BM_ReadAndSplitNameValue", BM_ReadAndSplitNameValue);
  BenchRatio::Register("BM_ReadPieces", BM_ReadPieces);
  BenchRatio::Register("BM_TextReaderItems", BM_TextReaderItems);
  BenchRatio::Register("BM_TextReaderLeaves", BM_TextReaderLeaves);
  BenchRatio::Register("BM_TextTreeLoadFile", BM_TextTreeLoadFile);
  BenchRatio::Register("BM_PlainSharedScanLoad", BM_PlainSharedScanLoad);
  BenchRatio::Register("BM_TextTreeClear", BM_TextTreeClear);
  const BenchRatio::Rounds rounds = BenchRatio::RunRounds();
  BenchRatio::PrintRatios(rounds, {{"BM_TextTreeLoadFile", "BM_SharedScanSplit",
                                    "text tree load / split into names and values on a shared scan", 1.8}});
  PrintPhases(rounds);
  BenchRatio::PrintRatios(
      rounds, {{"BM_PlainSharedScanLoad", "BM_SharedScanSplit", "plain load into the tree's shapes / split on a shared scan",
                1.8},
               {"BM_TextTreeLoadFile", "BM_PlainSharedScanLoad", "text tree load / plain load into the tree's shapes", 1.1},
               {"BM_TextTreeClear", "BM_TextTreeLoadFile", "text tree free / text tree load", 0.5},
               {"BM_TextTreeClear", "BM_SharedScanSplit", "text tree free / split on a shared scan", 0.7},
               {"BM_SharedScanSplit", "BM_ReadAndSplitNameValue",
                "split on a shared scan / split with memchr (the floor before)", 1.0}});
  return BenchRatio::Finish(rounds);
}
