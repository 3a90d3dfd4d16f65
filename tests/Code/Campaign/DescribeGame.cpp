#include <cstdio>
#include <cstring>
#include <regex>
#include <sstream>

#include "Code/Data/FC_DataFavorTalk.h"
#include "Code/Data/XC_DataBattleProcedure.h"
#include "Code/Data/XC_DataCity.h"
#include "Code/Data/XC_DataConsulateProcedure.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataMap.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataPersonTeam.h"
#include "Code/Data/XC_DataShopManager.h"
#include "Code/Data/XC_DataSquareManager.h"
#include "Code/Data/XC_DataWarehouseEmblem.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "Code/LuaScript/XC_ScriptFlagManager.h"
#include "GameProgram/Common/Com_Function.h"
#include "tests/Code/Campaign/CampaignWalk.h"
#include "tests/Code/Campaign/DataFileFields.h"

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

// A data file's records as its tables hold them, table by table in the file's order: every record a
// row, every column its save keeps.
void DescribeTables(std::ostream& Out, const char* szFile, const XC_DataExcel& File) {
  for (const XC_DataTable* pTable : DataTablesOf(File)) {
    for (int32_t i = 0; i < pTable->GetDataCount(); ++i) {
      DescribeRow(Out, szFile, pTable->GetTableName() + " " + std::to_string(i), pTable->GetData(i));
      Out << "\n";
    }
  }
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
  if (g_pDataShopManager) DescribeTables(Out, "shop.csv", *g_pDataShopManager);
  if (g_pDataSquareManager) DescribeTables(Out, "Square.csv", *g_pDataSquareManager);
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
