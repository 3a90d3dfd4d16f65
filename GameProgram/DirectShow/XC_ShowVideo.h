// The video player: one video at a time, shown over the application window's client area.
// Graph events come back through the window procedure, which calls OnGraphNotify.
#pragma once

#include "GameProgram/DirectShow/XC_ShowState.h"
#include "Platform/DirectShow/DirectShow.h"
#include "Platform/Win32/Windows.h"

class XC_ShowVideo {
public:
  XC_ShowVideo();
  virtual ~XC_ShowVideo();
  // An ended video stops on its first picture; a video that fails ends too.
  virtual void OnGraphNotify();
  XC_ShowVideo(const XC_ShowVideo&) = delete;
  XC_ShowVideo& operator=(const XC_ShowVideo&) = delete;

  // Graph events go to hWnd as message lMsg; file names are relative to szFilePath.
  HRESULT Init(HWND hWnd, LONG lMsg, const char* szFilePath);
  HRESULT Fini();

  HRESULT LoadVideo(const char* szFileName);
  void Play();
  void Stop();
  BOOL IsPlay() const { return m_eShowVideoState == SVS_Playing; }
  HRESULT ClearVideo();

private:
  HRESULT CheckVisibility();

  IGraphBuilder* m_pIGraphBuilder;
  IMediaControl* m_pIMediaControl;
  IMediaEventEx* m_pIMediaEventEx;
  IVideoWindow* m_pIVideoWindow;
  IBasicAudio* m_pIBasicAudio;
  IBasicVideo* m_pIBasicVideo;
  IMediaSeeking* m_pIMediaSeeking;
  IMediaPosition* m_pIMediaPosition;

  XC_ShowState m_eShowVideoState;
  char* m_lpstrFilePath;
  HWND m_hWndApp;
  LONG m_lDirectShowVideoNotify;
};
