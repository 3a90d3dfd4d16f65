/*
 * Drives an XC_ShowAudio player against real wave files written to a temporary folder, and tells
 * which clip is audible by its peak loudness, since every clip has a loudness of its own. Each
 * fixture test starts from an initialised player. It then adds and deletes clips by index, hands
 * end-of-clip notifications back through OnGraphNotify, sets the two volume factors, or checks how
 * files that fail to build are reported. Expected peaks are read with a tolerance of about one
 * twentieth, so small mixing differences do not fail a case.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameProgram/DirectShow/XC_ShowAudio.h"
#include "tests/DirectShowTestSupport.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

using TestSupport::HeardPeak;
using TestSupport::PeakOver;
using TestSupport::PostedMessages;
using TestSupport::SettledPeak;

namespace {

constexpr LONG kMusicNotify = 0x701;
const HWND kAudioWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x5150));

// A tone loud for its first part and quiet after, so that a restart from the start can be heard.
std::string TwoPartWave(double dLoudSeconds, int nLoud, double dQuietSeconds, int nQuiet) {
  // Each part is rendered as a whole wave, header included; only the samples after its 44-byte
  // header are kept below.
  const std::string strLoud = TestSupport::SquareWave(dLoudSeconds, nLoud);
  const std::string strQuiet = TestSupport::SquareWave(dQuietSeconds, nQuiet);
  const size_t nHeader = 44;
  // The header is taken from a silent wave of the combined length, so the format fields come from
  // one wave and only the sizes need rewriting.
  std::string strWave = TestSupport::SquareWave(dLoudSeconds + dQuietSeconds, 0).substr(0, nHeader);
  strWave += strLoud.substr(nHeader) + strQuiet.substr(nHeader);
  // The header's sizes, for the frames actually written.
  const uint32_t dwData = static_cast<uint32_t>(strWave.size() - nHeader);
  // Both sizes are written little-endian, four bytes each: bytes 4 to 7 hold the RIFF size, which
  // is the data plus the 36 header bytes after that field, and bytes 40 to 43 hold the data size;
  // with 1000 bytes of samples they read 1036 and 1000.
  for (int i = 0; i < 4; ++i) {
    strWave[4 + i] = static_cast<char>(((dwData + 36) >> (8 * i)) & 0xFF);
    strWave[40 + i] = static_cast<char>((dwData >> (8 * i)) & 0xFF);
  }
  return strWave;
}

class ShowAudioTest : public testing::Test {
protected:
  void SetUp() override {
    // Each clip has its own loudness, so the peak tells which one plays.
    TestSupport::WriteFile(m_Folder / "A.wav", TwoPartWave(0.3, 3000, 5.0, 1000));
    TestSupport::WriteFile(m_Folder / "B.wav", TestSupport::SquareWave(5.0, 8000));
    TestSupport::WriteFile(m_Folder / "C.wav", TestSupport::SquareWave(5.0, 12000));
    TestSupport::WriteFile(m_Folder / "D.wav", TestSupport::SquareWave(5.0, 16000));
    TestSupport::WriteFile(m_Folder / "Short.wav", TestSupport::SquareWave(0.15, 5000));
    TestSupport::WriteFile(m_Folder / "Broken.wav", std::string(2000, '\x11'));
    // ASSERT in SetUp stops the test, so no test body runs on a player that failed to start.
    ASSERT_EQ(m_Audio.Init(kAudioWindow, kMusicNotify, m_Folder.Path().c_str()), S_OK);
  }

  // Expects the named clip to be current and heard at its loudness.
  void ExpectPlaying(const char* szName, DWORD dwIndex, int nLoudness) {
    ASSERT_NE(m_Audio.GetCurrentAudioName(), nullptr);
    EXPECT_STREQ(m_Audio.GetCurrentAudioName(), szName);
    EXPECT_EQ(m_Audio.GetCurrentAudioIndex(), dwIndex);
    EXPECT_TRUE(m_Audio.IsPlay());
    // The tolerance is 5 percent of the clip's loudness, so A at 3000 must settle within 150.
    EXPECT_NEAR(SettledPeak(nLoudness, nLoudness / 20, 100), nLoudness, nLoudness / 20) << szName;
  }

  // Declared before m_Audio, so it is constructed first and destroyed last, around the player's
  // whole life; m_Folder likewise outlives the player that reads its files.
  PostedMessages m_Posted;
  TestSupport::TempFolder m_Folder;
  XC_ShowAudio m_Audio;
};

TEST_F(ShowAudioTest, TheHighestIndexPlaysAndTheOneBelowComesBackFromItsStart) {
  ASSERT_EQ(m_Audio.AddAudio("A.wav", 0), S_OK);
  ExpectPlaying("A.wav", 0, 3000);
  // Waiting out A's 0.3 seconds of loud tone makes the 3000 expected later prove a restart rather
  // than a resume.
  EXPECT_NEAR(SettledPeak(1000, 50), 1000, 50);  // A reaches its quiet part

  ASSERT_EQ(m_Audio.AddAudio("B.wav", 500), S_OK);
  ExpectPlaying("B.wav", 500, 8000);
  // Below the current clip nothing audible changes.
  ASSERT_EQ(m_Audio.AddAudio("C.wav", 100), S_OK);
  ExpectPlaying("B.wav", 500, 8000);

  // Deleting the playing index falls back to the highest index left, C at 100.
  ASSERT_EQ(m_Audio.DelAudio(500), S_OK);
  ExpectPlaying("C.wav", 100, 12000);
  ASSERT_EQ(m_Audio.DelAudio(100), S_OK);
  ExpectPlaying("A.wav", 0, 3000);  // from its start again

  ASSERT_EQ(m_Audio.DelAudio(0), S_OK);
  EXPECT_EQ(m_Audio.GetCurrentAudioName(), nullptr);
  EXPECT_EQ(m_Audio.GetCurrentAudioIndex(), 0u);
  EXPECT_FALSE(m_Audio.IsPlay());
  EXPECT_EQ(PeakOver(100), 0);
}

TEST_F(ShowAudioTest, AnEqualIndexReplacesTheClipAndUnknownIndicesChangeNothing) {
  ASSERT_EQ(m_Audio.AddAudio("A.wav", 0), S_OK);
  ASSERT_EQ(m_Audio.AddAudio("B.wav", 500), S_OK);
  // Same index as B: D takes its place instead of adding a second entry, so deleting 500 later
  // leaves only A.
  ASSERT_EQ(m_Audio.AddAudio("D.wav", 500), S_OK);
  ExpectPlaying("D.wav", 500, 16000);
  // Index 77 is not held, yet the call still succeeds and D keeps playing.
  EXPECT_EQ(m_Audio.DelAudio(77), S_OK);
  ExpectPlaying("D.wav", 500, 16000);
  // B is gone with its index: A comes next.
  ASSERT_EQ(m_Audio.DelAudio(500), S_OK);
  ExpectPlaying("A.wav", 0, 3000);
}

TEST_F(ShowAudioTest, AClipThatEndsStartsAgainWhenTheWindowHandsBackTheMessage) {
  // Counted before each start: a short clip may end before the test looks.
  size_t nBefore = PostedMessages::Count();
  ASSERT_EQ(m_Audio.AddAudio("Short.wav", 0), S_OK);
  for (int nRound = 0; nRound < 2; ++nRound) {
    // Each round waits for a post made when Short.wav, 0.15 seconds long, ends; the post must name
    // the player's window and message.
    ASSERT_TRUE(PostedMessages::WaitForMore(nBefore));
    const auto posted = PostedMessages::Taken();
    EXPECT_EQ(posted.back().hWnd, kAudioWindow);
    EXPECT_EQ(posted.back().uMsg, static_cast<UINT>(kMusicNotify));
    nBefore = PostedMessages::Count();
    // Handing the message back restarts the ended clip, so it is heard again at 5000.
    EXPECT_EQ(m_Audio.OnGraphNotify(), S_OK);
    EXPECT_TRUE(m_Audio.IsPlay());
    EXPECT_STREQ(m_Audio.GetCurrentAudioName(), "Short.wav");
    EXPECT_NEAR(HeardPeak(60), 5000, 250);
  }
}

TEST_F(ShowAudioTest, VolumeIsTheProductOfTwoFactors) {
  ASSERT_EQ(m_Audio.AddAudio("C.wav", 0), S_OK);
  const struct {
    float fFactor0;
    float fFactor1;
    int nPeak;  // of a 12000 tone at 10 ^ (hundredths of a decibel / 2000)
  } cases[] = {
      {1.0f, 1.0f, 12000},
      {0.5f, 0.5f, 187},   // -3750, the mixer's nearest step 2 / 128
      {0.9f, 1.0f, 6750},  // -500, step 72 / 128
      {0.0f, 1.0f, 0},      // -10000
      {1.7f, 1.0f, 12000},  // counts as 1.0
      {-2.0f, -2.0f, 12000},
  };
  for (const auto& c : cases) {
    // Both factors are set before each reading, so each row stands alone rather than building on
    // the one before.
    m_Audio.SetVolume(c.fFactor0, 0);
    m_Audio.SetVolume(c.fFactor1, 1);
    // The extra 2 keeps the silent row from needing an exact 0; for the 187 row the allowance is
    // 11.
    EXPECT_NEAR(SettledPeak(c.nPeak, c.nPeak / 20 + 2, 100), c.nPeak, c.nPeak / 20 + 2)
        << c.fFactor0 << " * " << c.fFactor1;
  }
  m_Audio.SetVolume(1.7f, 0);
  // 1.7 is stored as 1.0, so the clamp shows on reading back, not only in the loudness.
  EXPECT_EQ(m_Audio.GetVolume(0), 1.0f);
  m_Audio.SetVolume(0.25f, 1);
  EXPECT_EQ(m_Audio.GetVolume(1), 0.25f);

  TestSupport::ReportLog log;
  // Index 2 is outside the two factors: the call is reported from XC_ShowAudio.cpp and neither
  // factor changes, since factor 0 still reads 1.0 and factor 1 still reads 0.25.
  m_Audio.SetVolume(0.0f, 2);
  EXPECT_EQ(m_Audio.GetVolume(2), 1.0f);  // read as factor 0
  EXPECT_NE(log.Text().find("XC_ShowAudio.cpp"), std::string::npos);
  EXPECT_EQ(m_Audio.GetVolume(1), 0.25f);
}

TEST_F(ShowAudioTest, AClipThatCannotBeBuiltIsReportedAndTheNextOnePlays) {
  TestSupport::ReportLog log;
  // A missing file fails with RenderFile's own result, which AddAudio passes back, and no clip
  // becomes current.
  EXPECT_EQ(m_Audio.AddAudio("Missing.wav", 0), static_cast<HRESULT>(0x80070002u));
  EXPECT_EQ(m_Audio.GetCurrentAudioName(), nullptr);
  EXPECT_NE(log.Text().find("XC_ShowAudio::LoadAudio Error , szAudioFileName = Missing.wav"), std::string::npos);
  EXPECT_NE(log.Text().find("( m_pIGraphBuilder->RenderFile( wFile, 0 ) ) failed , hr = 80070002 "), std::string::npos);

  ASSERT_EQ(m_Audio.AddAudio("A.wav", 0), S_OK);
  // A broken clip at a higher index stops the music but leaves A as the current name.
  EXPECT_TRUE(FAILED(m_Audio.AddAudio("Broken.wav", 100)));
  EXPECT_FALSE(m_Audio.IsPlay());
  EXPECT_STREQ(m_Audio.GetCurrentAudioName(), "A.wav");
  // The music comes back with the next clip that builds.
  ASSERT_EQ(m_Audio.AddAudio("B.wav", 200), S_OK);
  ExpectPlaying("B.wav", 200, 8000);
  // A null name is refused with E_FAIL, and B goes on playing.
  EXPECT_EQ(m_Audio.AddAudio(nullptr, 300), E_FAIL);
  ExpectPlaying("B.wav", 200, 8000);
}

TEST_F(ShowAudioTest, AVideoHandedToTheMusicPlayerIsReportedAndNothingPlays) {
  TestSupport::WriteFile(m_Folder / "Clip.y4m", TestSupport::Y4mClip(16, 16, 10, {0xFF0000, 0x00FF00}));
  TestSupport::ReportLog log;
  // A video file fails with the result of CheckNotVideo, and since nothing plays, no notify
  // message is ever posted.
  EXPECT_EQ(m_Audio.AddAudio("Clip.y4m", 0), static_cast<HRESULT>(0x80040218u));
  EXPECT_FALSE(m_Audio.IsPlay());
  EXPECT_NE(log.Text().find("( CheckNotVideo() ) failed , hr = 80040218 "), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("szAudioFileName = Clip.y4m"), std::string::npos);
  EXPECT_EQ(PostedMessages::Count(), 0u);
}

TEST(ShowAudioInitTest, NeedsAWindowAndAFolder) {
  TestSupport::ReportLog log;
  XC_ShowAudio audio;
  // A null window fails at once; a null folder fails and is reported.
  EXPECT_EQ(audio.Init(nullptr, kMusicNotify, "x"), E_FAIL);
  EXPECT_TRUE(FAILED(audio.Init(kAudioWindow, kMusicNotify, nullptr)));
  EXPECT_NE(log.Text().find("( szFilePath ) failed"), std::string::npos);
  // With no successful Init, the player refuses clips.
  EXPECT_EQ(audio.AddAudio("A.wav", 0), E_FAIL);
  EXPECT_EQ(audio.Init(kAudioWindow, kMusicNotify, "Folder\\"), S_OK);
  // A second Init still returns S_OK, but it is reported because a folder is already held.
  EXPECT_EQ(audio.Init(kAudioWindow, kMusicNotify, "Other\\"), S_OK);
  EXPECT_NE(log.Text().find("( NULL == m_lpstrFilePath ) failed"), std::string::npos);
  EXPECT_EQ(audio.Fini(), S_OK);
}

}  // namespace
