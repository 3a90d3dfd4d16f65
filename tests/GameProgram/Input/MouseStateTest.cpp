#include <gtest/gtest.h>

#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "Platform/Win32/InputState.h"
#include "tests/WindowTestSupport.h"

using namespace WindowTestSupport;

namespace {

XC_MouseState* g_pTestMouse = nullptr;

// Hands the mouse messages to the mouse state, as the game's window procedure does.
LRESULT MouseWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg >= WM_MOUSEMOVE && uMsg <= WM_MOUSEWHEEL && g_pTestMouse) g_pTestMouse->MsgProc(uMsg, wParam, lParam);
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

class MouseState : public testing::Test {
protected:
  void SetUp() override { OpenWindow(800, 600); }
  void TearDown() override { CloseWindow(); }

  void OpenWindow(int nWidth, int nHeight) {
    InputState::Reset();
    m_hWnd = WindowTestSupport::CreateTestWindow("Mouse Window", MouseWindowProc, nWidth, nHeight);
    ASSERT_NE(m_hWnd, nullptr);
    g_pVar->g_hWnd = m_hWnd;
    g_pTestMouse = &m_Mouse;
    PumpMessages();
    m_Mouse.CenterCursor();
    PumpMessages();
    m_Mouse.ClearEvents();
  }
  void CloseWindow() {
    g_pTestMouse = nullptr;
    g_pVar->g_hWnd = nullptr;
    DestroyWindow(m_hWnd);
    WindowTestSupport::DrainMessages();
    InputState::Reset();
  }
  // The frame's messages, then the frame's update; the caller looks, then ends the frame.
  void Frame(float fElapsedTime = 0.02f) {
    m_Mouse.ClearEvents();
    PumpMessages();
    m_Mouse.Update(fElapsedTime);
  }

  HWND m_hWnd = nullptr;
  XC_MouseState m_Mouse;
};

}  // namespace

TEST_F(MouseState, MovesAreRelativeToThePinnedPointAndHeldInsideTheScreen) {
  EXPECT_FLOAT_EQ(m_Mouse.GetX(), 400.0f);
  EXPECT_FLOAT_EQ(m_Mouse.GetY(), 300.0f);
  struct MoveCase {
    int x, y;  // where the pointer went in the window
    float fX, fY, fDeltaX, fDeltaY;
    BOOL bMoved;
  };
  const MoveCase Moves[] = {
      {450, 250, 450.0f, 250.0f, 50.0f, -50.0f, TRUE},
      {400, 300, 450.0f, 250.0f, 0.0f, 0.0f, FALSE},  // the pinning point itself changes nothing
      {0, 300, 50.0f, 250.0f, -400.0f, 0.0f, TRUE},
      {0, 300, 0.0f, 250.0f, -400.0f, 0.0f, TRUE},  // held at the left edge
      {410, 300, 10.0f, 250.0f, 10.0f, 0.0f, TRUE},  // and back from 0 at once
      {799, 599, 409.0f, 549.0f, 399.0f, 299.0f, TRUE},
      {799, 599, 800.0f, 600.0f, 399.0f, 299.0f, TRUE},
  };
  for (const MoveCase& Each : Moves) {
    Motion(Each.x, Each.y);
    Frame();
    EXPECT_FLOAT_EQ(m_Mouse.GetX(), Each.fX) << Each.x << "," << Each.y;
    EXPECT_FLOAT_EQ(m_Mouse.GetY(), Each.fY) << Each.x << "," << Each.y;
    EXPECT_FLOAT_EQ(m_Mouse.GetDeltaX(), Each.fDeltaX);
    EXPECT_FLOAT_EQ(m_Mouse.GetDeltaY(), Each.fDeltaY);
    EXPECT_EQ(m_Mouse.IsMoved(), Each.bMoved);
  }
  POINT ptCursor{};
  GetCursorPos(&ptCursor);
  ScreenToClient(m_hWnd, &ptCursor);
  EXPECT_EQ(ptCursor.x, 400);
  EXPECT_EQ(ptCursor.y, 300);
}

TEST_F(MouseState, ButtonsSetTheirEventsUntilTheFrameEnds) {
  Button(kLeftButton, true, 400, 300);
  Frame();
  EXPECT_TRUE(m_Mouse.IsLButtonPressed());
  EXPECT_TRUE(m_Mouse.IsLButtonDown());
  EXPECT_FALSE(m_Mouse.IsLButtonReleased());
  EXPECT_FALSE(m_Mouse.IsRButtonDown());
  Frame();
  EXPECT_FALSE(m_Mouse.IsLButtonPressed());
  EXPECT_TRUE(m_Mouse.IsLButtonDown());

  // Two clicks between frames: pressed and released once each, the button up again.
  Button(kLeftButton, false, 400, 300);
  Button(kLeftButton, true, 400, 300);
  Button(kLeftButton, false, 400, 300);
  Button(kRightButton, true, 400, 300);
  Button(kMiddleButton, true, 400, 300);
  Button(kMiddleButton, false, 400, 300);
  Frame();
  EXPECT_TRUE(m_Mouse.IsLButtonPressed());
  EXPECT_TRUE(m_Mouse.IsLButtonReleased());
  EXPECT_FALSE(m_Mouse.IsLButtonDown());
  EXPECT_TRUE(m_Mouse.IsRButtonPressed());
  EXPECT_TRUE(m_Mouse.IsRButtonDown());
  EXPECT_TRUE(m_Mouse.IsMButtonPressed());
  EXPECT_TRUE(m_Mouse.IsMButtonReleased());
  EXPECT_FALSE(m_Mouse.IsMButtonDown());

  // The window class has no double clicks; a double-click message still counts without touching the held flag.
  m_Mouse.ClearEvents();
  SendMessageA(m_hWnd, WM_RBUTTONDBLCLK, MK_RBUTTON, MAKELPARAM(400, 300));
  EXPECT_TRUE(m_Mouse.IsRButtonDblClk());
  EXPECT_TRUE(m_Mouse.IsRButtonDown());
  EXPECT_FALSE(m_Mouse.IsLButtonDblClk());
  m_Mouse.ClearEvents();
  EXPECT_FALSE(m_Mouse.IsRButtonDblClk());
  EXPECT_TRUE(m_Mouse.IsRButtonDown());
}

TEST_F(MouseState, TheWheelGivesNotchesOf120) {
  Button(kLeftButton, true, 400, 300);
  Wheel(-1);
  Frame();
  EXPECT_FLOAT_EQ(m_Mouse.GetWheelDelta(), -120.0f);
  Wheel(2);
  Frame();
  EXPECT_FLOAT_EQ(m_Mouse.GetWheelDelta(), 240.0f);
  EXPECT_FLOAT_EQ(m_Mouse.GetWheel(), 120.0f);
  Frame();
  EXPECT_FLOAT_EQ(m_Mouse.GetWheelDelta(), 0.0f);
  EXPECT_FLOAT_EQ(m_Mouse.GetWheel(), 120.0f);
}

TEST_F(MouseState, HoverBeginsOnceAfterHalfASecondStillAndEndsWithTheNextMove) {
  Frame(0.3f);
  EXPECT_FALSE(m_Mouse.IsHovering());
  Frame(0.2f);
  EXPECT_TRUE(m_Mouse.IsHovering());
  EXPECT_TRUE(m_Mouse.IsHoverBegin());
  Frame(1.0f);
  EXPECT_TRUE(m_Mouse.IsHovering());
  EXPECT_FALSE(m_Mouse.IsHoverBegin());
  Motion(420, 300);
  Frame(0.3f);
  EXPECT_FALSE(m_Mouse.IsHovering());
  EXPECT_TRUE(m_Mouse.IsHoverEnd());
  Frame(0.3f);
  EXPECT_FALSE(m_Mouse.IsHoverEnd());
  EXPECT_FALSE(m_Mouse.IsHovering());  // the timer started again at the move
  Frame(0.2f);
  EXPECT_TRUE(m_Mouse.IsHoverBegin());
  m_Mouse.ClearEvents();
  m_Mouse.SetMoved(TRUE);
  EXPECT_TRUE(m_Mouse.IsHoverEnd());
}

TEST_F(MouseState, MotionOverAWindowOfAnotherSizeIsScaledToTheScreen) {
  CloseWindow();
  OpenWindow(1600, 1200);
  Motion(800, 900);  // 400 and 600 window pixels from the pinning point
  Frame();
  EXPECT_FLOAT_EQ(m_Mouse.GetDeltaX(), 200.0f);
  EXPECT_FLOAT_EQ(m_Mouse.GetDeltaY(), 300.0f);
  EXPECT_FLOAT_EQ(m_Mouse.GetX(), 600.0f);
  EXPECT_FLOAT_EQ(m_Mouse.GetY(), 600.0f);
  Motion(0, 0);
  Frame();
  EXPECT_FLOAT_EQ(m_Mouse.GetX(), 400.0f);
  EXPECT_FLOAT_EQ(m_Mouse.GetY(), 450.0f);
}

// In a window the pointer is free: the cursor stands on it, nothing moves it back, and a scene
// change leaves both where they are.
TEST_F(MouseState, InAWindowTheCursorFollowsThePointerWhichStaysFree) {
  m_Mouse.SetCaptured(FALSE);
  const auto PointerInWindow = [this] {
    POINT ptPointer{};
    GetCursorPos(&ptPointer);
    ScreenToClient(m_hWnd, &ptPointer);
    return ptPointer;
  };
  struct MoveCase {
    int x, y;  // where the pointer went in the window
    float fX, fY, fDeltaX, fDeltaY;
    BOOL bMoved;
  };
  const MoveCase Moves[] = {
      {120, 80, 120.0f, 80.0f, -280.0f, -220.0f, TRUE},
      {120, 80, 120.0f, 80.0f, 0.0f, 0.0f, FALSE},  // the same point is no move
      {400, 300, 400.0f, 300.0f, 280.0f, 220.0f, TRUE},  // the middle is a point like any other
      {-30, 650, 0.0f, 600.0f, -400.0f, 300.0f, TRUE},  // dragged out of the window: held at the edge
      {799, 5, 799.0f, 5.0f, 799.0f, -595.0f, TRUE},
  };
  for (const MoveCase& Each : Moves) {
    Motion(Each.x, Each.y);
    Frame();
    EXPECT_FLOAT_EQ(m_Mouse.GetX(), Each.fX) << Each.x << "," << Each.y;
    EXPECT_FLOAT_EQ(m_Mouse.GetY(), Each.fY) << Each.x << "," << Each.y;
    EXPECT_FLOAT_EQ(m_Mouse.GetDeltaX(), Each.fDeltaX) << Each.x << "," << Each.y;
    EXPECT_FLOAT_EQ(m_Mouse.GetDeltaY(), Each.fDeltaY) << Each.x << "," << Each.y;
    EXPECT_EQ(m_Mouse.IsMoved(), Each.bMoved) << Each.x << "," << Each.y;
    const POINT ptPointer = PointerInWindow();
    EXPECT_EQ(ptPointer.x, Each.x) << "the pointer is not pinned";
    EXPECT_EQ(ptPointer.y, Each.y) << "the pointer is not pinned";
  }

  // A new scene takes the cursor where the pointer is, not to the middle.
  Motion(650, 420);
  Frame();
  m_Mouse.CenterCursor();
  PumpMessages();
  EXPECT_FLOAT_EQ(m_Mouse.GetX(), 650.0f);
  EXPECT_FLOAT_EQ(m_Mouse.GetY(), 420.0f);
  EXPECT_FALSE(m_Mouse.IsMoved());
  EXPECT_EQ(PointerInWindow().x, 650);
  EXPECT_EQ(PointerInWindow().y, 420);

  // A cursor the game places takes the pointer with it, so the next move goes on from there.
  m_Mouse.SetPosition(210.0f, 140.0f);
  Frame();
  EXPECT_EQ(PointerInWindow().x, 210);
  EXPECT_EQ(PointerInWindow().y, 140);
  EXPECT_FALSE(m_Mouse.IsMoved());
  Motion(215, 140);
  Frame();
  EXPECT_FLOAT_EQ(m_Mouse.GetX(), 215.0f);
  EXPECT_FLOAT_EQ(m_Mouse.GetDeltaX(), 5.0f);
}

TEST_F(MouseState, InAWindowOfAnotherSizeThePointerIsScaledToTheScreen) {
  CloseWindow();
  OpenWindow(1600, 1200);
  m_Mouse.SetCaptured(FALSE);
  Motion(800, 900);
  Frame();
  EXPECT_FLOAT_EQ(m_Mouse.GetX(), 400.0f);
  EXPECT_FLOAT_EQ(m_Mouse.GetY(), 450.0f);
  m_Mouse.SetPosition(100.0f, 50.0f);
  POINT ptPointer{};
  GetCursorPos(&ptPointer);
  ScreenToClient(m_hWnd, &ptPointer);
  EXPECT_EQ(ptPointer.x, 200);
  EXPECT_EQ(ptPointer.y, 100);
}
