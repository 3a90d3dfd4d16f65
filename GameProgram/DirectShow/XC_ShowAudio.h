// The background-music player: a table of music clips keyed by priority index, of which the one
// with the highest index is built into a filter graph and played, looping.  Screens add their
// music under their own index and remove it when they leave, so the music below comes back.
#pragma once

#include <functional>
#include <map>

#include "GameProgram/Common/XC_String.h"
#include "GameProgram/DirectShow/XC_ShowState.h"
#include "Platform/DirectShow/DirectShow.h"
#include "Platform/Win32/Windows.h"

class XC_ShowAudio {
public:
  XC_ShowAudio();
  virtual ~XC_ShowAudio();
  XC_ShowAudio(const XC_ShowAudio&) = delete;
  XC_ShowAudio& operator=(const XC_ShowAudio&) = delete;

  // Graph events go to hWnd as message lMsg; clip names are relative to szFilePath.
  HRESULT Init(HWND hWnd, LONG lMsg, const char* szFilePath);
  HRESULT Fini();

  HRESULT AddAudio(const char* szAudioFileName, DWORD dwIndex);
  HRESULT DelAudio(DWORD dwIndex);
  // The clip with the highest index: null and 0 when the table is empty.
  const char* GetCurrentAudioName() const;
  DWORD GetCurrentAudioIndex() const;

  void Play();
  void Stop();
  BOOL IsPlay() const { return m_eShowAudioState == SVS_Playing; }

  // The volume is the product of two factors (0: the user's option, 1: scripted fades).
  void SetVolume(float fVolume, DWORD dwIndex);
  float GetVolume(DWORD dwIndex) const;

  // Called by the window procedure when the notify message arrives.
  HRESULT OnGraphNotify();

  HRESULT ClearAudio();
  HRESULT ClearAllAudio();

private:
  HRESULT LoadAudio(const char* szAudioFileName);
  // VFW_E_CANNOT_RENDER when the built graph shows pictures: a video is no music, and without its
  // window it would only loop unseen.
  HRESULT CheckNotVideo();
  void ApplyVolume();
  // Builds the clip now at the top of the table; it plays when bPlay.
  HRESULT LoadCurrentAudio(const char* szAudioFileName, bool bPlay);

  IGraphBuilder* m_pIGraphBuilder;
  IMediaControl* m_pIMediaControl;
  IMediaEventEx* m_pIMediaEventEx;
  IBasicAudio* m_pIBasicAudio;
  IMediaSeeking* m_pIMediaSeeking;
  IMediaPosition* m_pIMediaPosition;

  // Highest index first: the first entry is the current clip.
  std::map<DWORD, XC_String, std::greater<DWORD>> m_AudioList;
  XC_ShowState m_eShowAudioState;
  BOOL m_bLoop;
  HWND m_hWndApp;
  LONG m_lDirectShowAudioNotify;
  char* m_lpstrFilePath;
  float m_fVolume;
  float* m_pfVolumeList;
};
