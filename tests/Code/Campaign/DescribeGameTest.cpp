// The game's description observes: it shows the shops and squares as their records hold them, and
// leaves the records as they were.  A save's table edited between the save and the load shows in
// the comparison of what was saved with what was loaded, and in the loaded records against the
// new game's own cells.
#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Code/Data/XC_DataManager.h"
#include "Code/Data/XC_DataShopManager.h"
#include "Code/Data/XC_DataSquareManager.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/ExcelFile.h"
#include "GameProgram/Common/FileWrapper.h"
#include "tests/Code/Campaign/CampaignTest.h"
#include "tests/Code/Campaign/DescriptionDifferences.h"
#include "tests/Code/Campaign/RecordTables.h"

namespace {

using testing::HasSubstr;

// A record the managers lend, where it lies and every column it holds: a record replaced or
// rewritten differs.
std::string HeldOf(const XC_DataBase* pRecord) {
  std::ostringstream Held;
  Held << pRecord << ":";
  const XC_AccessData* pColumns = pRecord->GetAccessData();
  XC_String strValue;
  for (int32_t i = 0; i < pColumns->GetColumnCount(); ++i) {
    strValue.clear();
    pColumns->GetVariable(pRecord, i, strValue);
    Held << " " << pColumns->GetColumnName(i) << "=" << strValue;
  }
  return Held.str();
}

// The sample's shops (one of each kind, two consulates), its two squares and everyone in them.
std::vector<std::string> HeldShopsAndSquares() {
  XC_DataShopManager& Shops = *g_pDataShopManager;
  std::vector<std::string> Records = {
      HeldOf(Shops.GetCrystalShopUseID(1)),       HeldOf(Shops.GetEmblemShopUseID(1)),
      HeldOf(Shops.GetItemShopUseID(1)),          HeldOf(Shops.GetBaitShopUseID(1)),
      HeldOf(Shops.GetCookShopUseID(1)),          HeldOf(Shops.GetMonsterShopUseID(1)),
      HeldOf(Shops.GetConsulateUseID(1)),         HeldOf(Shops.GetConsulateUseID(2)),
      HeldOf(g_pDataSquareManager->GetSquare(0)), HeldOf(g_pDataSquareManager->GetSquare(1))};
  for (int32_t i = 0; i < g_pDataSquareManager->GetNPCCount(); ++i)
    Records.push_back(HeldOf(g_pDataSquareManager->GetNPC(i)));
  return Records;
}

// The description's line that begins so; empty when there is none.
std::string LineOf(const std::string& strDescription, const std::string& strStart) {
  std::istringstream In(strDescription);
  for (std::string strLine; std::getline(In, strLine);)
    if (strLine.rfind(strStart, 0) == 0) return strLine;
  return "";
}

// A save's table edited as a file between the save and the load, and what the two comparisons
// name: that of the description saved with the one loaded, and the loaded records against the new
// game.
struct XS_SaveEdit {
  const char* szWhat;
  const char* szFile;
  std::function<void(CExcelFile*)> Edit;
  const char* szLoadTells;
  const char* szNewGameTells;
};

CExcelTable* TableNamed(const CExcelFile& Tables, const char* szName) {
  for (int i = 0; i < Tables.GetTableCount(); ++i)
    if (std::string(Tables.GetTable(i)->GetName()) == szName) return Tables.GetTable(i);
  return nullptr;
}

// The cell of a column in the row of a table whose ID is nID, changed by Change.
void EditCell(CExcelFile* pTables, const char* szTable, int32_t nID, const char* szColumn,
              const std::function<std::string(const std::string&)>& Change) {
  CExcelTable* pTable = TableNamed(*pTables, szTable);
  ASSERT_TRUE(pTable) << szTable;
  const int nIDColumn = pTable->GetColumnIndex("nID"), nColumn = pTable->GetColumnIndex(szColumn);
  ASSERT_GE(nColumn, 0) << szColumn;
  for (int nRow = 0; nRow < pTable->GetRowCount(); ++nRow) {
    CExcelRow* pRow = pTable->GetRow(nRow);
    if (std::atoi(pRow->GetString(nIDColumn)) != nID) continue;
    const std::string strBefore = pRow->GetString(nColumn);
    ASSERT_NE(Change(strBefore), strBefore) << "the edit changes " << szTable << " " << nID << "'s " << szColumn;
    ASSERT_EQ(pRow->SetString(nColumn, Change(strBefore).c_str()), S_OK);
    return;
  }
  FAIL() << szTable << " has no row of ID " << nID;
}

// A stock with its first thing's count cut to 9.
std::string FirstCountCut(const std::string& strStock) {
  const size_t nOpen = strStock.find('('), nClose = strStock.find(')');
  if (nOpen == std::string::npos || nClose < nOpen) return strStock;
  return strStock.substr(0, nOpen + 1) + "9" + strStock.substr(nClose);
}

void RemoveLastRow(CExcelFile* pTables, const char* szTable) {
  CExcelTable* pTable = TableNamed(*pTables, szTable);
  ASSERT_TRUE(pTable && pTable->GetRowCount() > 0) << szTable;
  std::vector<std::vector<std::string>> Kept;
  for (int nRow = 0; nRow + 1 < pTable->GetRowCount(); ++nRow) {
    Kept.emplace_back();
    for (int nColumn = 0; nColumn < pTable->GetColumnCount(); ++nColumn)
      Kept.back().push_back(pTable->GetRow(nRow)->GetString(nColumn));
  }
  pTable->RemoveAllRows();
  for (const std::vector<std::string>& Cells : Kept) {
    CExcelRow* pRow = pTable->AddRow();
    for (size_t nColumn = 0; nColumn < Cells.size(); ++nColumn)
      pRow->SetString(static_cast<int>(nColumn), Cells[nColumn].c_str());
  }
}

// The record of a save slot, written as a folder: an archive takes no file twice, and the game
// loads a folder as it loads an archive.
std::string SlotRecord(int nSlot) {
  return std::string(g_pGame->GetGamePath()) + Com_FormatString("Save\\%02d\\save", nSlot);
}

void EditRecordFile(const std::string& strRecord, const XS_SaveEdit& Edit) {
  const std::unique_ptr<IFileWrapper> pRecord(Com_OpenFileWrapper(strRecord.c_str(), FALSE));
  CExcelFile Tables;
  ASSERT_EQ(Campaign::ReadRecordTables(pRecord.get(), Edit.szFile, &Tables), S_OK) << Edit.szFile;
  Edit.Edit(&Tables);
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  ASSERT_EQ(Tables.SaveCsvToMemory(&pBuffer, &dwSize), S_OK);
  ASSERT_EQ(pRecord->AddFileMemory(Edit.szFile, pBuffer, dwSize, TRUE), S_OK);
}

std::vector<std::string> TextLines(const std::string& strText) {
  std::vector<std::string> Lines;
  std::istringstream In(strText);
  for (std::string strLine; std::getline(In, strLine);) Lines.push_back(strLine);
  return Lines;
}

// The game saved into the slot, what it holds noted as the slot's, and the slot's table edited
// when an edit is given.
Campaign::Leg SaveAndEdit(Campaign::Walk* pWalk, int nSlot, const XS_SaveEdit* pEdit) {
  Campaign::Leg Steps;
  pWalk->Then(&Steps, "saved", pWalk->FramesLater(3), [pWalk, nSlot, pEdit] {
    pWalk->Saved[nSlot] = Campaign::DescribeGame();
    ASSERT_EQ(g_pDataManager->SaveRecord(SlotRecord(nSlot).c_str(), FALSE), S_OK);
    if (pEdit) EditRecordFile(SlotRecord(nSlot), *pEdit);
  });
  return Steps;
}

// The slot loaded by the game, as the load screen has it load; once the load has landed, the
// description it left compared with the one the slot's save noted, and the shops and squares with
// the new game.  Each comparison names what the edit changed and nothing else; with no edit,
// nothing.
Campaign::Leg LoadAndCompare(Campaign::Walk* pWalk, int nSlot, const XS_SaveEdit* pEdit) {
  using testing::ElementsAre;
  using testing::IsEmpty;
  using testing::StartsWith;
  Campaign::Leg Steps;
  Campaign::Game* pGame = pWalk->GetGame();
  pWalk->Then(&Steps, "the load", pWalk->FramesLater(3), [pGame, nSlot] {
    pGame->strLoaded.clear();
    g_pGame->LoadRecord(SlotRecord(nSlot).c_str());
  });
  pWalk->Then(
      &Steps, "loaded", [pGame] { return !pGame->strLoaded.empty(); },
      [pWalk, pGame, nSlot, pEdit] {
        SCOPED_TRACE(pEdit ? pEdit->szWhat : "nothing edited");
        const std::vector<std::string> LoadTold =
            TextLines(Campaign::DescriptionDifferences(pWalk->Saved[nSlot], pGame->strLoaded));
        const std::vector<std::string> NewGameTold = TextLines(Campaign::UnlikeTheNewGame());
        if (!pEdit) {
          EXPECT_THAT(LoadTold, IsEmpty());
          EXPECT_THAT(NewGameTold, IsEmpty());
          return;
        }
        EXPECT_THAT(LoadTold, ElementsAre(StartsWith(pEdit->szLoadTells)));
        EXPECT_THAT(NewGameTold, ElementsAre(StartsWith(pEdit->szNewGameTells)));
      });
  return Steps;
}

using DescribeGameTest = Campaign::Test;

}  // namespace

// Stock bought and a square changed since the load live only in the records until a save writes
// them: the description shows them under their table and ID, every record it names.
TEST_F(DescribeGameTest, DescribingTheGameTwiceShowsTheShopsAndSquaresAsHeldAndLeavesTheRecordsAsTheyWere) {
  Add(Campaign::NewGameLeg(&m_Walk, 0));
  Add({{"the records changed since the load", [] { return true; },
        [] {
          ASSERT_EQ(g_pDataShopManager->GetCrystalShopUseID(1)->SetVariable("CrystalReds", "1(2);"), S_OK);
          ASSERT_EQ(g_pDataSquareManager->GetSquare(0)->SetVariable("strMusic", "Music\\Quiet.ogg"), S_OK);
          const std::vector<std::string> Before = HeldShopsAndSquares();
          const std::string strFirst = Campaign::DescribeGame();
          EXPECT_EQ(Campaign::DescribeGame(), strFirst);
          EXPECT_THAT(LineOf(strFirst, "in shop.csv, crystalshop 1:"), HasSubstr(" CrystalReds=1(2);"));
          EXPECT_THAT(LineOf(strFirst, "in Square.csv, square 0:"), HasSubstr(" strMusic=Music\\Quiet.ogg"));
          for (const char* szRecord :
               {"in shop.csv, consulate 2:", "in Square.csv, square 1:", "in Square.csv, npc 8:"})
            EXPECT_NE(LineOf(strFirst, szRecord), "") << szRecord;
          EXPECT_EQ(HeldShopsAndSquares(), Before) << "the description rewrote the shops or squares";
        }}});
  Run();
}

// A save fault put back as the player would meet it: the slot's tables say otherwise than the game
// did as it saved.  Each edit is loaded after the clean slot, and the clean slot again after it.
TEST_F(DescribeGameTest, ASlotsTableEditedBetweenItsSaveAndItsLoadShowsInBothComparisonsByRecordAndColumn) {
  constexpr int kCleanSlot = 1, kEditedSlot = 2;
  const XS_SaveEdit kEdits[] = {
      {"a welcome emptied", g_szShopManager,
       [](CExcelFile* pTables) {
         EditCell(pTables, "crystalshop", 1, "strWelcome", [](const std::string&) { return ""; });
       },
       "in shop.csv, crystalshop 1: strWelcome kept \"",
       "shop.csv, crystalshop 1: strWelcome is \"\", the new game has \""},
      {"a stock count changed", g_szShopManager,
       [](CExcelFile* pTables) { EditCell(pTables, "itemshop", 1, "Items", FirstCountCut); },
       "in shop.csv, itemshop 1: Items kept \"1(20);", "shop.csv, itemshop 1: Items is \"1(9);"},
      {"a row removed", g_szSquareManager, [](CExcelFile* pTables) { RemoveLastRow(pTables, "npc"); },
       "in Square.csv, npc 8: kept \"", "Square.csv, npc 8: not in the loaded game"}};
  Add(Campaign::ShortcutToMap(&m_Walk));
  Add(SaveAndEdit(&m_Walk, kCleanSlot, nullptr));
  Add(LoadAndCompare(&m_Walk, kCleanSlot, nullptr));
  for (const XS_SaveEdit& Edit : kEdits) {
    Add(SaveAndEdit(&m_Walk, kEditedSlot, &Edit));
    Add(LoadAndCompare(&m_Walk, kEditedSlot, &Edit));
    Add(LoadAndCompare(&m_Walk, kCleanSlot, nullptr));
  }
  Run();
}
