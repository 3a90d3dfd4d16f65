/*
 * Tests the game-complete procedure, which turns a finished play-through into the next level's new
 * game. The checks cover what that new game keeps: money, playtime, the story character's skills,
 * pooled stock and a monster. After that it must offer a save-only screen and then post the logo
 * procedure. The fixture copies the sample data into its folder, points GAME_FOLDER at it and
 * installs the controller, data manager and record screen as the globals the procedure reads.
 * TearDown clears them again. Snapshots of the player team and of chosen warehouse counts let each
 * test compare before and after, and PostedProcedure reads procedure changes from the thread's
 * message queue.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataManager.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataPersonTeam.h"
#include "Code/Data/XC_DataWarehouseEmblem.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "Code/GameComplete/XC_GameCompleteProcedure.h"
#include "Code/LuaScript/XC_ScriptFlagManager.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameController.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Module/XC_ModuleManager.h"
#include "tests/Code/Data/PartyWithoutMonsters.h"
#include "tests/Code/Data/ReportLog.h"
#include "tests/Code/NotingRecordScreen.h"
#include "tests/WindowTestSupport.h"

namespace {

namespace fs = std::filesystem;

// What a person of the player team carries: its level, skills and equipment.
struct XS_Member {
  // All fields, the skill list included, take part in the defaulted ==, so two members are equal
  // only with the same skills.
  int32_t nStaticID, nLevel, nWorkState;
  XC_IdArgList SkillList;
  int32_t nWeapon, nArmor, nWeapon_Red, nArmor_Blue, nEmblemRed;
  bool operator==(const XS_Member&) const = default;
};
// Keyed by team number, so a member can be found again after the carry-over; if two persons shared
// a number, the later one would replace the earlier.
std::map<int32_t, XS_Member> PlayerTeam() {
  std::map<int32_t, XS_Member> Members;
  XC_DataPersonTeam* pTeam = g_pDataPersonManager->GetTeam(Team_Player);
  for (int32_t i = 0; i < pTeam->GetPersonCount(); ++i) {
    const XC_DataPerson* p = pTeam->GetPerson(i);
    Members[p->nTeamNumber] = {p->nStaticID, p->nLevel,      p->nWorkState,  p->SkillList,      p->nWeapon,
                               p->nArmor,    p->nWeapon_Red, p->nArmor_Blue, p->EmblemRed.nID};
  }
  return Members;
}

// Counts by thing id of the kinds that matter here.
struct XS_Stock {
  // Only these ids are counted: red crystals 1 and 2, blue crystal 1, item 1, bait 1, cookbook 1,
  // key item 2 and red emblem 1.
  int32_t nCrystalRed1, nCrystalRed2, nCrystalBlue1, nItem1, nBait1, nCookBook1, nKeyItem2, nEmblemRed1;
};
XS_Stock Stock() {
  XC_DataWarehouseManager* p = g_pDataWarehouseManager;
  return {p->GetCrystalRedWarehouse()->GetThingCount(1),  p->GetCrystalRedWarehouse()->GetThingCount(2),
          p->GetCrystalBlueWarehouse()->GetThingCount(1), p->GetItemWarehouse()->GetThingCount(1),
          p->GetBaitWarehouse()->GetThingCount(1),        p->GetCookBookWarehouse()->GetThingCount(1),
          p->GetKeyItemWarehouse()->GetThingCount(2),     p->GetEmblemRedWarehouse()->GetThingCount(1)};
}

// The posted change of procedure, or -1.
LONG PostedProcedure() {
  // Every queued message is removed and only the last procedure change is kept, so a second call
  // returns -1 unless something new was posted.
  MSG Msg = {};
  LONG nID = -1;
  while (PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE)) {
    if (Msg.message == XM_CHANGE_PROCEDURE) nID = static_cast<LONG>(Msg.wParam);
  }
  return nID;
}

// A game folder with the sample data, the game object, the controller and the data manager over
// it, a running game of level 1, and the save/load screen standing by.
class GameCompleteTest : public ReportLogTest {
protected:
  void SetUp() override {
    ReportLogTest::SetUp();
    // Messages left by earlier tests are drained first so they cannot be read as this test's
    // procedure change.
    WindowTestSupport::DrainMessages();
    fs::copy(std::string(TEST_FIXTURES_DIR) + "/../../sample/Data", m_Folder / "Data", fs::copy_options::recursive);
    setenv("GAME_FOLDER", m_Folder.Path().c_str(), 1);
    m_pGame = std::make_unique<XC_Game>();
    // The flag manager is global, so flags set by an earlier test would otherwise still be there.
    g_pScriptFlagManager->GetGameFlag()->Clear();
    g_pGameController = &m_Controller;
    ASSERT_EQ(m_Controller.Initiate(), S_OK);
    g_pStaticDataFileWrapper = Com_OpenFileWrapper((m_Folder / "Data\\StaticData").c_str(), TRUE);
    m_pData = std::make_unique<XC_DataManager>();
    g_pDataManager = m_pData.get();
    ASSERT_EQ(m_pData->Initiate(), S_OK) << Log();
    // The screen is both a module on the shared manager and the global record module, so any save
    // screen the procedure opens is this one and its modes are noted.
    m_Screen.SetModuleManager(&m_Modules);
    g_pRecordModule = &m_Screen;
    m_Procedure.SetModuleManager(&m_Modules);
  }
  void TearDown() override {
    // Modules are removed before the screen and procedure members they point to are destroyed.
    m_Modules.RemoveAllModules();
    g_pRecordModule = nullptr;
    g_pDataManager = nullptr;
    m_pData.reset();
    delete g_pStaticDataFileWrapper;
    g_pStaticDataFileWrapper = nullptr;
    m_Controller.Finish();
    g_pGameController = nullptr;
    m_pGame.reset();
    // Drained again so this test's posts do not reach the next one.
    WindowTestSupport::DrainMessages();
    unsetenv("GAME_FOLDER");
    ReportLogTest::TearDown();
  }

  // A finished play-through of level 1: a story character with crystals and an emblem on, one
  // out of the party, the new game's monsters fused away into a strong one, a monster whose kind
  // the next level lacks, and a stock of every kind.
  void FinishPlayThrough() {
    ASSERT_EQ(m_pData->NewGame(1), S_OK) << Log();
    SendMonstersAway();
    // Set to 2 so the carry-over's increment can be seen as 3.
    g_pDataMain->nCompleteCount = 2;
    g_pDataMain->strChapter = "The last chapter";
    g_pDataMain->nMoney = 12345;
    g_pDataMain->Playtime = 3600.5;
    g_pDataMain->nMissionPoints = 4;
    XC_DataPersonTeam* pTeam = g_pDataPersonManager->GetTeam(Team_Player);
    XC_DataPerson* pHero = pTeam->FindPersonUseID(1);
    // Red weapon crystal 2, blue armour crystal 1 and red emblem 1 are what the test later expects
    // to find added to the stock.
    pHero->SkillList = {{1, 5}, {2, 3}, {4, 1}};
    pHero->nLevel = 25;
    pHero->nWeapon_Red = 2;
    pHero->nWeapon_Blue = -1;
    pHero->nArmor_Red = -1;
    pHero->nArmor_Blue = 1;
    pHero->EmblemRed = {1, 2, 50};
    // Work state 0 puts this member out of the party, and its red crystal 1 lets the test check
    // that nothing of it is carried.
    XC_DataPerson* pResting = pTeam->FindPersonUseID(2);
    pResting->nWorkState = 0;
    pResting->nWeapon_Red = 1;
    pResting->SkillList = {{9, 9}};
    XC_DataPerson* pMonster = nullptr;
    // Static person 7 under team number 1003, raised with LevelUp(30, 0) and given its own skills.
    ASSERT_EQ(pTeam->CreatePerson(g_pDataPersonManager->GetDataPerson(Team_Static, 7), 1003, &pMonster), S_OK);
    pMonster->nWorkState = 1;
    pMonster->LevelUp(30, 0);
    pMonster->SkillList = {{3, 2}, {5, 1}};
    // Static id 999 has no kind in the next level, so the carry-over should skip it and log
    // "pPersonStatic".
    ASSERT_EQ(pTeam->CreatePerson(g_pDataPersonManager->GetDataPerson(Team_Static, 7), 1004, &pMonster), S_OK);
    pMonster->nWorkState = 1;
    pMonster->nStaticID = 999;
    XC_DataWarehouseManager* pStock = g_pDataWarehouseManager;
    // Two red crystals of id 1, four baits, a cookbook and a key item go into the stock.
    pStock->GetCrystalRedWarehouse()->AddThing(1, 2);
    pStock->GetBaitWarehouse()->AddThing(1, 4);
    pStock->GetCookBookWarehouse()->AddThing(1, 1);
    pStock->GetKeyItemWarehouse()->AddThing(2, 1);
  }

  XC_ModuleManager m_Modules;
  std::unique_ptr<XC_Game> m_pGame;
  XC_GameController m_Controller;
  std::unique_ptr<XC_DataManager> m_pData;
  NotingRecordScreen m_Screen;
  XC_GameCompleteProcedure m_Procedure;
};

}  // namespace

TEST_F(GameCompleteTest, AFinishedPlayThroughCarriesOverIntoTheNextLevelsNewGame) {
  // The next level's own new game, to compare with.
  ASSERT_EQ(m_pData->NewGame(2), S_OK);
  // The baseline is taken before FinishPlayThrough replaces the data with level 1's play-through.
  const std::map<int32_t, XS_Member> Fresh = PlayerTeam();
  const XS_Stock FreshStock = Stock();
  const std::string strFreshChapter = g_pDataMain->strChapter.GetString();
  FinishPlayThrough();
  const XS_Stock OldStock = Stock();
  const std::map<int32_t, XS_Member> Old = PlayerTeam();

  // Initiate does the whole carry-over at once; the checks that follow read its result.
  ASSERT_EQ(m_Procedure.Initiate(), S_OK) << Log();
  EXPECT_EQ(m_Procedure.GetMode(), XC_GameCompleteProcedure::GM_Inherit);
  EXPECT_EQ(g_pDataMain->nGameLevel, 2);
  EXPECT_EQ(m_pData->GetLoadedLevel(), 2) << "the next level's static data";
  EXPECT_EQ(g_pDataMain->nCompleteCount, 3);
  EXPECT_EQ(g_pDataMain->nMoney, 12345);
  EXPECT_EQ(g_pDataMain->Playtime, 3600.5);
  EXPECT_EQ(g_pDataMain->nCurProcedureID, GP_GameComplete);
  EXPECT_EQ(g_pDataMain->strChapter.GetString(), strFreshChapter) << "the chapter is the new game's, not the last one played";

  const XS_Stock New = Stock();
  // The hero's crystals and emblem came off and joined the rest of the stock.
  EXPECT_EQ(New.nCrystalRed1, FreshStock.nCrystalRed1 + OldStock.nCrystalRed1);
  // Worked example: the hero's red weapon crystal is id 2, so that count is fresh plus old plus
  // one.
  EXPECT_EQ(New.nCrystalRed2, FreshStock.nCrystalRed2 + OldStock.nCrystalRed2 + 1);
  EXPECT_EQ(New.nCrystalBlue1, FreshStock.nCrystalBlue1 + OldStock.nCrystalBlue1 + 1);
  EXPECT_EQ(New.nEmblemRed1, FreshStock.nEmblemRed1 + OldStock.nEmblemRed1 + 1);
  EXPECT_EQ(New.nItem1, FreshStock.nItem1 + OldStock.nItem1);
  EXPECT_EQ(New.nBait1, FreshStock.nBait1 + OldStock.nBait1);
  // The old cookbook is not added, so the count equals the fresh one.
  EXPECT_EQ(New.nCookBook1, FreshStock.nCookBook1) << "cookbooks stay behind";
  EXPECT_EQ(New.nKeyItem2, FreshStock.nKeyItem2) << "key items stay behind";
  // The one who rested kept his crystal on: it was not carried.
  EXPECT_EQ(New.nCrystalRed1 - FreshStock.nCrystalRed1, OldStock.nCrystalRed1);

  const std::map<int32_t, XS_Member> Team = PlayerTeam();
  // The expected hero is the fresh level-2 hero with only the skill list taken from the
  // play-through.
  XS_Member Hero = Fresh.at(1);
  Hero.SkillList = Old.at(1).SkillList;
  EXPECT_EQ(Team.at(1), Hero) << "the story character keeps its skills and takes the rest from the new game";
  EXPECT_EQ(Team.at(2), Fresh.at(2)) << "out of the party: nothing carried";
  // The monster comes back under the first number the next level's new game leaves free.
  int32_t nNext = XC_DataPersonTeam::kFirstNewNumber;
  while (Fresh.count(nNext)) ++nNext;
  // The loop above finds the first number from kFirstNewNumber that the fresh team does not use;
  // the monster from 1003 must sit there.
  ASSERT_EQ(Team.count(nNext), 1u);
  EXPECT_EQ(Team.at(nNext).nStaticID, 7);
  // Level 10 after the carry-over, not the level LevelUp(30, 0) gave it.
  EXPECT_EQ(Team.at(nNext).nLevel, 10);
  EXPECT_EQ(Team.at(nNext).nWorkState, 1);
  EXPECT_EQ(Team.at(nNext).SkillList, Old.at(1003).SkillList);
  // Only monster 1003 is added; 1004 with static id 999 is dropped.
  EXPECT_EQ(Team.size(), Fresh.size() + 1) << "the monster of a missing kind was skipped";
  EXPECT_TRUE(Logged("pPersonStatic")) << Log();

  // The save screen for saving only; once it closes, saved or not, the logo.
  m_Procedure.FrameMove(0.02f);
  // The first frame opens the screen in mode 2 and posts nothing while it is up.
  EXPECT_EQ(m_Screen.Modes, std::vector<int>{2});
  EXPECT_EQ(PostedProcedure(), -1);
  ASSERT_EQ(m_Screen.PopModule(), S_OK);
  // With the screen popped, the next frame posts the logo procedure whether or not anything was
  // saved.
  m_Procedure.FrameMove(0.02f);
  EXPECT_EQ(PostedProcedure(), GP_Logo);
  EXPECT_EQ(m_Procedure.Finish(), S_OK);
}

TEST_F(GameCompleteTest, TheHardestLevelStaysTheHardestAndTheCountRisesByOneEachTime) {
  FinishPlayThrough();
  // Each pass builds a fresh procedure at level 3, so the count goes 2 to 3 to 4 while the level
  // stays 3.
  for (const int32_t nExpectedCount : {3, 4}) {
    g_pDataMain->nMissionPoints = 1;
    g_pDataMain->nGameLevel = 3;
    XC_GameCompleteProcedure Procedure;
    ASSERT_EQ(Procedure.Initiate(), S_OK) << Log();
    EXPECT_EQ(g_pDataMain->nGameLevel, 3);
    EXPECT_EQ(g_pDataMain->nCompleteCount, nExpectedCount);
  }
}

TEST_F(GameCompleteTest, ALoadedCarriedOverRecordStartsItsPlayThroughOnce) {
  ASSERT_EQ(m_pData->NewGame(2), S_OK);
  // A record loaded at the game-complete procedure makes Initiate choose the start-game mode
  // instead of the carry-over.
  g_pDataMain->nCurProcedureID = GP_GameComplete;
  ASSERT_EQ(m_Procedure.Initiate(), S_OK);
  EXPECT_EQ(m_Procedure.GetMode(), XC_GameCompleteProcedure::GM_StartGame);
  // Frames go on until the change the script asked for arrives.
  for (int i = 0; i < 5; ++i) {
    m_Controller.ExecuteScriptStack();
    m_Procedure.FrameMove(0.02f);
  }
  m_Controller.ExecuteScriptStack();
  // Game flag 1 is 1 after six passes, so the start ran only once.
  EXPECT_EQ(g_pScriptFlagManager->GetGameFlag()->GetIndex(1), 1) << "told once per entry";
  // The play-through's first start takes on mission 1, which asks for its battle.
  EXPECT_EQ(g_pDataMain->nCurMissionID, 1);
  EXPECT_EQ(PostedProcedure(), GP_Battle);
  EXPECT_TRUE(m_Screen.Modes.empty());
  EXPECT_FALSE(Logged("Code/LuaScript/XC_LuaScript.cpp")) << Log();
}

TEST_F(GameCompleteTest, ANextLevelWithoutItsNewGameFailsTheSetUp) {
  FinishPlayThrough();
  // Without level 2's new game folder, Initiate must fail and log the missing NewGame data.
  fs::remove_all(m_Folder / "Data/NewGame02");
  EXPECT_TRUE(FAILED(m_Procedure.Initiate()));
  EXPECT_TRUE(Logged("NewGame")) << Log();
}
