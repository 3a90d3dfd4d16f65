/*
 * Tests XC_SoundManager. Sounds load from a folder by normalised name, a missing name falls back
 * to the error sound, playback is heard in the DirectMusicMixer output, and volume factors map to
 * the mixer. The fixture writes error.WAV and hit.wav as square waves of different amplitude into
 * a temp folder and runs Init on it. SettledPeak reads the peak of the mixed output once it
 * settles.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "GameProgram/Resource/CMusicSegment.h"
#include "GameProgram/Resource/XC_SoundManager.h"
#include "GameProgram/Resource/XC_SoundObj.h"
#include "Platform/DirectMusic/DirectMusicMixer.h"
#include "tests/MixerPeak.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

using TestSupport::ReportLog;
using TestSupport::TempFolder;

namespace {

// A non-null handle, enough to pass Init's hWnd check.
const HWND g_hAnyWindow = reinterpret_cast<HWND>(1);

class SoundManagerTest : public testing::Test {
protected:
  void SetUp() override {
    // The amplitudes 3000 and 6000 differ, so the peak shows which sound is playing.
    TestSupport::WriteFile(m_folder / "error.WAV", TestSupport::SquareWave(1.0, 3000));
    TestSupport::WriteFile(m_folder / "hit.wav", TestSupport::SquareWave(1.0, 6000));
    ASSERT_EQ(m_manager.Init(g_hAnyWindow, m_folder.Path().c_str()), S_OK);
  }

  TempFolder m_folder;
  XC_SoundManager m_manager;
};

TEST_F(SoundManagerTest, SoundsAreSharedByNameAndMissingOnesBecomeTheErrorSound) {
  ReportLog log;
  XI_MusicObj* pHit = m_manager.GetMusicObj("hit.wav");
  ASSERT_NE(pHit, nullptr);
  EXPECT_EQ(m_manager.GetMusicObj("HIT.WAV"), pHit) << "names are matched as normalised paths";
  EXPECT_EQ(pHit->GetRef(), 2u);
  EXPECT_EQ(log.Text(), "");

  // The missing name loads error.wav instead, and both the create failure and the load failure are
  // logged.
  XI_MusicObj* pMissing = m_manager.GetMusicObj("missing.wav");
  ASSERT_NE(pMissing, nullptr);
  EXPECT_STREQ(pMissing->GetName(), "error.wav");
  EXPECT_NE(log.Text().find("XC_SoundManager::CreateMusic \"missing.wav\" Error"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("LoadResource Error , missing.wav"), std::string::npos);

  pHit->Release();
  pHit->Release();
  pMissing->Release();
  EXPECT_EQ(m_manager.GetResourceCount(), 0u) << "without a cache released sounds are deleted";
}

TEST_F(SoundManagerTest, WithoutTheErrorSoundAMissingNameGivesNull) {
  ReportLog log;
  unlink((m_folder / "error.WAV").c_str());
  // With error.WAV deleted the fallback fails too, logged under its given spelling, and null comes
  // back.
  EXPECT_EQ(m_manager.GetMusicObj("missing.wav"), nullptr);
  EXPECT_NE(log.Text().find("LoadResource Error , error.WAV"), std::string::npos) << log.Text();
}

TEST_F(SoundManagerTest, PlayingTwiceOverlapsAndTheMixedOutputCarriesIt) {
  ASSERT_TRUE(DirectMusicMixer::IsOpen()) << "the dummy audio driver opens";
  XI_MusicObj* pHit = m_manager.GetMusicObj("hit.wav");
  ASSERT_NE(pHit, nullptr);
  EXPECT_FALSE(pHit->IsPlaying());

  ASSERT_EQ(pHit->Play(), S_OK);
  EXPECT_TRUE(pHit->IsPlaying());
  // At full volume one instance peaks at the wave's 6000, within 100.
  const int nOne = TestSupport::SettledPeak(6000, 100);
  EXPECT_NEAR(nOne, 6000, 100) << "full volume passes the wave unchanged";

  ASSERT_EQ(pHit->Play(), S_OK);
  // The second Play overlaps the first, so the peaks add to about twice.
  EXPECT_NEAR(TestSupport::SettledPeak(2 * nOne, 200), 2 * nOne, 200) << "the second instance sounds over the first";

  // A master volume of 0 silences what is already playing.
  ASSERT_EQ(m_manager.SetVolume(0.0f), S_OK);
  EXPECT_EQ(TestSupport::SettledPeak(0, 0, 150), 0) << "silent once the audio thread has it";
  pHit->Release();
}

TEST_F(SoundManagerTest, DeletingASoundStopsIt) {
  XI_MusicObj* pHit = m_manager.GetMusicObj("hit.wav");
  ASSERT_NE(pHit, nullptr);
  ASSERT_EQ(pHit->Play(), S_OK);
  // With no cache, the last Release deletes the sound, and the output goes silent.
  pHit->Release();
  EXPECT_EQ(TestSupport::SettledPeak(0, 0, 150), 0) << "silent once the audio thread has it";
}

TEST(SoundManagerVolume, FactorsMapToHundredthsOfADecibel) {
  const struct {
    float fFactor;
    LONG lMillibels;
  } cases[] = {{100.0f, 2000}, {1.0f, 2000}, {2.5f, 2000}, {0.0f, -20000},
               {-1.0f, -20000}, {0.25f, -3250}, {0.5f, -1500}, {1e-6f, -4999}};
  // Factors of 1 or more clamp to 2000 and factors of 0 or less give -20000. In between, 0.5 gives
  // -1500, 0.25 gives -3250, and 1e-6 gives -4999.
  for (const auto& c : cases) EXPECT_EQ(XC_SoundManager::VolumeOfFactor(c.fFactor), c.lMillibels) << c.fFactor;
}

TEST_F(SoundManagerTest, TheMasterVolumeReachesTheMixer) {
  // Init sets full volume, the 2000 that VolumeOfFactor gives for factor 1.
  EXPECT_EQ(DirectMusicMixer::Volume(), DirectMusicMixer::VolumeFromMillibels(2000)) << "Init sets full volume";
  const float factors[] = {0.5f, 0.25f, 0.0f};
  for (float fFactor : factors) {
    ASSERT_EQ(m_manager.SetVolume(fFactor), S_OK);
    EXPECT_EQ(DirectMusicMixer::Volume(), DirectMusicMixer::VolumeFromMillibels(XC_SoundManager::VolumeOfFactor(fFactor)))
        << fFactor;
  }
  // A factor of 0 leaves the mixer at volume 0.
  EXPECT_EQ(DirectMusicMixer::Volume(), 0);
}

TEST_F(SoundManagerTest, InitAgainFinishesTheFirstSetUp) {
  XI_MusicObj* pHit = m_manager.GetMusicObj("hit.wav");
  ASSERT_NE(pHit, nullptr);
  pHit->AddRef();
  {
    ReportLog log;
    // A second Init reports hit.wav, still held twice, and deletes it. The manager then loads and
    // plays the sound afresh.
    ASSERT_EQ(m_manager.Init(g_hAnyWindow, m_folder.Path().c_str()), S_OK);
    EXPECT_NE(log.Text().find("未釋放"), std::string::npos) << "a sound still held is reported and deleted";
  }
  EXPECT_EQ(m_manager.GetResourceCount(), 0u);
  XI_MusicObj* pAgain = m_manager.GetMusicObj("hit.wav");
  ASSERT_NE(pAgain, nullptr);
  EXPECT_EQ(pAgain->Play(), S_OK);
  pAgain->Release();
}

TEST(SoundManagerInit, BadFoldersAndMissingWindowsFail) {
  ReportLog log;
  XC_SoundManager manager;
  // A bad folder fails with the loader error named in the log. A null window and a null path each
  // fail their own check.
  EXPECT_EQ(manager.Init(g_hAnyWindow, "/no/such/folder/"), E_FAIL);
  EXPECT_NE(log.Text().find("m_pMusicManager->SetSearchDirectory( /no/such/folder/ ) error , DMUS_E_LOADER_BADPATH , "
                            "The file path is invalid."),
            std::string::npos)
      << log.Text();
  EXPECT_EQ(manager.Init(nullptr, "/tmp/"), E_FAIL);
  EXPECT_NE(log.Text().find("( hWnd ) failed"), std::string::npos);
  EXPECT_EQ(manager.Init(g_hAnyWindow, nullptr), E_FAIL);
  EXPECT_NE(log.Text().find("( szFilePath ) failed"), std::string::npos);
}

TEST(SoundManagerInit, WithoutInitNothingLoadsAndVolumeIsReported) {
  ReportLog log;
  XC_SoundManager manager;
  EXPECT_EQ(manager.GetMusicObj("hit.wav"), nullptr);
  // Without Init, SetVolume still returns S_OK but logs the missing performance object.
  EXPECT_EQ(manager.SetVolume(1.0f), S_OK);
  EXPECT_NE(log.Text().find("( pPerf ) failed"), std::string::npos) << log.Text();
}

}  // namespace
