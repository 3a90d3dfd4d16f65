// Which cursor SDL shows: the Windows cursor with its display count, or the device cursor of
// the Direct3D stand-in while the device shows it.
#pragma once

#include "Platform/Win32/Win32Cursor.h"

struct SDL_Cursor;

class CursorState {
public:
  static HCURSOR SetCursor(HCURSOR hCursor, SDL_Cursor* pSdlCursor);
  static int ShowCursor(BOOL bShow);
  // A destroyed cursor that was shown gives way to the desktop's arrow.
  static void Forget(HCURSOR hCursor);
  // Takes the cursor and frees the one it replaces.
  static void SetDeviceCursor(SDL_Cursor* pCursor);
  // Gives whether the device cursor was shown before.
  static BOOL ShowDeviceCursor(BOOL bShow);
  // The desktop's arrow shown and the device cursor hidden: a fresh start for tests.
  static void Reset();

private:
  static void Apply();
};
