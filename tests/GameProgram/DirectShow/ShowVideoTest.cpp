#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GameProgram/DirectShow/XC_ShowVideo.h"
#include "Platform/DirectShowWindowLink.h"
#include "tests/PostedMessages.h"
#include "tests/TestSupport.h"

using TestSupport::PostedMessages;

namespace {

constexpr LONG kVideoNotify = 0x700;
const HWND kWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7070));
constexpr DWORD kRed = 0xFF0000;
constexpr DWORD kGreen = 0x00FF00;
constexpr DWORD kBlue = 0x0000FF;

bool Near(DWORD a, DWORD b) {
  for (int nShift = 0; nShift < 24; nShift += 8) {
    if (std::abs(static_cast<int>((a >> nShift) & 0xFF) - static_cast<int>((b >> nShift) & 0xFF)) > 12) return false;
  }
  return true;
}

// Waits until the picture drawn over the window has the colour in its middle.
bool WaitForColour(DWORD dwColour, DWORD dwMilliseconds = 5000) {
  DirectShowVideoFrame frame;
  for (DWORD dwWaited = 0;; dwWaited += 5) {
    if (DirectShowWindowLink::CopyVideoFrame(kWindow, frame)) {
      const size_t nMiddle = static_cast<size_t>(frame.lHeight / 2) * frame.lWidth + frame.lWidth / 2;
      if (Near(frame.pixels[nMiddle] & 0xFFFFFF, dwColour)) return true;
    }
    if (dwWaited >= dwMilliseconds) return false;
    Sleep(5);
  }
}

class ShowVideoTest : public testing::Test {
protected:
  void SetUp() override {
    TestSupport::WriteFile(m_Folder / "Movie/Clip.y4m", TestSupport::Y4mClip(32, 32, 10, {kRed, kGreen, kBlue}));
    ASSERT_EQ(m_Video.Init(kWindow, kVideoNotify, m_Folder.Path().c_str()), S_OK);
  }

  // What the game's window procedure does with the notify message; true when the video mode ends.
  bool HandBackNextMessage() {
    if (!PostedMessages::WaitForMore(m_nHandled)) return false;
    const auto posted = PostedMessages::Taken();
    m_nHandled = posted.size();
    EXPECT_EQ(posted.back().hWnd, kWindow);
    EXPECT_EQ(posted.back().uMsg, static_cast<UINT>(kVideoNotify));
    m_Video.OnGraphNotify();
    return !m_Video.IsPlay();
  }

  PostedMessages m_Posted;
  size_t m_nHandled = 0;
  TestSupport::TempFolder m_Folder;
  XC_ShowVideo m_Video;
};

TEST_F(ShowVideoTest, AVideoPlaysItsPicturesOverTheWindowAndStopsOnItsFirstAtTheEnd) {
  ASSERT_EQ(m_Video.LoadVideo("movie\\CLIP.y4m"), S_OK);
  EXPECT_FALSE(m_Video.IsPlay());
  m_Video.Play();
  EXPECT_TRUE(m_Video.IsPlay());
  EXPECT_TRUE(WaitForColour(kRed));
  EXPECT_TRUE(WaitForColour(kGreen));
  EXPECT_TRUE(WaitForColour(kBlue));
  EXPECT_TRUE(HandBackNextMessage());
  EXPECT_TRUE(WaitForColour(kRed));

  ASSERT_EQ(m_Video.ClearVideo(), S_OK);
  DirectShowVideoFrame frame;
  EXPECT_FALSE(DirectShowWindowLink::CopyVideoFrame(kWindow, frame));
}

TEST_F(ShowVideoTest, AVideoPlaysAgainAfterItEnded) {
  ASSERT_EQ(m_Video.LoadVideo("Movie\\Clip.y4m"), S_OK);
  m_Video.Play();
  EXPECT_TRUE(HandBackNextMessage());
  m_Video.Play();
  EXPECT_TRUE(m_Video.IsPlay());
  EXPECT_TRUE(WaitForColour(kBlue));
  EXPECT_TRUE(HandBackNextMessage());
}

TEST_F(ShowVideoTest, AMissingVideoIsReportedAndNothingPlays) {
  TestSupport::ReportLog log;
  EXPECT_EQ(m_Video.LoadVideo("Movie\\Missing.avi"), static_cast<HRESULT>(0x80070002u));
  EXPECT_NE(log.Text().find("( m_pIGraphBuilder->RenderFile(wFile, 0) ) failed , hr = 80070002 "), std::string::npos);
  m_Video.Play();
  EXPECT_FALSE(m_Video.IsPlay());
  EXPECT_NE(log.Text().find("( m_eShowVideoState != SVS_NoData ) failed"), std::string::npos);
  m_Video.OnGraphNotify();
  EXPECT_EQ(m_Video.ClearVideo(), S_OK);
}

TEST_F(ShowVideoTest, AVideoBrokenInTheMiddleEndsTheVideoMode) {
  std::string strClip = TestSupport::Y4mClip(16, 16, 20, {kRed, kGreen, kBlue});
  strClip.replace(strClip.rfind("FRAME"), 5, "FRXME");
  TestSupport::WriteFile(m_Folder / "Broken.y4m", strClip);
  TestSupport::WriteFile(m_Folder / "Noise.avi", std::string(4096, '\x33'));
  TestSupport::ReportLog log;
  EXPECT_TRUE(FAILED(m_Video.LoadVideo("Noise.avi")));
  ASSERT_EQ(m_Video.LoadVideo("Broken.y4m"), S_OK);
  m_Video.Play();
  EXPECT_TRUE(HandBackNextMessage());
  EXPECT_NE(log.Text().find("( hrAbort ) failed , hr = 8004022f "), std::string::npos);
}

}  // namespace
