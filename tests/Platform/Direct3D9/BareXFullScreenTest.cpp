// Full screen on a bare X server (no window manager), as the virtual-display path of the set-up
// runs it: a child process shows a frame with coloured corners, the screen is read back from the
// server's own frame-buffer file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Direct3D9/D3D9.h"
#include "Platform/Win32/Windows.h"
#include "tests/TestSupport.h"
#include "tests/WindowTestSupport.h"

extern char** environ;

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

pid_t Spawn(const std::vector<std::string>& Arguments, const std::vector<std::string>& Environment) {
  std::vector<char*> Argv;
  for (const std::string& str : Arguments) Argv.push_back(const_cast<char*>(str.c_str()));
  Argv.push_back(nullptr);
  std::vector<std::string> Env(Environment);
  for (char** p = environ; *p; ++p) Env.push_back(*p);
  std::vector<char*> Envp;
  for (const std::string& str : Env) Envp.push_back(const_cast<char*>(str.c_str()));
  Envp.push_back(nullptr);
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t Pid = 0;
  const int nError = posix_spawn(&Pid, Argv[0], &Actions, nullptr, Argv.data(), Envp.data());
  posix_spawn_file_actions_destroy(&Actions);
  return nError == 0 ? Pid : 0;
}

void Stop(pid_t Pid) {
  if (Pid <= 0) return;
  kill(Pid, SIGKILL);
  waitpid(Pid, nullptr, 0);
}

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
  const pid_t Server = Spawn({"/usr/bin/Xvfb", strDisplay, "-screen", "0", "1024x768x24", "-fbdir", Folder.Path(),
                              "-nolisten", "tcp"}, {});
  const std::string strScreen = Folder / "Xvfb_screen0";
  const time_t StartDeadline = time(nullptr) + 10;
  while (Server > 0 && !std::filesystem::exists(strScreen) && time(nullptr) < StartDeadline) usleep(20000);
  if (!std::filesystem::exists(strScreen)) {
    Stop(Server);
    GTEST_SKIP() << "Xvfb could not start: full screen on a bare X server is not tried";
  }
  const pid_t Child = Spawn({"/proc/self/exe", "--gtest_filter=BareXFullScreenTest.TheFrameFillsTheWholeScreen"},
                            {"DISPLAY=" + strDisplay, "SDL_VIDEODRIVER=x11", std::string(kChildFlag) + "=1"});
  ASSERT_GT(Child, 0);
  // Each frame corner lands in the screen's corner of the same colour.
  const UINT Xs[] = {4, kScreenWidth - 5};
  const UINT Ys[] = {4, kScreenHeight - 5};
  std::vector<DWORD> Seen;
  const std::vector<DWORD> Expected = {kCorners[0].dwColour, kCorners[1].dwColour, kCorners[2].dwColour, kCorners[3].dwColour};
  const time_t Deadline = time(nullptr) + 60;
  while (Seen != Expected && time(nullptr) < Deadline) {
    usleep(50000);
    const std::string strBytes = TestSupport::ReadFile(strScreen);
    Seen.clear();
    for (const UINT y : Ys) {
      for (const UINT x : Xs) Seen.push_back(ScreenPixel(strBytes, x, y));
    }
  }
  Stop(Child);
  Stop(Server);
  EXPECT_EQ(Seen, Expected);
}
