#include "Platform/DirectShow/DirectShowMusic.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

#include "Platform/DirectMusic/DirectMusicDecoder.h"
#include "Platform/DirectMusic/DirectMusicMixer.h"
#include "Platform/DirectShow/DirectShowMidiFile.h"

namespace {

constexpr double kUnitsPerSecond = 1e7;
constexpr size_t kWaveHeaderBytes = 44;

// The music holding the stream, and where its end is posted from the audio thread.
DirectShowMusic* g_pOwner = nullptr;
DirectShowNotifyTarget g_OwnerNotify;
// Held by MIDI's end watch from its check to its halt, and by whatever cancels the watch: removing
// SDL's timer does not wait for a call already running, so the lock makes a cancelled watch unable
// to halt a stream started after it was cancelled.
std::mutex g_MidiEndLock;
// Changes whenever MIDI's end watch is set or cancelled, so that a watch already due does nothing.
uintptr_t g_nMidiEndSerial = 0;
// The mixer's frame at which the MIDI playing ends.
uint64_t g_nMidiEndFrame = 0;
constexpr Uint32 kMidiEndPollMilliseconds = 5;

void SDLCALL OnMusicFinished() { g_OwnerNotify.Post(); }

// Watches the mixer's clock; halting the stream posts the end as a finished music does.
Uint32 SDLCALL WatchMidiEnd(Uint32, void* pSerial) {
  std::lock_guard<std::mutex> Lock(g_MidiEndLock);
  if (reinterpret_cast<uintptr_t>(pSerial) != g_nMidiEndSerial) return 0;
  if (DirectMusicMixer::MixedFrames() < g_nMidiEndFrame) return kMidiEndPollMilliseconds;
  Mix_HaltMusic();
  return 0;
}

// Once this returns, no end watch set before it halts anything.
void CancelMidiEndWatch() {
  std::lock_guard<std::mutex> Lock(g_MidiEndLock);
  ++g_nMidiEndSerial;
}

REFERENCE_TIME FramesToTime(uint64_t nFrames) {
  return static_cast<REFERENCE_TIME>(nFrames * 10000000 / DirectMusicDecoder::kFrequency);
}

void Report(const std::string& strHostPath, const char* szReason) {
  std::fprintf(stderr, "%s cannot play: %s.\n", strHostPath.c_str(), szReason);
}

void PutLittleEndian(uint8_t* pTarget, uint32_t nValue, int nBytes) {
  for (int i = 0; i < nBytes; ++i) pTarget[i] = static_cast<uint8_t>(nValue >> (8 * i));
}

// A 16-bit PCM wave file of the given samples.
void MakeWave(const int16_t* pSamples, size_t nSamples, std::vector<uint8_t>& wave) {
  const uint32_t nDataBytes = static_cast<uint32_t>(nSamples * sizeof(int16_t));
  const uint32_t nFrameBytes = DirectMusicDecoder::kChannels * sizeof(int16_t);
  wave.resize(kWaveHeaderBytes + nDataBytes);
  uint8_t* p = wave.data();
  std::memcpy(p, "RIFF", 4);
  PutLittleEndian(p + 4, 36 + nDataBytes, 4);
  std::memcpy(p + 8, "WAVEfmt ", 8);
  PutLittleEndian(p + 16, 16, 4);
  PutLittleEndian(p + 20, 1, 2);
  PutLittleEndian(p + 22, DirectMusicDecoder::kChannels, 2);
  PutLittleEndian(p + 24, DirectMusicDecoder::kFrequency, 4);
  PutLittleEndian(p + 28, DirectMusicDecoder::kFrequency * nFrameBytes, 4);
  PutLittleEndian(p + 32, nFrameBytes, 2);
  PutLittleEndian(p + 34, 16, 2);
  std::memcpy(p + 36, "data", 4);
  PutLittleEndian(p + 40, nDataBytes, 4);
  if (nDataBytes > 0) std::memcpy(p + kWaveHeaderBytes, pSamples, nDataBytes);
}

// The decoder's verdict as the graph's code, with its reason told; S_FALSE to go on to SDL_mixer.
HRESULT CheckDecoded(const std::string& strHostPath, DirectMusicDecoder::Result eResult,
                     std::unique_ptr<DirectShowMidiFile>& pMidi) {
  switch (eResult) {
    case DirectMusicDecoder::Result::kDecoded:
      return S_OK;
    case DirectMusicDecoder::Result::kHasPicture:
      Report(strHostPath, "it is a video whose pictures cannot be decoded");
      return VFW_E_CANNOT_RENDER;
    case DirectMusicDecoder::Result::kBroken:
      Report(strHostPath, "its sound does not decode");
      return VFW_E_INVALID_FILE_FORMAT;
    case DirectMusicDecoder::Result::kUnknown:
      break;
  }
  if (!DirectShowMidiFile::IsMidi(strHostPath)) {
    // SDL_mixer would take the name's word for it and play nothing, ending at once, again and again.
    if (!DirectShowMidiFile::IsNamedMidi(strHostPath)) return S_FALSE;
    Report(strHostPath, "it is named as MIDI but is not a standard MIDI file");
    return VFW_E_INVALID_FILE_FORMAT;
  }
  pMidi = std::make_unique<DirectShowMidiFile>();
  if (!pMidi->Read(strHostPath)) {
    Report(strHostPath, "its MIDI header or tracks are broken");
    return VFW_E_INVALID_FILE_FORMAT;
  }
  return S_OK;
}

}  // namespace

HRESULT DirectShowMusic::Open(const std::string& strHostPath, bool bKnownMedia,
                              std::unique_ptr<DirectShowSource>& pSource) {
  std::vector<int16_t> samples;
  std::unique_ptr<DirectShowMidiFile> pMidi;
  const HRESULT hrDecoded = CheckDecoded(strHostPath, DirectMusicDecoder::DecodeFile(strHostPath, samples), pMidi);
  if (FAILED(hrDecoded)) return hrDecoded;
  const bool bCopied = hrDecoded == S_OK;
  if (!DirectMusicMixer::Acquire()) {
    DirectMusicMixer::Release();
    if (!bCopied && !bKnownMedia) return VFW_E_UNKNOWN_FILE_TYPE;
    pSource.reset(new DirectShowMusic(false, nullptr, std::move(samples), std::move(pMidi)));
    return S_OK;
  }
  Mix_Music* pMusic = bCopied ? nullptr : Mix_LoadMUS(strHostPath.c_str());
  if (!bCopied && !pMusic) {
    DirectMusicMixer::Release();
    return VFW_E_UNKNOWN_FILE_TYPE;
  }
  Mix_HookMusicFinished(OnMusicFinished);
  pSource.reset(new DirectShowMusic(true, pMusic, std::move(samples), std::move(pMidi)));
  return S_OK;
}

DirectShowMusic::DirectShowMusic(bool bAudible, Mix_Music* pMusic, std::vector<int16_t> samples,
                                 std::unique_ptr<DirectShowMidiFile> pMidi)
    : m_bAudible(bAudible), m_pMusic(pMusic), m_samples(std::move(samples)), m_pMidi(std::move(pMidi)) {}

DirectShowMusic::~DirectShowMusic() {
  if (!m_bAudible) return;
  StopMidiClock();
  if (g_pOwner == this) {
    g_OwnerNotify.Set(nullptr, 0, 0);
    Mix_HaltMusic();
    g_pOwner = nullptr;
  }
  if (IsCopied()) {
    if (m_pFromStart) Mix_FreeMusic(m_pFromStart);
    if (m_pFromLater) Mix_FreeMusic(m_pFromLater);
  } else if (m_pMusic) {
    Mix_FreeMusic(m_pMusic);
  }
  DirectMusicMixer::Release();
}

bool DirectShowMusic::IsActive() const { return m_pMusic && g_pOwner == this && Mix_PlayingMusic(); }

void DirectShowMusic::MakeCopy(REFERENCE_TIME llPosition, std::vector<uint8_t>& bytes) const {
  if (IsMidi()) {
    m_pMidi->From(static_cast<double>(llPosition) / kUnitsPerSecond, bytes);
    return;
  }
  const size_t nFrame = static_cast<size_t>(llPosition * DirectMusicDecoder::kFrequency / 10000000);
  const size_t nFirst = std::min(nFrame * DirectMusicDecoder::kChannels, m_samples.size());
  MakeWave(m_samples.data() + nFirst, m_samples.size() - nFirst, bytes);
}

bool DirectShowMusic::LoadCopyFrom(REFERENCE_TIME llPosition) {
  m_pMusic = nullptr;
  if (m_pFromLater) Mix_FreeMusic(m_pFromLater);
  m_pFromLater = nullptr;
  const bool bFromStart = llPosition == 0;
  Mix_Music*& pCopy = bFromStart ? m_pFromStart : m_pFromLater;
  std::vector<uint8_t>& bytes = bFromStart ? m_fromStart : m_fromLater;
  if (!pCopy) {
    MakeCopy(llPosition, bytes);
    // The music only reads the bytes, which are kept until the music is freed.
    pCopy = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  }
  m_llCopyStart = llPosition;
  m_pMusic = pCopy;
  return m_pMusic != nullptr;
}

void DirectShowMusic::Start() {
  if (!m_bAudible) return;
  StopMidiClock();
  // Another music's MIDI may still be watched: its end is not this stream's.
  CancelMidiEndWatch();
  g_pOwner = this;
  g_OwnerNotify.Set(m_hNotifyWindow, m_uNotifyMessage, m_lNotifyData);
  const bool bLoaded = !IsCopied() || LoadCopyFrom(m_llPosition);
  if (!bLoaded || Mix_PlayMusic(m_pMusic, 0) != 0) {
    // Reported once instead of an end, so that a loop does not start it again and again.
    m_bFailed = true;
    return;
  }
  m_bStarted = true;
  // A halted stream stays marked paused.
  Mix_ResumeMusic();
  if (!IsCopied() && m_llPosition > 0) Mix_SetMusicPosition(static_cast<double>(m_llPosition) / kUnitsPerSecond);
  if (m_bRunning) StartMidiClock();
  ApplyVolume();
  if (!m_bRunning || IsSilenced()) Mix_PauseMusic();
}

void DirectShowMusic::StartMidiClock() {
  if (!IsMidi() || !m_bAudible) return;
  m_bClockRunning = true;
  m_llClockBase = m_llPosition;
  m_llClockStart = DirectMusicMixer::MixedFrames();
  const double dLeft = m_pMidi->Seconds() - static_cast<double>(m_llPosition) / kUnitsPerSecond;
  uintptr_t nSerial = 0;
  {
    std::lock_guard<std::mutex> Lock(g_MidiEndLock);
    g_nMidiEndFrame = m_llClockStart + static_cast<uint64_t>(std::max(dLeft, 0.0) * DirectMusicDecoder::kFrequency);
    nSerial = ++g_nMidiEndSerial;
  }
  m_nEndTimer = SDL_AddTimer(kMidiEndPollMilliseconds, WatchMidiEnd, reinterpret_cast<void*>(nSerial));
}

void DirectShowMusic::StopMidiClock() {
  if (!m_bClockRunning) return;
  m_llPosition = MidiClock();
  m_bClockRunning = false;
  CancelMidiEndWatch();
  SDL_RemoveTimer(m_nEndTimer);
  m_nEndTimer = 0;
}

REFERENCE_TIME DirectShowMusic::MidiClock() const {
  const REFERENCE_TIME llEnd = static_cast<REFERENCE_TIME>(m_pMidi->Seconds() * kUnitsPerSecond);
  const REFERENCE_TIME llElapsed = FramesToTime(DirectMusicMixer::MixedFrames() - m_llClockStart);
  return std::min(m_llClockBase + llElapsed, llEnd);
}

void DirectShowMusic::ApplyVolume() const {
  if (g_pOwner == this) Mix_VolumeMusic(DirectMusicMixer::VolumeFromMillibels(m_lVolume));
}

bool DirectShowMusic::IsSilenced() const { return IsMidi() && DirectMusicMixer::VolumeFromMillibels(m_lVolume) == 0; }

void DirectShowMusic::Run() {
  m_bRunning = true;
  if (!IsActive()) {
    Start();
  } else if (!m_bClockRunning) {
    // A synthesizer that rested while silent starts again where its clock is.
    if (IsMidi()) {
      Start();
    } else {
      Mix_ResumeMusic();
    }
  }
}

void DirectShowMusic::Pause() {
  if (IsActive()) {
    m_llPosition = Position();
    StopMidiClock();
    Mix_PauseMusic();
  }
  m_bRunning = false;
}

void DirectShowMusic::Seek(REFERENCE_TIME llPosition) {
  REFERENCE_TIME llDuration = 0;
  if (Duration(llDuration)) llPosition = std::min(llPosition, llDuration);
  StopMidiClock();
  m_llPosition = std::max<REFERENCE_TIME>(llPosition, 0);
  if (IsActive() && !IsCopied()) {
    Mix_SetMusicPosition(static_cast<double>(m_llPosition) / kUnitsPerSecond);
  } else if (IsActive() || m_bRunning) {
    // Seeking a music that has ended plays it again, as a loop does; a paused one stays paused.
    Start();
  }
}

REFERENCE_TIME DirectShowMusic::Position() {
  if (!IsActive()) return m_llPosition;
  if (IsMidi()) return m_bClockRunning ? MidiClock() : m_llPosition;
  const double dSeconds = Mix_GetMusicPosition(m_pMusic);
  if (dSeconds < 0 || !std::isfinite(dSeconds)) return m_llPosition;
  return (IsCopied() ? m_llCopyStart : 0) + static_cast<REFERENCE_TIME>(dSeconds * kUnitsPerSecond);
}

bool DirectShowMusic::Duration(REFERENCE_TIME& llDuration) {
  double dSeconds = -1.0;
  if (IsDecoded()) {
    dSeconds = static_cast<double>(m_samples.size() / DirectMusicDecoder::kChannels) / DirectMusicDecoder::kFrequency;
  } else if (IsMidi()) {
    dSeconds = m_pMidi->Seconds();
  } else if (m_pMusic) {
    dSeconds = Mix_MusicDuration(m_pMusic);
  }
  // A damaged file may give its length as no number at all: it is not known then.
  if (!std::isfinite(dSeconds) || dSeconds < 0) return false;
  llDuration = static_cast<REFERENCE_TIME>(dSeconds * kUnitsPerSecond);
  return true;
}

void DirectShowMusic::SetVolume(LONG lVolume) {
  const bool bWasSilenced = IsSilenced();
  m_lVolume = lVolume;
  ApplyVolume();
  if (!IsActive() || !m_bRunning || bWasSilenced == IsSilenced()) return;
  if (IsSilenced()) {
    Mix_PauseMusic();
  } else {
    Seek(MidiClock());
  }
}

void DirectShowMusic::SetNotify(HWND hWnd, UINT uMsg, LONG_PTR lInstanceData) {
  m_hNotifyWindow = hWnd;
  m_uNotifyMessage = uMsg;
  m_lNotifyData = lInstanceData;
  if (g_pOwner == this) g_OwnerNotify.Set(hWnd, uMsg, lInstanceData);
}

bool DirectShowMusic::TakeEvent(LONG& lEventCode, LONG_PTR& lParam1) {
  if (m_bFailed) {
    m_bFailed = false;
    lEventCode = EC_ERRORABORT;
    lParam1 = VFW_E_CANNOT_RENDER;
    return true;
  }
  if (!m_bStarted || g_pOwner != this || Mix_PlayingMusic()) return false;
  m_bStarted = false;
  StopMidiClock();
  REFERENCE_TIME llDuration = 0;
  if (Duration(llDuration)) m_llPosition = llDuration;
  lEventCode = EC_COMPLETE;
  lParam1 = S_OK;
  return true;
}
