// The keys the layer knows: SDL scancode to Windows virtual key and PC scan code.
#pragma once

#include "Platform/Win32/Win32Types.h"

struct KeyInfo {
  int nScancode;  // SDL scancode
  BYTE byVirtualKey;  // as WM_KEYDOWN carries it (VK_SHIFT for either shift key)
  BYTE bySidedKey;    // left or right variant (VK_LSHIFT); the same as byVirtualKey otherwise
  BYTE byScanCode;    // set-1 scan code
  bool bExtended;     // E0-prefixed; DirectInput's code is the scan code plus 0x80
};

class KeyTable {
public:
  // Null for keys the layer does not map.
  static const KeyInfo* FromScancode(int nScancode);
  // DirectInput's key code (DIK_*) of a key.
  static BYTE DirectInputCode(const KeyInfo& Key) { return static_cast<BYTE>(Key.byScanCode | (Key.bExtended ? 0x80 : 0)); }
  // The character a key gives on a US layout, or 0 when it gives none.
  static char CharacterOf(BYTE byVirtualKey, bool bShift, bool bCapsLock, bool bControl);
  // Calls fn for every known key.
  template <class Fn>
  static void ForEach(Fn fn) {
    for (int i = 0; i < Count(); ++i) fn(At(i));
  }

private:
  static int Count();
  static const KeyInfo& At(int nIndex);
};
