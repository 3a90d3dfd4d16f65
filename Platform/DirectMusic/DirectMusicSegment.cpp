/*
 * Builds segments from wave bytes and turns their samples into a mixer chunk on demand. FromWave
 * keeps SDL's decoding when it succeeds and otherwise hands RIFF/WAVE data to the FFmpeg decoder.
 * Either way, SetSamples stores the raw samples with their format and their length in seconds.
 * Chunk converts the samples to the open output's format only when no chunk exists for the current
 * mixer generation, so a reopened output gets a fresh conversion.
 */
#include "Platform/DirectMusic/DirectMusicSegment.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "Platform/DirectMusic/DirectMusicDecoder.h"
#include "Platform/DirectMusic/DirectMusicMixer.h"
#include "Platform/DirectMusic/DirectMusicPerformance.h"

namespace {

bool IsWave(const std::vector<BYTE>& bytes) {
  // Only the RIFF and WAVE tags are checked; the decoder judges the rest.
  return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

}  // namespace

DirectMusicSegment* DirectMusicSegment::FromWave(const std::vector<BYTE>& bytes) {
  SDL_RWops* pStream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!pStream) return nullptr;
  SDL_AudioSpec spec;
  Uint8* pSamples = nullptr;
  Uint32 nLength = 0;
  // With freesrc set to 1, SDL closes the stream whether loading succeeds or fails.
  if (!SDL_LoadWAV_RW(pStream, 1, &spec, &pSamples, &nLength)) return FromCompressedWave(bytes);
  DirectMusicSegment* pSegment = new DirectMusicSegment;
  pSegment->SetSamples(spec.freq, spec.format, spec.channels, pSamples, nLength);
  SDL_FreeWAV(pSamples);
  return pSegment;
}

DirectMusicSegment* DirectMusicSegment::FromCompressedWave(const std::vector<BYTE>& bytes) {
  // SDL reads PCM and ADPCM waves; the other codecs of a wave (GSM, MP3 and more) FFmpeg decodes.
  std::vector<int16_t> samples;
  if (!IsWave(bytes) || DirectMusicDecoder::DecodeBytes(bytes, samples) != DirectMusicDecoder::Result::kDecoded) {
    return nullptr;
  }
  DirectMusicSegment* pSegment = new DirectMusicSegment;
  pSegment->SetSamples(DirectMusicDecoder::kFrequency, AUDIO_S16SYS, DirectMusicDecoder::kChannels,
                       reinterpret_cast<const uint8_t*>(samples.data()), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
  return pSegment;
}

void DirectMusicSegment::SetSamples(int nFrequency, uint16_t wFormat, int nChannels, const uint8_t* pSamples, uint32_t nLength) {
  m_nFrequency = nFrequency;
  m_wFormat = wFormat;
  m_nChannels = nChannels;
  m_samples.assign(pSamples, pSamples + nLength);
  const double dFrameBytes = static_cast<double>(SDL_AUDIO_BITSIZE(wFormat) / 8 * nChannels);
  // Length over bytes per frame over rate: 176400 bytes of 16-bit stereo at 44100 Hz are 176400 /
  // 4 / 44100 = 1 second; a zero rate or frame size gives 0.
  m_dSeconds = nFrequency > 0 && dFrameBytes > 0 ? nLength / dFrameBytes / nFrequency : 0.0;
}

DirectMusicSegment::~DirectMusicSegment() { DropChunk(); }

void DirectMusicSegment::DropChunk() {
  if (m_pChunk) Mix_FreeChunk(m_pChunk);
  m_pChunk = nullptr;
  m_converted.clear();
}

Mix_Chunk* DirectMusicSegment::Chunk() {
  if (m_pChunk && m_nChunkGeneration == DirectMusicMixer::Generation()) return m_pChunk;
  DropChunk();
  int nFrequency = 0;
  uint16_t wFormat = 0;
  int nChannels = 0;
  // With no output open, or no samples, nothing is converted and the caller plays silently.
  if (!DirectMusicMixer::OutputFormat(nFrequency, wFormat, nChannels) || m_samples.empty()) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, m_wFormat, static_cast<Uint8>(m_nChannels), m_nFrequency, wFormat,
                        static_cast<Uint8>(nChannels), nFrequency) < 0) {
    return nullptr;
  }
  cvt.len = static_cast<int>(m_samples.size());
  // SDL converts in place, so the buffer must hold len × len_mult bytes, with the samples copied
  // to its start.
  m_converted.assign(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult), 0);
  std::memcpy(m_converted.data(), m_samples.data(), m_samples.size());
  cvt.buf = m_converted.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    m_converted.clear();
    return nullptr;
  }
  // Trimmed to the converted length, or to the original length when no conversion was needed.
  m_converted.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  // The chunk only points at m_converted, which lives as long as the chunk.
  m_pChunk = Mix_QuickLoad_RAW(m_converted.data(), static_cast<Uint32>(m_converted.size()));
  m_nChunkGeneration = DirectMusicMixer::Generation();
  return m_pChunk;
}

HRESULT DirectMusicSegment::QueryInterface(REFIID riid, void** ppvObject) {
  return QueryFor(riid, ppvObject, {IID_IDirectMusicSegment8});
}

HRESULT DirectMusicSegment::SetParam(REFGUID, DWORD, DWORD, MUSIC_TIME, void*) { return DMUS_E_TRACK_NOT_FOUND; }

HRESULT DirectMusicSegment::GetAudioPathConfig(IUnknown** ppAudioPathConfig) {
  if (!ppAudioPathConfig) return E_POINTER;
  *ppAudioPathConfig = nullptr;
  return DMUS_E_NO_AUDIOPATH_CONFIG;
}

HRESULT DirectMusicSegment::Download(IUnknown* pAudioPath) {
  if (!pAudioPath) return E_POINTER;
  // Download and Unload accept only a performance as the audio path and load nothing.
  return dynamic_cast<DirectMusicPerformance*>(pAudioPath) ? S_OK : E_INVALIDARG;
}

HRESULT DirectMusicSegment::Unload(IUnknown* pAudioPath) { return Download(pAudioPath); }
