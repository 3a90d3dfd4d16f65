/*
 * Owns a DirectMusic segment and plays it through a borrowed performance. The constructor makes an
 * audio path from the segment's own path configuration when it carries one. Download sends the
 * segment's data to a path and records whether that worked. Play refuses until a download has
 * succeeded. The destructor takes the segment out of the loader's cache, unloads it when
 * downloaded, then releases the embedded path and the segment.
 */
#include "GameProgram/Resource/CMusicSegment.h"

#include "Platform/Win32/Windows.h"

CMusicSegment::CMusicSegment(IDirectMusicPerformance8* pPerformance, IDirectMusicLoader8* pLoader,
                             IDirectMusicSegment8* pSegment)
    : m_pSegment(pSegment),
      m_pLoader(pLoader),
      m_pPerformance(pPerformance),
      m_pEmbeddedAudioPath(nullptr),
      m_bDownloaded(false) {
  // Without both, no embedded path is made; Play, IsPlaying and Stop then refuse.
  if (!m_pSegment || !m_pPerformance) return;
  IUnknown* pConfig = nullptr;
  // A segment with no path configuration leaves m_pEmbeddedAudioPath null; the configuration is
  // only needed to build the path, so its reference is dropped at once.
  if (SUCCEEDED(m_pSegment->GetAudioPathConfig(&pConfig)) && pConfig) {
    m_pPerformance->CreateAudioPath(pConfig, TRUE, &m_pEmbeddedAudioPath);
    pConfig->Release();
  }
}

CMusicSegment::~CMusicSegment() {
  if (!m_pSegment) return;
  // The loader keeps its own reference while the segment is cached; releasing it here lets the
  // Release below free the segment.
  if (m_pLoader) m_pLoader->ReleaseObjectByUnknown(m_pSegment);
  if (m_bDownloaded) {
    // The unload target is the embedded path when there is one, else the performance.
    IUnknown* pTarget = m_pEmbeddedAudioPath ? static_cast<IUnknown*>(m_pEmbeddedAudioPath) : m_pPerformance;
    m_pSegment->Unload(pTarget);
  }
  if (m_pEmbeddedAudioPath) m_pEmbeddedAudioPath->Release();
  m_pSegment->Release();
}

HRESULT CMusicSegment::Download(IDirectMusicAudioPath8* pAudioPath) {
  if (!m_pSegment) return CO_E_NOTINITIALIZED;
  IUnknown* pTarget = pAudioPath;
  if (!pTarget) pTarget = m_pEmbeddedAudioPath ? static_cast<IUnknown*>(m_pEmbeddedAudioPath) : m_pPerformance;
  const HRESULT hr = m_pSegment->Download(pTarget);
  if (FAILED(hr)) ReportDownloadFailure(hr);
  // Follows the latest call, so a failed second download makes Play refuse again.
  m_bDownloaded = SUCCEEDED(hr);
  return hr;
}

void CMusicSegment::ReportDownloadFailure(HRESULT hr) {
  switch (hr) {
    case E_POINTER:
      OutputDebugStringA(" ooo:: E_POINTER \r\n");
      break;
    case DMUS_E_NOT_FOUND:
      OutputDebugStringA(" ooo:: DMUS_E_NOT_FOUND \r\n");
      break;
    case DMUS_E_TRACK_NOT_FOUND:
      OutputDebugStringA(" ooo:: DMUS_E_TRACK_NOT_FOUND \r\n");
      break;
    default:
      OutputDebugStringA(" ooo:: m_pSegment->Download Error\r\n");
      break;
  }
}

HRESULT CMusicSegment::Play(DWORD dwFlags, IDirectMusicAudioPath8* pAudioPath) {
  if (!m_pSegment || !m_pPerformance) return CO_E_NOTINITIALIZED;
  if (!m_bDownloaded) return E_FAIL;
  // If there is no embedded path either, null reaches PlaySegmentEx and the performance's default
  // path plays it.
  if (!pAudioPath) pAudioPath = m_pEmbeddedAudioPath;
  return m_pPerformance->PlaySegmentEx(m_pSegment, nullptr, nullptr, dwFlags, 0, nullptr, nullptr, pAudioPath);
}

bool CMusicSegment::IsPlaying() {
  if (!m_pSegment || !m_pPerformance) return false;
  // IsPlaying gives S_FALSE when not playing; failure codes also count as not playing.
  return m_pPerformance->IsPlaying(m_pSegment, nullptr) == S_OK;
}

HRESULT CMusicSegment::Stop(DWORD dwFlags) {
  if (!m_pSegment || !m_pPerformance) return CO_E_NOTINITIALIZED;
  return m_pPerformance->Stop(m_pSegment, nullptr, 0, dwFlags);
}
