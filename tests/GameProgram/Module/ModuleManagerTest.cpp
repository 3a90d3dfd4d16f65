/*
 * Tests the module stack kept by XC_ModuleManager. LoggingModule instances append every hook call
 * to the shared g_Events list, and a test window whose procedure appends "0x600" whenever the
 * stack-changed message arrives adds its entries to the same list. The fixture wires three modules
 * to one manager that notifies that window, then clears the log. Each test pushes, pops, updates,
 * renders or routes messages, drains the log with TakeEvents and compares it with an exact
 * sequence. Because hooks and notifications share one list, every expectation also fixes their
 * relative order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/Module/XC_ModuleBase.h"
#include "GameProgram/Module/XC_ModuleManager.h"
#include "tests/WindowTestSupport.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Every hook call and every 0x600 message, in the order they happen.
std::vector<std::string> g_Events;

// Only the stack-changed message is recorded; every message, recorded or not, is passed on to
// DefWindowProcA, so the window otherwise behaves as an ordinary one.
LRESULT NotifyProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == XM_MODULE_STACK_CHANGED) g_Events.push_back("0x600");
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// A module whose hooks each log "<name> <hook>" and return S_OK, so a test can read the exact call
// order. It can also run one queued action in its next Update, and it chooses whether MsgProc
// reports a message as consumed.
class LoggingModule : public XC_ModuleBase {
public:
  explicit LoggingModule(std::string strName) : m_strName(std::move(strName)) {}

  HRESULT OnPush() override { return Log("OnPush"); }
  HRESULT OnPop() override { return Log("OnPop"); }
  HRESULT OnBecomeTop() override { return Log("OnBecomeTop"); }
  HRESULT OnLeaveTop() override { return Log("OnLeaveTop"); }
  void Update(float fElapsedTime) override {
    Log("Update " + std::to_string(fElapsedTime));
    if (m_OnUpdate) {
      // The action is copied and the member cleared before it runs. The action may push or pop
      // modules, which makes the manager update another module in the same frame, and this one
      // must not fire a second time.
      auto OnUpdate = m_OnUpdate;
      m_OnUpdate = nullptr;
      OnUpdate();
    }
  }
  void Render() override { Log("Render"); }
  LRESULT MsgProc(HWND, UINT uMsg, WPARAM, LPARAM) override {
    Log("MsgProc " + std::to_string(uMsg));
    // Returns 0 when consuming and 1 otherwise; the manager hands this value back to its caller,
    // as WindowMessagesGoToTheTopModuleOnly checks.
    return m_bConsumes ? 0 : 1;
  }

  std::function<void()> m_OnUpdate;  // runs once, in the next update
  bool m_bConsumes = false;

private:
  // Returns S_OK so that each hook can simply return the result of logging.
  HRESULT Log(const std::string& strWhat) {
    g_Events.push_back(m_strName + " " + strWhat);
    return S_OK;
  }
  std::string m_strName;
};

class ModuleStack : public testing::Test {
protected:
  // The window must exist before SetNotifyWindow is called. The log is cleared last, so each test
  // starts from an empty list whatever earlier setup or tests recorded.
  void SetUp() override {
    m_hWnd = WindowTestSupport::CreateTestWindow("Module Notify", NotifyProc, 320, 240);
    ASSERT_NE(m_hWnd, nullptr);
    m_Manager.SetNotifyWindow(m_hWnd);
    for (LoggingModule* pModule : {&m_A, &m_B, &m_C}) pModule->SetModuleManager(&m_Manager);
    g_Events.clear();
  }
  void TearDown() override {
    // The stack is emptied while the notify window still exists, so no module is left registered
    // when the window and the modules go.
    m_Manager.RemoveAllModules();
    DestroyWindow(m_hWnd);
    WindowTestSupport::DrainMessages();
  }
  // Hands back everything logged so far and leaves the list empty, so the next expectation sees
  // only what happened after this call.
  std::vector<std::string> TakeEvents() { return std::exchange(g_Events, {}); }

  HWND m_hWnd = nullptr;
  // Declared before the modules, so the modules are destroyed first, in reverse declaration order,
  // while the manager still exists.
  XC_ModuleManager m_Manager;
  LoggingModule m_A{"A"};
  LoggingModule m_B{"B"};
  LoggingModule m_C{"C"};
};

}  // namespace

// A push calls OnLeaveTop on the old top before the new module's OnPush and OnBecomeTop. A pop
// calls OnLeaveTop and OnPop on the leaving module before OnBecomeTop on the one beneath. Each
// change ends with exactly one window message.
TEST_F(ModuleStack, PushAndPopCallTheHooksInOrderAndNotifyTheWindowEachTime) {
  EXPECT_EQ(m_A.PushModule(), S_OK);
  EXPECT_THAT(TakeEvents(), ElementsAre("A OnPush", "A OnBecomeTop", "0x600"));
  EXPECT_EQ(m_B.PushModule(), S_OK);
  EXPECT_THAT(TakeEvents(), ElementsAre("A OnLeaveTop", "B OnPush", "B OnBecomeTop", "0x600"));
  EXPECT_TRUE(m_B.IsTopModule());
  EXPECT_FALSE(m_A.IsTopModule());
  EXPECT_TRUE(m_A.IsInStack());

  EXPECT_EQ(m_B.PopModule(), S_OK);
  EXPECT_THAT(TakeEvents(), ElementsAre("B OnLeaveTop", "B OnPop", "A OnBecomeTop", "0x600"));
  EXPECT_FALSE(m_B.IsInStack());
  EXPECT_TRUE(m_A.IsTopModule());
  EXPECT_EQ(m_A.PopModule(), S_OK);
  EXPECT_THAT(TakeEvents(), ElementsAre("A OnLeaveTop", "A OnPop", "0x600"));
  EXPECT_EQ(m_Manager.GetModuleCount(), 0u);
}

// RemoveAllModules unwinds C, then B, then A, with the same two hooks per module as a pop, but
// posts no stack-changed message.
TEST_F(ModuleStack, RemoveAllTellsEveryModuleFromTheTopDownAndSendsNoMessage) {
  m_A.PushModule();
  m_B.PushModule();
  m_C.PushModule();
  TakeEvents();
  EXPECT_EQ(m_Manager.RemoveAllModules(), S_OK);
  EXPECT_THAT(TakeEvents(), ElementsAre("C OnLeaveTop", "C OnPop", "B OnLeaveTop", "B OnPop", "A OnLeaveTop", "A OnPop"));
  for (LoggingModule* pModule : {&m_A, &m_B, &m_C}) {
    EXPECT_FALSE(pModule->IsInStack());
    EXPECT_FALSE(pModule->IsTopModule());
  }
  EXPECT_EQ(m_Manager.GetModuleCount(), 0u);
}

TEST_F(ModuleStack, OnlyTheTopModuleMayBeRemoved) {
  TestSupport::ReportLog Log;
  m_A.PushModule();
  m_B.PushModule();
  TakeEvents();
  // Popping A while B is on top returns E_FAIL, writes the report checked below and changes
  // nothing: no hooks, no message, and both modules stay stacked.
  EXPECT_EQ(m_A.PopModule(), E_FAIL);
  EXPECT_THAT(Log.Text(), HasSubstr("移除模組失敗 要移除的模組不是最上層"));
  EXPECT_THAT(TakeEvents(), IsEmpty());
  EXPECT_EQ(m_Manager.GetModuleCount(), 2u);
  EXPECT_TRUE(m_B.IsTopModule());
  EXPECT_TRUE(m_A.IsInStack());

  EXPECT_EQ(m_Manager.RemoveModule(nullptr), E_FAIL);
  EXPECT_THAT(Log.Text(), HasSubstr("( pModuleObj ) failed"));
  m_Manager.RemoveAllModules();
  EXPECT_EQ(m_Manager.RemoveModule(&m_A), E_FAIL);  // empty stack
}

// A second push of a module already in the stack, and a pop of a module that is not in it, both
// return S_OK and produce neither hooks nor messages.
TEST_F(ModuleStack, PushingTwiceAndPoppingOutsideTheStackAreIgnored) {
  m_A.PushModule();
  TakeEvents();
  EXPECT_EQ(m_A.PushModule(), S_OK);
  EXPECT_EQ(m_B.PopModule(), S_OK);
  EXPECT_THAT(TakeEvents(), IsEmpty());
  EXPECT_EQ(m_Manager.GetModuleCount(), 1u);
}

TEST_F(ModuleStack, AModuleWithoutManagerIsReported) {
  TestSupport::ReportLog Log;
  LoggingModule Loose("Loose");
  // Neither a null manager nor a push without a manager is accepted, and the module stays outside
  // any stack.
  EXPECT_EQ(Loose.SetModuleManager(nullptr), E_FAIL);
  EXPECT_EQ(Loose.PushModule(), E_FAIL);
  EXPECT_THAT(Log.Text(), HasSubstr("( m_pModuleManager ) failed"));
  EXPECT_FALSE(Loose.IsInStack());
}

TEST_F(ModuleStack, AddModuleAdoptsAModuleOfAnotherManager) {
  XC_ModuleManager Other;
  LoggingModule Stray("S");
  Stray.SetModuleManager(&Other);
  EXPECT_EQ(m_Manager.AddModule(&Stray), S_OK);
  TakeEvents();
  EXPECT_EQ(Stray.PopModule(), S_OK);  // pops from the manager that adopted it
  EXPECT_THAT(TakeEvents(), ElementsAre("S OnLeaveTop", "S OnPop", "0x600"));
}

// After an update changes the stack, the manager goes on to update the new top with the same
// elapsed time. A's update pushes B, so B is updated at 0.25. B's update pushes C, so C is updated
// too. Each of the three is updated once in that frame.
TEST_F(ModuleStack, AnUpdateThatChangesTheStackUpdatesTheNewTopInTheSameFrame) {
  m_A.PushModule();
  m_A.m_OnUpdate = [&] { m_B.PushModule(); };
  m_B.m_OnUpdate = [&] { m_C.PushModule(); };
  TakeEvents();
  m_Manager.Update(0.25f);
  EXPECT_THAT(TakeEvents(), ElementsAre("A Update 0.250000", "A OnLeaveTop", "B OnPush", "B OnBecomeTop", "0x600",
                                        "B Update 0.250000", "B OnLeaveTop", "C OnPush", "C OnBecomeTop", "0x600",
                                        "C Update 0.250000"));
  // A dialog that closes itself hands the frame back to the module beneath.
  m_C.m_OnUpdate = [&] { m_C.PopModule(); };
  m_Manager.Update(0.5f);
  EXPECT_THAT(TakeEvents(), ElementsAre("C Update 0.500000", "C OnLeaveTop", "C OnPop", "B OnBecomeTop", "0x600",
                                        "B Update 0.500000"));
  m_Manager.RemoveAllModules();
  TakeEvents();
  // With an empty stack, an update reaches no module and logs nothing.
  m_Manager.Update(0.5f);
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

// Each row records a right press, then lets the current top change the stack during its update.
// The new top, updated in the same frame, must see the button as held but not as newly pressed.
TEST_F(ModuleStack, AModuleThatBecomesTopNeverReadsTheInputThatMadeItTop) {
  XC_MouseState Mouse;
  // The mouse state is reached through this global, which is put back to null at the end of the
  // test.
  g_pMouseStateObj = &Mouse;
  // Each row changes the stack on the frame's right press; the new top then reads the mouse.
  const struct {
    const char* szChange;
    std::function<void()> Change;
    LoggingModule* pNewTop;
  } Rows[] = {
      {"a push", [&] { m_B.PushModule(); }, &m_B},
      {"a pop", [&] { m_B.PopModule(); }, &m_A},
  };
  m_A.PushModule();
  for (const auto& Row : Rows) {
    Mouse.MsgProc(WM_RBUTTONDOWN, MK_RBUTTON, 0);
    // The top is A in the first row. In the second row it is B, because the first row left B on
    // top.
    static_cast<LoggingModule*>(m_Manager.GetTopModule())->m_OnUpdate = Row.Change;
    // Both flags start at the opposite of the expected value, so the expectations fail if the new
    // top is never updated.
    bool bReadPress = true;
    bool bReadHeld = false;
    Row.pNewTop->m_OnUpdate = [&] {
      bReadPress = Mouse.IsRButtonPressed();
      bReadHeld = Mouse.IsRButtonDown();
    };
    m_Manager.Update(0.1f);
    EXPECT_EQ(m_Manager.GetTopModule(), Row.pNewTop) << Row.szChange;
    EXPECT_FALSE(bReadPress) << Row.szChange << ": the press reached the new top";
    EXPECT_TRUE(bReadHeld) << Row.szChange << ": the button is still held";
    // The release and ClearEvents make the next row start from a fresh press.
    Mouse.MsgProc(WM_RBUTTONUP, 0, 0);
    Mouse.ClearEvents();
  }
  g_pMouseStateObj = nullptr;
}

TEST_F(ModuleStack, WindowMessagesGoToTheTopModuleOnly) {
  // With no module in the stack, the manager itself returns 1.
  EXPECT_EQ(m_Manager.MsgProc(m_hWnd, WM_KEYDOWN, 0, 0), 1);
  m_A.PushModule();
  m_B.PushModule();
  TakeEvents();
  EXPECT_EQ(m_Manager.MsgProc(m_hWnd, WM_KEYDOWN, 0, 0), 1);
  m_B.m_bConsumes = true;
  EXPECT_EQ(m_Manager.MsgProc(m_hWnd, WM_KEYUP, 0, 0), 0);
  // Only B, the top module, saw the messages: 256 and 257 are WM_KEYDOWN and WM_KEYUP, and B's
  // return value was passed back each time.
  EXPECT_THAT(TakeEvents(), ElementsAre("B MsgProc 256", "B MsgProc 257"));
}

TEST_F(ModuleStack, DrawingGoesUpFromTheLowestModuleThatShows) {
  struct Case {
    bool bA, bB, bC;  // see-through flags, C on top
    std::vector<std::string> Drawn;
  };
  // Drawing starts from the top and steps down while the module is see-through, then draws upward
  // from where it stopped. Row 2: C is opaque, so only C draws. Row 3: C is see-through and B is
  // not, so B and C draw. If every module is see-through, drawing starts at the bottom module A.
  const Case Cases[] = {
      {false, true, true, {"A Render", "B Render", "C Render"}},
      {false, true, false, {"C Render"}},
      {false, false, true, {"B Render", "C Render"}},
      {true, true, true, {"A Render", "B Render", "C Render"}},
  };
  m_A.PushModule();
  m_B.PushModule();
  m_C.PushModule();
  for (const Case& Each : Cases) {
    m_A.SetSeeThrough(Each.bA);
    m_B.SetSeeThrough(Each.bB);
    m_C.SetSeeThrough(Each.bC);
    TakeEvents();
    m_Manager.Render();
    EXPECT_EQ(TakeEvents(), Each.Drawn);
  }
  m_Manager.RemoveAllModules();
  TakeEvents();
  // With no module in the stack, Render draws nothing.
  m_Manager.Render();
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(ModuleStack, AModuleDestroyedInTheStackIsDropped) {
  m_A.PushModule();
  {
    LoggingModule Dialog("D");
    Dialog.SetModuleManager(&m_Manager);
    // Dialog is destroyed while it is still the top module; afterwards only A counts, A is top
    // again and the next update reaches A alone.
    Dialog.PushModule();
  }
  EXPECT_EQ(m_Manager.GetModuleCount(), 1u);
  EXPECT_TRUE(m_A.IsTopModule());
  TakeEvents();
  m_Manager.Update(0.1f);
  EXPECT_THAT(TakeEvents(), ElementsAre("A Update 0.100000"));
}

TEST_F(ModuleStack, AManagerGoneBeforeItsModulesLeavesThemOutOfAnyStack) {
  LoggingModule Survivor("S");
  {
    XC_ModuleManager Short;
    Survivor.SetModuleManager(&Short);
    // The manager is destroyed with Survivor still pushed, and the module then reports being in no
    // stack.
    Survivor.PushModule();
  }
  EXPECT_FALSE(Survivor.IsInStack());
  EXPECT_FALSE(Survivor.IsTopModule());
}
