/*
 * Tests the game's procedure switch and frame with a ProbeProcedure made for GP_Map, while every
 * other id goes to the base's NewProcedure. The probe logs each hook it gets into g_ProbeCalls so
 * the cases compare call order; it also owns a started XC_Timer, sets g_pProbeProcedure, plays
 * music when g_pProbeMusic is set and fills kProbeSquare. GameProcedureTest drives
 * _ChangeProcedure and Frame directly, and GameProcedureDrawTest adds a 160 x 120 device so the
 * back buffer can be read back. Reports are counted from the total at SetUp, because the first
 * game of a run reports its registry defaults.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/XC_Game.h"
#include "Code/XC_GameProcedure.h"
#include "GameProgram/Common/XC_Timer.h"
#include "GameProgram/Common/XC_TimerManager.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/DirectShow/XC_ShowAudio.h"
#include "Platform/Direct3D9/D3D9TestHooks.h"
#include "tests/Code/Data/ReportLog.h"
#include "tests/Code/FrameGame.h"
#include "tests/TestDevice.h"
#include "tests/WindowTestSupport.h"

using testing::ElementsAre;

namespace {

// Shared by every probe in a case; SetUp clears it, and cases clear it again before the part they
// check.
std::vector<std::string> g_ProbeCalls;
class ProbeProcedure;
// A global pointing into the running procedure, as the battle's and the map's do.
ProbeProcedure* g_pProbeProcedure = nullptr;
// When UseMusic sets it, Initiate plays "Theme.wav" through it; TearDown clears it so later cases
// play nothing.
XC_ShowAudio* g_pProbeMusic = nullptr;

// Where a procedure draws, and its colour.
constexpr RECT kProbeSquare = {40, 30, 120, 90};
constexpr DWORD kProbeColour = 0xFF20C040;

// A procedure on the base's defaults that logs the hooks it gets, owns a running clock and fills
// a square with its colour.
class ProbeProcedure : public XC_GameProcedure {
public:
  // s_nMade keeps counting across probes, so Number tells a fresh probe from the one before: the
  // first is n, the next n + 1.
  ProbeProcedure() : m_pClock(nullptr), m_nNumber(++s_nMade) {}
  // Undoes a partial Initiate: the switch deletes a procedure whose Initiate failed unfinished.
  ~ProbeProcedure() override {
    if (g_pProbeProcedure == this) g_pProbeProcedure = nullptr;
    // m_pClock is null after Finish and set after a failed Initiate; deleting null does nothing,
    // so both paths end the same.
    delete m_pClock;
  }
  HRESULT Initiate() override {
    Log("Initiate");
    g_pProbeProcedure = this;
    m_pClock = new XC_Timer(TR_01);
    // The clock runs from Initiate on; the cases read its time to see that the game advances
    // clocks even when the probe is not on top.
    m_pClock->Start();
    SetCommonCamera();
    // A music failure returns after the global and the clock are already set, leaving the
    // destructor to undo them.
    if (g_pProbeMusic && FAILED(PlayBackgroundMusic(g_pProbeMusic, "Theme.wav"))) return E_FAIL;
    // s_hrInitiate lets a case fail Initiate after all its work is done; the switch then reports
    // E_FAIL whatever code is given here.
    return s_hrInitiate;
  }
  HRESULT Finish() override {
    Log("Finish");
    // Finish undoes everything Initiate set up (music, clock, global); the destructor covers the
    // same ground for a probe that never reaches Finish.
    StopBackgroundMusic();
    delete m_pClock;
    m_pClock = nullptr;
    g_pProbeProcedure = nullptr;
    return S_OK;
  }
  // The comma operator logs the hook name, then returns S_OK.
  HRESULT OnEnter() override { return Log("OnEnter"), S_OK; }
  HRESULT OnLeave() override { return Log("OnLeave"), S_OK; }
  HRESULT OnBecomeTop() override { return Log("OnBecomeTop"), S_OK; }
  HRESULT OnLoseTop() override { return Log("OnLoseTop"), S_OK; }
  // std::to_string prints six decimals, e.g. "FrameMove 0.020000", which the cases match as exact
  // strings.
  void FrameMove(float fElapsedTime) override { Log("FrameMove " + std::to_string(fElapsedTime)); }
  void Render() override {
    const D3DRECT Rect = {kProbeSquare.left, kProbeSquare.top, kProbeSquare.right, kProbeSquare.bottom};
    // Only the square is cleared, so pixels outside it keep the game's clear colour.
    g_pVar->g_pD3DDevice->Clear(1, &Rect, D3DCLEAR_TARGET, kProbeColour, 1.0f, 0);
  }

  XC_Timer* Clock() { return m_pClock; }
  int Number() const { return m_nNumber; }

  static inline HRESULT s_hrInitiate = S_OK;
  static inline int s_nMade = 0;

private:
  void Log(const std::string& strCall) { g_ProbeCalls.push_back(strCall); }

  XC_Timer* m_pClock;
  int m_nNumber;
};

// The real switch and frame with the probe as the world map.
class ProbeGame : public FrameGame {
public:
  DWORD ClearColor() { return GetClearColor(); }
  // The frame draws on the device (or on none).
  void UseDevice(IDirect3DDevice9* pDevice) {
    // The device and the active flag are set together; TearDown passes null so the game keeps no
    // pointer to the released device.
    m_pD3DDevice = pDevice;
    m_bActive = pDevice != nullptr;
  }

protected:
  HRESULT NewProcedure(LONG nID, XC_GameProcedure** ppProcedure) override {
    // Every id but GP_Map takes the base path, so GP_None and GP_OutGame behave as in the real
    // game.
    if (nID != GP_Map) return XC_Game::NewProcedure(nID, ppProcedure);
    *ppProcedure = new ProbeProcedure;
    return S_OK;
  }
};

class GameProcedureTest : public ReportLogTest {
protected:
  void SetUp() override {
    ReportLogTest::SetUp();
    g_ProbeCalls.clear();
    // Reset so that one case's forced failure does not carry into the next.
    ProbeProcedure::s_hrInitiate = S_OK;
    // A first game of the run writes the registry's defaults, which it reports.
    m_nReportsAtStart = ReportCount();
  }
  int NewReports() const { return ReportCount() - m_nReportsAtStart; }
  void TearDown() override {
    // Cleared before m_Music is destroyed, so no probe plays through a dead player.
    g_pProbeMusic = nullptr;
    ReportLogTest::TearDown();
  }
  // The cast holds only while the running procedure is a probe, i.e. after a switch to GP_Map.
  ProbeProcedure* Probe() { return static_cast<ProbeProcedure*>(m_Game.GetProcedure()); }
  XC_ModuleManager* Stack() { return m_Game.GetModuleManager(); }
  void Frame(float fElapsedTime) { m_Game.Frame(fElapsedTime); }
  // The music player on a folder holding "Theme.wav".
  void UseMusic() {
    TestSupport::WriteFile(m_Folder / "Theme.wav", TestSupport::SquareWave(2.0, 3000));
    ASSERT_EQ(m_Music.Init(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x5150)), 0x701, m_Folder.Path().c_str()), S_OK);
    g_pProbeMusic = &m_Music;
  }

  // Declared before m_Game, so these are built before the game and destroyed after it.
  FrameGlobals m_Globals;
  XC_ShowAudio m_Music;
  ProbeGame m_Game;
  int m_nReportsAtStart = 0;
};

}  // namespace

TEST_F(GameProcedureTest, TheSwitchStartsTheProcedureWithTheCommonCameraAndOnTheHooksOfItsName) {
  ASSERT_EQ(m_Game._ChangeProcedure(GP_Map), S_OK);
  EXPECT_THAT(g_ProbeCalls, ElementsAre("Initiate", "OnEnter", "OnBecomeTop"));
  ASSERT_NE(Probe(), nullptr);
  EXPECT_TRUE(Probe()->IsTop());
  EXPECT_TRUE(Probe()->IsInStack());
  EXPECT_FALSE(Probe()->IsSeeThrough());
  EXPECT_EQ(Probe()->GetPainter() != nullptr && Probe()->GetEnvironmentOfRender() != nullptr, true);
  // Perspective at pi/12 over 800 x 600; orthographic 800 x 600 looking at (0.5, -0.5, 0) from 500.
  EXPECT_NEAR(m_Globals.m_WorldCamera.GetProjectionMatrix()->_22, 7.5957541f, 1e-4f);
  // _22 = 1 / tan(pi / 24), about 7.5958; _11 divides that by the aspect ratio 800 / 600.
  EXPECT_NEAR(m_Globals.m_WorldCamera.GetProjectionMatrix()->_11, 7.5957541f * 600.0f / 800.0f, 1e-4f);
  // Orthographic scale is 2 / width and 2 / height: one world unit per pixel.
  EXPECT_FLOAT_EQ(m_Globals.m_ScreenCamera.GetProjectionMatrix()->_11, 2.0f / 800.0f);
  EXPECT_FLOAT_EQ(m_Globals.m_ScreenCamera.GetProjectionMatrix()->_22, 2.0f / 600.0f);
  const XS_CameraData* pScreen = m_Globals.m_ScreenCamera.GetCurrentCameraData();
  EXPECT_FLOAT_EQ(pScreen->vLookAt.x, 0.5f);
  EXPECT_FLOAT_EQ(pScreen->vLookAt.y, -0.5f);
  EXPECT_FLOAT_EQ(pScreen->fDistance, 500.0f);
  // The same id again: the running one is finished and deleted, a fresh one is built.
  const int nFirst = Probe()->Number();
  g_ProbeCalls.clear();
  ASSERT_EQ(m_Game._ChangeProcedure(GP_Map), S_OK);
  // The old probe loses top, leaves and finishes before the new one initiates.
  EXPECT_THAT(g_ProbeCalls, ElementsAre("OnLoseTop", "OnLeave", "Finish", "Initiate", "OnEnter", "OnBecomeTop"));
  EXPECT_EQ(Probe()->Number(), nFirst + 1);
  // The global points at the new probe: the old Finish cleared it before the new Initiate set it.
  EXPECT_EQ(g_pProbeProcedure, Probe());
  EXPECT_EQ(NewReports(), 0) << Log();
}

TEST_F(GameProcedureTest, UnderADialogTheProcedureIsFrozenButItsClocksRun) {
  ASSERT_EQ(m_Game._ChangeProcedure(GP_Map), S_OK);
  XC_RenderModule Dialog;
  Dialog.SetModuleManager(Stack());
  g_ProbeCalls.clear();
  ASSERT_EQ(Dialog.PushModule(), S_OK);
  // 3000 frames of 0.01 s put 30 s on the clock, yet only OnLoseTop is logged: no FrameMove
  // reaches a procedure under the dialog.
  for (int i = 0; i < 3000; ++i) Frame(0.01f);
  EXPECT_THAT(g_ProbeCalls, ElementsAre("OnLoseTop"));
  EXPECT_NEAR(Probe()->Clock()->GetTime(), 30.0f, 0.01f);
  ASSERT_EQ(Dialog.PopModule(), S_OK);
  Frame(0.02f);
  // After the pop the probe is told it is top again, then moves by the next frame's time.
  EXPECT_THAT(g_ProbeCalls, ElementsAre("OnLoseTop", "OnBecomeTop", "FrameMove 0.020000"));
  // A procedure takes itself off and puts itself back with the names it knows.
  g_ProbeCalls.clear();
  EXPECT_EQ(Probe()->Disable(), S_OK);
  EXPECT_EQ(Probe()->Disable(), S_OK);
  EXPECT_EQ(Probe()->Enable(), S_OK);
  EXPECT_EQ(Probe()->Enable(), S_OK);
  // The second Disable and the second Enable log nothing: each is a no-op when the probe is
  // already in that state.
  EXPECT_THAT(g_ProbeCalls, ElementsAre("OnLoseTop", "OnLeave", "OnEnter", "OnBecomeTop"));
}

TEST_F(GameProcedureTest, NoneAndOutGameLeaveNoProcedureAndDropItsMusic) {
  UseMusic();
  for (LONG nID : {static_cast<LONG>(GP_None), static_cast<LONG>(GP_OutGame)}) {
    // Each pass starts again from a running probe, so both ids are checked against a live
    // procedure and its music.
    ASSERT_EQ(m_Game._ChangeProcedure(GP_Map), S_OK);
    ASSERT_NE(m_Music.GetCurrentAudioName(), nullptr);
    EXPECT_EQ(m_Game._ChangeProcedure(nID), S_OK) << nID;
    EXPECT_EQ(m_Game.GetProcedure(), nullptr);
    EXPECT_EQ(Stack()->GetModuleCount(), 0u);
    EXPECT_EQ(m_Music.GetCurrentAudioName(), nullptr);
    EXPECT_EQ(g_pProbeProcedure, nullptr);
    // A frame with no procedure must run without reports.
    Frame(0.02f);
  }
  EXPECT_EQ(NewReports(), 0) << Log();
}

TEST_F(GameProcedureTest, AFailedInitiateIsUndoneByTheDestructorAlone) {
  UseMusic();
  ProbeProcedure::s_hrInitiate = E_OUTOFMEMORY;
  m_Game.SetClearColor(0xFF336699);
  // Initiate's own E_OUTOFMEMORY comes back from the switch as E_FAIL, with one report.
  EXPECT_EQ(m_Game._ChangeProcedure(GP_Map), E_FAIL);
  // Only Initiate ran: the failed procedure gets no OnEnter and no Finish.
  EXPECT_THAT(g_ProbeCalls, ElementsAre("Initiate"));
  EXPECT_EQ(m_Game.GetProcedure(), nullptr);
  EXPECT_EQ(Stack()->GetModuleCount(), 0u);
  // The failed switch sets the clear colour back to opaque black, whatever was set before it.
  EXPECT_EQ(m_Game.ClearColor(), 0xFF000000u);
  // The music clip and the global are gone although Finish never ran.
  EXPECT_EQ(m_Music.GetCurrentAudioName(), nullptr);
  EXPECT_EQ(g_pProbeProcedure, nullptr);
  EXPECT_EQ(Count(Log(), "Game ChangeProcedure Error"), 1) << Log();
}

TEST_F(GameProcedureTest, TheFrameTimeIsCappedAndScaledByTheGameSpeed) {
  ASSERT_EQ(m_Game._ChangeProcedure(GP_Map), S_OK);
  // Frame time is the elapsed time capped at 0.04 and then scaled: 0.1 at scale 2 gives 0.04 * 2 =
  // 0.08, 0.03 at scale 3 gives 0.09, and a negative scale gives 0.
  const struct {
    float fElapsed;
    float fTimeScale;
    float fFrameTime;
  } Cases[] = {
      {0.01f, 1.0f, 0.01f}, {0.04f, 1.0f, 0.04f}, {0.1f, 1.0f, 0.04f},
      {0.1f, 2.0f, 0.08f},  {0.03f, 3.0f, 0.09f}, {0.5f, -1.0f, 0.0f},
  };
  for (const auto& Case : Cases) {
    m_Game.SetTimeScale(Case.fTimeScale);
    g_ProbeCalls.clear();
    const float fClockBefore = Probe()->Clock()->GetTime();
    Frame(Case.fElapsed);
    EXPECT_THAT(g_ProbeCalls, ElementsAre("FrameMove " + std::to_string(Case.fFrameTime)))
        << Case.fElapsed << " x " << Case.fTimeScale;
    // The probe's clock moves by the same time its FrameMove was given.
    EXPECT_NEAR(Probe()->Clock()->GetTime() - fClockBefore, Case.fFrameTime, 1e-5f) << "the clocks get the same time";
  }
}

namespace {

// The game drawing its frames on a device of the test's own.
class GameProcedureDrawTest : public GameProcedureTest {
protected:
  void SetUp() override {
    GameProcedureTest::SetUp();
    // At 160 x 120, the read-back point (80, 60) lies inside kProbeSquare and (5, 5) lies outside
    // it.
    m_hWnd = WindowTestSupport::CreateTestWindow("Procedure Window", DefWindowProcA, 160, 120);
    ASSERT_NE(m_hWnd, nullptr);
    m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(m_pD3D, nullptr);
    D3DPRESENT_PARAMETERS Params = TestDevice::Parameters(m_hWnd, 160, 120);
    ASSERT_EQ(m_pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_hWnd, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                   &Params, &m_pDevice),
              D3D_OK);
    // g_pVar is shared by every case, so its device is restored in TearDown.
    m_pOldDevice = g_pVar->g_pD3DDevice;
    g_pVar->g_pD3DDevice = m_pDevice;
    m_Game.UseDevice(m_pDevice);
  }
  void TearDown() override {
    // Switching to GP_None first lets the probe finish while the device it draws on still exists.
    m_Game._ChangeProcedure(GP_None);
    m_Game.UseDevice(nullptr);
    g_pVar->g_pD3DDevice = m_pOldDevice;
    if (m_pDevice) m_pDevice->Release();
    if (m_pD3D) m_pD3D->Release();
    if (m_hWnd) DestroyWindow(m_hWnd);
    WindowTestSupport::DrainMessages();
    GameProcedureTest::TearDown();
  }
  // One frame, updated and drawn; the pixels of the square's middle and of a corner.
  std::pair<DWORD, DWORD> DrawFrame() {
    // The frame runs first, so Render draws the procedure the frame left in place, and the
    // read-back sees that render.
    Frame(0.02f);
    m_Game.Render();
    return {D3D9TestHooks::ReadBackBufferPixel(m_pDevice, 80, 60) | 0xFF000000u,
            D3D9TestHooks::ReadBackBufferPixel(m_pDevice, 5, 5) | 0xFF000000u};
  }

  HWND m_hWnd = nullptr;
  IDirect3D9* m_pD3D = nullptr;
  IDirect3DDevice9* m_pDevice = nullptr;
  IDirect3DDevice9* m_pOldDevice = nullptr;
};

}  // namespace

TEST_F(GameProcedureDrawTest, WithoutAProcedureTheNextFrameIsTheClearColourOnly) {
  for (LONG nID : {static_cast<LONG>(GP_None), static_cast<LONG>(GP_OutGame)}) {
    ASSERT_EQ(m_Game._ChangeProcedure(GP_Map), S_OK);
    m_Game.SetClearColor(0xFF336699);
    // With a probe, the middle shows its colour and the corner shows the clear colour; after the
    // switch both show the clear colour.
    EXPECT_EQ(DrawFrame(), std::make_pair(kProbeColour, 0xFF336699u)) << nID;
    ASSERT_EQ(m_Game._ChangeProcedure(nID), S_OK);
    EXPECT_EQ(DrawFrame(), std::make_pair(0xFF336699u, 0xFF336699u)) << nID;
  }
  EXPECT_EQ(NewReports(), 0) << Log();
}
