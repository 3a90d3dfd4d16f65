/*
 * Drives the Direct3D application framework through a logging subclass on a real window and checks
 * the order of its hooks across start-up, frames, deactivation, device loss, quitting and failed
 * initialisation. TestApplication appends each overridden hook's name to Log. Tests inject
 * behaviour through the OnFrameMove, OnMessage and OnDeleteDeviceObjects callbacks or the two
 * start-up HRESULT fields, then compare Log with sequences that Joined builds from kStart, Frames
 * and kShutdown. The fixture drains the thread's message queue before and after each test, so a
 * message one test leaves behind cannot reach the next, and framework reports are captured as text
 * in its own ReportLog.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "GameProgram/D3DCommon/XC_D3DApplication.h"
#include "Platform/Direct3D9/D3D9TestHooks.h"
#include "Platform/Win32/Windows.h"
#include "tests/WindowTestSupport.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

namespace {

// Messages at WM_USER and above reach OnMessage. PING lets another thread probe the loop while it
// waits inactive, and QUIT makes a handler post a quit with its own exit code.
constexpr UINT WM_TEST_PING = WM_USER + 1;
constexpr UINT WM_TEST_QUIT = WM_USER + 2;

// Gives the CPU time used by the calling thread alone, in seconds. Two readings taken on the
// loop's thread show whether it spun while it should have been blocked.
double ThreadCpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

// Gives each frame a different opaque colour, so a read-back pixel shows which frame's Render last
// cleared the buffer. For example, frame 3 gives 0xFF000000 | 0x303030 = 0xFF303030.
D3DCOLOR FrameColour(int nFrame) { return 0xFF000000u | static_cast<DWORD>(nFrame * 0x101010); }

// Logs its hooks; activates on WM_ACTIVATE as the game does; clears each frame to its own colour.
class TestApplication : public XC_D3DApplication {
public:
  // A 320 x 240 client area, which the first test reads back from the created window.
  TestApplication() {
    m_dwCreationWidth = 320;
    m_dwCreationHeight = 240;
  }

  // Holds hook names in call order. Tests compare the whole vector, so any extra, missing or
  // reordered call fails them.
  std::vector<std::string> Log;
  // Receives the 1-based frame number, and its HRESULT becomes FrameMove's, so a failure returned
  // for frame 3 ends the run.
  std::function<HRESULT(int nFrame)> OnFrameMove;
  std::function<void(UINT uMsg)> OnMessage;
  std::function<void()> OnDeleteDeviceObjects;
  // Results returned by the two start-up hooks, set by the failing-creation tests.
  HRESULT hrOneTimeSceneInit = S_OK;
  HRESULT hrInitDeviceObjects = S_OK;
  int nFrames = 0;
  // Thread CPU time at the last deactivation; it is the baseline for measuring what the loop burns
  // while it waits.
  double fCpuAtDeactivation = 0.0;

  LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    // WM_ACTIVATE is answered here without the base procedure. An entry is logged only when the
    // state really changes, so a repeated message with the same state adds nothing.
    if (uMsg == WM_ACTIVATE) {
      const BOOL bActive = LOWORD(wParam) != WA_INACTIVE;
      if (bActive != m_bActive) Log.push_back(bActive ? "Activate" : "Deactivate");
      // Read on the loop's thread as the message arrives, just before the loop goes idle.
      if (!bActive) fCpuAtDeactivation = ThreadCpuSeconds();
      SetActive(bActive);
      return 0;
    }
    // Logged but still passed on, so the base class does its own teardown.
    if (uMsg == WM_DESTROY) Log.push_back("WM_DESTROY");
    // Custom messages reach the test's callback first; the base procedure still sees them
    // afterwards.
    if (uMsg >= WM_USER && OnMessage) OnMessage(uMsg);
    return XC_D3DApplication::MsgProc(hWnd, uMsg, wParam, lParam);
  }
  HRESULT OneTimeSceneInit() override { return Logged("OneTimeSceneInit", hrOneTimeSceneInit); }
  HRESULT InitDeviceObjects() override { return Logged("InitDeviceObjects", hrInitDeviceObjects); }
  HRESULT RestoreDeviceObjects() override {
    // The reset count separates the first restore (resets=0) from the one after device loss
    // (resets=1).
    return Logged("RestoreDeviceObjects resets=" + std::to_string(D3D9TestHooks::GetResetCount(m_pD3DDevice)), S_OK);
  }
  HRESULT FrameMove() override {
    // Counts every FrameMove, including one whose callback fails; Render reads this count to pick
    // its clear colour.
    ++nFrames;
    return Logged("FrameMove", OnFrameMove ? OnFrameMove(nFrames) : S_OK);
  }
  HRESULT Render() override {
    // Clears with this frame's colour so a test can later read back which frame drew last.
    m_pD3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET, FrameColour(nFrames), 1.0f, 0);
    return Logged("Render", S_OK);
  }
  HRESULT InvalidateDeviceObjects() override { return Logged("InvalidateDeviceObjects", S_OK); }
  HRESULT DeleteDeviceObjects() override {
    if (OnDeleteDeviceObjects) OnDeleteDeviceObjects();
    return Logged("DeleteDeviceObjects", S_OK);
  }
  HRESULT FinalCleanup() override { return Logged("FinalCleanup", S_OK); }

  // These accessors expose protected state so tests can confirm that every handle is cleared after
  // shutdown.
  IDirect3DDevice9* Device() const { return m_pD3DDevice; }
  IDirect3D9* Direct3D() const { return m_pD3D; }
  HWND Window() const { return m_hWnd; }
  BOOL Minimized() const { return m_bMinimized; }
  BOOL Maximized() const { return m_bMaximized; }
  void SetWindowed(BOOL bWindowed) { m_bWindowed = bWindowed; }

private:
  // Records the hook name and passes the chosen HRESULT through unchanged.
  HRESULT Logged(const std::string& strHook, HRESULT hr) {
    Log.push_back(strHook);
    return hr;
  }
};

// Hooks expected from a successful Create, before any Activate; the first restore happens with no
// reset yet.
const std::vector<std::string> kStart = {"OneTimeSceneInit", "InitDeviceObjects", "RestoreDeviceObjects resets=0"};
// Expected teardown order: invalidate, delete, final cleanup, and the window's WM_DESTROY last.
const std::vector<std::string> kShutdown = {"InvalidateDeviceObjects", "DeleteDeviceObjects", "FinalCleanup",
                                            "WM_DESTROY"};

// Concatenates the expected pieces, in the order given, into one vector to compare with Log.
std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> Parts) {
  std::vector<std::string> All;
  for (const std::vector<std::string>& Part : Parts) All.insert(All.end(), Part.begin(), Part.end());
  return All;
}

// Builds nCount pairs of FrameMove then Render, which is the log of nCount complete frames.
std::vector<std::string> Frames(int nCount) {
  std::vector<std::string> Hooks;
  for (int i = 0; i < nCount; ++i) {
    Hooks.push_back("FrameMove");
    Hooks.push_back("Render");
  }
  return Hooks;
}

// Reports go to a log of the test's own; the queue is empty before and after.
class D3DApplicationTest : public testing::Test {
protected:
  void SetUp() override { WindowTestSupport::DrainMessages(); }
  void TearDown() override {
    WindowTestSupport::DrainMessages();
    // Sets the desktop format override back to D3DFMT_UNKNOWN, so the 16-bit test's setting does
    // not carry into later tests.
    D3D9TestHooks::OverrideDesktopFormat(D3DFMT_UNKNOWN);
  }
  std::string ReportLog() const { return m_Log.Text(); }

  TestSupport::ReportLog m_Log;
};

}  // namespace

// Frame 3's FrameMove fails. The log must show two whole frames, then a lone FrameMove with no
// Render, then the normal shutdown. Run still returns 0.
TEST_F(D3DApplicationTest, FailingFrameMoveClosesThroughWmClose) {
  TestApplication App;
  App.OnFrameMove = [](int nFrame) { return nFrame == 3 ? E_FAIL : S_OK; };
  ASSERT_EQ(App.Create(nullptr), S_OK);
  EXPECT_EQ(App.Log, kStart);
  const HWND hWnd = App.Window();
  RECT rcClient;
  ASSERT_TRUE(GetClientRect(hWnd, &rcClient));
  EXPECT_EQ(rcClient.right, 320);
  EXPECT_EQ(rcClient.bottom, 240);

  EXPECT_EQ(App.Run(), 0);
  EXPECT_EQ(App.Log, Joined({kStart, {"Activate"}, Frames(2), {"FrameMove"}, kShutdown}));
  EXPECT_FALSE(IsWindow(hWnd));
  EXPECT_EQ(App.Window(), nullptr);
  EXPECT_EQ(App.Device(), nullptr);
  EXPECT_EQ(App.Direct3D(), nullptr);
  // An empty report log means the failed frame closed the application without raising any report.
  EXPECT_EQ(ReportLog(), "");
}

// The ping must land between Deactivate and Activate. That proves the loop still dispatches
// messages while inactive, and that no FrameMove or Render runs until reactivation.
TEST_F(D3DApplicationTest, NoFramesWhileInactiveAndTheFirstFrameBackTestsTheDevice) {
  TestApplication App;
  ASSERT_EQ(App.Create(nullptr), S_OK);
  const HWND hWnd = App.Window();
  double fCpuWhileWaiting = 0.0;
  DWORD dwReactivatedAt = 0;
  DWORD dwFirstFrameBackAt = 0;
  std::thread Other;
  App.OnMessage = [&](UINT uMsg) {
    if (uMsg == WM_TEST_PING) {
      // Measures CPU used since the deactivation, read on the loop's thread when the ping arrives
      // about 400 ms later.
      fCpuWhileWaiting = ThreadCpuSeconds() - App.fCpuAtDeactivation;
      App.Log.push_back("Ping");
    }
  };
  // Frame 1 deactivates; another thread pings the waiting loop, then activates it again.
  App.OnFrameMove = [&](int nFrame) {
    if (nFrame == 1) {
      PostMessageA(hWnd, WM_ACTIVATE, WA_INACTIVE, 0);
      Other = std::thread([&] {
        Sleep(400);
        PostMessageA(hWnd, WM_TEST_PING, 0, 0);
        Sleep(50);
        dwReactivatedAt = timeGetTime();
        PostMessageA(hWnd, WM_ACTIVATE, WA_ACTIVE, 0);
      });
    }
    if (nFrame == 2) dwFirstFrameBackAt = timeGetTime();
    if (nFrame == 3) PostMessageA(hWnd, WM_CLOSE, 0, 0);
    return S_OK;
  };
  EXPECT_EQ(App.Run(), 0);
  // Joined only after Run returns, because the thread posts to the window that Run services and
  // writes locals captured by reference.
  Other.join();
  EXPECT_EQ(App.Log, Joined({kStart, {"Activate"}, Frames(1), {"Deactivate", "Ping", "Activate"}, Frames(2),
                             kShutdown}));
  // Under 50 ms of CPU over about 400 ms of waiting means the loop blocked instead of polling.
  EXPECT_LT(fCpuWhileWaiting, 0.05) << "waiting takes no processor time";
  // Unsigned subtraction of timeGetTime readings stays correct across the counter's wrap.
  EXPECT_GE(dwFirstFrameBackAt - dwReactivatedAt, 195u) << "the first frame back sleeps and tests the device";
}

// Losing the device in frame 2 must cause exactly one InvalidateDeviceObjects and one restore,
// with the reset count at 1, and then frames must continue.
TEST_F(D3DApplicationTest, DeviceLossRunsInvalidateResetRestoreOnceAndDrawingResumes) {
  TestApplication App;
  DWORD dwLostAt = 0;
  DWORD dwResumedAt = 0;
  DWORD dwPixelAfterResume = 0;
  App.OnFrameMove = [&](int nFrame) {
    if (nFrame == 2) {
      D3D9TestHooks::SimulateDeviceLoss(App.Device());
      dwLostAt = timeGetTime();
    }
    if (nFrame == 3) dwResumedAt = timeGetTime();
    if (nFrame == 4) {
      dwPixelAfterResume = D3D9TestHooks::ReadBackBufferPixel(App.Device(), 10, 10);
      PostMessageA(App.Window(), WM_CLOSE, 0, 0);
    }
    return S_OK;
  };
  ASSERT_EQ(App.Create(nullptr), S_OK);
  EXPECT_EQ(App.Run(), 0);
  EXPECT_EQ(App.Log, Joined({kStart, {"Activate"}, Frames(2), {"InvalidateDeviceObjects", "RestoreDeviceObjects resets=1"},
                             Frames(2), kShutdown}));
  // Lost at the present of frame 2: a sleep and "lost", a sleep and the reset, a sleep and frame 3.
  EXPECT_GE(dwResumedAt - dwLostAt, 590u);
  // Frame 4's FrameMove runs before its Render, so the back buffer still holds frame 3's clear,
  // 0xFF303030.
  EXPECT_EQ(dwPixelAfterResume, FrameColour(3));
}

// A quit posted from a message handler ends Run, and its wParam 42 becomes Run's result. The
// expected log holds no frame, because the quit is handled before any frame runs.
TEST_F(D3DApplicationTest, RunReturnsTheQuitMessagesWParam) {
  TestApplication App;
  App.OnMessage = [](UINT uMsg) {
    if (uMsg == WM_TEST_QUIT) PostQuitMessage(42);
  };
  ASSERT_EQ(App.Create(nullptr), S_OK);
  PostMessageA(App.Window(), WM_TEST_QUIT, 0, 0);
  EXPECT_EQ(App.Run(), 42);
  EXPECT_EQ(App.Log, Joined({kStart, {"Activate"}}));
  // After Run returns, the window and the device still exist; sending WM_CLOSE runs the shutdown
  // directly, and the device is gone afterwards.
  SendMessageA(App.Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(App.Device(), nullptr);
}

// A failed InitDeviceObjects must still run DeleteDeviceObjects and FinalCleanup, but not
// InvalidateDeviceObjects. It must destroy the window, report both the hook and
// Initialize3DEnvironment, and leave a WM_QUIT queued.
TEST_F(D3DApplicationTest, FailingInitDeviceObjectsDeletesAndShutsDown) {
  TestApplication App;
  App.hrInitDeviceObjects = E_FAIL;
  EXPECT_EQ(App.Create(nullptr), E_FAIL);
  EXPECT_EQ(App.Log, (std::vector<std::string>{"OneTimeSceneInit", "InitDeviceObjects", "DeleteDeviceObjects",
                                               "FinalCleanup", "WM_DESTROY"}));
  EXPECT_EQ(App.Window(), nullptr);
  EXPECT_NE(ReportLog().find("InitDeviceObjects()"), std::string::npos);
  EXPECT_NE(ReportLog().find("Initialize3DEnvironment"), std::string::npos);
  MSG Msg;
  ASSERT_TRUE(PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(Msg.message, static_cast<UINT>(WM_QUIT));
}

// If OneTimeSceneInit fails, no device hook runs; only FinalCleanup and the window's destruction
// follow, and no Direct3D object remains.
TEST_F(D3DApplicationTest, FailingOneTimeSceneInitShutsDownAndDestroysTheWindow) {
  TestApplication App;
  App.hrOneTimeSceneInit = E_FAIL;
  EXPECT_EQ(App.Create(nullptr), E_FAIL);
  EXPECT_EQ(App.Log, (std::vector<std::string>{"OneTimeSceneInit", "FinalCleanup", "WM_DESTROY"}));
  EXPECT_EQ(App.Window(), nullptr);
  EXPECT_EQ(App.Direct3D(), nullptr);
  EXPECT_NE(ReportLog().find("OneTimeSceneInit"), std::string::npos);
}

// With the desktop reported as 16-bit, Create still succeeds, but the 32-bit back buffer check
// must appear in the report with its exact text.
TEST_F(D3DApplicationTest, SixteenBitDesktopIsReportedAndCreationGoesOn) {
  D3D9TestHooks::OverrideDesktopFormat(D3DFMT_R5G6B5);
  TestApplication App;
  ASSERT_EQ(App.Create(nullptr), S_OK);
  EXPECT_NE(ReportLog().find("( m_D3Dpp.BackBufferFormat == D3DFMT_X8R8G8B8 ) failed \r\nBackBufferFormat must be 32-bit"),
            std::string::npos);
  // Closing runs the shutdown so that no window survives into the next test.
  SendMessageA(App.Window(), WM_CLOSE, 0, 0);
}

// An extra reference taken in DeleteDeviceObjects keeps the device alive past the framework's
// release, and this must be reported with one reference left. The test then drops that reference
// itself and expects the count to reach 0.
TEST_F(D3DApplicationTest, DeviceStillReferencedAtReleaseIsReported) {
  TestApplication App;
  IDirect3DDevice9* pKept = nullptr;
  App.OnDeleteDeviceObjects = [&] {
    pKept = App.Device();
    pKept->AddRef();
  };
  ASSERT_EQ(App.Create(nullptr), S_OK);
  SendMessageA(App.Window(), WM_CLOSE, 0, 0);
  EXPECT_NE(ReportLog().find("Device No Release 1"), std::string::npos);
  ASSERT_NE(pKept, nullptr);
  EXPECT_EQ(pKept->Release(), 0u);
}

// Calls MsgProc directly with a null window to check its flags and return values. Minimised and
// maximised exclude each other, and restoring clears both.
TEST_F(D3DApplicationTest, MessageHandlingWithoutAWindow) {
  TestApplication App;
  App.MsgProc(nullptr, WM_SIZE, SIZE_MINIMIZED, 0);
  EXPECT_TRUE(App.Minimized());
  App.MsgProc(nullptr, WM_SIZE, SIZE_MAXIMIZED, 0);
  EXPECT_FALSE(App.Minimized());
  EXPECT_TRUE(App.Maximized());
  App.MsgProc(nullptr, WM_SIZE, SIZE_RESTORED, 0);
  EXPECT_FALSE(App.Maximized());
  App.MsgProc(nullptr, WM_SIZE, SIZE_MINIMIZED, 0);
  App.MsgProc(nullptr, WM_SIZE, SIZE_RESTORED, 0);
  EXPECT_FALSE(App.Minimized());

  EXPECT_EQ(App.MsgProc(nullptr, WM_POWERBROADCAST, PBT_APMQUERYSUSPEND, 0), TRUE);
  EXPECT_EQ(App.MsgProc(nullptr, WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0), TRUE);
  // A power event other than the two above gets the default result 0.
  EXPECT_EQ(App.MsgProc(nullptr, WM_POWERBROADCAST, 4, 0), 0);
  EXPECT_EQ(App.MsgProc(nullptr, WM_SETCURSOR, 0, 0), 0) << "inactive: the default procedure";
  EXPECT_EQ(App.MsgProc(nullptr, WM_SYSCOMMAND, SC_MOVE, 0), 0) << "windowed: the default procedure";
  App.SetWindowed(FALSE);
  // In full-screen mode, a move and the key menu are swallowed with TRUE, but only for the exact
  // command values.
  EXPECT_EQ(App.MsgProc(nullptr, WM_SYSCOMMAND, SC_MOVE, 0), TRUE);
  EXPECT_EQ(App.MsgProc(nullptr, WM_SYSCOMMAND, SC_KEYMENU, 0), TRUE);
  EXPECT_EQ(App.MsgProc(nullptr, WM_SYSCOMMAND, SC_MOVE | 2, 0), 0) << "only the exact commands are eaten";
  // In full-screen mode, the hit test reports the client area.
  EXPECT_EQ(App.MsgProc(nullptr, WM_NCHITTEST, 0, 0), HTCLIENT);
  App.SetActive(TRUE);
  // The cursor message is handled only while the application is active; the flag is cleared again
  // before App is destroyed.
  EXPECT_EQ(App.MsgProc(nullptr, WM_SETCURSOR, 0, 0), TRUE);
  App.SetActive(FALSE);
}
