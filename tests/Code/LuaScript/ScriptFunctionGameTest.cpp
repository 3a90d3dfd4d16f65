/*
 * Tests the game-flow script functions: argument counts, procedure changes, the consulate, text
 * checks, messages and sound, missions and battle start. Procedure changes are posted as window
 * messages. With g_hWnd null they land on the thread's queue, which Posted drains, so each check
 * sees only what was posted since the last drain. SetUp drains once, so an earlier test's messages
 * never reach a check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Data/XC_DataBattleProcedure.h"
#include "Code/Data/XC_DataConsulateProcedure.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/LuaScript/XC_RegisterScriptFunction_Game.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Sprite/XC_Sprite.h"
#include "tests/Code/LuaScript/ScriptFunctionFixture.h"

namespace {

// The game window's messages posted so far, by message and first parameter; the queue is emptied.
std::vector<std::pair<UINT, LONG>> Posted() {
  // PM_REMOVE takes each message off, so a second call right after answers empty.
  std::vector<std::pair<UINT, LONG>> Messages;
  MSG Msg = {};
  while (PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE))
    Messages.emplace_back(Msg.message, static_cast<LONG>(Msg.wParam));
  return Messages;
}

// The single message a successful procedure change posts.
std::vector<std::pair<UINT, LONG>> ProcedureChange(LONG nID) { return {{XM_CHANGE_PROCEDURE, nID}}; }

class ScriptGameTest : public ScriptFunctionTest {
protected:
  void SetUp() override {
    ScriptFunctionTest::SetUp();
    // No window here: the battle's messages go to the queue, where an earlier game's closed window
    // would lose them.
    g_pVar->g_hWnd = nullptr;
    // Leftover messages are discarded.
    Posted();
  }
};

}  // namespace

// Every function with a count its table does not give: the exact report and what the script reads.
TEST_F(ScriptGameTest, AWrongArgumentCountIsReportedAndAnswersTheFailureValue) {
  const struct {
    const char* szCall;
    const char* szReport;
    const char* szValue;
  } Cases[] = {
      {"GetDataPerson(1, 2)", "GetDataPerson error , parameter != 3", "false"},
      {"GetDataPlace(1)", "GetDataPlace error , parameter != 2", "false"},
      {"GetDataSite(1, 'S', 3)", "GetDataSite error , parameter != 2", "false"},
      {"GetDataShop('CrystalShop', 1)", "GetDataShop error , parameter != 3", "false"},
      {"GetDataFavorMember(1)", "GetDataMember error , parameter != 2", "false"},
      {"CopyDataPerson(1, 2, 3)", "CopyDataPerson error , parameter != 4", "nil"},
      {"CopyDataPersonEX(1, 2, 3, 4)", "CopyDataPersonEX error , parameter != 8", "nil"},
      {"DataPersonLevelUp(1, 2)", "DataPersonLevelUp error , parameter != 4", "nil"},
      {"DataPersonLearnSkill(1)", "DataPersonLearnSkill error , parameter != 3", "nil"},
      {"GetTeamTopLevel(1, 2)", "GetTeamTopLevel error , parameter != 1", "1"},
      {"GetTeamAverageLevel()", "GetTeamAverageLevel error , parameter != 1", "1"},
      {"AddPersonLegacyItem(1, 2)", "AddPersonLegacyItem error , parameter != 3", "nil"},
      {"AddWarehouseThing('Item', 1)", "AddThingToWarehouse error , parameter != 3", "nil"},
      {"RemoveWarehouseThing('Item', 1)", "RemoveWarehouseThing error , parameter != 3", "nil"},
      {"PersonLeaveTeam(1)", "GetDataPerson error , parameter != 2", "nil"},
      {"ChangeProcedure()", "ChangeProcedure error , parameter != 1", "nil"},
      {"ConsulateProcedure(3)", "_ConsulateProcedur error , parameter != 2", "nil"},
      {"ChangeProcedureToConsulate(3, 'x.txt', 1)", "_ConsulateProcedur error , parameter != 2", "nil"},
      {"PlaySound()", "PlaySound error , parameter != 1", "nil"},
      {"PlayMusic('a', 'b')", "PlayMusict error , parameter != 1", "nil"},
      {"DialogueScript()", "DialogueScript error , parameter != 1", "nil"},
      {"EnterSite('CrystalShop')", "EnterSite error , parameter != 2", "nil"},
      {"LoadSiteScript()", "LoadSiteScript error , parameter != 1", "nil"},
      {"LoadPlaceScript(1, 2)", "LoadPlaceScript error , parameter != 1", "nil"},
      {"AcceptMission()", "AcceptMission error , parameter != 1", "nil"},
      {"AddBranchMission()", "AddBranchMission error , parameter != 1", "nil"},
      {"BattleStart('a.txt', 2)", "BattleStart error , parameter != 1", "nil"},
      {"DialogueBattlefield()", "DialogueBattlefield error , parameter != 1", "nil"},
      {"Battle_PersomAppear(1, 2, 3)", "Battle_PersomAppear error , parameter != 4", "nil"},
      {"Battle_CopyPersomAppear(1, 2, 3)", "Battle_CopyPersomAppear error , parameter != 8", "nil"},
      {"Battle_GetTeamPersonCount()", "Battle_GetTeamPersonCount error , parameter != 1", "nil"},
      {"Battle_GetTeamLivePersonCount(1, 2)", "Battle_GetTeamLivePersonCount error , parameter != 1", "nil"},
      {"Battle_AddPersonState(1, 2)", "Battle_AddPersonState error , parameter != 3", "nil"},
      {"Battle_GetSkill(1, 2)", "Battle_GetSkill error , parameter != 3", "nil"},
  };
  // Each call must add exactly one report. It is searched only after the log's length before the
  // call and framed by CRLF, so a longer report that merely starts with it does not match.
  for (const auto& Case : Cases) {
    const int nReports = ReportCount();
    const size_t nLogged = Log().size();
    EXPECT_EQ(Eval(Case.szCall), Case.szValue) << Case.szCall;
    EXPECT_EQ(ReportCount(), nReports + 1) << Case.szCall << Log();
    EXPECT_NE(Log().find(std::string("\r\n") + Case.szReport + "\r\n", nLogged), std::string::npos)
        << Case.szCall << Log();
  }
  // None of them changed anything.
  EXPECT_TRUE(Posted().empty());
  EXPECT_EQ(g_pDataMain->nCurMissionID, -1);
}

TEST_F(ScriptGameTest, ProcedureNamesAreReadInAnyCaseAndOthersAreRefused) {
  // Mixed case is deliberate: each name must post exactly one change carrying its GP_ value.
  const std::pair<const char*, LONG> Names[] = {
      {"CiTy", GP_City},           {"MAP", GP_Map},     {"battle", GP_Battle},
      {"Logo", GP_Logo},           {"begin", GP_Begin}, {"DialogueBattle", GP_DialogueBattle},
      {"favortalk", GP_FavorTalk}, {"none", GP_None},   {"OutGame", GP_OutGame}};
  for (const auto& [szName, nID] : Names) {
    ASSERT_EQ(Run(std::string("ChangeProcedure('") + szName + "')"), S_OK);
    EXPECT_EQ(Posted(), ProcedureChange(nID)) << szName;
  }
  EXPECT_EQ(NewReportCount(), 0) << Log();
  // Refused names include "city " with a trailing space, so no trimming is done; each refusal
  // posts nothing and reports once, three in all.
  for (const char* szRefused : {"consulate", "gamecomplete", "city "}) {
    ASSERT_EQ(Run(std::string("ChangeProcedure('") + szRefused + "')"), S_OK);
    EXPECT_TRUE(Posted().empty()) << szRefused;
  }
  EXPECT_EQ(NewReportCount(), 3) << Log();
  EXPECT_TRUE(Logged("ChangeProcedure Error")) << Log();
}

TEST_F(ScriptGameTest, TheConsulateGetsItsRecordAndExitScriptAndTheEndIgnoresArguments) {
  // The consulate record gets id 3 and the exit script before the change is posted.
  ASSERT_EQ(Run("ConsulateProcedure(3, 'x.txt')"), S_OK);
  EXPECT_EQ(Posted(), ProcedureChange(GP_Consulate));
  EXPECT_EQ(g_pDataConsulateProcedure->nConsulateID, 3);
  EXPECT_STREQ(g_pDataConsulateProcedure->strExitScript.GetString(), "x.txt");
  // 2.9 is taken as 2. The C++ '\\\\' is '\\' in Lua source, one backslash in the stored script
  // name.
  ASSERT_EQ(Run("ChangeProcedureToConsulate(2.9, 'Site\\\\Leave.txt')"), S_OK);
  EXPECT_EQ(Posted(), ProcedureChange(GP_Consulate));
  EXPECT_EQ(g_pDataConsulateProcedure->nConsulateID, 2);
  EXPECT_STREQ(g_pDataConsulateProcedure->strExitScript.GetString(), "Site\\Leave.txt");
  // The extra argument to GameComplete is ignored, with no report.
  ASSERT_EQ(Run("GameComplete('x')"), S_OK);
  EXPECT_EQ(Posted(), ProcedureChange(GP_GameComplete));
  EXPECT_EQ(NewReportCount(), 0) << Log();
}

TEST_F(ScriptGameTest, ATextThatIsNoTextIsReportedAndChangesNothing) {
  // Each call must write exactly one "is not a text" report and post nothing.
  for (const char* szCall : {"ChangeProcedure(nil)", "ConsulateProcedure(3, {})", "PlayMusic({})", "PlaySound({})",
                             "DialogueScript(nil)", "Message(nil)"}) {
    const int nReports = ReportCount();
    const size_t nLogged = Log().size();
    ASSERT_EQ(Run(szCall), S_OK);
    EXPECT_EQ(ReportCount(), nReports + 1) << szCall << Log();
    EXPECT_NE(Log().find("is not a text", nLogged), std::string::npos) << szCall << Log();
  }
  EXPECT_TRUE(Posted().empty());
}

TEST_F(ScriptGameTest, MessagesAreWrittenAsTheyStandAndSoundsThatCannotPlayAreReported) {
  // '%s' is written verbatim, not used as a format.
  ASSERT_EQ(Run("Message('100%s done')"), S_OK);
  EXPECT_TRUE(Logged("100%s done")) << Log();
  const int nReports = ReportCount();
  // With two arguments or none, Message does nothing and writes no report.
  ASSERT_EQ(Run("Message('a', 'b') Message()"), S_OK);
  EXPECT_EQ(ReportCount(), nReports) << "with another count nothing happens";
  // This state has no sound manager: no sound can be had.
  ASSERT_EQ(Run("PlaySound('nosuch.wav')"), S_OK);
  EXPECT_TRUE(Logged("LuaFunc_PlaySound error , FileName = nosuch.wav")) << Log();
  // The failed sound leaves the script's sound sprite with no work.
  EXPECT_EQ(g_pScriptSoundSprite->GetWorkCount(), 0u);
  ASSERT_EQ(Run("EnterSite('CrystalShop', 1)"), S_OK);
  EXPECT_TRUE(Logged("EnterSite error")) << Log();
}

TEST_F(ScriptGameTest, MissionsAndScriptsGoToTheController) {
  // Branch missions are appended in call order; ClearBranchMission(1) empties the list.
  ASSERT_EQ(Run("AddBranchMission(3) AddBranchMission(2)"), S_OK);
  EXPECT_EQ(g_pDataMain->BranchMissionList, (XC_LongList{3, 2}));
  ASSERT_EQ(Run("ClearBranchMission(1)"), S_OK);
  EXPECT_TRUE(g_pDataMain->BranchMissionList.empty());
  ASSERT_EQ(Run("AcceptMission(12)"), S_OK);
  EXPECT_EQ(g_pDataMain->nCurMissionID, 12);
  // The controller refuses -4, and the refusal is reported with the failing expression.
  ASSERT_EQ(Run("AcceptMission(-4)"), S_OK);
  EXPECT_TRUE(Logged("( g_pGameController->AcceptMission( nMissionID ) ) failed")) << Log();
  // The refused mission and the site script both leave the current mission at 12.
  ASSERT_EQ(Run("LoadSiteScript(1)"), S_OK);
  EXPECT_EQ(g_pDataMain->nCurMissionID, 12);
}

TEST_F(ScriptGameTest, ABattleStartEmptiesTheBattleRecordKeepingTheScriptName) {
  // Stale values from an earlier battle, which BattleStart must clear.
  g_pDataBattleProcedure->nRound = 7000;
  g_pDataBattleProcedure->strSceneFile = "Scene\\Old.sce";
  g_pDataBattleProcedure->nCurPersonID = 0x10001;
  // Only the fight script is set; scene, round and current person are reset to "", 0 and -1 before
  // the battle change is posted.
  ASSERT_EQ(Run("BattleStart('b.txt')"), S_OK);
  EXPECT_STREQ(g_pDataBattleProcedure->strFightScript.GetString(), "b.txt");
  EXPECT_STREQ(g_pDataBattleProcedure->strSceneFile.GetString(), "");
  EXPECT_EQ(g_pDataBattleProcedure->nRound, 0);
  EXPECT_EQ(g_pDataBattleProcedure->nCurPersonID, -1);
  EXPECT_EQ(Posted(), ProcedureChange(GP_Battle));
  // DialogueBattlefield overwrites the fight script and posts the dialogue-battle change.
  ASSERT_EQ(Run("DialogueBattlefield('d.txt')"), S_OK);
  EXPECT_STREQ(g_pDataBattleProcedure->strFightScript.GetString(), "d.txt");
  EXPECT_EQ(Posted(), ProcedureChange(GP_DialogueBattle));
  // Each posts one message with first parameter 0, in call order; Battle_Defeat's argument does
  // not reach the parameter.
  ASSERT_EQ(Run("Battle_Victory() Battle_Defeat(1)"), S_OK);
  EXPECT_EQ(Posted(), (std::vector<std::pair<UINT, LONG>>{{0x932, 0}, {0x933, 0}}));
  EXPECT_EQ(NewReportCount(), 0) << Log();
}

TEST_F(ScriptGameTest, OutsideABattleTheCountsReportAndAnswerNothingCounted) {
  // Even a record marked on the field is not counted: both counts answer 0 with a report.
  g_pDataPersonManager->GetDataPerson(Team_Player, 1)->nWorkState = 2;
  EXPECT_EQ(Eval("Battle_GetTeamPersonCount(define.Team_Player)"), "0");
  EXPECT_TRUE(Logged("Battle_GetTeamPersonCount error")) << Log();
  EXPECT_EQ(Eval("Battle_GetTeamLivePersonCount(define.Team_Player)"), "0");
  EXPECT_TRUE(Logged("Battle_GetTeamLivePersonCount error")) << Log();
  const int nReports = ReportCount();
  // Battle_GetSkill is silent here, while Battle_AddPersonState reports.
  ASSERT_EQ(Run("Battle_GetSkill(define.Team_Player, 1, 2)"), S_OK);
  EXPECT_EQ(ReportCount(), nReports) << "no battle, nothing to teach: silent";
  ASSERT_EQ(Run("Battle_AddPersonState(define.Team_Player, 1, '5R3')"), S_OK);
  EXPECT_TRUE(Logged("Battle_AddPersonState error")) << Log();
}

TEST_F(ScriptGameTest, EverySampleScriptRunsAndOnlyTheSiteAsksForWhatIsNotThere) {
  // Later scripts can rely on globals that earlier ones define, so the files load in this order.
  for (const char* szScript : {"mainscript.txt", "lib.txt", "mission\\mission0001.txt", "mission\\mission0002.txt",
                               "mission\\mission0003.txt", "battle\\battle0001.txt"}) {
    EXPECT_EQ(m_pScript->LoadFile(szScript), S_OK) << szScript;
  }
  // Loading defines the handlers other code calls by name.
  EXPECT_EQ(Global("OfferMissions"), "function");
  EXPECT_EQ(Global("OnPersonDie"), "function");
  EXPECT_EQ(NewReportCount(), 0) << Log();
  // No town screen is made here: the crystal shop's site is refused.
  EXPECT_EQ(m_pScript->LoadFile("site\\site0001.txt"), S_OK);
  EXPECT_TRUE(Logged("EnterSite error")) << Log();
}
