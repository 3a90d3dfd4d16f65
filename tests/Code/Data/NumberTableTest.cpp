/*
 * Loads small comma-separated grids into number tables through LoadExcel and checks lookups by a
 * row key and a column key. Each test copies its text into a fresh buffer with LoadGrid. The
 * ReportLogTest fixture counts and logs reports, so failed checks can be matched by their text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Code/Data/XC_CatchRateTable.h"
#include "Code/Data/XC_ComposeTable.h"
#include "tests/Code/Data/ReportLog.h"

namespace {

using NumberTableTest = ReportLogTest;

// LoadExcel takes a BYTE pointer and a length, so the text is copied into a heap array; the array
// is not freed here.
HRESULT LoadGrid(XC_NumberTable& Grid, const std::string& strText) {
  BYTE* pBuffer = new BYTE[strText.size()];
  std::memcpy(pBuffer, strText.data(), strText.size());
  return Grid.LoadExcel(pBuffer, static_cast<DWORD>(strText.size()));
}

// Header: the column keys (cell 0 unused); each line: the row key, then one value per column key.
const std::string kCatchRates = "catchrate\r\nID,901,902,903\r\n1,50,0,100\r\n2,5,,7\r\n";

TEST_F(NumberTableTest, AnswersByKeyPair) {
  XC_CatchRateTable Grid;
  ASSERT_EQ(LoadGrid(Grid, kCatchRates), S_OK);
  EXPECT_EQ(Grid.GetCatchRate(1, 901), 50);
  EXPECT_EQ(Grid.GetCatchRate(1, 903), 100);
  EXPECT_EQ(Grid.GetCatchRate(2, 903), 7);
  EXPECT_EQ(Grid.GetCatchRate(2, 902), 0);  // an empty cell
  EXPECT_EQ(Grid.GetCatchRate(3, 901), 0);  // a missing pair
  // The keys are swapped here: there is no row 901, so the lookup falls back to 0.
  EXPECT_EQ(Grid.GetValue(901, 1), 0);
  // The first key fills the high 16 bits and the second the low: 1 * 65536 + 2 = 65538.
  EXPECT_EQ(XC_NumberTable::MakeKey(1, 2), 65538u);
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(NumberTableTest, ComposeGives44ForMissingAndEmptyCells) {
  XC_ComposeTable Grid;
  ASSERT_EQ(LoadGrid(Grid, "compose\r\n,10,11\r\n10,45,\r\n11,46,47\r\n"), S_OK);
  EXPECT_EQ(Grid.GetComposeResult(10, 10), 45);
  EXPECT_EQ(Grid.GetComposeResult(11, 11), 47);
  // An empty cell and a missing row key both give 44, where the plain table gives 0.
  EXPECT_EQ(Grid.GetComposeResult(10, 11), 44);
  EXPECT_EQ(Grid.GetComposeResult(12, 10), 44);
}

TEST_F(NumberTableTest, LaterCellsReplaceAndLoadsAdd) {
  XC_NumberTable Grid;
  // Column key 1 appears twice and row 4 twice, so row 4 column 1 takes 8, 9, 10, then 11; the
  // last cell read wins.
  ASSERT_EQ(LoadGrid(Grid, "g\r\n,1,1\r\n4,8,9\r\n4,10,11\r\n"), S_OK);
  EXPECT_EQ(Grid.GetValue(4, 1), 11);
  // The second load adds rows without clearing those of the first.
  ASSERT_EQ(LoadGrid(Grid, "g\r\n,2,3\r\n5,20,30\r\n"), S_OK);
  EXPECT_EQ(Grid.GetValue(4, 1), 11);
  EXPECT_EQ(Grid.GetValue(5, 3), 30);
}

TEST_F(NumberTableTest, RefusesGridsOfTwoColumnsOrNoTable) {
  XC_NumberTable Grid;
  ASSERT_EQ(LoadGrid(Grid, kCatchRates), S_OK);
  // A row key and only one value column: the load fails and the earlier data stays.
  EXPECT_EQ(LoadGrid(Grid, "g\r\nID,901\r\n1,99\r\n"), E_FAIL);
  EXPECT_TRUE(Logged("( pTable->GetColumnCount() > 2 ) failed")) << Log();
  EXPECT_EQ(Grid.GetValue(1, 901), 50);
  EXPECT_EQ(LoadGrid(Grid, "\r\n\r\n"), E_FAIL);
  EXPECT_TRUE(Logged("( pTable ) failed")) << Log();
  EXPECT_EQ(Grid.GetValue(1, 901), 50);
}

}  // namespace
