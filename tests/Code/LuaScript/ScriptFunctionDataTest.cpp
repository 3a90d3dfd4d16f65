/*
 * Tests the data-side script functions: binding records to Lua globals, learning skills, levels,
 * copies, legacy items, warehouses, a member leaving and saving. Each test runs chunks on the
 * fixture's state over a fresh new game. It checks the records through the managers' globals and
 * uses the report log to confirm each expected failure. One test forks, so a use of a released
 * record runs in a child process whose end cannot take the test with it.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataShopManager.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "GameProgram/Common/FileWrapper.h"
#include "tests/Code/LuaScript/ScriptFunctionFixture.h"

namespace {

using ScriptDataTest = ScriptFunctionTest;

// Null when the player team has no record under that number.
XC_DataPerson* Player(int32_t nTeamNumber) { return g_pDataPersonManager->GetDataPerson(Team_Player, nTeamNumber); }

// Builds a list from braces so EXPECT_EQ can compare it with a record's SkillList.
XC_IdArgList Skills(std::initializer_list<XS_IdArg> List) { return XC_IdArgList(List); }

}  // namespace

TEST_F(ScriptDataTest, APersonIsBoundUnderTheScriptsNameAndASecondCallRebindsIt) {
  // Binds player 1 under the global P and answers true; the new game's level is 1.
  EXPECT_EQ(Eval("GetDataPerson(define.Team_Player, 1, 'P')"), "true");
  EXPECT_EQ(Eval("P:GetLong('nLevel')"), "1");
  EXPECT_EQ(Eval("P:SetLong('nLevel', 9)"), "true");
  EXPECT_EQ(Player(1)->nLevel, 9);
  // Rebinding P moves it to player 2: the write at level 4 reaches player 2, and player 1 keeps 9.
  EXPECT_EQ(Eval("GetDataPerson(define.Team_Player, 2, 'P')"), "true");
  ASSERT_EQ(Run("P:SetLong('nLevel', 4)"), S_OK);
  EXPECT_EQ(Player(2)->nLevel, 4);
  EXPECT_EQ(Player(1)->nLevel, 9);
  // A number names the global by its text.
  EXPECT_EQ(Eval("GetDataPerson(define.Team_Player, 1, 7)"), "true");
  // The global named "7" is read through _G because 7 is not a name Lua code can write bare.
  EXPECT_EQ(Eval("_G['7']:GetLong('nLevel')"), "9");
  EXPECT_EQ(NewReportCount(), 0) << Log();
}

// A script keeps a person's object past the person: released, then replaced under the same number.
// The use after the release runs in a child, where a write to the freed record would end it.
TEST_F(ScriptDataTest, APersonsObjectFindsItsPersonByNumberAtEachUseAndReportsWhenItIsGone) {
  ASSERT_EQ(Eval("GetDataPerson(define.Team_Player, 2, 'H')"), "true");
  // H stays bound while its record is deleted.
  ASSERT_EQ(g_pDataPersonManager->DelPerson(Team_Player, 2), S_OK);
  // The child inherits the state with the record freed. Its exit code is 0 only if the set answers
  // false, the get answers "error" and the report was written. _exit skips the child's destructors
  // and test tear-down.
  const pid_t nChild = fork();
  ASSERT_GE(nChild, 0);
  if (nChild == 0) {
    const bool bRefused = Eval("H:SetLong('nLevel', 5)") == "false" && Eval("H:GetString('strName')") == "error" &&
                          Logged("the record of this object is gone");
    _exit(bRefused ? 0 : 3);
  }
  int nStatus = 0;
  // WIFSIGNALED tells a crash from a clean refusal in the message.
  ASSERT_EQ(waitpid(nChild, &nStatus, 0), nChild);
  EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0)
      << (WIFSIGNALED(nStatus) ? "the use ended the program" : "the use reached a record");
  // A new person under the number is the one the object reaches.
  ASSERT_EQ(g_pDataPersonManager->CopyDataPerson(Team_Player, 1, Team_Player, 2), S_OK);
  Player(2)->nLevel = 33;
  EXPECT_EQ(Eval("H:GetLong('nLevel')"), "33");
  EXPECT_EQ(Eval("H:SetLong('nLevel', 34)"), "true");
  EXPECT_EQ(Player(2)->nLevel, 34);
}

TEST_F(ScriptDataTest, AMissingTeamPersonOrNameAnswersFalseAndMakesNoGlobal) {
  const struct {
    const char* szCall;
    const char* szReport;
  } Cases[] = {
      {"GetDataPerson(12345, 1, 'Q')", "GetDataPerson error , check nTeamID"},
      {"GetDataPerson(define.Team_Player, 77, 'Q')", "GetDataPerson error , check nTeamNumber"},
      {"GetDataPerson(define.Team_Player, 1, nil)", "GetDataPerson error , strObjName is not a text"},
      {"GetDataPerson(define.Team_Player, 1, {})", "GetDataPerson error , strObjName is not a text"},
      {"GetDataShop(nil, 1, 'Q')", "GetDataShop error , strShopKind is not a text"},
      {"GetDataShop('itemshop', 1, 'Q')", "GetDataShop error , strShopKind = itemshop"},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(Eval(Case.szCall), "false") << Case.szCall;
    EXPECT_EQ(Global("Q"), "nil") << Case.szCall;
    EXPECT_TRUE(Logged(Case.szReport)) << Case.szCall << Log();
  }
}

TEST_F(ScriptDataTest, ABindingCalledOutsideAnyChunkAnswersFalse) {
  // The binding is called straight through lua_pcall rather than through the script object's
  // LoadString. Three arguments match its count, so the active-object check is the one that fails.
  lua_State* L = m_pScript->GetLuaState()->GetState();
  lua_getglobal(L, "GetDataPerson");
  lua_pushnumber(L, Team_Player);
  lua_pushnumber(L, 1);
  lua_pushstring(L, "P");
  // 0 means the binding returned normally rather than raising a Lua error.
  ASSERT_EQ(lua_pcall(L, 3, 1, 0), 0);
  EXPECT_FALSE(lua_toboolean(L, -1));
  lua_pop(L, 1);
  EXPECT_EQ(Global("P"), "nil");
  EXPECT_TRUE(Logged("( g_pActiveScriptObj ) failed")) << Log();
}

TEST_F(ScriptDataTest, EveryShopKindBindsItsOwnRecord) {
  using GetShop = std::function<XC_DataBase*(int32_t)>;
  XC_DataShopManager* pShops = g_pDataShopManager;
  // Each kind's getter reads that kind's record 1 from the shop manager.
  const std::pair<const char*, GetShop> Kinds[] = {
      {"CrystalShop", [&](int32_t n) { return pShops->GetCrystalShopUseID(n); }},
      {"EmblemShop", [&](int32_t n) { return pShops->GetEmblemShopUseID(n); }},
      {"ItemShop", [&](int32_t n) { return pShops->GetItemShopUseID(n); }},
      {"BaitShop", [&](int32_t n) { return pShops->GetBaitShopUseID(n); }},
      {"CookShop", [&](int32_t n) { return pShops->GetCookShopUseID(n); }},
      {"MonsterShop", [&](int32_t n) { return pShops->GetMonsterShopUseID(n); }},
      {"Consulate", [&](int32_t n) { return pShops->GetConsulateUseID(n); }},
  };
  // S is rebound for each kind, and the kind's name is written as strWelcome and read back from
  // that kind's record, so a binding to any other record fails.
  for (const auto& [szKind, Get] : Kinds) {
    EXPECT_EQ(Eval(std::string("GetDataShop('") + szKind + "', 1, 'S')"), "true") << szKind;
    ASSERT_EQ(Run(std::string("S:SetString('strWelcome', '") + szKind + "')"), S_OK);
    XC_String strWelcome;
    Get(1)->GetVariable("strWelcome", strWelcome);
    EXPECT_EQ(strWelcome, szKind);
  }
  EXPECT_EQ(NewReportCount(), 0) << Log();
}

TEST_F(ScriptDataTest, PlacesSitesAndMembersBindByID) {
  // Through 'and', the field is read only if the bind answered true; otherwise the result is
  // false.
  EXPECT_EQ(Eval("GetDataPlace(2, 'Place') and Place:GetLong('nID')"), "2");
  EXPECT_EQ(Eval("GetDataSite(3, 'Site') and Site:GetLong('nID')"), "3");
  EXPECT_EQ(Eval("GetDataFavorMember(2, 'Member') and Member:GetLong('nID')"), "2");
  EXPECT_EQ(NewReportCount(), 0) << Log();
}

TEST_F(ScriptDataTest, LearningKeepsAMasteryLearnsAListedSkillAndAppendsAnUnlistedOne) {
  Player(1)->SkillList = Skills({{1, 37}, {2, 0}});
  // Learning follows the same three cases as in battle, with no show to record.
  ASSERT_EQ(Run("DataPersonLearnSkill(define.Team_Player, 1, 1)"
                "DataPersonLearnSkill(define.Team_Player, 1, 2)"
                "DataPersonLearnSkill(define.Team_Player, 1, 5)"),
            S_OK);
  EXPECT_EQ(Player(1)->SkillList, Skills({{1, 37}, {2, 1}, {5, 1}}));
  EXPECT_EQ(NewReportCount(), 0) << Log();
  // No record has number 55, so the call is reported.
  ASSERT_EQ(Run("DataPersonLearnSkill(define.Team_Player, 55, 5)"), S_OK);
  EXPECT_TRUE(Logged("DataPersonLearnSkill error")) << Log();
}

TEST_F(ScriptDataTest, LevelsCopiesAndLegacyItems) {
  // Above the new game's monsters, who count for the top level but not for the average.
  ASSERT_EQ(Run("DataPersonLevelUp(define.Team_Player, 2, 7, false)"), S_OK);
  EXPECT_EQ(Player(2)->nLevel, 7);
  EXPECT_EQ(Eval("GetTeamTopLevel(define.Team_Player)"), "7");
  EXPECT_EQ(Eval("GetTeamAverageLevel(define.Team_Player)"), "4");
  // Team 99 is not a team: reported, answering 1.
  EXPECT_EQ(Eval("GetTeamTopLevel(99)"), "1");
  EXPECT_TRUE(Logged("GetTeamTopLevel error , check nTeamID")) << Log();

  // Player 1 (level 1) is copied to enemy team 1 as number 3 at level 4, cell 17 and direction 2.
  // A level above the template's is kept.
  ASSERT_EQ(Run("CopyDataPersonEX(define.Team_Player, 1, define.Team_Enemy1, 3, 4, false, 17, 2)"), S_OK);
  const XC_DataPerson* pCopy = g_pDataPersonManager->GetDataPerson(Team_Enemy1, 3);
  ASSERT_NE(pCopy, nullptr);
  EXPECT_STREQ(pCopy->strName.GetString(), Player(1)->strName.GetString());
  EXPECT_EQ(pCopy->nLevel, 4);
  EXPECT_EQ(pCopy->nFloorID, 17);
  EXPECT_EQ(pCopy->nDirection, 2);

  // 'Potion;Herb' is split at ';' and appended after the existing "Old".
  Player(1)->LegacyItemList = {EasyString("Old")};
  ASSERT_EQ(Run("AddPersonLegacyItem(define.Team_Player, 1, 'Potion;Herb')"), S_OK);
  ASSERT_EQ(Player(1)->LegacyItemList.size(), 3u);
  EXPECT_STREQ(Player(1)->LegacyItemList[1].GetString(), "Potion");
  EXPECT_STREQ(Player(1)->LegacyItemList[2].GetString(), "Herb");
  // No record has number 8; the report prints the team id as 65536.
  ASSERT_EQ(Run("AddPersonLegacyItem(define.Team_Player, 8, 'Potion')"), S_OK);
  EXPECT_TRUE(Logged("AddPersonLegacyItem Error , can't find Person nTeamID = 65536 , nTeamNumber = 8 ")) << Log();
}

TEST_F(ScriptDataTest, WarehousesTakeThingsAndEmblemsUpToTheParty99) {
  XC_DataWarehouseManager* pWarehouses = g_pDataWarehouseManager;
  // The results 6 and 3 follow from adding 4 of id 3 and taking 2 of id 1.
  ASSERT_EQ(Run("AddWarehouseThing('Item', 3, 4) RemoveWarehouseThing('Item', 1, 2)"), S_OK);
  EXPECT_EQ(pWarehouses->GetItemWarehouse()->GetThingCount(3), 6);
  EXPECT_EQ(pWarehouses->GetItemWarehouse()->GetThingCount(1), 3);

  XC_DataWarehouseEmblem* pRed = pWarehouses->GetEmblemRedWarehouse();
  ASSERT_EQ(pRed->GetThingCount(2), 0);
  // Three emblems of id 2 are added; each must read as level 1 with no experience.
  ASSERT_EQ(Run("AddWarehouseThing('EmblemRed', 2, 3)"), S_OK);
  EXPECT_EQ(pRed->GetThingCount(2), 3);
  for (int32_t i = 0; i < pRed->GetContainerCount(); ++i) {
    const XC_DataContainerEmblem* pEmblem = pRed->GetContainerEmblem(i);
    if (pEmblem->nID == 2) {
      EXPECT_TRUE(pEmblem->IsSameEmblem(2, 1, 0));
    }
  }
  EXPECT_EQ(NewReportCount(), 0) << Log();

  // This removal is refused: the count stays 3 and a report is written.
  ASSERT_EQ(Run("RemoveWarehouseThing('EmblemRed', 2, 1)"), S_OK);
  EXPECT_EQ(pRed->GetThingCount(2), 3);
  EXPECT_TRUE(Logged("RemoveWarehouseThing error")) << Log();

  // A count no warehouse could hold is cut to the party's 99, with a report.
  ASSERT_EQ(Run("AddWarehouseThing('EmblemRed', 2, 1000000000)"), S_OK);
  EXPECT_EQ(pRed->GetThingCount(2), 99);
  EXPECT_TRUE(Logged("AddWarehouseThing error , nID = 2 , nCount = 1000000000 , at most 99 held")) << Log();
  // A further add at the 99 limit leaves the count at 99.
  ASSERT_EQ(Run("AddWarehouseThing('EmblemRed', 2, 1)"), S_OK);
  EXPECT_EQ(pRed->GetThingCount(2), 99);
}

TEST_F(ScriptDataTest, APersonLeavingGivesBackCrystalsAndEmblemsAndKeepsTheRest) {
  XC_DataWarehouseManager* pWarehouses = g_pDataWarehouseManager;
  XC_DataPerson* pPerson = Player(2);
  // Crystal slots hold ids, with -1 as empty: red weapon 2, red armor 1, blue weapon 1, blue armor
  // empty.
  pPerson->nWeapon_Red = 2;
  pPerson->nArmor_Red = 1;
  pPerson->nWeapon_Blue = 1;
  pPerson->nArmor_Blue = -1;
  // Emblems are (id, level, experience); blue is empty, with id -1.
  pPerson->EmblemRed = {1, 3, 40};
  pPerson->EmblemGreen = {2, 5, 7};
  pPerson->EmblemBlue = {-1, 0, 0};
  pPerson->nTitleNameID = 1;
  const int32_t nWeapon = pPerson->nWeapon;
  const int32_t nArmor = pPerson->nArmor;
  const int32_t nRed1 = pWarehouses->GetCrystalRedWarehouse()->GetThingCount(1);
  const int32_t nBlue1 = pWarehouses->GetCrystalBlueWarehouse()->GetThingCount(1);
  const int32_t nBlueEmblems = pWarehouses->GetEmblemBlueWarehouse()->GetContainerCount();

  // Each held crystal goes back to its warehouse, one per slot, and the empty blue armor adds
  // nothing. The red and green emblems go back with their level and experience, and the blue
  // warehouse keeps its count.
  ASSERT_EQ(Run("PersonLeaveTeam(define.Team_Player, 2)"), S_OK);
  EXPECT_EQ(pWarehouses->GetCrystalRedWarehouse()->GetThingCount(2), 1);
  EXPECT_EQ(pWarehouses->GetCrystalRedWarehouse()->GetThingCount(1), nRed1 + 1);
  EXPECT_EQ(pWarehouses->GetCrystalBlueWarehouse()->GetThingCount(1), nBlue1 + 1);
  XC_DataWarehouseEmblem* pRed = pWarehouses->GetEmblemRedWarehouse();
  XC_DataWarehouseEmblem* pGreen = pWarehouses->GetEmblemGreenWarehouse();
  auto Holds = [](XC_DataWarehouseEmblem* pWarehouse, int32_t nID, int32_t nLv, int32_t nExp) {
    for (int32_t i = 0; i < pWarehouse->GetContainerCount(); ++i)
      if (pWarehouse->GetContainerEmblem(i)->IsSameEmblem(nID, nLv, nExp)) return true;
    return false;
  };
  EXPECT_TRUE(Holds(pRed, 1, 3, 40));
  EXPECT_TRUE(Holds(pGreen, 2, 5, 7));
  EXPECT_EQ(pWarehouses->GetEmblemBlueWarehouse()->GetContainerCount(), nBlueEmblems);
  // Every crystal slot is emptied to -1 and every emblem to (-1, 0, 0).
  for (int32_t nSlot : {pPerson->nWeapon_Red, pPerson->nArmor_Red, pPerson->nWeapon_Blue, pPerson->nArmor_Blue})
    EXPECT_EQ(nSlot, -1);
  for (const EmblemInfo* pEmblem : {&pPerson->EmblemRed, &pPerson->EmblemGreen, &pPerson->EmblemBlue}) {
    EXPECT_EQ(pEmblem->nID, -1);
    EXPECT_EQ(pEmblem->nLv, 0);
    EXPECT_EQ(pEmblem->nExp, 0);
  }
  // Work state 0, yet the title, weapon, armor and record itself are kept.
  EXPECT_EQ(pPerson->nWorkState, 0);
  EXPECT_EQ(pPerson->nTitleNameID, 1);
  EXPECT_EQ(pPerson->nWeapon, nWeapon);
  EXPECT_EQ(pPerson->nArmor, nArmor);
  EXPECT_NE(Player(2), nullptr);
  EXPECT_EQ(NewReportCount(), 0) << Log();
}

TEST_F(ScriptDataTest, AValueWrittenThroughDataMainIsTheGamesAndIsSaved) {
  // DataMain writes reach g_pDataMain; DataBattle answers true for its set.
  ASSERT_EQ(Run("DataMain:SetLong('nMoney', 4321)"), S_OK);
  EXPECT_EQ(g_pDataMain->nMoney, 4321);
  EXPECT_EQ(Eval("DataBattle:SetString('strFightScript', 'b.txt')"), "true");
  // The slot path uses backslashes, as the game's own paths do, below the fixture's folder.
  const std::string strSlot = m_Folder / "save\\01\\save";
  ASSERT_EQ(m_pData->SaveRecord(strSlot.c_str(), 1), S_OK) << Log();
  std::unique_ptr<IFileWrapper> pArchive(Com_OpenFileWrapper(strSlot.c_str(), 1));
  ASSERT_NE(pArchive, nullptr);
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  // The buffer is the caller's to free with delete[].
  ASSERT_EQ(pArchive->GetFileMemory("maindata.csv", &pBuffer, &dwSize), S_OK);
  const std::string strMain(reinterpret_cast<char*>(pBuffer), dwSize);
  delete[] pBuffer;
  // The money must appear as a whole field between commas, and the script name before a comma.
  EXPECT_NE(strMain.find(",4321,"), std::string::npos) << strMain;
  EXPECT_NE(strMain.find("b.txt,"), std::string::npos) << strMain;
}
