// A screen of the widgets' headless fixture that the tests drive by pointer: moves of any length
// (the mouse state takes relative motion from the window's middle, so a long move goes in steps),
// clicks and right clicks; with the cursor picture, the yes/no dialog for the screens' questions,
// and a game object whose window messages reach the test window.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>

#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/XC_Game.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "tests/Code/Ui/WidgetFixture.h"

namespace WidgetTest {

// A point of the screen, centre-origin, y up.
struct Point {
  float fX, fY;
};

// The game object of a test: what it posts goes to the test window.
class TestGame : public XC_Game {
public:
  void SetWindow(HWND hWnd) { m_hWnd = hWnd; }
};

class PointerScreenTest : public WidgetScreenTest {
protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    m_pOldMouseObj = g_pMouseObj;
    g_pMouseObj = &m_Cursor;
    // Modules take the screen camera as they are made.
    m_pDialog = std::make_unique<XC_DialogAskYesNo>();
    ASSERT_EQ(m_pDialog->Initiate(&m_Modules), S_OK);
    g_pDialogAskYesNo = m_pDialog.get();
  }
  // The modules of the test are gone from the stack before the dialog goes.
  void TearDown() override {
    m_Modules.RemoveAllModules();
    m_pDialog->Finish();
    m_pDialog.reset();
    g_pDialogAskYesNo = nullptr;
    g_pMouseObj = m_pOldMouseObj;
    WidgetScreenTest::TearDown();
  }

  void Glide(const Point& To) {
    for (;;) {
      const float fDX = 400.0f + To.fX - m_Mouse.GetX();
      const float fDY = 300.0f - To.fY - m_Mouse.GetY();
      if (std::abs(fDX) < 1.0f && std::abs(fDY) < 1.0f) return;
      MoveTo(m_Mouse.GetX() + std::clamp(fDX, -200.0f, 200.0f), m_Mouse.GetY() + std::clamp(fDY, -150.0f, 150.0f));
      WindowTestSupport::PumpMessages();
    }
  }
  // Move, press in one frame of the module stack, release in the next.
  void Click(const Point& At) {
    Glide(At);
    PressAndRelease();
  }

  XC_Mouse m_Cursor;
  std::unique_ptr<XC_DialogAskYesNo> m_pDialog;

private:
  XC_Mouse* m_pOldMouseObj = nullptr;
};

}  // namespace WidgetTest
