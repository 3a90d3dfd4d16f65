/*
 * Implements the DirectShow filter graph interfaces over one DirectShowSource, which RenderFile
 * creates by trying the video decoder first and the music player second. Volume and notification
 * settings may be set before any file is rendered; they are stored here and passed to the source
 * once it exists. The filter state and video window settings are also kept here. Only visibility
 * and the owner reach the window link, through UpdateShownVideo. Events are pulled from the source
 * by polling inside GetEvent, on the caller's thread.
 */
#include "Platform/DirectShow/DirectShowFilterGraph.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "Platform/CodePage/CodePage.h"
#include "Platform/DirectShow/DirectShowMusic.h"
#include "Platform/DirectShow/DirectShowVideo.h"
#include "Platform/Win32/PathResolver.h"
#include "Platform/Win32/Win32Time.h"

namespace {

constexpr LONG kSilence = -10000;
// Step of the GetEvent wait loop, so a time-out is only honoured to within this many milliseconds.
constexpr DWORD kEventPollMilliseconds = 5;

// The file on this machine for a Windows path; false when it is no existing file.
bool HostPathOf(LPCWSTR lpcwstrFile, std::string& strHostPath) {
  // The first call only measures the converted size. A result of 0 means the conversion failed,
  // and 1 is only the terminator, so both count as no file.
  const int nBytes = WideCharToMultiByte(950, 0, lpcwstrFile, -1, nullptr, 0, nullptr, nullptr);
  if (nBytes <= 1) return false;
  std::vector<char> path(static_cast<size_t>(nBytes));
  WideCharToMultiByte(950, 0, lpcwstrFile, -1, path.data(), nBytes, nullptr, nullptr);
  // PathResolver maps the Windows path to this machine's path. Only an existing regular file
  // passes, so a directory with the name is reported as missing.
  strHostPath = PathResolver::Resolve(path.data());
  struct stat st;
  return stat(strHostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Shared tail of the getters: E_POINTER for a null out-pointer, otherwise store the value and
// report S_OK.
template <class Value>
HRESULT Give(Value* pOut, Value value) {
  if (!pOut) return E_POINTER;
  *pOut = value;
  return S_OK;
}

}  // namespace

DirectShowFilterGraph::~DirectShowFilterGraph() {
  // Stops the window link from drawing this source's frames before the source is destroyed along
  // with this object.
  if (HasVideo()) DirectShowWindowLink::HideVideo(m_pSource->Frames());
}

HRESULT DirectShowFilterGraph::QueryInterface(REFIID riid, void** ppvObject) {
  if (!ppvObject) return E_POINTER;
  *ppvObject = nullptr;
  // IUnknown always resolves through IGraphBuilder, so every query for it yields the same pointer.
  // IMediaEvent is served by the IMediaEventEx base, which begins with IMediaEvent's methods.
  if (riid == IID_IUnknown || riid == IID_IGraphBuilder) {
    *ppvObject = static_cast<IGraphBuilder*>(this);
  } else if (riid == IID_IMediaControl) {
    *ppvObject = static_cast<IMediaControl*>(this);
  } else if (riid == IID_IMediaEvent || riid == IID_IMediaEventEx) {
    *ppvObject = static_cast<IMediaEventEx*>(this);
  } else if (riid == IID_IMediaSeeking) {
    *ppvObject = static_cast<IMediaSeeking*>(this);
  } else if (riid == IID_IMediaPosition) {
    *ppvObject = static_cast<IMediaPosition*>(this);
  } else if (riid == IID_IBasicAudio) {
    *ppvObject = static_cast<IBasicAudio*>(this);
  } else if (riid == IID_IBasicVideo) {
    *ppvObject = static_cast<IBasicVideo*>(this);
  } else if (riid == IID_IVideoWindow) {
    *ppvObject = static_cast<IVideoWindow*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG DirectShowFilterGraph::AddRef() { return ++m_nReferences; }

ULONG DirectShowFilterGraph::Release() {
  const ULONG nLeft = --m_nReferences;
  // The count starts at 1 for the creator, so the object deletes itself on the Release that
  // matches creation.
  if (nLeft == 0) delete this;
  return nLeft;
}

HRESULT DirectShowFilterGraph::RenderFile(LPCWSTR lpcwstrFile, LPCWSTR lpcwstrPlayList) {
  if (!lpcwstrFile) return E_POINTER;
  if (lpcwstrPlayList) return E_INVALIDARG;
  if (m_pSource) return VFW_E_WRONG_STATE;
  std::string strHostPath;
  // Checked before decoding, so a missing file reports HRESULT_FROM_WIN32_FILE_NOT_FOUND rather
  // than a decoder error.
  if (!HostPathOf(lpcwstrFile, strHostPath)) return HRESULT_FROM_WIN32_FILE_NOT_FOUND;
  HRESULT hr = DirectShowVideo::Open(strHostPath, m_pSource);
  if (hr == VFW_E_CANNOT_RENDER || hr == VFW_E_UNKNOWN_FILE_TYPE) {
    // Music is tried only when video either found no playable stream or did not know the file; the
    // flag tells music which of the two it was.
    const HRESULT hrMusic = DirectShowMusic::Open(strHostPath, hr == VFW_E_CANNOT_RENDER, m_pSource);
    // Music that knows the file says best what is wrong with it.
    if (hrMusic != VFW_E_UNKNOWN_FILE_TYPE) hr = hrMusic;
  }
  if (FAILED(hr)) return hr;
  // Settings made before the file was rendered reach the new source here; without this, put_Volume
  // and SetNotifyWindow called earlier would be lost.
  m_pSource->SetVolume(m_lVolume);
  m_pSource->SetNotify(m_hNotifyWindow, m_uNotifyMessage, m_lNotifyData);
  // The video's own size becomes the default window position size until SetWindowPosition replaces
  // it; for music these are whatever the source reports.
  m_lWidth = m_pSource->VideoWidth();
  m_lHeight = m_pSource->VideoHeight();
  // Applies the current state again so a graph already paused or running shows its video window
  // right away.
  ChangeState(m_eState);
  return S_OK;
}

void DirectShowFilterGraph::ChangeState(OAFilterState eState) {
  m_eState = eState;
  // The video window shows itself when the graph starts to play, as with AutoShow.
  if (eState != State_Stopped && HasVideo()) m_bVisible = true;
  UpdateShownVideo();
}

void DirectShowFilterGraph::UpdateShownVideo() {
  if (!HasVideo()) return;
  if (m_bVisible && m_hOwner) {
    DirectShowWindowLink::ShowVideo(m_hOwner, m_pSource->Frames());
  } else {
    DirectShowWindowLink::HideVideo(m_pSource->Frames());
  }
}

HRESULT DirectShowFilterGraph::Run() {
  if (m_pSource) m_pSource->Run();
  ChangeState(State_Running);
  return S_OK;
}

HRESULT DirectShowFilterGraph::Pause() {
  if (m_pSource) m_pSource->Pause();
  ChangeState(State_Paused);
  return S_OK;
}

HRESULT DirectShowFilterGraph::Stop() {
  // The source is paused rather than torn down, which is how the position survives Stop.
  if (m_pSource) m_pSource->Pause();
  ChangeState(State_Stopped);
  return S_OK;
}

HRESULT DirectShowFilterGraph::GetState(LONG, OAFilterState* pfs) { return Give(pfs, m_eState); }

void DirectShowFilterGraph::CollectEvents() {
  // Sources give only one parameter, so lParam2 is always returned as 0.
  Event event = {0, 0};
  while (m_pSource && m_pSource->TakeEvent(event.lCode, event.lParam1)) m_Events.push_back(event);
}

HRESULT DirectShowFilterGraph::GetEvent(LONG* lEventCode, LONG_PTR* lParam1, LONG_PTR* lParam2, LONG msTimeout) {
  if (!lEventCode || !lParam1 || !lParam2) return E_POINTER;
  *lEventCode = 0;
  *lParam1 = 0;
  *lParam2 = 0;
  // A negative time-out is INFINITE.
  for (DWORD dwWaited = 0;; dwWaited += kEventPollMilliseconds) {
    CollectEvents();
    if (!m_Events.empty()) break;
    // A time-out of 0 checks once and returns. With 12 ms, checks happen at 0, 5, 10 and 15 ms of
    // waiting, so E_ABORT comes after about 15 ms.
    if (msTimeout >= 0 && dwWaited >= static_cast<DWORD>(msTimeout)) return E_ABORT;
    Sleep(kEventPollMilliseconds);
  }
  *lEventCode = m_Events.front().lCode;
  *lParam1 = m_Events.front().lParam1;
  m_Events.pop_front();
  return S_OK;
}

HRESULT DirectShowFilterGraph::FreeEventParams(LONG, LONG_PTR, LONG_PTR) { return S_OK; }

HRESULT DirectShowFilterGraph::SetNotifyWindow(OAHWND hwnd, LONG lMsg, LONG_PTR lInstanceData) {
  m_hNotifyWindow = reinterpret_cast<HWND>(hwnd);
  m_uNotifyMessage = static_cast<UINT>(lMsg);
  m_lNotifyData = lInstanceData;
  if (m_pSource) m_pSource->SetNotify(m_hNotifyWindow, m_uNotifyMessage, m_lNotifyData);
  return S_OK;
}

HRESULT DirectShowFilterGraph::SetPositions(LONGLONG* pCurrent, DWORD dwCurrentFlags, LONGLONG*, DWORD dwStopFlags) {
  // The stop flags are checked before anything else, so a stop request fails with E_NOTIMPL even
  // when the current position is valid.
  if ((dwStopFlags & AM_SEEKING_PositioningBitsMask) != AM_SEEKING_NoPositioning) return E_NOTIMPL;
  const DWORD dwPositioning = dwCurrentFlags & AM_SEEKING_PositioningBitsMask;
  // With no positioning asked for, the call succeeds without touching pCurrent, so a null pointer
  // is accepted in that case.
  if (dwPositioning == AM_SEEKING_NoPositioning) return S_OK;
  if (!pCurrent) return E_POINTER;
  if (dwPositioning == AM_SEEKING_IncrementalPositioning) return E_INVALIDARG;
  if (!m_pSource) return E_NOTIMPL;
  // A relative seek adds to where the source is now: at 20,000,000 units (2 s), +5,000,000 seeks
  // to 25,000,000.
  const REFERENCE_TIME llBase = dwPositioning == AM_SEEKING_RelativePositioning ? m_pSource->Position() : 0;
  m_pSource->Seek(llBase + *pCurrent);
  return S_OK;
}

HRESULT DirectShowFilterGraph::GetCurrentPosition(LONGLONG* pCurrent) {
  if (!m_pSource) return E_NOTIMPL;
  return Give(pCurrent, m_pSource->Position());
}

HRESULT DirectShowFilterGraph::GetDuration(LONGLONG* pDuration) {
  REFERENCE_TIME llDuration = 0;
  // Fails both without a source and when the source cannot tell its length.
  if (!m_pSource || !m_pSource->Duration(llDuration)) return E_NOTIMPL;
  return Give(pDuration, llDuration);
}

HRESULT DirectShowFilterGraph::get_Duration(REFTIME* plength) {
  REFERENCE_TIME llDuration = 0;
  if (!m_pSource || !m_pSource->Duration(llDuration)) return E_NOTIMPL;
  return Give(plength, static_cast<REFTIME>(llDuration) / DirectShowSource::kUnitsPerSecond);
}

HRESULT DirectShowFilterGraph::put_CurrentPosition(REFTIME llTime) {
  // The cast truncates toward zero, so fractions of a unit are dropped.
  LONGLONG llPosition = static_cast<LONGLONG>(llTime * DirectShowSource::kUnitsPerSecond);
  return SetPositions(&llPosition, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
}

HRESULT DirectShowFilterGraph::get_CurrentPosition(REFTIME* pllTime) {
  if (!m_pSource) return E_NOTIMPL;
  return Give(pllTime, static_cast<REFTIME>(m_pSource->Position()) / DirectShowSource::kUnitsPerSecond);
}

HRESULT DirectShowFilterGraph::put_Volume(LONG lVolume) {
  if (lVolume < kSilence || lVolume > 0) return E_INVALIDARG;
  // The volume is kept without a source too, and RenderFile applies it later.
  m_lVolume = lVolume;
  if (m_pSource) m_pSource->SetVolume(lVolume);
  return S_OK;
}

HRESULT DirectShowFilterGraph::get_Volume(LONG* plVolume) { return Give(plVolume, m_lVolume); }

// A source counts as video only when it has frames for the window link to draw.
bool DirectShowFilterGraph::HasVideo() const { return m_pSource && m_pSource->Frames(); }

HRESULT DirectShowFilterGraph::CheckVideo(const void* pOut) const {
  if (!HasVideo()) return E_NOINTERFACE;
  return pOut ? S_OK : E_POINTER;
}

HRESULT DirectShowFilterGraph::get_VideoWidth(LONG* pVideoWidth) {
  const HRESULT hr = CheckVideo(pVideoWidth);
  if (SUCCEEDED(hr)) *pVideoWidth = m_pSource->VideoWidth();
  return hr;
}

HRESULT DirectShowFilterGraph::get_VideoHeight(LONG* pVideoHeight) {
  const HRESULT hr = CheckVideo(pVideoHeight);
  if (SUCCEEDED(hr)) *pVideoHeight = m_pSource->VideoHeight();
  return hr;
}

HRESULT DirectShowFilterGraph::put_Owner(OAHWND Owner) {
  const HRESULT hr = CheckVideo(this);
  if (FAILED(hr)) return hr;
  m_hOwner = reinterpret_cast<HWND>(Owner);
  // The picture appears only if the window is also visible; a null owner hides it.
  UpdateShownVideo();
  return S_OK;
}

HRESULT DirectShowFilterGraph::get_Owner(OAHWND* Owner) {
  const HRESULT hr = CheckVideo(Owner);
  if (SUCCEEDED(hr)) *Owner = reinterpret_cast<OAHWND>(m_hOwner);
  return hr;
}

HRESULT DirectShowFilterGraph::put_WindowStyle(LONG WindowStyle) {
  const HRESULT hr = CheckVideo(this);
  if (SUCCEEDED(hr)) m_lWindowStyle = WindowStyle;
  return hr;
}

HRESULT DirectShowFilterGraph::get_WindowStyle(LONG* WindowStyle) {
  const HRESULT hr = CheckVideo(WindowStyle);
  if (SUCCEEDED(hr)) *WindowStyle = m_lWindowStyle;
  return hr;
}

HRESULT DirectShowFilterGraph::put_Visible(LONG Visible) {
  const HRESULT hr = CheckVideo(this);
  if (FAILED(hr)) return hr;
  // Any nonzero value counts as visible, not just OATRUE.
  m_bVisible = Visible != OAFALSE;
  UpdateShownVideo();
  return S_OK;
}

HRESULT DirectShowFilterGraph::get_Visible(LONG* pVisible) {
  const HRESULT hr = CheckVideo(pVisible);
  if (SUCCEEDED(hr)) *pVisible = m_bVisible ? OATRUE : OAFALSE;
  return hr;
}

HRESULT DirectShowFilterGraph::SetWindowPosition(LONG Left, LONG Top, LONG Width, LONG Height) {
  const HRESULT hr = CheckVideo(this);
  if (FAILED(hr)) return hr;
  m_lLeft = Left;
  m_lTop = Top;
  m_lWidth = Width;
  // Only stored for GetWindowPosition; nothing here passes the rectangle to the window link.
  m_lHeight = Height;
  return S_OK;
}

HRESULT DirectShowFilterGraph::GetWindowPosition(LONG* pLeft, LONG* pTop, LONG* pWidth, LONG* pHeight) {
  // Any null out-pointer turns into a null argument, so E_POINTER is returned before any value is
  // written.
  const HRESULT hr = CheckVideo(pLeft && pTop && pWidth && pHeight ? this : nullptr);
  if (FAILED(hr)) return hr;
  *pLeft = m_lLeft;
  *pTop = m_lTop;
  *pWidth = m_lWidth;
  *pHeight = m_lHeight;
  return S_OK;
}

HRESULT DirectShowFilterGraph::HideCursor(LONG HideCursor) {
  const HRESULT hr = CheckVideo(this);
  // Only remembered for IsCursorHidden; the cursor itself is not changed here.
  if (SUCCEEDED(hr)) m_bCursorHidden = HideCursor != OAFALSE;
  return hr;
}

HRESULT DirectShowFilterGraph::IsCursorHidden(LONG* CursorHidden) {
  const HRESULT hr = CheckVideo(CursorHidden);
  if (SUCCEEDED(hr)) *CursorHidden = m_bCursorHidden ? OATRUE : OAFALSE;
  return hr;
}
