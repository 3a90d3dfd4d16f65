// Saving and loading the sample game's record through the data manager, in the same run as plain
// system calls: the save against writing the bytes of the two archives it wrote, the record and
// the system data, each as one file (beside it, flushed, renamed over it and its folder flushed, as
// the save does), the load against reading the
// record's files, laid out as plain files, and parsing them (tables cut into cells, each number
// read with std::from_chars; text files cut into names and values).  Goal: at most 2 each.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Code/Data/XC_DataManager.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameController.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "bench/BenchRatio.h"
#include "bench/ReadAndSplitLines.h"

namespace {

namespace fs = std::filesystem;

const char* const kRecordFiles[] = {"maindata.csv", "warehouse.csv", "shop.csv", "Square.csv", "person.csv",
                                    "map.csv", "city.csv", "favortalk.csv", "flag\\playerflag.txt",
                                    "flag\\gameflag.txt", "flag\\missionflag.txt", "flag\\battleflag.txt", "outline.txt"};

struct Fixture {
  std::string strFolder;
  std::string strSlot;
  std::unique_ptr<XC_Game> pGame;
  XC_GameController Controller;
  XC_DataManager Data;
  // The saved archives' bytes, the record's and the system data's, and where they are written plainly.
  std::vector<std::pair<std::string, std::string>> Archives;
  std::vector<std::pair<std::string, std::string>> Files;  // plain path, bytes
};

Fixture* g_pFixture = nullptr;

void SaveRecord(benchmark::State& state) {
  for (auto _ : state) {
    if (g_pFixture->Data.SaveRecord(g_pFixture->strSlot.c_str(), 1) != S_OK) state.SkipWithError("save failed");
  }
}

bool WriteDurably(const std::string& strPath, const std::string& strBytes) {
  const std::string strPending = strPath + ".saving";
  const int fd = open(strPending.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const bool bWritten = write(fd, strBytes.data(), strBytes.size()) == static_cast<ssize_t>(strBytes.size()) &&
                        fsync(fd) == 0;
  close(fd);
  if (!bWritten || rename(strPending.c_str(), strPath.c_str()) != 0) return false;
  const int fdFolder = open(fs::path(strPath).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (fdFolder < 0) return false;
  const bool bFlushed = fsync(fdFolder) == 0;
  close(fdFolder);
  return bFlushed;
}

void PlainWrite(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& [strPath, strBytes] : g_pFixture->Archives) {
      if (!WriteDurably(strPath, strBytes)) state.SkipWithError("plain write failed");
    }
  }
}

void LoadRecord(benchmark::State& state) {
  for (auto _ : state) {
    if (g_pFixture->Data.LoadRecord(g_pFixture->strSlot.c_str()) != S_OK) state.SkipWithError("load failed");
  }
}

// Reads every file of the record into one buffer and hands it on with its path.
template <class OnFile>
void ReadEachFile(benchmark::State& state, OnFile onFile) {
  std::string strBuffer;
  for (auto _ : state) {
    for (const auto& [strPath, strBytes] : g_pFixture->Files) {
      strBuffer.resize(strBytes.size());
      FILE* pFile = fopen(strPath.c_str(), "rb");
      benchmark::DoNotOptimize(fread(strBuffer.data(), 1, strBuffer.size(), pFile));
      fclose(pFile);
      onFile(strPath, strBuffer);
    }
  }
}

void PlainRead(benchmark::State& state) {
  ReadEachFile(state, [](const std::string&, const std::string&) {});
}

// The end of the piece that starts at nStart: the first of the stops, or the end of the text.
template <class IsStop>
size_t PieceEnd(std::string_view text, size_t nStart, IsStop isStop) {
  while (nStart < text.size() && !isStop(text[nStart])) ++nStart;
  return nStart;
}

// A table's lines cut into cells, a cell that reads as a number read as one.
void ParseTable(std::string_view text) {
  for (size_t nStart = 0; nStart < text.size();) {
    const size_t nEnd = PieceEnd(text, nStart, [](char c) { return c == ',' || c == '\r' || c == '\n'; });
    int32_t nNumber = 0;
    benchmark::DoNotOptimize(std::from_chars(text.data() + nStart, text.data() + nEnd, nNumber));
    benchmark::DoNotOptimize(text.substr(nStart, nEnd - nStart));
    nStart = nEnd + 1;
  }
}

void ParseNameValues(std::string_view text) {
  for (size_t nStart = 0; nStart < text.size();) {
    const size_t nEnd = PieceEnd(text, nStart, [](char c) { return c == '\r' || c == '\n'; });
    std::string_view name, value;
    if (BenchRatio::SplitNameValue(text.substr(nStart, nEnd - nStart), &name, &value)) benchmark::DoNotOptimize(value);
    nStart = nEnd + 1;
  }
}

void PlainReadAndParse(benchmark::State& state) {
  ReadEachFile(state, [](const std::string& strPath, const std::string& strBytes) {
    if (strPath.size() > 4 && strPath.compare(strPath.size() - 4, 4, ".csv") == 0)
      ParseTable(strBytes);
    else
      ParseNameValues(strBytes);
  });
}

// A game folder with the sample data, a new game of the second difficulty saved in slot 1, and
// the bytes of the archive that save wrote and of every file in it, laid out as plain files.
bool SetUp(Fixture& fixture) {
  fixture.strFolder = (fs::temp_directory_path() / ("RecordBench" + std::to_string(getpid()))).string() + "/";
  fs::create_directories(fixture.strFolder);
  fs::copy(SAMPLE_DIR "/Data", fixture.strFolder + "Data",
           fs::copy_options::recursive);
  setenv("GAME_FOLDER", fixture.strFolder.c_str(), 1);
  fixture.pGame = std::make_unique<XC_Game>();
  g_pGameController = &fixture.Controller;
  if (fixture.Controller.Initiate() != S_OK || fixture.Data.Initiate() != S_OK || fixture.Data.NewGame(1) != S_OK)
    return false;
  fixture.strSlot = fixture.strFolder + "Save\\01\\save";
  if (fixture.Data.SaveRecord(fixture.strSlot.c_str(), 1) != S_OK) return false;
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  fs::create_directories(fixture.strFolder + "plain");
  const std::pair<std::string, const char*> Saved[] = {{fixture.strSlot + ".wrap", "plain/save"},
                                                       {fixture.strFolder + "Save\\system.wrap", "plain/system"}};
  for (const auto& [strSaved, szPlain] : Saved) {
    if (Com_FileToMem(strSaved.c_str(), &pBuffer, &dwSize) != S_OK) return false;
    fixture.Archives.emplace_back(fixture.strFolder + szPlain, std::string(reinterpret_cast<char*>(pBuffer), dwSize));
    delete[] pBuffer;
  }
  std::unique_ptr<IFileWrapper> pSlot(Com_OpenFileWrapper(fixture.strSlot.c_str(), 1));
  for (const char* szName : kRecordFiles) {
    if (pSlot->GetFileMemory(szName, &pBuffer, &dwSize) != S_OK) return false;
    std::string strName = szName;
    for (char& ch : strName) ch = ch == '\\' ? '_' : ch;
    fixture.Files.emplace_back(fixture.strFolder + "plain/" + strName, std::string(reinterpret_cast<char*>(pBuffer), dwSize));
    delete[] pBuffer;
    std::ofstream(fixture.Files.back().first, std::ios::binary) << fixture.Files.back().second;
  }
  for (const auto& [strPath, strBytes] : fixture.Archives) {
    if (!WriteDurably(strPath, strBytes)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  BenchRatio::Initialize(&argc, argv);
  Fixture fixture;
  g_pFixture = &fixture;
  const bool bReady = SetUp(fixture);
  if (bReady) {
    BenchRatio::Register("PlainWrite", PlainWrite);
    BenchRatio::Register("SaveRecord", SaveRecord);
    BenchRatio::Register("PlainRead", PlainRead);
    BenchRatio::Register("PlainReadAndParse", PlainReadAndParse);
    BenchRatio::Register("LoadRecord", LoadRecord);
    const BenchRatio::Rounds rounds = BenchRatio::RunRounds();
    BenchRatio::PrintRatio(rounds, "SaveRecord", "PlainWrite", "SaveRecord / plain durable writes of its two archives", 2);
    BenchRatio::PrintRatio(rounds, "LoadRecord", "PlainReadAndParse", "LoadRecord / plain reads and parse", 2);
    benchmark::Shutdown();
  } else {
    printf("the sample record could not be set up\n");
  }
  fixture.Data.Finish();
  fixture.Controller.Finish();
  g_pGameController = nullptr;
  fs::remove_all(fixture.strFolder);
  return bReady ? 0 : 1;
}
