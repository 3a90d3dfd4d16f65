// One window and device shared by the drawing tests of a program (header only, for the test
// programs of the device and of the engine code that draws); each test starts from a reset
// device (Direct3D's default states) and reads back pixels of the frame.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Platform/Direct3D9/D3D9.h"
#include "Platform/Direct3D9/D3D9TestHooks.h"
#include "Platform/D3DX/ImagePixelFormat.h"
#include "Platform/Win32/Windows.h"
#include "tests/TestDevice.h"
#include "tests/WindowTestSupport.h"

namespace DrawTest {

constexpr UINT kWidth = 256;
constexpr UINT kHeight = 256;

struct RhwVertex {
  float x, y, z, rhw;
  D3DCOLOR Diffuse;
  float u, v;
};
constexpr DWORD kRhwFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

struct ColorVertex {
  float x, y, z;
  D3DCOLOR Diffuse;
  float u, v;
};
constexpr DWORD kColorFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

struct NormalVertex {
  float x, y, z;
  float nx, ny, nz;
};
constexpr DWORD kNormalFVF = D3DFVF_XYZ | D3DFVF_NORMAL;

inline DWORD FloatBits(float f) {
  DWORD dw;
  std::memcpy(&dw, &f, sizeof(dw));
  return dw;
}

inline D3DMATRIX Identity() {
  D3DMATRIX m{};
  m._11 = m._22 = m._33 = m._44 = 1.0f;
  return m;
}

// Channels of an A8R8G8B8 value.
inline int Channel(DWORD dwColor, int nShift) { return static_cast<int>((dwColor >> nShift) & 0xFF); }

// A colour channel from a value in 0..1 as the frame stores it.
inline int ToByte(float f) { return static_cast<int>(std::lround(std::fmin(std::fmax(f, 0.0f), 1.0f) * 255.0f)); }

inline D3DCOLOR Rgb(int r, int g, int b) {
  return 0xFF000000u | (static_cast<DWORD>(r) << 16) | (static_cast<DWORD>(g) << 8) | static_cast<DWORD>(b);
}

class DeviceTest : public testing::Test {
public:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

protected:
  void SetUp() override;

  static IDirect3DDevice9* Device() { return s_pDevice; }
  static DWORD Pixel(UINT x, UINT y) { return D3D9TestHooks::ReadBackBufferPixel(s_pDevice, x, y) | 0xFF000000u; }
  // The red, green and blue of the pixel each within nTolerance of the expected colour's.
  static testing::AssertionResult ColorNear(UINT x, UINT y, D3DCOLOR Expected, int nTolerance = 2);

  // A screen-space quad over [x0, x1) x [y0, y1) with one colour and texture corners 0..1.
  static void DrawRhwQuad(float x0, float y0, float x1, float y1, D3DCOLOR Color, float z = 0.5f);
  // A quad of the plane z in world space with one colour, corners (-1, -1) to (1, 1).
  static void DrawWorldQuad(float z, D3DCOLOR Color);
  // A texture of one level filled with one A8R8G8B8 colour (converted to the format).
  static IDirect3DTexture9* SolidTexture(D3DFORMAT Format, UINT nSide, D3DCOLOR Color);

  static inline HWND s_hWnd = nullptr;
  static inline IDirect3D9* s_pD3D = nullptr;
  static inline IDirect3DDevice9* s_pDevice = nullptr;
  static inline D3DPRESENT_PARAMETERS s_Params{};
};

inline D3DPRESENT_PARAMETERS Parameters(HWND hWnd) { return TestDevice::Parameters(hWnd, kWidth, kHeight); }

inline void DeviceTest::SetUpTestSuite() {
  s_hWnd = WindowTestSupport::CreateTestWindow("Draw Test", DefWindowProcA, kWidth, kHeight);
  ASSERT_NE(s_hWnd, nullptr);
  s_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
  ASSERT_NE(s_pD3D, nullptr);
  s_Params = Parameters(s_hWnd);
  ASSERT_EQ(s_pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, s_hWnd, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                 &s_Params, &s_pDevice),
            D3D_OK);
}

inline void DeviceTest::TearDownTestSuite() {
  if (s_pDevice) {
    EXPECT_EQ(s_pDevice->Release(), 0u);
  }
  if (s_pD3D) s_pD3D->Release();
  s_pDevice = nullptr;
  s_pD3D = nullptr;
  DestroyWindow(s_hWnd);
  WindowTestSupport::DrainMessages();
}

inline void DeviceTest::SetUp() {
  ASSERT_NE(s_pDevice, nullptr);
  D3DPRESENT_PARAMETERS Params = Parameters(s_hWnd);
  ASSERT_EQ(s_pDevice->Reset(&Params), D3D_OK);
  ASSERT_EQ(s_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0),
            D3D_OK);
}

inline testing::AssertionResult DeviceTest::ColorNear(UINT x, UINT y, D3DCOLOR Expected, int nTolerance) {
  const DWORD dwActual = Pixel(x, y);
  for (int nShift : {16, 8, 0}) {
    if (std::abs(Channel(dwActual, nShift) - Channel(Expected, nShift)) > nTolerance) {
      char szText[128];
      std::snprintf(szText, sizeof(szText), "pixel (%u, %u) is %06X, expected %06X", x, y, dwActual & 0xFFFFFF,
                    Expected & 0xFFFFFF);
      return testing::AssertionFailure() << szText;
    }
  }
  return testing::AssertionSuccess();
}

inline void DeviceTest::DrawRhwQuad(float x0, float y0, float x1, float y1, D3DCOLOR Color, float z) {
  const RhwVertex Quad[4] = {{x0, y0, z, 1.0f, Color, 0.0f, 0.0f},
                             {x1, y0, z, 1.0f, Color, 1.0f, 0.0f},
                             {x0, y1, z, 1.0f, Color, 0.0f, 1.0f},
                             {x1, y1, z, 1.0f, Color, 1.0f, 1.0f}};
  ASSERT_EQ(s_pDevice->SetFVF(kRhwFVF), D3D_OK);
  ASSERT_EQ(s_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, Quad, sizeof(RhwVertex)), D3D_OK);
}

inline void DeviceTest::DrawWorldQuad(float z, D3DCOLOR Color) {
  // Clockwise as seen from the camera looking down +z, so the default culling keeps it.
  const ColorVertex Quad[4] = {{-1.0f, 1.0f, z, Color, 0.0f, 0.0f},
                               {1.0f, 1.0f, z, Color, 1.0f, 0.0f},
                               {-1.0f, -1.0f, z, Color, 0.0f, 1.0f},
                               {1.0f, -1.0f, z, Color, 1.0f, 1.0f}};
  ASSERT_EQ(s_pDevice->SetFVF(kColorFVF), D3D_OK);
  ASSERT_EQ(s_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, Quad, sizeof(ColorVertex)), D3D_OK);
}

inline IDirect3DTexture9* DeviceTest::SolidTexture(D3DFORMAT Format, UINT nSide, D3DCOLOR Color) {
  IDirect3DTexture9* pTexture = nullptr;
  if (FAILED(s_pDevice->CreateTexture(nSide, nSide, 1, 0, Format, D3DPOOL_MANAGED, &pTexture, nullptr))) return nullptr;
  D3DLOCKED_RECT Locked;
  pTexture->LockRect(0, &Locked, nullptr, 0);
  const std::vector<DWORD> Row(nSide, Color);
  for (UINT y = 0; y < nSide; ++y) {
    ImagePixelFormat::WriteRow(Format, Row.data(), nSide, static_cast<BYTE*>(Locked.pBits) + y * Locked.Pitch);
  }
  pTexture->UnlockRect(0);
  return pTexture;
}

}  // namespace DrawTest
