// DirectShow as the music and video players use it: a filter graph made with CoCreateInstance
// (CLSID_FilterGraph) that renders one file and is driven through its control, event, seeking,
// position, audio and video-window interfaces.  Music plays over SDL_mixer, video is decoded with
// FFmpeg.  The playing threads only post the notification message; events are collected on the
// caller's thread when it asks for them (GetEvent).
#pragma once

#include "Platform/Com/ComBase.h"

typedef LONGLONG REFERENCE_TIME;
typedef double REFTIME;
typedef LONG_PTR OAHWND;
typedef LONG_PTR OAEVENT;
typedef LONG OAFilterState;

extern const CLSID CLSID_FilterGraph;
extern const IID IID_IGraphBuilder;
extern const IID IID_IMediaControl;
extern const IID IID_IMediaEvent;
extern const IID IID_IMediaEventEx;
extern const IID IID_IMediaSeeking;
extern const IID IID_IMediaPosition;
extern const IID IID_IBasicAudio;
extern const IID IID_IBasicVideo;
extern const IID IID_IVideoWindow;

#define OATRUE (-1)
#define OAFALSE (0)
#ifndef INFINITE
#define INFINITE 0xFFFFFFFF
#endif

// Filter states of IMediaControl::GetState.
#define State_Stopped 0
#define State_Paused 1
#define State_Running 2

// Event codes.
#define EC_COMPLETE 0x01
#define EC_USERABORT 0x02
#define EC_ERRORABORT 0x03

// Seeking flags (the positioning part is the low two bits).
#define AM_SEEKING_NoPositioning 0x0
#define AM_SEEKING_AbsolutePositioning 0x1
#define AM_SEEKING_RelativePositioning 0x2
#define AM_SEEKING_IncrementalPositioning 0x3
#define AM_SEEKING_PositioningBitsMask 0x3

#ifndef E_ABORT
#define E_ABORT (static_cast<HRESULT>(0x80004004u))
#endif
#ifndef E_UNEXPECTED
#define E_UNEXPECTED (static_cast<HRESULT>(0x8000FFFFu))
#endif
#define HRESULT_FROM_WIN32_FILE_NOT_FOUND (static_cast<HRESULT>(0x80070002u))
#define VFW_E_CANNOT_RENDER (static_cast<HRESULT>(0x80040218u))
#define VFW_E_WRONG_STATE (static_cast<HRESULT>(0x80040227u))
#define VFW_E_INVALID_FILE_FORMAT (static_cast<HRESULT>(0x8004022Fu))
#define VFW_E_UNKNOWN_FILE_TYPE (static_cast<HRESULT>(0x80040240u))

class IGraphBuilder : public IUnknown {
public:
  // Builds the graph for one file (a path in Windows form).  A graph renders one file only
  // (VFW_E_WRONG_STATE for a second); play lists are not supported (pwstrPlayList must be null).
  // A missing file gives HRESULT_FROM_WIN32_FILE_NOT_FOUND, content that is no known media
  // VFW_E_UNKNOWN_FILE_TYPE, media without a stream that can be played VFW_E_CANNOT_RENDER, a
  // video whose first frame does not decode VFW_E_INVALID_FILE_FORMAT.
  virtual HRESULT RenderFile(LPCWSTR lpcwstrFile, LPCWSTR lpcwstrPlayList) = 0;

protected:
  ~IGraphBuilder() = default;
};

class IMediaControl : public IUnknown {
public:
  virtual HRESULT Run() = 0;
  virtual HRESULT Pause() = 0;
  // Keeps the current position, as DirectShow does for file sources.
  virtual HRESULT Stop() = 0;
  virtual HRESULT GetState(LONG msTimeout, OAFilterState* pfs) = 0;

protected:
  ~IMediaControl() = default;
};

class IMediaEvent : public IUnknown {
public:
  // The next event; E_ABORT when none comes within msTimeout (0: do not wait).  EC_COMPLETE when
  // the file has played to its end, EC_ERRORABORT (lParam1 the failure) when playing fails.
  virtual HRESULT GetEvent(LONG* lEventCode, LONG_PTR* lParam1, LONG_PTR* lParam2, LONG msTimeout) = 0;
  virtual HRESULT FreeEventParams(LONG lEvCode, LONG_PTR lParam1, LONG_PTR lParam2) = 0;

protected:
  ~IMediaEvent() = default;
};

class IMediaEventEx : public IMediaEvent {
public:
  // The window gets lMsg (wParam 0, lParam lInstanceData) whenever an event may be waiting; a
  // null window posts nothing.
  virtual HRESULT SetNotifyWindow(OAHWND hwnd, LONG lMsg, LONG_PTR lInstanceData) = 0;

protected:
  ~IMediaEventEx() = default;
};

class IMediaSeeking : public IUnknown {
public:
  // Positions in 100-nanosecond units.  Only the current position moves; a stop position is not
  // supported (E_NOTIMPL unless its flags are AM_SEEKING_NoPositioning).
  virtual HRESULT SetPositions(LONGLONG* pCurrent, DWORD dwCurrentFlags, LONGLONG* pStop, DWORD dwStopFlags) = 0;
  virtual HRESULT GetCurrentPosition(LONGLONG* pCurrent) = 0;
  virtual HRESULT GetDuration(LONGLONG* pDuration) = 0;

protected:
  ~IMediaSeeking() = default;
};

class IMediaPosition : public IUnknown {
public:
  // Seconds.
  virtual HRESULT get_Duration(REFTIME* plength) = 0;
  virtual HRESULT put_CurrentPosition(REFTIME llTime) = 0;
  virtual HRESULT get_CurrentPosition(REFTIME* pllTime) = 0;

protected:
  ~IMediaPosition() = default;
};

class IBasicAudio : public IUnknown {
public:
  // Hundredths of a decibel, -10000 (silence) to 0 (full volume); others give E_INVALIDARG.
  virtual HRESULT put_Volume(LONG lVolume) = 0;
  virtual HRESULT get_Volume(LONG* plVolume) = 0;

protected:
  ~IBasicAudio() = default;
};

// Video interfaces: on a graph without video every call gives E_NOINTERFACE.
class IBasicVideo : public IUnknown {
public:
  virtual HRESULT get_VideoWidth(LONG* pVideoWidth) = 0;
  virtual HRESULT get_VideoHeight(LONG* pVideoHeight) = 0;

protected:
  ~IBasicVideo() = default;
};

// The video shows over its owner window (see DirectShowWindowLink for how it is drawn).  It is
// shown automatically when the graph first pauses or runs.
class IVideoWindow : public IUnknown {
public:
  virtual HRESULT put_Owner(OAHWND Owner) = 0;
  virtual HRESULT get_Owner(OAHWND* Owner) = 0;
  virtual HRESULT put_WindowStyle(LONG WindowStyle) = 0;
  virtual HRESULT get_WindowStyle(LONG* WindowStyle) = 0;
  virtual HRESULT put_Visible(LONG Visible) = 0;
  virtual HRESULT get_Visible(LONG* pVisible) = 0;
  virtual HRESULT SetWindowPosition(LONG Left, LONG Top, LONG Width, LONG Height) = 0;
  virtual HRESULT GetWindowPosition(LONG* pLeft, LONG* pTop, LONG* pWidth, LONG* pHeight) = 0;
  virtual HRESULT HideCursor(LONG HideCursor) = 0;
  virtual HRESULT IsCursorHidden(LONG* CursorHidden) = 0;

protected:
  ~IVideoWindow() = default;
};
