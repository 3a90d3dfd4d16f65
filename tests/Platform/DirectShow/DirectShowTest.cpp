/*
 * Tests a DirectShow-style filter graph through its COM interfaces, using generated WAV, Y4M and
 * AVI bytes. Each test writes its media into a temporary folder, renders it, and drives the graph
 * through IMediaControl and IMediaSeeking. It then checks the posted notify messages, the event
 * queue, the heard audio peaks and the pictures read back from the owner window. The fixture
 * builds one graph and its interfaces per test, and releases them in TearDown. Tests that need
 * several graphs create and release extra ones themselves, because a graph renders only one file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/DirectShow/DirectShow.h"
#include "Platform/DirectShow/DirectShowWindowLink.h"
#include "Platform/Win32/Windows.h"
#include "tests/DirectShowTestSupport.h"
#include "tests/TestSupport.h"

using TestSupport::HeardPeak;
using TestSupport::PeakOver;
using TestSupport::SettledPeak;
using TestSupport::PostedMessages;
using TestSupport::kBlue;
using TestSupport::kGreen;
using TestSupport::kRed;
using TestSupport::WaitForVideoColour;
using TestSupport::TempFolder;

namespace {

// Message id given to SetNotifyWindow in Render; the first test checks that posted notifications
// carry it.
constexpr UINT kGraphNotify = 0x701;
// A fixed handle value that is never created as a window here. It serves only as the notify target
// and video owner, and the posted messages and CopyVideoFrame are compared against it.
const HWND kGraphWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234));

// Releases each non-null pointer left to right, then nulls it, so a second call on the same
// pointers does nothing.
template <class... Interfaces>
void ReleaseAll(Interfaces*&... pInterfaces) {
  ((pInterfaces ? pInterfaces->Release() : 0, pInterfaces = nullptr), ...);
}

class DirectShowTest : public testing::Test {
protected:
  void SetUp() override {
    // An ASSERT failure here ends SetUp early, leaving the remaining interface pointers null,
    // which ReleaseAll then skips in TearDown.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                               reinterpret_cast<void**>(&m_pGraph)),
              S_OK);
    ASSERT_EQ(m_pGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&m_pControl)), S_OK);
    ASSERT_EQ(m_pGraph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&m_pEvent)), S_OK);
    ASSERT_EQ(m_pGraph->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&m_pSeeking)), S_OK);
    ASSERT_EQ(m_pGraph->QueryInterface(IID_IBasicAudio, reinterpret_cast<void**>(&m_pAudio)), S_OK);
    ASSERT_EQ(m_pGraph->QueryInterface(IID_IVideoWindow, reinterpret_cast<void**>(&m_pWindow)), S_OK);
  }

  void TearDown() override {
    ReleaseGraph();
    CoUninitialize();
  }

  // Releases the derived interfaces before the graph itself. ReleasingAPlayingVideoEndsItsThread
  // calls this mid-test, and TearDown's second call is then a no-op because every pointer was
  // nulled.
  void ReleaseGraph() { ReleaseAll(m_pWindow, m_pAudio, m_pSeeking, m_pEvent, m_pControl, m_pGraph); }

  // Writes the bytes to a file under the temp folder and renders it on the fixture graph,
  // returning RenderFile's HRESULT unchanged.
  HRESULT Render(const std::string& strName, const std::string& strBytes) {
    TestSupport::WriteFile(m_Folder / strName, strBytes);
    const HRESULT hr = m_pGraph->RenderFile(TestSupport::WidePath(m_Folder / strName).data(), nullptr);
    // Notification is set only after a successful render, with lParam 7, which the first test
    // finds in the posted message.
    if (SUCCEEDED(hr)) m_pEvent->SetNotifyWindow(reinterpret_cast<OAHWND>(kGraphWindow), kGraphNotify, 7);
    return hr;
  }

  // Waits for a posted message, then takes the event; 0 when none came in time.
  LONG WaitForEvent(size_t nPostedBefore, LONG_PTR* pParam1 = nullptr) {
    // On a timeout the GetEvent call below still waits up to 1000 ms before giving up with 0.
    PostedMessages::WaitForMore(nPostedBefore);
    LONG lCode = 0;
    LONG_PTR lParam1 = 0;
    LONG_PTR lParam2 = 0;
    if (m_pEvent->GetEvent(&lCode, &lParam1, &lParam2, 1000) != S_OK) return 0;
    // The parameters are freed before lParam1 is handed back, so the caller gets only its integer
    // value. EC_ERRORABORT's HRESULT is one such value.
    m_pEvent->FreeEventParams(lCode, lParam1, lParam2);
    if (pParam1) *pParam1 = lParam1;
    return lCode;
  }

  // True only when GetEvent with a zero timeout reports E_ABORT, meaning the queue is empty at
  // this instant.
  bool NoEventWaiting() {
    LONG lCode = 0;
    LONG_PTR lParam1 = 0;
    LONG_PTR lParam2 = 0;
    return m_pEvent->GetEvent(&lCode, &lParam1, &lParam2, 0) == E_ABORT;
  }

  PostedMessages m_Posted;
  // The / operator joins a name onto the folder and yields a std::string path, which WidePath
  // converts for RenderFile.
  TempFolder m_Folder;
  IGraphBuilder* m_pGraph = nullptr;
  IMediaControl* m_pControl = nullptr;
  IMediaEventEx* m_pEvent = nullptr;
  IMediaSeeking* m_pSeeking = nullptr;
  IBasicAudio* m_pAudio = nullptr;
  IVideoWindow* m_pWindow = nullptr;
};

TEST_F(DirectShowTest, MusicPlaysToItsEndPostsTheMessageAndPlaysAgainAfterASeek) {
  ASSERT_EQ(Render("Music.wav", TestSupport::SquareWave(0.2, 8000)), S_OK);
  LONGLONG llDuration = 0;
  ASSERT_EQ(m_pSeeking->GetDuration(&llDuration), S_OK);
  // Durations are in 100 ns units: a 0.2 s square wave is 2,000,000, allowed 10,000 either way.
  EXPECT_NEAR(static_cast<double>(llDuration), 2000000.0, 10000.0);

  ASSERT_EQ(m_pControl->Run(), S_OK);
  // Right after Run the clip cannot have ended, so no event may be queued yet.
  EXPECT_TRUE(NoEventWaiting());
  EXPECT_EQ(WaitForEvent(0), EC_COMPLETE);
  const auto posted = PostedMessages::Taken();
  ASSERT_FALSE(posted.empty());
  EXPECT_EQ(posted[0].hWnd, kGraphWindow);
  EXPECT_EQ(posted[0].uMsg, kGraphNotify);
  // wParam 0 and the lParam 7 passed to SetNotifyWindow must come back unchanged in the posted
  // message.
  EXPECT_EQ(posted[0].wParam, 0u);
  EXPECT_EQ(posted[0].lParam, 7);
  EXPECT_TRUE(NoEventWaiting());

  // Seeking to the start of an ended clip that still runs plays it again: the loop.
  const size_t nPosted = PostedMessages::Count();
  LONGLONG llStart = 0;
  // The graph stays in the running state after EC_COMPLETE, so seeking to 0 restarts sound without
  // another Run call.
  ASSERT_EQ(m_pSeeking->SetPositions(&llStart, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning), S_OK);
  EXPECT_GT(HeardPeak(60), 4000);
  EXPECT_EQ(WaitForEvent(nPosted), EC_COMPLETE);
}

TEST_F(DirectShowTest, PausedMusicKeepsItsPlaceAndIsSilent) {
  ASSERT_EQ(Render("Music.wav", TestSupport::SquareWave(2.0, 8000)), S_OK);
  ASSERT_EQ(m_pControl->Run(), S_OK);
  LONGLONG llPlayed = 0;
  // Pausing before any position has been played would make the llPaused > 0 check meaningless, so
  // this waits for playback to start.
  EXPECT_TRUE(TestSupport::WaitUntil([&] { return SUCCEEDED(m_pSeeking->GetCurrentPosition(&llPlayed)) && llPlayed > 0; }));
  ASSERT_EQ(m_pControl->Pause(), S_OK);
  OAFilterState eState = State_Stopped;
  EXPECT_EQ(m_pControl->GetState(0, &eState), S_OK);
  EXPECT_EQ(eState, State_Paused);
  LONGLONG llPaused = 0;
  ASSERT_EQ(m_pSeeking->GetCurrentPosition(&llPaused), S_OK);
  EXPECT_GT(llPaused, 0);
  // While paused, no sound may be heard over 100 ms and the position must not move.
  EXPECT_EQ(PeakOver(100), 0);
  LONGLONG llLater = 0;
  ASSERT_EQ(m_pSeeking->GetCurrentPosition(&llLater), S_OK);
  EXPECT_EQ(llLater, llPaused);
  ASSERT_EQ(m_pControl->Run(), S_OK);
  EXPECT_GT(HeardPeak(100), 4000);
}

TEST_F(DirectShowTest, VolumeIsInHundredthsOfADecibel) {
  ASSERT_EQ(Render("Music.wav", TestSupport::SquareWave(3.0, 10000)), S_OK);
  // Volume runs from -10000 to 0, so 1 and -10001 each fall just outside the range.
  EXPECT_EQ(m_pAudio->put_Volume(1), E_INVALIDARG);
  EXPECT_EQ(m_pAudio->put_Volume(-10001), E_INVALIDARG);
  ASSERT_EQ(m_pControl->Run(), S_OK);
  const int nFull = HeardPeak(100);
  EXPECT_GT(nFull, 8000);
  ASSERT_EQ(m_pAudio->put_Volume(-2000), S_OK);  // a tenth of the amplitude
  // -2000 hundredths is -20 dB, and 10^(-20/20) = 0.1. A full peak of, say, 9000 should therefore
  // settle near 900, within 450.
  EXPECT_NEAR(SettledPeak(nFull / 10, nFull / 20), nFull / 10, nFull / 20);
  ASSERT_EQ(m_pAudio->put_Volume(-10000), S_OK);
  EXPECT_EQ(SettledPeak(0, 0, 100), 0);
  LONG lVolume = 0;
  EXPECT_EQ(m_pAudio->get_Volume(&lVolume), S_OK);
  EXPECT_EQ(lVolume, -10000);
}

TEST_F(DirectShowTest, FilesThatCannotPlayAreRefused) {
  // An hr of 0 marks cases where any failure code is accepted; otherwise the exact HRESULT is
  // required.
  const struct {
    const char* szName;
    std::string strBytes;
    HRESULT hr;
  } cases[] = {
      {"Empty.wav", "", VFW_E_UNKNOWN_FILE_TYPE},
      {"Noise.wav", std::string(3000, '\x5A'), VFW_E_UNKNOWN_FILE_TYPE},
      {"Header.wav", TestSupport::SquareWave(0.5, 1000).substr(0, 30), VFW_E_UNKNOWN_FILE_TYPE},
      {"Header.y4m", TestSupport::Y4mClip(16, 16, 10, {}), VFW_E_INVALID_FILE_FORMAT},
      {"Half.y4m", TestSupport::Y4mClip(16, 16, 10, {kRed}).substr(0, 100), VFW_E_INVALID_FILE_FORMAT},
      {"Huge.y4m", "YUV4MPEG2 W100000 H100000 F10:1 Ip A1:1 C420jpeg\nFRAME\n" + std::string(5000, '\x80'), 0},
      {"Zero.y4m", "YUV4MPEG2 W0 H0 F10:1 Ip A1:1 C420jpeg\nFRAME\n" + std::string(5000, '\x80'), 0},
      {"Negative.y4m", "YUV4MPEG2 W-16 H16 F0:0 Ip A1:1 C420jpeg\nFRAME\n" + std::string(5000, '\x80'), 0},
      // Rates no sound has, as a damaged header claims them.
      {"TwoHertz.wav", TestSupport::SquareWave(4.0, 1000, 2), 0},
      {"HundredMegahertz.wav", TestSupport::SquareWave(0.001, 1000, 100000000), 0},
  };
  // Each case gets its own graph, because a graph that has rendered once refuses a second file
  // (see AGraphRendersOneFileAndPathsAreWindowsPaths).
  for (const auto& c : cases) {
    IGraphBuilder* pGraph = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                               reinterpret_cast<void**>(&pGraph)),
              S_OK);
    TestSupport::WriteFile(m_Folder / c.szName, c.strBytes);
    const HRESULT hr = pGraph->RenderFile(TestSupport::WidePath(m_Folder / c.szName).data(), nullptr);
    if (c.hr == 0) {
      EXPECT_TRUE(FAILED(hr)) << c.szName << " " << std::hex << hr;
    } else {
      EXPECT_EQ(hr, c.hr) << c.szName;
    }
    pGraph->Release();
  }
  EXPECT_EQ(m_pGraph->RenderFile(TestSupport::WidePath(m_Folder / "Missing.wav").data(), nullptr), HRESULT_FROM_WIN32_FILE_NOT_FOUND);
  // A folder path is refused with the same code as a missing file.
  EXPECT_EQ(m_pGraph->RenderFile(TestSupport::WidePath(m_Folder.Path()).data(), nullptr), HRESULT_FROM_WIN32_FILE_NOT_FOUND);
  EXPECT_EQ(m_pGraph->RenderFile(nullptr, nullptr), E_POINTER);
  // A graph without a file still answers, and plays nothing.
  EXPECT_EQ(m_pControl->Run(), S_OK);
  // Every render on the fixture graph above failed, so it has no source. Run succeeds but raises
  // no event, and seeking is not implemented.
  EXPECT_TRUE(NoEventWaiting());
  LONGLONG llPosition = 0;
  EXPECT_EQ(m_pSeeking->SetPositions(&llPosition, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning),
            E_NOTIMPL);
}

// Cut and changed copies of good files either are refused or play to an end or an abort.
TEST_F(DirectShowTest, DamagedFilesNeverCrash) {
  // The Y4M original runs at 50 pictures a second, and the WAV original is 0.05 s long.
  const std::string originals[] = {TestSupport::Y4mClip(16, 16, 50, {kRed, kGreen, kBlue}),
                                   TestSupport::SquareWave(0.05, 4000)};
  std::vector<std::string> damaged;
  for (const std::string& strOriginal : originals) {
    // The odd sixteenths give eight cuts per original, from 1/16 up to 15/16 of its length.
    for (size_t nCut = 1; nCut < 16; nCut += 2) damaged.push_back(strOriginal.substr(0, strOriginal.size() * nCut / 16));
    // Every third byte of the first 64 gives 22 single-byte changes per original, so 60 damaged
    // files in all.
    for (size_t nAt = 0; nAt < 64; nAt += 3) {
      std::string strChanged = strOriginal;
      // XOR with 0x5A always changes the byte, so each copy really differs from its original.
      strChanged[nAt] = static_cast<char>(strChanged[nAt] ^ 0x5A);
      damaged.push_back(strChanged);
    }
  }
  for (size_t i = 0; i < damaged.size(); ++i) {
    const std::string strPath = m_Folder / ("Damaged" + std::to_string(i));
    TestSupport::WriteFile(strPath, damaged[i]);
    IGraphBuilder* pGraph = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                               reinterpret_cast<void**>(&pGraph)),
              S_OK);
    if (SUCCEEDED(pGraph->RenderFile(TestSupport::WidePath(strPath).data(), nullptr))) {
      IMediaControl* pControl = nullptr;
      IMediaEventEx* pEvent = nullptr;
      ASSERT_EQ(pGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&pControl)), S_OK);
      ASSERT_EQ(pGraph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&pEvent)), S_OK);
      // Run's result is ignored, since only a crash or an unexpected event code fails this test.
      pControl->Run();
      LONG lCode = 0;
      LONG_PTR lParam1 = 0;
      LONG_PTR lParam2 = 0;
      // Within 200 ms an event may or may not come. Only an event that arrives is checked, and it
      // must be an end or an abort.
      if (pEvent->GetEvent(&lCode, &lParam1, &lParam2, 200) == S_OK) {
        EXPECT_TRUE(lCode == EC_COMPLETE || lCode == EC_ERRORABORT) << i;
      }
      pEvent->Release();
      pControl->Release();
    }
    pGraph->Release();
  }
}

TEST_F(DirectShowTest, AGraphRendersOneFileAndPathsAreWindowsPaths) {
  TestSupport::WriteFile(m_Folder / "Music.wav", TestSupport::SquareWave(0.1, 1000));
  // The upper-case name and backslashes check that paths match the file case-insensitively and
  // accept Windows separators.
  std::string strWindowsPath = m_Folder / "MUSIC.WAV";
  for (char& c : strWindowsPath) c = c == '/' ? '\\' : c;
  EXPECT_EQ(m_pGraph->RenderFile(TestSupport::WidePath(strWindowsPath).data(), nullptr), S_OK);
  // The same graph refuses a second render of even the same file.
  EXPECT_EQ(m_pGraph->RenderFile(TestSupport::WidePath(strWindowsPath).data(), nullptr), VFW_E_WRONG_STATE);
}

TEST_F(DirectShowTest, MusicHasNoVideoWindow) {
  ASSERT_EQ(Render("Music.wav", TestSupport::SquareWave(0.1, 1000)), S_OK);
  LONG lVisible = 0;
  // With only audio rendered, the video-window calls answer E_NOINTERFACE instead of acting.
  EXPECT_EQ(m_pWindow->get_Visible(&lVisible), E_NOINTERFACE);
  EXPECT_EQ(m_pWindow->put_Owner(reinterpret_cast<OAHWND>(kGraphWindow)), E_NOINTERFACE);
  void* pUnknown = nullptr;
  // An arbitrary GUID that no interface uses must fail and leave the out pointer null, as COM
  // requires.
  EXPECT_EQ(m_pGraph->QueryInterface(GUID{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}}, &pUnknown), E_NOINTERFACE);
  EXPECT_EQ(pUnknown, nullptr);
}

// Each picture shows for half a second, long enough to be read back on a busy machine.
TEST_F(DirectShowTest, VideoShowsItsPicturesInTurnAndRestsOnTheLastAtItsEnd) {
  // Three pictures at 2 per second last 3 × 0.5 s = 1.5 s, which is 15,000,000 in 100 ns units, as
  // checked below.
  ASSERT_EQ(Render("Clip.y4m", TestSupport::Y4mClip(32, 16, 2, {kRed, kGreen, kBlue})), S_OK);
  IBasicVideo* pVideo = nullptr;
  ASSERT_EQ(m_pGraph->QueryInterface(IID_IBasicVideo, reinterpret_cast<void**>(&pVideo)), S_OK);
  LONG lWidth = 0;
  LONG lHeight = 0;
  EXPECT_EQ(pVideo->get_VideoWidth(&lWidth), S_OK);
  EXPECT_EQ(pVideo->get_VideoHeight(&lHeight), S_OK);
  pVideo->Release();
  EXPECT_EQ(lWidth, 32);
  EXPECT_EQ(lHeight, 16);
  LONGLONG llDuration = 0;
  ASSERT_EQ(m_pSeeking->GetDuration(&llDuration), S_OK);
  EXPECT_EQ(llDuration, 15000000);

  ASSERT_EQ(m_pWindow->put_Owner(reinterpret_cast<OAHWND>(kGraphWindow)), S_OK);
  LONG lVisible = OATRUE;
  ASSERT_EQ(m_pWindow->get_Visible(&lVisible), S_OK);
  EXPECT_EQ(lVisible, OAFALSE);
  DirectShowVideoFrame frame;
  // Owned but not yet shown, the window has no frame to copy.
  EXPECT_FALSE(DirectShowWindowLink::CopyVideoFrame(kGraphWindow, frame));

  // Pausing shows the window with the first picture.
  ASSERT_EQ(m_pControl->Pause(), S_OK);
  ASSERT_EQ(m_pWindow->get_Visible(&lVisible), S_OK);
  EXPECT_EQ(lVisible, OATRUE);
  EXPECT_TRUE(WaitForVideoColour(kGraphWindow, kRed));
  ASSERT_TRUE(DirectShowWindowLink::CopyVideoFrame(kGraphWindow, frame));
  EXPECT_EQ(frame.lWidth, 32);
  EXPECT_EQ(frame.lHeight, 16);
  // One pixel per position: 32 × 16 = 512 entries.
  EXPECT_EQ(frame.pixels.size(), 32u * 16u);

  ASSERT_EQ(m_pControl->Run(), S_OK);
  EXPECT_TRUE(WaitForVideoColour(kGraphWindow, kGreen));
  EXPECT_TRUE(WaitForVideoColour(kGraphWindow, kBlue));
  EXPECT_EQ(WaitForEvent(0), EC_COMPLETE);
  // After EC_COMPLETE the window still rests on the last picture, blue.
  EXPECT_TRUE(WaitForVideoColour(kGraphWindow, kBlue, 0));

  // Stopped and sought to the start, it shows its first picture again.
  ASSERT_EQ(m_pControl->Stop(), S_OK);
  LONGLONG llStart = 0;
  ASSERT_EQ(m_pSeeking->SetPositions(&llStart, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning), S_OK);
  ASSERT_EQ(m_pControl->Pause(), S_OK);
  EXPECT_TRUE(WaitForVideoColour(kGraphWindow, kRed));
  // Stop, seek and Pause must not queue a second completion.
  EXPECT_TRUE(NoEventWaiting());

  ASSERT_EQ(m_pWindow->put_Visible(OAFALSE), S_OK);
  // Hiding the window again makes the frame unreadable.
  EXPECT_FALSE(DirectShowWindowLink::CopyVideoFrame(kGraphWindow, frame));
}

TEST_F(DirectShowTest, AVideosSoundTrackPlaysWithItsPicturesAtTheGraphsVolume) {
  // Two seconds of red then blue pictures over a tone at half the full amplitude.
  std::vector<uint32_t> colours(10, kRed);
  // Ten red then ten blue pictures at 10 per second make the two-second clip.
  colours.resize(20, kBlue);
  ASSERT_EQ(Render("Clip.avi", TestSupport::AviClipWithTone(32, 16, 10, colours, 16384)), S_OK);
  ASSERT_EQ(m_pWindow->put_Owner(reinterpret_cast<OAHWND>(kGraphWindow)), S_OK);
  ASSERT_EQ(m_pControl->Pause(), S_OK);
  EXPECT_TRUE(WaitForVideoColour(kGraphWindow, kRed));
  EXPECT_EQ(PeakOver(100), 0) << "a paused video is silent";

  ASSERT_EQ(m_pControl->Run(), S_OK);
  // 16384 is the tone amplitude written into the clip, so at volume 0 the peak should settle near
  // it, within 600.
  EXPECT_NEAR(SettledPeak(16384, 600), 16384, 600) << "the tone plays at full volume beside the pictures";
  ASSERT_EQ(m_pAudio->put_Volume(-2000), S_OK);
  EXPECT_NEAR(SettledPeak(1638, 200), 1638, 200) << "-20 dB is a tenth";
  ASSERT_EQ(m_pAudio->put_Volume(0), S_OK);
  ASSERT_EQ(m_pControl->Pause(), S_OK);
  EXPECT_EQ(SettledPeak(0, 0), 0) << "pausing the pictures pauses the sound";

  // The sound follows the clock: from the last picture on, only its tenth of a second is left.
  LONGLONG llLast = 19000000;
  ASSERT_EQ(m_pSeeking->SetPositions(&llLast, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning), S_OK);
  const size_t nPosted = PostedMessages::Count();
  ASSERT_EQ(m_pControl->Run(), S_OK);
  EXPECT_GT(HeardPeak(50), 8000);
  EXPECT_EQ(WaitForEvent(nPosted), EC_COMPLETE);
  EXPECT_EQ(SettledPeak(0, 0), 0) << "the sound track ended with the pictures";
}

TEST_F(DirectShowTest, ABrokenPictureInTheMiddleAbortsTheVideo) {
  std::string strClip = TestSupport::Y4mClip(16, 16, 20, {kRed, kGreen, kBlue});
  // rfind finds the last picture's header, the blue one, so red and green still decode before the
  // abort.
  strClip.replace(strClip.rfind("FRAME"), 5, "FRXME");
  ASSERT_EQ(Render("Clip.y4m", strClip), S_OK);
  ASSERT_EQ(m_pWindow->put_Owner(reinterpret_cast<OAHWND>(kGraphWindow)), S_OK);
  ASSERT_EQ(m_pControl->Run(), S_OK);
  LONG_PTR lParam1 = 0;
  EXPECT_EQ(WaitForEvent(0, &lParam1), EC_ERRORABORT);
  // EC_ERRORABORT's first parameter carries the failure HRESULT from reading the damaged header.
  EXPECT_EQ(lParam1, VFW_E_INVALID_FILE_FORMAT);
  // The window keeps the last good picture, green, after the abort.
  EXPECT_TRUE(WaitForVideoColour(kGraphWindow, kGreen, 0));
}

TEST_F(DirectShowTest, ReleasingAPlayingVideoEndsItsThread) {
  // The first picture shows for a second, long enough to be read back on a busy machine.
  ASSERT_EQ(Render("Clip.y4m", TestSupport::Y4mClip(16, 16, 1, {kRed, kGreen, kBlue})), S_OK);
  ASSERT_EQ(m_pWindow->put_Owner(reinterpret_cast<OAHWND>(kGraphWindow)), S_OK);
  ASSERT_EQ(m_pControl->Run(), S_OK);
  EXPECT_TRUE(WaitForVideoColour(kGraphWindow, kRed));
  ReleaseGraph();
  DirectShowVideoFrame frame;
  // Once the graph is released, no frame can be copied from the window it drew into.
  EXPECT_FALSE(DirectShowWindowLink::CopyVideoFrame(kGraphWindow, frame));
}

}  // namespace
