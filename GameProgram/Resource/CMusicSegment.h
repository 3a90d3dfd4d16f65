// One loaded DirectMusic segment with the performance that plays it and the loader that caches it.
#pragma once

#include "Platform/DirectMusic/DirectMusic.h"

class CMusicSegment {
public:
  // Takes over the segment; the performance and the loader are borrowed.
  CMusicSegment(IDirectMusicPerformance8* pPerformance, IDirectMusicLoader8* pLoader,
                IDirectMusicSegment8* pSegment);
  virtual ~CMusicSegment();
  CMusicSegment(const CMusicSegment&) = delete;
  CMusicSegment& operator=(const CMusicSegment&) = delete;

  // Plays on the given path, or the embedded one, or the performance's default path.
  virtual HRESULT Play(DWORD dwFlags, IDirectMusicAudioPath8* pAudioPath = nullptr);

  // A null path downloads to the embedded path when there is one, else to the performance.
  HRESULT Download(IDirectMusicAudioPath8* pAudioPath = nullptr);
  bool IsPlaying();
  HRESULT Stop(DWORD dwFlags);
  bool IsDownloaded() const { return m_bDownloaded; }

private:
  static void ReportDownloadFailure(HRESULT hr);

  IDirectMusicSegment8* m_pSegment;
  IDirectMusicLoader8* m_pLoader;
  IDirectMusicPerformance8* m_pPerformance;
  IDirectMusicAudioPath8* m_pEmbeddedAudioPath;
  bool m_bDownloaded;
};
