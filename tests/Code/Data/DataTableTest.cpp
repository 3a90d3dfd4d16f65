/*
 * Tests a loader and saver that turns text of several named, comma-separated tables into typed
 * record tables and writes them back. Each test data file registers its record tables with
 * AddTable in the order the tables appear in the text. LoadText passes a copy of the text to
 * LoadExcel, and SaveToText turns the buffer from SaveExcel back into a string. The tests cover
 * exact round trips, ID lookup and deletion, and column mismatches checked through the fixture's
 * error reports. They also cover refused loads and saves, and junk input.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "Code/Data/XC_DataExcel.h"
#include "Code/Data/XC_DataTableDerived.h"
#include "GameProgram/Common/FileWrapper.h"
#include "tests/Code/Data/ReportLog.h"
#include "tests/Code/Data/SampleTables.h"
#include "tests/Code/Data/TestRecord.h"

namespace {

using SampleTables::NewBuffer;
using SampleTables::Table;

// A second record class with a column map of its own.
class ShortRecord : public XC_DataBase {
public:
  // The column map is a static shared by every ShortRecord, so it is filled only on the first
  // construction; later constructions see a nonzero column count and return before adding the
  // columns a second time.
  ShortRecord() {
    static XC_AccessData s_AccessData;
    m_pAccessDataObj = &s_AccessData;
    if (s_AccessData.GetColumnCount() > 0) return;
    // Columns are added in the same order as the "nID,strText" header of the Notes table.
    s_AccessData.AddLONG(FieldOffset(&nID), "nID");
    s_AccessData.AddEZString(FieldOffset(&strText), "strText");
  }
  int32_t GetID() const override { return nID; }

  int32_t nID = 0;
  EasyString strText;
};

// A data file of three tables, in file order: records, short records, records.
class TestDataFile : public XC_DataExcel {
public:
  // Tables bind by position, so loading kThreeTables fills m_First from Heroes, m_Short from Notes
  // and m_Last from Empty.
  TestDataFile() {
    AddTable(&m_First);
    AddTable(&m_Short);
    AddTable(&m_Last);
  }
  XC_DataTableDerived<TestRecord> m_First;
  XC_DataTableDerived<ShortRecord> m_Short;
  XC_DataTableDerived<TestRecord> m_Last;
};

// A data file of the record table alone.
class OneTableFile : public XC_DataExcel {
public:
  OneTableFile() { AddTable(&m_Table); }
  XC_DataTableDerived<TestRecord> m_Table;
};

// kRowB is also what a default TestRecord saves as (compare the added row with nID 30 below), and
// kRowC reuses ID 7 so that lookups meet a duplicate.
const std::string kRowA = "1,TRUE,0.500000,2.000000,甲,1;2;,Poison;,12(3);,Floor,-4,0.250000";
const std::string kRowB = "7,FALSE,0.000000,0.000000,,nil,nil,nil,Person,0,0.000000";
const std::string kRowC = "7,TRUE,1.000000,-1.500000,second seven,5;,a;b;,1(1);2(2);,Corpse,9,1.000000";

// pBuffer stays null when saving fails, so dwSize is only used when a buffer came back; the buffer
// is released with delete[].
std::string SaveToText(XC_DataExcel& DataFile) {
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  EXPECT_EQ(DataFile.SaveExcel(&pBuffer, &dwSize), S_OK);
  std::string strText(reinterpret_cast<const char*>(pBuffer), pBuffer ? dwSize : 0);
  delete[] pBuffer;
  return strText;
}

HRESULT LoadText(XC_DataExcel& DataFile, const std::string& strText) {
  return DataFile.LoadExcel(NewBuffer(strText), static_cast<DWORD>(strText.size()));
}

// The last table has a header and no rows, so the round trip also covers an empty table.
const std::string kThreeTables = Table("Heroes", kHeaderLine, {kRowA, kRowB, kRowC}) +
                                 Table("Notes", "nID,strText", {"3,third", "1,first"}) +
                                 Table("Empty", kHeaderLine, {});

using DataTableTest = ReportLogTest;

// The saved text must equal the input byte for byte, including the six-decimal float format and
// "nil" for empty lists.
TEST_F(DataTableTest, MultiTableFileRoundTripsByteExact) {
  TestDataFile DataFile;
  ASSERT_EQ(LoadText(DataFile, kThreeTables), S_OK);
  EXPECT_EQ(ReportCount(), 0) << Log();
  ASSERT_EQ(DataFile.m_First.GetDataCount(), 3);
  EXPECT_EQ(DataFile.m_First.GetTableName(), "Heroes");
  const TestRecord* pFirst = DataFile.m_First.GetDataT(0);
  EXPECT_EQ(pFirst->nID, 1);
  EXPECT_EQ(pFirst->fRate, 0.5f);
  EXPECT_EQ(pFirst->PairList, XC_IdArgList({{12, 3}}));
  EXPECT_EQ(pFirst->nUseType, UseType_Floor);
  EXPECT_EQ(DataFile.m_Short.GetDataCount(), 2);
  EXPECT_EQ(DataFile.m_Last.GetDataCount(), 0);
  EXPECT_EQ(SaveToText(DataFile), kThreeTables);
}

// Row 1 of Notes is "1,first"; after ID 3 is deleted it is the only row left. Empty gains the new
// record, written with default cells.
TEST_F(DataTableTest, SavingWritesTheChangedRecordsIntoTheLoadedTables) {
  TestDataFile DataFile;
  ASSERT_EQ(LoadText(DataFile, kThreeTables), S_OK);
  DataFile.m_Short.GetData(1)->SetVariable("strText", "changed");
  DataFile.m_Short.DelDataUseID(3);
  auto* pAdded = new TestRecord;
  pAdded->SetVariable("nID", "30");
  DataFile.m_Last.AddData(pAdded);
  const std::string strExpected =
      Table("Heroes", kHeaderLine, {kRowA, kRowB, kRowC}) + Table("Notes", "nID,strText", {"1,changed"}) +
      Table("Empty", kHeaderLine, {"30,FALSE,0.000000,0.000000,,nil,nil,nil,Person,0,0.000000"});
  EXPECT_EQ(SaveToText(DataFile), strExpected);
}

TEST_F(DataTableTest, LookUpByID) {
  OneTableFile DataFile;
  ASSERT_EQ(LoadText(DataFile, Table("Heroes", kHeaderLine, {kRowA, kRowB, kRowC})), S_OK);
  XC_DataTableDerived<TestRecord>& Table = DataFile.m_Table;
  // With two records of ID 7, lookup returns the first one, at index 1.
  EXPECT_EQ(Table.GetDataUseIDT(7), Table.GetDataT(1));
  EXPECT_EQ(Table.FindDataUseID(8), nullptr);
  EXPECT_EQ(ReportCount(), 0);

  // An unknown ID falls back to record 0 and is reported on every call, so two calls leave two
  // reports.
  EXPECT_EQ(Table.GetDataUseID(8), Table.GetData(0));
  EXPECT_EQ(Table.GetDataUseID(8), Table.GetData(0));
  EXPECT_EQ(ReportCount(), 2);
  EXPECT_TRUE(Logged("GetDataUseID Error , TableName = \"Heroes\" , nDataID = \"8\" ")) << Log();

  EXPECT_EQ(Table.DelDataUseID(7), S_OK);
  EXPECT_EQ(Table.GetDataCount(), 2);
  // Deleting ID 7 removed only the first match; the second record with that ID is now found.
  EXPECT_STREQ(Table.GetDataUseIDT(7)->strName.GetString(), "second seven");
  EXPECT_EQ(Table.DelDataUseID(7), S_OK);
  // Both records of ID 7 are gone, so a third delete fails. Only one record is left, so index 1
  // and -1 both return null.
  EXPECT_EQ(Table.DelDataUseID(7), E_FAIL);
  EXPECT_EQ(Table.GetData(1), nullptr);
  EXPECT_EQ(Table.GetData(-1), nullptr);

  // With no records, the fallback to record 0 has nothing to return, so the lookup gives null and
  // logs a failed check.
  Table.ClearData();
  EXPECT_EQ(Table.GetDataUseID(1), nullptr);
  EXPECT_TRUE(Logged("( pData ) failed")) << Log();
}

// The header "nID,other" would fail the column check, yet nothing is reported because a table
// without rows is not checked.
TEST_F(DataTableTest, HeaderOnlyTableLoadsEmptyWithoutColumnCheck) {
  OneTableFile DataFile;
  ASSERT_EQ(LoadText(DataFile, Table("Heroes", "nID,other", {})), S_OK);
  EXPECT_EQ(DataFile.m_Table.GetDataCount(), 0);
  EXPECT_EQ(ReportCount(), 0) << Log();
}

// Only the name of column 2 differs. It is reported, but cells still load by position, so fRate
// gets 0.5 from the third cell of kRowA.
TEST_F(DataTableTest, RenamedColumnIsReportedAndAllRowsLoad) {
  OneTableFile DataFile;
  std::string strHeader = kHeaderLine;
  strHeader.replace(strHeader.find("fRate"), 5, "fSpeed");
  ASSERT_EQ(LoadText(DataFile, Table("Heroes", strHeader, {kRowA, kRowB})), S_OK);
  EXPECT_EQ(DataFile.m_Table.GetDataCount(), 2);
  EXPECT_EQ(DataFile.m_Table.GetDataT(0)->fRate, 0.5f);
  EXPECT_EQ(ReportCount(), 1) << Log();
  EXPECT_TRUE(
      Logged("XC_DataTable::LoadTable \"Heroes\",\r\n 檢查欄位名稱錯誤\r\n欄位索引值 = 2\r\n"
             "資料欄位名稱 = \"fSpeed\"\r\n程式欄位名稱 = \"fRate\"\r\n"))
      << Log();
}

// Header and rows both lose the last column, giving 10 cells against 11 fields. The count and the
// read at index 10 are reported, and dEDouble keeps its default of 0.
TEST_F(DataTableTest, MissingColumnIsReportedAndTheRowsKeepTheRest) {
  OneTableFile DataFile;
  const std::string strHeader = std::string(kHeaderLine).substr(0, std::string(kHeaderLine).rfind(','));
  const std::string strRow = kRowA.substr(0, kRowA.rfind(','));
  ASSERT_EQ(LoadText(DataFile, Table("Heroes", strHeader, {strRow, strRow})), S_OK);
  ASSERT_EQ(DataFile.m_Table.GetDataCount(), 2);
  EXPECT_EQ(DataFile.m_Table.GetDataT(1)->nELong, -4);
  EXPECT_EQ(DataFile.m_Table.GetDataT(1)->dEDouble, 0.0);
  EXPECT_TRUE(Logged("XC_DataTable::LoadTable \"Heroes\",\r\n 檢查欄位數量錯誤 , 10 != 11 ")) << Log();
  EXPECT_TRUE(Logged("CExcelRow::GetItem , m_nCount = 10 , Index = 10")) << Log();
}

// The extra cell is ignored on load. Saving writes into the loaded table, so the nExtra column
// survives with an empty cell.
TEST_F(DataTableTest, ExtraColumnIsReportedAndIgnored) {
  OneTableFile DataFile;
  ASSERT_EQ(LoadText(DataFile, Table("Heroes", std::string(kHeaderLine) + ",nExtra", {kRowA + ",99"})), S_OK);
  ASSERT_EQ(DataFile.m_Table.GetDataCount(), 1);
  EXPECT_EQ(DataFile.m_Table.GetDataT(0)->nID, 1);
  EXPECT_EQ(ReportCount(), 1) << Log();
  EXPECT_TRUE(Logged("檢查欄位數量錯誤 , 12 != 11 ")) << Log();
  EXPECT_EQ(SaveToText(DataFile), Table("Heroes", std::string(kHeaderLine) + ",nExtra", {kRowA + ","}));
}

// The two-cell row leaves the text with fewer parsed tables than registered ones, so the count
// check fails and no table receives rows.
TEST_F(DataTableTest, ShortRowCostsItsTableAndTheFileLoadsNothing) {
  TestDataFile DataFile;
  const std::string strText = Table("Heroes", kHeaderLine, {kRowA, "1,TRUE"}) +
                              Table("Notes", "nID,strText", {"3,third"}) + Table("Empty", kHeaderLine, {});
  EXPECT_EQ(LoadText(DataFile, strText), E_FAIL);
  EXPECT_TRUE(Logged("( m_ExcelFileObj.GetTableCount() == m_TableList.size() ) failed")) << Log();
  EXPECT_EQ(DataFile.m_First.GetDataCount(), 0);
  EXPECT_EQ(DataFile.m_Short.GetDataCount(), 0);
}

// A failed load keeps the records from the earlier load but not its file tables, so the later save
// has no table to write into.
TEST_F(DataTableTest, TableCountMismatchLoadsNothingAndLeavesNothingToSaveInto) {
  TestDataFile DataFile;
  ASSERT_EQ(LoadText(DataFile, kThreeTables), S_OK);
  const std::string strTwoTables = Table("Heroes", kHeaderLine, {kRowB}) + Table("Notes", "nID,strText", {});
  EXPECT_EQ(LoadText(DataFile, strTwoTables), E_FAIL);
  EXPECT_EQ(DataFile.m_First.GetDataCount(), 3);  // the earlier content stays
  // The file tables of the earlier load are gone: saving is refused instead of writing into them.
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  EXPECT_EQ(DataFile.SaveExcel(&pBuffer, &dwSize), E_FAIL);
  EXPECT_EQ(pBuffer, nullptr);
}

// Before any load there are no file tables, so SaveTable fails with E_FAIL (80004005) and the save
// is refused.
TEST_F(DataTableTest, SavingBeforeLoadingIsRefused) {
  TestDataFile DataFile;
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  EXPECT_EQ(DataFile.SaveExcel(&pBuffer, &dwSize), E_FAIL);
  EXPECT_TRUE(Logged("( rTInfo.pDataTable->SaveTable( rTInfo.pExcelTable ) ) failed , hr = 80004005 ")) << Log();
}

// Random bytes, with the format's own separators mixed in often.
std::string Junk(std::mt19937& Random, size_t nLength, bool bLineBreaks) {
  // About one byte in three comes from the separator set. Without line breaks, the row and cell
  // separators and NUL bytes become ';', so the junk stays inside a single cell.
  const std::string strSpecial = bLineBreaks ? ",;()~x\r\n" : ";()~0x-";
  std::string strJunk(nLength, '\0');
  for (char& ch : strJunk) {
    ch = static_cast<char>(Random() % 3 == 0 ? strSpecial[Random() % strSpecial.size()] : Random() % 256);
    if (!bLineBreaks && (ch == '\r' || ch == '\n' || ch == ',' || ch == '\0')) ch = ';';
  }
  return strJunk;
}

// The fixed seed makes every round repeatable. Odd rounds feed raw junk and ignore the result;
// even rounds build rows of the right width and must load.
TEST_F(DataTableTest, BinaryJunkNeverCrashes) {
  // Thousands of reports: each written to a log file would be synced to disk one by one.
  g_pErrorReport->SetLogFile(INVALID_HANDLE_VALUE);
  std::mt19937 Random(11);
  for (int nRound = 0; nRound < 300; ++nRound) {
    OneTableFile DataFile;
    if (nRound % 2) {
      LoadText(DataFile, Junk(Random, Random() % 600, true));
      continue;
    }
    // Rows of the right width whose cells are junk: every column reads bad text, and the rows load.
    // Each cell ends in a plain byte, so that no Big5 lead byte takes the separator after it.
    std::string strRow = Junk(Random, Random() % 20, false) + "x";
    // One leading cell plus ten more gives the 11 cells that kHeaderLine expects.
    for (int nCell = 1; nCell < 11; ++nCell) strRow += "," + Junk(Random, Random() % 20, false) + "x";
    ASSERT_EQ(LoadText(DataFile, Table("Heroes", kHeaderLine, {strRow, strRow})), S_OK);
    EXPECT_EQ(DataFile.m_Table.GetDataCount(), 2);
    BYTE* pBuffer = nullptr;
    DWORD dwSize = 0;
    DataFile.SaveExcel(&pBuffer, &dwSize);
    delete[] pBuffer;
  }
}

// Each cell reads its valid prefix. "x" gives 0, "1.5.5" gives 1.5, "12(" gives the pair {12, 0}
// and "0x10" gives 0. The unknown keyword "Nowhere" is reported and leaves UseType_Person.
TEST_F(DataTableTest, MalformedCellsLoadAsFarAsTheyGo) {
  OneTableFile DataFile;
  const std::string strRow = "x,maybe,1.5.5,,名,5~x,;;,12(,Nowhere,0x10,abc";
  ASSERT_EQ(LoadText(DataFile, Table("Heroes", kHeaderLine, {strRow})), S_OK);
  const TestRecord* pRecord = DataFile.m_Table.GetDataT(0);
  ASSERT_NE(pRecord, nullptr);
  EXPECT_EQ(pRecord->nID, 0);
  EXPECT_EQ(pRecord->bFlag, 0);
  EXPECT_EQ(pRecord->fRate, 1.5f);
  EXPECT_TRUE(pRecord->LongList.empty());
  EXPECT_TRUE(pRecord->NameList.empty());
  EXPECT_EQ(pRecord->PairList, XC_IdArgList({{12, 0}}));
  EXPECT_EQ(pRecord->nUseType, UseType_Person);
  EXPECT_EQ(pRecord->nELong, 0);
  EXPECT_TRUE(Logged("EnumItem::GetID() Can't Find \"Nowhere\"")) << Log();
}

// Code 99 matches no keyword, so that cell is written empty while every other cell keeps the kRowB
// form.
TEST_F(DataTableTest, CodeWithoutKeywordIsSavedAsAnEmptyCell) {
  OneTableFile DataFile;
  ASSERT_EQ(LoadText(DataFile, Table("Heroes", kHeaderLine, {kRowB})), S_OK);
  DataFile.m_Table.GetDataT(0)->nUseType = 99;
  EXPECT_EQ(SaveToText(DataFile), Table("Heroes", kHeaderLine, {"7,FALSE,0.000000,0.000000,,nil,nil,nil,,0,0.000000"}));
}

// The base record runs no script: it logs the script and answers "nil".
TEST_F(DataTableTest, BaseRecordAnswersCommandsWithNil) {
  TestRecord Record;
  EXPECT_EQ(Record.DoCommand("Heal(3)"), "nil");
  EXPECT_TRUE(Logged("XC_DataBase::DoCommand , strScript = \"Heal(3)\" ")) << Log();
}

// Files are read and written through a directory wrapper on the fixture folder. Loading a missing
// file fails and leaves the records from the earlier load in place.
TEST_F(DataTableTest, LoadsAndSavesThroughAFileSource) {
  std::unique_ptr<IFileWrapper> pSource(Com_CreateDirectoryWrapper((m_Folder / "Data").c_str()));
  ASSERT_NE(pSource, nullptr);
  TestSupport::WriteFile(m_Folder / "Data/heroes.csv", kThreeTables);
  TestDataFile DataFile;
  ASSERT_EQ(DataFile.LoadExcelFile(pSource.get(), "heroes.csv"), S_OK);
  EXPECT_EQ(DataFile.m_First.GetDataCount(), 3);
  ASSERT_EQ(DataFile.SaveExcelFile(pSource.get(), "saved.csv"), S_OK);
  EXPECT_EQ(TestSupport::ReadFile(m_Folder / "Data/saved.csv"), kThreeTables);
  EXPECT_EQ(DataFile.LoadExcelFile(pSource.get(), "missing.csv"), E_FAIL);
  EXPECT_EQ(DataFile.m_First.GetDataCount(), 3);
}

}  // namespace
