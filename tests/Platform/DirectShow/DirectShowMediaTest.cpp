// Music in every common format, MIDI, exact seeks in MPEG program streams, and files that are
// refused with their reason, all made here from one tone or one grey ramp with FFmpeg's encoders.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <deque>
#include <mutex>
#include <random>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <SDL_mixer.h>

#include "GameProgram/Common/AddressSanitizer.h"
#include "Platform/DirectMusic/DirectMusic.h"
#include "Platform/DirectMusic/DirectMusicDecoder.h"
#include "Platform/DirectMusic/DirectMusicMixer.h"
#include "Platform/DirectShow/DirectShow.h"
#include "Platform/DirectShow/DirectShowVideoDecoder.h"
#include "Platform/DirectShow/DirectShowWindowLink.h"
#include "Platform/Win32/Windows.h"
#include "tests/DirectShowTestSupport.h"
#include "tests/Platform/DirectShow/MediaEncoder.h"
#include "tests/ResidentMemory.h"
#include "tests/TestSupport.h"

using TestSupport::LoudPeak;
using TestSupport::SettledPeak;
using TestSupport::PostedMessages;
using TestSupport::TempFolder;

namespace {

constexpr UINT kMediaNotify = 0x701;
const HWND kMediaWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x4321));
constexpr double kToneSeconds = 1.5;
constexpr LONGLONG kUnitsPerSecond = 10000000;
constexpr LONGLONG kUnitsPerMillisecond = 10000;

void PutVariable(uint32_t nValue, std::string& strBytes) {
  std::string strReversed(1, static_cast<char>(nValue & 0x7F));
  while ((nValue >>= 7) != 0) strReversed += static_cast<char>((nValue & 0x7F) | 0x80);
  strBytes.append(strReversed.rbegin(), strReversed.rend());
}

std::string BigEndian(uint32_t nValue, int nBytes) {
  std::string strBytes;
  for (int i = nBytes - 1; i >= 0; --i) strBytes += static_cast<char>((nValue >> (8 * i)) & 0xFF);
  return strBytes;
}

// Organ notes of nNoteTicks each (a tenth of a second by default) for dSeconds at 120 beats a
// minute (480 ticks a beat: 960 a second), so that the music sounds wherever it is sought.
std::string MidiTone(double dSeconds, uint32_t nNoteTicks = 96) {
  std::string strTrack;
  PutVariable(0, strTrack);
  strTrack += "\xC0\x13";
  const int nNotes = static_cast<int>(std::lround(dSeconds * 960 / nNoteTicks));
  for (int i = 0; i < nNotes; ++i) {
    PutVariable(0, strTrack);
    strTrack += std::string("\x90\x45\x7F", 3);
    PutVariable(nNoteTicks, strTrack);
    strTrack += std::string("\x80\x45\x00", 3);
  }
  PutVariable(0, strTrack);
  strTrack += std::string("\xFF\x2F\x00", 3);
  return "MThd" + BigEndian(6, 4) + BigEndian(0, 2) + BigEndian(1, 2) + BigEndian(480, 2) + "MTrk" +
         BigEndian(static_cast<uint32_t>(strTrack.size()), 4) + strTrack;
}

// Short piano notes at the given times, at 120 beats a minute (960 ticks a second).
std::string MidiNotes(const std::vector<double>& times, double dSeconds) {
  std::string strTrack;
  PutVariable(0, strTrack);
  strTrack += std::string("\xC0\x00", 2);
  uint32_t nTick = 0;
  for (double dTime : times) {
    const uint32_t nOn = static_cast<uint32_t>(std::lround(dTime * 960));
    PutVariable(nOn - nTick, strTrack);
    strTrack += std::string("\x90\x45\x7F", 3);
    PutVariable(96, strTrack);
    strTrack += std::string("\x80\x45\x00", 3);
    nTick = nOn + 96;
  }
  PutVariable(static_cast<uint32_t>(std::lround(dSeconds * 960)) - nTick, strTrack);
  strTrack += std::string("\xFF\x2F\x00", 3);
  return "MThd" + BigEndian(6, 4) + BigEndian(0, 2) + BigEndian(1, 2) + BigEndian(480, 2) + "MTrk" +
         BigEndian(static_cast<uint32_t>(strTrack.size()), 4) + strTrack;
}

// Listens to the mixed output for loud samples, each noted with its frame on the mixer's clock and,
// when a MIDI music is given, with its time in that music: the synthesizer's position is read on
// the audio thread right after the block is mixed, so neither depends on when the test's own
// thread runs.
class OnsetListener {
public:
  explicit OnsetListener(IMediaSeeking* pMidi = nullptr) : m_pMidi(pMidi) {
    Mix_RegisterEffect(MIX_CHANNEL_POST, &Listen, nullptr, this);
  }
  ~OnsetListener() { Mix_UnregisterEffect(MIX_CHANNEL_POST, &Listen); }
  OnsetListener(const OnsetListener&) = delete;
  OnsetListener& operator=(const OnsetListener&) = delete;

  // The mixer's frame of the first sample at least nLevel loud mixed from nFrom on; nFrom when none
  // came by the deadline.
  uint64_t FrameOfSound(uint64_t nFrom, int nLevel) {
    const XS_Loud* pLoud = FirstLoud(nFrom, nLevel);
    return pLoud ? pLoud->nFrame : nFrom;
  }
  // The MIDI music's time of the first sample at least nLevel loud mixed from nFrom on; negative
  // when none came by the deadline.
  double MusicTimeOfSound(uint64_t nFrom, int nLevel) {
    const XS_Loud* pLoud = FirstLoud(nFrom, nLevel);
    return pLoud ? pLoud->dMusicSeconds : -1.0;
  }

private:
  struct XS_Loud {
    uint64_t nFrame;
    int nLevel;
    double dMusicSeconds;
  };

  const XS_Loud* FirstLoud(uint64_t nFrom, int nLevel) {
    const XS_Loud* pFound = nullptr;
    TestSupport::WaitUntil([&] {
      std::lock_guard<std::mutex> lock(m_Mutex);
      const auto it = std::find_if(m_Loud.begin(), m_Loud.end(),
                                   [&](const XS_Loud& loud) { return loud.nFrame >= nFrom && loud.nLevel >= nLevel; });
      if (it != m_Loud.end()) pFound = &*it;
      return pFound != nullptr;
    });
    return pFound;
  }

  static void SDLCALL Listen(int, void* pStream, int nBytes, void* pListener) {
    auto& listener = *static_cast<OnsetListener*>(pListener);
    const auto* pSamples = static_cast<const Sint16*>(pStream);
    const int nFrames = nBytes / 4;
    const uint64_t nFirst = DirectMusicMixer::MixedFrames();
    // The music has just rendered this block: its position is the block's end.
    LONGLONG llEnd = 0;
    if (listener.m_pMidi) listener.m_pMidi->GetCurrentPosition(&llEnd);
    const double dBlockStart = static_cast<double>(llEnd) / kUnitsPerSecond - nFrames / 44100.0;
    std::lock_guard<std::mutex> lock(listener.m_Mutex);
    for (int i = 0; i < nFrames; ++i) {
      const int nLevel = std::max(std::abs(static_cast<int>(pSamples[2 * i])), std::abs(static_cast<int>(pSamples[2 * i + 1])));
      if (nLevel >= kQuiet) listener.m_Loud.push_back({nFirst + static_cast<uint64_t>(i), nLevel, dBlockStart + i / 44100.0});
    }
  }

  static constexpr int kQuiet = 200;  // quieter samples are not noted
  IMediaSeeking* m_pMidi;
  std::mutex m_Mutex;
  std::deque<XS_Loud> m_Loud;  // a deque: the found entry stays where it is while more come
};

// Records, for each posted message, how many frames the mixer had mixed by then: lengths measured
// on the output's own clock, untouched by how late the machine runs the audio thread.  Given a
// graph, it records where the graph's own clock stood at each post too.
class EndClock {
public:
  explicit EndClock(IMediaSeeking* pGraphClock = nullptr) {
    Frames().clear();
    Positions().clear();
    GraphClock() = pGraphClock;
    DirectShowWindowLink::SetPostFunction(&Record);
  }
  ~EndClock() { DirectShowWindowLink::SetPostFunction(nullptr); }
  EndClock(const EndClock&) = delete;
  EndClock& operator=(const EndClock&) = delete;

  static size_t Count() {
    std::lock_guard<std::mutex> lock(Mutex());
    return Frames().size();
  }

  // Seconds mixed from nFramesFrom to the post after nPostedBefore; negative when none came.
  static double SecondsToPost(uint64_t nFramesFrom, size_t nPostedBefore) {
    if (!TestSupport::WaitUntil([&] { return Count() > nPostedBefore; })) return -1.0;
    std::lock_guard<std::mutex> lock(Mutex());
    return static_cast<double>(Frames()[nPostedBefore] - nFramesFrom) / 44100.0;
  }

  // The graph's position in seconds at the post after nPostedBefore; negative when none came.
  static double PositionAtPost(size_t nPostedBefore) {
    if (!TestSupport::WaitUntil([&] { return Count() > nPostedBefore; })) return -1.0;
    std::lock_guard<std::mutex> lock(Mutex());
    return static_cast<double>(Positions()[nPostedBefore]) / kUnitsPerSecond;
  }

private:
  static BOOL Record(HWND, UINT, WPARAM, LPARAM) {
    LONGLONG llPosition = 0;
    if (GraphClock()) GraphClock()->GetCurrentPosition(&llPosition);
    std::lock_guard<std::mutex> lock(Mutex());
    Frames().push_back(DirectMusicMixer::MixedFrames());
    Positions().push_back(llPosition);
    return TRUE;
  }
  static IMediaSeeking*& GraphClock() {
    static IMediaSeeking* pGraphClock = nullptr;
    return pGraphClock;
  }
  static std::vector<LONGLONG>& Positions() {
    static std::vector<LONGLONG> positions;
    return positions;
  }
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::vector<uint64_t>& Frames() {
    static std::vector<uint64_t> frames;
    return frames;
  }
};

// A graph with the interfaces the players use.
class Graph {
public:
  Graph() {
    CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                     reinterpret_cast<void**>(&m_pGraph));
    m_pGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&m_pControl));
    m_pGraph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&m_pEvent));
    m_pGraph->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&m_pSeeking));
    m_pGraph->QueryInterface(IID_IBasicAudio, reinterpret_cast<void**>(&m_pAudio));
    m_pGraph->QueryInterface(IID_IVideoWindow, reinterpret_cast<void**>(&m_pWindow));
  }
  ~Graph() {
    m_pWindow->Release();
    m_pAudio->Release();
    m_pSeeking->Release();
    m_pEvent->Release();
    m_pControl->Release();
    m_pGraph->Release();
  }
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  HRESULT Render(const std::string& strPath) {
    const HRESULT hr = m_pGraph->RenderFile(TestSupport::WidePath(strPath).data(), nullptr);
    if (SUCCEEDED(hr)) m_pEvent->SetNotifyWindow(reinterpret_cast<OAHWND>(kMediaWindow), kMediaNotify, 0);
    return hr;
  }

  void Seek(double dSeconds) {
    LONGLONG llPosition = static_cast<LONGLONG>(dSeconds * kUnitsPerSecond);
    ASSERT_EQ(m_pSeeking->SetPositions(&llPosition, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning),
              S_OK);
  }

  double Position() {
    LONGLONG llPosition = -1;
    m_pSeeking->GetCurrentPosition(&llPosition);
    return static_cast<double>(llPosition) / kUnitsPerSecond;
  }

  // The event waiting; 0 when there is none.
  LONG TakeEvent() {
    LONG lCode = 0;
    LONG_PTR lParam1 = 0;
    LONG_PTR lParam2 = 0;
    if (m_pEvent->GetEvent(&lCode, &lParam1, &lParam2, 0) != S_OK) return 0;
    return lCode;
  }

  IGraphBuilder* m_pGraph = nullptr;
  IMediaControl* m_pControl = nullptr;
  IMediaEventEx* m_pEvent = nullptr;
  IMediaSeeking* m_pSeeking = nullptr;
  IBasicAudio* m_pAudio = nullptr;
  IVideoWindow* m_pWindow = nullptr;
};

struct MusicFile {
  const char* szName;
  const char* szFile;
  const char* szMuxer;  // null: MIDI
  const char* szEncoder;
  int nRate;
};

const MusicFile kMusicFiles[] = {
    {"Pcm", "Tone.wav", "wav", "pcm_s16le", 44100},
    {"ImaAdpcm", "Tone.wav", "wav", "adpcm_ima_wav", 22050},
    {"MsAdpcm", "Tone.wav", "wav", "adpcm_ms", 22050},
    {"Gsm", "Tone.wav", "wav", "libgsm_ms", 8000},
    {"Mp3InWav", "Tone.wav", "wav", "libmp3lame", 44100},
    {"Mp3", "Tone.mp3", "mp3", "libmp3lame", 44100},
    {"Ogg", "Tone.ogg", "ogg", "libvorbis", 44100},
    {"Flac", "Tone.flac", "flac", "flac", 44100},
    {"Wma", "Tone.wma", "asf", "wmav2", 44100},
    {"Aac", "Tone.m4a", "ipod", "aac", 44100},
    {"Mp2", "Tone.mp2", "mp2", "mp2", 44100},
    {"Midi", "Tone.mid", nullptr, nullptr, 0},
};

class MusicFormatTest : public testing::TestWithParam<MusicFile> {
protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    const MusicFile& file = GetParam();
    m_strPath = m_Folder / file.szFile;
    if (!file.szMuxer) {
      TestSupport::WriteFile(m_strPath, MidiTone(kToneSeconds));
      return;
    }
    if (!MediaEncoder::HasEncoder(file.szEncoder)) GTEST_SKIP() << "no " << file.szEncoder << " encoder on this machine";
    ASSERT_TRUE(MediaEncoder::WriteTone(m_strPath, file.szMuxer, file.szEncoder, kToneSeconds, file.nRate));
  }
  void TearDown() override { CoUninitialize(); }

  EndClock m_EndClock;
  TempFolder m_Folder;
  std::string m_strPath;
};

TEST_P(MusicFormatTest, PlaysIsHeardEndsAtItsLengthLoopsAndSeeks) {
  Graph graph;
  ASSERT_EQ(graph.Render(m_strPath), S_OK);
  LONGLONG llDuration = 0;
  ASSERT_EQ(graph.m_pSeeking->GetDuration(&llDuration), S_OK);
  const double dDuration = static_cast<double>(llDuration) / kUnitsPerSecond;
  EXPECT_NEAR(dDuration, kToneSeconds, 0.1);

  // Lengths are read on the mixer's clock, from the first sound of each start to the end's post:
  // however late the test's own thread runs, they are the lengths of music mixed.
  OnsetListener listener;
  const uint64_t nBeforeRun = DirectMusicMixer::MixedFrames();
  ASSERT_EQ(graph.m_pControl->Run(), S_OK);
  EXPECT_GT(LoudPeak(2000), 2000);
  EXPECT_NEAR(EndClock::SecondsToPost(listener.FrameOfSound(nBeforeRun, 2000), 0), dDuration, 0.1);
  EXPECT_EQ(graph.TakeEvent(), EC_COMPLETE);

  // The music player's loop: back to the start as soon as the end is told, heard at once.
  graph.Seek(0.0);
  EXPECT_GT(LoudPeak(2000), 2000);

  // A seek lands on its place, and the music plays on from there to its end.  Made while paused,
  // so that the place is read before the music goes on.
  ASSERT_EQ(graph.m_pControl->Pause(), S_OK);
  graph.Seek(0.9);
  EXPECT_NEAR(graph.Position(), 0.9, 0.05);
  const uint64_t nBeforeResume = DirectMusicMixer::MixedFrames();
  ASSERT_EQ(graph.m_pControl->Run(), S_OK);
  EXPECT_NEAR(EndClock::SecondsToPost(listener.FrameOfSound(nBeforeResume, 2000), 1), dDuration - 0.9, 0.1);
  EXPECT_EQ(graph.TakeEvent(), EC_COMPLETE);
}

INSTANTIATE_TEST_SUITE_P(Formats, MusicFormatTest, testing::ValuesIn(kMusicFiles),
                         [](const testing::TestParamInfo<MusicFile>& info) { return std::string(info.param.szName); });

class DirectShowMediaTest : public testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
  void TearDown() override { CoUninitialize(); }

  PostedMessages m_Posted;
  TempFolder m_Folder;
};

// The pitch of the left channel between two times, from its rising crossings of zero.
double PitchOf(const std::vector<int16_t>& samples, double dFrom, double dTo) {
  const size_t nFrom = static_cast<size_t>(dFrom * DirectMusicDecoder::kFrequency);
  const size_t nTo = std::min(static_cast<size_t>(dTo * DirectMusicDecoder::kFrequency), samples.size() / 2);
  int nCrossings = 0;
  for (size_t i = nFrom + 1; i < nTo; ++i) {
    if (samples[2 * (i - 1)] < 0 && samples[2 * i] >= 0) ++nCrossings;
  }
  return nCrossings / (dTo - dFrom);
}

// Two sound files joined end to end, as a tool that concatenates MP3s makes them, and two MPEG
// clips joined so (their sound tracks too): the second half has another channel layout or rate,
// which the decoder learns only at its first frame.  Each half plays in full at its own pitch.
TEST_F(DirectShowMediaTest, SoundWhoseLayoutOrRateChangesMidStreamPlaysEachHalfAtItsPitch) {
  if (!MediaEncoder::HasEncoder("libmp3lame")) GTEST_SKIP() << "no libmp3lame encoder on this machine";
  struct {
    const char* szName;
    int nFirstRate;
    int nFirstChannels;
    int nSecondRate;
    int nSecondChannels;
  } joins[] = {
      {"StereoThenMono.mp3", 44100, 2, 44100, 1},
      {"MonoThenStereo.mp3", 44100, 1, 44100, 2},
      {"RateHalves.mp3", 44100, 1, 22050, 1},
      {"StereoThenMonoAtHalfTheRate.mp3", 44100, 2, 22050, 1},
      {"StereoThenMono.mpg", 0, 2, 0, 1},
  };
  const auto WritePart = [&](const std::string& strPath, int nRate, int nChannels) {
    if (nRate > 0) return MediaEncoder::WriteTone(strPath, "mp3", "libmp3lame", 1.0, nRate, nChannels);
    return MediaEncoder::WriteGreyClip(strPath, "mpeg", "mpeg1video", 320, 240, 25, 25, [](int) { return 128; },
                                       {.szSoundEncoder = "mp2", .nSoundChannels = nChannels});
  };
  for (const auto& join : joins) {
    SCOPED_TRACE(join.szName);
    const std::string strFirst = m_Folder / "First";
    const std::string strSecond = m_Folder / "Second";
    ASSERT_TRUE(WritePart(strFirst, join.nFirstRate, join.nFirstChannels));
    ASSERT_TRUE(WritePart(strSecond, join.nSecondRate, join.nSecondChannels));
    const std::string strJoined = m_Folder / join.szName;
    TestSupport::WriteFile(strJoined, TestSupport::ReadFile(strFirst) + TestSupport::ReadFile(strSecond));
    // The players' way in.
    Graph graph;
    EXPECT_EQ(graph.Render(strJoined), S_OK);
    std::vector<int16_t> samples;
    ASSERT_EQ(DirectMusicDecoder::DecodeSoundTrack(strJoined, samples), DirectMusicDecoder::Result::kDecoded);
    EXPECT_NEAR(samples.size() / 2.0 / DirectMusicDecoder::kFrequency, 2.0, 0.1);
    EXPECT_NEAR(PitchOf(samples, 0.2, 0.8), 440.0, 5.0);
    EXPECT_NEAR(PitchOf(samples, 1.2, 1.8), 440.0, 5.0);
    // Both channels carry the tone in both halves.
    for (const double dAt : {0.5, 1.5}) {
      const auto itFrom = samples.begin() + static_cast<std::ptrdiff_t>(dAt * DirectMusicDecoder::kFrequency) * 2;
      const auto Loudest = [&](size_t nChannel) {
        int nPeak = 0;
        for (auto it = itFrom + static_cast<std::ptrdiff_t>(nChannel); it < itFrom + 2000; it += 2) nPeak = std::max(nPeak, std::abs(*it));
        return nPeak;
      };
      EXPECT_GT(Loudest(0), 10000) << dAt;
      EXPECT_GT(Loudest(1), 10000) << dAt;
    }
  }
}

TEST_F(DirectShowMediaTest, MidiAtTheLowestVolumeIsSilentWhileItsClockRuns) {
  TestSupport::WriteFile(m_Folder / "Tone.mid", MidiTone(3.0));
  Graph graph;
  ASSERT_EQ(graph.Render(m_Folder / "Tone.mid"), S_OK);
  ASSERT_EQ(graph.m_pControl->Run(), S_OK);
  EXPECT_GT(LoudPeak(2000), 2000);
  ASSERT_EQ(graph.m_pAudio->put_Volume(-10000), S_OK);
  EXPECT_EQ(SettledPeak(0, 0, 200), 0);
  const double dSilent = graph.Position();
  EXPECT_TRUE(TestSupport::WaitUntil([&] { return graph.Position() > dSilent + 0.2; }));
  ASSERT_EQ(graph.m_pAudio->put_Volume(0), S_OK);
  EXPECT_GT(LoudPeak(2000), 2000);
}

// Notes at 0, 1 and 2 s, each sounding out well within its second; every seek is made where
// nothing sounds, so that the next sound heard is the note the seek leads to.
TEST_F(DirectShowMediaTest, MidiSeeksAndLoopsPlayTheNextNoteAtItsTime) {
  TestSupport::WriteFile(m_Folder / "Notes.mid", MidiNotes({0.0, 1.0, 2.0}, 2.5));
  Graph graph;
  ASSERT_EQ(graph.Render(m_Folder / "Notes.mid"), S_OK);
  OnsetListener listener(graph.m_pSeeking);
  constexpr int kLevel = 1000;
  // How long after its time in the music each note sounded, on the music's own clock: however late
  // the test's thread runs, what it measures is where the music was when the note was mixed.
  std::vector<double> Onsets;
  const auto ExpectNoteAfter = [&](uint64_t nFrom, double dNote) {
    const double dHeard = listener.MusicTimeOfSound(nFrom, kLevel);
    ASSERT_GE(dHeard, 0.0);
    Onsets.push_back(dHeard - dNote);
  };
  const uint64_t nRun = DirectMusicMixer::MixedFrames();
  ASSERT_EQ(graph.m_pControl->Run(), S_OK);
  ExpectNoteAfter(nRun, 0.0);
  const auto SeekWhereSilent = [&](double dTo, double dNextNote) {
    SCOPED_TRACE(dTo);
    ASSERT_TRUE(TestSupport::WaitUntil([&] {
      const double dPart = std::fmod(graph.Position(), 1.0);
      return dPart > 0.45 && dPart < 0.85;
    }));
    const uint64_t nSought = DirectMusicMixer::MixedFrames();
    graph.Seek(dTo);
    ExpectNoteAfter(nSought, dNextNote);
  };
  SeekWhereSilent(0.9, 1.0);
  SeekWhereSilent(1.8, 2.0);
  // The music player's loop: back to the start once the end is told, its first note heard at once.
  ASSERT_TRUE(TestSupport::WaitUntil([&] { return graph.TakeEvent() == EC_COMPLETE; }));
  const uint64_t nLooped = DirectMusicMixer::MixedFrames();
  graph.Seek(0.0);
  ExpectNoteAfter(nLooped, 0.0);
  SeekWhereSilent(0.6, 1.0);
  // The earliest is the synthesizer's attack (how long a note takes to grow loud from its frame);
  // every note, the first and those after a seek or the loop, sounds that long after its time.
  ASSERT_EQ(Onsets.size(), 5u);
  const double dAttack = *std::min_element(Onsets.begin(), Onsets.end());
  EXPECT_GE(dAttack, 0.0);
  EXPECT_LT(dAttack, 0.03);
  for (const double dOnset : Onsets) EXPECT_LT(dOnset, dAttack + 0.005) << testing::PrintToString(Onsets);
  // A seek to the very end tells the end at once.
  const size_t nPosted = m_Posted.Count();
  graph.Seek(2.5);
  EXPECT_TRUE(m_Posted.WaitForMore(nPosted));
  EXPECT_EQ(graph.TakeEvent(), EC_COMPLETE);
}

// A MIDI whose end is due is stopped and another started at once, thousands of times: the end of
// the first never halts the second, nor is the second's end ever told.
TEST_F(DirectShowMediaTest, AStoppedMidisEndNeverHaltsTheNextTrack) {
  // A MIDI of one note of 2 ms: its end comes within the first block mixed.
  TestSupport::WriteFile(m_Folder / "Short.mid", MidiTone(0.002, 2));
  TestSupport::WriteFile(m_Folder / "Tone.mid", MidiTone(3.0));
  Graph ending;
  Graph next;
  ASSERT_EQ(ending.Render(m_Folder / "Short.mid"), S_OK);
  ASSERT_EQ(next.Render(m_Folder / "Tone.mid"), S_OK);
  EndClock Posts;
  std::mt19937 Random(69);
  const auto Spin = [](double dSeconds) {
    const double dEnd = TestSupport::CounterSeconds() + dSeconds;
    while (TestSupport::CounterSeconds() < dEnd) {
    }
  };
  // Up to 3000 rounds, within a time budget that leaves room on a loaded machine.
  const double dStop = TestSupport::CounterSeconds() + 10.0;
  for (int nRound = 0; nRound < 3000 && (nRound < 300 || TestSupport::CounterSeconds() < dStop); ++nRound) {
    ending.Seek(0.0);
    ASSERT_EQ(ending.m_pControl->Run(), S_OK);
    Spin(std::uniform_real_distribution<double>(0.003, 0.007)(Random));
    ASSERT_EQ(ending.m_pControl->Stop(), S_OK);
    next.Seek(0.0);
    ASSERT_EQ(next.m_pControl->Run(), S_OK);
    const size_t nPosted = EndClock::Count();
    Spin(0.001);
    ASSERT_EQ(next.TakeEvent(), 0) << "round " << nRound;
    ASSERT_EQ(EndClock::Count(), nPosted) << "round " << nRound;
    ASSERT_EQ(next.m_pControl->Stop(), S_OK);
    ending.TakeEvent();
  }
}

// MIDI files whose last track runs past the file's end, as many a tool leaves them: the events
// there play, to the last whole one.  A one-second track holds a program change (from byte 22 on,
// 3 bytes) and ten notes of a tenth of a second (8 bytes each), then its end (4 bytes), of which
// a cut may leave any part.  Beside them, tracks whose length is garbled to run past the file's end
// while their end marker is there whole, before the file's last bytes or at them: those are
// damaged, not cut, and refused rather than played as hours of silence.
TEST_F(DirectShowMediaTest, AMidiCutShortPlaysTheEventsThatAreThereAndAGarbledLengthIsRefused) {
  const std::string strMidi = MidiTone(1.0);
  const size_t kNotesAt = 22 + 3;
  std::string strTwoTracks = strMidi;
  strTwoTracks.replace(10, 2, BigEndian(2, 2));
  const struct {
    const char* szName;
    std::string strBytes;
    double dSeconds;
  } cases[] = {
      {"NoEndOfTrack.mid", strMidi.substr(0, strMidi.size() - 4), 1.0},
      {"NoLastByte.mid", strMidi.substr(0, strMidi.size() - 1), 1.0},
      {"AfterFiveNotes.mid", strMidi.substr(0, kNotesAt + 5 * 8), 0.5},
      {"InTheSixthNote.mid", strMidi.substr(0, kNotesAt + 5 * 8 + 2), 0.5},
      {"SecondTrackMissing.mid", strTwoTracks, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    TestSupport::WriteFile(m_Folder / c.szName, c.strBytes);
    Graph graph;
    ASSERT_EQ(graph.Render(m_Folder / c.szName), S_OK);
    LONGLONG llDuration = 0;
    ASSERT_EQ(graph.m_pSeeking->GetDuration(&llDuration), S_OK);
    EXPECT_NEAR(static_cast<double>(llDuration) / kUnitsPerSecond, c.dSeconds, 0.01);
    ASSERT_EQ(graph.m_pControl->Run(), S_OK);
    EXPECT_GT(LoudPeak(2000), 2000);
  }

  // 90 bytes: one note held 52,251 s, the track's end, and stray bytes after it.
  std::string strHeld("\x00\xC0\x13\x00\x90\x45\x7F", 7);
  PutVariable(52251 * 960, strHeld);
  strHeld += std::string("\x80\x45\x00\x00\xFF\x2F\x00", 7);
  strHeld.resize(90 - 22, '\x5A');
  std::string strFirstOfTwo = strTwoTracks + strMidi.substr(14);
  strFirstOfTwo.replace(18, 4, BigEndian(0xE7EE0044, 4));
  const struct {
    const char* szName;
    std::string strBytes;
  } garbled[] = {
      {"Held.mid", strMidi.substr(0, 18) + BigEndian(0xE7EE0044, 4) + strHeld},
      {"FirstOfTwo.mid", strFirstOfTwo},
      {"EndAtTheLastBytes.mid", strMidi.substr(0, 18) + BigEndian(0xE7EE0044, 4) + strMidi.substr(22)},
  };
  for (const auto& c : garbled) {
    SCOPED_TRACE(c.szName);
    TestSupport::WriteFile(m_Folder / c.szName, c.strBytes);
    Graph graph;
    testing::internal::CaptureStderr();
    EXPECT_EQ(graph.Render(m_Folder / c.szName), VFW_E_INVALID_FILE_FORMAT);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("MIDI header or tracks"), std::string::npos);
  }
  EXPECT_EQ(garbled[0].strBytes.size(), 90u);
  // With the length its events have, the held file is what its garbled length would have played:
  // the note sounding for 52,251 s.
  TestSupport::WriteFile(m_Folder / "Mended.mid", strMidi.substr(0, 18) + BigEndian(18, 4) + strHeld);
  Graph mended;
  ASSERT_EQ(mended.Render(m_Folder / "Mended.mid"), S_OK);
  LONGLONG llHeld = 0;
  ASSERT_EQ(mended.m_pSeeking->GetDuration(&llHeld), S_OK);
  EXPECT_NEAR(static_cast<double>(llHeld) / kUnitsPerSecond, 52251.0, 0.01);
  ASSERT_EQ(mended.m_pControl->Run(), S_OK);
  EXPECT_GT(LoudPeak(2000), 2000);
}

// Pictures at 25 a second, a key picture every 12; each picture a little brighter than the one
// before, so that the grey read back tells the picture within one or two.
int GreyOfPicture(int nPicture) { return 16 + 2 * nPicture; }

// The grey the picture of the given time reads back as (full-range RGB).
int ShownGreyAt(double dSeconds) { return (GreyOfPicture(static_cast<int>(dSeconds * 25)) - 16) * 255 / 219; }

bool WaitForGrey(int nGrey) {
  DirectShowVideoFrame frame;
  return TestSupport::WaitUntil([&] {
    if (!DirectShowWindowLink::CopyVideoFrame(kMediaWindow, frame)) return false;
    const DWORD dwPixel = frame.pixels[frame.pixels.size() / 2];
    return std::abs(static_cast<int>(dwPixel & 0xFF) - nGrey) <= 6;
  });
}

// The first picture shown over the window that is not the one with the given serial and shows
// before dBefore in the video; a picture without pixels when none comes.
DirectShowVideoFrame NextShownPicture(DWORD dwSerial, double dBefore) {
  DirectShowVideoFrame frame;
  if (!TestSupport::WaitUntil([&] {
        return DirectShowWindowLink::CopyVideoFrame(kMediaWindow, frame) && frame.dwSerial != dwSerial &&
               frame.llTime < dBefore * kUnitsPerSecond;
      })) {
    return {};
  }
  return frame;
}

DWORD ShownSerial() {
  DirectShowVideoFrame frame;
  return DirectShowWindowLink::CopyVideoFrame(kMediaWindow, frame) ? frame.dwSerial : 0;
}

TEST_F(DirectShowMediaTest, MpegProgramStreamsSeekToThePictureOfTheTarget) {
  for (const char* szEncoder : {"mpeg1video", "mpeg2video"}) {
    SCOPED_TRACE(szEncoder);
    if (!MediaEncoder::HasEncoder(szEncoder)) {
      std::printf("no %s encoder on this machine\n", szEncoder);
      continue;
    }
    const std::string strPath = m_Folder / (std::string(szEncoder) + ".mpg");
    // Of a real size and with its sound, as the game's own clips are.
    ASSERT_TRUE(MediaEncoder::WriteGreyClip(strPath, "mpeg", szEncoder, 320, 240, 75, 25, GreyOfPicture,
                                            {.szSoundEncoder = "mp2"}));
    Graph graph;
    ASSERT_EQ(graph.Render(strPath), S_OK);
    ASSERT_EQ(graph.m_pWindow->put_Owner(reinterpret_cast<OAHWND>(kMediaWindow)), S_OK);
    ASSERT_EQ(graph.m_pControl->Pause(), S_OK);
    EXPECT_TRUE(WaitForGrey(ShownGreyAt(0.0)));
    graph.Seek(1.5);
    EXPECT_TRUE(WaitForGrey(ShownGreyAt(1.5)));

    // Stopped as the video player stops it: back at the start, resting on the first picture.
    ASSERT_EQ(graph.m_pControl->Run(), S_OK);
    ASSERT_EQ(graph.m_pControl->Stop(), S_OK);
    graph.Seek(0.0);
    ASSERT_EQ(graph.m_pControl->Pause(), S_OK);
    EXPECT_TRUE(WaitForGrey(ShownGreyAt(0.0)));
    EXPECT_NEAR(graph.Position(), 0.0, 0.05);

    // A loop: played to its end, then back to the start while running, and again from the
    // middle of a group of pictures.  The pictures are read with their time in the video, however
    // late this thread looks: the first seen from the new start (earlier than any shown before the
    // seek) is no later than where the video has got to since, and has the grey of its time.  A
    // seek that lands past the first key picture shows a picture ahead of the video's clock.
    graph.Seek(2.5);
    ASSERT_EQ(graph.m_pControl->Run(), S_OK);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return graph.TakeEvent() == EC_COMPLETE; }));
    for (int nLoop = 0; nLoop < 2; ++nLoop) {
      SCOPED_TRACE(nLoop);
      if (nLoop > 0) {
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return graph.Position() > 1.2; }));
      }
      graph.Seek(0.0);
      // Whatever is shown once the seek returns is its picture or one from before it; any later
      // one is from after it.
      const DWORD dwSought = ShownSerial();
      const DirectShowVideoFrame picture = NextShownPicture(dwSought, 1.1);
      const double dPosition = graph.Position();
      ASSERT_FALSE(picture.pixels.empty());
      const double dTime = static_cast<double>(picture.llTime) / kUnitsPerSecond;
      EXPECT_LE(dTime, dPosition);
      EXPECT_NEAR(static_cast<int>(picture.pixels[picture.pixels.size() / 2] & 0xFF), ShownGreyAt(dTime), 6) << dTime;
    }
  }
}

// A loop of a real-size clip with pictures predicted from both sides, seeking back while a drawer
// copies the picture over and over (a harsh window, which keeps the picture's lock busy): the seek
// back to the start decodes several pictures.  Until the start's picture is shown the video's clock stands
// at the start, so that picture keeps its whole time on the screen instead of being passed at once
// for those already due; and no picture decoded before the seek is shown after it.
TEST_F(DirectShowMediaTest, ALoopsFirstPictureShowsFromTheStartAndNothingFromBeforeItsSeek) {
  if (!MediaEncoder::HasEncoder("mpeg2video") || !MediaEncoder::HasEncoder("mp2")) GTEST_SKIP() << "no mpeg2video or mp2 encoder";
  const std::string strPath = m_Folder / "Loop.mpg";
  ASSERT_TRUE(MediaEncoder::WriteGreyClip(strPath, "mpeg", "mpeg2video", 640, 480, 25, 25, GreyOfPicture,
                                          {.szSoundEncoder = "mp2"}));
  Graph graph;
  ASSERT_EQ(graph.Render(strPath), S_OK);
  ASSERT_EQ(graph.m_pWindow->put_Owner(reinterpret_cast<OAHWND>(kMediaWindow)), S_OK);
  std::atomic<bool> bDrawing{false};
  const std::jthread drawer([&bDrawing](const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      DirectShowVideoFrame frame;
      if (bDrawing) DirectShowWindowLink::CopyVideoFrame(kMediaWindow, frame);
    }
  });
  ASSERT_EQ(graph.m_pControl->Run(), S_OK);
  // The waits bound a hang only, so that the picture and the clock decide: sanitized, a seek to the
  // start opens the file again and takes a quarter of a second of a core, and on a loaded machine
  // the drawer, the decoder and the clock's thread share little more than that for seconds.
  constexpr DWORD kHangMilliseconds = 120000;
  // Sanitized, the picture due shows while the seek opens the file again all but one time in ten to
  // fifteen, so the picture at the seek is known too seldom for fifty loops in five hundred seeks:
  // there the loops are for the checker, and the plain build keeps the race's count.
  constexpr int kKnownLoops = XD_ADDRESS_SANITIZED ? 15 : 50;
  std::mt19937 Random(101);
  int nLoops = 0;
  for (int nSeeks = 0; nLoops < kKnownLoops; ++nSeeks) {
    ASSERT_LT(nSeeks, 500) << "the picture shown at a seek was known " << nLoops << " times";
    SCOPED_TRACE(nSeeks);
    // Just as the fourth picture falls due, when the thread is about to show it.
    const double dFrom = 0.12 + std::uniform_real_distribution<double>(0.0, 0.003)(Random);
    bDrawing = true;
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return graph.Position() > dFrom; }, kHangMilliseconds))
        << "the video's clock stands before " << dFrom << " s";
    // The picture shown at the seek, read on both sides of it: only when the two reads agree is it
    // known.  Once the seek returns, pictures from after it may show before this thread reads again
    // (on a busy machine, the start's and the next ones), and one from before it may have shown
    // between the first read and the seek.
    const DWORD dwSought = ShownSerial();
    graph.Seek(0.0);
    bDrawing = false;
    if (ShownSerial() != dwSought) continue;
    ++nLoops;
    // The clock is read before each picture, so that the picture from before the seek was still
    // there when the clock was read.
    double dClockBeforeStart = 0.0;
    LONGLONG llSoughtTime = 0;
    DirectShowVideoFrame picture;
    const auto NextPictureShows = [&] {
      const double dClock = graph.Position();
      if (!DirectShowWindowLink::CopyVideoFrame(kMediaWindow, picture)) return false;
      if (picture.dwSerial != dwSought) return true;
      llSoughtTime = picture.llTime;
      dClockBeforeStart = std::max(dClockBeforeStart, dClock);
      return false;
    };
    ASSERT_TRUE(TestSupport::WaitUntil(NextPictureShows, kHangMilliseconds)) << "the picture shown at the seek stays";
    EXPECT_EQ(dClockBeforeStart, 0.0) << "while the picture of "
                                      << static_cast<double>(llSoughtTime) / kUnitsPerSecond << " s from before the seek showed";
    EXPECT_LE(static_cast<double>(picture.llTime) / kUnitsPerSecond, graph.Position())
        << "the next picture shows ahead of the video's clock: one from before the seek, or from past its target";
  }
}

// Clips of a real size, with and without pictures predicted from both sides, in several groups of
// pictures: a seek anywhere, the first picture and the last group included, hands out the picture
// showing at its target.  Their pictures are as large as real ones, so an MPEG's first pictures
// spread over several packs, and a seek to the start may land past the first key picture.
TEST_F(DirectShowMediaTest, VideoSeeksHandOutThePictureShowingAtTheTarget) {
  struct {
    const char* szName;
    const char* szMuxer;
    const char* szEncoder;
    int nBFrames;
    int nPictures;  // at 25 a second
    int nGroup;
    const char* szSound;
  } clips[] = {
      {"mpeg1.mpg", "mpeg", "mpeg1video", 0, 100, 25, nullptr},
      {"mpeg1b.mpg", "mpeg", "mpeg1video", 2, 100, 25, nullptr},
      {"mpeg2.mpg", "mpeg", "mpeg2video", 0, 100, 25, nullptr},
      {"mpeg2b.mpg", "mpeg", "mpeg2video", 2, 100, 25, nullptr},
      {"mpeg2b.vob", "vob", "mpeg2video", 2, 100, 25, nullptr},
      {"long.mpg", "mpeg", "mpeg2video", 2, 500, 50, nullptr},
      {"sound1.mpg", "mpeg", "mpeg1video", 0, 100, 25, "mp2"},
      {"sound2b.mpg", "mpeg", "mpeg2video", 2, 500, 50, "mp2"},
      {"divx.avi", "avi", "mpeg4", 2, 100, 25, nullptr},
      {"msmpeg4.avi", "avi", "msmpeg4", 0, 100, 25, "mp2"},
      {"divxsound.avi", "avi", "mpeg4", 2, 100, 25, "mp2"},
      {"xvidsound.avi", "avi", "libxvid", 2, 100, 25, "mp2"},
      {"msmpeg4pcm.avi", "avi", "msmpeg4", 0, 100, 25, "pcm_s16le"},
  };
  // A grey ramp that starts again every four seconds.
  const auto Grey = [](int nPicture) { return GreyOfPicture(nPicture % 100); };
  for (const auto& clip : clips) {
    SCOPED_TRACE(clip.szName);
    const std::string strPath = m_Folder / clip.szName;
    if (!MediaEncoder::HasEncoder(clip.szEncoder) ||
        !MediaEncoder::WriteGreyClip(strPath, clip.szMuxer, clip.szEncoder, 320, 240, clip.nPictures, 25, Grey,
                                     {.nGroup = clip.nGroup, .nBFrames = clip.nBFrames, .szSoundEncoder = clip.szSound})) {
      std::printf("no %s clip from this machine's FFmpeg\n", clip.szName);
      continue;
    }
    DirectShowVideoDecoder decoder;
    ASSERT_EQ(decoder.Open(strPath), S_OK);
    DirectShowVideoFrame picture;
    REFERENCE_TIME llTime = -1;
    // Played to its end first, as a loop is.
    int nPictures = 0;
    while (decoder.DecodeNext(picture, llTime) == 1) ++nPictures;
    EXPECT_EQ(nPictures, clip.nPictures);
    const double dEnd = clip.nPictures / 25.0;
    for (const double dTarget : {0.0, 0.5, 1.0, 1.52, 0.0, 2.96, 3.0, dEnd - 0.5, dEnd - 0.04, 0.3, 0.0}) {
      const int nResult = decoder.SeekTo(static_cast<REFERENCE_TIME>(dTarget * kUnitsPerSecond), picture, llTime);
      EXPECT_EQ(nResult, 1) << dTarget;
      if (nResult != 1) continue;
      const int nExpected = static_cast<int>(dTarget * 25 + 0.001);
      // MPEG-2 pictures whose packets carry no time get one reckoned in fields: half a picture off.
      EXPECT_NEAR(llTime, nExpected * kUnitsPerSecond / 25, kUnitsPerSecond / 50) << dTarget;
      const int nGrey = static_cast<int>(picture.pixels[picture.pixels.size() / 2 + picture.lWidth / 2] & 0xFF);
      EXPECT_NEAR(nGrey, (Grey(nExpected) - 16) * 255 / 219, 2) << dTarget;
    }
  }
}

// A clip of a real size whose still stretches are left out (as encoders do to save room): of
// every 50 places at 25 a second the last 20 hold no picture, so a picture may show for 0.84 s
// while the average is 67 ms.  A seek anywhere shows the last picture at or before its target.
TEST_F(DirectShowMediaTest, VariableFrameRateSeeksShowThePictureShowingAtTheTarget) {
  if (!MediaEncoder::HasEncoder("mpeg4")) GTEST_SKIP() << "no mpeg4 encoder on this machine";
  const auto PlaceOf = [](int nPicture) { return nPicture / 30 * 50 + nPicture % 30; };
  const auto Grey = [&](int nPicture) { return GreyOfPicture(PlaceOf(nPicture) % 100); };
  const std::string strPath = m_Folder / "Uneven.mkv";
  ASSERT_TRUE(MediaEncoder::WriteGreyClip(strPath, "matroska", "mpeg4", 640, 480, 90, 25, Grey,
                                          {.nGroup = 25, .nTimeOf = PlaceOf}));
  DirectShowVideoDecoder decoder;
  ASSERT_EQ(decoder.Open(strPath), S_OK);
  DirectShowVideoFrame picture;
  REFERENCE_TIME llTime = -1;
  // Inside a gap, at the picture before it and the first after it, between two close pictures and
  // on one, and at the last picture.
  for (const double dTarget : {1.5, 1.16, 1.19, 2.0, 0.5, 0.52, 2.1, 3.5, 0.0, 4.7, 5.16}) {
    SCOPED_TRACE(dTarget);
    ASSERT_EQ(decoder.SeekTo(static_cast<REFERENCE_TIME>(dTarget * kUnitsPerSecond), picture, llTime), 1);
    int nShown = 0;
    while (nShown + 1 < 90 && PlaceOf(nShown + 1) <= static_cast<int>(dTarget * 25 + 0.001)) ++nShown;
    EXPECT_EQ(llTime, PlaceOf(nShown) * kUnitsPerSecond / 25);
    const int nGrey = static_cast<int>(picture.pixels[picture.pixels.size() / 2 + picture.lWidth / 2] & 0xFF);
    EXPECT_NEAR(nGrey, (Grey(nShown) - 16) * 255 / 219, 2);
  }
}

// A clip whose sound outlasts its pictures (a closing chord over the last picture): 30 s of
// pictures and 33 s of sound.  Played from 32 s, past the last picture, the end is told once the
// last second of sound has played out: when the video's own clock, which the sound follows, stands
// at the sound's end.  (The mixer of a starved machine without a sound device mixes less than the
// time that passed, so its count is no measure of when the end came.)
TEST_F(DirectShowMediaTest, AVideoEndsWhenItsSoundHasPlayedOutAfterItsPictures) {
  if (!MediaEncoder::HasEncoder("mpeg4") || !MediaEncoder::HasEncoder("mp2")) GTEST_SKIP() << "no mpeg4 or mp2 encoder";
  const std::string strPath = m_Folder / "LongSound.avi";
  ASSERT_TRUE(MediaEncoder::WriteGreyClip(strPath, "avi", "mpeg4", 64, 48, 750, 25, GreyOfPicture,
                                          {.nGroup = 25, .szSoundEncoder = "mp2", .dSoundSeconds = 33.0}));
  Graph graph;
  ASSERT_EQ(graph.Render(strPath), S_OK);
  LONGLONG llDuration = 0;
  ASSERT_EQ(graph.m_pSeeking->GetDuration(&llDuration), S_OK);
  EXPECT_NEAR(static_cast<double>(llDuration) / kUnitsPerSecond, 33.0, 0.1);
  EndClock Posts(graph.m_pSeeking);
  graph.Seek(32.0);
  ASSERT_EQ(graph.m_pControl->Run(), S_OK);
  EXPECT_GT(LoudPeak(2000), 2000);
  EXPECT_GT(EndClock::PositionAtPost(0), 32.9);
  EXPECT_EQ(graph.TakeEvent(), EC_COMPLETE);
}

TEST_F(DirectShowMediaTest, UnplayableFilesAreRefusedWithTheirReason) {
  const std::string strMidi = MidiTone(1.0);
  TestSupport::WriteFile(m_Folder / "Header.mid", strMidi.substr(0, 8) + std::string("\x00\x07\x00\x00", 4) + strMidi.substr(12));
  TestSupport::WriteFile(m_Folder / "Track.mid", strMidi.substr(0, 14) + "MTrX" + strMidi.substr(18));
  // Damaged headers: the length, format, track count and division in turn.
  TestSupport::WriteFile(m_Folder / "Short.mid", strMidi.substr(0, 4) + BigEndian(5, 4) + strMidi.substr(8));
  TestSupport::WriteFile(m_Folder / "Format2.mid", strMidi.substr(0, 8) + BigEndian(2, 2) + strMidi.substr(10));
  TestSupport::WriteFile(m_Folder / "NoTracks.mid", strMidi.substr(0, 10) + BigEndian(0, 2) + strMidi.substr(12));
  TestSupport::WriteFile(m_Folder / "NoDivision.mid", strMidi.substr(0, 12) + BigEndian(0, 2) + strMidi.substr(14));
  std::mt19937 Random(71);
  std::string strNoise(256, '\0');
  for (char& c : strNoise) c = static_cast<char>(Random() & 0xFF);
  TestSupport::WriteFile(m_Folder / "Noise.mid", strNoise);
  TestSupport::WriteFile(m_Folder / "Noise.RMI", "RIFF" + BigEndian(0, 4) + "RMIDdata" + strNoise);
  // Cut inside its track's header: no event is there to play.
  TestSupport::WriteFile(m_Folder / "Cut.mid", strMidi.substr(0, 18));
  // Sound that plays well under another name is still no MIDI.
  TestSupport::WriteFile(m_Folder / "Wave.mid", TestSupport::SquareWave(1.0, 8000));
  const bool bTheora = MediaEncoder::HasEncoder("libtheora") &&
                       MediaEncoder::WriteGreyClip(m_Folder / "Tiny.ogv", "ogg", "libtheora", 1, 1, 10, 25, GreyOfPicture);
  struct {
    const char* szName;
    HRESULT hr;
    const char* szReason;
  } cases[] = {
      {"Header.mid", VFW_E_INVALID_FILE_FORMAT, "MIDI header"},
      {"Track.mid", VFW_E_INVALID_FILE_FORMAT, "MIDI header or tracks"},
      {"Short.mid", VFW_E_INVALID_FILE_FORMAT, "MIDI header"},
      {"Format2.mid", VFW_E_INVALID_FILE_FORMAT, "MIDI header"},
      {"NoTracks.mid", VFW_E_INVALID_FILE_FORMAT, "MIDI header"},
      {"NoDivision.mid", VFW_E_INVALID_FILE_FORMAT, "MIDI header"},
      {"Noise.mid", VFW_E_INVALID_FILE_FORMAT, "not a standard MIDI file"},
      {"Noise.RMI", VFW_E_INVALID_FILE_FORMAT, "not a standard MIDI file"},
      {"Cut.mid", VFW_E_INVALID_FILE_FORMAT, "MIDI header or tracks"},
      {"Wave.mid", VFW_E_INVALID_FILE_FORMAT, "not a standard MIDI file"},
      {"Tiny.ogv", VFW_E_CANNOT_RENDER, "pictures cannot be decoded"},
  };
  for (const auto& c : cases) {
    if (std::string(c.szName) == "Tiny.ogv" && !bTheora) {
      std::printf("no Theora encoder for a 1x1 picture on this machine\n");
      continue;
    }
    Graph graph;
    testing::internal::CaptureStderr();
    EXPECT_EQ(graph.Render(m_Folder / c.szName), c.hr) << c.szName;
    const std::string strReport = testing::internal::GetCapturedStderr();
    EXPECT_NE(strReport.find(c.szName), std::string::npos) << strReport;
    EXPECT_NE(strReport.find(c.szReason), std::string::npos) << strReport;
    EXPECT_EQ(std::count(strReport.begin(), strReport.end(), '\n'), 1) << strReport;
  }
}

// A FLAC cut inside its header blocks is refused as broken, however often it is tried, and leaves
// nothing behind.
TEST_F(DirectShowMediaTest, ACutFlacIsRefusedAndLeavesNoMemoryBehind) {
  const std::string strWhole = m_Folder / "Whole.flac";
  ASSERT_TRUE(MediaEncoder::WriteTone(strWhole, "flac", "flac", kToneSeconds, 44100));
  TestSupport::WriteFile(m_Folder / "Cut.flac", TestSupport::ReadFile(strWhole).substr(0, 1024));
  std::string strReport;
  const auto RenderCut = [&] {
    Graph graph;
    testing::internal::CaptureStderr();
    const HRESULT hr = graph.Render(m_Folder / "Cut.flac");
    strReport = testing::internal::GetCapturedStderr();
    return hr;
  };
  ASSERT_EQ(RenderCut(), VFW_E_INVALID_FILE_FORMAT);
  EXPECT_NE(strReport.find("its sound does not decode"), std::string::npos) << strReport;
  const size_t nHeap = HeapBytes();
  for (int i = 0; i < 100; ++i) ASSERT_EQ(RenderCut(), VFW_E_INVALID_FILE_FORMAT);
  EXPECT_LT(HeapBytes(), nHeap + 64 * 1024);
}

TEST_F(DirectShowMediaTest, SoundEffectsInCompressedWavesLoadAndPlay) {
  IDirectMusicLoader8* pLoader = nullptr;
  IDirectMusicPerformance8* pPerformance = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader8,
                             reinterpret_cast<void**>(&pLoader)),
            S_OK);
  ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC, IID_IDirectMusicPerformance8,
                             reinterpret_cast<void**>(&pPerformance)),
            S_OK);
  ASSERT_EQ(pPerformance->InitAudio(nullptr, nullptr, nullptr, DMUS_APATH_DYNAMIC_STEREO, 128, DMUS_AUDIOF_ALL, nullptr),
            S_OK);
  for (const char* szEncoder : {"libgsm_ms", "libmp3lame", "adpcm_ms"}) {
    SCOPED_TRACE(szEncoder);
    if (!MediaEncoder::HasEncoder(szEncoder)) {
      std::printf("no %s encoder on this machine\n", szEncoder);
      continue;
    }
    const std::string strPath = m_Folder / (std::string(szEncoder) + ".wav");
    ASSERT_TRUE(MediaEncoder::WriteTone(strPath, "wav", szEncoder, 1.0, std::string(szEncoder) == "libgsm_ms" ? 8000 : 44100));
    IDirectMusicSegment8* pSegment = nullptr;
    ASSERT_EQ(pLoader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8,
                                          TestSupport::WidePath(strPath).data(), reinterpret_cast<void**>(&pSegment)),
              S_OK);
    ASSERT_EQ(pPerformance->PlaySegmentEx(pSegment, nullptr, nullptr, DMUS_SEGF_SECONDARY, 0, nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_GT(LoudPeak(2000), 2000);
    pPerformance->Stop(pSegment, nullptr, 0, 0);
    pSegment->Release();
  }
  pPerformance->CloseDown();
  pPerformance->Release();
  pLoader->Release();
}

}  // namespace
