// The key, button and pointer state the layer keeps from the events it translates.  SDL's own
// state arrays are not used: events pushed into SDL (as tests inject input) do not update them.
#pragma once

#include "Platform/Win32/KeyTable.h"
#include "Platform/Win32/Win32Geometry.h"

class InputState {
public:
  // Caps Lock toggles on each press.
  static void SetKey(const KeyInfo& Key, bool bDown);
  static bool IsKeyDown(int nScancode);
  // Generic (VK_SHIFT), sided (VK_LSHIFT) and mouse-button (VK_LBUTTON) codes.
  static bool IsVirtualKeyDown(int nVirtualKey);
  static bool IsCapsLockOn();
  // 256 bytes by DirectInput key code, 0x80 for a key that is down.
  static void GetDirectInputState(BYTE abyState[256]);

  // nButton: VK_LBUTTON, VK_RBUTTON or VK_MBUTTON.
  static void SetButton(int nButton, bool bDown);
  // The MK_* flags of the buttons and of Shift and Control.
  static WPARAM MouseKeyFlags();

  // Screen coordinates of the pointer.
  static void SetPointer(POINT ptScreen);
  static POINT GetPointer();

  // The window that has the keyboard: set when a window is created and by the desktop's focus
  // events, cleared when that window goes.  The serial counts every change of it, so a device
  // can tell that the focus went away and came back between two of its reads.
  static void SetFocusWindow(HWND hWnd);
  static HWND GetFocusWindow();
  static DWORD GetFocusSerial();

  // Everything up, Caps Lock off: a fresh start for tests.
  static void Reset();
};
