// The performance: plays segments on the shared mixer output and keeps the master volume.
#pragma once

#include <vector>

#include "Platform/DirectMusic/DirectMusic.h"

class DirectMusicSegment;
struct Mix_Chunk;

class DirectMusicPerformance final : public ComObject<IDirectMusicPerformance8> {
public:
  DirectMusicPerformance() = default;

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  HRESULT Stop(IDirectMusicSegment* pSegment, IDirectMusicSegmentState* pSegmentState, MUSIC_TIME mtTime,
               DWORD dwFlags) override;
  HRESULT IsPlaying(IDirectMusicSegment* pSegment, IDirectMusicSegmentState* pSegState) override;
  HRESULT SetGlobalParam(REFGUID rguidType, void* pParam, DWORD dwSize) override;
  HRESULT CloseDown() override;
  HRESULT InitAudio(IDirectMusic** ppDirectMusic, LPDIRECTSOUND* ppDirectSound, HWND hWnd, DWORD dwDefaultPathType,
                    DWORD dwPChannelCount, DWORD dwFlags, DMUS_AUDIOPARAMS* pParams) override;
  HRESULT PlaySegmentEx(IUnknown* pSource, const WCHAR* pwzSegmentName, IUnknown* pTransition, DWORD dwFlags,
                        int64_t i64StartTime, IDirectMusicSegmentState** ppSegmentState, IUnknown* pFrom,
                        IUnknown* pAudioPath) override;
  HRESULT CreateAudioPath(IUnknown* pSourceConfig, BOOL fActivate, IDirectMusicAudioPath** ppNewPath) override;

private:
  // One playing of a segment; the performance holds a reference to the segment meanwhile.
  struct Instance {
    DirectMusicSegment* pSegment;
    Mix_Chunk* pChunk;  // null when playing silently
    int nChannel;
    int nGeneration;  // of the mixer output the chunk was made for
    double dEnd;  // on the monotonic clock, in seconds
    bool bPrimary;
  };

  ~DirectMusicPerformance() override;
  bool IsActive(const Instance& instance) const;
  void DropFinished();
  template <class Match>
  void StopWhere(Match match);

  bool m_bAudioOpen = false;
  LONG m_lMasterVolume = 0;
  std::vector<Instance> m_instances;
};
