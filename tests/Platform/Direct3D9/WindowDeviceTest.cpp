/*
 * Tests the Direct3D 9 device on its own window, without the shared drawing fixture. Each test
 * gets a fresh window, an IDirect3D9 and a windowed device with two back buffers, D24S8 depth, a
 * lockable back buffer and immediate presents. TearDown expects each object to drop to zero
 * references, so a test that releases the device itself sets m_pDevice to null. D3D9TestHooks
 * reads back-buffer pixels, simulates device loss and counts resets. The tests cover parameter
 * filling, clears, loss and reset, reference counts, scene pairing, full-screen stretching and
 * pointer mapping, a destroyed window, dialog-box mode and texture memory.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "Platform/Direct3D9/D3D9.h"
#include "Platform/Direct3D9/D3D9TestHooks.h"
#include "Platform/Win32/Windows.h"
#include "tests/WindowTestSupport.h"

namespace {

constexpr UINT kWidth = 320;
constexpr UINT kHeight = 240;

// A window with a device on it, as the application frame makes them.
class WindowDeviceTest : public testing::Test {
protected:
  void SetUp() override {
    m_hWnd = WindowTestSupport::CreateTestWindow("Device Window", DefWindowProcA, kWidth, kHeight);
    ASSERT_NE(m_hWnd, nullptr);
    m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(m_pD3D, nullptr);
    // Width, height and back-buffer format are left at zero, so creation fills them from the
    // window; the first test checks this.
    m_Params = D3DPRESENT_PARAMETERS{};
    m_Params.BackBufferCount = 2;
    m_Params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    m_Params.hDeviceWindow = m_hWnd;
    m_Params.Windowed = TRUE;
    m_Params.EnableAutoDepthStencil = TRUE;
    m_Params.AutoDepthStencilFormat = D3DFMT_D24S8;
    m_Params.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    // Immediate presents, so no test waits on refresh pacing.
    m_Params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    ASSERT_EQ(m_pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_hWnd, 0x24, &m_Params, &m_pDevice), D3D_OK);
  }
  void TearDown() override {
    if (m_pDevice) {
      // A count other than zero means a test left a reference behind.
      EXPECT_EQ(m_pDevice->Release(), 0u);
    }
    if (m_pD3D) {
      EXPECT_EQ(m_pD3D->Release(), 0u);
    }
    DestroyWindow(m_hWnd);
    // Removes the messages the destroyed window left, so the next test starts with an empty queue.
    WindowTestSupport::DrainMessages();
  }
  // Reads one pixel of the back buffer through the test hook.
  DWORD Pixel(UINT x, UINT y) { return D3D9TestHooks::ReadBackBufferPixel(m_pDevice, x, y); }

  HWND m_hWnd = nullptr;
  IDirect3D9* m_pD3D = nullptr;
  IDirect3DDevice9* m_pDevice = nullptr;
  D3DPRESENT_PARAMETERS m_Params{};
};

}  // namespace

TEST_F(WindowDeviceTest, CreationFillsTheParametersFromTheWindow) {
  EXPECT_EQ(m_Params.BackBufferWidth, kWidth);
  EXPECT_EQ(m_Params.BackBufferHeight, kHeight);
  EXPECT_EQ(m_Params.BackBufferFormat, D3DFMT_X8R8G8B8);
  IDirect3DSurface9* pBackBuffer = nullptr;
  ASSERT_EQ(m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pBackBuffer), D3D_OK);
  D3DSURFACE_DESC Desc;
  ASSERT_EQ(pBackBuffer->GetDesc(&Desc), D3D_OK);
  EXPECT_EQ(Desc.Width, kWidth);
  EXPECT_EQ(Desc.Height, kHeight);
  EXPECT_EQ(Desc.Format, D3DFMT_X8R8G8B8);
  EXPECT_EQ(Desc.Usage, static_cast<DWORD>(D3DUSAGE_RENDERTARGET));
  // The back buffer's references are the device's own.
  EXPECT_EQ(pBackBuffer->Release(), 1u);
  // With BackBufferCount 2 the valid indices are 0 and 1, so 2 is refused.
  EXPECT_EQ(m_pDevice->GetBackBuffer(0, 2, D3DBACKBUFFER_TYPE_MONO, &pBackBuffer), D3DERR_INVALIDCALL);

  D3DCAPS9 Caps;
  ASSERT_EQ(m_pDevice->GetDeviceCaps(&Caps), D3D_OK);
  EXPECT_EQ(Caps.MaxActiveLights, 8u);
  EXPECT_NE(Caps.StencilCaps & D3DSTENCILCAPS_TWOSIDED, 0u);
  EXPECT_EQ(Caps.RasterCaps & (D3DPRASTERCAPS_DEPTHBIAS | D3DPRASTERCAPS_SLOPESCALEDEPTHBIAS),
            static_cast<DWORD>(D3DPRASTERCAPS_DEPTHBIAS | D3DPRASTERCAPS_SLOPESCALEDEPTHBIAS));
  D3DDISPLAYMODE Mode;
  ASSERT_EQ(m_pD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &Mode), D3D_OK);
  EXPECT_EQ(Mode.Format, D3DFMT_X8R8G8B8);
  EXPECT_GT(Mode.Width, 0u);
}

TEST_F(WindowDeviceTest, ClearKeepsToTheViewportAndRectanglesAndSurvivesPresent) {
  ASSERT_EQ(m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.0f, 0), D3D_OK);
  // The viewport covers x from 100 to 200 and y from 50 to 150.
  const D3DVIEWPORT9 Viewport{100, 50, 100, 100, 0.0f, 1.0f};
  ASSERT_EQ(m_pDevice->SetViewport(&Viewport), D3D_OK);
  ASSERT_EQ(m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0), D3D_OK);
  const D3DRECT Rects[2] = {{0, 0, 120, 70}, {180, 130, 300, 200}};
  // Each rectangle is clipped to the viewport. The first keeps (100..120, 50..70), so (110, 60) is
  // green and (130, 60) is red. The second keeps (180..200, 130..150), so (190, 140) is green and
  // (250, 180) keeps the first clear colour.
  ASSERT_EQ(m_pDevice->Clear(2, Rects, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0), D3D_OK);
  ASSERT_EQ(m_pDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  struct Probe {
    UINT x, y;
    DWORD dwColour;
  };
  const Probe Probes[] = {
      {10, 10, 0xFF102030},   // outside the viewport
      {150, 100, 0xFFFF0000}, // the viewport
      {110, 60, 0xFF00FF00},  // first rectangle, inside the viewport
      {130, 60, 0xFFFF0000},  // first rectangle, outside it
      {190, 140, 0xFF00FF00}, // second rectangle, inside the viewport
      {250, 180, 0xFF102030}, // second rectangle, outside the viewport
      {0, 0, 0xFF102030},     {kWidth - 1, kHeight - 1, 0xFF102030},
  };
  for (const Probe& P : Probes) EXPECT_EQ(Pixel(P.x, P.y), P.dwColour) << P.x << "," << P.y;
  // A rectangle count of 1 with no rectangles is refused.
  EXPECT_EQ(m_pDevice->Clear(1, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), D3DERR_INVALIDCALL);
  const D3DVIEWPORT9 TooLarge{0, 0, kWidth + 1, kHeight, 0.0f, 1.0f};
  // One pixel wider than the back buffer.
  EXPECT_EQ(m_pDevice->SetViewport(&TooLarge), D3DERR_INVALIDCALL);
}

TEST_F(WindowDeviceTest, SimulatedLossReportsLostThenNotResetUntilReset) {
  EXPECT_EQ(m_pDevice->TestCooperativeLevel(), D3D_OK);
  ASSERT_TRUE(D3D9TestHooks::SimulateDeviceLoss(m_pDevice, 2));
  // After the simulated loss, Present and Reset report DEVICELOST. TestCooperativeLevel reports it
  // on two calls, then reports DEVICENOTRESET until a Reset succeeds.
  EXPECT_EQ(m_pDevice->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  EXPECT_EQ(m_pDevice->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(m_pDevice->Reset(&m_Params), D3DERR_DEVICELOST) << "a lost device cannot be reset yet";
  EXPECT_EQ(m_pDevice->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(m_pDevice->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  EXPECT_EQ(m_pDevice->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  // The refused Reset is not counted as a reset.
  EXPECT_EQ(D3D9TestHooks::GetResetCount(m_pDevice), 0u);
  ASSERT_EQ(m_pDevice->Reset(&m_Params), D3D_OK);
  EXPECT_EQ(D3D9TestHooks::GetResetCount(m_pDevice), 1u);
  EXPECT_EQ(m_pDevice->TestCooperativeLevel(), D3D_OK);
  // The device draws normally after the Reset.
  ASSERT_EQ(m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0), D3D_OK);
  EXPECT_EQ(m_pDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  EXPECT_EQ(Pixel(5, 5), 0xFF0000FFu);
}

TEST_F(WindowDeviceTest, ResourcesHoldTheDevice) {
  IDirect3DSurface9* pSurface = nullptr;
  ASSERT_EQ(m_pDevice->CreateOffscreenPlainSurface(16, 8, D3DFMT_A8R8G8B8, D3DPOOL_SCRATCH, &pSurface, nullptr), D3D_OK);
  D3DLOCKED_RECT Locked;
  ASSERT_EQ(pSurface->LockRect(&Locked, nullptr, 0), D3D_OK);
  // 16 pixels of 4 bytes each gives a pitch of 64.
  EXPECT_EQ(Locked.Pitch, 64);
  EXPECT_EQ(pSurface->LockRect(&Locked, nullptr, 0), D3DERR_INVALIDCALL) << "already locked";
  ASSERT_EQ(pSurface->UnlockRect(), D3D_OK);
  // The device outlives the program's last reference while a resource holds it.
  EXPECT_EQ(m_pDevice->Release(), 1u);
  IDirect3DDevice9* pDevice = nullptr;
  ASSERT_EQ(pSurface->GetDevice(&pDevice), D3D_OK);
  EXPECT_EQ(pDevice, m_pDevice);
  // GetDevice added a reference, and releasing it returns the count to 1.
  EXPECT_EQ(pDevice->Release(), 1u);
  // Releasing the surface drops the last holder. m_pDevice is set to null so TearDown does not
  // release the device again.
  EXPECT_EQ(pSurface->Release(), 0u);
  m_pDevice = nullptr;
}

TEST_F(WindowDeviceTest, BeginAndEndScenePair) {
  // EndScene without BeginScene is refused, and so is a second BeginScene before EndScene.
  EXPECT_EQ(m_pDevice->EndScene(), D3DERR_INVALIDCALL);
  EXPECT_EQ(m_pDevice->BeginScene(), D3D_OK);
  EXPECT_EQ(m_pDevice->BeginScene(), D3DERR_INVALIDCALL);
  EXPECT_EQ(m_pDevice->EndScene(), D3D_OK);
}

TEST_F(WindowDeviceTest, FullScreenKeepsTheBackBufferSizeAndStretchesIt) {
  D3DPRESENT_PARAMETERS Params = m_Params;
  Params.Windowed = FALSE;
  Params.BackBufferFormat = D3DFMT_X8R8G8B8;
  Params.FullScreen_RefreshRateInHz = 60;
  ASSERT_EQ(m_pDevice->Reset(&Params), D3D_OK);
  D3DDISPLAYMODE Mode;
  ASSERT_EQ(m_pDevice->GetDisplayMode(0, &Mode), D3D_OK);
  // The display mode reports the back buffer's 320 by 240, not the desktop's size.
  EXPECT_EQ(Mode.Width, kWidth);
  EXPECT_EQ(Mode.Height, kHeight);
  RECT rcClient;
  GetClientRect(m_hWnd, &rcClient);
  EXPECT_EQ(rcClient.right, static_cast<LONG>(kWidth)) << "the program still sees its own size";
  ASSERT_EQ(m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0), D3D_OK);
  EXPECT_EQ(m_pDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  EXPECT_EQ(Pixel(kWidth - 1, kHeight - 1), 0xFF00FF00u);

  // Pointer positions on the stretched window come back in the program's pixels.
  D3DDISPLAYMODE Desktop;
  m_pD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &Desktop);
  // Empties the queue so only the pushed motion event can match.
  WindowTestSupport::DrainMessages();
  SDL_Event Event{};
  Event.type = SDL_MOUSEMOTION;
  // A point at half the desktop's width and a quarter of its height must map to 160, 60 in the
  // program's 320 by 240. On a 1920-wide desktop, for example, x = 960 maps to 160.
  Event.motion.x = static_cast<Sint32>(Desktop.Width / 2);
  Event.motion.y = static_cast<Sint32>(Desktop.Height / 4);
  SDL_PushEvent(&Event);
  MSG Msg;
  ASSERT_TRUE(PeekMessageA(&Msg, m_hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
  EXPECT_EQ(GET_X_LPARAM(Msg.lParam), static_cast<int>(kWidth / 2));
  EXPECT_EQ(GET_Y_LPARAM(Msg.lParam), static_cast<int>(kHeight / 4));

  // Resets to the windowed parameters before TearDown.
  m_Params.Windowed = TRUE;
  m_Params.FullScreen_RefreshRateInHz = 0;
  ASSERT_EQ(m_pDevice->Reset(&m_Params), D3D_OK);
}

TEST_F(WindowDeviceTest, DeviceOutlivingItsWindowFailsCleanly) {
  DestroyWindow(m_hWnd);
  // With its window gone, Present and Clear are refused, but the device still releases to zero.
  // m_pDevice is then set to null so TearDown skips it.
  EXPECT_EQ(m_pDevice->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
  EXPECT_EQ(m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(m_pDevice->Release(), 0u);
  m_pDevice = nullptr;
}

TEST_F(WindowDeviceTest, DialogBoxModeIsRefusedOnlyOverAFullScreenBackBufferThatCannotBeLocked) {
  // In a window, turning dialog-box mode on succeeds.
  EXPECT_EQ(m_pDevice->SetDialogBoxMode(TRUE), D3D_OK) << "a window always allows it";
  EXPECT_EQ(m_pDevice->SetDialogBoxMode(FALSE), D3D_OK);
  D3DPRESENT_PARAMETERS Params = m_Params;
  Params.Windowed = FALSE;
  Params.BackBufferFormat = D3DFMT_X8R8G8B8;
  Params.FullScreen_RefreshRateInHz = 60;
  // Full screen with D3DPRESENTFLAG_LOCKABLE_BACKBUFFER, copied from m_Params, still allows
  // dialog-box mode.
  ASSERT_EQ(m_pDevice->Reset(&Params), D3D_OK);
  EXPECT_EQ(m_pDevice->SetDialogBoxMode(TRUE), D3D_OK);
  EXPECT_EQ(m_pDevice->SetDialogBoxMode(FALSE), D3D_OK);
  // Without the lockable flag, turning the mode on is refused.
  Params.Flags = 0;
  ASSERT_EQ(m_pDevice->Reset(&Params), D3D_OK);
  EXPECT_EQ(m_pDevice->SetDialogBoxMode(TRUE), D3DERR_INVALIDCALL);
  EXPECT_EQ(m_pDevice->SetDialogBoxMode(FALSE), D3D_OK) << "turning it off is always allowed";
  // Resets to the windowed parameters before TearDown.
  ASSERT_EQ(m_pDevice->Reset(&m_Params), D3D_OK);
}

TEST_F(WindowDeviceTest, AvailableTextureMemoryIsTheRenderersFigureOrAFixedOne) {
  const UINT nBytes = m_pDevice->GetAvailableTextureMem();
  const bool bRendererTells =
      SDL_GL_ExtensionSupported("GL_NVX_gpu_memory_info") || SDL_GL_ExtensionSupported("GL_ATI_meminfo");
  // If the renderer reports its memory through either extension, the figure is non-zero and a
  // whole number of kilobytes. Otherwise it is a fixed 512 * 1024 * 1024 = 536,870,912 bytes.
  if (bRendererTells) {
    EXPECT_GT(nBytes, 0u);
    EXPECT_EQ(nBytes % 1024u, 0u) << "told in kilobytes";
  } else {
    EXPECT_EQ(nBytes, 512u * 1024u * 1024u);
  }
}
