// Windows for tests: one of a class of the test's own, an empty message queue afterwards, and
// input injected as the desktop would send it (the messages come when the queue is read).  Only
// Windows-shaped types here, so that engine and game tests reach the layer as the program does.
#pragma once

#include "Platform/Win32/Windows.h"

namespace WindowTestSupport {

// Registers the class (once) and opens a visible window of it at the top-left of the screen.
HWND CreateTestWindow(const char* szClassName, WNDPROC pfnProc, int nWidth, int nHeight);

// Takes every waiting message, WM_QUIT included.
void DrainMessages();
// Takes every waiting message and hands it to its window procedure.
void PumpMessages();

// A key by the desktop's own number for it (the USB usage, as SDL numbers its scancodes); for
// the layer's own tests of its key table.
void Key(int nScancode, bool bDown, bool bRepeat = false);
// A key by its DirectInput code (DIK_*).  False when the layer maps no key to that code.
bool DirectInputKey(DWORD dwKey, bool bDown);

// Mouse buttons as the desktop numbers them.
constexpr int kLeftButton = 1;
constexpr int kMiddleButton = 2;
constexpr int kRightButton = 3;

void Motion(int x, int y);
// The pointer to a point of the window's client area, as the desktop reports it in its own pixels
// (a full-screen window shows its client area stretched onto the screen).
void ClientMotion(HWND hWnd, int x, int y);
void Button(int nButton, bool bDown, int x, int y, int nClicks = 1);
void Wheel(int nNotches);
// The desktop moving the keyboard focus to or away from the window.
void Focus(HWND hWnd, bool bGained);

}  // namespace WindowTestSupport
