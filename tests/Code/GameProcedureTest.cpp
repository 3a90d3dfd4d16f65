#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/XC_Game.h"
#include "Code/XC_GameProcedure.h"
#include "GameProgram/Common/XC_Timer.h"
#include "GameProgram/Common/XC_TimerManager.h"
#include "GameProgram/DirectShow/XC_ShowAudio.h"
#include "tests/Code/Data/ReportLog.h"
#include "tests/GameProgram/Painter/RenderGlobals.h"

using testing::ElementsAre;

namespace {

std::vector<std::string> g_Calls;
class ProbeProcedure;
// A global pointing into the running procedure, as the battle's and the map's do.
ProbeProcedure* g_pProbeProcedure = nullptr;
XC_ShowAudio* g_pProbeMusic = nullptr;

// A procedure on the base's defaults that logs the hooks it gets and owns a running clock.
class ProbeProcedure : public XC_GameProcedure {
public:
  ProbeProcedure() : m_pClock(nullptr), m_nNumber(++s_nMade) {}
  // Undoes a partial Initiate: the switch deletes a procedure whose Initiate failed unfinished.
  ~ProbeProcedure() override {
    if (g_pProbeProcedure == this) g_pProbeProcedure = nullptr;
    delete m_pClock;
  }
  HRESULT Initiate() override {
    Log("Initiate");
    g_pProbeProcedure = this;
    m_pClock = new XC_Timer(TR_01);
    m_pClock->Start();
    SetCommonCamera();
    if (g_pProbeMusic && FAILED(PlayBackgroundMusic(g_pProbeMusic, "Theme.wav"))) return E_FAIL;
    return s_hrInitiate;
  }
  HRESULT Finish() override {
    Log("Finish");
    StopBackgroundMusic();
    delete m_pClock;
    m_pClock = nullptr;
    g_pProbeProcedure = nullptr;
    return S_OK;
  }
  HRESULT OnEnter() override { return Log("OnEnter"), S_OK; }
  HRESULT OnLeave() override { return Log("OnLeave"), S_OK; }
  HRESULT OnBecomeTop() override { return Log("OnBecomeTop"), S_OK; }
  HRESULT OnLoseTop() override { return Log("OnLoseTop"), S_OK; }
  void FrameMove(float fElapsedTime) override { Log("FrameMove " + std::to_string(fElapsedTime)); }

  XC_Timer* Clock() { return m_pClock; }
  int Number() const { return m_nNumber; }

  static inline HRESULT s_hrInitiate = S_OK;
  static inline int s_nMade = 0;

private:
  void Log(const std::string& strCall) { g_Calls.push_back(strCall); }

  XC_Timer* m_pClock;
  int m_nNumber;
};

// The real switch with the probe as the world map.
class TestGame : public XC_Game {
public:
  DWORD ClearColor() { return GetClearColor(); }

protected:
  HRESULT NewProcedure(LONG nID, XC_GameProcedure** ppProcedure) override {
    if (nID != GP_Map) return XC_Game::NewProcedure(nID, ppProcedure);
    *ppProcedure = new ProbeProcedure;
    return S_OK;
  }
};

class GameProcedureTest : public ReportLogTest {
protected:
  void SetUp() override {
    ReportLogTest::SetUp();
    g_Calls.clear();
    ProbeProcedure::s_hrInitiate = S_OK;
    // A first game of the run writes the registry's defaults, which it reports.
    m_nReportsAtStart = ReportCount();
  }
  int NewReports() const { return ReportCount() - m_nReportsAtStart; }
  void TearDown() override {
    g_pProbeMusic = nullptr;
    ReportLogTest::TearDown();
  }
  ProbeProcedure* Probe() { return static_cast<ProbeProcedure*>(m_Game.GetProcedure()); }
  XC_ModuleManager* Stack() { return m_Game.GetModuleManager(); }
  // One frame of the stack and the clocks.
  void Frame(float fElapsedTime) {
    g_pTimerManager->Update(fElapsedTime);
    Stack()->Update(fElapsedTime);
  }
  // The music player on a folder holding "Theme.wav".
  void UseMusic() {
    TestSupport::WriteFile(m_Folder / "Theme.wav", TestSupport::SquareWave(2.0, 3000));
    ASSERT_EQ(m_Music.Init(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x5150)), 0x701, m_Folder.Path().c_str()), S_OK);
    g_pProbeMusic = &m_Music;
  }

  RenderGlobals m_Globals;
  XC_ShowAudio m_Music;
  TestGame m_Game;
  int m_nReportsAtStart = 0;
};

}  // namespace

TEST_F(GameProcedureTest, TheSwitchStartsTheProcedureWithTheCommonCameraAndOnTheHooksOfItsName) {
  ASSERT_EQ(m_Game._ChangeProcedure(GP_Map), S_OK);
  EXPECT_THAT(g_Calls, ElementsAre("Initiate", "OnEnter", "OnBecomeTop"));
  ASSERT_NE(Probe(), nullptr);
  EXPECT_TRUE(Probe()->IsTop());
  EXPECT_TRUE(Probe()->IsInStack());
  EXPECT_FALSE(Probe()->IsSeeThrough());
  EXPECT_EQ(Probe()->GetPainter() != nullptr && Probe()->GetEnvironmentOfRender() != nullptr, true);
  // Perspective at pi/12 over 800 x 600; orthographic 800 x 600 looking at (0.5, -0.5, 0) from 500.
  EXPECT_NEAR(m_Globals.m_WorldCamera.GetProjectionMatrix()->_22, 7.5957541f, 1e-4f);
  EXPECT_NEAR(m_Globals.m_WorldCamera.GetProjectionMatrix()->_11, 7.5957541f * 600.0f / 800.0f, 1e-4f);
  EXPECT_FLOAT_EQ(m_Globals.m_ScreenCamera.GetProjectionMatrix()->_11, 2.0f / 800.0f);
  EXPECT_FLOAT_EQ(m_Globals.m_ScreenCamera.GetProjectionMatrix()->_22, 2.0f / 600.0f);
  const XS_CameraData* pScreen = m_Globals.m_ScreenCamera.GetCurrentCameraData();
  EXPECT_FLOAT_EQ(pScreen->vLookAt.x, 0.5f);
  EXPECT_FLOAT_EQ(pScreen->vLookAt.y, -0.5f);
  EXPECT_FLOAT_EQ(pScreen->fDistance, 500.0f);
  // The same id again: the running one is finished and deleted, a fresh one is built.
  const int nFirst = Probe()->Number();
  g_Calls.clear();
  ASSERT_EQ(m_Game._ChangeProcedure(GP_Map), S_OK);
  EXPECT_THAT(g_Calls, ElementsAre("OnLoseTop", "OnLeave", "Finish", "Initiate", "OnEnter", "OnBecomeTop"));
  EXPECT_EQ(Probe()->Number(), nFirst + 1);
  EXPECT_EQ(g_pProbeProcedure, Probe());
  EXPECT_EQ(NewReports(), 0) << Log();
}

TEST_F(GameProcedureTest, UnderADialogTheProcedureIsFrozenButItsClocksRun) {
  ASSERT_EQ(m_Game._ChangeProcedure(GP_Map), S_OK);
  XC_RenderModule Dialog;
  Dialog.SetModuleManager(Stack());
  g_Calls.clear();
  ASSERT_EQ(Dialog.PushModule(), S_OK);
  for (int i = 0; i < 3000; ++i) Frame(0.01f);
  EXPECT_THAT(g_Calls, ElementsAre("OnLoseTop"));
  EXPECT_NEAR(Probe()->Clock()->GetTime(), 30.0f, 0.01f);
  ASSERT_EQ(Dialog.PopModule(), S_OK);
  Frame(0.02f);
  EXPECT_THAT(g_Calls, ElementsAre("OnLoseTop", "OnBecomeTop", "FrameMove 0.020000"));
  // A procedure takes itself off and puts itself back with the names it knows.
  g_Calls.clear();
  EXPECT_EQ(Probe()->Disable(), S_OK);
  EXPECT_EQ(Probe()->Disable(), S_OK);
  EXPECT_EQ(Probe()->Enable(), S_OK);
  EXPECT_EQ(Probe()->Enable(), S_OK);
  EXPECT_THAT(g_Calls, ElementsAre("OnLoseTop", "OnLeave", "OnEnter", "OnBecomeTop"));
}

TEST_F(GameProcedureTest, NoneAndOutGameLeaveNoProcedureAndDropItsMusic) {
  UseMusic();
  for (LONG nID : {static_cast<LONG>(GP_None), static_cast<LONG>(GP_OutGame)}) {
    ASSERT_EQ(m_Game._ChangeProcedure(GP_Map), S_OK);
    ASSERT_NE(m_Music.GetCurrentAudioName(), nullptr);
    EXPECT_EQ(m_Game._ChangeProcedure(nID), S_OK) << nID;
    EXPECT_EQ(m_Game.GetProcedure(), nullptr);
    EXPECT_EQ(Stack()->GetModuleCount(), 0u);
    EXPECT_EQ(m_Music.GetCurrentAudioName(), nullptr);
    EXPECT_EQ(g_pProbeProcedure, nullptr);
    Frame(0.02f);
  }
  EXPECT_EQ(NewReports(), 0) << Log();
}

TEST_F(GameProcedureTest, AFailedInitiateIsUndoneByTheDestructorAlone) {
  UseMusic();
  ProbeProcedure::s_hrInitiate = E_OUTOFMEMORY;
  m_Game.SetClearColor(0xFF336699);
  EXPECT_EQ(m_Game._ChangeProcedure(GP_Map), E_FAIL);
  EXPECT_THAT(g_Calls, ElementsAre("Initiate"));
  EXPECT_EQ(m_Game.GetProcedure(), nullptr);
  EXPECT_EQ(Stack()->GetModuleCount(), 0u);
  EXPECT_EQ(m_Game.ClearColor(), 0xFF000000u);
  // The music clip and the global are gone although Finish never ran.
  EXPECT_EQ(m_Music.GetCurrentAudioName(), nullptr);
  EXPECT_EQ(g_pProbeProcedure, nullptr);
  EXPECT_EQ(Count(Log(), "Game ChangeProcedure Error"), 1) << Log();
}
