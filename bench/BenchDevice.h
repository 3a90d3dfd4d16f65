// The Direct3D side of a benchmark: a window and a device behind g_pVar with the engine's start-up
// states and identity view and projection.  pDevice stays null when no device can be made.
#pragma once

#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/DirectState/XC_DirectState.h"
#include "Platform/Direct3D9/D3D9.h"
#include "Platform/Win32/Windows.h"
#include "tests/TestDevice.h"

struct BenchDevice {
  BenchDevice(int nWidth, int nHeight) {
    WNDCLASSA Class{0, DefWindowProcA, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "BenchDevice"};
    RegisterClassA(&Class);
    hWnd = CreateWindowExA(0, "BenchDevice", "BenchDevice", 0, 0, 0, nWidth, nHeight, nullptr, nullptr, nullptr, nullptr);
    pD3D = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS Params = TestDevice::Parameters(hWnd, static_cast<UINT>(nWidth), static_cast<UINT>(nHeight));
    if (pD3D) pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hWnd, D3DCREATE_HARDWARE_VERTEXPROCESSING, &Params, &pDevice);
    if (!pDevice) return;
    g_pVar->g_pD3DDevice = pDevice;
    pDevice->GetDeviceCaps(&g_pVar->g_D3DCaps);
    g_pDirectState->InitDefaultStates();
    g_pDirectState->ApplyAllStates();
    pDevice->SetTransform(D3DTS_VIEW, &g_pVar->g_matIdentity);
    pDevice->SetTransform(D3DTS_PROJECTION, &g_pVar->g_matIdentity);
  }
  ~BenchDevice() {
    g_pVar->g_pD3DDevice = nullptr;
    if (pDevice) pDevice->Release();
    if (pD3D) pD3D->Release();
    DestroyWindow(hWnd);
  }
  BenchDevice(const BenchDevice&) = delete;
  BenchDevice& operator=(const BenchDevice&) = delete;

  HWND hWnd = nullptr;
  IDirect3D9* pD3D = nullptr;
  IDirect3DDevice9* pDevice = nullptr;
};
