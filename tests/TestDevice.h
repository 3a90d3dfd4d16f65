// How tests and benchmarks make a device: with the application's own parameters, of their own
// size, presenting at once so that frame loops run at full speed; and with the application's
// own start-up states where they draw through the engine.
#pragma once

#include "GameProgram/D3DCommon/XC_D3DApplication.h"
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

}  // namespace TestDevice
