/*
 * Tests how XC_Game changes procedure. StandInGame builds a FakeProcedure for the logo, map and
 * both battle ids and hands every other id to the real game. Each fake appends "<id> <call>" to
 * g_FakeCalls, so a test reads the exact order of binding, Initiate, Enable, Finish and deletion.
 * The fakes' static HRESULTs make one step fail, and the fixture counts only the reports made
 * after SetUp.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/XC_Game.h"
#include "Code/XC_GameProcedure.h"
#include "tests/Code/Data/ReportLog.h"
#include "tests/GameProgram/Painter/RenderGlobals.h"

using testing::ElementsAre;

namespace {

// Every fake shares this list, so the calls of the old and the new procedure interleave in one
// list.
std::vector<std::string> g_FakeCalls;

// A procedure that logs its life and fails where told.
class FakeProcedure : public XC_GameProcedure {
public:
  explicit FakeProcedure(LONG nID) : m_nID(nID) {}
  ~FakeProcedure() override { Log("delete"); }
  HRESULT SetModuleManager(XC_ModuleManager* pModuleManager) override {
    Log("SetModuleManager");
    return XC_GameProcedure::SetModuleManager(pModuleManager);
  }
  // The comma operator logs first, then returns the result that was set.
  HRESULT Initiate() override { return Log("Initiate"), s_hrInitiate; }
  HRESULT Enable() override {
    Log("Enable");
    // The base Enable runs only when no failure is set.
    return s_hrEnable != S_OK ? s_hrEnable : XC_GameProcedure::Enable();
  }
  HRESULT Finish() override { return Log("Finish"), s_hrFinish; }

  // These are static so a test can set them before the game builds the fake; SetUp resets them
  // because they outlive a test.
  static inline HRESULT s_hrInitiate = S_OK;
  static inline HRESULT s_hrEnable = S_OK;
  static inline HRESULT s_hrFinish = S_OK;

private:
  void Log(const char* szCall) { g_FakeCalls.push_back(std::to_string(m_nID) + " " + szCall); }
  LONG m_nID;
};

// The game with stand-ins for the procedures of the logo (5), map (20) and battles (30, 40).
class StandInGame : public XC_Game {
public:
  DWORD ClearColor() { return GetClearColor(); }

protected:
  HRESULT NewProcedure(LONG nID, XC_GameProcedure** ppProcedure) override {
    // Any other id goes to XC_Game's own NewProcedure.
    if (nID != GP_Logo && nID != GP_Map && nID != GP_Battle && nID != GP_DialogueBattle) {
      return XC_Game::NewProcedure(nID, ppProcedure);
    }
    *ppProcedure = new FakeProcedure(nID);
    return S_OK;
  }
};

class ChangeProcedureTest : public ReportLogTest {
protected:
  void SetUp() override {
    ReportLogTest::SetUp();
    g_FakeCalls.clear();
    FakeProcedure::s_hrInitiate = FakeProcedure::s_hrEnable = FakeProcedure::s_hrFinish = S_OK;
    // A first game of the run writes the registry's defaults, which it reports.
    m_nReportsAtStart = ReportCount();
  }
  int NewReports() const { return ReportCount() - m_nReportsAtStart; }
  // Starts the map procedure and forgets the calls it took.
  void StartMap() {
    // An ASSERT here returns only from StartMap, and the test goes on.
    ASSERT_EQ(m_Game._ChangeProcedure(GP_Map), S_OK);
    g_FakeCalls.clear();
  }
  XC_ModuleManager* Stack() { return m_Game.GetModuleManager(); }

  RenderGlobals m_Globals;
  StandInGame m_Game;
  int m_nReportsAtStart = 0;
};

}  // namespace

TEST_F(ChangeProcedureTest, ANewProcedureIsBoundInitiatedAndEnabledAsTheOnlyModule) {
  m_Game.SetClearColor(0xFF336699);
  ASSERT_EQ(m_Game._ChangeProcedure(GP_Logo), S_OK);
  EXPECT_THAT(g_FakeCalls, ElementsAre("5 SetModuleManager", "5 Initiate", "5 Enable"));
  ASSERT_NE(m_Game.GetProcedure(), nullptr);
  EXPECT_EQ(Stack()->GetModuleCount(), 1u);
  EXPECT_EQ(Stack()->GetTopModule(), m_Game.GetProcedure());
  EXPECT_EQ(m_Game.GetCurProcedureID(), GP_Logo);
  // The colour set before is not kept: the test expects starting the logo to leave the clear
  // colour black.
  EXPECT_EQ(m_Game.ClearColor(), 0xFF000000u);
  EXPECT_EQ(NewReports(), 0) << Log();
}

TEST_F(ChangeProcedureTest, TheSameIdBuildsAFreshProcedureAndAnOpenDialogIsTakenOffButKept) {
  StartMap();
  XC_RenderModule Dialog;
  Dialog.SetModuleManager(Stack());
  ASSERT_EQ(Dialog.PushModule(), S_OK);
  // Changing to the map again while it is current still finishes and deletes it.
  ASSERT_EQ(m_Game._ChangeProcedure(GP_Map), S_OK);
  EXPECT_THAT(g_FakeCalls, ElementsAre("20 Finish", "20 delete", "20 SetModuleManager", "20 Initiate", "20 Enable"));
  // The dialog is off the stack yet still alive, since the test owns it.
  EXPECT_FALSE(Dialog.IsInStack());
  EXPECT_EQ(Stack()->GetModuleCount(), 1u);
}

// Each change asked for is made when its message comes, whatever waits behind it: another change
// or a load.
TEST_F(ChangeProcedureTest, AChangeIsMadeThoughAnotherChangeOrALoadWaitsBehindIt) {
  for (const UINT uWaiting : {static_cast<UINT>(XM_CHANGE_PROCEDURE), static_cast<UINT>(XM_LOAD_RECORD)}) {
    StartMap();
    // With no window, the message goes to this thread's queue, where it waits behind the change.
    ASSERT_TRUE(PostMessageA(nullptr, uWaiting, GP_DialogueBattle, 0));
    m_Game.MsgProc(nullptr, XM_CHANGE_PROCEDURE, GP_Battle, 0);
    EXPECT_THAT(g_FakeCalls, ElementsAre("20 Finish", "20 delete", "30 SetModuleManager", "30 Initiate", "30 Enable"))
        << uWaiting;
    EXPECT_EQ(m_Game.GetCurProcedureID(), GP_Battle) << uWaiting;
    MSG Msg{};
    // Removing it leaves the queue empty for the next round.
    ASSERT_TRUE(PeekMessageA(&Msg, nullptr, uWaiting, uWaiting, PM_REMOVE)) << "still waiting";
    // A waiting load is only checked to be still queued; it is not run.
    if (uWaiting != XM_CHANGE_PROCEDURE) continue;
    // The one behind it is made in its turn.
    g_FakeCalls.clear();
    m_Game.MsgProc(nullptr, Msg.message, Msg.wParam, Msg.lParam);
    EXPECT_THAT(g_FakeCalls, ElementsAre("30 Finish", "30 delete", "40 SetModuleManager", "40 Initiate", "40 Enable"));
  }
}

TEST_F(ChangeProcedureTest, NoneAndOutGameOnlyTearDown) {
  for (LONG nID : {static_cast<int>(GP_None), static_cast<int>(GP_OutGame)}) {
    StartMap();
    EXPECT_EQ(m_Game._ChangeProcedure(nID), S_OK) << nID;
    EXPECT_THAT(g_FakeCalls, ElementsAre("20 Finish", "20 delete")) << nID;
    EXPECT_EQ(m_Game.GetProcedure(), nullptr);
    EXPECT_EQ(m_Game.GetCurProcedureID(), nID);
    EXPECT_EQ(Stack()->GetModuleCount(), 0u);
    // Without a procedure there is nothing more to do.
    g_FakeCalls.clear();
    EXPECT_EQ(m_Game._ChangeProcedure(nID), S_OK);
    EXPECT_TRUE(g_FakeCalls.empty());
  }
  EXPECT_EQ(NewReports(), 0) << Log();
}

TEST_F(ChangeProcedureTest, AnUnknownIdTearsTheOldProcedureDownThenFailsAndIsKept) {
  // No procedure answers to these ids.
  for (LONG nID : {15, -1, -30, 1000}) {
    StartMap();
    EXPECT_EQ(m_Game._ChangeProcedure(nID), E_FAIL) << nID;
    EXPECT_THAT(g_FakeCalls, ElementsAre("20 Finish", "20 delete")) << nID;
    EXPECT_EQ(m_Game.GetProcedure(), nullptr);
    // The id is recorded even though no procedure was built for it.
    EXPECT_EQ(m_Game.GetCurProcedureID(), nID);
  }
  // There is one error per id, four in all.
  EXPECT_EQ(Count(Log(), "Game ChangeProcedure Error"), 4) << Log();
}

TEST_F(ChangeProcedureTest, TheRealGameRefusesAnIdWithoutProcedure) {
  XC_Game Game;
  EXPECT_EQ(Game._ChangeProcedure(15), E_FAIL);
  EXPECT_EQ(Game.GetProcedure(), nullptr);
  EXPECT_EQ(Game.GetCurProcedureID(), 15);
}

TEST_F(ChangeProcedureTest, AFailedFinishIsReturnedAndTheOldProcedureDeletedAnyway) {
  StartMap();
  // Any failure code will do; the test checks that it comes back unchanged.
  FakeProcedure::s_hrFinish = static_cast<HRESULT>(0x80070005);
  EXPECT_EQ(m_Game._ChangeProcedure(GP_Logo), static_cast<HRESULT>(0x80070005));
  EXPECT_THAT(g_FakeCalls, ElementsAre("20 Finish", "20 delete"));
  EXPECT_EQ(m_Game.GetProcedure(), nullptr);
  const size_t nFini = Log().find("m_pProcedureObj->Fini() Error");
  ASSERT_NE(nFini, std::string::npos) << Log();
  // Searching from the Fini error's position makes the change error count only if it was logged
  // after it.
  EXPECT_NE(Log().find("Game ChangeProcedure Error", nFini), std::string::npos) << Log();
}

TEST_F(ChangeProcedureTest, AFailedStartDeletesTheNewProcedureAndLeavesTheStackEmpty) {
  const struct {
    HRESULT* phrFailing;
    std::vector<std::string> Calls;
  } kCases[] = {
      {&FakeProcedure::s_hrInitiate, {"30 SetModuleManager", "30 Initiate", "30 delete"}},
      {&FakeProcedure::s_hrEnable, {"30 SetModuleManager", "30 Initiate", "30 Enable", "30 delete"}},
  };
  for (const auto& Case : kCases) {
    // Both are reset so that each case fails at its own step alone.
    FakeProcedure::s_hrInitiate = FakeProcedure::s_hrEnable = S_OK;
    // This clears the procedure left by the previous case, so the new one starts from none.
    ASSERT_EQ(m_Game._ChangeProcedure(GP_None), S_OK);
    g_FakeCalls.clear();
    *Case.phrFailing = static_cast<HRESULT>(0x8007000E);
    EXPECT_EQ(m_Game._ChangeProcedure(GP_Battle), E_FAIL);
    EXPECT_EQ(g_FakeCalls, Case.Calls);
    EXPECT_EQ(m_Game.GetProcedure(), nullptr);
    EXPECT_EQ(Stack()->GetModuleCount(), 0u);
  }
  // There is one error for each case.
  EXPECT_EQ(Count(Log(), "Game ChangeProcedure Error"), 2) << Log();
}
