// The filter graph manager: one object behind every DirectShow interface of a graph.  It holds
// the state, the event queue and the video window's settings, and leaves playing to the source
// of the file it renders.
#pragma once

#include <atomic>
#include <deque>
#include <memory>

#include "Platform/DirectShow/DirectShowSource.h"

class DirectShowFilterGraph final : public IGraphBuilder,
                                    public IMediaControl,
                                    public IMediaEventEx,
                                    public IMediaSeeking,
                                    public IMediaPosition,
                                    public IBasicAudio,
                                    public IBasicVideo,
                                    public IVideoWindow {
public:
  DirectShowFilterGraph() = default;

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  ULONG AddRef() override;
  ULONG Release() override;

  HRESULT RenderFile(LPCWSTR lpcwstrFile, LPCWSTR lpcwstrPlayList) override;

  HRESULT Run() override;
  HRESULT Pause() override;
  HRESULT Stop() override;
  HRESULT GetState(LONG msTimeout, OAFilterState* pfs) override;

  HRESULT GetEvent(LONG* lEventCode, LONG_PTR* lParam1, LONG_PTR* lParam2, LONG msTimeout) override;
  HRESULT FreeEventParams(LONG lEvCode, LONG_PTR lParam1, LONG_PTR lParam2) override;
  HRESULT SetNotifyWindow(OAHWND hwnd, LONG lMsg, LONG_PTR lInstanceData) override;

  HRESULT SetPositions(LONGLONG* pCurrent, DWORD dwCurrentFlags, LONGLONG* pStop, DWORD dwStopFlags) override;
  HRESULT GetCurrentPosition(LONGLONG* pCurrent) override;
  HRESULT GetDuration(LONGLONG* pDuration) override;

  HRESULT get_Duration(REFTIME* plength) override;
  HRESULT put_CurrentPosition(REFTIME llTime) override;
  HRESULT get_CurrentPosition(REFTIME* pllTime) override;

  HRESULT put_Volume(LONG lVolume) override;
  HRESULT get_Volume(LONG* plVolume) override;

  HRESULT get_VideoWidth(LONG* pVideoWidth) override;
  HRESULT get_VideoHeight(LONG* pVideoHeight) override;

  HRESULT put_Owner(OAHWND Owner) override;
  HRESULT get_Owner(OAHWND* Owner) override;
  HRESULT put_WindowStyle(LONG WindowStyle) override;
  HRESULT get_WindowStyle(LONG* WindowStyle) override;
  HRESULT put_Visible(LONG Visible) override;
  HRESULT get_Visible(LONG* pVisible) override;
  HRESULT SetWindowPosition(LONG Left, LONG Top, LONG Width, LONG Height) override;
  HRESULT GetWindowPosition(LONG* pLeft, LONG* pTop, LONG* pWidth, LONG* pHeight) override;
  HRESULT HideCursor(LONG HideCursor) override;
  HRESULT IsCursorHidden(LONG* CursorHidden) override;

private:
  struct Event {
    LONG lCode;
    LONG_PTR lParam1;
  };

  ~DirectShowFilterGraph();
  // Moves what playing has left into the event queue.
  void CollectEvents();
  bool HasVideo() const;
  // E_NOINTERFACE without video, E_POINTER for a null out-pointer.
  HRESULT CheckVideo(const void* pOut) const;
  void ChangeState(OAFilterState eState);
  // Shows the picture over the owner while the window is visible.
  void UpdateShownVideo();

  std::atomic<ULONG> m_nReferences{1};
  std::unique_ptr<DirectShowSource> m_pSource;
  OAFilterState m_eState = State_Stopped;
  std::deque<Event> m_Events;
  HWND m_hNotifyWindow = nullptr;
  UINT m_uNotifyMessage = 0;
  LONG_PTR m_lNotifyData = 0;
  LONG m_lVolume = 0;

  HWND m_hOwner = nullptr;
  LONG m_lWindowStyle = 0;
  bool m_bVisible = false;
  bool m_bCursorHidden = false;
  LONG m_lLeft = 0;
  LONG m_lTop = 0;
  LONG m_lWidth = 0;
  LONG m_lHeight = 0;
};
