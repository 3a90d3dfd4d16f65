// The 32-bit device-independent bitmaps the fonts draw their characters into.
#pragma once

#include "Platform/Gdi/Gdi.h"

// Uncompressed 32 bits a pixel (0x00RRGGBB); a positive height gives bottom-up rows, a negative
// one top-down rows.  Null (and no bits) when it cannot be made.
HBITMAP XF_CreateDibSection32(HDC hDC, LONG lWidth, LONG lHeight, DWORD** ppBits);
