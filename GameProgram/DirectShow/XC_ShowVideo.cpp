/*
 * Plays one video at a time in a window owned by the application window and sized to its client
 * area. LoadVideo releases any earlier graph, builds a new one from the folder given to Init,
 * rejects a file that has no picture, and leaves the video in SVS_Stopped. Play and Stop move
 * between SVS_Stopped and SVS_Playing. The window procedure calls OnGraphNotify, which stops the
 * video once it completes, is aborted or fails, and throws away the events queued behind it.
 */
#include "GameProgram/DirectShow/XC_ShowVideo.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/DirectShow/XC_ShowCommon.h"

XC_ShowVideo::XC_ShowVideo()
    : m_pIGraphBuilder(nullptr),
      m_pIMediaControl(nullptr),
      m_pIMediaEventEx(nullptr),
      m_pIVideoWindow(nullptr),
      m_pIBasicAudio(nullptr),
      m_pIBasicVideo(nullptr),
      m_pIMediaSeeking(nullptr),
      m_pIMediaPosition(nullptr),
      m_eShowVideoState(SVS_NoData),
      m_lpstrFilePath(nullptr),
      m_hWndApp(nullptr),
      m_lDirectShowVideoNotify(0) {}

XC_ShowVideo::~XC_ShowVideo() { Fini(); }

HRESULT XC_ShowVideo::Init(HWND hWnd, LONG lMsg, const char* szFilePath) {
  const HRESULT hr = XC_ShowInitFolder(hWnd, szFilePath, m_lpstrFilePath);
  if (FAILED(hr)) return hr;
  m_hWndApp = hWnd;
  m_lDirectShowVideoNotify = lMsg;
  return S_OK;
}

HRESULT XC_ShowVideo::Fini() {
  XC_FAILED_REPORT(ClearVideo());
  delete[] m_lpstrFilePath;
  m_lpstrFilePath = nullptr;
  return S_OK;
}

HRESULT XC_ShowVideo::CheckVisibility() {
  // get_Visible only answers when the graph has a video window, so an audio-only file fails here
  // and LoadVideo fails with it.
  if (!m_pIVideoWindow || !m_pIBasicVideo) return E_FAIL;
  LONG lVisible = 0;
  return m_pIVideoWindow->get_Visible(&lVisible);
}

HRESULT XC_ShowVideo::LoadVideo(const char* szFileName) {
  if (!XC_ASSERT(szFileName)) return E_FAIL;
  // The previous graph and its video window are released before the new one is built.
  ClearVideo();
  WCHAR wFile[MAX_PATH];
  XC_FAILED_RETURN(XC_ShowFilePath(m_lpstrFilePath, szFileName, wFile));
  HRESULT hr = CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                reinterpret_cast<void**>(&m_pIGraphBuilder));
  XC_FAILED_RETURN(hr);
  XC_FAILED_RETURN(m_pIGraphBuilder->RenderFile(wFile, 0));
  XC_FAILED_RETURN(m_pIGraphBuilder->QueryInterface(IID_IMediaControl , (void **)&m_pIMediaControl ));
  XC_FAILED_RETURN(m_pIGraphBuilder->QueryInterface(IID_IMediaEventEx , (void **)&m_pIMediaEventEx ));
  XC_FAILED_RETURN(m_pIGraphBuilder->QueryInterface(IID_IMediaSeeking , (void **)&m_pIMediaSeeking ));
  XC_FAILED_RETURN(m_pIGraphBuilder->QueryInterface(IID_IMediaPosition, (void **)&m_pIMediaPosition ));
  XC_FAILED_RETURN(m_pIGraphBuilder->QueryInterface(IID_IVideoWindow , (void **)&m_pIVideoWindow ));
  XC_FAILED_RETURN(m_pIGraphBuilder->QueryInterface(IID_IBasicVideo , (void **)&m_pIBasicVideo ));
  XC_FAILED_RETURN(m_pIGraphBuilder->QueryInterface(IID_IBasicAudio , (void **)&m_pIBasicAudio ));
  XC_FAILED_RETURN(CheckVisibility());
  XC_FAILED_RETURN(m_pIVideoWindow->put_Owner( (OAHWND)m_hWndApp));
  XC_FAILED_RETURN(m_pIMediaEventEx->SetNotifyWindow( (OAHWND)m_hWndApp , m_lDirectShowVideoNotify , 0 ));
  RECT client{};
  GetClientRect(m_hWndApp, &client);
  // GetClientRect always starts at (0, 0), so right and bottom are also the width and height; an
  // 800 x 600 client area gives (0, 0, 800, 600).
  XC_FAILED_RETURN(m_pIVideoWindow->SetWindowPosition( client.left , client.top , client.right , client.bottom ));
  XC_FAILED_RETURN(m_pIVideoWindow->put_WindowStyle( 0x40000000L | 0x04000000L | 0x02000000L ));
  XC_FAILED_RETURN(m_pIVideoWindow->HideCursor( (-1) ));
  m_eShowVideoState = SVS_Stopped;
  return S_OK;
}

void XC_ShowVideo::Play() {
  // Play before a successful LoadVideo is only reported, and nothing runs.
  XC_ASSERT(m_eShowVideoState != SVS_NoData);
  if (m_pIMediaControl && m_eShowVideoState == SVS_Stopped) {
    XC_ASSERT(((HRESULT)(m_pIMediaControl->Run()) >= 0));
    m_eShowVideoState = SVS_Playing;
  }
}

void XC_ShowVideo::Stop() {
  XC_ASSERT(m_eShowVideoState != SVS_NoData);
  if (!m_pIMediaControl || !m_pIMediaSeeking || m_eShowVideoState != SVS_Playing) return;
  XC_ASSERT(((HRESULT)(m_pIMediaControl->Stop()) >= 0));
  m_eShowVideoState = SVS_Stopped;
  LONGLONG pos = 0;
  XC_ASSERT(((HRESULT)(m_pIMediaSeeking->SetPositions( &pos , AM_SEEKING_AbsolutePositioning , 0 , AM_SEEKING_NoPositioning )) >= 0));
  // Paused, the video shows its first picture.
  XC_ASSERT(((HRESULT)(m_pIMediaControl->Pause()) >= 0));
}

void XC_ShowVideo::OnGraphNotify() {
  if (!m_pIMediaEventEx) return;
  LONG lEventCode = 0;
  LONG_PTR lParam1 = 0;
  LONG_PTR lParam2 = 0;
  bool bEnded = false;
  // Stops at the first ending event: EC_COMPLETE, EC_USERABORT or EC_ERRORABORT.
  while (!bEnded && m_pIMediaEventEx->GetEvent(&lEventCode, &lParam1, &lParam2, 0) == S_OK) {
    m_pIMediaEventEx->FreeEventParams(lEventCode, lParam1, lParam2);
    // A video that cannot go on ends as one that is complete, so that the game's video mode ends.
    if (lEventCode == EC_ERRORABORT) {
      const HRESULT hrAbort = static_cast<HRESULT>(lParam1);
      XC_FAILED_REPORT(hrAbort);
    }
    bEnded = lEventCode == EC_COMPLETE || lEventCode == EC_ERRORABORT || lEventCode == EC_USERABORT;
  }
  if (!bEnded) return;
  // The events queued behind the end are freed and discarded, so they are not handled on the next
  // notify.
  while (m_pIMediaEventEx->GetEvent(&lEventCode, &lParam1, &lParam2, 0) == S_OK) {
    m_pIMediaEventEx->FreeEventParams(lEventCode, lParam1, lParam2);
  }
  // Stop acts only while playing, so an end that arrives after a Stop changes nothing.
  Stop();
}

HRESULT XC_ShowVideo::ClearVideo() {
  // Releases in reverse order of acquisition, builder last, and marks the player empty.
  m_eShowVideoState = SVS_NoData;
  XC_ReleaseInterfaces(m_pIBasicAudio, m_pIBasicVideo, m_pIVideoWindow, m_pIMediaPosition, m_pIMediaSeeking,
                       m_pIMediaEventEx, m_pIMediaControl, m_pIGraphBuilder);
  return S_OK;
}
