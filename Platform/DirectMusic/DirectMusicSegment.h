// A segment made from a wave file (PCM, ADPCM, or a codec FFmpeg decodes): the decoded samples,
// converted for the open output on first play.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/DirectMusic/DirectMusic.h"

struct Mix_Chunk;

class DirectMusicSegment final : public ComObject<IDirectMusicSegment8> {
public:
  // Null when the bytes are no wave file whose sound decodes.
  static DirectMusicSegment* FromWave(const std::vector<BYTE>& bytes);

  // Playing time of one instance.
  double Seconds() const { return m_dSeconds; }
  // The samples as a chunk of the open output; null when none is open.
  Mix_Chunk* Chunk();

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  HRESULT SetParam(REFGUID rguidType, DWORD dwGroupBits, DWORD dwIndex, MUSIC_TIME mtTime, void* pParam) override;
  HRESULT GetAudioPathConfig(IUnknown** ppAudioPathConfig) override;
  HRESULT Download(IUnknown* pAudioPath) override;
  HRESULT Unload(IUnknown* pAudioPath) override;

private:
  DirectMusicSegment() = default;
  ~DirectMusicSegment() override;
  static DirectMusicSegment* FromCompressedWave(const std::vector<BYTE>& bytes);
  void SetSamples(int nFrequency, uint16_t wFormat, int nChannels, const uint8_t* pSamples, uint32_t nLength);
  void DropChunk();

  int m_nFrequency = 0;
  uint16_t m_wFormat = 0;
  int m_nChannels = 0;
  std::vector<uint8_t> m_samples;
  double m_dSeconds = 0.0;

  std::vector<uint8_t> m_converted;
  Mix_Chunk* m_pChunk = nullptr;
  int m_nChunkGeneration = 0;
};
