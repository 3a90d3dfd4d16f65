/*
 * Background music driven by a table of clips: only the first entry, the highest index, is built
 * into a DirectShow graph. AddAudio and DelAudio rebuild the graph only when that first entry
 * changes, and the new clip keeps playing unless the player was resting in SVS_Stopped. Init must
 * come first, because it gives the folder that LoadAudio builds paths from and the volume factors.
 * The window procedure passes graph events to OnGraphNotify, which rewinds a finished clip so it
 * loops. Volume is the product of two factors, mapped onto the graph's volume range each time Play
 * or SetVolume runs.
 */
#include "GameProgram/DirectShow/XC_ShowAudio.h"

#include <new>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/DirectShow/XC_ShowCommon.h"

namespace {

// The number of volume factors; SetVolume reads entries 0 and 1 directly, so the two must agree.
constexpr DWORD XD_VolumeFactorMax = 2;
// The lowest value put_Volume takes, used here for silence.
constexpr LONG XD_VolumeSilence = -10000;

}  // namespace

XC_ShowAudio::XC_ShowAudio()
    : m_pIGraphBuilder(nullptr),
      m_pIMediaControl(nullptr),
      m_pIMediaEventEx(nullptr),
      m_pIBasicAudio(nullptr),
      m_pIMediaSeeking(nullptr),
      m_pIMediaPosition(nullptr),
      m_eShowAudioState(SVS_NoData),
      m_bLoop(TRUE),
      m_hWndApp(nullptr),
      m_lDirectShowAudioNotify(0),
      m_lpstrFilePath(nullptr),
      m_fVolume(1.0f),
      m_pfVolumeList(nullptr) {}

XC_ShowAudio::~XC_ShowAudio() { Fini(); }

HRESULT XC_ShowAudio::Init(HWND hWnd, LONG lMsg, const char* szFilePath) {
  const HRESULT hr = XC_ShowInitFolder(hWnd, szFilePath, m_lpstrFilePath);
  if (FAILED(hr)) return hr;
  m_hWndApp = hWnd;
  m_lDirectShowAudioNotify = lMsg;
  // Deleting the old list first keeps a second Init from leaking it.
  delete[] m_pfVolumeList;
  m_pfVolumeList = new (std::nothrow) float[XD_VolumeFactorMax];
  if (!XC_ASSERT(m_pfVolumeList)) return E_OUTOFMEMORY;
  // Both factors start at 1, so the volume is full until one is set.
  for (DWORD i = 0; i < XD_VolumeFactorMax; ++i) m_pfVolumeList[i] = 1.0f;
  m_fVolume = 1.0f;
  return S_OK;
}

// The destructor calls this too; the pointers are nulled, so a second call deletes nothing twice.
HRESULT XC_ShowAudio::Fini() {
  XC_FAILED_REPORT(ClearAllAudio());
  delete[] m_lpstrFilePath;
  m_lpstrFilePath = nullptr;
  delete[] m_pfVolumeList;
  m_pfVolumeList = nullptr;
  return S_OK;
}

HRESULT XC_ShowAudio::LoadAudio(const char* szAudioFileName) {
  if (!XC_ASSERT(szAudioFileName)) return E_FAIL;
  // The previous graph is released first; ClearAudio leaves the state at SVS_NoData until every
  // step below succeeds.
  XC_FAILED_REPORT(ClearAudio());
  WCHAR wFile[MAX_PATH];
  XC_FAILED_RETURN(XC_ShowFilePath(m_lpstrFilePath, szAudioFileName, wFile));
  HRESULT hr = CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                reinterpret_cast<void**>(&m_pIGraphBuilder));
  XC_FAILED_RETURN(hr);
  XC_FAILED_RETURN(m_pIGraphBuilder->RenderFile( wFile, 0 ));
  // Checked straight after RenderFile, since only a built graph can be asked whether it shows
  // video.
  XC_FAILED_RETURN(CheckNotVideo());
  XC_FAILED_RETURN(m_pIGraphBuilder->QueryInterface(IID_IMediaControl , (void **)&m_pIMediaControl ));
  XC_FAILED_RETURN(m_pIGraphBuilder->QueryInterface(IID_IMediaEventEx , (void **)&m_pIMediaEventEx ));
  XC_FAILED_RETURN(m_pIGraphBuilder->QueryInterface(IID_IMediaSeeking , (void **)&m_pIMediaSeeking ));
  XC_FAILED_RETURN(m_pIGraphBuilder->QueryInterface(IID_IMediaPosition, (void **)&m_pIMediaPosition ));
  XC_FAILED_RETURN(m_pIGraphBuilder->QueryInterface(IID_IBasicAudio , (void **)&m_pIBasicAudio ));
  // Graph events are posted to the window from Init as m_lDirectShowAudioNotify; OnGraphNotify
  // then reads them.
  XC_FAILED_RETURN(m_pIMediaEventEx->SetNotifyWindow( (OAHWND)m_hWndApp , m_lDirectShowAudioNotify , 0 ));
  // Built but not running; Play starts it.
  m_eShowAudioState = SVS_Stopped;
  return S_OK;
}

HRESULT XC_ShowAudio::CheckNotVideo() {
  IBasicVideo* pIBasicVideo = nullptr;
  // A graph with no video interface is taken as plain audio.
  if (FAILED(m_pIGraphBuilder->QueryInterface(IID_IBasicVideo, reinterpret_cast<void**>(&pIBasicVideo)))) return S_OK;
  LONG lWidth = 0;
  // A video is recognised by a width that can be read, not by the interface alone.
  const bool bVideo = SUCCEEDED(pIBasicVideo->get_VideoWidth(&lWidth));
  pIBasicVideo->Release();
  return bVideo ? VFW_E_CANNOT_RENDER : S_OK;
}

HRESULT XC_ShowAudio::LoadCurrentAudio(const char* szAudioFileName, bool bPlay) {
  const HRESULT hr = LoadAudio(szAudioFileName);
  if (FAILED(hr)) {
    XC_REPORT(Com_FormatString("XC_ShowAudio::LoadAudio Error , szAudioFileName = %s", szAudioFileName));
    return hr;
  }
  if (bPlay) Play();
  return S_OK;
}

HRESULT XC_ShowAudio::AddAudio(const char* szAudioFileName, DWORD dwIndex) {
  if (!XC_ASSERT(szAudioFileName)) return E_FAIL;
  // For example, with {5: a, 2: b}, adding c at 3 only stores it, adding d at 7 builds d at once,
  // and adding at 5 replaces a and rebuilds.
  if (!m_AudioList.empty() && dwIndex < GetCurrentAudioIndex()) {
    // Below the current clip: nothing audible changes.
    m_AudioList[dwIndex] = szAudioFileName;
    return S_OK;
  }
  // bPlay is read before the load: with a playing or empty player the new clip starts, while a
  // stopped player stays stopped.
  const HRESULT hr = LoadCurrentAudio(szAudioFileName, m_eShowAudioState != SVS_Stopped);
  if (SUCCEEDED(hr)) m_AudioList[dwIndex] = szAudioFileName;
  return hr;
}

HRESULT XC_ShowAudio::DelAudio(DWORD dwIndex) {
  const auto it = m_AudioList.find(dwIndex);
  // An index that is not in the table is no change and counts as success.
  if (it == m_AudioList.end()) return S_OK;
  // The first entry is the current clip, and only its removal touches the graph.
  const bool bCurrent = it == m_AudioList.begin();
  m_AudioList.erase(it);
  if (!bCurrent) return S_OK;
  if (m_AudioList.empty()) {
    XC_FAILED_REPORT(ClearAudio());
    return S_OK;
  }
  // From {5: a, 2: b}, deleting 5 builds b, which plays unless the player was stopped; an emptied
  // table leaves the state at SVS_NoData.
  return LoadCurrentAudio(m_AudioList.begin()->second.c_str(), m_eShowAudioState != SVS_Stopped);
}

const char* XC_ShowAudio::GetCurrentAudioName() const {
  return m_AudioList.empty() ? nullptr : m_AudioList.begin()->second.c_str();
}

DWORD XC_ShowAudio::GetCurrentAudioIndex() const { return m_AudioList.empty() ? 0 : m_AudioList.begin()->first; }

void XC_ShowAudio::Play() {
  if (!m_pIMediaControl) return;
  // Run only from SVS_Stopped; a second Play while playing only reapplies the volume.
  if (m_eShowAudioState == SVS_Stopped) {
    XC_ASSERT(((HRESULT)(m_pIMediaControl->Run()) >= 0));
    m_eShowAudioState = SVS_Playing;
  }
  // The volume is reapplied on every Play, so a factor set before the graph existed takes effect
  // here.
  ApplyVolume();
}

void XC_ShowAudio::Stop() {
  if (!m_pIMediaControl || !m_pIMediaSeeking) return;
  if (m_eShowAudioState == SVS_Playing) {
    HRESULT hr = m_pIMediaControl->Stop();
    m_eShowAudioState = SVS_Stopped;
    LONGLONG pos = 0;
    // Rewound to the start and then paused, so the graph rests at its first sample and the next
    // Run plays from the beginning.
    hr = m_pIMediaSeeking->SetPositions(&pos, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
    XC_FAILED_REPORT(hr);
    hr = m_pIMediaControl->Pause();
    XC_ASSERT(SUCCEEDED( hr ));
  }
}

void XC_ShowAudio::SetVolume(float fVolume, DWORD dwIndex) {
  if (dwIndex >= XD_VolumeFactorMax) {
    XC_REPORT(nullptr);
    return;
  }
  if (!XC_ASSERT(m_pfVolumeList)) return;
  // Values above 1 are cut to 1; negative values pass through and ApplyVolume turns them into
  // silence.
  m_pfVolumeList[dwIndex] = fVolume > 1.0f ? 1.0f : fVolume;
  // For example, an option of 0.8 and a fade of 0.5 make 0.4.
  m_fVolume = m_pfVolumeList[0] * m_pfVolumeList[1];
  ApplyVolume();
}

float XC_ShowAudio::GetVolume(DWORD dwIndex) const {
  if (dwIndex >= XD_VolumeFactorMax) {
    XC_REPORT(nullptr);
    // An index out of range is reported and answered with factor 0.
    dwIndex = 0;
  }
  if (!XC_ASSERT(m_pfVolumeList)) return m_fVolume;
  return m_pfVolumeList[dwIndex];
}

void XC_ShowAudio::ApplyVolume() {
  if (!m_pIBasicAudio) return;
  // Two negative factors make a product above 1, and bad numbers none at all: full volume and
  // silence keep the graph's range.
  LONG lVolume = XD_VolumeSilence;
  // 1 or more is 0 (full); 0.5 maps to 5000 * 0.5 - 5000 = -2500, a volume just above 0 comes out
  // near -5000, and 0 or less stays at -10000.
  if (m_fVolume >= 1.0f) {
    lVolume = 0;
  } else if (m_fVolume > 0.0f) {
    lVolume = static_cast<LONG>(5000.0f * m_fVolume - 5000.0f);
  }
  XC_FAILED_REPORT(m_pIBasicAudio->put_Volume( lVolume ));
}

HRESULT XC_ShowAudio::OnGraphNotify() {
  if (!m_pIMediaEventEx || !m_pIMediaControl || !m_pIMediaSeeking) return S_OK;
  LONG lEventCode = 0;
  LONG_PTR lParam1 = 0;
  LONG_PTR lParam2 = 0;
  // A timeout of 0 drains only the events already queued, so the window procedure never blocks.
  while (m_pIMediaEventEx->GetEvent(&lEventCode, &lParam1, &lParam2, 0) == S_OK) {
    m_pIMediaEventEx->FreeEventParams(lEventCode, lParam1, lParam2);
    if (lEventCode == EC_ERRORABORT) {
      const HRESULT hrAbort = static_cast<HRESULT>(lParam1);
      XC_FAILED_REPORT(hrAbort);
    }
    if (lEventCode != EC_COMPLETE) continue;
    // Without looping the player stops on its first sample and returns, leaving any later events
    // queued for the next notify.
    if (!m_bLoop) {
      Stop();
      return S_OK;
    }
    LONGLONG pos = 0;
    // Looping rewinds the running graph; if the seek fails, the graph is stopped and run again
    // instead.
    HRESULT hr = m_pIMediaSeeking->SetPositions(&pos, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
    if (FAILED(hr)) {
      hr = m_pIMediaControl->Stop();
      XC_FAILED_RETURN(hr);
      hr = m_pIMediaControl->Run();
      XC_FAILED_RETURN(hr);
    }
  }
  return S_OK;
}

HRESULT XC_ShowAudio::ClearAudio() {
  // Interfaces are released in reverse order of acquisition, builder last; the table is kept, so
  // GetCurrentAudioName still names the clip.
  m_eShowAudioState = SVS_NoData;
  XC_ReleaseInterfaces(m_pIBasicAudio, m_pIMediaPosition, m_pIMediaSeeking, m_pIMediaEventEx, m_pIMediaControl,
                       m_pIGraphBuilder);
  return S_OK;
}

HRESULT XC_ShowAudio::ClearAllAudio() {
  XC_FAILED_REPORT(ClearAudio());
  m_AudioList.clear();
  return S_OK;
}
