/*
 * Plays a small three-picture y4m clip through XC_ShowVideo and reads the pictures it puts over
 * the test window through DirectShowWindowLink, checking each picture's colour against its time in
 * the video. The fixture plays the part of the game's window procedure: HandBackNextMessage waits
 * for the player's posted notify message and passes it to OnGraphNotify. That is where the end of
 * a video, a broken video included, leaves the video mode. Failing loads are checked for what they
 * report and for leaving nothing to play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameProgram/DirectShow/XC_ShowVideo.h"
#include "Platform/DirectShow/DirectShowWindowLink.h"
#include "tests/DirectShowTestSupport.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

using TestSupport::PostedMessages;
using TestSupport::kBlue;
using TestSupport::kGreen;
using TestSupport::kRed;
using TestSupport::WaitForVideoColour;

namespace {

constexpr LONG kVideoNotify = 0x700;
const HWND kVideoWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7070));

class ShowVideoTest : public testing::Test {
protected:
  void SetUp() override {
    TestSupport::WriteFile(m_Folder / "Movie/Clip.y4m", TestSupport::Y4mClip(32, 32, 10, {kRed, kGreen, kBlue}));
    ASSERT_EQ(m_Video.Init(kVideoWindow, kVideoNotify, m_Folder.Path().c_str()), S_OK);
  }

  // What the game's window procedure does with the notify message; true when the video mode ends.
  bool HandBackNextMessage() {
    // Returns false if no new message arrives; m_nHandled keeps how many were already handed back,
    // so one post is never handled twice.
    if (!PostedMessages::WaitForMore(m_nHandled)) return false;
    const auto posted = PostedMessages::Taken();
    m_nHandled = posted.size();
    EXPECT_EQ(posted.back().hWnd, kVideoWindow);
    EXPECT_EQ(posted.back().uMsg, static_cast<UINT>(kVideoNotify));
    m_Video.OnGraphNotify();
    // The video mode has ended when, after the notify, the player no longer plays.
    return !m_Video.IsPlay();
  }

  PostedMessages m_Posted;
  size_t m_nHandled = 0;
  TestSupport::TempFolder m_Folder;
  XC_ShowVideo m_Video;
};

TEST_F(ShowVideoTest, AVideoPlaysItsPicturesOverTheWindowAndStopsOnItsFirstAtTheEnd) {
  // The file was written as Movie/Clip.y4m; the lower-case folder, upper-case name and backslash
  // still find it.
  ASSERT_EQ(m_Video.LoadVideo("movie\\CLIP.y4m"), S_OK);
  // Loading alone does not start playback.
  EXPECT_FALSE(m_Video.IsPlay());
  m_Video.Play();
  EXPECT_TRUE(m_Video.IsPlay());
  // Pictures are read with their time in the video, not by when this thread happens to look: each
  // one seen has the colour of its time, and they go on in order to the last, which stays until
  // the end is handed back.
  const DWORD kColours[] = {kRed, kGreen, kBlue};
  constexpr LONGLONG kPictureUnits = 1000000;  // 10 a second
  std::vector<LONGLONG> Times;
  EXPECT_TRUE(TestSupport::WaitUntil([&] {
    DirectShowVideoFrame frame;
    // Until the link holds a frame, no picture has been shown yet.
    if (!DirectShowWindowLink::CopyVideoFrame(kVideoWindow, frame)) return false;
    if (Times.empty() || Times.back() != frame.llTime) {
      Times.push_back(frame.llTime);
      // Times are in 100-nanosecond units: a frame at 1000000 is picture 1, green, and one at
      // 2000000 is the last, blue.
      const size_t nPicture = static_cast<size_t>(frame.llTime / kPictureUnits);
      EXPECT_TRUE(nPicture < 3 && TestSupport::NearColour(TestSupport::MiddleColour(frame), kColours[nPicture]))
          << nPicture << " " << std::hex << TestSupport::MiddleColour(frame);
    }
    return frame.llTime == 2 * kPictureUnits;
  }));
  EXPECT_TRUE(std::is_sorted(Times.begin(), Times.end())) << testing::PrintToString(Times);
  // The end message must arrive after the last picture and end the video mode.
  EXPECT_TRUE(HandBackNextMessage());
  DirectShowVideoFrame first;
  EXPECT_TRUE(TestSupport::WaitUntil([&] {
    return DirectShowWindowLink::CopyVideoFrame(kVideoWindow, first) && first.llTime == 0 &&
           TestSupport::NearColour(TestSupport::MiddleColour(first), kRed);
  }));

  // Clearing the video takes its picture off the window, so no frame can be copied.
  ASSERT_EQ(m_Video.ClearVideo(), S_OK);
  DirectShowVideoFrame frame;
  EXPECT_FALSE(DirectShowWindowLink::CopyVideoFrame(kVideoWindow, frame));
}

TEST_F(ShowVideoTest, AVideoPlaysAgainAfterItEnded) {
  ASSERT_EQ(m_Video.LoadVideo("Movie\\Clip.y4m"), S_OK);
  m_Video.Play();
  EXPECT_TRUE(HandBackNextMessage());
  // A second Play after the end starts the clip again; reaching blue shows it ran to its last
  // picture.
  m_Video.Play();
  EXPECT_TRUE(m_Video.IsPlay());
  EXPECT_TRUE(WaitForVideoColour(kVideoWindow, kBlue));
  EXPECT_TRUE(HandBackNextMessage());
}

TEST_F(ShowVideoTest, AMissingVideoIsReportedAndNothingPlays) {
  TestSupport::ReportLog log;
  EXPECT_EQ(m_Video.LoadVideo("Movie\\Missing.avi"), static_cast<HRESULT>(0x80070002u));
  EXPECT_NE(log.Text().find("( m_pIGraphBuilder->RenderFile(wFile, 0) ) failed , hr = 80070002 "), std::string::npos);
  // Play with nothing loaded is reported and does not start; the notify and clear after it are
  // still accepted.
  m_Video.Play();
  EXPECT_FALSE(m_Video.IsPlay());
  EXPECT_NE(log.Text().find("( m_eShowVideoState != SVS_NoData ) failed"), std::string::npos);
  m_Video.OnGraphNotify();
  EXPECT_EQ(m_Video.ClearVideo(), S_OK);
}

TEST_F(ShowVideoTest, AVideoBrokenInTheMiddleEndsTheVideoMode) {
  std::string strClip = TestSupport::Y4mClip(16, 16, 20, {kRed, kGreen, kBlue});
  // Corrupting the last picture's marker lets the video start and then fail partway through.
  strClip.replace(strClip.rfind("FRAME"), 5, "FRXME");
  TestSupport::WriteFile(m_Folder / "Broken.y4m", strClip);
  TestSupport::WriteFile(m_Folder / "Noise.avi", std::string(4096, '\x33'));
  TestSupport::ReportLog log;
  // Noise is refused at load time, unlike the y4m that breaks only while playing.
  EXPECT_TRUE(FAILED(m_Video.LoadVideo("Noise.avi")));
  ASSERT_EQ(m_Video.LoadVideo("Broken.y4m"), S_OK);
  m_Video.Play();
  // The broken picture still ends the video mode through the notify, with the abort result
  // reported.
  EXPECT_TRUE(HandBackNextMessage());
  EXPECT_NE(log.Text().find("( hrAbort ) failed , hr = 8004022f "), std::string::npos);
}

}  // namespace
