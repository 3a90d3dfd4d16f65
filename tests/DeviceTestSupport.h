// A window with a Direct3D device on it for tests that make textures and draw.
#pragma once

#include "Platform/D3D9.h"
#include "Platform/Windows.h"
#include "tests/Platform/WindowTestSupport.h"

namespace DeviceTestSupport {

class TestDevice {
public:
  // The constructor returns early if the window or the Direct3D object cannot be made, which
  // leaves Device() null. A failed CreateDevice also leaves Device() null, so tests must check it
  // before drawing.
  TestDevice(UINT nWidth = 256, UINT nHeight = 256) {
    m_hWnd = WindowTestSupport::CreateTestWindow("Test Device Window", DefWindowProcA, static_cast<int>(nWidth),
                                                 static_cast<int>(nHeight));
    m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (!m_hWnd || !m_pD3D) return;
    D3DPRESENT_PARAMETERS Params{};
    Params.BackBufferCount = 1;
    Params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    Params.hDeviceWindow = m_hWnd;
    // The device is windowed, with a 24-bit depth and 8-bit stencil buffer. The back buffer is
    // lockable, so drawn pixels can be read back.
    Params.Windowed = TRUE;
    Params.EnableAutoDepthStencil = TRUE;
    Params.AutoDepthStencilFormat = D3DFMT_D24S8;
    Params.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    m_pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_hWnd, 0x24, &Params, &m_pDevice);
  }
  // The device is released before the Direct3D object that created it, and the window goes last.
  // Pending messages are then drained.
  ~TestDevice() {
    if (m_pDevice) m_pDevice->Release();
    if (m_pD3D) m_pD3D->Release();
    if (m_hWnd) DestroyWindow(m_hWnd);
    WindowTestSupport::DrainMessages();
  }
  // Each object releases its own device, Direct3D object and window, so a copy would release them
  // twice.
  TestDevice(const TestDevice&) = delete;
  TestDevice& operator=(const TestDevice&) = delete;

  IDirect3DDevice9* Device() const { return m_pDevice; }
  HWND Window() const { return m_hWnd; }

private:
  HWND m_hWnd = nullptr;
  IDirect3D9* m_pD3D = nullptr;
  IDirect3DDevice9* m_pDevice = nullptr;
};

}  // namespace DeviceTestSupport
