// A screen of the widgets' headless fixture that the tests drive by pointer: moves of any length
// (the mouse state takes relative motion from the window's middle, so a long move goes in steps),
// clicks, right clicks, and a game object whose window messages reach the test window.
#pragma once

#include <algorithm>
#include <cmath>

#include "Code/XC_Game.h"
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
    StackFrame();
    LeftButton(true);
    StackFrame();
    LeftButton(false);
    StackFrame();
  }
  void RightClick() {
    RightButton(true);
    StackFrame();
    RightButton(false);
    StackFrame();
  }
};

}  // namespace WidgetTest
