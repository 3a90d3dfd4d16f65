/*
 * Tests that DirectShowVideoDrawer paints the video linked to a window handle over the whole
 * framebuffer of the current OpenGL context, top side up, and leaves the caller's GL state as it
 * found it. Each test gets a hidden SDL window with a compatibility-profile context and a new
 * drawer, and PixelAt reads single pixels back from that framebuffer. The first test links a
 * hand-made frame source to a made-up handle through DirectShowWindowLink. The second builds a
 * real DirectShow filter graph whose video window is owned by that handle, and expects Draw to
 * find nothing once the graph is released.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <GL/gl.h>

#include <string>

#include "Platform/DirectShow/DirectShow.h"
#include "Platform/DirectShow/DirectShowVideoDrawer.h"
#include "Platform/DirectShow/DirectShowWindowLink.h"
#include "tests/DirectShowTestSupport.h"
#include "tests/TestSupport.h"

using TestSupport::kBlue;
using TestSupport::kGreen;
using TestSupport::kRed;

namespace {

// A made-up handle: the tests create no window for it and use it only to name which linked video
// Draw should show.
const HWND kDrawnWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x4242));
constexpr int kWidth = 64;
constexpr int kHeight = 48;

// A picture of two halves: the top one colour, the bottom another.
class TwoHalves : public DirectShowFrameSource {
public:
  // An 8x8 frame: assign fills the first 32 pixels (four rows) with the top colour and resize
  // appends 32 of the bottom colour, both with alpha forced to 0xFF; the serial differs whenever
  // the top colour differs.
  TwoHalves(DWORD dwTop, DWORD dwBottom) {
    m_Frame.lWidth = 8;
    m_Frame.lHeight = 8;
    m_Frame.pixels.assign(32, 0xFF000000 | dwTop);
    m_Frame.pixels.resize(64, 0xFF000000 | dwBottom);
    m_Frame.dwSerial = 0x7FFF0000 + dwTop;
  }
  // Always succeeds and hands out the same whole frame, so every Draw sees an identical picture.
  bool CopyFrame(DirectShowVideoFrame& frame) const override {
    frame = m_Frame;
    return true;
  }

private:
  DirectShowVideoFrame m_Frame;
};

class DirectShowVideoDrawerTest : public testing::Test {
protected:
  // Video and the GL library stay for the whole run: unloading the driver again leaves its memory
  // unaccounted for.
  static bool StartVideoOnce() {
    // A function-local static is set on the first call only, so SDL video and the GL library start
    // once for the whole run, and a failed start makes every later SetUp fail the same way.
    static const bool bStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    return bStarted;
  }

  void SetUp() override {
    ASSERT_TRUE(StartVideoOnce()) << SDL_GetError();
    // The compatibility profile is needed because the tests use fixed-function calls such as
    // glMatrixMode, glScalef and the projection-matrix query.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    m_pWindow = SDL_CreateWindow("video", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(m_pWindow, nullptr) << SDL_GetError();
    m_Context = SDL_GL_CreateContext(m_pWindow);
    ASSERT_NE(m_Context, nullptr) << SDL_GetError();
    m_pDrawer = new DirectShowVideoDrawer;
  }

  void TearDown() override {
    // The drawer is deleted before the context it drew with, while that context still exists.
    delete m_pDrawer;
    if (m_Context) SDL_GL_DeleteContext(m_Context);
    if (m_pWindow) SDL_DestroyWindow(m_pWindow);
  }

  // GL counts rows from the bottom, so the row is flipped: with kHeight 48, yFromTop 2 reads GL
  // row 45. The result packs red, green and blue as 0xRRGGBB with alpha dropped, the form of kRed,
  // kGreen and kBlue.
  static DWORD PixelAt(int x, int yFromTop) {
    BYTE rgba[4] = {0, 0, 0, 0};
    glReadPixels(x, kHeight - 1 - yFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return (static_cast<DWORD>(rgba[0]) << 16) | (static_cast<DWORD>(rgba[1]) << 8) | rgba[2];
  }

  SDL_Window* m_pWindow = nullptr;
  SDL_GLContext m_Context = nullptr;
  DirectShowVideoDrawer* m_pDrawer = nullptr;
};

TEST_F(DirectShowVideoDrawerTest, ThePictureCoversTheWindowTopUpAndTheStatesStay) {
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // Nothing is linked to the handle yet, so Draw reports false and the blue clear is left
  // untouched.
  EXPECT_FALSE(m_pDrawer->Draw(kDrawnWindow, kWidth, kHeight));
  EXPECT_EQ(PixelAt(kWidth / 2, kHeight / 2), kBlue);

  TwoHalves picture(kRed, kGreen);
  DirectShowWindowLink::ShowVideo(kDrawnWindow, &picture);
  // Depth test, a blend that zeroes everything, a 3x4 viewport and a zero projection would each
  // hide the picture if the drawer drew under them; the checks below also require all of them to
  // be back afterwards.
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ZERO, GL_ZERO);
  glViewport(1, 2, 3, 4);
  glMatrixMode(GL_PROJECTION);
  glScalef(0.0f, 0.0f, 0.0f);
  EXPECT_TRUE(m_pDrawer->Draw(kDrawnWindow, kWidth, kHeight));
  // The pixels checked next are already in the framebuffer, so unlinking here does not change
  // them.
  DirectShowWindowLink::HideVideo(&picture);
  // Red near the top and green near the bottom show the picture is upright; samples at x 1 and x
  // 62 show it fills the full 64x48 window rather than the 3x4 viewport.
  EXPECT_TRUE(TestSupport::NearColour(PixelAt(kWidth / 2, 2), kRed));
  EXPECT_TRUE(TestSupport::NearColour(PixelAt(kWidth / 2, kHeight - 3), kGreen));
  EXPECT_TRUE(TestSupport::NearColour(PixelAt(1, kHeight / 4), kRed));
  EXPECT_TRUE(TestSupport::NearColour(PixelAt(kWidth - 2, kHeight * 3 / 4), kGreen));

  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 3);
  GLint nMode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &nMode);
  EXPECT_EQ(nMode, GL_PROJECTION);
  GLfloat projection[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  // A zero first element shows the scaled projection matrix survived the draw.
  EXPECT_EQ(projection[0], 0.0f);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(DirectShowVideoDrawerTest, APlayingClipIsDrawnOverItsOwner) {
  TestSupport::PostedMessages posted;
  TestSupport::TempFolder folder;
  TestSupport::WriteFile(folder / "Clip.y4m", TestSupport::Y4mClip(16, 16, 10, {kGreen, kGreen}));
  // CoInitialize returns S_FALSE when COM is already started on the thread, so any non-negative
  // result counts as success.
  ASSERT_EQ(CoInitialize(nullptr) >= 0, true);
  IGraphBuilder* pGraph = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                             reinterpret_cast<void**>(&pGraph)),
            S_OK);
  ASSERT_EQ(pGraph->RenderFile(TestSupport::WidePath(folder / "Clip.y4m").data(), nullptr), S_OK);
  IVideoWindow* pWindow = nullptr;
  IMediaControl* pControl = nullptr;
  ASSERT_EQ(pGraph->QueryInterface(IID_IVideoWindow, reinterpret_cast<void**>(&pWindow)), S_OK);
  ASSERT_EQ(pGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&pControl)), S_OK);
  // Owning the video window by kDrawnWindow is what lets the drawer find this clip under that
  // handle.
  ASSERT_EQ(pWindow->put_Owner(reinterpret_cast<OAHWND>(kDrawnWindow)), S_OK);
  ASSERT_EQ(pControl->Run(), S_OK);
  // Draw is only called once the handle's video shows green, so a decoded frame is available.
  ASSERT_TRUE(TestSupport::WaitForVideoColour(kDrawnWindow, kGreen));
  EXPECT_TRUE(m_pDrawer->Draw(kDrawnWindow, kWidth, kHeight));
  EXPECT_TRUE(TestSupport::NearColour(PixelAt(kWidth / 2, kHeight / 2), kGreen));
  pControl->Release();
  pWindow->Release();
  pGraph->Release();
  CoUninitialize();
  // With the graph released nothing is shown under the handle any more, so Draw reports false.
  EXPECT_FALSE(m_pDrawer->Draw(kDrawnWindow, kWidth, kHeight));
}

}  // namespace
