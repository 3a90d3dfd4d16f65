// The game's description observes: it shows the shops and squares as their records hold them, and
// leaves their tables as they were.
#include <gmock/gmock.h>

#include "Code/Data/XC_DataShopManager.h"
#include "Code/Data/XC_DataSquareManager.h"
#include "GameProgram/Common/ExcelFile.h"
#include "tests/Code/Campaign/CampaignTest.h"
#include "tests/Code/Campaign/DataFileFields.h"

namespace {

using testing::HasSubstr;

// Every cell of a data file's file tables, under its table's name and row.
std::string FileTables(const XC_DataExcel& File) {
  const CExcelFile& Tables = Campaign::FileTablesOf(File);
  std::string strCells;
  for (int i = 0; i < Tables.GetTableCount(); ++i) {
    const CExcelTable* pTable = Tables.GetTable(i);
    for (int nRow = 0; nRow < pTable->GetRowCount(); ++nRow) {
      strCells += std::string(pTable->GetName()) + " " + std::to_string(nRow) + ":";
      for (int nColumn = 0; nColumn < pTable->GetColumnCount(); ++nColumn)
        strCells += std::string(" ") + pTable->GetColumnName(nColumn) + "=" + pTable->GetRow(nRow)->GetString(nColumn);
      strCells += "\n";
    }
  }
  return strCells;
}

using DescribeGameTest = Campaign::Test;

}  // namespace

// Stock bought and a square changed since the load live in the records until a save writes them
// into the file tables.
TEST_F(DescribeGameTest, DescribingTheGameTwiceShowsTheShopsAndSquaresAsHeldAndLeavesTheirTablesAsTheyWere) {
  Add(Campaign::NewGameLeg(&m_Walk, 0));
  Add({{"the records changed since the load", [] { return true; },
        [] {
          ASSERT_EQ(g_pDataShopManager->GetCrystalShopUseID(1)->SetVariable("CrystalReds", "1(2);"), S_OK);
          ASSERT_EQ(g_pDataSquareManager->GetSquare(0)->SetVariable("strMusic", "Music\\Quiet.ogg"), S_OK);
          const std::string strShops = FileTables(*g_pDataShopManager);
          const std::string strSquares = FileTables(*g_pDataSquareManager);
          const std::string strFirst = Campaign::DescribeGame();
          EXPECT_EQ(Campaign::DescribeGame(), strFirst);
          EXPECT_THAT(strFirst, HasSubstr("CrystalReds=1(2);"));
          EXPECT_THAT(strFirst, HasSubstr("strMusic=Music\\Quiet.ogg"));
          EXPECT_EQ(FileTables(*g_pDataShopManager), strShops);
          EXPECT_EQ(FileTables(*g_pDataSquareManager), strSquares);
        }}});
  Run();
}
