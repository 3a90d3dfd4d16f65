// The mouse as the game sees it, fed by the window's mouse messages.  Captured (full screen), the
// system cursor is hidden and pinned at the client point (400, 300), so every move message gives
// relative motion without limits; in a window the pointer moves freely and the game's cursor
// stands on its window point.  The game's cursor is kept in the 800 x 600 screen whatever the
// window's size (window pixels are scaled to the screen).  Button, wheel, move and hover events
// stay set until ClearEvents at the end of the frame.
#pragma once

#include "Platform/Win32/Windows.h"

class XC_MouseState {
public:
  XC_MouseState();
  virtual ~XC_MouseState();

  // Takes WM_MOUSEMOVE to WM_MOUSEWHEEL; ignores other messages.
  void MsgProc(UINT uMsg, WPARAM wParam, LPARAM lParam);
  // Hover tracking with the frame's time.
  void Update(float fElapsedTime);
  // Deltas and events go; positions, held buttons, the wheel total and hovering stay.
  void ClearEvents();
  // Captured: the cursor to the middle of the screen, the system cursor to the pinning point.  In
  // a window the pointer stays where the player left it and the cursor goes onto it.  Events go.
  void CenterCursor();
  // The cursor to a screen pixel (kept on the screen); captured, the system cursor to the pinning
  // point, in a window the pointer onto the cursor.  The events stay.
  void SetPosition(float fX, float fY);
  // Full screen captures the pointer; a window lets it go in and out.
  void SetCaptured(BOOL bCaptured) { m_bCaptured = bCaptured; }
  void SetMoved(BOOL bMoved);
  // A right click of this frame made by another input (Esc in battle); cleared with the events.
  void SetRButtonPressed(BOOL bPressed) { m_abPressed[MB_Right] = bPressed; }
  void SetSpeedFactor(float fSpeed) { m_fSpeed = fSpeed; }

  float GetX() const { return m_fX; }
  float GetY() const { return m_fY; }
  float GetDeltaX() const { return m_fDeltaX; }
  float GetDeltaY() const { return m_fDeltaY; }
  float GetWheel() const { return m_fWheel; }
  float GetWheelDelta() const { return m_fWheelDelta; }
  BOOL IsMoved() const { return m_bMoved; }
  BOOL IsRButtonDown() const { return m_abDown[MB_Right]; }
  BOOL IsLButtonDown() const { return m_abDown[MB_Left]; }
  BOOL IsMButtonDown() const { return m_abDown[MB_Middle]; }
  BOOL IsRButtonPressed() const { return m_abPressed[MB_Right]; }
  BOOL IsLButtonPressed() const { return m_abPressed[MB_Left]; }
  BOOL IsMButtonPressed() const { return m_abPressed[MB_Middle]; }
  BOOL IsRButtonReleased() const { return m_abReleased[MB_Right]; }
  BOOL IsLButtonReleased() const { return m_abReleased[MB_Left]; }
  BOOL IsMButtonReleased() const { return m_abReleased[MB_Middle]; }
  BOOL IsRButtonDblClk() const { return m_abDblClk[MB_Right]; }
  BOOL IsLButtonDblClk() const { return m_abDblClk[MB_Left]; }
  BOOL IsMButtonDblClk() const { return m_abDblClk[MB_Middle]; }
  BOOL IsHovering() const { return m_bHovering; }
  BOOL IsHoverBegin() const { return m_bHoverBegin; }
  BOOL IsHoverEnd() const { return m_bHoverEnd; }

private:
  enum XE_MouseButton { MB_Right = 0, MB_Left, MB_Middle, MB_Count };

  void OnMove(LPARAM lParam);
  void OnCapturedMove(LPARAM lParam);
  void OnPointerMove(LPARAM lParam);
  void OnButton(XE_MouseButton eButton, UINT uEvent);
  void TrackHover(float fElapsedTime);
  // The system cursor back to the pinning point of the main window.
  static void PinSystemCursor();
  // The cursor onto the pointer's window point.
  void FollowPointer();
  // The pointer onto the cursor's window point.
  void PlacePointer() const;

  float m_fSpeed;
  float m_fX;
  float m_fY;
  float m_fWheel;
  float m_fDeltaX;
  float m_fDeltaY;
  float m_fWheelDelta;
  BOOL m_bMoved;
  BOOL m_abDown[MB_Count];
  BOOL m_abPressed[MB_Count];
  BOOL m_abReleased[MB_Count];
  BOOL m_abDblClk[MB_Count];
  float m_fHoverTime;
  BOOL m_bHovering;
  BOOL m_bHoverEnd;
  BOOL m_bHoverBegin;
  float m_fHoverTimer;
  BOOL m_bCaptured;
};

extern XC_MouseState* g_pMouseStateObj;
