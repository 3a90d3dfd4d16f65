/*
 * Checks CExcelFile's CSV reading and writing. Text splits into blocks, each a name line, a header
 * line and rows, parted by blank lines, and each block becomes a CExcelTable of CExcelRow cells.
 * The helpers load a heap copy of the text, save back to memory and describe tables as "name |
 * header | rows" strings, so whole results compare in one check. The tests cover header column
 * counts, broken blocks dropped with a report, byte-exact round trips, cells set after loading,
 * refused cells, bad indexes, junk input and Big5 pairs whose second byte equals the separator.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GameProgram/Common/ExcelFile.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

using testing::HasSubstr;

namespace {

// Loads a copy of the text, handed over as the data layer does.
HRESULT LoadCsv(CExcelFile& file, const std::string& strText, char chSymbol = ',') {
  // One spare byte past the text. The TRUE below hands this new[] buffer to the file, which keeps
  // loaded cells pointing into it, so the helper does not free it.
  BYTE* pBuffer = new BYTE[strText.size() + 1];
  std::memcpy(pBuffer, strText.data(), strText.size());
  return file.LoadCsvFromMemory(pBuffer, static_cast<DWORD>(strText.size()), TRUE, chSymbol);
}

std::string Save(CExcelFile& file) {
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  // "<failed>" is the marker the refused-cell test looks for.
  if (FAILED(file.SaveCsvToMemory(&pBuffer, &dwSize))) return "<failed>";
  std::string str(reinterpret_cast<char*>(pBuffer), dwSize);
  delete[] pBuffer;
  return str;
}

// A table as text: name | header | rows, cells joined by commas.
std::string Describe(const CExcelTable& table) {
  std::string str = std::string(table.GetName()) + " |";
  // The first column is prefixed by a space and the others by a comma. An empty name shows as "
  // |", and a row of one empty cell as "| ".
  for (int i = 0; i < table.GetColumnCount(); ++i) str += std::string(i ? "," : " ") + table.GetColumnName(i);
  for (int r = 0; r < table.GetRowCount(); ++r) {
    str += " |";
    const CExcelRow* pRow = table.GetRow(r);
    for (int i = 0; i < pRow->GetCount(); ++i) str += std::string(i ? "," : " ") + pRow->GetString(i);
  }
  return str;
}

std::vector<std::string> DescribeAll(const CExcelFile& file) {
  std::vector<std::string> tables;
  for (int i = 0; i < file.GetTableCount(); ++i) tables.push_back(Describe(*file.GetTable(i)));
  return tables;
}

std::vector<std::string> LoadAndDescribe(const std::string& strText) {
  CExcelFile file;
  // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns a
  // value.
  EXPECT_EQ(LoadCsv(file, strText), S_OK);
  return DescribeAll(file);
}

}  // namespace

TEST(ExcelFile, BlocksHeadersRowsAndColumnsByName) {
  TestSupport::ReportLog log;
  CExcelFile file;
  // Leading blank lines are skipped. Cells after the name on the name line ("comment" and the
  // empty one after "Team") are ignored.
  ASSERT_EQ(LoadCsv(file,
                    "\r\n\r\nPerson,comment\r\nnID,strName,nHP\r\n1,劍士,100\r\n2,弓手,80\r\n\r\n"
                    "Team,\r\nnID,nID\r\n7,8\r\n"),
            S_OK);
  ASSERT_EQ(file.GetTableCount(), 2);
  const CExcelTable* pPerson = file.GetTable(0);
  EXPECT_STREQ(pPerson->GetName(), "Person");
  EXPECT_EQ(pPerson->GetColumnIndex("strName"), 1);
  EXPECT_EQ(pPerson->GetColumnIndex("nMP"), -1);
  EXPECT_STREQ(pPerson->GetRow(1)->GetString(pPerson->GetColumnIndex("strName")), "弓手");
  EXPECT_EQ(pPerson->GetRow(0)->GetInt(2), 100);
  // With two columns named nID, GetColumnIndex finds the later one.
  EXPECT_EQ(file.GetTable(1)->GetColumnIndex("nID"), 1);  // the later of two equal names
  EXPECT_EQ(log.Text(), "");
}

TEST(ExcelFile, HeaderColumnCounts) {
  const struct {
    const char* szHeader;
    int nColumns;
  } cases[] = {{"a,b", 2}, {"a,b,", 2}, {"a,b,,,,", 2}, {"a", 1}, {",a", 2}, {"a,,b", 1}, {"a,b,c", 3}};
  for (const auto& c : cases) {
    CExcelFile file;
    // From the cases: trailing empty cells are dropped, an empty cell after the first ends the
    // header ("a,,b" has 1 column), yet an empty first cell still counts (",a" has 2).
    LoadCsv(file, std::string("T\r\n") + c.szHeader + "\r\n");
    ASSERT_EQ(file.GetTableCount(), 1) << c.szHeader;
    EXPECT_EQ(file.GetTable(0)->GetColumnCount(), c.nColumns) << c.szHeader;
  }
}

TEST(ExcelFile, RowsKeepTheirFirstCellsAndEmptyCells) {
  // Cells past the column count are dropped (1,2,3,4 keeps 1,2). A bare "," is a row of two empty
  // cells.
  EXPECT_THAT(LoadAndDescribe("T\r\na,b,,,,\r\n1,2,3,4\r\n,\r\n"), testing::ElementsAre("T | a,b | 1,2 | ,"));
  EXPECT_THAT(LoadAndDescribe("T\r\na,b,c\r\n1,,3\r\n"), testing::ElementsAre("T | a,b,c | 1,,3"));
}

TEST(ExcelFile, BrokenBlocksCostOnlyTheirTable) {
  TestSupport::ReportLog log;
  // "Short" has a one-cell row against two columns, and "Alone" has only a name line. Each loses
  // only its own block, and "Good" loads.
  EXPECT_THAT(LoadAndDescribe("Short\r\na,b\r\n1\r\n\r\n\r\nGood\r\nx\r\n5\r\n\r\nAlone\r\n"),
              testing::ElementsAre("Good | x | 5"));
  EXPECT_THAT(log.Text(), HasSubstr("( nColumnCount == m_nColumnCount ) failed"));
  EXPECT_THAT(log.Text(), HasSubstr("( ParseRow( pRow , pLine , chSymbol ) ) failed , hr = 80004005 "));
  EXPECT_THAT(log.Text(), HasSubstr("( pLineListObj->size() >= 2 ) failed"));
}

TEST(ExcelFile, LineFeedsAloneNeedFourToEndABlock) {
  // One blank line: the second table's lines become rows of the first.
  EXPECT_THAT(LoadAndDescribe("A\na,b\n1,2\n\nB,\nc,d\n3,4\n"),
              testing::ElementsAre("A | a,b | 1,2 | B, | c,d | 3,4"));
  // Its one-cell name line is too short a row: the whole block goes.
  EXPECT_THAT(LoadAndDescribe("A\na,b\n1,2\n\nB\nc,d\n"), testing::ElementsAre());
  // Three blank lines, four line feeds in a row, part the blocks.
  EXPECT_THAT(LoadAndDescribe("A\na,b\n1,2\n\n\n\nB\nc\n3\n"), testing::ElementsAre("A | a,b | 1,2", "B | c | 3"));
}

TEST(ExcelFile, QuotesAreReportedAndKept) {
  TestSupport::ReportLog log;
  // Quotes are not parsed: the quote marks stay in the cell and a report is logged.
  EXPECT_THAT(LoadAndDescribe("T\r\na,b\r\n\"x\",y\r\n"), testing::ElementsAre("T | a,b | \"x\",y"));
  EXPECT_THAT(log.Text(), HasSubstr("( pLine[i] != '\"' ) failed"));
}

TEST(ExcelFile, SavingAndLoadingAgainIsByteExact) {
  // Each table saves as its name, header and rows, then two blank lines; a table with no rows
  // saves its header alone. Saving this text must give the same bytes back.
  const std::string strText =
      "Person\r\nnID,strName,nHP\r\n1,劍士,100\r\n2,,80\r\n\r\n\r\n"
      "Empty\r\nx,y\r\n\r\n\r\n"
      "Team\r\nnID\r\n7\r\n\r\n\r\n";
  CExcelFile file;
  ASSERT_EQ(LoadCsv(file, strText), S_OK);
  ASSERT_EQ(Save(file), strText);
  CExcelFile again;
  ASSERT_EQ(LoadCsv(again, Save(file)), S_OK);
  EXPECT_EQ(DescribeAll(again), DescribeAll(file));
}

TEST(ExcelFile, ChangedRowsAreSaved) {
  CExcelFile file;
  ASSERT_EQ(LoadCsv(file, "T\r\na,b\r\n1,2\r\n"), S_OK);
  CExcelTable* pTable = file.GetTable(0);
  // RemoveAllRows then AddRow gives a new empty row whose cells are filled by index.
  pTable->RemoveAllRows();
  CExcelRow* pRow = pTable->AddRow();
  EXPECT_EQ(pRow->SetString(0, "9"), S_OK);
  EXPECT_EQ(pRow->SetString(1, "名"), S_OK);
  EXPECT_EQ(Save(file), "T\r\na,b\r\n9,名\r\n\r\n\r\n");
}

// Loaded cells point into the file's text; a cell set later holds its own copy, whatever the text
// it was set from does afterwards.
TEST(ExcelFile, CellsSetAfterLoadingKeepTheirText) {
  CExcelFile file;
  ASSERT_EQ(LoadCsv(file, "T\r\na,b,c\r\n1,長劍,3\r\n4,5,6\r\n"), S_OK);
  CExcelRow* pRow = file.GetTable(0)->GetRow(0);
  std::string strLong(40, 'x');
  EXPECT_EQ(pRow->SetString(0, strLong.c_str()), S_OK);
  strLong.assign(40, 'y');
  // A cell set from its own text, or from another set cell, must copy the text before replacing
  // its old one. In the end, cell 0 is null and saves empty, and cell 2 keeps 40 'x' even though
  // strLong now holds 'y'.
  EXPECT_EQ(pRow->SetString(1, pRow->GetString(1)), S_OK);  // its own text
  EXPECT_EQ(pRow->SetString(2, pRow->GetString(0)), S_OK);  // another set cell's
  EXPECT_EQ(pRow->SetString(0, nullptr), S_OK);
  const std::string strXs(40, 'x');
  EXPECT_EQ(Save(file), "T\r\na,b,c\r\n,長劍," + strXs + "\r\n4,5,6\r\n\r\n\r\n");
}

TEST(ExcelFile, CellsThatWouldNotReadBackAreRefused) {
  TestSupport::ReportLog log;
  for (const char* szCell : {"a,b", "line\r\nbreak"}) {
    // A cell holding the separator or a line break would split on reading back, so the whole save
    // fails.
    CExcelFile file;
    ASSERT_EQ(LoadCsv(file, "T\r\na,b\r\n1,2\r\n"), S_OK);
    file.GetTable(0)->GetRow(0)->SetString(1, szCell);
    EXPECT_EQ(Save(file), "<failed>") << szCell;
  }
  EXPECT_THAT(log.Text(), HasSubstr("( bPlain ) failed"));
}

// Tables a damaged file loads as: each is written so that it reads back as it loaded.
TEST(ExcelFile, WhatLoadsFromADamagedFileSavesAndLoadsAgainEqual) {
  const struct {
    std::string strText;
    const char* szLoaded;
    const char* szSaved;
  } cases[] = {
      // A lone carriage return ends the name line, leaving "," as the header: one unnamed column.
      {"T\r,\r\n1,2\r\n", "T |  | 1", "T\r\n,\r\n1\r\n\r\n\r\n"},
      // A name line starting with NUL: an empty name.
      {std::string("\0T\r\na\r\n1\r\n", 10), " | a | 1", ",\r\na\r\n1\r\n\r\n\r\n"},
      // A row of one empty cell.
      {"T\r\na\r\n,\r\n2\r\n", "T | a |  | 2", "T\r\na\r\n,\r\n2\r\n\r\n\r\n"},
  };
  // Each damaged text must load as shown, save as shown, then load and save again to the same
  // tables and bytes.
  for (const auto& c : cases) {
    CExcelFile file;
    ASSERT_EQ(LoadCsv(file, c.strText), S_OK);
    ASSERT_THAT(DescribeAll(file), testing::ElementsAre(c.szLoaded));
    const std::string strSaved = Save(file);
    EXPECT_EQ(strSaved, c.szSaved);
    CExcelFile again;
    ASSERT_EQ(LoadCsv(again, strSaved), S_OK);
    EXPECT_EQ(DescribeAll(again), DescribeAll(file));
    EXPECT_EQ(Save(again), strSaved);
  }
}

TEST(ExcelFile, BadIndexesReportAndGiveNothing) {
  TestSupport::ReportLog log;
  CExcelFile file;
  ASSERT_EQ(LoadCsv(file, "T\r\nfirst,mid,last\r\n1,2,3\r\n"), S_OK);
  const CExcelTable* pTable = file.GetTable(0);
  CExcelRow* pRow = pTable->GetRow(0);
  // A bad index gives null and logs the row's count, the index and the first and last column
  // names.
  EXPECT_EQ(pRow->GetString(5), nullptr);
  EXPECT_THAT(log.Text(),
              HasSubstr("CExcelRow::GetItem , m_nCount = 3 , Index = 5 \r\n ColumnName = \"first , ... , last\""));
  EXPECT_EQ(pRow->GetInt(-1), 0);
  // Index 3 equals the count of 3, so it is out of range as well.
  EXPECT_EQ(pRow->SetString(3, "x"), E_FAIL);
  EXPECT_THAT(log.Text(), HasSubstr("CExcelRow::GetItem , m_nCount = 3 , Index = 3"));
  EXPECT_EQ(pTable->GetRow(1), nullptr);
  EXPECT_EQ(pTable->GetColumnName(3), nullptr);
  EXPECT_EQ(file.GetTable(1), nullptr);
}

TEST(ExcelFile, ACallersBufferIsLeftAsItWas) {
  const std::string strText = "T\r\na,b\r\n1,2";
  std::vector<BYTE> buffer(strText.begin(), strText.end());
  CExcelFile file;
  // FALSE leaves the buffer with the caller, and the reader must not change it. The text has no
  // final line break, yet its last row is still read.
  ASSERT_EQ(file.LoadCsvFromMemory(buffer.data(), static_cast<DWORD>(buffer.size()), FALSE), S_OK);
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), strText);
  EXPECT_THAT(DescribeAll(file), testing::ElementsAre("T | a,b | 1,2"));
}

TEST(ExcelFile, AnotherSeparatorLeavesBig5PairsWhole) {
  // The second byte of this Big5 character is '|'.
  const std::string strCell = "\xA5\x7C";
  CExcelFile file;
  // With '|' as the separator, the name line "T|x" gives the name T.
  ASSERT_EQ(LoadCsv(file, "T|x\r\na|b\r\n" + strCell + "|2\r\n", '|'), S_OK);
  ASSERT_EQ(file.GetTableCount(), 1);
  EXPECT_EQ(file.GetTable(0)->GetRow(0)->GetString(0), strCell);
}

// A pair whose second byte is the separator, a pair of plain bytes and a lone lead byte at the
// line's end, at every place against the eight-byte steps of the cells' walk.
TEST(ExcelFile, Big5PairsStayWholeWhereverTheyStandInALongLine) {
  const std::string strPairs[] = {"\xA5\x7C", "\xA5\x40", "\xB1\x7C\xA4\x40"};
  for (const std::string& strPair : strPairs) {
    for (size_t nBefore = 0; nBefore <= 17; ++nBefore) {
      for (size_t nAfter = 0; nAfter <= 9; ++nAfter) {
        const std::string strCell = std::string(nBefore, 'a') + strPair + std::string(nAfter, 'b');
        // The third cell ends in a lead byte with no trail byte before the CR. The test checks
        // that it stays in the cell and the line still ends.
        const std::string strLead = std::string(nBefore, 'c') + "\xA5";
        CExcelFile file;
        ASSERT_EQ(LoadCsv(file, "T|x|y\r\na|b|c\r\n" + strCell + "|" + strCell + "|" + strLead + "\r\n", '|'), S_OK);
        ASSERT_EQ(file.GetTableCount(), 1);
        EXPECT_EQ(Describe(*file.GetTable(0)), "T | a,b,c | " + strCell + "," + strCell + "," + strLead)
            << "pair " << strPair.size() << " bytes, " << nBefore << " before, " << nAfter << " after";
      }
    }
  }
}

// Junk never crashes the reader nor makes it read past the buffer (run under the sanitizer build).
TEST(ExcelFile, JunkIsRefusedOrReadWithoutHarm) {
  std::string strBinary(4096, '\0');
  unsigned int nSeed = 5;
  for (char& c : strBinary) {
    // A linear congruential step from seed 5 fills 4096 bytes the same way on every run, taking
    // bits 16 to 23 of each state.
    nSeed = nSeed * 1103515245u + 12345u;
    c = static_cast<char>(nSeed >> 16);
  }
  // The cases are empty input, only blank lines, a name with no header, a lone lead byte at the
  // end, an embedded NUL, random bytes and a header of 100000 commas. Each must load with S_OK.
  const std::string cases[] = {
      "",
      "\r\n\r\n\r\n\r\n",
      "OnlyAName",
      "T\r\na,b\r\n\xA5",
      "T\r\n\xA5",
      std::string("T\r\na,b\r\n1\0,2\r\n", 13),
      strBinary,
      "T\r\n" + std::string(100000, ',') + "\r\n1\r\n",
  };
  for (const std::string& strCase : cases) {
    TestSupport::ReportLog log;
    CExcelFile file;
    EXPECT_EQ(LoadCsv(file, strCase), S_OK);
    // Describe reads every cell, so a bad cell pointer would show up under the sanitizer.
    for (int i = 0; i < file.GetTableCount(); ++i) Describe(*file.GetTable(i));
  }
  CExcelFile file;
  TestSupport::ReportLog log;
  // A null buffer with a nonzero size is refused with E_FAIL. The log catches the report it makes.
  EXPECT_EQ(file.LoadCsvFromMemory(nullptr, 10, FALSE), E_FAIL);
}
