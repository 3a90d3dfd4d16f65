// Hooks for tests of code that uses the Direct3D stand-in: what OpenGL never does (losing the
// device, a 16-bit desktop) and what Direct3D gives no call for (the device cursor's pixels).
#pragma once

#include <vector>

#include "Platform/Direct3D9/D3D9.h"

class D3D9TestHooks {
public:
  // TestCooperativeLevel reports D3DERR_DEVICELOST nLostReports times, then
  // D3DERR_DEVICENOTRESET until the device is reset; Present reports D3DERR_DEVICELOST.
  static bool SimulateDeviceLoss(IDirect3DDevice9* pDevice, UINT nLostReports = 1);
  // How many times the device has been reset successfully.
  static UINT GetResetCount(IDirect3DDevice9* pDevice);
  // The desktop format GetAdapterDisplayMode reports; D3DFMT_UNKNOWN for the real one.
  static void OverrideDesktopFormat(D3DFORMAT Format);
  // Every draw call of the device from now on adds its primitive count to the log; null stops.
  static bool LogDraws(IDirect3DDevice9* pDevice, std::vector<UINT>* pLog);
  // The pixels of the device cursor (A8R8G8B8, top row first) with its size and hot spot.
  static bool GetDeviceCursor(IDirect3DDevice9* pDevice, std::vector<DWORD>* pPixels, SIZE* pSize, POINT* pHotSpot);
  // One pixel of the back buffer (A8R8G8B8), or 0 when out of range.
  static DWORD ReadBackBufferPixel(IDirect3DDevice9* pDevice, UINT x, UINT y);
  // The pixels of an area of the back buffer (A8R8G8B8, top row first); false when none are read.
  static bool ReadBackBuffer(IDirect3DDevice9* pDevice, const RECT& Area, DWORD* pPixels);
  // From now on every picture the device puts on its window (a frame or a video's picture while
  // no frame runs) keeps its pixel at window point (x, y), top row 0.
  static void WatchWindowPixel(IDirect3DDevice9* pDevice, int x, int y);
  // The pixel (A8R8G8B8) the window showed last and how many pictures it has shown since the watch began.
  static bool GetWatchedWindowPixel(IDirect3DDevice9* pDevice, DWORD* pdwPixel, UINT* pnShown);
};
