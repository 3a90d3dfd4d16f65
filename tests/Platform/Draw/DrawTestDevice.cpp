/*
 * A shared Direct3D 9 fixture: one test window and one HAL device with hardware vertex processing
 * are made once per suite in static members, then reset before each test to a kWidth by kHeight
 * back buffer cleared to opaque black, depth 1 and stencil 0. Helpers draw screen-space or
 * world-space quads, compare a pixel's colour within a tolerance, and build one-colour textures
 * through ImagePixelFormat's row writer.
 */
#include "tests/Platform/Draw/DrawTestDevice.h"

#include "Platform/ImagePixelFormat.h"
#include "tests/Platform/WindowTestSupport.h"

namespace DrawTest {

HWND DeviceTest::s_hWnd = nullptr;
IDirect3D9* DeviceTest::s_pD3D = nullptr;
IDirect3DDevice9* DeviceTest::s_pDevice = nullptr;
D3DPRESENT_PARAMETERS DeviceTest::s_Params{};

namespace {

// Both device creation and every Reset use these parameters, so each test starts with the same
// buffers. The back buffer is windowed with a 24-bit depth and 8-bit stencil buffer, and immediate
// presentation means Present does not wait for the vertical blank.
D3DPRESENT_PARAMETERS Parameters(HWND hWnd) {
  D3DPRESENT_PARAMETERS Params{};
  Params.BackBufferWidth = kWidth;
  Params.BackBufferHeight = kHeight;
  Params.BackBufferFormat = D3DFMT_X8R8G8B8;
  Params.BackBufferCount = 1;
  Params.SwapEffect = D3DSWAPEFFECT_DISCARD;
  Params.hDeviceWindow = hWnd;
  Params.Windowed = TRUE;
  Params.EnableAutoDepthStencil = TRUE;
  Params.AutoDepthStencilFormat = D3DFMT_D24S8;
  Params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  return Params;
}

}  // namespace

void DeviceTest::SetUpTestSuite() {
  s_hWnd = WindowTestSupport::CreateTestWindow("Draw Test", DefWindowProcA, kWidth, kHeight);
  ASSERT_NE(s_hWnd, nullptr);
  s_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
  ASSERT_NE(s_pD3D, nullptr);
  s_Params = Parameters(s_hWnd);
  ASSERT_EQ(s_pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, s_hWnd, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                 &s_Params, &s_pDevice),
            D3D_OK);
}

void DeviceTest::TearDownTestSuite() {
  if (s_pDevice) {
    // Fails when the device still has references left after the suite has finished.
    EXPECT_EQ(s_pDevice->Release(), 0u);
  }
  if (s_pD3D) s_pD3D->Release();
  s_pDevice = nullptr;
  s_pD3D = nullptr;
  DestroyWindow(s_hWnd);
  // Any messages still queued for the destroyed window are handled here.
  WindowTestSupport::DrainMessages();
}

void DeviceTest::SetUp() {
  ASSERT_NE(s_pDevice, nullptr);
  D3DPRESENT_PARAMETERS Params = Parameters(s_hWnd);
  // Reset brings the device's render states back to their defaults, so no test sees state set by
  // the one before it.
  ASSERT_EQ(s_pDevice->Reset(&Params), D3D_OK);
  ASSERT_EQ(s_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0),
            D3D_OK);
}

// Red, green and blue are compared separately and alpha is ignored: with a tolerance of 2, an
// actual 0x10FE00 against an expected 0x100000 fails on green. The message shows both colours
// without alpha.
testing::AssertionResult DeviceTest::ColorNear(UINT x, UINT y, D3DCOLOR Expected, int nTolerance) {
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

// An rhw of 1 makes x and y screen pixels that skip the transforms, and the texture coordinates
// run from 0 to 1 across the quad. The strip order top-left, top-right, bottom-left, bottom-right
// forms two triangles.
void DeviceTest::DrawRhwQuad(float x0, float y0, float x1, float y1, D3DCOLOR Color, float z) {
  const RhwVertex Quad[4] = {{x0, y0, z, 1.0f, Color, 0.0f, 0.0f},
                             {x1, y0, z, 1.0f, Color, 1.0f, 0.0f},
                             {x0, y1, z, 1.0f, Color, 0.0f, 1.0f},
                             {x1, y1, z, 1.0f, Color, 1.0f, 1.0f}};
  ASSERT_EQ(s_pDevice->SetFVF(kRhwFVF), D3D_OK);
  ASSERT_EQ(s_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, Quad, sizeof(RhwVertex)), D3D_OK);
}

void DeviceTest::DrawWorldQuad(float z, D3DCOLOR Color) {
  // Clockwise as seen from the camera looking down +z, so the default culling keeps it.
  const ColorVertex Quad[4] = {{-1.0f, 1.0f, z, Color, 0.0f, 0.0f},
                               {1.0f, 1.0f, z, Color, 1.0f, 0.0f},
                               {-1.0f, -1.0f, z, Color, 0.0f, 1.0f},
                               {1.0f, -1.0f, z, Color, 1.0f, 1.0f}};
  ASSERT_EQ(s_pDevice->SetFVF(kColorFVF), D3D_OK);
  ASSERT_EQ(s_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, Quad, sizeof(ColorVertex)), D3D_OK);
}

// Returns null when the device cannot create the texture in that format; otherwise the caller owns
// the reference. Each row is converted from the same colour into Format and written at its locked
// pitch, since rows may be padded.
IDirect3DTexture9* DeviceTest::SolidTexture(D3DFORMAT Format, UINT nSide, D3DCOLOR Color) {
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
