// The dialogue controller through the game's own frame: scenes queued by name play one after the
// other while the top module waits and the cursor is off.
#include <gtest/gtest.h>


#include <string>
#include <vector>

#include "Code/DialogueScript/XC_DialogueController.h"
#include "tests/Code/DialogueScript/DialogueFixture.h"
#include "tests/Code/FrameGame.h"
#include "tests/GameProgram/RenderingObject/DrawableTestSupport.h"
#include "tests/ResidentMemory.h"

namespace {

using namespace DialogueTest;

// Each game frame advances 0.05 s; the first test's table expects a 0.1 s scene to stay shown
// through three frames after the frame that adds it.
constexpr float kFrameTime = 0.05f;
// A message number of the test's own, so the top module's count grows only by the probes that
// GameFrame sends.
constexpr UINT kProbeMessage = WM_USER + 77;

// The top module: it counts its frames and the window messages it is given.
class CountingScreen : public WidgetTest::TestScreen {
public:
  LRESULT MsgProc(HWND, UINT uMsg, WPARAM, LPARAM) override {
    // Only the probe is counted, so m_nMessages equals the number of frames whose message reached
    // this module; every message returns 1.
    if (uMsg == kProbeMessage) ++m_nMessages;
    return 1;
  }
  int m_nMessages = 0;
};

// A scene that shows a picture of the name and waits the time.
std::string WaitingScene(const std::string& strName, float fSeconds) {
  // The scene's Init event shows one ani resource named after the scene, then a Nothing action of
  // fWorkTime seconds keeps the scene running; std::to_string writes 0.1 as "0.100000".
  return "[" + strName + "]\r\n{\r\n [Resource]\r\n {\r\n  [" + strName + "]\r\n  {\r\n   Type = ani\r\n   Name = " +
         strName + "\r\n   CoordinateSystem = Screen\r\n   AniName = menu\\TalkNext.ant\r\n  }\r\n }\r\n [ActionList]\r\n {\r\n"
         "  [Init]\r\n  {\r\n   [Show]\r\n   {\r\n    Type = SetShow\r\n    Object = " + strName +
         "\r\n    bShow = TRUE\r\n    [Wait]\r\n    {\r\n     Type = Nothing\r\n     fWorkTime = " +
         std::to_string(fSeconds) + "\r\n    }\r\n   }\r\n  }\r\n }\r\n}\r\n";
}

class DialogueControllerTest : public DialogueScreenTest {
protected:
  void SetUp() override {
    DialogueScreenTest::SetUp();
    // The scenes' objects join a painter that notes them.
    m_Environment.SetPainter(&m_Painter);
    // The cameras and lights are also handed to the environment before the controller's Init
    // receives it.
    m_Environment.SetWorldCameraMan(&m_WorldCamera);
    m_Environment.SetScreenCameraMan(&m_ScreenCamera);
    m_Environment.SetWorldLightMan(&m_WorldLight);
    m_Environment.SetScreenLightMan(&m_ScreenLight);
    // Short waits a single frame time, so it ends sooner than First and Second.
    WriteData("First.txt", WaitingScene("First", 0.1f));
    WriteData("Second.txt", WaitingScene("Second", 0.1f));
    WriteData("Short.txt", WaitingScene("Short", 0.05f));
    m_pGame = std::make_unique<FrameGame>();
    ASSERT_EQ(m_Controller.Init(&m_Environment), S_OK);
    // The global points at this controller only after Init succeeds; TearDown clears it before
    // Fini.
    g_pDialogueController = &m_Controller;
    m_Top.SetModuleManager(m_pGame->GetModuleManager());
    // The counting screen becomes the game's top module, whose frames and messages the tests
    // watch.
    ASSERT_EQ(m_Top.PushModule(), S_OK);
  }
  void TearDown() override {
    // Teardown runs in reverse: the modules leave the manager, the global is cleared, the
    // controller ends, and only then is the game destroyed.
    m_pGame->GetModuleManager()->RemoveAllModules();
    g_pDialogueController = nullptr;
    m_Controller.Fini();
    m_pGame.reset();
    DialogueScreenTest::TearDown();
  }
  // One frame of the game: the frame's own step, then a window message to the top module.
  void GameFrame() {
    m_pGame->Frame(kFrameTime);
    // The probe follows each frame, so the tests see whether window messages, like frames, are
    // withheld from the top module while a scene plays.
    m_pGame->MsgProc(m_hWnd, kProbeMessage, 0, 0);
  }

  DrawableTest::RecordingPainter m_Painter;
  XC_EnvironmentOfRender m_Environment;
  XC_DialogueController m_Controller;
  std::unique_ptr<FrameGame> m_pGame;
  CountingScreen m_Top;
};

}  // namespace

TEST_F(DialogueControllerTest, TwoScenesQueuedInOneFramePlayInOrderWhileTheTopModuleWaits) {
  m_Cursor.SetEnable(FALSE);
  ASSERT_EQ(m_Controller.AddDialogueScript("First.txt"), S_OK);
  ASSERT_EQ(m_Controller.AddDialogueScript("Second.txt"), S_OK);
  // Both scenes are queued before any frame, so the controller counts as running at once.
  EXPECT_TRUE(m_Controller.IsRunning());
  const struct {
    BOOL bRunning;
    int nTopFrames;
    std::vector<std::string> Painter;
  } kFrames[] = {
      {TRUE, 0, {"add First 30"}},
      {TRUE, 0, {}},
      {TRUE, 0, {}},
      {TRUE, 0, {"remove First", "add Second 30"}},
      {TRUE, 0, {}},
      {TRUE, 0, {}},
      {FALSE, 1, {"remove Second"}},
      {FALSE, 2, {}},
  };
  int nFrame = 0;
  for (const auto& Frame : kFrames) {
    GameFrame();
    EXPECT_EQ(m_Controller.IsRunning(), Frame.bRunning) << "frame " << nFrame;
    EXPECT_EQ(m_Top.m_nFrames, Frame.nTopFrames) << "frame " << nFrame;
    EXPECT_EQ(m_Top.m_nMessages, Frame.nTopFrames) << "frame " << nFrame;
    EXPECT_EQ(m_Cursor.GetEnable(), !Frame.bRunning) << "frame " << nFrame;
    EXPECT_EQ(m_Painter.TakeLog(), Frame.Painter) << "frame " << nFrame;
    ++nFrame;
  }
}

TEST_F(DialogueControllerTest, AMissingSceneCostsOneFrameWithItsReport) {
  // Queuing a missing file still succeeds; the load fails inside the first frame, which the top
  // module loses.
  ASSERT_EQ(m_Controller.AddDialogueScript("Missing.txt"), S_OK);
  GameFrame();
  EXPECT_TRUE(m_Controller.IsRunning());
  EXPECT_EQ(m_Top.m_nFrames, 0);
  EXPECT_TRUE(Reported("( m_DialogueScriptManager.Load( rstrDialogueScriptName.c_str() ) ) failed")) << m_Log.Text();
  GameFrame();
  EXPECT_FALSE(m_Controller.IsRunning());
  EXPECT_EQ(m_Top.m_nFrames, 1);
}

TEST_F(DialogueControllerTest, ASceneQueuedWhileAnotherPlaysOnlyWaitsItsTurn) {
  ASSERT_EQ(m_Controller.AddDialogueScript("First.txt"), S_OK);
  GameFrame();
  ASSERT_EQ(m_Controller.AddDialogueScript("Short.txt"), S_OK);
  // The second scene, queued mid-run, shows up in no painter entry until First is removed.
  EXPECT_EQ(m_Painter.TakeLog(), std::vector<std::string>{"add First 30"});
  GameFrame();
  GameFrame();
  EXPECT_TRUE(m_Painter.TakeLog().empty()) << "the playing scene goes on";
  GameFrame();
  EXPECT_EQ(m_Painter.TakeLog(), (std::vector<std::string>{"remove First", "add Short 30"}));
}

TEST_F(DialogueControllerTest, ScenesBackToBackForThousandsOfFramesLeaveNothingBehind) {
  constexpr int kFrames = 4000;
  const BOOL bCursorBefore = m_Cursor.GetEnable();
  int nRuns = 0;
  int nLeftovers = 0;
  size_t nHeapAtStart = 0;
  // Whenever the controller goes idle, the pair is queued again and their results are ignored;
  // since each run lasts only a few frames, well over 500 runs fit into 4000 frames.
  for (int nFrame = 0; nFrame < kFrames; ++nFrame) {
    if (!m_Controller.IsRunning()) {
      // Every object of the run that ended has left the painter.
      if (m_Painter.Count() != 0) ++nLeftovers;
      m_Controller.AddDialogueScript("First.txt");
      m_Controller.AddDialogueScript("Short.txt");
      ++nRuns;
    }
    GameFrame();
    m_Painter.TakeLog();
    // The heap is sampled at frame 1000, after the early runs, and the final size may exceed it by
    // at most 64 KiB.
    if (nFrame == kFrames / 4) nHeapAtStart = HeapBytes();
  }
  while (m_Controller.IsRunning()) GameFrame();
  EXPECT_GT(nRuns, 500);
  EXPECT_EQ(nLeftovers, 0);
  EXPECT_EQ(m_Painter.Count(), 0u);
  EXPECT_EQ(m_Cursor.GetEnable(), bCursorBefore);
  const size_t nHeapAtEnd = HeapBytes();
  EXPECT_LT(nHeapAtEnd, nHeapAtStart + 64 * 1024) << "the heap grew from " << nHeapAtStart << " to " << nHeapAtEnd;
}
