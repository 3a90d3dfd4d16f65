/*
 * Turns the window's mouse messages into the game's cursor position on an 800 x 600 screen, plus
 * button and wheel events and a hover state. MsgProc feeds the handlers as messages arrive, Update
 * advances hover with the frame's time, and ClearEvents at the end of the frame drops the
 * one-frame events. When captured, each move is measured from the client point (400, 300) and the
 * system cursor is put back there; otherwise the cursor follows the pointer, scaled from the
 * client size. Every call that reads or moves the system cursor uses the main window in g_pVar.
 */
#include "GameProgram/Input/XC_MouseState.h"

#include <cmath>

#include "GameProgram/D3DCommon/XC_GlobalVariable.h"

XC_MouseState* g_pMouseStateObj = nullptr;

namespace {

constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 600.0f;
constexpr LONG kPinX = 400;
constexpr LONG kPinY = 300;

// Keeps a value in [0, fMax]; with fMax 800, 850 gives 800 and -3 gives 0.
float Clamp(float fValue, float fMax) { return fValue < 0.0f ? 0.0f : (fValue > fMax ? fMax : fValue); }

// Window pixels to screen units: 1 for an 800 x 600 client area.
void ScreenScale(float* pfScaleX, float* pfScaleY) {
  RECT rcClient{};
  // A failed query or an empty client area falls back to scale 1, so the divisions below never see
  // zero.
  if (!GetClientRect(g_pVar->g_hWnd, &rcClient) || rcClient.right <= 0 || rcClient.bottom <= 0) {
    *pfScaleX = *pfScaleY = 1.0f;
    return;
  }
  *pfScaleX = kScreenWidth / static_cast<float>(rcClient.right);
  *pfScaleY = kScreenHeight / static_cast<float>(rcClient.bottom);
}

// A point of the window to screen units, kept on the screen.
void WindowToScreen(int nX, int nY, float* pfX, float* pfY) {
  float fScaleX = 1.0f;
  float fScaleY = 1.0f;
  // For example, in a 1600 x 1200 client the scale is 0.5, so window point (800, 600) becomes
  // screen point (400, 300).
  ScreenScale(&fScaleX, &fScaleY);
  *pfX = Clamp(static_cast<float>(nX) * fScaleX, kScreenWidth);
  *pfY = Clamp(static_cast<float>(nY) * fScaleY, kScreenHeight);
}

}  // namespace

XC_MouseState::XC_MouseState()
    : m_fSpeed(1.0f),
      m_fX(0.0f),
      m_fY(0.0f),
      m_fWheel(0.0f),
      m_fDeltaX(0.0f),
      m_fDeltaY(0.0f),
      m_fWheelDelta(0.0f),
      m_bMoved(FALSE),
      m_abDown{},
      m_abPressed{},
      m_abReleased{},
      m_abDblClk{},
      m_fHoverTime(0.5f),
      m_bHovering(FALSE),
      m_bHoverEnd(FALSE),
      m_bHoverBegin(FALSE),
      m_fHoverTimer(0.0f),
      m_bCaptured(TRUE) {}

XC_MouseState::~XC_MouseState() = default;

void XC_MouseState::MsgProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_MOUSEMOVE) {
    OnMove(lParam);
  } else if (uMsg >= WM_LBUTTONDOWN && uMsg <= WM_MBUTTONDBLCLK) {
    // Down, up and double click of the left, then the right, then the middle button.
    static const XE_MouseButton s_aeButtons[] = {MB_Left, MB_Right, MB_Middle};
    // The messages run down, up, double click for each button, in the order left, right, middle.
    // So index / 3 picks the button and index % 3 the event. For example, WM_RBUTTONUP gives index
    // 4, so button 1 (right) and event 1 (up).
    const UINT uIndex = uMsg - WM_LBUTTONDOWN;
    OnButton(s_aeButtons[uIndex / 3], uIndex % 3);
  } else if (uMsg == WM_MOUSEWHEEL) {
    // The delta is the signed value from the message, where one notch is 120 by the platform's
    // convention. m_fWheel keeps the running total, which ClearEvents does not reset.
    m_fWheelDelta = static_cast<float>(GET_WHEEL_DELTA_WPARAM(wParam));
    m_fWheel += m_fWheelDelta;
  }
}

void XC_MouseState::OnMove(LPARAM lParam) {
  if (m_bCaptured) {
    OnCapturedMove(lParam);
  } else {
    OnPointerMove(lParam);
  }
  // The system cursor is hidden on every move message, in either mode.
  SetCursor(nullptr);
}

// Motion from the pinning point, the pointer pinned again.
void XC_MouseState::OnCapturedMove(LPARAM lParam) {
  // For example, a message at (410, 295) gives (10, -5), while a message at the pin itself gives
  // (0, 0) and changes nothing.
  const int nDX = static_cast<int>(LOWORD(lParam)) - kPinX;
  const int nDY = static_cast<int>(HIWORD(lParam)) - kPinY;
  if (nDX == 0 && nDY == 0) return;
  float fScaleX = 1.0f;
  float fScaleY = 1.0f;
  ScreenScale(&fScaleX, &fScaleY);
  // Speed scales the move before clamping, so at speed 2 a 10-pixel move in an 800-wide client
  // moves the cursor 20 units.
  m_fDeltaX = static_cast<float>(nDX) * fScaleX * m_fSpeed;
  m_fDeltaY = static_cast<float>(nDY) * fScaleY * m_fSpeed;
  m_fX = Clamp(m_fX + m_fDeltaX, kScreenWidth);
  m_fY = Clamp(m_fY + m_fDeltaY, kScreenHeight);
  // Re-pinning after each real move means the next message is again measured from (400, 300).
  PinSystemCursor();
  m_bMoved = TRUE;
}

// The cursor on the pointer's window point; a pointer held outside the window (a button down)
// gives negative or too large points, which end at the screen's edge.
void XC_MouseState::OnPointerMove(LPARAM lParam) {
  float fX = 0.0f;
  float fY = 0.0f;
  WindowToScreen(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), &fX, &fY);
  if (fX == m_fX && fY == m_fY) return;
  // Unlike the captured path, the position itself is not scaled by speed; only the reported delta
  // is.
  m_fDeltaX = (fX - m_fX) * m_fSpeed;
  m_fDeltaY = (fY - m_fY) * m_fSpeed;
  m_fX = fX;
  m_fY = fY;
  m_bMoved = TRUE;
}

// uEvent: 0 down, 1 up, 2 double click.
void XC_MouseState::OnButton(XE_MouseButton eButton, UINT uEvent) {
  switch (uEvent) {
    case 0:
      m_abDown[eButton] = TRUE;
      m_abPressed[eButton] = TRUE;
      return;
    case 1:
      m_abDown[eButton] = FALSE;
      m_abReleased[eButton] = TRUE;
      return;
    default:
      m_abDblClk[eButton] = TRUE;
      return;
  }
}

void XC_MouseState::Update(float fElapsedTime) { TrackHover(fElapsedTime); }

void XC_MouseState::ClearEvents() {
  m_fDeltaX = m_fDeltaY = m_fWheelDelta = 0.0f;
  m_bMoved = FALSE;
  for (int i = 0; i < MB_Count; ++i) m_abPressed[i] = m_abReleased[i] = m_abDblClk[i] = FALSE;
  m_bHoverBegin = m_bHoverEnd = FALSE;
}

void XC_MouseState::CenterCursor() {
  if (m_bCaptured) {
    // The centre of the screen is the same point as the pin.
    SetPosition(kScreenWidth / 2.0f, kScreenHeight / 2.0f);
  } else {
    FollowPointer();
  }
  // Every event of the frame so far is dropped, including any move made before the call.
  ClearEvents();
}

void XC_MouseState::SetPosition(float fX, float fY) {
  m_fX = Clamp(fX, kScreenWidth);
  m_fY = Clamp(fY, kScreenHeight);
  if (m_bCaptured) {
    PinSystemCursor();
  } else {
    PlacePointer();
  }
}

void XC_MouseState::SetMoved(BOOL bMoved) {
  m_bMoved = bMoved;
  // Running TrackHover with zero time lets a forced move end hovering at once, without advancing
  // the timer.
  TrackHover(0.0f);
}

// Any move ends hovering, raising HoverEnd once, and restarts the timer. After m_fHoverTime with
// no moves, HoverBegin is raised once and hovering holds until the next move. For example, with
// the default 0.5 and frames of 0.2, hovering begins on the third still frame, when the timer
// reaches 0.6.
void XC_MouseState::TrackHover(float fElapsedTime) {
  if (m_bMoved) {
    if (m_bHovering) {
      m_bHovering = FALSE;
      m_bHoverEnd = TRUE;
    }
    m_fHoverTimer = 0.0f;
    return;
  }
  if (m_bHovering) return;
  m_fHoverTimer += fElapsedTime;
  if (m_fHoverTimer >= m_fHoverTime) {
    m_bHovering = TRUE;
    m_bHoverBegin = TRUE;
  }
}

void XC_MouseState::PinSystemCursor() {
  POINT ptPin{kPinX, kPinY};
  // If the point cannot be converted, the system cursor stays where it is.
  if (ClientToScreen(g_pVar->g_hWnd, &ptPin)) SetCursorPos(ptPin.x, ptPin.y);
}

void XC_MouseState::FollowPointer() {
  POINT ptPointer{};
  if (GetCursorPos(&ptPointer) && ScreenToClient(g_pVar->g_hWnd, &ptPointer))
    WindowToScreen(ptPointer.x, ptPointer.y, &m_fX, &m_fY);
}

void XC_MouseState::PlacePointer() const {
  float fScaleX = 1.0f;
  float fScaleY = 1.0f;
  ScreenScale(&fScaleX, &fScaleY);
  // This is the inverse of ScreenScale: screen x 400 in a 1600-wide client becomes window pixel
  // 800, rounded to the nearest pixel.
  POINT ptPointer{static_cast<LONG>(std::lround(m_fX / fScaleX)), static_cast<LONG>(std::lround(m_fY / fScaleY))};
  if (ClientToScreen(g_pVar->g_hWnd, &ptPointer)) SetCursorPos(ptPointer.x, ptPointer.y);
}
