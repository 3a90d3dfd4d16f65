#include <cstdio>
#include <regex>
#include <sstream>

#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataPersonTeam.h"
#include "Code/Data/XC_DataWarehouseEmblem.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "Code/LuaScript/XC_ScriptFlagManager.h"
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
  return Out.str();
}

std::string WithoutMission(const std::string& strDescription) {
  static const std::regex WorkState(", work [0-9]+\\)");
  std::istringstream In(strDescription);
  std::string strKept;
  for (std::string strLine; std::getline(In, strLine);) {
    if (strLine.rfind("procedure", 0) == 0 || strLine.rfind("mission", 0) == 0 || strLine.find(" flags:") != std::string::npos) continue;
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
