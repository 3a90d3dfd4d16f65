/*
 * Compares the shop and square records the running game holds with the current level's new-game
 * tables, and returns each difference as a text line. UnlikeTheNewGame opens the level's source
 * and reads its shop file and its square file with ReadRecordTables. It hands them to CompareShops
 * and CompareSquares, which find the game's record for every row and pass it to CompareRow.
 * CompareRow matches each header column to a FieldColumns entry by name and record class. It then
 * compares the field and the cell in one shared text form.
 */
#include "tests/Code/Campaign/RecordTables.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataManager.h"
#include "Code/Data/XC_DataShopManager.h"
#include "Code/Data/XC_DataSquareManager.h"
#include "Code/XC_Game.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"

namespace Campaign {

// Reads the whole named file from the record into memory, then parses it as CSV tables; a failed
// read returns its HRESULT without parsing.
HRESULT ReadRecordTables(IFileWrapper* pRecord, const char* szFile, CExcelFile* pTables) {
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  const HRESULT hr = pRecord->GetFileMemory(szFile, &pBuffer, &dwSize);
  return FAILED(hr) ? hr : pTables->LoadCsvFromMemory(pBuffer, dwSize, TRUE);
}

namespace {

std::string QuotedCell(const std::string& strText) { return "\"" + strText + "\""; }

// The texts a record's field and a file's cell for it give, each read on its own: a number, a text,
// or a stock of (ID, count) pairs as "ID(count);" each.  A cell that does not read as its field's
// kind is given as it stands.
std::string HeldText(int32_t nValue) { return std::to_string(nValue); }
std::string HeldText(const EasyString& strValue) { return strValue.GetString() ? strValue.GetString() : ""; }
// Each pair is closed by its own semicolon, so {5, 2} and {7, 1} give "5(2);7(1);" and an empty
// list gives an empty text.
std::string HeldText(const XC_IdArgList& Pairs) {
  std::string strShown;
  for (const XS_IdArg& Pair : Pairs) strShown += std::to_string(Pair.nID) + "(" + std::to_string(Pair.nArg) + ");";
  return strShown;
}

std::string NumberCell(const char* szCell) {
  char* pEnd = nullptr;
  const long nValue = std::strtol(szCell, &pEnd, 10);
  // The cell counts as a number only if it is not empty and strtol used all of it; then it is
  // rewritten, so "007" gives "7", while "12a" and an empty cell stay as written.
  return *szCell && !*pEnd ? std::to_string(nValue) : szCell;
}
std::string TextCell(const char* szCell) { return szCell; }
// "nil" is a stock of nothing.
std::string PairsCell(const char* szCell) {
  const std::string strCell = szCell;
  if (strCell == "nil") return "";
  XC_IdArgList Pairs;
  std::istringstream In(strCell);
  // Pieces are split on ';', so "5(2);7(1)" with or without a closing semicolon becomes
  // "5(2);7(1);", the same text HeldText gives.
  for (std::string strPair; std::getline(In, strPair, ';');) {
    int nID = 0, nCount = 0;
    char chClose = 0;
    // Any piece that does not read as a number, '(', a number and ')', such as "5" or the empty
    // piece of ";;", leaves the whole cell as written.
    if (std::sscanf(strPair.c_str(), "%d(%d%c", &nID, &nCount, &chClose) != 3 || chClose != ')') return strCell;
    Pairs.push_back({nID, nCount});
  }
  return HeldText(Pairs);
}

// A column of the shops' and squares' records read from the record's own field, not through the
// column map the save writes with: its value, none for a record of another class.
struct XS_FieldColumn {
  const char* szName;
  // Held gives the record's field as text, or none when the record is not of the field's class,
  // which lets one column name serve several classes.
  std::function<std::optional<std::string>(const XC_DataBase*)> Held;
  std::string (*FromCell)(const char*);
};

template <class Record, class Field>
XS_FieldColumn FieldColumn(const char* szName, Field Record::*pField, std::string (*FromCell)(const char*)) {
  return {szName,
          [pField](const XC_DataBase* pRecord) -> std::optional<std::string> {
            // dynamic_cast picks the class: a record of another class yields none, so CompareRow
            // moves on to the next entry of the same name.
            const auto* pOfClass = dynamic_cast<const Record*>(pRecord);
            if (!pOfClass) return std::nullopt;
            return HeldText(pOfClass->*pField);
          },
          FromCell};
}

// Built once on the first call. Names repeat across classes (nID, strName, strBaseMapAni,
// strMusic), and CompareRow takes the first entry in this order whose name and class both fit the
// record.
const std::vector<XS_FieldColumn>& FieldColumns() {
  static const std::vector<XS_FieldColumn> kColumns = {
      FieldColumn("nID", &XC_DataShop::nID, NumberCell),
      FieldColumn("strSellerName", &XC_DataShop::strSellerName, TextCell),
      FieldColumn("strSellerAni", &XC_DataShop::strSellerAni, TextCell),
      FieldColumn("strBaseMapAni", &XC_DataShop::strBaseMapAni, TextCell),
      FieldColumn("strWelcome", &XC_DataShop::strWelcome, TextCell),
      FieldColumn("strMusic", &XC_DataShop::strMusic, TextCell),
      FieldColumn("CrystalReds", &XC_DataCrystalShop::CrystalReds, PairsCell),
      FieldColumn("CrystalBlues", &XC_DataCrystalShop::CrystalBlues, PairsCell),
      FieldColumn("EmblemReds", &XC_DataEmblemShop::EmblemReds, PairsCell),
      FieldColumn("EmblemGreens", &XC_DataEmblemShop::EmblemGreens, PairsCell),
      FieldColumn("EmblemBlues", &XC_DataEmblemShop::EmblemBlues, PairsCell),
      FieldColumn("Items", &XC_DataItemShop::Items, PairsCell),
      FieldColumn("strType", &XC_DataConsulate::strType, TextCell),
      FieldColumn("nID", &XC_DataSquare::nID, NumberCell),
      FieldColumn("strName", &XC_DataSquare::strName, TextCell),
      FieldColumn("strBaseMapAni", &XC_DataSquare::strBaseMapAni, TextCell),
      FieldColumn("strMusic", &XC_DataSquare::strMusic, TextCell),
      FieldColumn("nID", &XC_DataNPC::nID, NumberCell),
      FieldColumn("nSquareID", &XC_DataNPC::nSquareID, NumberCell),
      FieldColumn("strName", &XC_DataNPC::strName, TextCell),
      FieldColumn("strScriptFile", &XC_DataNPC::strScriptFile, TextCell)};
  return kColumns;
}

// A new-game row against the record the game holds for it, column by column of the new game's
// header; strLabel names the row.
void CompareRow(const std::string& strLabel, const CExcelTable& Table, int nRow, const XC_DataBase* pRecord,
                std::string* pTold) {
  if (!pRecord) {
    *pTold += strLabel + ": not in the loaded game\n";
    return;
  }
  for (int nColumn = 0; nColumn < Table.GetColumnCount(); ++nColumn) {
    const std::string strColumn = Table.GetColumnName(nColumn);
    std::optional<std::string> Held;
    const XS_FieldColumn* pField = nullptr;
    for (const XS_FieldColumn& Field : FieldColumns()) {
      // Held is assigned only when the name matches, so after the loop it holds the value of the
      // entry pField points to.
      if (strColumn != Field.szName || !(Held = Field.Held(pRecord))) continue;
      pField = &Field;
      break;
    }
    if (!pField) {
      *pTold += strLabel + ": " + strColumn + " is not read by this check\n";
      continue;
    }
    // An nID cell "007" against a held nID of 7 becomes "7" on both sides and adds no line.
    const std::string strCell = pField->FromCell(Table.GetRow(nRow)->GetString(nColumn));
    if (*Held != strCell)
      *pTold +=
          strLabel + ": " + strColumn + " is " + QuotedCell(*Held) + ", the new game has " + QuotedCell(strCell) + "\n";
  }
}

// The shop manager's lookup by ID for each table of its file, by the table's name.
using ShopFinder = const XC_DataBase* (*)(XC_DataShopManager&, int32_t);
// Turns each manager member function into a plain function of one type, so one map can hold them
// all.
template <auto Lookup>
const XC_DataBase* FoundShop(XC_DataShopManager& Shops, int32_t nID) {
  return (Shops.*Lookup)(nID);
}
// Keys must equal the tables' names exactly; a null record from a lookup is reported by CompareRow
// as not in the loaded game.
const std::map<std::string, ShopFinder>& ShopFinders() {
  static const std::map<std::string, ShopFinder> kFinders = {
      {"crystalshop", &FoundShop<&XC_DataShopManager::GetCrystalShopUseID>},
      {"emblemshop", &FoundShop<&XC_DataShopManager::GetEmblemShopUseID>},
      {"itemshop", &FoundShop<&XC_DataShopManager::GetItemShopUseID>},
      {"baitshop", &FoundShop<&XC_DataShopManager::GetBaitShopUseID>},
      {"cookshop", &FoundShop<&XC_DataShopManager::GetCookShopUseID>},
      {"monstershop", &FoundShop<&XC_DataShopManager::GetMonsterShopUseID>},
      {"consulate", &FoundShop<&XC_DataShopManager::GetConsulateUseID>}};
  return kFinders;
}

// Every shop of the new game's file, by its table and ID.
void CompareShops(const CExcelFile& NewGame, std::string* pTold) {
  for (int i = 0; i < NewGame.GetTableCount(); ++i) {
    const CExcelTable& Table = *NewGame.GetTable(i);
    const std::string strTable = std::string(g_szShopManager) + ", " + Table.GetName();
    const auto Lookup = ShopFinders().find(Table.GetName());
    // An unknown table name, or a table without an nID column, gives one line, and its rows are
    // not compared.
    const int nIDColumn = Table.GetColumnIndex("nID");
    if (Lookup == ShopFinders().end() || nIDColumn < 0) {
      *pTold += strTable + ": a table of shops this check does not know\n";
      continue;
    }
    for (int nRow = 0; nRow < Table.GetRowCount(); ++nRow) {
      // The ID is read with atoi, so a cell without a leading number looks up ID 0.
      const int32_t nID = std::atoi(Table.GetRow(nRow)->GetString(nIDColumn));
      CompareRow(strTable + " " + std::to_string(nID), Table, nRow, Lookup->second(*g_pDataShopManager, nID), pTold);
    }
  }
}

// Every square of the new game's file and everyone in them, by their row.
void CompareSquares(const CExcelFile& NewGame, std::string* pTold) {
  // The file must hold exactly two tables, squares first and people second; otherwise nothing is
  // compared.
  if (NewGame.GetTableCount() != 2) {
    *pTold += std::string(g_szSquareManager) + ": not the squares and their people\n";
    return;
  }
  const XC_DataSquareManager& Squares = *g_pDataSquareManager;
  const CExcelTable& SquareTable = *NewGame.GetTable(0);
  const CExcelTable& NPCTable = *NewGame.GetTable(1);
  const auto Label = [](const CExcelTable& Table, int nRow) {
    return std::string(g_szSquareManager) + ", " + Table.GetName() + " " + std::to_string(nRow);
  };
  // Squares and people are matched by row index, not by ID, and labelled by row.
  for (int nRow = 0; nRow < SquareTable.GetRowCount(); ++nRow)
    CompareRow(Label(SquareTable, nRow), SquareTable, nRow, Squares.GetSquare(nRow), pTold);
  for (int nRow = 0; nRow < NPCTable.GetRowCount(); ++nRow)
    CompareRow(Label(NPCTable, nRow), NPCTable, nRow, nRow < Squares.GetNPCCount() ? Squares.GetNPC(nRow) : nullptr,
               pTold);
  // People the game holds past the table's last row are reported too: with 3 rows and 5 people,
  // rows 3 and 4.
  for (int nRow = NPCTable.GetRowCount(); nRow < Squares.GetNPCCount(); ++nRow)
    *pTold += Label(NPCTable, nRow) + ": not in the new game\n";
}

}  // namespace

std::string UnlikeTheNewGame() {
  // The source is the game path followed by Data\NewGame and the level in two digits, e.g.
  // NewGame02 for level 2.
  const std::string strSource =
      std::string(g_pGame->GetGamePath()) + Com_FormatString("Data\\NewGame%02d", g_pDataMain->nGameLevel);
  // Opening a source that is not there would make its folder.
  if (GetFileAttributesA(strSource.c_str()) == INVALID_FILE_ATTRIBUTES &&
      GetFileAttributesA((strSource + ".wrap").c_str()) == INVALID_FILE_ATTRIBUTES)
    return strSource + ": no new game\n";
  const std::unique_ptr<IFileWrapper> pSource(Com_OpenFileWrapper(strSource.c_str(), TRUE));
  std::string strTold;
  CExcelFile Shops, Squares;
  // The two files are read and compared independently, so a shop file that fails to read still
  // lets the squares be checked.
  if (FAILED(ReadRecordTables(pSource.get(), g_szShopManager, &Shops)))
    strTold += std::string(g_szShopManager) + ": not read\n";
  else
    CompareShops(Shops, &strTold);
  if (FAILED(ReadRecordTables(pSource.get(), g_szSquareManager, &Squares)))
    strTold += std::string(g_szSquareManager) + ": not read\n";
  else
    CompareSquares(Squares, &strTold);
  return strTold;
}

}  // namespace Campaign
