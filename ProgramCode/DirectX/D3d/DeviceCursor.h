// Turns a Windows cursor into the Direct3D device's cursor.
#pragma once

#include "Platform/Direct3D9/D3D9.h"
#include "Platform/Win32/Windows.h"

// 0, or 0x80004005 on any failure (the device cursor is then unchanged).  bAddWatermark marks
// the top-left corner with a small pattern, to tell the device cursor from the system's.
HRESULT SetDeviceCursor(IDirect3DDevice9* pDevice, HCURSOR hCursor, BOOL bAddWatermark);
