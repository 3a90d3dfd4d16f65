/*
 * Tests the DirectMusic layer through its COM interfaces: how objects are created and
 * reference-counted, how millibels map to mixer volumes, how the loader resolves and caches files
 * in its search folder, and how segments play, overlap and stop. Each fixture test gets COM, a
 * loader and a performance in SetUp, and gives them back in TearDown. Helpers write square-wave
 * tones into a temporary folder and load them as segments. Any test that plays sound calls
 * InitAudio first, because playing before it is refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/DirectMusic/DirectMusic.h"
#include "Platform/DirectMusic/DirectMusicMixer.h"
#include "Platform/Win32/Windows.h"
#include "tests/MixerPeak.h"
#include "tests/TestSupport.h"

using TestSupport::TempFolder;

namespace {

// Owns one loader and one performance per test. TearDown checks each pointer, so a SetUp that
// stops partway still cleans up.
class DirectMusicTest : public testing::Test {
protected:
  // COM must be initialized before either CoCreateInstance; an ASSERT failure here skips the test
  // body but TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader8,
                               reinterpret_cast<void**>(&m_pLoader)),
              S_OK);
    ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC, IID_IDirectMusicPerformance8,
                               reinterpret_cast<void**>(&m_pPerformance)),
              S_OK);
  }

  // CloseDown comes before Release so the performance stops playback while it still holds a
  // reference; CoUninitialize pairs with SetUp's CoInitialize.
  void TearDown() override {
    if (m_pLoader) m_pLoader->Release();
    if (m_pPerformance) {
      m_pPerformance->CloseDown();
      m_pPerformance->Release();
    }
    CoUninitialize();
  }

  // Sets up a dynamic stereo audio path with 128 channels; PlaySegmentEx returns DMUS_E_NOT_INIT
  // until this succeeds.
  HRESULT InitAudio() {
    return m_pPerformance->InitAudio(nullptr, nullptr, nullptr, DMUS_APATH_DYNAMIC_STEREO, 128, DMUS_AUDIOF_ALL,
                                     nullptr);
  }

  HRESULT SetFolder(const std::string& strFolder) {
    return m_pLoader->SetSearchDirectory(GUID_DirectMusicAllTypes, TestSupport::WidePath(strFolder).data(), FALSE);
  }

  // The name is resolved against the folder last given to SetFolder, and the match ignores case.
  HRESULT Load(const std::string& strName, IDirectMusicSegment8** ppSegment) {
    return m_pLoader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8, TestSupport::WidePath(strName).data(),
                                         reinterpret_cast<void**>(ppSegment));
  }

  // Writes a tone into the search folder and loads it; null when that fails.
  IDirectMusicSegment8* ToneSegment(const std::string& strName, double dSeconds, int nAmplitude) {
    // Sets the search folder again on every call, so the load works whatever folder an earlier
    // step selected.
    TestSupport::WriteFile(m_folder / strName, TestSupport::SquareWave(dSeconds, nAmplitude));
    IDirectMusicSegment8* pSegment = nullptr;
    if (FAILED(SetFolder(m_folder.Path())) || Load(strName, &pSegment) != S_OK) return nullptr;
    return pSegment;
  }

  // Secondary segments play alongside the primary and alongside each other, so repeated calls add
  // instances rather than replace them.
  HRESULT PlaySecondary(IDirectMusicSegment8* pSegment) {
    return m_pPerformance->PlaySegmentEx(pSegment, nullptr, nullptr, DMUS_SEGF_SECONDARY, 0, nullptr, nullptr,
                                         nullptr);
  }

  TempFolder m_folder;
  IDirectMusicLoader8* m_pLoader = nullptr;
  IDirectMusicPerformance8* m_pPerformance = nullptr;
};

// pObject starts non-null to show that a failed creation writes null. The second CoInitialize
// returns S_FALSE, which is why CoUninitialize is called twice. QueryInterface adds a reference to
// the created object (1 + 1 = 2), so AddRef returns 3 and the counts then step back down to 0.
TEST(DirectMusicCom, CreationNeedsComAndAKnownClass) {
  void* pObject = reinterpret_cast<void*>(1);
  EXPECT_EQ(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader8, &pObject),
            CO_E_NOTINITIALIZED);
  EXPECT_EQ(pObject, nullptr);
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  EXPECT_EQ(CoCreateInstance(GUID_PerfMasterVolume, nullptr, CLSCTX_INPROC, IID_IUnknown, &pObject),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicPerformance8, &pObject),
            E_NOINTERFACE);

  IUnknown* pUnknown = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC, IID_IUnknown,
                             reinterpret_cast<void**>(&pUnknown)),
            S_OK);
  IDirectMusicPerformance8* pPerformance = nullptr;
  ASSERT_EQ(pUnknown->QueryInterface(IID_IDirectMusicPerformance8, reinterpret_cast<void**>(&pPerformance)), S_OK);
  EXPECT_EQ(pPerformance->AddRef(), 3u);
  EXPECT_EQ(pPerformance->Release(), 2u);
  EXPECT_EQ(pPerformance->Release(), 1u);
  EXPECT_EQ(pUnknown->Release(), 0u);
  CoUninitialize();
  CoUninitialize();
}

// Zero or positive millibels give full volume (128), -600 halves it to 64, and -6000 or lower is
// silent; values outside the range are clamped, not rejected.
TEST(DirectMusicVolume, MillibelsBecomeChannelVolumes) {
  const struct {
    LONG lMillibels;
    int nVolume;
  } cases[] = {{2000, 128}, {0, 128}, {-600, 64}, {-2000, 13}, {-6000, 0}, {-20000, 0}};
  for (const auto& c : cases) EXPECT_EQ(DirectMusicMixer::VolumeFromMillibels(c.lMillibels), c.nVolume) << c.lMillibels;
}

TEST_F(DirectMusicTest, SearchFolderMustExist) {
  // A missing subfolder and an empty path both give BADPATH, and null gives E_POINTER. The folder
  // match ignores case. Setting the same folder again, without the trailing backslash, returns
  // S_FALSE.
  EXPECT_EQ(SetFolder(m_folder.Path() + "Missing\\"), DMUS_E_LOADER_BADPATH);
  EXPECT_EQ(SetFolder(""), DMUS_E_LOADER_BADPATH);
  EXPECT_EQ(m_pLoader->SetSearchDirectory(GUID_DirectMusicAllTypes, nullptr, FALSE), E_POINTER);
  TestSupport::WriteFile(m_folder / "Sound/a.wav", TestSupport::SquareWave(0.1, 1000));
  EXPECT_EQ(SetFolder(m_folder.Path() + "SOUND\\"), S_OK);
  EXPECT_EQ(SetFolder(m_folder.Path() + "sound"), S_FALSE);
}

// Loads are cached by file name ignoring case, so "hit.wav" and "HIT.wav" return one object. A
// non-ASCII name is a separate file and gives a separate object.
TEST_F(DirectMusicTest, LoadsWavesFromTheSearchFolderAndCachesThem) {
  TestSupport::WriteFile(m_folder / "Sound/Hit.WAV", TestSupport::SquareWave(0.1, 1000));
  TestSupport::WriteFile(m_folder / "Sound/音效.wav", TestSupport::SquareWave(0.1, 1000));
  ASSERT_EQ(SetFolder(m_folder.Path() + "Sound\\"), S_OK);

  IDirectMusicSegment8* pFirst = nullptr;
  IDirectMusicSegment8* pSecond = nullptr;
  IDirectMusicSegment8* pBig5 = nullptr;
  ASSERT_EQ(Load("hit.wav", &pFirst), S_OK);
  ASSERT_EQ(Load("HIT.wav", &pSecond), S_OK);
  EXPECT_EQ(pFirst, pSecond);
  ASSERT_EQ(Load("音效.wav", &pBig5), S_OK);
  EXPECT_NE(pBig5, pFirst);

  IUnknown* pConfig = nullptr;
  EXPECT_EQ(pFirst->GetAudioPathConfig(&pConfig), DMUS_E_NO_AUDIOPATH_CONFIG);
  EXPECT_EQ(pFirst->SetParam(GUID_StandardMIDIFile, 0xFFFFFFFF, 0, 0, nullptr), DMUS_E_TRACK_NOT_FOUND);

  // The first call drops the object from the cache and the second finds nothing. The three
  // pointers still own references, so each is released.
  EXPECT_EQ(m_pLoader->ReleaseObjectByUnknown(pFirst), S_OK);
  EXPECT_EQ(m_pLoader->ReleaseObjectByUnknown(pFirst), S_FALSE);
  pFirst->Release();
  pSecond->Release();
  pBig5->Release();
}

TEST_F(DirectMusicTest, MissingAndForeignFilesAreRefused) {
  TestSupport::WriteFile(m_folder / "Sound/text.wav", "not a wave at all");
  ASSERT_EQ(SetFolder(m_folder.Path() + "Sound\\"), S_OK);
  // Set to a non-null value to show that a failed open writes null.
  IDirectMusicSegment8* pSegment = reinterpret_cast<IDirectMusicSegment8*>(1);
  EXPECT_EQ(Load("none.wav", &pSegment), DMUS_E_LOADER_FAILEDOPEN);
  EXPECT_EQ(pSegment, nullptr);
  EXPECT_EQ(Load("text.wav", &pSegment), DMUS_E_LOADER_FORMATNOTSUPPORTED);
  EXPECT_EQ(Load("", &pSegment), DMUS_E_LOADER_FAILEDOPEN);
  EXPECT_EQ(m_pLoader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8, nullptr,
                                          reinterpret_cast<void**>(&pSegment)),
            E_POINTER);
}

// One instance peaks near 6000. Stopping a segment ends all of its instances, and two fresh
// instances then sum to twice the single peak. At -600 mB the volume is 64, so those two instances
// peak at a single instance's level. -30000 clamps to volume 0, and the extra wait lets the audio
// thread pick up the change.
TEST_F(DirectMusicTest, SecondarySegmentsOverlapAndTheMasterVolumeScalesThem) {
  ASSERT_EQ(InitAudio(), S_OK);
  ASSERT_TRUE(DirectMusicMixer::IsOpen()) << "the dummy audio driver opens";
  IDirectMusicSegment8* pSegment = ToneSegment("tone.wav", 1.0, 6000);
  ASSERT_NE(pSegment, nullptr);
  ASSERT_EQ(pSegment->Download(m_pPerformance), S_OK);

  ASSERT_EQ(PlaySecondary(pSegment), S_OK);
  EXPECT_EQ(m_pPerformance->IsPlaying(pSegment, nullptr), S_OK);
  const int nOne = TestSupport::SettledPeak(6000, 100);
  EXPECT_NEAR(nOne, 6000, 100);

  ASSERT_EQ(PlaySecondary(pSegment), S_OK);
  ASSERT_EQ(m_pPerformance->Stop(pSegment, nullptr, 0, 0), S_OK);
  EXPECT_EQ(m_pPerformance->IsPlaying(pSegment, nullptr), S_FALSE);
  ASSERT_EQ(PlaySecondary(pSegment), S_OK);
  ASSERT_EQ(PlaySecondary(pSegment), S_OK);
  EXPECT_NEAR(TestSupport::SettledPeak(2 * nOne, 200), 2 * nOne, 200) << "two instances sound together";

  LONG lVolume = -600;
  ASSERT_EQ(m_pPerformance->SetGlobalParam(GUID_PerfMasterVolume, &lVolume, sizeof(lVolume)), S_OK);
  EXPECT_EQ(DirectMusicMixer::Volume(), 64);
  EXPECT_NEAR(TestSupport::SettledPeak(nOne, 200), nOne, 200) << "two instances at half volume";
  lVolume = -30000;
  ASSERT_EQ(m_pPerformance->SetGlobalParam(GUID_PerfMasterVolume, &lVolume, sizeof(lVolume)), S_OK);
  EXPECT_EQ(TestSupport::SettledPeak(0, 0, 150), 0) << "silent once the audio thread has it";

  ASSERT_EQ(pSegment->Unload(m_pPerformance), S_OK);
  pSegment->Release();
}

// A non-secondary play replaces the current primary, A, even though B is also playing as a
// secondary. Stop with a null segment stops everything.
TEST_F(DirectMusicTest, APrimarySegmentReplacesThePreviousPrimary) {
  ASSERT_EQ(InitAudio(), S_OK);
  IDirectMusicSegment8* pA = ToneSegment("a.wav", 1.0, 1000);
  IDirectMusicSegment8* pB = ToneSegment("b.wav", 1.0, 1000);
  ASSERT_TRUE(pA && pB);
  ASSERT_EQ(m_pPerformance->PlaySegmentEx(pA, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr), S_OK);
  ASSERT_EQ(PlaySecondary(pB), S_OK);
  ASSERT_EQ(m_pPerformance->PlaySegmentEx(pB, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(m_pPerformance->IsPlaying(pA, nullptr), S_FALSE);
  EXPECT_EQ(m_pPerformance->IsPlaying(pB, nullptr), S_OK);
  ASSERT_EQ(m_pPerformance->Stop(nullptr, nullptr, 0, 0), S_OK);
  EXPECT_EQ(m_pPerformance->IsPlaying(pB, nullptr), S_FALSE);
  pA->Release();
  pB->Release();
}

TEST_F(DirectMusicTest, WithoutAnAudioDeviceSoundsPlaySilentlyForTheirLength) {
  // An unknown SDL driver keeps the mixer from opening, and the old value is put back before
  // anything is asserted. InitAudio still succeeds, and segments then count down their own length
  // silently, so IsPlaying turns S_FALSE after the 0.2 s tone.
  const std::string strDriver = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  const HRESULT hr = InitAudio();
  setenv("SDL_AUDIODRIVER", strDriver.c_str(), 1);
  ASSERT_EQ(hr, S_OK);
  ASSERT_FALSE(DirectMusicMixer::IsOpen());

  IDirectMusicSegment8* pSegment = ToneSegment("short.wav", 0.2, 1000);
  ASSERT_NE(pSegment, nullptr);
  ASSERT_EQ(pSegment->Download(m_pPerformance), S_OK);
  ASSERT_EQ(PlaySecondary(pSegment), S_OK);
  ASSERT_EQ(PlaySecondary(pSegment), S_OK);
  EXPECT_EQ(m_pPerformance->IsPlaying(pSegment, nullptr), S_OK);
  EXPECT_TRUE(TestSupport::WaitUntil([&] { return m_pPerformance->IsPlaying(pSegment, nullptr) == S_FALSE; }));
  pSegment->Release();
}

// Before InitAudio a play is refused. After it, a loader passed where a segment or performance
// belongs gives E_INVALIDARG. A master-volume size other than sizeof(LONG) is also rejected.
TEST_F(DirectMusicTest, PlayingNeedsInitAudioAndASegmentOfTheLayer) {
  IDirectMusicSegment8* pSegment = ToneSegment("a.wav", 0.1, 1000);
  ASSERT_NE(pSegment, nullptr);
  EXPECT_EQ(PlaySecondary(pSegment), DMUS_E_NOT_INIT);
  ASSERT_EQ(InitAudio(), S_OK);
  EXPECT_EQ(m_pPerformance->PlaySegmentEx(m_pLoader, nullptr, nullptr, DMUS_SEGF_SECONDARY, 0, nullptr, nullptr,
                                          nullptr),
            E_INVALIDARG);
  EXPECT_EQ(pSegment->Download(m_pLoader), E_INVALIDARG);
  LONG lVolume = 0;
  EXPECT_EQ(m_pPerformance->SetGlobalParam(GUID_PerfMasterVolume, &lVolume, 2), E_INVALIDARG);
  pSegment->Release();
}

}  // namespace
