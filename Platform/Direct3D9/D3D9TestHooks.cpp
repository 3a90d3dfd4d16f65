/*
 * Gives tests access to GLDevice9 features that the IDirect3DDevice9 interface lacks. Each hook
 * checks with dynamic_cast that the device is the layer's own GLDevice9. If not, it returns false
 * or 0 or does nothing; otherwise it forwards to the matching GLDevice9 method.
 * OverrideDesktopFormat is the exception: it acts on GLDirect3D9 for the whole process rather than
 * on one device.
 */
#include "Platform/Direct3D9/D3D9TestHooks.h"

#include "Platform/Direct3D9/GLDevice9.h"
#include "Platform/Direct3D9/GLDirect3D9.h"

bool D3D9TestHooks::SimulateDeviceLoss(IDirect3DDevice9* pDevice, UINT nLostReports) {
  GLDevice9* pGLDevice = dynamic_cast<GLDevice9*>(pDevice);
  if (!pGLDevice) return false;
  pGLDevice->SimulateDeviceLoss(nLostReports);
  return true;
}

UINT D3D9TestHooks::GetResetCount(IDirect3DDevice9* pDevice) {
  GLDevice9* pGLDevice = dynamic_cast<GLDevice9*>(pDevice);
  // 0 is returned both for a device never reset and for one that is not a GLDevice9.
  return pGLDevice ? pGLDevice->GetResetCount() : 0;
}

void D3D9TestHooks::OverrideDesktopFormat(D3DFORMAT Format) { GLDirect3D9::OverrideDesktopFormat(Format); }

bool D3D9TestHooks::LogDraws(IDirect3DDevice9* pDevice, std::vector<UINT>* pLog) {
  GLDevice9* pGLDevice = dynamic_cast<GLDevice9*>(pDevice);
  if (!pGLDevice) return false;
  pGLDevice->LogDraws(pLog);
  return true;
}

bool D3D9TestHooks::GetDeviceCursor(IDirect3DDevice9* pDevice, std::vector<DWORD>* pPixels, SIZE* pSize,
                                    POINT* pHotSpot) {
  GLDevice9* pGLDevice = dynamic_cast<GLDevice9*>(pDevice);
  // An empty cursor image counts as no cursor set, and on false the outputs are left untouched.
  if (!pGLDevice || pGLDevice->CursorPixels().empty()) return false;
  *pPixels = pGLDevice->CursorPixels();
  *pSize = pGLDevice->CursorSize();
  *pHotSpot = pGLDevice->CursorHotSpot();
  return true;
}

DWORD D3D9TestHooks::ReadBackBufferPixel(IDirect3DDevice9* pDevice, UINT x, UINT y) {
  DWORD dwPixel = 0;
  // Reads a one-pixel rectangle, x to x + 1 by y to y + 1. A failed read returns 0, the same value
  // as a pixel whose bytes are all zero.
  ReadBackBuffer(pDevice, RECT{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + 1), static_cast<LONG>(y + 1)},
                 &dwPixel);
  return dwPixel;
}

bool D3D9TestHooks::ReadBackBuffer(IDirect3DDevice9* pDevice, const RECT& Area, DWORD* pPixels) {
  GLDevice9* pGLDevice = dynamic_cast<GLDevice9*>(pDevice);
  return pGLDevice && SUCCEEDED(pGLDevice->ReadBackBuffer(Area, pPixels));
}

void D3D9TestHooks::WatchWindowPixel(IDirect3DDevice9* pDevice, int x, int y) {
  // A device that is not a GLDevice9 is ignored without any report.
  if (GLDevice9* pGLDevice = dynamic_cast<GLDevice9*>(pDevice)) pGLDevice->WatchWindowPixel(x, y);
}

bool D3D9TestHooks::GetWatchedWindowPixel(IDirect3DDevice9* pDevice, DWORD* pdwPixel, UINT* pnShown) {
  GLDevice9* pGLDevice = dynamic_cast<GLDevice9*>(pDevice);
  // Null outputs are refused here, before the device is asked.
  if (!pGLDevice || !pdwPixel || !pnShown) return false;
  pGLDevice->GetWatchedWindowPixel(pdwPixel, pnShown);
  return true;
}
