// How tests and benchmarks make a device: with the application's own parameters, of their own
// size, presenting at once so that frame loops run at full speed; and with the application's
// own start-up states where they draw through the engine.
#pragma once

#include "GameProgram/D3DCommon/XC_D3DApplication.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/D3DCommon/XC_MyD3DApplication.h"
#include "GameProgram/DirectState/XC_DirectState.h"
#include "Platform/Direct3D9/D3D9.h"

namespace TestDevice {

inline D3DPRESENT_PARAMETERS Parameters(HWND hWnd, UINT nWidth, UINT nHeight) {
  D3DPRESENT_PARAMETERS Params = XC_D3DApplication::PresentationParameters(hWnd, TRUE, nWidth, nHeight, D3DFMT_X8R8G8B8);
  Params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  return Params;
}

// The application's start-up states recorded and sent to the device behind g_pVar.
inline void ApplyStartUpStates() {
  XC_MyD3DApplication::InitDeviceStates();
  g_pDirectState->ApplyAllStates();
}

// A device on the window, published in g_pVar with its capabilities, with the application's
// start-up states and a white material, so lit drawing shows the pictures' own colours.
inline HRESULT CreateEngineDevice(IDirect3D9* pD3D, HWND hWnd, UINT nWidth, UINT nHeight, IDirect3DDevice9** ppDevice) {
  D3DPRESENT_PARAMETERS Params = Parameters(hWnd, nWidth, nHeight);
  const HRESULT hr = pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hWnd, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                        &Params, ppDevice);
  if (FAILED(hr)) return hr;
  g_pVar->g_pD3DDevice = *ppDevice;
  (*ppDevice)->GetDeviceCaps(&g_pVar->g_D3DCaps);
  ApplyStartUpStates();
  D3DMATERIAL9 Material{};
  Material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
  Material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
  (*ppDevice)->SetMaterial(&Material);
  return hr;
}

}  // namespace TestDevice
