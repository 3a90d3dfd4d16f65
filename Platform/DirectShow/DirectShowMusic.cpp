#include "Platform/DirectShow/DirectShowMusic.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>

#include "Platform/DirectMusic/DirectMusicDecoder.h"
#include "Platform/DirectMusic/DirectMusicMixer.h"
#include "Platform/DirectMusic/DirectMusicSynthesizer.h"
#include "Platform/DirectShow/DirectShowMidiFile.h"

namespace {

constexpr size_t kWaveHeaderBytes = 44;

// The music holding the stream, and where its end is posted from the audio thread.
DirectShowMusic* g_pOwner = nullptr;
DirectShowNotifyTarget g_OwnerNotify;

void SDLCALL OnMusicFinished() { g_OwnerNotify.Post(); }

// The stream of a MIDI music: its synthesizer's sound, its end posted as a finished music's.
void SDLCALL RenderMidi(void* pSynth, Uint8* pStream, int nBytes) {
  const int nFrames = nBytes / static_cast<int>(DirectMusicDecoder::kChannels * sizeof(int16_t));
  if (static_cast<DirectMusicSynthesizer*>(pSynth)->Render(reinterpret_cast<int16_t*>(pStream), nFrames)) {
    g_OwnerNotify.Post();
  }
}

// Hands the stream to SDL_mixer's own music, or to a synthesizer; whatever played is stopped
// without telling its end.
void TakeStream(DirectMusicSynthesizer* pSynth) {
  g_OwnerNotify.Set(nullptr, 0, 0);
  Mix_HaltMusic();
  // Once this returns the audio thread no longer renders an earlier synthesizer.
  Mix_HookMusic(pSynth ? &RenderMidi : nullptr, pSynth);
}

uint64_t TimeToFrames(REFERENCE_TIME llTime) {
  return static_cast<uint64_t>(std::max<REFERENCE_TIME>(llTime, 0)) * DirectMusicDecoder::kFrequency / 10000000;
}

REFERENCE_TIME SecondsToTime(double dSeconds) {
  return static_cast<REFERENCE_TIME>(dSeconds * DirectShowSource::kUnitsPerSecond);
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

bool StartsWith(const std::string& strHostPath, const char (&szSignature)[5]) {
  char Start[4] = {};
  std::ifstream file(strHostPath, std::ios::binary);
  return file.read(Start, sizeof(Start)) && std::memcmp(Start, szSignature, sizeof(Start)) == 0;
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
    // SDL_mixer's FLAC reader keeps what it read of a FLAC it then refuses; FFmpeg reads every
    // whole FLAC, so one it cannot open is broken.
    if (!StartsWith(strHostPath, "fLaC")) return S_FALSE;
    Report(strHostPath, "its sound does not decode");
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
  // A file named MIDI is read as MIDI only: other sound in it is refused, as SDL_mixer would take
  // the name's word for it and play nothing, ending at once, again and again.
  if (DirectShowMidiFile::IsNamedMidi(strHostPath) && !DirectShowMidiFile::IsMidi(strHostPath)) {
    Report(strHostPath, "it is named as MIDI but is not a standard MIDI file");
    return VFW_E_INVALID_FILE_FORMAT;
  }
  std::vector<int16_t> samples;
  std::unique_ptr<DirectShowMidiFile> pMidi;
  const HRESULT hrDecoded = CheckDecoded(strHostPath, DirectMusicDecoder::DecodeFile(strHostPath, samples), pMidi);
  if (FAILED(hrDecoded)) return hrDecoded;
  const bool bOwnSound = hrDecoded == S_OK;
  if (!DirectMusicMixer::Acquire()) {
    DirectMusicMixer::Release();
    if (!bOwnSound && !bKnownMedia) return VFW_E_UNKNOWN_FILE_TYPE;
    pSource.reset(new DirectShowMusic(false, nullptr, std::move(samples), std::move(pMidi), nullptr));
    return S_OK;
  }
  std::unique_ptr<DirectMusicSynthesizer> pSynth;
  if (pMidi) {
    pSynth = DirectMusicSynthesizer::Create(pMidi->Messages(), TimeToFrames(SecondsToTime(pMidi->Seconds())));
    if (!pSynth) {
      DirectMusicMixer::Release();
      Report(strHostPath, "no sound font for MIDI loads");
      return VFW_E_CANNOT_RENDER;
    }
  }
  Mix_Music* pMusic = bOwnSound ? nullptr : Mix_LoadMUS(strHostPath.c_str());
  if (!bOwnSound && !pMusic) {
    DirectMusicMixer::Release();
    return VFW_E_UNKNOWN_FILE_TYPE;
  }
  Mix_HookMusicFinished(OnMusicFinished);
  pSource.reset(new DirectShowMusic(true, pMusic, std::move(samples), std::move(pMidi), std::move(pSynth)));
  return S_OK;
}

DirectShowMusic::DirectShowMusic(bool bAudible, Mix_Music* pMusic, std::vector<int16_t> samples,
                                 std::unique_ptr<DirectShowMidiFile> pMidi,
                                 std::unique_ptr<DirectMusicSynthesizer> pSynth)
    : m_bAudible(bAudible),
      m_pMusic(pMusic),
      m_samples(std::move(samples)),
      m_pMidi(std::move(pMidi)),
      m_pSynth(std::move(pSynth)) {}

DirectShowMusic::~DirectShowMusic() {
  if (!m_bAudible) return;
  if (g_pOwner == this) {
    TakeStream(nullptr);
    g_pOwner = nullptr;
  }
  if (IsDecoded()) {
    if (m_pFromStart) Mix_FreeMusic(m_pFromStart);
    if (m_pFromLater) Mix_FreeMusic(m_pFromLater);
  } else if (m_pMusic) {
    Mix_FreeMusic(m_pMusic);
  }
  DirectMusicMixer::Release();
}

bool DirectShowMusic::IsActive() const {
  if (g_pOwner != this) return false;
  if (m_pSynth) return !m_pSynth->IsEnded();
  return m_pMusic && Mix_PlayingMusic();
}

bool DirectShowMusic::LoadCopyFrom(REFERENCE_TIME llPosition) {
  m_pMusic = nullptr;
  if (m_pFromLater) Mix_FreeMusic(m_pFromLater);
  m_pFromLater = nullptr;
  const bool bFromStart = llPosition == 0;
  Mix_Music*& pCopy = bFromStart ? m_pFromStart : m_pFromLater;
  std::vector<uint8_t>& bytes = bFromStart ? m_fromStart : m_fromLater;
  if (!pCopy) {
    const size_t nFirst = std::min(TimeToFrames(llPosition) * DirectMusicDecoder::kChannels, m_samples.size());
    MakeWave(m_samples.data() + nFirst, m_samples.size() - nFirst, bytes);
    // The music only reads the bytes, which are kept until the music is freed.
    pCopy = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  }
  m_llCopyStart = llPosition;
  m_pMusic = pCopy;
  return m_pMusic != nullptr;
}

void DirectShowMusic::Start() {
  if (!m_bAudible) return;
  g_pOwner = this;
  m_bStarted = true;
  if (m_pSynth) {
    m_pSynth->SetPaused(true);
    m_pSynth->SeekTo(TimeToFrames(m_llPosition));
    TakeStream(m_pSynth.get());
  } else {
    TakeStream(nullptr);
  }
  g_OwnerNotify.Set(m_hNotifyWindow, m_uNotifyMessage, m_lNotifyData);
  if (!m_pSynth && !StartMusic()) {
    // Reported once instead of an end, so that a loop does not start it again and again.
    m_bStarted = false;
    m_bFailed = true;
    return;
  }
  ApplyVolume();
  Resume(m_bRunning);
  // Started at its end, the synthesizer renders nothing to end on: the end is told at once.
  if (m_pSynth && m_bRunning && m_pSynth->IsEnded()) g_OwnerNotify.Post();
}

bool DirectShowMusic::StartMusic() {
  const bool bLoaded = !IsDecoded() || LoadCopyFrom(m_llPosition);
  if (!bLoaded || Mix_PlayMusic(m_pMusic, 0) != 0) return false;
  // A halted stream stays marked paused.
  Mix_ResumeMusic();
  if (!IsDecoded() && m_llPosition > 0) Mix_SetMusicPosition(static_cast<double>(m_llPosition) / kUnitsPerSecond);
  return true;
}

void DirectShowMusic::Resume(bool bRunning) {
  if (m_pSynth) {
    m_pSynth->SetPaused(!bRunning);
  } else if (bRunning) {
    Mix_ResumeMusic();
  } else {
    Mix_PauseMusic();
  }
}

void DirectShowMusic::ApplyVolume() const {
  if (g_pOwner != this) return;
  const int nVolume = DirectMusicMixer::VolumeFromMillibels(m_lVolume);
  if (m_pSynth) {
    m_pSynth->SetVolume(nVolume);
  } else {
    Mix_VolumeMusic(nVolume);
  }
}

void DirectShowMusic::Run() {
  m_bRunning = true;
  if (!IsActive()) {
    Start();
  } else {
    Resume(true);
  }
}

void DirectShowMusic::Pause() {
  if (IsActive()) {
    m_llPosition = Position();
    Resume(false);
  }
  m_bRunning = false;
}

void DirectShowMusic::Seek(REFERENCE_TIME llPosition) {
  REFERENCE_TIME llDuration = 0;
  if (Duration(llDuration)) llPosition = std::min(llPosition, llDuration);
  m_llPosition = std::max<REFERENCE_TIME>(llPosition, 0);
  if (IsActive() && !IsCopied()) {
    Mix_SetMusicPosition(static_cast<double>(m_llPosition) / kUnitsPerSecond);
  } else if (IsActive() || m_bRunning) {
    // Seeking a music that has ended plays it again, as a loop does; a paused one stays paused.
    Start();
  }
}

REFERENCE_TIME DirectShowMusic::Position() {
  if (g_pOwner == this && m_pSynth) return FramesToTime(m_pSynth->Frame());
  if (!IsActive()) return m_llPosition;
  const double dSeconds = Mix_GetMusicPosition(m_pMusic);
  if (dSeconds < 0 || !std::isfinite(dSeconds)) return m_llPosition;
  return (IsDecoded() ? m_llCopyStart : 0) + static_cast<REFERENCE_TIME>(dSeconds * kUnitsPerSecond);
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
  llDuration = SecondsToTime(dSeconds);
  return true;
}

void DirectShowMusic::SetVolume(LONG lVolume) {
  m_lVolume = lVolume;
  ApplyVolume();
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
  if (!m_bStarted || g_pOwner != this || IsActive()) return false;
  m_bStarted = false;
  REFERENCE_TIME llDuration = 0;
  if (Duration(llDuration)) m_llPosition = llDuration;
  lEventCode = EC_COMPLETE;
  lParam1 = S_OK;
  return true;
}
