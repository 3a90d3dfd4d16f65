/*
 * Tests the message queue and window procedures. RecordingProc appends each message it is handed
 * to g_Received and answers WM_USER + 7 with 1234, and the fixture opens one such window with the
 * queue drained and the record empty. The tests cover window sizes and activation, post order
 * across threads, a GetMessageA wait that sleeps, the idle function MessageWait calls while
 * waiting, filters, WM_QUIT, SendMessageA and destruction through Alt+F4.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <thread>
#include <vector>

#include "Platform/Win32/MessageWait.h"
#include "Platform/Win32/Windows.h"
#include "tests/WindowTestSupport.h"

namespace {

std::vector<MSG> g_Received;

LRESULT RecordingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  g_Received.push_back(MSG{hWnd, uMsg, wParam, lParam, 0, POINT{0, 0}});
  if (uMsg == WM_USER + 7) return 1234;
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

double ThreadCpuSeconds() {
  timespec ts;
  // Counts only this thread's processor time, so a busy wait inside GetMessageA would show while
  // the poster's sleep would not.
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

// A window of the recording class, destroyed at the end with every message still queued.
class WindowMessageTest : public testing::Test {
protected:
  void SetUp() override {
    m_hWnd = WindowTestSupport::CreateTestWindow("Recording Window", RecordingProc, 320, 240);
    ASSERT_NE(m_hWnd, nullptr);
    WindowTestSupport::DrainMessages();
    g_Received.clear();
  }
  void TearDown() override {
    // Some tests destroy the window themselves, so it is only destroyed if still alive; the drain
    // then clears whatever it left queued.
    if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    WindowTestSupport::DrainMessages();
  }

  HWND m_hWnd = nullptr;
};

}  // namespace

TEST_F(WindowMessageTest, NewWindowHasItsClientSizeAndActivatesItself) {
  // Recreated because SetUp drained the first window's WM_ACTIVATE; this window's is still queued.
  DestroyWindow(m_hWnd);
  WindowTestSupport::DrainMessages();
  m_hWnd = WindowTestSupport::CreateTestWindow("Recording Window", RecordingProc, 320, 240);
  RECT rcClient;
  ASSERT_TRUE(GetClientRect(m_hWnd, &rcClient));
  // The size given to CreateTestWindow is the client size, 320x240.
  EXPECT_EQ(rcClient.right, 320);
  EXPECT_EQ(rcClient.bottom, 240);
  MSG Msg;
  ASSERT_TRUE(PeekMessageA(&Msg, m_hWnd, WM_ACTIVATE, WM_ACTIVATE, PM_REMOVE));
  EXPECT_EQ(LOWORD(Msg.wParam), WA_ACTIVE);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)) & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));

  ASSERT_TRUE(SetWindowPos(m_hWnd, nullptr, 0, 0, 400, 300, SWP_NOZORDER));
  RECT rcWindow;
  GetWindowRect(m_hWnd, &rcWindow);
  EXPECT_EQ(rcWindow.right - rcWindow.left, 400);
  EXPECT_EQ(rcWindow.bottom - rcWindow.top, 300);
  RECT rcAdjusted{0, 0, 800, 600};
  AdjustWindowRect(&rcAdjusted, WS_OVERLAPPEDWINDOW, TRUE);
  // AdjustWindowRect leaves 800x600 as it is: no frame is added.
  EXPECT_EQ(rcAdjusted.right, 800);
  EXPECT_EQ(rcAdjusted.bottom, 600);
}

TEST_F(WindowMessageTest, PostedMessagesFromAnotherThreadArriveInOrder) {
  constexpr int kCount = 2000;
  std::thread Poster([this] {
    // Odd i go to the window, even i are thread messages with a null hWnd; both kinds share one
    // queue and must keep posting order.
    for (int i = 0; i < kCount; ++i) PostMessageA(i % 2 ? m_hWnd : nullptr, WM_USER + 1, static_cast<WPARAM>(i), 0);
  });
  std::vector<WPARAM> Order;
  MSG Msg;
  // Stops after kCount posts so the loop cannot wait for more, and ends early if GetMessageA
  // returns FALSE.
  while (static_cast<int>(Order.size()) < kCount && GetMessageA(&Msg, nullptr, 0, 0)) {
    if (Msg.message != WM_USER + 1) continue;
    EXPECT_EQ(Msg.hwnd, (Msg.wParam % 2) ? m_hWnd : nullptr);
    Order.push_back(Msg.wParam);
  }
  Poster.join();
  ASSERT_EQ(static_cast<int>(Order.size()), kCount);
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(Order[i], static_cast<WPARAM>(i));
}

TEST_F(WindowMessageTest, GetMessageWaitsWithoutUsingTheProcessor) {
  std::thread Poster([this] {
    Sleep(300);
    PostMessageA(m_hWnd, WM_USER + 2, 0, 0);
  });
  const DWORD dwStart = timeGetTime();
  const double fCpuStart = ThreadCpuSeconds();
  MSG Msg;
  ASSERT_TRUE(GetMessageA(&Msg, nullptr, WM_USER + 2, WM_USER + 2));
  const double fCpu = ThreadCpuSeconds() - fCpuStart;
  Poster.join();
  // At least 250 of the 300 ms must pass with under 30 ms of processor time, which a polling wait
  // would exceed.
  EXPECT_GE(timeGetTime() - dwStart, 250u);
  EXPECT_LT(fCpu, 0.03);
}

// A video's own thread shows its pictures and posts its end at any moment, also while the window
// draws the picture before: here the idle drawing draws picture 1 while the video moves on to
// picture 2 and posts its end.  The end is handled with picture 2 on the window.
namespace {

int g_nLatestPicture = 0;
int g_nDrawnPicture = 0;
HWND g_hVideoOwner = nullptr;

// The first call draws picture 1, then moves the video to picture 2 and posts its end; later calls
// draw picture 2 and post nothing.
bool DrawLatestPictureWhileTheVideoEnds() {
  g_nDrawnPicture = g_nLatestPicture;
  if (g_nLatestPicture == 1) {
    g_nLatestPicture = 2;
    PostMessageA(g_hVideoOwner, WM_USER + 9, 0, 0);
  }
  return true;
}

}  // namespace

TEST_F(WindowMessageTest, AMessageIsHandedOnWithThePicturesShownBeforeItsPostOnTheWindow) {
  g_nLatestPicture = 1;
  g_nDrawnPicture = 0;
  g_hVideoOwner = m_hWnd;
  MessageWait::SetIdleFunction(&DrawLatestPictureWhileTheVideoEnds);
  MSG Msg;
  const BOOL bGot = GetMessageA(&Msg, nullptr, WM_USER + 9, WM_USER + 9);
  // Cleared before the ASSERT so a failure cannot leave the idle function installed for later
  // tests.
  MessageWait::SetIdleFunction(nullptr);
  ASSERT_TRUE(bGot);
  // The end is posted inside the first idle call, so GetMessageA has to call the idle function
  // once more, drawing picture 2, before it hands the message out.
  EXPECT_EQ(g_nDrawnPicture, 2) << "the window still shows the picture before the video's last";
}

TEST_F(WindowMessageTest, FiltersQuitAndDispatch) {
  PostMessageA(m_hWnd, WM_USER + 3, 3, 0);
  PostMessageA(m_hWnd, WM_USER + 4, 4, 0);
  PostQuitMessage(17);
  MSG Msg;
  // A filter takes a later message first; PM_NOREMOVE leaves it.
  ASSERT_TRUE(PeekMessageA(&Msg, m_hWnd, WM_USER + 4, WM_USER + 4, PM_NOREMOVE));
  EXPECT_EQ(Msg.wParam, 4u);
  ASSERT_TRUE(PeekMessageA(&Msg, m_hWnd, WM_USER + 4, WM_USER + 4, PM_REMOVE));
  // With the filtered message gone, the earlier WM_USER + 3 comes next while the quit posted after
  // it waits.
  ASSERT_TRUE(GetMessageA(&Msg, nullptr, 0, 0));
  EXPECT_EQ(Msg.message, static_cast<UINT>(WM_USER + 3));
  // DispatchMessageA returns what RecordingProc returns, here DefWindowProcA's 0, and the record
  // of one message shows peeking and getting did not call the procedure.
  EXPECT_EQ(DispatchMessageA(&Msg), 0);
  ASSERT_EQ(g_Received.size(), 1u);
  EXPECT_EQ(g_Received[0].message, static_cast<UINT>(WM_USER + 3));
  // The quit message comes once nothing else waits, and only once.
  EXPECT_FALSE(GetMessageA(&Msg, nullptr, 0, 0));
  EXPECT_EQ(Msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(Msg.wParam, 17u);
  EXPECT_FALSE(PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowMessageTest, SendMessageCallsTheProcedureAtOnce) {
  // The procedure runs inside the call and its 1234 is returned, and nothing is left in the queue.
  EXPECT_EQ(SendMessageA(m_hWnd, WM_USER + 7, 0, 0), 1234);
  ASSERT_EQ(g_Received.size(), 1u);
  MSG Msg;
  EXPECT_FALSE(PeekMessageA(&Msg, m_hWnd, WM_USER + 7, WM_USER + 7, PM_REMOVE));
}

TEST_F(WindowMessageTest, AltF4ClosesTheWindowThroughDefWindowProc) {
  PostMessageA(m_hWnd, WM_USER + 5, 0, 0);
  SendMessageA(m_hWnd, WM_SYSKEYDOWN, VK_F4, static_cast<LPARAM>(0x203E0001));
  std::vector<UINT> Messages;
  for (const MSG& Msg : g_Received) Messages.push_back(Msg.message);
  // DefWindowProcA turns Alt+F4 into WM_SYSCOMMAND, then WM_CLOSE, then WM_DESTROY, each passing
  // through RecordingProc.
  EXPECT_EQ(Messages, (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
  EXPECT_FALSE(IsWindow(m_hWnd));
  // The destroyed window's messages are gone and it takes no new ones.
  MSG Msg;
  EXPECT_FALSE(PeekMessageA(&Msg, nullptr, WM_USER + 5, WM_USER + 5, PM_REMOVE));
  EXPECT_FALSE(PostMessageA(m_hWnd, WM_USER + 5, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}
