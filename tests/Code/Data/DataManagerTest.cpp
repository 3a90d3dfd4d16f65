/*
 * Runs XC_DataManager over a game folder that holds a copy of the sample data. It covers start and
 * shutdown, new games, saving and loading records as archives, settings and global flags kept
 * across runs, and backups. It also covers static data that fails to load, and saves cut short by
 * a failing write, a blocked path, a failed file step or a killed process. The fixture points
 * GAME_FOLDER at the folder and starts the game object and controller. Each test then calls
 * Start() to build the manager, which fills globals such as g_pDataMain and g_pSystemData that the
 * tests read and change directly. Written archives are read back through IFileWrapper.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Code/Data/XC_DataManager.h"
#include "Code/LuaScript/XC_ScriptFlagManager.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameController.h"
#include "GameProgram/Common/FileWrapper.h"
#include "tests/Code/Data/ReportLog.h"
#include "tests/DurableSteps.h"
#include "tests/Code/Data/SampleTables.h"

namespace {

namespace fs = std::filesystem;

// The files a record is made of: SavePlayerData writes every one, and the tests compare them
// between archives and folders.
const char* const kRecordFiles[] = {"maindata.csv", "warehouse.csv", "shop.csv", "Square.csv", "person.csv",
                                    "map.csv",      "city.csv",      "favortalk.csv"};

// Monotonic time in microseconds, used to measure a save and to bound the kill loop; it does not
// jump when the wall clock changes.
int64_t Microseconds() {
  timespec Now = {};
  clock_gettime(CLOCK_MONOTONIC, &Now);
  return static_cast<int64_t>(Now.tv_sec) * 1000000 + Now.tv_nsec / 1000;
}

// Returns a file's contents from the wrapper, or "<missing>" when it cannot be read, so a missing
// entry compares unequal to real text. The buffer GetFileMemory hands out is freed here with
// delete[].
std::string ReadFrom(IFileWrapper* pFileWrapper, const char* szName) {
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  if (pFileWrapper->GetFileMemory(szName, &pBuffer, &dwSize) < 0) return "<missing>";
  std::string strText(reinterpret_cast<char*>(pBuffer), dwSize);
  delete[] pBuffer;
  return strText;
}

// A folder source whose adds of one named file fail.
class FailingWrapper : public IFileWrapper {
public:
  // Forwards every call to a directory wrapper except an add of the named file from memory, which
  // fails. The batch calls route to the single ones, so the failure also hits saves made in a
  // batch.
  FailingWrapper(const std::string& strFolder, const char* szFailing)
      : m_pFolder(Com_CreateDirectoryWrapper(strFolder.c_str())), m_strFailing(szFailing) {}
  BOOL IsFileExist(const char* szName) override { return m_pFolder->IsFileExist(szName); }
  HRESULT GetFile(const char* szName, XS_FileData** ppData) override { return m_pFolder->GetFile(szName, ppData); }
  HRESULT GetFileMemory(const char* szName, BYTE** ppBuffer, DWORD* pdwSize) override {
    return m_pFolder->GetFileMemory(szName, ppBuffer, pdwSize);
  }
  HRESULT AddFile(const char* szName, const char* szSource) override { return m_pFolder->AddFile(szName, szSource); }
  HRESULT AddFileMemory(const char* szName, BYTE* pBuffer, DWORD dwSize, BOOL bManage) override {
    if (m_strFailing != szName) return m_pFolder->AddFileMemory(szName, pBuffer, dwSize, bManage);
    // When bManage hands the buffer over, the refused buffer is freed here so it is still released
    // once.
    if (bManage) delete[] pBuffer;
    return E_FAIL;
  }
  HRESULT BatchAddFileBegin() override { return S_OK; }
  HRESULT BatchAddFile(const char* szName, const char* szSource) override { return AddFile(szName, szSource); }
  HRESULT BatchAddFileMemory(const char* szName, BYTE* pBuffer, DWORD dwSize, BOOL bManage) override {
    return AddFileMemory(szName, pBuffer, dwSize, bManage);
  }
  HRESULT BatchAddFileEnd() override { return S_OK; }

private:
  std::unique_ptr<IFileWrapper> m_pFolder;
  std::string m_strFailing;
};

// A game folder holding a copy of the sample data, with the game object, the controller and the
// data manager started over it.
class DataManagerTest : public ReportLogTest {
protected:
  // GAME_FOLDER is set before any game object exists. Global flags are cleared because
  // g_pScriptFlagManager lives on from earlier tests. g_pGameController is pointed at the
  // controller before Initiate.
  void SetUp() override {
    ReportLogTest::SetUp();
    fs::copy(std::string(TEST_FIXTURES_DIR) + "/../../sample/Data", m_Folder / "Data", fs::copy_options::recursive);
    setenv("GAME_FOLDER", m_Folder.Path().c_str(), 1);
    m_pGame = std::make_unique<XC_Game>();
    g_pScriptFlagManager->GetGlobalFlag()->Clear();
    g_pGameController = &m_Controller;
    ASSERT_EQ(m_Controller.Initiate(), S_OK);
  }
  // Undoes set-up in reverse: the data manager goes first, then the controller, the global
  // pointer, the game and the environment variable.
  void TearDown() override {
    m_pData.reset();
    m_Controller.Finish();
    g_pGameController = nullptr;
    m_pGame.reset();
    unsetenv("GAME_FOLDER");
    ReportLogTest::TearDown();
  }
  void Start() {
    m_pData = std::make_unique<XC_DataManager>();
    ASSERT_EQ(m_pData->Initiate(), S_OK) << Log();
  }
  // The slot path as the game takes it, with backslashes and no extension. SaveRecord writes it as
  // the ".wrap" archive that SlotFile names.
  std::string Slot() const { return m_Folder / "save\\01\\save"; }
  // The same as a path of this system: the game finds the existing "Save" folder for "save".
  std::string SlotFile(const char* szSuffix) const { return m_Folder / (std::string("Save/01/save") + szSuffix); }
  // Opens a record's archive and reads one entry from it.
  std::string ArchiveFile(const std::string& strRecord, const char* szName) {
    std::unique_ptr<IFileWrapper> pArchive(Com_OpenFileWrapper(strRecord.c_str(), 1));
    return ReadFrom(pArchive.get(), szName);
  }

  std::unique_ptr<XC_Game> m_pGame;
  XC_GameController m_Controller;
  std::unique_ptr<XC_DataManager> m_pData;
};

// The settings text written at exit when the defaults were kept, with the game's own spacing and
// CRLF line ends.
const char kDefaultSystem[] =
    "bMusicFlag   = 1\r\nfMusicVolume = 1.000000\r\nbSoundFlag   = 1\r\nfSoundVolume = 1.000000\r\n"
    "fGameSpeed   = 0.000000\r\nbPersonStrokeEnable    = 1\r\nbFloorStrokeEnable     = 0\r\n"
    "bShowPersonActionOrder = 1\r\n";

}  // namespace

// The first start makes the Save folders and uses the default settings. Finish clears the globals
// and writes both the settings archive and the global flag archive.
TEST_F(DataManagerTest, FirstStartCreatesTheSaveFoldersKeepsDefaultsAndWritesThemAtExit) {
  Start();
  EXPECT_TRUE(fs::is_directory(m_Folder / "Save/system"));
  EXPECT_TRUE(fs::is_directory(m_Folder / "Save/GlobalFlag"));
  EXPECT_EQ(g_pSystemData->bMusicFlag, 1);
  EXPECT_EQ(g_pSystemData->bFloorStrokeEnable, 0);
  EXPECT_EQ(g_pDataMissionManager->GetMissionUseID(12)->nID, 12);
  ASSERT_EQ(m_pData->Finish(), S_OK);
  EXPECT_EQ(g_pDataMain, nullptr);
  EXPECT_EQ(g_pComposeTable, nullptr);
  EXPECT_EQ(ArchiveFile(m_Folder / "Save\\system", "system.txt"), kDefaultSystem);
  EXPECT_TRUE(fs::exists(m_Folder / "Save/GlobalFlag.wrap"));
}

// No flags or settings saved yet is no fault: a first start, and the start after a run that ended
// before its shutdown saved (the empty folders its start made, no archive), report nothing and keep
// the defaults; a flag file in the folder is read.
TEST_F(DataManagerTest, NothingSavedYetIsReportedByNoStartAndAFlagFileInTheFolderIsRead) {
  // What the start wrote into the log.
  const auto StartsReporting = [this] {
    // The lambda returns only what this start added to the log, so reports from set-up or earlier
    // starts do not count.
    const size_t nBefore = Log().size();
    Start();
    return Log().substr(nBefore);
  };
  EXPECT_EQ(StartsReporting(), "") << "a first start";
  // Destroying the manager without Finish leaves what a run cut short leaves: the empty Save
  // folders made at start and no archives.
  m_pData.reset();
  for (const char* szFolder : {"Save/system", "Save/GlobalFlag"}) {
    ASSERT_TRUE(fs::is_empty(m_Folder / szFolder)) << szFolder;
    ASSERT_FALSE(fs::exists(m_Folder / (std::string(szFolder) + ".wrap"))) << szFolder;
  }
  EXPECT_EQ(StartsReporting(), "") << "the start after a run that ended before its shutdown";
  EXPECT_EQ(g_pSystemData->bMusicFlag, 1);
  EXPECT_EQ(g_pSystemData->fSoundVolume, 1.0f);
  EXPECT_EQ(g_pScriptFlagManager->GetGlobalFlag()->GetIndex(4), 0);
  m_pData.reset();
  // A loose flag file in the folder, not an archive, is also read at start.
  TestSupport::WriteFile(m_Folder / "Save/GlobalFlag/globalFlag.txt", "4 = 2\r\n");
  EXPECT_EQ(StartsReporting(), "") << "a flag file in the folder";
  EXPECT_EQ(g_pScriptFlagManager->GetGlobalFlag()->GetIndex(4), 2) << "the flag file in the folder is read";
}

// Keys missing from a settings file read as zero rather than keeping their defaults.
TEST_F(DataManagerTest, ASettingsFileWithOneKeyZeroesTheOthers) {
  TestSupport::WriteFile(m_Folder / "Save/system/system.txt", "bMusicFlag = 0\r\n");
  Start();
  EXPECT_EQ(g_pSystemData->bMusicFlag, 0);
  EXPECT_EQ(g_pSystemData->fMusicVolume, 0.0f);
  EXPECT_EQ(g_pSystemData->bShowPersonActionOrder, 0);
}

// A new game's tables saved to a slot match the NewGame01 sample files byte for byte. The
// exception is maindata.csv, which this test changes before saving.
TEST_F(DataManagerTest, ANewGameSavesEveryFileAndLoadsBackTheSameTables) {
  Start();
  ASSERT_EQ(m_pData->NewGame(1), S_OK) << Log();
  EXPECT_EQ(m_pData->GetLoadedLevel(), 1);
  // This is 100 hours, 2 minutes and 3.9 seconds; the outline writes "100:02:03", dropping the
  // fraction.
  g_pDataMain->Playtime = 100 * 3600 + 2 * 60 + 3.9;
  g_pDataMain->nCompleteCount = 2;
  g_pScriptFlagManager->GetGameFlag()->SetIndex(12, 3);
  ASSERT_EQ(m_pData->SaveRecord(Slot().c_str(), 1), S_OK) << Log();
  ASSERT_TRUE(fs::exists(SlotFile(".wrap")));
  // A finished save leaves only the final archive, with no ".saving.wrap" temporary beside it.
  EXPECT_FALSE(fs::exists(SlotFile(".saving.wrap")));
  for (const char* szName : kRecordFiles) {
    if (std::string(szName) == "maindata.csv") continue;
    EXPECT_EQ(ArchiveFile(Slot(), szName), SampleTables::ReadSample(std::string("Data/NewGame01/") + szName)) << szName;
  }
  EXPECT_EQ(ArchiveFile(Slot(), "flag\\gameflag.txt"), "1 = 0\r\n12 = 3\r\n");
  const std::string strOutline = ArchiveFile(Slot(), "outline.txt");
  const std::regex Outline(
      "nVersion = 6\r\nstrDate     = \\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d\r\nstrChapter  = 序章　啟航\r\n\r\n\r\n"
      "strPleyerLv = \\d+\r\nstrGameLv   = Normal  Round 3\r\nstrMoney    = 1500\r\nstrPlaytime = 100:02:03\r\n");
  EXPECT_TRUE(std::regex_match(strOutline, Outline)) << strOutline;

  // Everything changed is put back by loading the slot.
  g_pDataMain->nMoney = 9;
  g_pDataCity->bCanExit = 0;
  g_pScriptFlagManager->GetGameFlag()->Clear();
  // Loading must put back the money, the city flag and the game flags changed above.
  ASSERT_EQ(m_pData->LoadRecord(Slot().c_str()), S_OK) << Log();
  EXPECT_EQ(g_pDataMain->nMoney, 1500);
  EXPECT_EQ(g_pDataCity->bCanExit, 1);
  EXPECT_EQ(g_pScriptFlagManager->GetGameFlag()->GetIndex(12), 3);
  // Saving the loaded game again into a plain folder gives the same files as the slot archive,
  // maindata.csv included.
  const std::string strAgain = m_Folder / "again";
  std::unique_ptr<IFileWrapper> pAgain(Com_CreateDirectoryWrapper(strAgain.c_str()));
  ASSERT_EQ(m_pData->SavePlayerData(pAgain.get()), S_OK);
  for (const char* szName : kRecordFiles) EXPECT_EQ(ReadFrom(pAgain.get(), szName), ArchiveFile(Slot(), szName)) << szName;
}

// Each record file is made to fail in turn. SavePlayerData must return a failure whichever file it
// is, and SaveOutline must do the same for the outline.
TEST_F(DataManagerTest, AFailedWriteOfAnyFileIsReturned) {
  Start();
  ASSERT_EQ(m_pData->NewGame(0), S_OK) << Log();
  for (const char* szName : kRecordFiles) {
    FailingWrapper Failing(m_Folder / "failing", szName);
    EXPECT_LT(m_pData->SavePlayerData(&Failing), 0) << szName;
  }
  FailingWrapper Failing(m_Folder / "failing", "outline.txt");
  EXPECT_LT(m_pData->SaveOutline(&Failing), 0);
}

TEST_F(DataManagerTest, ASaveThatCannotCompleteLeavesTheOldRecordWhole) {
  Start();
  ASSERT_EQ(m_pData->NewGame(0), S_OK);
  ASSERT_EQ(m_pData->SaveRecord(Slot().c_str(), 1), S_OK);
  const std::string strOld = TestSupport::ReadFile(SlotFile(".wrap"));
  // Without a record loaded the main tables cannot be written; a blocked temporary archive cannot
  // even be made.
  g_pDataMain->nMoney = 77;
  // A folder at the temporary archive's name blocks the save before the old archive is replaced.
  fs::create_directories(SlotFile(".saving.wrap"));
  EXPECT_EQ(m_pData->SaveRecord(Slot().c_str(), 1), E_FAIL);
  fs::remove(SlotFile(".saving.wrap"));
  // Fresh has loaded no record, so its save fails too. The unchanged old bytes and the absent
  // temporary show that neither failure left a trace.
  XC_DataManager Fresh;
  EXPECT_EQ(Fresh.SaveRecord(Slot().c_str(), 1), E_FAIL);
  EXPECT_TRUE(TestSupport::ReadFile(SlotFile(".wrap")) == strOld);
  EXPECT_FALSE(fs::exists(SlotFile(".saving.wrap")));
}

// Damaged main tables that still load: the game goes on and can be saved, and the save loads again.
TEST_F(DataManagerTest, ADamagedSlotThatLoadsCanBeSavedAndLoadedAgain) {
  // Each damaged maindata.csv is built from the sample, cut before its "consulate" table. The
  // second one gives the length 43 explicitly, since a C string would end at its NUL.
  const std::string strMain = SampleTables::ReadSample("Data/NewGame00/maindata.csv");
  const size_t nConsulate = strMain.find("consulate\r\n");
  ASSERT_NE(nConsulate, std::string::npos);
  const std::string strHead = strMain.substr(0, nConsulate);
  const std::string kDamaged[] = {
      // A lone carriage return ends the name, leaving "," as the header.
      strHead + "consulate\r,\r\n0,\r\n",
      // A name starting with NUL.
      strHead + std::string("\0onsulate\r\nnConsulateID,strExitScript\r\n0,\r\n", 43),
      // A row of one empty cell in a table of its own.
      strMain + "Extra\r\nx\r\n,\r\n",
  };
  Start();
  // Load, save, load and save must give the same maindata.csv both times, so what a damaged table
  // becomes is stable once saved.
  for (const std::string& strDamaged : kDamaged) {
    const std::string strDamagedSlot = m_Folder / "damaged";
    fs::remove_all(strDamagedSlot);
    fs::copy(m_Folder / "Data/NewGame00", strDamagedSlot, fs::copy_options::recursive);
    TestSupport::WriteFile(strDamagedSlot + "/maindata.csv", strDamaged);
    ASSERT_EQ(m_pData->LoadRecord(strDamagedSlot.c_str()), S_OK) << Log();
    ASSERT_EQ(m_pData->SaveRecord(Slot().c_str(), 1), S_OK) << Log();
    const std::string strSaved = ArchiveFile(Slot(), "maindata.csv");
    ASSERT_EQ(m_pData->LoadRecord(Slot().c_str()), S_OK) << Log();
    ASSERT_EQ(m_pData->SaveRecord(Slot().c_str(), 1), S_OK) << Log();
    EXPECT_EQ(ArchiveFile(Slot(), "maindata.csv"), strSaved);
  }
}

// A child process saves in a loop until the parent kills it at a random moment. Every load
// afterwards must find a whole record: either the parent's first save with money 1 or one of the
// child's saves.
TEST_F(DataManagerTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewRecord) {
  Start();
  ASSERT_EQ(m_pData->NewGame(1), S_OK);
  g_pDataMain->nMoney = 1;
  const int64_t nBegin = Microseconds();
  ASSERT_EQ(m_pData->SaveRecord(Slot().c_str(), 1), S_OK);
  // Kills fall within the first few saves of the child, however fast this build saves.
  const useconds_t nLatest = static_cast<useconds_t>(10 * (Microseconds() - nBegin) + 8000);
  // A fixed seed makes the sleep times repeat from one run of the test to the next.
  std::mt19937 Random(33);
  std::set<int32_t> Seen;
  // Up to 200 kills, within a time budget that leaves room on a loaded machine.
  const int64_t nStop = Microseconds() + 40'000'000;
  // At least 20 kills always run; after that the loop stops at 200 kills or once 40 seconds have
  // passed.
  for (int nRun = 0; nRun < 200 && (nRun < 20 || Microseconds() < nStop); ++nRun) {
    const pid_t nChild = fork();
    ASSERT_GE(nChild, 0);
    if (nChild == 0) {
      // Saves with ever new money until killed.
      for (int32_t nMoney = 1000 * (nRun + 1);; ++nMoney) {
        g_pDataMain->nMoney = nMoney;
        m_pData->SaveRecord(Slot().c_str(), 1);
      }
    }
    usleep(std::uniform_int_distribution<useconds_t>(0, nLatest)(Random));
    kill(nChild, SIGKILL);
    waitpid(nChild, nullptr, 0);
    // -1 is set before the load so that a load leaving the tables untouched fails the money check.
    g_pDataMain->nMoney = -1;
    ASSERT_EQ(m_pData->LoadRecord(Slot().c_str()), S_OK) << "run " << nRun << Log();
    ASSERT_GE(g_pDataMain->nMoney, 1) << nRun;
    Seen.insert(g_pDataMain->nMoney);
  }
  // Kills landed after some saves completed.
  EXPECT_GT(Seen.size(), 1u);
}

// Each writer replaces its file through a pending file: flush the pending file, move it over the
// final name, then flush the folder. If the flush or the move fails, the write must fail, leave
// the old contents and remove the pending file.
TEST_F(DataManagerTest, EveryFileIsReplacedDurablyAndAFailedStepLeavesTheOldFile) {
  Start();
  ASSERT_EQ(m_pData->NewGame(0), S_OK);
  // A backup must exist before Backup_Restore has anything to write.
  ASSERT_EQ(m_pData->Backup_Backup(), S_OK);
  const struct {
    const char* szFile;
    const char* szPending;
    std::function<HRESULT()> Write;
  } writers[] = {
      {"Save/01/save.wrap", "save.saving.wrap", [&] { return m_pData->SaveRecord(Slot().c_str(), 1); }},
      {"Save/system.wrap", "system.saving.wrap", [&] { return m_pData->SaveSystemData(); }},
      {"Save/GlobalFlag.wrap", "GlobalFlag.saving.wrap", [&] { return m_pData->SaveGlobalFlag(); }},
      {"Save/backup.wrap", "backup.wrap.saving", [&] { return m_pData->Backup_Restore(); }},
  };
  for (const auto& writer : writers) {
    const std::string strFile = m_Folder / writer.szFile;
    const std::string strName = strFile.substr(strFile.find_last_of('/') + 1);
    // The first write makes the file exist, so the write recorded next is a replacement.
    ASSERT_EQ(writer.Write(), S_OK) << strName;
    // The steps of the following write are read from steps.Steps(), and FailStep picks a step to
    // fail in later writes.
    DurableSteps steps(m_Folder.Path());
    ASSERT_EQ(writer.Write(), S_OK) << strName;
    ASSERT_GE(steps.Steps().size(), 3u);
    EXPECT_EQ(std::vector<std::string>(steps.Steps().begin(), steps.Steps().begin() + 3),
              (std::vector<std::string>{std::string("flush ") + writer.szPending, "move " + strName,
                                        "flush folder " + fs::path(strFile).parent_path().filename().string()}));
    for (int nStep : {0, 1}) {
      // "old" is written over the file before each failing write, so the check shows whether the
      // write touched it.
      TestSupport::WriteFile(strFile, "old");
      steps.FailStep(nStep);
      EXPECT_LT(writer.Write(), 0) << strName << " " << nStep;
      EXPECT_EQ(TestSupport::ReadFile(strFile), "old") << strName << " " << nStep;
      EXPECT_FALSE(fs::exists(fs::path(strFile).parent_path() / writer.szPending)) << strName;
    }
  }
}

TEST_F(DataManagerTest, ABackupThatCannotBeReadBackFails) {
  Start();
  ASSERT_EQ(m_pData->NewGame(0), S_OK);
  // The written backup is gone by the time it is read.
  Win32FileTestHooks::SetStepHook([&](Win32FileStep Step, const char*) {
    if (Step == Win32FileStep_FlushFolder) fs::remove(m_Folder / "Save/backup.wrap");
    return true;
  });
  EXPECT_LT(m_pData->Backup_Backup(), 0);
  // The hook is cleared before any further writes.
  Win32FileTestHooks::SetStepHook(nullptr);
  EXPECT_FALSE(m_pData->HasBackup());
}

// A backup made in a game is stored in the slot archive as backup.wrap. A new game drops it, and
// loading the slot brings it back. Backup_Restore then rewrites the file on disk with the same
// bytes, and that file loads as a record. With no backup, Backup_Restore fails with E_FAIL.
TEST_F(DataManagerTest, ABackupIsHeldSavedWithSlotsRestoredAndDroppedByOtherRecords) {
  Start();
  ASSERT_EQ(m_pData->NewGame(0), S_OK);
  EXPECT_EQ(m_pData->Backup_Restore(), E_FAIL);
  ASSERT_EQ(m_pData->Backup_Backup(), S_OK) << Log();
  ASSERT_TRUE(m_pData->HasBackup());
  const std::string strBackup = TestSupport::ReadFile(m_Folder / "Save/backup.wrap");
  ASSERT_EQ(m_pData->SaveRecord(Slot().c_str(), 1), S_OK);
  EXPECT_TRUE(ArchiveFile(Slot(), "backup.wrap") == strBackup);
  ASSERT_EQ(m_pData->NewGame(0), S_OK);
  EXPECT_FALSE(m_pData->HasBackup());
  ASSERT_EQ(m_pData->LoadRecord(Slot().c_str()), S_OK);
  ASSERT_TRUE(m_pData->HasBackup());
  fs::remove(m_Folder / "Save/backup.wrap");
  ASSERT_EQ(m_pData->Backup_Restore(), S_OK);
  EXPECT_TRUE(TestSupport::ReadFile(m_Folder / "Save/backup.wrap") == strBackup);
  ASSERT_EQ(m_pData->LoadRecord((m_Folder / "save\\backup").c_str()), S_OK) << Log();
}

// The backup on disk is the loaded game's own or none: a game without one never offers the
// backup another play-through left.
TEST_F(DataManagerTest, ALoadedGameBringsItsOwnBackupOrNone) {
  // The game's set-up reports a registry without values when this test runs first: not this test's.
  const int nSetUpReports = ReportCount();
  Start();
  ASSERT_EQ(m_pData->NewGame(0), S_OK);
  // Slot 01 is saved before the backup exists and slot 02 after, so only slot 02 carries one.
  ASSERT_EQ(m_pData->SaveRecord(Slot().c_str(), 1), S_OK);
  ASSERT_EQ(m_pData->Backup_Backup(), S_OK) << Log();
  // Loading slot 02 must write back the same backup file kept here. Loading slot 01 or starting a
  // new game afterwards must remove it, since neither carries a backup.
  const std::string strOtherPlay = TestSupport::ReadFile(m_Folder / "Save/backup.wrap");
  const std::string strWithBackup = m_Folder / "save\\02\\save";
  ASSERT_EQ(m_pData->SaveRecord(strWithBackup.c_str(), 1), S_OK);
  for (const char* szLoad : {"the game without a backup", "a new game"}) {
    ASSERT_EQ(m_pData->LoadRecord(strWithBackup.c_str()), S_OK);
    EXPECT_TRUE(TestSupport::ReadFile(m_Folder / "Save/backup.wrap") == strOtherPlay);
    ASSERT_EQ(std::string(szLoad) == "a new game" ? m_pData->NewGame(0) : m_pData->LoadRecord(Slot().c_str()), S_OK);
    EXPECT_FALSE(m_pData->HasBackup()) << szLoad;
    EXPECT_FALSE(fs::exists(m_Folder / "Save/backup.wrap")) << szLoad;
  }
  EXPECT_EQ(ReportCount(), nSetUpReports) << Log();
}

// A folder at the backup's name can be neither removed nor written over: whether the loaded game
// brings a backup or none, the report says so and the game stands loaded.
TEST_F(DataManagerTest, ALoadedGameStandsWhenTheBackupFileCannotBeMatchedToIt) {
  Start();
  ASSERT_EQ(m_pData->NewGame(0), S_OK);
  g_pDataMain->nMoney = 4321;
  ASSERT_EQ(m_pData->SaveRecord(Slot().c_str(), 1), S_OK);
  ASSERT_EQ(m_pData->Backup_Backup(), S_OK) << Log();
  const std::string strWithBackup = m_Folder / "save\\02\\save";
  ASSERT_EQ(m_pData->SaveRecord(strWithBackup.c_str(), 1), S_OK);
  fs::remove(m_Folder / "Save/backup.wrap");
  // A non-empty folder at the backup's name can be neither deleted nor written over.
  fs::create_directories(m_Folder / "Save/backup.wrap/in the way");
  const struct {
    const char* szCase;
    std::function<HRESULT()> Load;
    bool bBackup;
  } kCases[] = {
      {"a game without a backup", [&] { return m_pData->LoadRecord(Slot().c_str()); }, false},
      {"a game with a backup", [&] { return m_pData->LoadRecord(strWithBackup.c_str()); }, true},
      {"a new game", [&] { return m_pData->NewGame(0); }, false},
  };
  for (const auto& Case : kCases) {
    // Money is set to 9 before each load, so any other value afterwards shows the record's tables
    // were loaded. The game with a backup still holds it in memory, although the file could not be
    // written.
    g_pDataMain->nMoney = 9;
    const int nReports = ReportCount();
    EXPECT_EQ(Case.Load(), S_OK) << Case.szCase << "\n" << Log();
    EXPECT_NE(g_pDataMain->nMoney, 9) << Case.szCase << ": the record's tables are in place";
    EXPECT_EQ(m_pData->HasBackup() != FALSE, Case.bBackup) << Case.szCase;
    EXPECT_GT(ReportCount(), nReports) << Case.szCase << ": the backup file is reported";
  }
  EXPECT_TRUE(fs::is_directory(m_Folder / "Save/backup.wrap"));
}

// A failed level load leaves the loaded level at 1. It is tried again on the next NewGame(2),
// which succeeds once the folder is back.
TEST_F(DataManagerTest, LevelDataLoadOncePerDifficultyAndAFailedLoadIsTriedAgain) {
  Start();
  ASSERT_EQ(m_pData->NewGame(1), S_OK);
  fs::rename(m_Folder / "Data/StaticData02", m_Folder / "Data/Away");
  EXPECT_LT(m_pData->NewGame(2), 0);
  EXPECT_TRUE(Logged("( LoadLevelStaticData() ) failed")) << Log();
  EXPECT_EQ(m_pData->GetLoadedLevel(), 1);
  // Clears anything at the folder's name so that the rename back can succeed.
  fs::remove_all(m_Folder / "Data/StaticData02");
  fs::rename(m_Folder / "Data/Away", m_Folder / "Data/StaticData02");
  ASSERT_EQ(m_pData->NewGame(2), S_OK) << Log();
  EXPECT_EQ(m_pData->GetLoadedLevel(), 2);
}

// A global flag archive that cannot be read is left as it is at Finish, not replaced by the flags
// in memory.
TEST_F(DataManagerTest, AnUnreadableGlobalFlagFileIsNotOverwrittenAtExit) {
  TestSupport::WriteFile(m_Folder / "Save/GlobalFlag.wrap", "not an archive");
  Start();
  ASSERT_EQ(m_pData->Finish(), S_OK);
  EXPECT_EQ(TestSupport::ReadFile(m_Folder / "Save/GlobalFlag.wrap"), "not an archive");
}

TEST_F(DataManagerTest, GlobalFlagsLiveAcrossRuns) {
  Start();
  g_pScriptFlagManager->GetGlobalFlag()->SetIndex(4, 2);
  ASSERT_EQ(m_pData->Finish(), S_OK);
  // Clearing the flags in memory means the second start's value can only come from the archive
  // written at exit.
  g_pScriptFlagManager->GetGlobalFlag()->Clear();
  Start();
  EXPECT_EQ(g_pScriptFlagManager->GetGlobalFlag()->GetIndex(4), 2);
}

// Initiate fails on the missing state.csv, yet mission 13 is still found afterwards. Finish is
// called even on the failed manager.
TEST_F(DataManagerTest, StaticDataStopAtTheFirstMissingFile) {
  fs::remove(m_Folder / "Data/StaticData/state.csv");
  XC_DataManager Data;
  EXPECT_LT(Data.Initiate(), 0);
  EXPECT_TRUE(Logged("( pFileWrapper->GetFileMemory( g_szState, &pBuffer , &dwSize ) ) failed")) << Log();
  EXPECT_TRUE(Logged("( LoadStaticData() ) failed")) << Log();
  EXPECT_EQ(g_pDataMissionManager->GetMissionUseID(13)->nID, 13);
  Data.Finish();
}

// Each report quotes the failing call as written, spacing included, so each missing file gives its
// own text.
TEST_F(DataManagerTest, AMissingStaticFileIsReportedInTheFormOfItsRead) {
  const struct {
    const char* szFile;
    const char* szReport;
  } Cases[] = {
      {"thing/item.csv", "( pFileWrapper->GetFileMemory( g_szItem , &pBuffer , &dwSize ) ) failed"},
      {"catchrate.csv", "( pFileWrapper->GetFileMemory( g_szCatchRate, &pBuffer , &dwSize ) ) failed"},
      {"compose.csv", "( pFileWrapper->GetFileMemory( g_szCompose, &pBuffer , &dwSize ) ) failed"},
  };
  const std::string Saved = m_Folder / "saved.csv";
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.szFile);
    const std::string File = m_Folder / (std::string("Data/StaticData/") + Case.szFile);
    // The file is moved aside and then back, so each case lacks only its own file.
    fs::rename(File, Saved);
    XC_DataManager Data;
    EXPECT_LT(Data.Initiate(), 0);
    EXPECT_TRUE(Logged(Case.szReport)) << Log();
    Data.Finish();
    fs::rename(Saved, File);
  }
}

// The current procedure ID is saved with a record: a new game resets it to 0, and loading the slot
// gives back 60.
TEST_F(DataManagerTest, ARecordResumesInTheProcedureItWasSavedIn) {
  Start();
  ASSERT_EQ(m_pData->NewGame(0), S_OK);
  m_pData->SetCurProcedureID(60);
  ASSERT_EQ(m_pData->SaveRecord(Slot().c_str(), 1), S_OK);
  ASSERT_EQ(m_pData->NewGame(0), S_OK);
  EXPECT_EQ(m_pData->GetCurProcedureID(), 0);
  ASSERT_EQ(m_pData->LoadRecord(Slot().c_str()), S_OK);
  EXPECT_EQ(m_pData->GetCurProcedureID(), 60);
}
