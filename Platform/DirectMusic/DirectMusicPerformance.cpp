/*
 * Plays segments on the shared mixer as a list of instances. Each instance holds a segment
 * reference, its channel and chunk, the mixer generation and an end time on the monotonic clock.
 * InitAudio must come first: it acquires the mixer and applies the master volume, and
 * PlaySegmentEx refuses until it has run. Finished instances are pruned lazily on play and on
 * IsPlaying. StopWhere halts channels, drops references and removes instances, and CloseDown uses
 * it for every instance before releasing the mixer.
 */
#include "Platform/DirectMusic/DirectMusicPerformance.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "Platform/DirectMusic/DirectMusicMixer.h"
#include "Platform/DirectMusic/DirectMusicSegment.h"

namespace {

double Now() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

template <class Match>
void DirectMusicPerformance::StopWhere(Match match) {
  // The stable partition keeps the surviving instances in order at the front and moves those to
  // stop to the end, so one erase removes them.
  auto itStopped = std::stable_partition(m_instances.begin(), m_instances.end(),
                                         [&](const Instance& instance) { return !match(instance); });
  for (auto it = itStopped; it != m_instances.end(); ++it) {
    // A channel is halted only for the current output; after a reopen, the same channel number may
    // belong to another sound.
    if (it->pChunk && it->nGeneration == DirectMusicMixer::Generation()) {
      DirectMusicMixer::Stop(it->nChannel, it->pChunk);
    }
    it->pSegment->Release();
  }
  m_instances.erase(itStopped, m_instances.end());
}

DirectMusicPerformance::~DirectMusicPerformance() { CloseDown(); }

HRESULT DirectMusicPerformance::QueryInterface(REFIID riid, void** ppvObject) {
  return QueryFor(riid, ppvObject, {IID_IDirectMusicPerformance8});
}

HRESULT DirectMusicPerformance::InitAudio(IDirectMusic** ppDirectMusic, LPDIRECTSOUND*, HWND, DWORD, DWORD, DWORD,
                                          DMUS_AUDIOPARAMS*) {
  // A second InitAudio without CloseDown fails, so each performance acquires the mixer at most
  // once.
  if (m_bAudioOpen) return E_FAIL;
  if (ppDirectMusic) *ppDirectMusic = nullptr;
  // Without a device the performance still runs, silently.
  DirectMusicMixer::Acquire();
  m_bAudioOpen = true;
  DirectMusicMixer::SetVolume(DirectMusicMixer::VolumeFromMillibels(m_lMasterVolume));
  return S_OK;
}

HRESULT DirectMusicPerformance::CloseDown() {
  StopWhere([](const Instance&) { return true; });
  if (m_bAudioOpen) DirectMusicMixer::Release();
  m_bAudioOpen = false;
  return S_OK;
}

HRESULT DirectMusicPerformance::PlaySegmentEx(IUnknown* pSource, const WCHAR* pwzSegmentName, IUnknown* pTransition,
                                              DWORD dwFlags, int64_t, IDirectMusicSegmentState** ppSegmentState,
                                              IUnknown* pFrom, IUnknown* pAudioPath) {
  if (!m_bAudioOpen) return DMUS_E_NOT_INIT;
  if (!pSource) return E_POINTER;
  if (pwzSegmentName || pTransition || ppSegmentState || pFrom) return E_NOTIMPL;
  DirectMusicSegment* pSegment = dynamic_cast<DirectMusicSegment*>(pSource);
  if (!pSegment || pAudioPath) return E_INVALIDARG;
  DropFinished();
  const bool bPrimary = (dwFlags & DMUS_SEGF_SECONDARY) == 0;
  // A primary segment replaces any playing primary; secondary segments overlap everything.
  if (bPrimary) StopWhere([](const Instance& instance) { return instance.bPrimary; });

  Instance instance;
  instance.pSegment = pSegment;
  instance.pChunk = pSegment->Chunk();
  instance.nChannel = DirectMusicMixer::Play(instance.pChunk);
  // With no channel the instance plays silently and counts as playing until dEnd, so a 2.5-second
  // wave stays playing for 2.5 seconds.
  if (instance.nChannel < 0) instance.pChunk = nullptr;
  instance.nGeneration = DirectMusicMixer::Generation();
  instance.dEnd = Now() + pSegment->Seconds();
  instance.bPrimary = bPrimary;
  pSegment->AddRef();
  m_instances.push_back(instance);
  return S_OK;
}

HRESULT DirectMusicPerformance::IsPlaying(IDirectMusicSegment* pSegment, IDirectMusicSegmentState* pSegState) {
  if (!pSegment) return E_POINTER;
  if (pSegState) return E_NOTIMPL;
  DropFinished();
  for (const Instance& instance : m_instances) {
    if (static_cast<IDirectMusicSegment*>(instance.pSegment) == pSegment) return S_OK;
  }
  return S_FALSE;
}

HRESULT DirectMusicPerformance::Stop(IDirectMusicSegment* pSegment, IDirectMusicSegmentState* pSegmentState,
                                     MUSIC_TIME, DWORD) {
  if (pSegmentState) return E_NOTIMPL;
  StopWhere([pSegment](const Instance& instance) {
    return !pSegment || static_cast<IDirectMusicSegment*>(instance.pSegment) == pSegment;
  });
  return S_OK;
}

HRESULT DirectMusicPerformance::SetGlobalParam(REFGUID rguidType, void* pParam, DWORD dwSize) {
  if (rguidType != GUID_PerfMasterVolume) return E_NOTIMPL;
  if (!pParam) return E_POINTER;
  if (dwSize < sizeof(LONG)) return E_INVALIDARG;
  LONG lVolume = 0;
  std::memcpy(&lVolume, pParam, sizeof(lVolume));
  // Clamped before it is stored, so InitAudio later applies a volume in range.
  m_lMasterVolume = std::clamp<LONG>(lVolume, DMUS_VOLUME_MIN, DMUS_VOLUME_MAX);
  if (m_bAudioOpen) DirectMusicMixer::SetVolume(DirectMusicMixer::VolumeFromMillibels(m_lMasterVolume));
  return S_OK;
}

HRESULT DirectMusicPerformance::CreateAudioPath(IUnknown* pSourceConfig, BOOL, IDirectMusicAudioPath** ppNewPath) {
  if (!ppNewPath || !pSourceConfig) return E_POINTER;
  *ppNewPath = nullptr;
  return E_INVALIDARG;
}

bool DirectMusicPerformance::IsActive(const Instance& instance) const {
  // A chunk from an earlier mixer generation ends the instance, since its channel went away when
  // that output closed.
  if (!instance.pChunk) return Now() < instance.dEnd;
  return instance.nGeneration == DirectMusicMixer::Generation() &&
         DirectMusicMixer::IsPlaying(instance.nChannel, instance.pChunk);
}

void DirectMusicPerformance::DropFinished() {
  StopWhere([this](const Instance& instance) { return !IsActive(instance); });
}
