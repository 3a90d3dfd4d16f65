// The battle procedure in the real game on a copy of the sample: its three starts, the turn step on
// the battle clock, the events read back from the sample's event-record script, the end of the
// battle, a failed start that leaves nothing behind, and a long battle of computer units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Code/Battle/BattleController/XC_BattleControllerBase.h"
#include "Code/Battle/BattleController/XC_BattleControllerPlayer.h"
#include "Code/Battle/BattleWork/XC_PersonBattle.h"
#include "Code/Battle/DeploymentFrame/XC_DeploymentFrame.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/XC_BattleProcedure.h"
#include "Code/Battle/XC_SceneFunction.h"
#include "Code/Data/XC_DataBattleProcedure.h"
#include "Code/Data/XC_DataManager.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataPersonTeam.h"
#include "Code/Data/XS_SystemData.h"
#include "Code/DialogueScript/XC_DialogueController.h"
#include "Code/LuaScript/XC_LuaScript.h"
#include "Code/LuaScript/XC_LuaState.h"
#include "Code/XC_GameController.h"
#include "Code/XC_GameParameter.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "Platform/DirectInput/DirectInput.h"
#include "Platform/Lua50/Lua50.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFontFileWriter.h"
#include "GameProgram/Common/Com_Function.h"
#include "tests/TestSupport.h"
#include "tests/ResidentMemory.h"
#include "tests/Code/SampleGame.h"
#include "tests/WindowTestSupport.h"
#include "tests/Code/Data/PartyWithoutMonsters.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kHero = 0x10001;
constexpr int32_t kHeroine = 0x10002;
constexpr int32_t kFox = 0x30001;
constexpr int32_t kTortoise = 0x30002;

// What a computer battle may keep a round: half of a leak of 256 kB a round.  Fitted to the heap
// from the third round's start to the battle's end, battles that keep nothing kept 9 to 60 kB a
// round (36 runs of the two battles, plain and sanitized); ones that keep 768 kB every fourth
// round, 211 to 255 kB, every fifth, 175 to 218 kB.
constexpr long kRoundGrowthLimit = 128 * 1024;
// What it may keep for good over any three rounds in a row: two thirds of 768 kB kept in each of
// them.  From the third round on, the same battles that keep nothing kept 106 to 1,082 kB at most
// (their first loads of pictures, up to three in three rounds); ones that keep 768 kB in each of
// their last three rounds, 2,146 to 2,365 kB, which the fitted line takes for 66 to 125 kB a round.
constexpr long kThreeRoundsGrowthLimit = 1536 * 1024;

// The heap read in a battle: the battle clock in rounds and the bytes in use.
using Readings = std::vector<std::pair<double, double>>;

// Bytes kept a round: the slope of the line fitted (least squares) to the readings.  It weighs
// every round's growth, the middle rounds' up to one and a half times an even share, the first and
// last rounds' least: what is kept every few rounds raises it by its share a round, yet what is
// kept in the first or last rounds alone hardly moves it.
long FittedSlope(const Readings& Heap) {
  double fMeanRound = 0.0, fMeanBytes = 0.0;
  for (const auto& [fRound, fBytes] : Heap) {
    fMeanRound += fRound / Heap.size();
    fMeanBytes += fBytes / Heap.size();
  }
  double fCovariance = 0.0, fVariance = 0.0;
  for (const auto& [fRound, fBytes] : Heap) {
    fCovariance += (fRound - fMeanRound) * (fBytes - fMeanBytes);
    fVariance += (fRound - fMeanRound) * (fRound - fMeanRound);
  }
  return std::lround(fCovariance / fVariance);
}

struct Rise {
  long nBytes = 0;
  double fFrom = 0.0, fTo = 0.0;
};

// The most kept for good within fRounds rounds: the greatest rise of the heap's floor (the least it
// holds from a reading to the last: what it keeps to the end) between two readings at most fRounds
// apart.  It weighs every stretch of the readings alike, the first and last rounds too, and lets
// through what is held for a while and let go.
Rise MostKeptWithin(const Readings& Heap, double fRounds) {
  std::vector<double> Floor(Heap.size());
  for (size_t i = Heap.size(); i-- > 0;)
    Floor[i] = i + 1 < Heap.size() ? std::min(Heap[i].second, Floor[i + 1]) : Heap[i].second;
  Rise Most;
  for (size_t i = 0; i < Heap.size(); ++i) {
    for (size_t j = i + 1; j < Heap.size() && Heap[j].first - Heap[i].first <= fRounds; ++j)
      if (Floor[j] - Floor[i] > Most.nBytes) Most = {std::lround(Floor[j] - Floor[i]), Heap[i].first, Heap[j].first};
  }
  return Most;
}

// The game drawing only one frame in nDrawEvery: a long run reads nothing off the screen.
class ProcedureGame : public SampleGame::Game {
public:
  HRESULT Render() override { return nFrames % nDrawEvery == 0 ? SampleGame::Game::Render() : S_OK; }
  int nDrawEvery = 1;
};

class BattleProcedureGameTest : public SampleGame::Test {
protected:
  BattleProcedureGameTest() { WriteFonts(); }

  // A new game of the two people, then the battle of the id from the record as Set leaves it; the
  // event script is the sample's event record, the party stands on the bottom rows.
  void Start(LONG nID, std::function<void(XC_DataBattleProcedure*)> Set) {
    m_Game.Steps.push_back({"the logo", [&] { return m_Game.GetProcedure() != nullptr; }, [this, nID, Set] {
                              ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
                              SendMonstersAway();
                              g_pDataBattleProcedure->strFightScript = "battle\\EventRecord.txt";
                              Set(g_pDataBattleProcedure);
                              m_Game.ChangeProcedure(nID);
                            }});
    m_Game.Steps.push_back({"the battle", [&] { return Battle() && ++m_nBattleFrames > 2; }, [] {}});
  }
  // Units of the resumed battles: the party beside the enemies the record holds.
  static void PartyInBattle() {
    XC_DataPersonTeam* pTeam = g_pDataPersonManager->GetTeam(Team_Player);
    for (int32_t i = 0; i < pTeam->GetPersonCount(); ++i) {
      pTeam->GetPerson(i)->nFloorID = 56 + i;
      pTeam->GetPerson(i)->nWorkState = 2;
    }
  }
  static std::function<void(XC_DataBattleProcedure*)> Resumed(int32_t nRound, int32_t nCurPersonID) {
    return [=](XC_DataBattleProcedure* pData) {
      PartyInBattle();
      // As a battle saved between turns has it: OnInitiate named the music long ago.
      pData->strMusicFile = "Music\\theme.ogg";
      pData->nRound = nRound;
      pData->nCurPersonID = nCurPersonID;
    };
  }
  // A new battle whose deployment is left with GO, every unit then under the computer (right Shift
  // held in developer mode) at the game's fastest speed, drawn rarely.  The first battle's monsters,
  // made for a short fight by clicks, stay alive until round nMonstersLastUntil begins, however hard
  // and however long the party strikes: a life no frame's blows can take, filled again every frame.
  // Then each is held at one point at most (a round's healing would give them a tenth of that life
  // back), and the battle ends.  The heap is noted at the start of every round and at the battle's
  // end, and OnComputerFrame runs after every frame of the battle.
  void StartComputerBattle(int32_t nMonstersLastUntil) {
    m_Game.nMaxFrames = 120000;
    Start(GP_Battle, [](XC_DataBattleProcedure* pData) {
      pData->nRound = 0;
      for (const int32_t nTemplate : {40, 41}) g_pDataPersonManager->GetDataPerson(Team_Static, nTemplate)->fMaxHP = 1.0e7;
    });
    m_Game.OnFrame = [this, nMonstersLastUntil] {
      if (!Battle()) return;
      SetMonstersLife(g_pDataBattleProcedure->nRound < nMonstersLastUntil * XC_BattleProcedure::XD_RoundTime ? -1.0 : 1.0);
      TakeEvents();
      NoteHeap();
      if (OnComputerFrame) OnComputerFrame();
    };
    When("GO offered", [&] { return g_pDeploymentFrame && g_pDeploymentFrame->GetGoButton()->IsVisible(); }, [&] {
      const D3DXVECTOR3 v = *g_pDeploymentFrame->GetGoButton()->GetButtonAnimation()->GetWorldPositionPtr();
      m_Game.MoveCursorTo(400.0f + v.x + 45.0f, 300.0f - v.y + 20.0f);
      g_bDebugMode = 1;
      WindowTestSupport::DirectInputKey(DIK_RSHIFT, true);
      m_Game.SetTimeScale(10.0f);
      m_Game.nDrawEvery = 50;
    });
    Then("GO", [&] { m_Game.Click(WindowTestSupport::kLeftButton); });
  }
  void Then(const char* szName, std::function<void()> Act) {
    m_Game.Steps.push_back({szName, [] { return true; }, std::move(Act)});
  }
  void When(const char* szName, std::function<bool()> Ready, std::function<void()> Act = [] {}) {
    m_Game.Steps.push_back({szName, std::move(Ready), std::move(Act)});
  }
  void Run() {
    Then("close", [&] { m_Game.Close(); });
    ASSERT_EQ(m_Game.Create(nullptr), S_OK);
    EXPECT_EQ(m_Game.Run(), 0);
    EXPECT_STREQ(m_Game.StepName(), "done");
  }

  XC_BattleProcedure* Battle() const { return m_Game.Procedure<XC_BattleProcedure>(); }
  XC_GamePerson* Unit(int32_t nID) { return Battle()->GetPersonManager()->GetPerson(nID); }
  // The log the event script keeps, after the lines taken out of it before.
  std::string EventLog() { return m_strTakenEvents + ScriptEventLog(); }
  std::string ScriptEventLog() {
    lua_State* L = Battle()->GetEventScript()->GetLuaState()->GetState();
    lua_getglobal(L, "EventLog");
    const std::string strLog = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return strLog;
  }
  // A long battle's log is taken out of the event script every frame, so that the game's memory is
  // measured without it (it grows by kilobytes a round): its first lines and the lines of the round
  // starts, the deaths and the end are kept.
  void TakeEvents() {
    const std::string strLog = ScriptEventLog();
    lua_State* L = Battle()->GetEventScript()->GetLuaState()->GetState();
    lua_pushstring(L, "");
    lua_setglobal(L, "EventLog");
    for (size_t i = 0; i < strLog.size();) {
      const size_t nEnd = std::min(strLog.find('\n', i), strLog.size() - 1) + 1;
      const std::string strLine = strLog.substr(i, nEnd - i);
      const bool bKept = strLine.rfind("OnRoundStart", 0) == 0 || strLine.rfind("OnPersonDie", 0) == 0 ||
                         strLine.rfind("OnVictory", 0) == 0 || strLine.rfind("OnDefeat", 0) == 0;
      if (m_nTakenLines++ < 3 || bKept) m_strTakenEvents += strLine;
      i = nEnd;
    }
  }
  // Every monster's life to its maximum for a negative fHP, else down to fHP where it is above it.
  void SetMonstersLife(double fHP) {
    XC_GamePersonManager* pUnits = Battle()->GetPersonManager();
    for (XC_GamePerson* pUnit = nullptr; pUnits->GetNextPerson(pUnit, &pUnit);) {
      XC_ControlPerson* pControl = pUnit->GetControlPerson();
      if (pUnit->GetTeamID() == Team_Player) continue;
      pControl->SetHP(fHP < 0.0 ? pControl->GetMaxHPFloat() : std::min(fHP, pControl->GetHPFloat()));
    }
  }
  // The heap at the first frame of each round of the battle and at its end, once its finish has
  // played and before its units are deleted (as at a round's start, no work plays and every unit
  // left stands), against the battle clock in rounds, its scripts' garbage collected first: the
  // allocator's own count of the bytes in use, which holds still where resident memory moves with
  // the pages the allocator and the drivers keep for themselves.
  void NoteHeap() {
    XC_BattleProcedure* pBattle = Battle();
    const bool bEnd = pBattle->GetState() == XC_BattleProcedure::BS_BattleEnd && pBattle->GetStateStep() == 2;
    if (bEnd ? m_bHeapAtEnd
             : pBattle->GetState() == XC_BattleProcedure::BS_Deployment ||
                   g_pDataBattleProcedure->GetShownRound() == m_nHeapRound)
      return;
    m_bHeapAtEnd = bEnd;
    m_nHeapRound = g_pDataBattleProcedure->GetShownRound();
    for (XC_LuaScript* pScript : {g_pGameController->GetLuaScriptMain(), g_pGameController->GetLuaScriptMission(),
                                  g_pGameController->GetLuaScriptCommon(), pBattle->GetEventScript()})
      lua_gc(pScript->GetLuaState()->GetState(), LUA_GCCOLLECT, 0);
    m_Heap.push_back({static_cast<double>(g_pDataBattleProcedure->nRound) / XC_BattleProcedure::XD_RoundTime,
                      static_cast<double>(HeapBytes())});
  }
  // What the battle kept from round nFirst to its end, read from the heap noted since: a round, and
  // at most over three rounds in a row.  The first use of a skill or a picture (a new page of the
  // pictures' shared textures or another new texture, 300-450 kB each, a few in a battle, most in
  // its first rounds but at any round) grows the heap once: over twenty rounds, by a small part of
  // itself; over three, by less than memory kept in each of them.  Each reading's growth is printed.
  void CheckHeapKept(int32_t nFirst) const {
    Readings Heap;
    std::string strGrowths;
    for (const auto& [fRound, fBytes] : m_Heap) {
      if (fRound < nFirst) continue;
      if (!Heap.empty()) strGrowths += " " + std::to_string(std::lround((fBytes - Heap.back().second) / 1024));
      Heap.emplace_back(fRound, fBytes);
    }
    ASSERT_TRUE(m_bHeapAtEnd) << "the heap was not read at the battle's end";
    ASSERT_GE(Heap.size(), 4u) << "fewer than four readings of the heap from round " << nFirst;
    const long nPerRound = FittedSlope(Heap);
    const Rise Most = MostKeptWithin(Heap, 3.0);
    std::printf(
        "rounds %d-%.2f, the heap grew by%s kB from reading to reading: %ld kB a round kept (fitted to %zu "
        "readings), %ld kB at most over three rounds (rounds %.2f-%.2f)\n",
        nFirst, Heap.back().first, strGrowths.c_str(), nPerRound / 1024, Heap.size(), Most.nBytes / 1024, Most.fFrom,
        Most.fTo);
    EXPECT_LT(nPerRound, kRoundGrowthLimit)
        << "the battle keeps " << nPerRound / 1024 << " kB a round from round " << nFirst << " to its end";
    EXPECT_LT(Most.nBytes, kThreeRoundsGrowthLimit)
        << "the battle kept " << Most.nBytes / 1024 << " kB for good in the rounds from "
        << Com_FormatString("%.2f", Most.fFrom) << " to " << Com_FormatString("%.2f", Most.fTo);
  }
  // The lines of the log that begin with the event's name.
  std::vector<std::string> Events(const std::string& strName) {
    std::vector<std::string> Lines;
    const std::string strLog = EventLog();
    for (size_t i = 0; i < strLog.size();) {
      const size_t nEnd = strLog.find('\n', i);
      const std::string strLine = strLog.substr(i, nEnd - i);
      if (strLine.rfind(strName, 0) == 0) Lines.push_back(strLine);
      i = nEnd + 1;
    }
    return Lines;
  }
  // The save folder is matched without regard to case: the game may have made it as "Save".
  bool HasBackup() const {
    return fs::exists(m_Folder / "save/backup.wrap") || fs::exists(m_Folder / "Save/backup.wrap");
  }
  // Handled at once, as between two frames.
  void Send(UINT uMessage, WPARAM wParam = 0, LPARAM lParam = 0) { SendMessageA(g_pVar->g_hWnd, uMessage, wParam, lParam); }
  void Post(UINT uMessage, WPARAM wParam = 0, LPARAM lParam = 0) { PostMessageA(g_pVar->g_hWnd, uMessage, wParam, lParam); }
  // Every unit needs exactly its time in the table to fill its gauge.
  void SetTimes(const std::vector<std::pair<int32_t, double>>& Times) {
    for (const auto& [nID, fTime] : Times) {
      XC_ControlPerson* pUnit = Unit(nID)->GetControlPerson();
      pUnit->SetRAP(XC_ControlPerson::kRAPFull - static_cast<int32_t>(std::lround(fTime * pUnit->GetReaction())));
    }
  }

  SampleGame::Folder m_Folder;
  ProcedureGame m_Game;
  int m_nBattleFrames = 0;
  std::function<void()> OnComputerFrame;

private:
  std::string m_strTakenEvents;
  int m_nTakenLines = 0;
  // The battle clock in rounds and the bytes in use, at each round's first frame and at the end.
  Readings m_Heap;
  int32_t m_nHeapRound = 0;
  bool m_bHeapAtEnd = false;

  // The fonts hold the battle's texts and the words of the finish scripts, which load only whole.
  void WriteFonts() {
    std::string strChars;
    for (char c = ' '; c <= '~'; ++c) strChars += c;
    strChars += TestSupport::ReadFile(m_Folder / "GameData/GameText.txt");
    strChars += "勝利敗北擊倒所有敵人我方全員倒下";
    for (const int nSize : {12, 14, 20}) {
      const std::string strFont = m_Folder / Com_FormatString("Font/%d_%d.fon", nSize, nSize);
      JC_D3DFontFileWriter::Write(strFont.c_str(), TestSupport::kGameFontFace, nSize, JC_D3DFontFileWriter::CodesOfText(strChars.c_str()));
    }
  }
};

TEST_F(BattleProcedureGameTest, ANewBattleRunsOnInitiateBacksUpAndDeploys) {
  bool bBackupBeforeBattle = true;
  Start(GP_Battle, [&](XC_DataBattleProcedure* pData) {
    bBackupBeforeBattle = HasBackup();
    pData->nRound = 0;
  });
  Then("the deployment", [&] {
    EXPECT_FALSE(bBackupBeforeBattle);
    EXPECT_TRUE(HasBackup()) << "the backup record is saved before the scene loads";
    EXPECT_EQ(Events("OnInitiate").size(), 1u);
    EXPECT_EQ(g_pDataBattleProcedure->nRound, 1000);
    EXPECT_EQ(Battle()->GetState(), XC_BattleProcedure::BS_Deployment);
    ASSERT_NE(g_pDeploymentFrame, nullptr);
    EXPECT_TRUE(g_pDeploymentFrame->IsTopModule());
    EXPECT_EQ(g_pPersonManager, Battle()->GetPersonManager());
    EXPECT_EQ(g_pSceneFunctionObj->GetSceneObj(), Battle()->GetBattleSceneObj());
  });
  Run();
}

TEST_F(BattleProcedureGameTest, AResumedBattleGivesTheSavedUnitItsTurnAtOnceWithoutOnInitiateOrBackup) {
  Start(GP_Battle, Resumed(2500, kTortoise));
  Then("the turn", [&] {
    EXPECT_TRUE(Events("OnInitiate").empty());
    EXPECT_FALSE(HasBackup());
    EXPECT_EQ(Battle()->GetState(), XC_BattleProcedure::BS_Turns);
    EXPECT_NE(Battle()->GetBattleController(), nullptr);
    EXPECT_EQ(g_pDeploymentFrame, nullptr);
    EXPECT_EQ(g_pDataBattleProcedure->nRound, 2500) << "the clock stands still for the saved unit";
    ASSERT_FALSE(Battle()->GetActionOrder().empty());
    EXPECT_EQ(Battle()->GetActionOrder().begin()->second, kTortoise) << "the acting unit stands first";
    const std::vector<std::string> Actions = Events("OnBeforeAction");
    ASSERT_FALSE(Actions.empty());
    EXPECT_EQ(Actions[0].rfind("OnBeforeAction 196610 196608 2 ", 0), 0u) << Actions[0];
    EXPECT_TRUE(g_pGame->GetBackgroundMusicObj()->IsPlay());
  });
  Run();
}

TEST_F(BattleProcedureGameTest, ADialogueBattleIdlesWithItsMusicCentresTheCameraAndNeverDeploysOrBacksUp) {
  Start(GP_DialogueBattle, [](XC_DataBattleProcedure* pData) { pData->nRound = 0; });
  Then("idle", [&] {
    EXPECT_EQ(Battle()->GetState(), XC_BattleProcedure::BS_Idle);
    EXPECT_EQ(Battle()->GetBattleType(), XC_BattleProcedure::BT_Dialogue);
    EXPECT_EQ(g_pDeploymentFrame, nullptr);
    EXPECT_FALSE(HasBackup());
    EXPECT_EQ(Events("OnInitiate").size(), 1u);
    EXPECT_TRUE(g_pGame->GetBackgroundMusicObj()->IsPlay());
    EXPECT_EQ(Battle()->GetBattleController(), nullptr);
    // Nothing moves the camera here.  The sample floor is 8 x 8: it looks at cell (4, 4) from the south-west.
    XC_Floorer* pFloorer = Battle()->GetBattleSceneObj()->GetFloorer();
    ASSERT_EQ(pFloorer->GetFloorerWidth(), 8u);
    const D3DXVECTOR3 vCentre = pFloorer->GetFloorPosition(pFloorer->GetFloorerLength() / 2 * 8 + 4);
    const XS_CameraData* pCamera = Battle()->GetWorldCameraMan()->GetTargetCameraData();
    EXPECT_NEAR(pCamera->vLookAt.x, vCentre.x, 1e-4);
    EXPECT_NEAR(pCamera->vLookAt.z, vCentre.z, 1e-4);
    EXPECT_NEAR(std::remainder(pCamera->fYaw + 0.7853982f, 6.2831853f), 0.0f, 1e-5);
    EXPECT_NEAR(pCamera->fDistance, g_GameParameter.Battle.fCameraZoom, 1e-4);
  });
  Run();
}

// A failed start is deleted without Finish: nothing may point into it afterwards.
TEST_F(BattleProcedureGameTest, AResumedRecordNamingNoUnitFailsAndLeavesNothingBehind) {
  m_Game.Steps.push_back({"the logo", [&] { return m_Game.GetProcedure() != nullptr; }, [&] {
                            ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
                            g_pDataBattleProcedure->strFightScript = "battle\\EventRecord.txt";
                            g_pDataBattleProcedure->nRound = 1500;
                            g_pDataBattleProcedure->nCurPersonID = 77;
                          }});
  Then("the switch", [&] {
    EXPECT_EQ(m_Game._ChangeProcedure(GP_Battle), E_FAIL);
    EXPECT_EQ(m_Game.GetProcedure(), nullptr);
    EXPECT_EQ(g_pPersonManager, nullptr);
    EXPECT_EQ(g_pBattleSceneObj, nullptr);
    EXPECT_EQ(g_pSceneTableManager, nullptr);
    EXPECT_EQ(g_pBattleMenuMenager, nullptr);
    EXPECT_EQ(g_pBattleSceneController, nullptr);
    EXPECT_EQ(g_pJumpStringManager, nullptr);
    EXPECT_EQ(g_pSceneFunctionObj->GetSceneObj(), nullptr);
  });
  Run();
  EXPECT_NE(m_Folder.ErrorLog().find("InitBattle_Load , Get Current Person Fail , nCurPersonID = 77"), std::string::npos);
}

// The turn step on a resumed battle whose acting unit has just ended its turn.
TEST_F(BattleProcedureGameTest, TheTurnStepMovesTheClockToTheFirstUnitOrToTheRoundsEnd) {
  Start(GP_Battle, Resumed(1990, kHero));
  Then("a unit needing 7.2 of the 10 left", [&] {
    SetTimes({{kHero, 30.0}, {kHeroine, 30.0}, {kFox, 7.2}, {kTortoise, 20.0}});
    const int32_t nHeroRAP = Unit(kHero)->GetControlPerson()->GetRAP();
    setenv("GAME_DEBUG_OUTPUT", "1", 1);
    testing::internal::CaptureStderr();
    const HRESULT hrStep = Battle()->CreateBattleController();
    const std::string strTrace = testing::internal::GetCapturedStderr();
    unsetenv("GAME_DEBUG_OUTPUT");
    ASSERT_EQ(hrStep, S_OK);
    EXPECT_NE(strTrace.find("Round = 1990 \r\n"), std::string::npos) << strTrace;
    EXPECT_NE(strTrace.find("RoundMoveTime = 10 \r\n"), std::string::npos) << strTrace;
    EXPECT_NE(strTrace.find(" 0 , PersonID = 00030001 , Order = 7 , Rap = "), std::string::npos) << strTrace;
    EXPECT_EQ(g_pDataBattleProcedure->nRound, 1998);
    EXPECT_EQ(Unit(kHero)->GetControlPerson()->GetRAP(), nHeroRAP + 8 * Unit(kHero)->GetControlPerson()->GetReaction());
    EXPECT_EQ(g_pDataBattleProcedure->nCurPersonID, kFox);
    EXPECT_EQ(Battle()->GetState(), XC_BattleProcedure::BS_Turns);
  });
  Then("every unit needing 2 or more of the 2 left", [&] {
    SetTimes({{kHero, 2.0}, {kHeroine, 30.0}, {kFox, 30.0}, {kTortoise, 20.0}});
    ASSERT_EQ(Battle()->CreateBattleController(), S_OK);
    EXPECT_EQ(g_pDataBattleProcedure->nRound, 2000);
    EXPECT_EQ(Battle()->GetBattleController(), nullptr);
    EXPECT_EQ(Battle()->GetState(), XC_BattleProcedure::BS_RoundStart);
    EXPECT_EQ(Unit(kHero)->GetControlPerson()->GetRAP(), XC_ControlPerson::kRAPFull);
  });
  When("round 2 starts", [&] { return !Events("OnRoundStart").empty() && Battle()->GetBattleController(); }, [&] {
    EXPECT_EQ(Events("OnRoundStart"), std::vector<std::string>{"OnRoundStart 2"});
    EXPECT_EQ(g_pDataBattleProcedure->nRound, 2000);
    EXPECT_EQ(g_pDataBattleProcedure->nCurPersonID, kHero) << "the unit that needed exactly the rest acts first";
  });
  Then("a full gauge and one short of it", [&] {
    Unit(kHero)->GetControlPerson()->SetRAP(99999);
    Unit(kHeroine)->GetControlPerson()->SetRAP(50000);
    Unit(kFox)->GetControlPerson()->SetRAP(XC_ControlPerson::kRAPFull);
    Unit(kTortoise)->GetControlPerson()->SetRAP(XC_ControlPerson::kRAPFull);
    ASSERT_EQ(Battle()->CreateBattleController(), S_OK);
    EXPECT_EQ(g_pDataBattleProcedure->nRound, 2000);
    EXPECT_EQ(g_pDataBattleProcedure->nCurPersonID, kFox) << "of two full gauges the lower id";
  });
  Then("equal times", [&] {
    SetTimes({{kHero, 30.0}, {kHeroine, 5.0}, {kFox, 5.0}, {kTortoise, 30.0}});
    Battle()->UpdateActionOrder();
    auto It = Battle()->GetActionOrder().begin();
    EXPECT_EQ(It->second, kHeroine);
    EXPECT_EQ((++It)->second, kFox);
  });
  Then("no unit gaining anything", [&] {
    const int32_t nRound = g_pDataBattleProcedure->nRound;
    for (int32_t nID : {kHero, kHeroine, kFox, kTortoise}) {
      ASSERT_EQ(Unit(nID)->GetControlPerson()->ExecuteAbility("Set nReaction 0"), S_OK);
      Unit(nID)->GetControlPerson()->SetRAP(0);
    }
    ASSERT_EQ(Battle()->CreateBattleController(), S_OK);
    EXPECT_EQ(g_pDataBattleProcedure->nRound, (nRound / 1000 + 1) * 1000) << "the round ends";
    EXPECT_EQ(Battle()->GetState(), XC_BattleProcedure::BS_RoundStart);
    EXPECT_EQ(Unit(kHero)->GetControlPerson()->GetRAP(), 0);
  });
  Run();
}

TEST_F(BattleProcedureGameTest, ConfusionAndTeamsChooseTheController) {
  Start(GP_Battle, Resumed(1500, kHero));
  Then("the choice", [&] {
    const struct {
      int32_t nID;
      const char* szAbility;
      BOOL bPlayer;
    } kCases[] = {
        {kHero, nullptr, TRUE},
        {kFox, nullptr, FALSE},
        {kFox, "Set strConfuseTeamName Player", TRUE},
        {kHero, "Set strConfuseTeamName Enemy1", FALSE},
    };
    for (const auto& Case : kCases) {
      XC_ControlPerson* pUnit = Unit(Case.nID)->GetControlPerson();
      ASSERT_EQ(pUnit->Update(), S_OK);
      if (Case.szAbility) {
        ASSERT_EQ(pUnit->ExecuteAbility(Case.szAbility), S_OK);
      }
      EXPECT_EQ(XC_BattleProcedure::IsPlayerControlled(pUnit), Case.bPlayer) << Case.nID << " " << (Case.szAbility ? Case.szAbility : "");
    }
  });
  Run();
}

TEST_F(BattleProcedureGameTest, UnitEventsReachTheEventScriptWithTheirTablesAndSkipUnitsThatLeft) {
  Start(GP_Battle, Resumed(1500, kHero));
  Then("post the events", [&] {
    Unit(kFox)->GetControlPerson()->SetHP(Unit(kFox)->GetControlPerson()->GetMaxHP() / 2.0);
    Post(WM_BATTLE_BEFORE_ATTACK, kHero, kFox);
    Post(WM_BATTLE_CHANGE_HP, kFox);
    Post(WM_BATTLE_AFTER_MOVE, kHeroine);
    Post(WM_BATTLE_CHANGE_HP, 0x30009);
    Post(WM_BATTLE_BEFORE_ATTACK, kHero, 0x30009);
    Post(WM_BATTLE_PERSON_DIE, kTortoise);
  });
  Then("read them back", [&] {
    EXPECT_EQ(Events("OnBeforeAttack"),
              std::vector<std::string>{"OnBeforeAttack 65537 65536 1 1.00 56 / 196609 196608 1 0.50 13"});
    EXPECT_EQ(Events("OnChangeHP"), std::vector<std::string>{"OnChangeHP 196609 196608 1 0.50 13"});
    EXPECT_EQ(Events("OnAfterMove"), std::vector<std::string>{"OnAfterMove 65538 65536 2 1.00 57"});
    EXPECT_EQ(Events("OnPersonDie"), std::vector<std::string>{"OnPersonDie 196610 196608 2"});
    EXPECT_NE(Battle()->GetBattleController(), nullptr) << "another unit died";
  });
  Run();
}

TEST_F(BattleProcedureGameTest, TheActingUnitDyingLosesItsControllerAtOnceAndTheActionsEndOnlyReorders) {
  Start(GP_Battle, Resumed(1500, kFox));
  Then("the acting unit dies", [&] {
    ASSERT_NE(Battle()->GetBattleController(), nullptr);
    Send(WM_BATTLE_ACTION_BEGIN);
    Send(WM_BATTLE_PERSON_DIE, kFox);
    EXPECT_EQ(Events("OnPersonDie"), std::vector<std::string>{"OnPersonDie 196609 196608 1"});
    EXPECT_EQ(Battle()->GetBattleController(), nullptr);
    EXPECT_EQ(g_pDataBattleProcedure->nCurPersonID, -1);
    Battle()->GetPersonManager()->DelPersonUsePersonID(kFox);
    Send(WM_BATTLE_ACTION_END);
    EXPECT_EQ(g_pDataBattleProcedure->nCurPersonID, -1);
    EXPECT_EQ(Battle()->GetActionOrder().size(), 3u) << "the order is rebuilt without it";
    for (const auto& [fTime, nID] : Battle()->GetActionOrder()) EXPECT_NE(nID, kFox);
  });
  Run();
}

TEST_F(BattleProcedureGameTest, VictoryPosesTheCampsPlaysItsScriptAndDeletesTheUnitsBeforeOnVictory) {
  Start(GP_Battle, Resumed(1500, kHero));
  Then("victory", [&] { Post(WM_BATTLE_VICTORY); });
  When("the finish script", [&] { return Battle()->GetStateStep() == 1; }, [&] {
    EXPECT_EQ(Battle()->GetState(), XC_BattleProcedure::BS_BattleEnd);
    EXPECT_TRUE(Battle()->IsVictory());
    EXPECT_EQ(Battle()->GetBattleController(), nullptr) << "the turns ended with the battle";
    EXPECT_EQ(Unit(kHero)->GetPose(), XC_BattleProcedure::XD_WinnerPose);
    EXPECT_EQ(Unit(kHeroine)->GetPose(), XC_BattleProcedure::XD_WinnerPose);
    EXPECT_EQ(Unit(kFox)->GetPose(), XC_BattleProcedure::XD_LoserPose);
    EXPECT_EQ(Unit(kTortoise)->GetPose(), XC_BattleProcedure::XD_LoserPose);
    EXPECT_EQ(Battle()->GetFinishScript()->GetScriptCount(), 1u);
    EXPECT_GT(Battle()->GetFinishScript()->GetWorkCount(), 0u) << m_Folder.ErrorLog();
  });
  When("OnVictory", [&] { return Battle() && !Events("OnVictory").empty(); }, [&] {
    EXPECT_EQ(Events("OnVictory"), std::vector<std::string>{"OnVictory 0"});
    EXPECT_EQ(Battle()->GetPersonManager()->GetPersonCount(), 0u);
    EXPECT_EQ(Battle()->GetStateStep(), 4u);
  });
  Run();
}

TEST_F(BattleProcedureGameTest, F5F6AndF7SwitchTheOrderNumbersTheGridAndTheOutlines) {
  XS_SystemData Before;
  Start(GP_Battle, Resumed(1500, kHero));
  Then("press", [&] {
    Before = *g_pSystemData;
    for (DWORD dwKey : {DIK_F5, DIK_F6, DIK_F7}) WindowTestSupport::DirectInputKey(dwKey, true);
  });
  Then("release", [&] {
    for (DWORD dwKey : {DIK_F5, DIK_F6, DIK_F7}) WindowTestSupport::DirectInputKey(dwKey, false);
    EXPECT_NE(g_pSystemData->bShowPersonActionOrder, Before.bShowPersonActionOrder);
    EXPECT_NE(g_pSystemData->bFloorStrokeEnable, Before.bFloorStrokeEnable);
    EXPECT_NE(g_pSystemData->bPersonStrokeEnable, Before.bPersonStrokeEnable);
  });
  Then("released", [&] {
    EXPECT_NE(g_pSystemData->bShowPersonActionOrder, Before.bShowPersonActionOrder) << "a held key switches once";
  });
  Run();
}

// A whole battle of computer units, right Shift held in developer mode, from the deployment to its
// end: nothing piles up on the way.
TEST_F(BattleProcedureGameTest, AComputerBattleRunsFromDeploymentToItsEndLeavingNothingBehind) {
  // Frames as quick as a fast machine's, between which the game loads its waiting pictures: the heap
  // from round 3 on then holds most of them.  Twenty rounds, so that what loads once weighs little
  // beside what the battle keeps.
  m_Game.fStep = 0.02f;
  constexpr int32_t nRounds = 20;
  StartComputerBattle(nRounds);
  When("the first round", [&] { return Battle()->GetState() == XC_BattleProcedure::BS_Turns && !Events("OnRoundStart").empty(); }, [&] {
    EXPECT_EQ(g_pDeploymentFrame, nullptr);
    EXPECT_EQ(Events("OnRoundStart"), std::vector<std::string>{"OnRoundStart 1"});
  });
  size_t nMostWorks = 0;
  int nMostLuaStack = 0;
  int nPlayerControllers = 0;
  OnComputerFrame = [&] {
    XC_BattleProcedure* pBattle = Battle();
    if (pBattle->GetState() == XC_BattleProcedure::BS_Deployment) return;
    XC_BattleSceneController* pScene = pBattle->GetBattleSceneController();
    nMostWorks = std::max<size_t>(nMostWorks, pScene->m_BattleWorkSprite_Simplex.GetWorkCount() +
                                                   pScene->m_BattleWorkSprite_Multiplex.GetWorkCount() +
                                                   pScene->m_ControlSceneSprite.GetWorkCount());
    nMostLuaStack = std::max(nMostLuaStack, lua_gettop(pBattle->GetEventScript()->GetLuaState()->GetState()));
    nPlayerControllers += dynamic_cast<XC_BattleControllerPlayer*>(pBattle->GetBattleController()) != nullptr;
  };
  When("the battle's end", [&] { return Battle() && (!Events("OnVictory").empty() || !Events("OnDefeat").empty()); }, [&] {
    WindowTestSupport::DirectInputKey(DIK_RSHIFT, false);
    g_bDebugMode = 0;
    EXPECT_EQ(Battle()->GetPersonManager()->GetPersonCount(), 0u);
    EXPECT_EQ(Events("OnVictory").size() + Events("OnDefeat").size(), 1u);
    EXPECT_EQ(Events("OnPersonDie").empty(), false);
    // Rounds in order, each announced before the turns that follow it.
    const std::vector<std::string> Rounds = Events("OnRoundStart");
    for (size_t i = 0; i < Rounds.size(); ++i) EXPECT_EQ(Rounds[i], "OnRoundStart " + std::to_string(i + 1));
    EXPECT_EQ(EventLog().rfind("OnInitiate\nOnRoundStart 1\nOnBeforeAction ", 0), 0u) << EventLog().substr(0, 200);
    EXPECT_GE(Rounds.size(), static_cast<size_t>(nRounds));
    CheckHeapKept(3);
  });
  Run();
  g_bDebugMode = 0;
  EXPECT_EQ(nPlayerControllers, 0) << "right Shift gives every unit to the computer";
  EXPECT_LE(nMostWorks, 8u);
  EXPECT_EQ(nMostLuaStack, 0);
}

// A computer unit whose RAP lands on 0 at the round's end leaves its action queued: the next turn
// waits for it, so the round upkeep never runs under it.
TEST_F(BattleProcedureGameTest, NoControllerIsMadeAndNoRoundStartsWhileTheLastTurnsWorksPlay) {
  Start(GP_Battle, Resumed(1990, kHero));
  int32_t nRound = 0;
  int nFramesWorking = 0;
  int nFramesWithController = 0;
  Then("the turn ends with a work queued, every gauge short of the round's end", [&] {
    SetTimes({{kHero, 30.0}, {kHeroine, 30.0}, {kFox, 30.0}, {kTortoise, 30.0}});
    auto* pWork = new XC_SpriteWorkBase;
    pWork->SetWorkTime(0.5f);
    ASSERT_EQ(Battle()->GetBattleSceneController()->AddBattleWork(pWork, SW_Simplex), S_OK);
    Send(WM_BATTLE_PERSON_DELETED, kHero);
    ASSERT_EQ(Battle()->GetBattleController(), nullptr);
    nRound = g_pDataBattleProcedure->nRound;
    m_Game.OnFrame = [&] {
      if (!Battle()->GetBattleSceneController()->IsBattleWorking()) return;
      ++nFramesWorking;
      nFramesWithController += Battle()->GetBattleController() != nullptr;
      EXPECT_EQ(g_pDataBattleProcedure->nRound, nRound);
    };
  });
  When("the next turn", [&] { return Battle()->GetBattleController() != nullptr; }, [&] {
    m_Game.OnFrame = nullptr;
    EXPECT_GT(nFramesWorking, 5);
    EXPECT_EQ(nFramesWithController, 0);
    EXPECT_EQ(Events("OnRoundStart"), std::vector<std::string>{"OnRoundStart 2"}) << "the round started after the work";
  });
  Run();
}

// The battle's own events, wherever they are named, are the ones the game holds while a dialogue
// plays; the game's messages on either side of them are not.
TEST(BattleNoticeTest, EveryBattleEventIsABattleNoticeAndNothingBesideThem) {
  for (const UINT uMsg : {WM_BATTLE_ROUND_START, WM_BATTLE_BEFORE_ATTACK, WM_BATTLE_CHANGE_HP, WM_BATTLE_BEFORE_ACTION,
                          WM_BATTLE_AFTER_MOVE, WM_BATTLE_PERSON_DIE, WM_BATTLE_ACTION_BEGIN, WM_BATTLE_ACTION_END,
                          WM_BATTLE_PERSON_DELETED, WM_BATTLE_VICTORY, WM_BATTLE_DEFEAT})
    EXPECT_TRUE(XC_BattleProcedure::IsBattleNotice(uMsg)) << std::hex << uMsg;
  for (const UINT uMsg : {WM_BATTLE_ROUND_START - 1, WM_BATTLE_DEFEAT + 1, static_cast<UINT>(WM_MOUSEMOVE),
                          static_cast<UINT>(XM_CHANGE_PROCEDURE), static_cast<UINT>(XM_LOAD_RECORD)})
    EXPECT_FALSE(XC_BattleProcedure::IsBattleNotice(uMsg)) << std::hex << uMsg;
}

// Notices posted while a dialogue plays wait for its end and then reach the event script in order.
TEST_F(BattleProcedureGameTest, BattleNoticesPostedDuringADialogueReachTheEventScriptAfterIt) {
  Start(GP_Battle, Resumed(1500, kHero));
  Then("HP changes and a death while a dialogue waits", [&] {
    ASSERT_EQ(g_pDialogueController->AddDialogueScript("Dialogue\\Absent.txt"), S_OK);
    Post(WM_BATTLE_CHANGE_HP, kFox);
    Post(WM_BATTLE_PERSON_DIE, kFox);
    Post(WM_BATTLE_CHANGE_HP, kTortoise);
  });
  Then("none reached the battle during the dialogue", [&] {
    EXPECT_TRUE(g_pDialogueController->IsRunning());
    EXPECT_TRUE(Events("OnPersonDie").empty());
  });
  When("the dialogue's end", [&] { return !g_pDialogueController->IsRunning(); }, [&] {
    const std::string strLog = EventLog();
    const size_t nFoxHP = strLog.find("OnChangeHP " + std::to_string(kFox));
    const size_t nFoxDie = strLog.find("OnPersonDie " + std::to_string(kFox));
    const size_t nTortoiseHP = strLog.find("OnChangeHP " + std::to_string(kTortoise));
    ASSERT_NE(nFoxDie, std::string::npos) << strLog;
    EXPECT_LT(nFoxHP, nFoxDie);
    EXPECT_LT(nFoxDie, nTortoiseHP);
  });
  Run();
}

// Every computer turn starts with a gauge that a move and an attack use up to exactly 0: the turn
// ends as its action is queued, round boundaries among them, and the next turn (and the round
// upkeep) always waits for the queued works.
TEST_F(BattleProcedureGameTest, ComputerTurnsEndingAtZeroRAPNeverStartTheNextTurnUnderTheirWorks) {
  // Turns of a move and an attack alone, the monsters alive until the last round: as many rounds as
  // make a steady measure of what the battle keeps, read to its end.
  constexpr int32_t nRounds = 25;
  StartComputerBattle(nRounds);
  XC_BattleControllerBase* pLastController = nullptr;
  bool bWorkingBefore = false;
  int nTurns = 0;
  int nTurnsUnderWorks = 0;
  size_t nMostWorks = 0;
  When("the first round", [&] { return Battle()->GetState() == XC_BattleProcedure::BS_Turns; }, [&] {
    OnComputerFrame = [&] {
      XC_BattleProcedure* pBattle = Battle();
      XC_BattleSceneController* pScene = pBattle->GetBattleSceneController();
      XC_BattleControllerBase* pController = pBattle->GetBattleController();
      if (pController && pController != pLastController) {
        ++nTurns;
        nTurnsUnderWorks += bWorkingBefore;
        // A move and an attack use up the actor's gauge to exactly 0.
        XC_ControlPerson* pControl = pBattle->GetPersonManager()->GetPerson(g_pDataBattleProcedure->nCurPersonID)->GetControlPerson();
        pControl->SetRAP(pControl->GetRAPConsumeMove() + pControl->GetRAPConsumeAttack());
      }
      pLastController = pController;
      bWorkingBefore = pScene->IsBattleWorking() != 0;
      nMostWorks = std::max<size_t>(nMostWorks, pScene->m_BattleWorkSprite_Simplex.GetWorkCount() +
                                                     pScene->m_BattleWorkSprite_Multiplex.GetWorkCount() +
                                                     pScene->m_ControlSceneSprite.GetWorkCount());
    };
  });
  const auto Ended = [&] { return Battle() && (!Events("OnVictory").empty() || !Events("OnDefeat").empty()); };
  When("the battle's end", Ended, [&] {
    OnComputerFrame = nullptr;
    WindowTestSupport::DirectInputKey(DIK_RSHIFT, false);
    g_bDebugMode = 0;
    EXPECT_GE(Events("OnRoundStart").size(), static_cast<size_t>(nRounds)) << EventLog();
    EXPECT_GE(nTurns, nRounds);
    EXPECT_EQ(nTurnsUnderWorks, 0) << "no turn began while the last one's works were queued";
    EXPECT_LE(nMostWorks, 8u);
    CheckHeapKept(3);
  });
  Run();
  g_bDebugMode = 0;
}

}  // namespace
