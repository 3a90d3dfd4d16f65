#include "Platform/DirectMusic/DirectMusicSegment.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "Platform/DirectMusic/DirectMusicMixer.h"
#include "Platform/DirectMusic/DirectMusicPerformance.h"

DirectMusicSegment* DirectMusicSegment::FromWave(const std::vector<BYTE>& bytes) {
  SDL_RWops* pStream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!pStream) return nullptr;
  SDL_AudioSpec spec;
  Uint8* pSamples = nullptr;
  Uint32 nLength = 0;
  if (!SDL_LoadWAV_RW(pStream, 1, &spec, &pSamples, &nLength)) return nullptr;
  DirectMusicSegment* pSegment = new DirectMusicSegment;
  pSegment->m_nFrequency = spec.freq;
  pSegment->m_wFormat = spec.format;
  pSegment->m_nChannels = spec.channels;
  pSegment->m_samples.assign(pSamples, pSamples + nLength);
  SDL_FreeWAV(pSamples);
  const double dFrameBytes = static_cast<double>(SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels);
  pSegment->m_dSeconds = spec.freq > 0 && dFrameBytes > 0 ? nLength / dFrameBytes / spec.freq : 0.0;
  return pSegment;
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
  if (!DirectMusicMixer::OutputFormat(nFrequency, wFormat, nChannels) || m_samples.empty()) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, m_wFormat, static_cast<Uint8>(m_nChannels), m_nFrequency, wFormat,
                        static_cast<Uint8>(nChannels), nFrequency) < 0) {
    return nullptr;
  }
  cvt.len = static_cast<int>(m_samples.size());
  m_converted.assign(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult), 0);
  std::memcpy(m_converted.data(), m_samples.data(), m_samples.size());
  cvt.buf = m_converted.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    m_converted.clear();
    return nullptr;
  }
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
  return dynamic_cast<DirectMusicPerformance*>(pAudioPath) ? S_OK : E_INVALIDARG;
}

HRESULT DirectMusicSegment::Unload(IUnknown* pAudioPath) { return Download(pAudioPath); }
