// Cursors: the shown cursor and its display count, the pointer position and confinement, and
// cursors built from bitmaps.
#pragma once

#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/Win32Geometry.h"

typedef HANDLE HCURSOR;

struct ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;
  HBITMAP hbmColor;
};
typedef ICONINFO* PICONINFO;

// Null hides the cursor.  Gives the previous cursor (null for the desktop's own arrow).
HCURSOR SetCursor(HCURSOR hCursor);
// The cursor shows while the count is 0 or more; gives the new count.
int ShowCursor(BOOL bShow);
// A rectangle keeps the pointer inside the main window; null lets it go.
BOOL ClipCursor(const RECT* lpRect);
// Screen coordinates, as the last events left the pointer.
BOOL GetCursorPos(LPPOINT lpPoint);
// Moves the pointer (within the main window), which then reports the move as WM_MOUSEMOVE.
BOOL SetCursorPos(int X, int Y);

// A black-and-white cursor from its AND and XOR planes (1-bit rows padded to 16 bits).
HCURSOR CreateCursor(HINSTANCE hInst, int xHotSpot, int yHotSpot, int nWidth, int nHeight, const void* pvANDPlane,
                     const void* pvXORPlane);
// Copies the bitmaps; fIcon FALSE makes a cursor.
HCURSOR CreateIconIndirect(PICONINFO piconinfo);
// Hands out copies of the cursor's bitmaps, which the caller deletes.
BOOL GetIconInfo(HCURSOR hIcon, PICONINFO piconinfo);
BOOL DestroyCursor(HCURSOR hCursor);
