/*
 * Checks the player's saved records: the main, battle-procedure and consulate-procedure records
 * that share "maindata.csv" as three one-row tables, and the square manager's "Square.csv".
 * MainDataFile keeps one CExcelFile across a Load and a later Save, so each saved record is
 * written back into the very tables it was read from. The tests cover byte-exact round trips of
 * the new-game files, loading by column position rather than by header name, the playtime split,
 * the battle record's restore command and script access by column name. ReportLogTest writes every
 * report to the test's own log, so most tests also assert that a clean path reports nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Code/Data/XC_DataBattleProcedure.h"
#include "Code/Data/XC_DataConsulateProcedure.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataSquareManager.h"
#include "tests/Code/Data/RecordFiles.h"

namespace {

using RecordFiles::Load;
using RecordFiles::Save;
using SampleTables::Table;

// The three one-row records of "maindata.csv", loaded and saved by row as the data manager does.
class MainDataFile {
public:
  // The file takes over the new[] copy of the text; anything but exactly three tables fails before
  // any record is touched, and a record that fails stops the rest.
  HRESULT Load(const std::string& strText) {
    if (FAILED(m_FileObj.LoadCsvFromMemory(SampleTables::NewBuffer(strText), static_cast<DWORD>(strText.size()), 1)) ||
        m_FileObj.GetTableCount() != 3)
      return E_FAIL;
    for (int i = 0; i < 3; ++i) {
      // Each record reads only row 0 of its table, with table index i matched to Record(i).
      if (FAILED(Record(i).LoadDate(m_FileObj.GetTable(i)->GetRow(0)))) return E_FAIL;
    }
    return S_OK;
  }
  std::string Save() {
    // Writes into the rows kept from the last Load, so the columns and header text of the loaded
    // file come back unchanged around the new values.
    for (int i = 0; i < 3; ++i) Record(i).SaveDate(m_FileObj.GetTable(i)->GetRow(0));
    BYTE* pBuffer = nullptr;
    DWORD dwSize = 0;
    m_FileObj.SaveCsvToMemory(&pBuffer, &dwSize);
    std::string strText(reinterpret_cast<char*>(pBuffer), dwSize);
    // The saver allocates the buffer with new[] and hands it over, so it is freed here once
    // copied.
    delete[] pBuffer;
    return strText;
  }

  XC_DataMain m_Main;
  XC_DataBattleProcedure m_Battle;
  XC_DataConsulateProcedure m_Consulate;

private:
  XC_DataBase& Record(int nTable) {
    // The order must match the tables in the file: main first, then Battle, then consulate.
    XC_DataBase* const pRecords[] = {&m_Main, &m_Battle, &m_Consulate};
    return *pRecords[nTable];
  }

  CExcelFile m_FileObj;
};

// Column order as the sample main table lays it out, used to build the expected text of saved
// files.
const char* const kMainHeader =
    "nGameLevel,nCompleteCount,nCurProcedureID,strChapter,nMoney,Playtime,nMissionPoints,nCurMissionID,"
    "strMissionReward,strMissionOrder,BranchMissionList";
const char* const kBattleHeader =
    "strFightScript,strSceneFile,strMusicFile,strWinCondition,strLoseCondition,strPart,nRound,StartingPoint,nCurPersonID";

using PlayerRecordTest = ReportLogTest;

TEST_F(PlayerRecordTest, NewGameMainDataOfEveryDifficultyLoadsAndSavesByteExact) {
  // Difficulties 0 to 3 come from the folders NewGame00 to NewGame03; all start with 1500 money,
  // no current mission (-1) and an empty branch list.
  for (int32_t nLevel = 0; nLevel < 4; ++nLevel) {
    const std::string strFile = SampleTables::ReadSample("Data/NewGame0" + std::to_string(nLevel) + "/maindata.csv");
    MainDataFile File;
    ASSERT_EQ(File.Load(strFile), S_OK) << nLevel;
    EXPECT_EQ(File.m_Main.nGameLevel, nLevel);
    EXPECT_EQ(File.m_Main.nMoney, 1500);
    EXPECT_STREQ(File.m_Main.strChapter.GetString(), "序章　啟航");
    EXPECT_EQ(File.m_Main.nCurMissionID, -1);
    EXPECT_TRUE(File.m_Main.BranchMissionList.empty());
    EXPECT_EQ(File.m_Battle.nCurPersonID, -1);
    EXPECT_EQ(File.m_Consulate.nConsulateID, 0);
    EXPECT_EQ(File.Save(), strFile) << nLevel;
  }
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(PlayerRecordTest, AGameInProgressSavesEveryColumnAndReadsItBack) {
  MainDataFile File;
  ASSERT_EQ(File.Load(RecordFiles::NewGameFile("maindata.csv")), S_OK);
  File.m_Main.nCompleteCount = 2;
  File.m_Main.nCurProcedureID = 60;
  File.m_Main.nMoney = 123456;
  // Playtime accumulates: 3725.5 + 0.25 = 3725.75, which the file writes with six decimals as
  // "3725.750000".
  File.m_Main.AddPlaytime(3725.5f);
  File.m_Main.AddPlaytime(0.25f);
  File.m_Main.nCurMissionID = 2;
  File.m_Main.strMissionOrder = "調查鐘聲的來源";
  File.m_Main.BranchMissionList = {3, 5};
  File.m_Battle.strPart = "第二幕";
  File.m_Battle.nRound = 2999;
  File.m_Battle.StartingPoint = {12, 13};
  File.m_Consulate.nConsulateID = 2;
  File.m_Consulate.strExitScript = "Script\\Consulate\\Exit.txt";
  const std::string strSaved = File.Save();
  // Lists save with a trailing separator ({3, 5} as "3;5;", {12, 13} as "12;13;"), and every
  // column left alone keeps its new-game value, such as the scene file and nCurPersonID -1.
  EXPECT_EQ(strSaved, Table("main", kMainHeader, {"0,2,60,序章　啟航,123456,3725.750000,0,2,,調查鐘聲的來源,3;5;"}) +
                          Table("Battle", kBattleHeader, {",Scene\\Battle.sce,,,,第二幕,2999,12;13;,-1"}) +
                          Table("consulate", "nConsulateID,strExitScript", {"2,Script\\Consulate\\Exit.txt"}));
  MainDataFile Again;
  ASSERT_EQ(Again.Load(strSaved), S_OK);
  EXPECT_EQ(Again.Save(), strSaved);
  // A round number of 2999 is shown to the player as round 2.
  EXPECT_EQ(Again.m_Battle.GetShownRound(), 2);
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(PlayerRecordTest, ColumnsInAnotherOrderStillLoadByPosition) {
  MainDataFile File;
  const std::string strMain = Table("main", "nMoney,nGameLevel", {"900,2"});
  ASSERT_EQ(File.Load(strMain + Table("Battle", kBattleHeader, {",,,,,,0,nil,-1"}) +
                      Table("consulate", "nConsulateID,strExitScript", {"1,x"})),
            S_OK);
  // Values go by position, not header: "900,2" fills the first two members, nGameLevel and
  // nCompleteCount, and nMoney, with no fifth column, stays 0.
  EXPECT_EQ(File.m_Main.nGameLevel, 900);
  EXPECT_EQ(File.m_Main.nCompleteCount, 2);
  EXPECT_EQ(File.m_Main.nMoney, 0);
}

TEST_F(PlayerRecordTest, PlayTimeSplitsIntoWholeHoursMinutesAndSeconds) {
  struct XS_Case {
    double fPlaytime;
    uint32_t dwHour, dwMinute, dwSecond;
  };
  // 3725.9 is 3600 + 120 + 5 with the fraction dropped; negatives and NaN give zeros; 1e12 is held
  // at 4294967295 seconds, which is 1193046 h 28 m 15 s.
  const XS_Case kCases[] = {{3725.9, 1, 2, 5},
                            {360000.0, 100, 0, 0},
                            {360123.9, 100, 2, 3},
                            {59.999, 0, 0, 59},
                            {0.0, 0, 0, 0},
                            {-5.0, 0, 0, 0},
                            {std::numeric_limits<double>::quiet_NaN(), 0, 0, 0},
                            {1e12, 1193046, 28, 15}};
  XC_DataMain Main;
  for (const XS_Case& Case : kCases) {
    Main.Playtime = Case.fPlaytime;
    // Preset to 9 so that an output left unwritten fails the case.
    uint32_t dwHour = 9, dwMinute = 9, dwSecond = 9;
    Main.GetPlaytime(&dwHour, &dwMinute, &dwSecond);
    EXPECT_EQ(dwHour, Case.dwHour) << Case.fPlaytime;
    EXPECT_EQ(dwMinute, Case.dwMinute) << Case.fPlaytime;
    EXPECT_EQ(dwSecond, Case.dwSecond) << Case.fPlaytime;
  }
}

TEST_F(PlayerRecordTest, RestoreByCommandEmptiesTheBattleAndAnswersEmptyText) {
  XC_DataBattleProcedure Battle;
  ASSERT_EQ(Battle.SetVariable("strFightScript", "Battle\\Fight01.txt"), S_OK);
  // The range 3~5 gives three starting points, as the later size check shows.
  ASSERT_EQ(Battle.SetVariable("StartingPoint", "3~5"), S_OK);
  Battle.nRound = 4000;
  Battle.nCurPersonID = 0x10001;
  // Another text, even in another case, changes nothing and is not reported.
  EXPECT_EQ(Battle.DoCommand("restore"), "");
  EXPECT_EQ(Battle.nRound, 4000);
  EXPECT_EQ(Battle.StartingPoint.size(), 3u);
  EXPECT_EQ(ReportCount(), 0) << Log();

  // With "Restore", the record is emptied: the saved row below turns every filled cell back to
  // empty text, round 0, starting points "nil" and person -1.
  EXPECT_EQ(Battle.DoCommand("Restore"), "");
  CExcelFile FileObj;
  // Every cell starts filled, so each restored value shows by overwriting it.
  const std::string strText = Table("Battle", kBattleHeader, {"a,b,c,d,e,f,1,2;,3"});
  ASSERT_EQ(FileObj.LoadCsvFromMemory(SampleTables::NewBuffer(strText), static_cast<DWORD>(strText.size()), 1), S_OK);
  ASSERT_EQ(Battle.SaveDate(FileObj.GetTable(0)->GetRow(0)), S_OK);
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  ASSERT_EQ(FileObj.SaveCsvToMemory(&pBuffer, &dwSize), S_OK);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(pBuffer), dwSize), Table("Battle", kBattleHeader, {",,,,,,0,nil,-1"}));
  delete[] pBuffer;
}

TEST_F(PlayerRecordTest, ScriptsReachTheMainRecordByColumnName) {
  XC_DataMain Main;
  // Names are the column names; "4;7;" parses to the list {4, 7}, and Playtime reads back with six
  // decimals.
  ASSERT_EQ(Main.SetVariable("BranchMissionList", "4;7;"), S_OK);
  ASSERT_EQ(Main.SetVariable("Playtime", "90.5"), S_OK);
  XC_String strValue;
  ASSERT_EQ(Main.GetVariable("Playtime", strValue), S_OK);
  EXPECT_EQ(strValue, "90.500000");
  EXPECT_EQ(Main.BranchMissionList, (XC_LongList{4, 7}));
  // An unknown name fails and is reported with the name quoted.
  EXPECT_EQ(Main.SetVariable("nGold", "5"), E_FAIL);
  EXPECT_TRUE(Logged("SetVariable Error , Can't \"nGold\" ")) << Log();
  EXPECT_EQ(Main.GetID(), 0);
  XC_DataConsulateProcedure Consulate;
  ASSERT_EQ(Consulate.SetVariable("strExitScript", "Exit.txt"), S_OK);
  EXPECT_STREQ(Consulate.strExitScript.GetString(), "Exit.txt");
}

// Reads the first-difficulty new-game "Square.csv" once per test.
class SquareTest : public ReportLogTest {
protected:
  const std::string m_strFile = RecordFiles::NewGameFile("Square.csv");
  XC_DataSquareManager m_Squares;
};

TEST_F(SquareTest, NewGameSquaresLoadByRowAndSaveByteExact) {
  ASSERT_EQ(Load(m_Squares, m_strFile), S_OK);
  EXPECT_EQ(Save(m_Squares), m_strFile);
  // Squares and NPCs are fetched by row: row 1 is the second square, with nID 1; nine NPC rows
  // means GetNPC(9) is one past the end.
  const XC_DataSquare* pSquare = m_Squares.GetSquare(1);
  ASSERT_TRUE(pSquare);
  EXPECT_EQ(pSquare->nID, 1);
  EXPECT_STREQ(pSquare->strName.GetString(), "霧林村廣場");
  EXPECT_STREQ(pSquare->strMusic.GetString(), "Music\\Square.ogg");
  ASSERT_EQ(m_Squares.GetNPCCount(), 9);
  const XC_DataNPC* pNPC = m_Squares.GetNPC(1);
  EXPECT_EQ(pNPC->nSquareID, 0);
  EXPECT_STREQ(pNPC->strName.GetString(), "賣花的小女孩");
  EXPECT_STREQ(pNPC->strScriptFile.GetString(), "Square\\FlowerGirl.txt");
  EXPECT_EQ(ReportCount(), 0) << Log();
  // A square number beyond the rows: nothing, after a report.
  EXPECT_EQ(m_Squares.GetSquare(2), nullptr);
  EXPECT_EQ(m_Squares.GetNPC(9), nullptr);
  // Each out-of-range fetch writes one report, so the count goes from 0 to 2.
  EXPECT_EQ(ReportCount(), 2) << Log();
}

TEST_F(SquareTest, ASquareFileWithOneTableLoadsNothing) {
  // Cutting the text at the "npc" table leaves one table; the manager needs as many tables as its
  // list holds, so it loads no NPCs.
  EXPECT_EQ(Load(m_Squares, m_strFile.substr(0, m_strFile.find("npc\r\n"))), E_FAIL);
  EXPECT_EQ(m_Squares.GetNPCCount(), 0);
  EXPECT_TRUE(Logged("( m_ExcelFileObj.GetTableCount() == m_TableList.size() ) failed")) << Log();
}

}  // namespace
