// The global variable bag through which every part reaches the window, the device and a few
// per-frame values.  The application fills it; the constructor leaves everything empty but the
// identity matrix.
#pragma once

#include "Platform/Direct3D9/D3D9.h"
#include "Platform/D3DX/D3DX9Math.h"
#include "Platform/Win32/Windows.h"

class XC_GlobalVariable {
public:
  XC_GlobalVariable();
  virtual ~XC_GlobalVariable() = default;

  HWND g_hWnd;
  LPDIRECT3DDEVICE9 g_pD3DDevice;
  D3DCAPS9 g_D3DCaps;
  D3DSURFACE_DESC g_BackBufferDesc;
  D3DXMATRIX g_matIdentity;
  // Pi about the y axis: turns a picture to face the other way.
  D3DXMATRIX g_matRotation;
  // Uniform 0.008: pictures measured in pixels to world units.
  D3DXMATRIX g_matScaling;
  const char* g_szGamePath;
  // The frame's elapsed time as the game steps it: capped at 0.04 s, times the game's time scale.
  float g_fElapsedTime;
};

extern XC_GlobalVariable* g_pVar;

// The program's device; null while there is none.
inline IDirect3DDevice9* XF_Device() { return g_pVar ? g_pVar->g_pD3DDevice : nullptr; }
