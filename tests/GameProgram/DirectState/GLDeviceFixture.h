// A window with a real device behind g_pVar, the shadow at its start-up values, and flat quads
// drawn straight in clip space (identity transforms) so read-back pixels show what the states did.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/DirectState/XC_DirectState.h"
#include "GameProgram/DirectState/XC_SetDirectState.h"
#include "Platform/Direct3D9/D3D9.h"
#include "Platform/Direct3D9/D3D9TestHooks.h"
#include "Platform/Win32/Windows.h"
#include "tests/WindowTestSupport.h"
#include "tests/TestDevice.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

class GLDeviceTest : public ::testing::Test {
protected:
  static constexpr UINT kWidth = 160;
  static constexpr UINT kHeight = 120;

  struct LitVertex {
    float x, y, z;
    float nx, ny, nz;
  };
  struct ColorVertex {
    float x, y, z;
    DWORD dwColor;
    float u, v;
  };

  void SetUp() override {
    m_pOldDevice = g_pVar->g_pD3DDevice;
    m_hWnd = WindowTestSupport::CreateTestWindow("State Window", DefWindowProcA, kWidth, kHeight);
    ASSERT_NE(m_hWnd, nullptr);
    m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(m_pD3D, nullptr);
    ASSERT_EQ(TestDevice::CreateEngineDevice(m_pD3D, m_hWnd, kWidth, kHeight, &m_pDevice), D3D_OK);
    m_pDevice->SetTransform(D3DTS_WORLD, &g_pVar->g_matIdentity);
    m_pDevice->SetTransform(D3DTS_VIEW, &g_pVar->g_matIdentity);
    m_pDevice->SetTransform(D3DTS_PROJECTION, &g_pVar->g_matIdentity);
    m_pDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // Quads show their vertex colour (or their lighting) alone unless a test binds a texture.
    m_VertexColor.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    m_VertexColor.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  }

  void TearDown() override {
    EXPECT_EQ(g_pActiveDirectStateObj, g_pDirectState) << "a test left a block begun";
    g_pVar->g_pD3DDevice = m_pOldDevice;
    if (m_pDevice) {
      EXPECT_EQ(m_pDevice->Release(), 0u);
    }
    if (m_pD3D) m_pD3D->Release();
    DestroyWindow(m_hWnd);
    WindowTestSupport::DrainMessages();
  }

  void Clear(D3DCOLOR Color = 0xFF000000) {
    m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, Color, 1.0f, 0);
  }
  // A quad over the whole screen at depth z, facing the viewer, for lighting.
  void DrawLitQuad(float z = 0.5f) {
    const LitVertex Quad[4] = {{-1, 1, z, 0, 0, -1}, {1, 1, z, 0, 0, -1}, {-1, -1, z, 0, 0, -1}, {1, -1, z, 0, 0, -1}};
    m_pDevice->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
    m_pDevice->BeginScene();
    m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, Quad, sizeof(LitVertex));
    m_pDevice->EndScene();
  }
  // A coloured, textured quad over the whole screen; u runs 0 to 1 left to right.
  void DrawColorQuad(DWORD dwColor, float z = 0.5f) {
    const ColorVertex Quad[4] = {
        {-1, 1, z, dwColor, 0, 0}, {1, 1, z, dwColor, 1, 0}, {-1, -1, z, dwColor, 0, 1}, {1, -1, z, dwColor, 1, 1}};
    m_pDevice->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    m_pDevice->BeginScene();
    m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, Quad, sizeof(ColorVertex));
    m_pDevice->EndScene();
  }
  bool Reported(const std::string& strText) const { return m_Log.Text().find(strText) != std::string::npos; }
  DWORD Pixel(UINT x, UINT y) { return D3D9TestHooks::ReadBackBufferPixel(m_pDevice, x, y); }
  // Each of red, green and blue within the tolerance.
  static bool Near(DWORD dwActual, DWORD dwExpected, int nTolerance = 3) {
    for (int nShift = 0; nShift <= 16; nShift += 8) {
      const int nDelta = static_cast<int>((dwActual >> nShift) & 0xFF) - static_cast<int>((dwExpected >> nShift) & 0xFF);
      if (std::abs(nDelta) > nTolerance) return false;
    }
    return true;
  }

  HWND m_hWnd = nullptr;
  IDirect3D9* m_pD3D = nullptr;
  IDirect3DDevice9* m_pDevice = nullptr;
  TestSupport::ReportLog m_Log;
  XC_SetDirectState m_VertexColor;

private:
  IDirect3DDevice9* m_pOldDevice = nullptr;
};

#define EXPECT_PIXEL(actual, expected) \
  EXPECT_TRUE(GLDeviceTest::Near((actual), (expected))) << std::hex << "0x" << (actual) << " vs 0x" << (expected)
