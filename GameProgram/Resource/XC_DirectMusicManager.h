// The DirectMusic loader and performance behind the sound manager.
#pragma once

#include "Platform/DirectMusic/DirectMusic.h"

class CMusicSegment;

class XC_DirectMusicManager {
public:
  XC_DirectMusicManager();
  ~XC_DirectMusicManager();
  XC_DirectMusicManager(const XC_DirectMusicManager&) = delete;
  XC_DirectMusicManager& operator=(const XC_DirectMusicManager&) = delete;

  // The first failure, or 0.
  HRESULT Initialize(HWND hWnd, DWORD dwPChannels, DWORD dwDefaultPathType, LPDIRECTSOUND pDS = nullptr);
  // S_OK or S_FALSE when the loader took the folder.
  HRESULT SetSearchDirectory(const char* szMediaPath);
  // The load's result; the segment, when one is had, belongs to the caller.
  HRESULT CreateSegmentFromFile(CMusicSegment** ppSegment, const char* szFileName, BOOL bDownloadNow = TRUE,
                                BOOL bIsMidiFile = FALSE);

  IDirectMusicLoader8* GetLoader() { return m_pLoader; }
  IDirectMusicPerformance8* GetPerformance() { return m_pPerformance; }

private:
  // Big5 text as UTF-16, cut at MAX_PATH - 1 characters.
  static bool Widen(const char* szText, WCHAR* wszWide);

  bool m_bCleanupCOM;
  IDirectMusicLoader8* m_pLoader;
  IDirectMusicPerformance8* m_pPerformance;
};
