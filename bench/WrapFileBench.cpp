// Reading every item of a 1,000-item archive (64 KB items) through the archive's file wrapper, as a
// ratio to reading the same bytes from one plain file in the same run.
// Goals: at most 1.1 unscrambled and at most 1.3 scrambled.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/WrapFileWrapper.h"
#include "bench/BenchRatio.h"

namespace {

constexpr int kItemCount = 1000;
constexpr DWORD kItemSize = 64 * 1024;

struct Fixture {
  std::string strFolder;
  std::string strPlainFile;
  std::vector<std::string> names;     // in the order of the item list, which is the order of the data
  std::vector<std::string> shuffled;  // the same names in an order unlike that of the data
  std::unique_ptr<CWrapFileWrapper> pPlainArchive;
  std::unique_ptr<CWrapFileWrapper> pScrambledArchive;
};

Fixture* g_pFixture = nullptr;

BYTE* MakeItem(int nIndex) {
  BYTE* pBuffer = new BYTE[kItemSize];
  unsigned int nSeed = static_cast<unsigned int>(nIndex) * 2654435761u + 1;
  for (DWORD i = 0; i < kItemSize; ++i) {
    nSeed = nSeed * 1103515245u + 12345u;
    pBuffer[i] = static_cast<BYTE>(nSeed >> 16);
  }
  return pBuffer;
}

std::unique_ptr<CWrapFileWrapper> BuildArchive(const Fixture& fixture, const char* szName, BOOL bScramble) {
  const std::string strPath = fixture.strFolder + szName;
  {
    CWrapFileWrapper writer;
    writer.CreateWrapFile(strPath.c_str(), bScramble, FALSE);
    writer.BatchAddFileBegin();
    for (int i = 0; i < kItemCount; ++i) {
      writer.BatchAddFileMemory(fixture.names[i].c_str(), MakeItem(i), kItemSize, TRUE);
    }
    writer.BatchAddFileEnd();
  }
  auto pReader = std::make_unique<CWrapFileWrapper>();
  pReader->OpenWrapFile(strPath.c_str(), TRUE);
  return pReader;
}

void BuildFixture(Fixture& fixture) {
  char szTemplate[] = "/tmp/wrapbench-XXXXXX";
  fixture.strFolder = std::string(mkdtemp(szTemplate)) + "/";
  fixture.strPlainFile = fixture.strFolder + "plain.bin";
  std::FILE* pFile = std::fopen(fixture.strPlainFile.c_str(), "wb");
  for (int i = 0; i < kItemCount; ++i) {
    fixture.names.push_back(Com_FormatString("Data\\Item%04d.bin", i));
    const std::unique_ptr<BYTE[]> pItem(MakeItem(i));
    std::fwrite(pItem.get(), 1, kItemSize, pFile);
  }
  std::fclose(pFile);
  fixture.pPlainArchive = BuildArchive(fixture, "plain.wrap", FALSE);
  fixture.pScrambledArchive = BuildArchive(fixture, "scrambled.wrap", TRUE);
  fixture.shuffled = fixture.names;
  std::shuffle(fixture.shuffled.begin(), fixture.shuffled.end(), std::mt19937(7));
}

// The same bytes in the same pieces, each into a new buffer, straight from one plain file: what is
// left of the archive's time over this is its look-up, seeking and unscrambling.
void BM_PlainFile(benchmark::State& state) {
  for (auto _ : state) {
    HANDLE hFile = CreateFileA(g_pFixture->strPlainFile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    for (int i = 0; i < kItemCount; ++i) {
      BYTE* pBuffer = new BYTE[kItemSize];
      DWORD dwRead = 0;
      ReadFile(hFile, pBuffer, kItemSize, &dwRead, nullptr);
      benchmark::DoNotOptimize(pBuffer);
      delete[] pBuffer;
    }
    CloseHandle(hFile);
  }
  state.SetBytesProcessed(state.iterations() * kItemCount * kItemSize);
}

void ReadEveryItem(benchmark::State& state, IFileWrapper& wrapper, const std::vector<std::string>& names) {
  for (auto _ : state) {
    for (const std::string& strName : names) {
      BYTE* pBuffer = nullptr;
      DWORD dwSize = 0;
      wrapper.GetFileMemory(strName.c_str(), &pBuffer, &dwSize);
      benchmark::DoNotOptimize(pBuffer);
      delete[] pBuffer;
    }
  }
  state.SetBytesProcessed(state.iterations() * kItemCount * kItemSize);
}

void BM_WrapUnscrambled(benchmark::State& state) {
  ReadEveryItem(state, *g_pFixture->pPlainArchive, g_pFixture->names);
}
void BM_WrapScrambled(benchmark::State& state) {
  ReadEveryItem(state, *g_pFixture->pScrambledArchive, g_pFixture->names);
}
void BM_WrapUnscrambledShuffled(benchmark::State& state) {
  ReadEveryItem(state, *g_pFixture->pPlainArchive, g_pFixture->shuffled);
}

}  // namespace

int main(int argc, char** argv) {
  BenchRatio::Initialize(&argc, argv);
  Fixture fixture;
  BuildFixture(fixture);
  g_pFixture = &fixture;
  BenchRatio::Register("BM_PlainFile", BM_PlainFile);
  BenchRatio::Register("BM_WrapUnscrambled", BM_WrapUnscrambled);
  BenchRatio::Register("BM_WrapScrambled", BM_WrapScrambled);
  BenchRatio::Register("BM_WrapUnscrambledShuffled", BM_WrapUnscrambledShuffled);
  const BenchRatio::Rounds rounds = BenchRatio::RunRounds();
  BenchRatio::PrintRatio(rounds, "BM_WrapUnscrambled", "BM_PlainFile", "unscrambled archive read / one plain file", 1.1);
  BenchRatio::PrintRatio(rounds, "BM_WrapScrambled", "BM_PlainFile", "scrambled archive read / one plain file", 1.3);
  // Every item costs a seek: how much a read order unlike the data's costs (no goal).
  const double dShuffled = rounds.MedianRatio("BM_WrapUnscrambledShuffled", "BM_PlainFile");
  std::printf("unscrambled archive read in shuffled order / one plain file = %.2f (no goal; %s build)\n", dShuffled,
              BenchRatio::XD_BuildType);
  fixture.pPlainArchive.reset();
  fixture.pScrambledArchive.reset();
  std::filesystem::remove_all(fixture.strFolder);
  benchmark::Shutdown();
  return rounds.m_bFailed ? 1 : 0;
}
