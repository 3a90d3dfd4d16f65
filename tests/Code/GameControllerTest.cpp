#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Code/Data/XC_DataBattleProcedure.h"
#include "Code/Data/XC_DataCity.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataMap.h"
#include "Code/Data/XC_DataMissionManager.h"
#include "Code/LuaScript/XC_LuaScript.h"
#include "Code/LuaScript/XC_ScriptFlagManager.h"
#include "Code/XC_GameController.h"
#include "GameProgram/Common/FileWrapper.h"
#include "tests/Code/Data/RecordFiles.h"
#include "tests/Code/LuaScript/LuaGlobalText.h"

namespace {

// The controller over the sample scripts, missions, city and world map, with real Lua states.  It
// runs without the game object and the dialogue controller: the scripts' calls on them are reported.
class GameControllerTest : public ReportLogTest {
protected:
  void SetUp() override {
    ReportLogTest::SetUp();
    for (XS_FlagSet* pSet : {g_pScriptFlagManager->GetGameFlag(), g_pScriptFlagManager->GetMissionFlag()}) pSet->Clear();
    m_pStaticData.reset(Com_CreateDirectoryWrapper(SamplePath("Data/StaticData").c_str()));
    g_pStaticDataFileWrapper = m_pStaticData.get();
    ASSERT_EQ(RecordFiles::Load(m_Missions, SampleTables::ReadSample("Data/StaticData/mission.csv")), S_OK);
    ASSERT_EQ(RecordFiles::Load(m_City, RecordFiles::NewGameFile("city.csv")), S_OK);
    ASSERT_EQ(RecordFiles::Load(m_Map, RecordFiles::NewGameFile("map.csv")), S_OK);
    g_pDataMain = &m_Main;
    g_pDataMissionManager = &m_Missions;
    g_pDataCity = &m_City;
    g_pDataMap = &m_Map;
    g_pDataBattleProcedure = &m_Battle;
    g_pGameController = &m_Controller;
    ASSERT_EQ(m_Controller.Initiate(), S_OK);
  }
  void TearDown() override {
    m_Controller.Finish();
    g_pGameController = nullptr;
    g_pDataMain = nullptr;
    g_pDataMissionManager = nullptr;
    g_pDataCity = nullptr;
    g_pDataMap = nullptr;
    g_pDataBattleProcedure = nullptr;
    g_pStaticDataFileWrapper = nullptr;
    ReportLogTest::TearDown();
  }
  static std::string SamplePath(const std::string& strPath) {
    return std::string(TEST_FIXTURES_DIR) + "/../../sample/" + strPath;
  }
  static LONG Flag(XS_FlagSet* pSet, LONG lFlag) {
    const auto it = pSet->GetFlags().find(lFlag);
    return it == pSet->GetFlags().end() ? 0 : it->second;
  }
  static LONG GameFlag(LONG lFlag) { return Flag(g_pScriptFlagManager->GetGameFlag(), lFlag); }
  static LONG MissionFlag(LONG lFlag) { return Flag(g_pScriptFlagManager->GetMissionFlag(), lFlag); }
  std::string MissionGlobal(const char* szName) {
    return LuaGlobalText(m_Controller.GetLuaScriptMission()->GetLuaState()->GetState(), szName);
  }
  std::string MainGlobal(const char* szName) {
    return LuaGlobalText(m_Controller.GetLuaScriptMain()->GetLuaState()->GetState(), szName);
  }
  std::string CommonGlobal(const char* szName) {
    return LuaGlobalText(m_Controller.GetLuaScriptCommon()->GetLuaState()->GetState(), szName);
  }
  // A new game: the main script queued, then told to start its first mission, which it takes on.
  // Mission 1 asks for its dialogue scene and its battle: two reports here.
  void StartNewGame() {
    ASSERT_EQ(m_Controller.LoadGame(), S_OK);
    ASSERT_EQ(m_Controller.StartGame(), S_OK);
    m_Controller.ExecuteScriptStack();
    ASSERT_EQ(m_Main.nCurMissionID, 1);
    ASSERT_EQ(ReportCount(), 2) << Log();
  }
  // Reports since the new game began.
  int NewReportCount() const { return ReportCount() - 2; }

  std::unique_ptr<IFileWrapper> m_pStaticData;
  XC_DataMain m_Main;
  XC_DataMissionManager m_Missions;
  XC_DataCity m_City;
  XC_DataMap m_Map;
  XC_DataBattleProcedure m_Battle;
  XC_GameController m_Controller;
};

}  // namespace

TEST_F(GameControllerTest, ANewGameRunsTheMainScriptThenItsStartOfMission) {
  ASSERT_EQ(m_Controller.LoadGame(), S_OK);
  EXPECT_EQ(MainGlobal("MainScriptLoaded"), "nil");
  ASSERT_EQ(m_Controller.StartGame(), S_OK);
  m_Controller.ExecuteScriptStack();
  EXPECT_EQ(MainGlobal("MainScriptLoaded"), "1");
  EXPECT_EQ(GameFlag(1), 1);
  // It offers the branch missions but the last, which waits for the others, and takes on mission 1,
  // which asks for its scene and its battle.
  EXPECT_EQ(m_Main.BranchMissionList, (XC_LongList{2}));
  EXPECT_EQ(m_Main.nCurMissionID, 1);
  EXPECT_EQ(MissionFlag(1), 1);
  EXPECT_STREQ(m_Battle.strFightScript.GetString(), "Battle\\Battle0001.txt");
  EXPECT_TRUE(Logged("( g_pDialogueController ) failed")) << Log();
  EXPECT_TRUE(Logged("( g_pGame ) failed")) << Log();
  EXPECT_EQ(ReportCount(), 2) << Log();
}

// Every start of a mission after the first (the consulate's rest among them) offers the branch
// missions not yet done, each reward marking its mission done in game flag 100 + its id: the last
// mission, whose reward ends the play-through, only once every other is done.
TEST_F(GameControllerTest, AStartOffersTheMissionsNotDoneAndTheLastOnlyOnceTheOthersAreDone) {
  StartNewGame();
  m_Main.nCurMissionID = -1;
  const struct {
    std::vector<LONG> Done;
    XC_LongList Offered;
  } kCases[] = {{{101}, {2}}, {{101, 102}, {3}}, {{101, 103}, {2}}, {{101, 102, 103}, {}}};
  for (const auto& Each : kCases) {
    XS_FlagSet* pFlags = g_pScriptFlagManager->GetGameFlag();
    pFlags->Clear();
    pFlags->SetIndex(1, 1);
    for (const LONG nFlag : Each.Done) pFlags->SetIndex(nFlag, 1);
    ASSERT_EQ(m_Controller.StartMission(), S_OK);
    m_Controller.ExecuteScriptStack();
    EXPECT_EQ(m_Main.BranchMissionList, Each.Offered)
        << "with the game flags of missions done " << ::testing::PrintToString(Each.Done);
  }
}

TEST_F(GameControllerTest, AcceptingAMissionRunsItsFileAtOnceAndEmptiesTheMissionFlags) {
  StartNewGame();
  g_pScriptFlagManager->GetMissionFlag()->SetIndex(7, 3);
  ASSERT_EQ(m_Controller.AcceptMission(12), S_OK);
  EXPECT_TRUE(g_pScriptFlagManager->GetMissionFlag()->GetFlags().empty());
  EXPECT_EQ(MissionGlobal("MissionID"), "12");
  EXPECT_EQ(m_Main.nCurMissionID, 12);
  EXPECT_STREQ(m_Main.strMissionReward.GetString(), "800 G、回復藥草 x2");
  EXPECT_STREQ(m_Main.strMissionOrder.GetString(), "守住碼頭直到天亮");
  // "OnInitiate()" waits for the frame.
  EXPECT_EQ(MissionFlag(1), 0);
  m_Controller.ExecuteScriptStack();
  EXPECT_EQ(MissionFlag(1), 1);
  EXPECT_EQ(NewReportCount(), 0) << Log();
}

TEST_F(GameControllerTest, ANegativeMissionIsRefusedAndChangesNothing) {
  g_pScriptFlagManager->GetMissionFlag()->SetIndex(7, 3);
  XC_LuaScript* pMission = m_Controller.GetLuaScriptMission();
  EXPECT_EQ(m_Controller.AcceptMission(-1), E_FAIL);
  EXPECT_TRUE(Logged("( nMissionID >= 0 ) failed")) << Log();
  EXPECT_EQ(MissionFlag(7), 3);
  EXPECT_EQ(m_Controller.GetLuaScriptMission(), pMission);
  EXPECT_EQ(m_Main.nCurMissionID, -1);
}

TEST_F(GameControllerTest, AMissionWhoseFileCannotLoadIsNotTakenAndAnotherCanBe) {
  // Mission 14 is on offer, but its file is missing.  Its row goes before the blank line that
  // closes the sample's table.
  std::string strMissions = SampleTables::ReadSample("Data/StaticData/mission.csv");
  strMissions.insert(strMissions.find("\r\n\r\n") + 2, "14,Lost,Nobody,9 G,None,Nothing,1,x\r\n");
  XC_DataMissionManager Missions;
  ASSERT_EQ(RecordFiles::Load(Missions, strMissions), S_OK);
  ASSERT_NE(Missions.GetMissionUseID(14), nullptr);
  g_pDataMissionManager = &Missions;
  EXPECT_EQ(m_Controller.AcceptMission(14), E_FAIL);
  EXPECT_EQ(m_Main.nCurMissionID, -1);
  EXPECT_STREQ(m_Main.strMissionReward.GetString(), "");
  EXPECT_STREQ(m_Main.strMissionOrder.GetString(), "");
  m_Controller.ExecuteScriptStack();
  // No mission is current, so the next offer can be taken.
  EXPECT_EQ(m_Controller.AcceptMission(12), S_OK);
  EXPECT_EQ(m_Main.nCurMissionID, 12);
  g_pDataMissionManager = &m_Missions;
}

// A mission file runs with its mission current: what it reads of the main record while it loads is
// its own.  A mission whose file fails leaves the current mission, its reward and its order as
// they were.
TEST_F(GameControllerTest, AMissionFileSeesItsOwnMissionWhileItLoadsAndAFailedOneChangesNothing) {
  const std::string strStaticData = m_Folder / "StaticData";
  std::filesystem::copy(SamplePath("Data/StaticData"), strStaticData, std::filesystem::copy_options::recursive);
  TestSupport::WriteFile(strStaticData + "/script/mission/mission0020.txt",
                         "SeenID = DataMain:GetLong(\"nCurMissionID\")\n"
                         "SeenReward = DataMain:GetString(\"strMissionReward\")\n"
                         "SeenOrder = DataMain:GetString(\"strMissionOrder\")\n");
  TestSupport::WriteFile(strStaticData + "/script/mission/mission0021.txt", "this is no script (\n");
  m_pStaticData.reset(Com_CreateDirectoryWrapper(strStaticData.c_str()));
  g_pStaticDataFileWrapper = m_pStaticData.get();
  // The two rows go at the end of the sample's table, before the blank line that closes it.
  std::string strMissions = SampleTables::ReadSample("Data/StaticData/mission.csv");
  strMissions.insert(strMissions.find("\r\n\r\n") + 2, "20,Own,Somebody,20 G,Why,Hold the pier,1,x\r\n"
                                                          "21,Broken,Nobody,21 G,Why,Nothing,1,x\r\n");
  XC_DataMissionManager Missions;
  ASSERT_EQ(RecordFiles::Load(Missions, strMissions), S_OK);
  g_pDataMissionManager = &Missions;
  ASSERT_EQ(m_Controller.AcceptMission(20), S_OK) << Log();
  EXPECT_EQ(MissionGlobal("SeenID"), "20");
  EXPECT_EQ(MissionGlobal("SeenReward"), "20 G");
  EXPECT_EQ(MissionGlobal("SeenOrder"), "Hold the pier");
  EXPECT_EQ(m_Controller.AcceptMission(21), E_FAIL);
  EXPECT_EQ(m_Main.nCurMissionID, 20);
  EXPECT_STREQ(m_Main.strMissionReward.GetString(), "20 G");
  EXPECT_STREQ(m_Main.strMissionOrder.GetString(), "Hold the pier");
  g_pDataMissionManager = &m_Missions;
}

TEST_F(GameControllerTest, StartingAMissionDuringAnotherIsRefused) {
  StartNewGame();
  ASSERT_EQ(m_Controller.AcceptMission(12), S_OK);
  EXPECT_EQ(m_Controller.StartMission(), E_FAIL);
  m_Controller.ExecuteScriptStack();
  EXPECT_EQ(m_Main.nMissionPoints, 0);
  EXPECT_EQ(GameFlag(1), 1);
  // Once no mission is current the consulate may start the next.
  m_Main.nCurMissionID = -1;
  ASSERT_EQ(m_Controller.StartMission(), S_OK);
  m_Controller.ExecuteScriptStack();
  EXPECT_EQ(m_Main.nMissionPoints, 1);
  EXPECT_EQ(GameFlag(1), 2);
}

TEST_F(GameControllerTest, AQueuedFinishRewardsInTheSamePassAndStartsTheNextMissionNextFrame) {
  StartNewGame();
  ASSERT_EQ(m_Controller.AcceptMission(12), S_OK);
  m_Controller.ExecuteScriptStack();
  ASSERT_EQ(m_Controller.AddScriptStringToStack("FinishMission()"), S_OK);
  m_Controller.ExecuteScriptStack();
  EXPECT_EQ(GameFlag(12), 1);
  EXPECT_EQ(m_Main.nCurMissionID, -1);
  EXPECT_EQ(m_Main.nMissionPoints, 1);
  EXPECT_EQ(MissionGlobal("MissionID"), "nil");
  // The main queue had already run in that pass.
  EXPECT_EQ(GameFlag(1), 1);
  m_Controller.ExecuteScriptStack();
  EXPECT_EQ(GameFlag(1), 2);
  // The next start sends the party to the world map: a request of the game, missing here.
  EXPECT_EQ(NewReportCount(), 1) << Log();
}

TEST_F(GameControllerTest, ABranchMissionEndsWithItsRewardButStartsNoNextMission) {
  StartNewGame();
  ASSERT_EQ(m_Controller.AcceptMission(13), S_OK);
  ASSERT_EQ(m_Controller.AddScriptStringToStack("FinishBranchMission()"), S_OK);
  m_Controller.ExecuteScriptStack();
  m_Controller.ExecuteScriptStack();
  EXPECT_EQ(GameFlag(13), 1);
  EXPECT_EQ(m_Main.nCurMissionID, -1);
  EXPECT_EQ(m_Main.nMissionPoints, 0);
  EXPECT_EQ(GameFlag(1), 1);
  ASSERT_EQ(m_Controller.AddBranchMission(13), S_OK);
  ASSERT_EQ(m_Controller.AddBranchMission(2), S_OK);
  // After the one that the main script offers.
  EXPECT_EQ(m_Main.BranchMissionList, (XC_LongList{2, 13, 2}));
  ASSERT_EQ(m_Controller.ClearBranchMission(), S_OK);
  EXPECT_TRUE(m_Main.BranchMissionList.empty());
}

TEST_F(GameControllerTest, BothFinishesInOneFrameRewardTheOldMissionThenAskTheFreshState) {
  StartNewGame();
  ASSERT_EQ(m_Controller.AcceptMission(12), S_OK);
  ASSERT_EQ(m_Controller.AddScriptStringToStack("FinishMission() FinishBranchMission()"), S_OK);
  m_Controller.ExecuteScriptStack();
  EXPECT_EQ(GameFlag(12), 1);
  EXPECT_EQ(m_Main.nMissionPoints, 1);
  EXPECT_TRUE(Logged("( m_pLuaScriptMission->LoadStringA( \"OnGetReward()\" ) ) failed")) << Log();
}

TEST_F(GameControllerTest, LocationEventsGoToTheMissionOrToTheLocationScripts) {
  EXPECT_EQ(m_Controller.OnEnterCity(), S_OK);
  EXPECT_EQ(m_Controller.OnEnterMap(), S_OK);
  EXPECT_EQ(m_Controller.OnEnterSite(3), S_OK);
  EXPECT_EQ(m_Controller.OnEnterPlace(2), S_OK);
  m_Controller.ExecuteScriptStack();
  // Without a mission the site's and the place's own scripts were queued on the common state, and
  // both ran; their calls into the game object, absent here, are its three reports.
  EXPECT_EQ(CommonGlobal("LastSite"), "Site0003");
  EXPECT_EQ(CommonGlobal("LastPlaceEntered"), "2");
  EXPECT_EQ(ReportCount(), 3) << Log();

  ASSERT_EQ(m_Controller.AcceptMission(12), S_OK);
  m_Controller.OnEnterCity();
  m_Controller.OnEnterCity();
  m_Controller.OnEnterMap();
  m_Controller.OnEnterSite(3);
  m_Controller.OnEnterPlace(2);
  m_Controller.ExecuteScriptStack();
  EXPECT_EQ(MissionFlag(2), 2);
  EXPECT_EQ(MissionFlag(3), 1);
  EXPECT_EQ(MissionFlag(4), 3);
  EXPECT_EQ(MissionFlag(5), 2);
  EXPECT_EQ(CommonGlobal("SiteRuns"), "1") << "the mission had the site";
  EXPECT_EQ(ReportCount(), 3) << Log();
}

TEST_F(GameControllerTest, ALoadedGameRunsTheCurrentMissionFileAgainOnFreshStates) {
  m_Main.nCurMissionID = 12;
  ASSERT_EQ(m_Controller.GetLuaScriptMain()->LoadString("OldState = 1"), S_OK);
  ASSERT_EQ(m_Controller.LoadGame(), S_OK);
  EXPECT_EQ(MainGlobal("OldState"), "nil");
  EXPECT_EQ(MissionGlobal("MissionID"), "12");
  m_Controller.ExecuteScriptStack();
  EXPECT_EQ(MainGlobal("MainScriptLoaded"), "1");
  EXPECT_EQ(GameFlag(1), 0);
}

TEST_F(GameControllerTest, AMissionStateIsNotReplacedFromInsideItsOwnRun) {
  ASSERT_EQ(m_Controller.AcceptMission(12), S_OK);
  XC_LuaScript* pMission = m_Controller.GetLuaScriptMission();
  ASSERT_EQ(pMission->LoadString("AcceptMission(13)"), S_OK);
  EXPECT_EQ(m_Controller.GetLuaScriptMission(), pMission);
  EXPECT_TRUE(Logged("( g_pGameController->AcceptMission( nMissionID ) ) failed")) << Log();
  EXPECT_EQ(MissionGlobal("MissionID"), "12");
  // From the common state the same request replaces it.
  ASSERT_EQ(m_Controller.AddScriptStringToStack("AcceptMission(13)"), S_OK);
  m_Controller.ExecuteScriptStack();
  EXPECT_EQ(m_Main.nCurMissionID, 13);
  EXPECT_EQ(MissionGlobal("MissionID"), "13");
}

TEST_F(GameControllerTest, ThousandsOfFramesOfAcceptedAndFinishedMissions) {
  StartNewGame();
  for (int nFrame = 0; nFrame < 3000; ++nFrame) {
    if (nFrame % 3 == 0) m_Controller.AddScriptStringToStack(nFrame % 6 == 0 ? "AcceptMission(12)" : "AcceptMission(13)");
    if (nFrame % 3 == 1) m_Controller.AddScriptStringToStack("FinishMission()");
    m_Controller.ExecuteScriptStack();
  }
  EXPECT_EQ(GameFlag(12), 500);
  EXPECT_EQ(GameFlag(13), 500);
  EXPECT_EQ(m_Main.nMissionPoints, 1000);
  EXPECT_EQ(GameFlag(1), 1001);
  EXPECT_EQ(m_Main.nCurMissionID, -1);
  // Each next start sent the party to the world map, a request of the game that is missing here.
  EXPECT_EQ(NewReportCount(), 1000);
}
