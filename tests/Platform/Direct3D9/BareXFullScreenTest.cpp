// Full screen on a bare X server (no window manager), as the virtual-display path of the set-up
// runs it: a child process shows a frame with coloured corners, the screen is read back from the
// server's own frame-buffer file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Direct3D9/D3D9.h"
#include "Platform/Win32/Windows.h"
#include "tests/TestSupport.h"
#include "tests/WindowTestSupport.h"

namespace {

constexpr UINT kFrameWidth = 800;
constexpr UINT kFrameHeight = 600;
constexpr UINT kScreenWidth = 1024;
constexpr UINT kScreenHeight = 768;
constexpr LONG kCorner = 40;
const char kChildFlag[] = "BARE_X_FULL_SCREEN_CHILD";

struct XS_Corner {
  LONG x, y;
  DWORD dwColour;
};
constexpr XS_Corner kCorners[] = {
    {0, 0, 0xFF0000}, {kFrameWidth - kCorner, 0, 0x00FF00},
    {0, kFrameHeight - kCorner, 0x0000FF}, {kFrameWidth - kCorner, kFrameHeight - kCorner, 0xFFFF00}};

// A pixel of the server's frame buffer, an XWD file of 32-bit pixels: 0xRRGGBB, or ~0u before it is there.
DWORD ScreenPixel(const std::string& strBytes, UINT x, UINT y) {
  auto Field = [&](size_t nIndex) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(strBytes.data()) + 4 * nIndex;
    return (DWORD{p[0]} << 24) | (DWORD{p[1]} << 16) | (DWORD{p[2]} << 8) | p[3];
  };
  if (strBytes.size() < 100 || Field(11) != 32) return ~0u;
  const size_t nOffset = Field(0) + 12 * size_t{Field(19)} + size_t{Field(12)} * y + 4 * x;
  if (nOffset + 4 > strBytes.size()) return ~0u;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(strBytes.data()) + nOffset;
  // The file keeps the server's byte order: least significant first on this machine.
  return Field(7) == 0 ? (DWORD{p[2]} << 16) | (DWORD{p[1]} << 8) | p[0] : (DWORD{p[1]} << 16) | (DWORD{p[2]} << 8) | p[3];
}

// The child: a full-screen device whose frame has a coloured square in each corner, shown until it is stopped.
void ShowCornersForever() {
  HWND hWnd = WindowTestSupport::CreateTestWindow("Full screen", DefWindowProcA, kFrameWidth, kFrameHeight);
  IDirect3D9* pD3D = Direct3DCreate9(D3D_SDK_VERSION);
  D3DPRESENT_PARAMETERS Params{};
  Params.BackBufferWidth = kFrameWidth;
  Params.BackBufferHeight = kFrameHeight;
  Params.BackBufferFormat = D3DFMT_X8R8G8B8;
  Params.BackBufferCount = 2;
  Params.SwapEffect = D3DSWAPEFFECT_DISCARD;
  Params.hDeviceWindow = hWnd;
  Params.Windowed = FALSE;
  Params.FullScreen_RefreshRateInHz = 60;
  Params.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
  IDirect3DDevice9* pDevice = nullptr;
  if (!pD3D || FAILED(pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hWnd, 0x20, &Params, &pDevice))) _exit(2);
  for (;;) {
    WindowTestSupport::DrainMessages();
    pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    for (const XS_Corner& Corner : kCorners) {
      const D3DRECT Rect = {Corner.x, Corner.y, Corner.x + kCorner, Corner.y + kCorner};
      pDevice->Clear(1, &Rect, D3DCLEAR_TARGET, 0xFF000000 | Corner.dwColour, 1.0f, 0);
    }
    pDevice->Present(nullptr, nullptr, nullptr, nullptr);
  }
}

}  // namespace

TEST(BareXFullScreenTest, TheFrameFillsTheWholeScreen) {
  if (getenv(kChildFlag)) ShowCornersForever();
  if (access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed: full screen on a bare X server is not tried";
  TestSupport::TempFolder Folder;
  const std::string strDisplay = ":" + std::to_string(200 + getpid() % 400);
  const int Server = TestSupport::SpawnProgram({"/usr/bin/Xvfb", strDisplay, "-screen", "0", "1024x768x24", "-fbdir", Folder.Path(),
                              "-nolisten", "tcp"}, {});
  const std::string strScreen = Folder / "Xvfb_screen0";
  if (Server <= 0 || !TestSupport::WaitUntil([&] { return std::filesystem::exists(strScreen); }, 10000)) {
    TestSupport::StopProgram(Server);
    GTEST_SKIP() << "Xvfb could not start: full screen on a bare X server is not tried";
  }
  const int Child = TestSupport::SpawnProgram({"/proc/self/exe", "--gtest_filter=BareXFullScreenTest.TheFrameFillsTheWholeScreen"},
                            {"DISPLAY=" + strDisplay, "SDL_VIDEODRIVER=x11", std::string(kChildFlag) + "=1"});
  ASSERT_GT(Child, 0);
  // Each frame corner lands in the screen's corner of the same colour.
  const UINT Xs[] = {4, kScreenWidth - 5};
  const UINT Ys[] = {4, kScreenHeight - 5};
  std::vector<DWORD> Seen;
  const std::vector<DWORD> Expected = {kCorners[0].dwColour, kCorners[1].dwColour, kCorners[2].dwColour, kCorners[3].dwColour};
  TestSupport::WaitUntil(
      [&] {
        const std::string strBytes = TestSupport::ReadFile(strScreen);
        Seen.clear();
        for (const UINT y : Ys) {
          for (const UINT x : Xs) Seen.push_back(ScreenPixel(strBytes, x, y));
        }
        return Seen == Expected;
      },
      60000);
  TestSupport::StopProgram(Child);
  TestSupport::StopProgram(Server);
  EXPECT_EQ(Seen, Expected);
}
