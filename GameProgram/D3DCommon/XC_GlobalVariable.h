// temp: stand-in for the global variable bag until it lands.
#pragma once

#include "Platform/D3D9.h"
#include "Platform/D3DX9Math.h"
#include "Platform/Windows.h"

class XC_GlobalVariable {
public:
  XC_GlobalVariable();
  virtual ~XC_GlobalVariable() = default;
  HWND g_hWnd = nullptr;
  IDirect3DDevice9* g_pD3DDevice = nullptr;
  D3DCAPS9 g_D3DCaps = {};
  D3DXMATRIX g_matIdentity;
  float g_fElapsedTime = 0.0f;
};

extern XC_GlobalVariable* g_pVar;
