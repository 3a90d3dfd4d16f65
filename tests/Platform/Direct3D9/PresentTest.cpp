// Present with a video shown over the window, and the window layer's link for video notices.
#include "Platform/DirectShow/DirectShowWindowLink.h"
#include "tests/Platform/Direct3D9/DrawTestDevice.h"

namespace DrawTest {
namespace {

// Fills the frame once with a 4 by 4 opaque red picture and marks it with serial 1. A frame
// already at serial 1 is reported as ready and left untouched, so repeated calls do not refill it.
class RedPicture : public DirectShowFrameSource {
public:
  bool CopyFrame(DirectShowVideoFrame& Frame) const override {
    if (Frame.dwSerial == 1) return true;
    Frame.lWidth = Frame.lHeight = 4;
    Frame.pixels.assign(16, 0xFFFF0000);
    Frame.dwSerial = 1;
    return true;
  }
};

class PresentTest : public DeviceTest {};

// Presents with the video shown, then draws again, to check that Present leaves the bound texture
// and the render states as the test set them.
TEST_F(PresentTest, VideoOverTheWindowLeavesDrawingAsItWas) {
  Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
  // Green texture: any pixel that is not green at (32, 32) means the texture or stage state was
  // lost over a Present.
  IDirect3DTexture9* pTexture = SolidTexture(D3DFMT_A8R8G8B8, 8, 0xFF00FF00);
  Device()->SetTexture(0, pTexture);
  DrawRhwQuad(0.0f, 0.0f, 64.0f, 64.0f, 0xFFFFFFFF);
  const RedPicture Picture;
  DirectShowWindowLink::ShowVideo(s_hWnd, &Picture);
  // Two rounds, so a second Present with the video still shown is checked as well.
  for (int nFrame = 0; nFrame < 2; ++nFrame) {
    ASSERT_EQ(Device()->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    // The next frame draws with the same texture and states as before.
    Device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    DrawRhwQuad(0.0f, 0.0f, 64.0f, 64.0f, 0xFFFFFFFF);
    EXPECT_TRUE(ColorNear(32, 32, 0xFF00FF00, 0));
  }
  // Takes the video down and unbinds the texture before releasing it.
  DirectShowWindowLink::HideVideo(&Picture);
  Device()->SetTexture(0, nullptr);
  pTexture->Release();
}

// Checks the window layer's client size and message posting on the fixture's window.
TEST_F(PresentTest, VideoNoticesReachTheWindowWithoutCallersWiringThem) {
  RECT Client{};
  ASSERT_TRUE(DirectShowWindowLink::ClientRect(s_hWnd, &Client));
  EXPECT_EQ(Client.right - Client.left, static_cast<LONG>(kWidth));
  EXPECT_EQ(Client.bottom - Client.top, static_cast<LONG>(kHeight));
  // Empties the queue first, so only the message posted below can be matched.
  WindowTestSupport::DrainMessages();
  // The loop that follows removes every queued message and records whether one of them has this
  // message number and wParam 1.
  ASSERT_TRUE(DirectShowWindowLink::Post(s_hWnd, 0x700, 1, 2));
  MSG Msg{};
  bool bFound = false;
  while (PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE)) bFound = bFound || (Msg.message == 0x700 && Msg.wParam == 1);
  EXPECT_TRUE(bFound);
}

}  // namespace
}  // namespace DrawTest
