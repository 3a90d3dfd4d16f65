#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>

#include "Code/Data/FC_DataFavorTalk.h"
#include "Code/Data/XC_DataBattleProcedure.h"
#include "Code/Data/XC_DataCity.h"
#include "Code/Data/XC_DataConsulateProcedure.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataManager.h"
#include "Code/Data/XC_DataMap.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataPersonTeam.h"
#include "Code/Data/XC_DataShopManager.h"
#include "Code/Data/XC_DataSquareManager.h"
#include "Code/Data/XC_DataWarehouseEmblem.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "Code/LuaScript/XC_ScriptFlagManager.h"
#include "Code/XC_Game.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/ExcelFile.h"
#include "GameProgram/Common/FileWrapper.h"
#include "tests/Code/Campaign/CampaignWalk.h"

namespace Campaign {

namespace {

const char* CharsOf(const EasyString& str) { return str.GetString() ? str.GetString() : ""; }

void DescribeMain(std::ostream& Out, const XC_DataMain& Main) {
  Out << "level " << Main.nGameLevel << ", completed " << Main.nCompleteCount << "\n";
  Out << "procedure " << Main.nCurProcedureID << ", chapter " << CharsOf(Main.strChapter) << "\n";
  Out << "money " << Main.nMoney << "\n";
  Out << "mission " << Main.nCurMissionID << ", points " << Main.nMissionPoints << ", offered";
  for (const int32_t nID : Main.BranchMissionList) Out << " " << nID;
  Out << "\n";
}

void DescribeEmblem(std::ostream& Out, const EmblemInfo& Emblem) {
  Out << " " << Emblem.nID << "/" << Emblem.nLv << "/" << Emblem.nExp;
}

// Who the person is, how far grown, what it can do and what it wears.
void DescribePerson(std::ostream& Out, XC_DataPerson* pPerson) {
  Out << "person " << pPerson->nTeamNumber << " " << CharsOf(pPerson->strName) << " (static " << pPerson->nStaticID
      << ", work " << pPerson->nWorkState << "): level " << pPerson->nLevel << ", exp " << pPerson->nEXP << ", points "
      << pPerson->nPowerPoint << ", attributes";
  for (int32_t i = 0; i < PA_Count; ++i) Out << " " << pPerson->Attribute(i);
  Out << "\n  skills";
  for (const XS_IdArg& Skill : pPerson->SkillList) Out << " " << Skill.nID << ":" << Skill.nArg;
  Out << "\n  weapon " << pPerson->nWeapon << ", armor " << pPerson->nArmor << ", title " << pPerson->nTitleNameID
      << ", crystals " << pPerson->nWeapon_Red << " " << pPerson->nWeapon_Blue << " " << pPerson->nArmor_Red << " "
      << pPerson->nArmor_Blue << ", emblems";
  DescribeEmblem(Out, pPerson->EmblemRed);
  DescribeEmblem(Out, pPerson->EmblemGreen);
  DescribeEmblem(Out, pPerson->EmblemBlue);
  Out << "\n";
}

// Things as ID x count; emblems as ID/level/experience, one each.
void DescribeWarehouse(std::ostream& Out, XC_DataWarehouseBase* pWarehouse) {
  Out << "warehouse " << DataCom_GetThingKindString(pWarehouse->GetThingKind()) << ":";
  const int32_t nCount = pWarehouse->GetContainerCount();
  for (int32_t i = 0; i < nCount; ++i) {
    if (auto* pThings = dynamic_cast<XC_DataWarehouseThing*>(pWarehouse)) {
      const XC_DataContainerThing* pThing = pThings->GetContainerThing(i);
      Out << " " << pThing->nID << "x" << pThing->nCount;
    } else if (auto* pEmblems = dynamic_cast<XC_DataWarehouseEmblem*>(pWarehouse)) {
      const XC_DataContainerEmblem* pEmblem = pEmblems->GetContainerEmblem(i);
      Out << " " << pEmblem->nID << "/" << pEmblem->nLv << "/" << pEmblem->nExp;
    }
  }
  Out << "\n";
}

void DescribeFlags(std::ostream& Out, const char* szName, const XS_FlagSet* pFlags) {
  Out << szName << " flags:";
  for (const auto& [nFlag, nValue] : pFlags->GetFlags()) Out << " " << nFlag << "=" << nValue;
  Out << "\n";
}

// The lines of the whole record begin so: the summary above them is what the player is shown.
constexpr const char* kRecordLine = "in ";

// One line of a record's file: every column as the table stores it, but szSkip.
void DescribeRow(std::ostream& Out, const char* szFile, const std::string& strRow, const XC_DataBase* pRecord,
                 const char* szSkip = nullptr) {
  Out << kRecordLine << szFile << ", " << strRow << ":";
  const XC_AccessData* pColumns = pRecord ? pRecord->GetAccessData() : nullptr;
  XC_String strValue;
  for (int32_t i = 0; pColumns && i < pColumns->GetColumnCount(); ++i) {
    const char* szColumn = pColumns->GetColumnName(i);
    if (szSkip && szColumn && std::strcmp(szColumn, szSkip) == 0) continue;
    strValue.clear();
    pColumns->GetVariable(pRecord, i, strValue);
    Out << " " << (szColumn ? szColumn : "?") << "=" << strValue;
  }
}

// A file of the new game the running game started from (that of its level), read as content:
// which shops and how many squares the game has.
HRESULT ReadNewGameFile(const char* szFile, CExcelFile* pTables) {
  const std::string strSource =
      std::string(g_pGame->GetGamePath()) + Com_FormatString("Data\\NewGame%02d", g_pDataMain->nGameLevel);
  // Opening a source that is not there would make its folder.
  if (GetFileAttributesA(strSource.c_str()) == INVALID_FILE_ATTRIBUTES &&
      GetFileAttributesA((strSource + ".wrap").c_str()) == INVALID_FILE_ATTRIBUTES)
    return E_FAIL;
  const std::unique_ptr<IFileWrapper> pSource(Com_OpenFileWrapper(strSource.c_str(), TRUE));
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  const HRESULT hr = pSource->GetFileMemory(szFile, &pBuffer, &dwSize);
  return FAILED(hr) ? hr : pTables->LoadCsvFromMemory(pBuffer, dwSize, TRUE);
}

// A record's line, labelled by its table in the file and its ID (a square or person: its row).
void DescribeEntry(std::ostream& Out, const char* szFile, const CExcelTable* pTable, int32_t nID,
                   const XC_DataBase* pRecord) {
  const char* szTable = pTable->GetName();
  DescribeRow(Out, szFile, std::string(szTable ? szTable : "") + " " + std::to_string(nID), pRecord);
  Out << "\n";
}

// The shop manager's lookups by ID, one for each table of "shop.csv", in the file's order.
using ShopLookup = const XC_DataBase* (*)(XC_DataShopManager&, int32_t);
template <auto Lookup>
const XC_DataBase* ShopUseID(XC_DataShopManager& Shops, int32_t nID) {
  return (Shops.*Lookup)(nID);
}
constexpr ShopLookup kShopLookups[] = {
    &ShopUseID<&XC_DataShopManager::GetCrystalShopUseID>, &ShopUseID<&XC_DataShopManager::GetEmblemShopUseID>,
    &ShopUseID<&XC_DataShopManager::GetItemShopUseID>,    &ShopUseID<&XC_DataShopManager::GetBaitShopUseID>,
    &ShopUseID<&XC_DataShopManager::GetCookShopUseID>,    &ShopUseID<&XC_DataShopManager::GetMonsterShopUseID>,
    &ShopUseID<&XC_DataShopManager::GetConsulateUseID>};

// Every shop the game started with, as the manager holds it: by the IDs of the new game's tables.
void DescribeShops(std::ostream& Out, XC_DataShopManager& Shops) {
  CExcelFile Content;
  if (FAILED(ReadNewGameFile(g_szShopManager, &Content))) {
    Out << kRecordLine << g_szShopManager << ": no new-game tables\n";
    return;
  }
  const int nTables = std::min(Content.GetTableCount(), static_cast<int>(std::size(kShopLookups)));
  for (int i = 0; i < nTables; ++i) {
    const CExcelTable* pTable = Content.GetTable(i);
    const int nIDColumn = pTable->GetColumnIndex("nID");
    for (int nRow = 0; nIDColumn >= 0 && nRow < pTable->GetRowCount(); ++nRow) {
      const int32_t nID = Com_StringToInt(pTable->GetRow(nRow)->GetString(nIDColumn));
      DescribeEntry(Out, g_szShopManager, pTable, nID, kShopLookups[i](Shops, nID));
    }
  }
}

// Every square the game started with and every person in them, as the manager holds them.
void DescribeSquares(std::ostream& Out, const XC_DataSquareManager& Squares) {
  CExcelFile Content;
  if (FAILED(ReadNewGameFile(g_szSquareManager, &Content)) || Content.GetTableCount() != 2) {
    Out << kRecordLine << g_szSquareManager << ": no new-game tables\n";
    return;
  }
  const CExcelTable* pSquares = Content.GetTable(0);
  for (int i = 0; i < pSquares->GetRowCount(); ++i)
    DescribeEntry(Out, g_szSquareManager, pSquares, i, Squares.GetSquare(i));
  for (int i = 0; i < Squares.GetNPCCount(); ++i)
    DescribeEntry(Out, g_szSquareManager, Content.GetTable(1), i, Squares.GetNPC(i));
}

// A battle state's lifetime; a counter of 0 or below is no limit, as the record keeps it.
int32_t Lifetime(int32_t nCounter) { return nCounter > 0 ? nCounter : -1; }

// A person's battle states are kept apart from their column, which holds them only while a row is
// read or written.
void DescribeTeam(std::ostream& Out, XC_DataPersonTeam* pTeam) {
  for (int32_t i = 0; pTeam && i < pTeam->GetPersonCount(); ++i) {
    const XC_DataPerson* pPerson = pTeam->GetPerson(i);
    DescribeRow(Out, "person.csv", Com_FormatString("team %x", static_cast<unsigned>(pTeam->GetTeamID())), pPerson,
                "strBattleStateList");
    Out << " states=";
    for (const BattleStateInfo& State : pPerson->m_BattleStateList)
      Out << State.m_nStateID << "/" << Lifetime(State.m_nRound) << "/" << Lifetime(State.m_nAttack) << "/"
          << Lifetime(State.m_nDefense) << "/" << Lifetime(State.m_nWait) << ";";
    Out << "\n";
  }
}

// A screen record's own row, then its locations.
template <class Record, class Location>
void DescribeScreen(std::ostream& Out, const char* szFile, const Record* pRecord, int32_t nLocations,
                    Location* (Record::*GetLocation)(int32_t) const) {
  if (!pRecord) return;
  DescribeRow(Out, szFile, "screen", pRecord);
  Out << "\n";
  for (int32_t i = 0; i < nLocations; ++i) {
    DescribeRow(Out, szFile, "location " + std::to_string(i), (pRecord->*GetLocation)(i));
    Out << "\n";
  }
}

// Every table the record writes besides the warehouses and the flags, row by row.
void DescribeRecord(std::ostream& Out) {
  for (const auto& [szRow, pRow] : {std::pair<const char*, const XC_DataBase*>{"main", g_pDataMain},
                                    {"battle", g_pDataBattleProcedure},
                                    {"consulate", g_pDataConsulateProcedure}}) {
    DescribeRow(Out, "maindata.csv", szRow, pRow);
    Out << "\n";
  }
  if (g_pDataShopManager) DescribeShops(Out, *g_pDataShopManager);
  if (g_pDataSquareManager) DescribeSquares(Out, *g_pDataSquareManager);
  for (const int32_t nTeam : {Team_Player, Team_Ally, Team_Enemy1, Team_Enemy2, Team_Enemy3})
    DescribeTeam(Out, g_pDataPersonManager->GetTeam(nTeam));
  if (g_pDataMap) DescribeScreen(Out, "map.csv", g_pDataMap, g_pDataMap->GetPlaceCount(), &XC_DataMap::GetPlace);
  if (g_pDataCity) DescribeScreen(Out, "city.csv", g_pDataCity, g_pDataCity->GetSiteCount(), &XC_DataCity::GetSite);
  if (g_pDataFavorTalk)
    DescribeScreen(Out, "favortalk.csv", g_pDataFavorTalk, g_pDataFavorTalk->GetMemberCount(),
                   &FC_DataFavorTalk::GetMember);
}

}  // namespace

std::string DescribeGame() {
  if (!g_pDataMain || !g_pDataPersonManager || !g_pDataWarehouseManager || !g_pScriptFlagManager) return "no game\n";
  std::ostringstream Out;
  DescribeMain(Out, *g_pDataMain);
  if (XC_DataPersonTeam* pParty = g_pDataPersonManager->GetTeam(Team_Player)) {
    for (int32_t i = 0; i < pParty->GetPersonCount(); ++i) DescribePerson(Out, pParty->GetPerson(i));
  }
  for (int32_t nKind = TK_Weapon; nKind <= TK_Max; ++nKind) DescribeWarehouse(Out, g_pDataWarehouseManager->GetWarehouse(nKind));
  // A load empties the player flags: the sample's scripts keep none.
  DescribeFlags(Out, "player", g_pScriptFlagManager->GetPlayerFlag());
  DescribeFlags(Out, "game", g_pScriptFlagManager->GetGameFlag());
  DescribeFlags(Out, "mission", g_pScriptFlagManager->GetMissionFlag());
  DescribeFlags(Out, "battle", g_pScriptFlagManager->GetBattleFlag());
  DescribeRecord(Out);
  return Out.str();
}

std::string WithoutMission(const std::string& strDescription) {
  static const std::regex WorkState(", work [0-9]+\\)");
  std::istringstream In(strDescription);
  std::string strKept;
  for (std::string strLine; std::getline(In, strLine);) {
    if (strLine.rfind("procedure", 0) == 0 || strLine.rfind("mission", 0) == 0 ||
        strLine.find(" flags:") != std::string::npos || strLine.rfind(kRecordLine, 0) == 0)
      continue;
    strKept += std::regex_replace(strLine, WorkState, ")") + "\n";
  }
  return strKept;
}

std::pair<int, int> LevelOf(const std::string& strDescription) {
  std::pair<int, int> Level{-1, -1};
  std::sscanf(strDescription.c_str(), "level %d, completed %d", &Level.first, &Level.second);
  return Level;
}

}  // namespace Campaign
