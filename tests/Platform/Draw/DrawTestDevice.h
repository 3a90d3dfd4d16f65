// One window and device shared by the drawing tests of a program; each test starts from a reset
// device (Direct3D's default states) and reads back pixels of the frame.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Platform/D3D9.h"
#include "Platform/D3D9TestHooks.h"
#include "Platform/Windows.h"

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

  static HWND s_hWnd;
  static IDirect3D9* s_pD3D;
  static IDirect3DDevice9* s_pDevice;
  static D3DPRESENT_PARAMETERS s_Params;
};

}  // namespace DrawTest
