// Sound effects: wave files of one folder loaded as DirectMusic segments and shared by name.  A
// file that cannot be loaded is replaced by "error.WAV" of the same folder.
#pragma once

#include "GameProgram/Resource/XI_MusicManager.h"

class XC_DirectMusicManager;
class XC_SoundObj;

class XC_SoundManager : public XI_MusicManager {
public:
  XC_SoundManager();
  ~XC_SoundManager() override;

  XI_MusicObj* GetMusicObj(const char* szFileName) override;
  // Factors are clamped to 0 .. 1; 0 is silence, 1 is +20 dB.
  HRESULT SetVolume(float fVolume) override;

  // Finishes an earlier set-up first.
  virtual HRESULT Init(HWND hWnd, const char* szFilePath);
  virtual HRESULT Fini();
  virtual HRESULT CreateMusic(const char* szResourceName, XC_SoundObj* pMusicObj);

  HRESULT CreateObjct(const char* szResourceName, XC_Resource** ppResourceObj) override;
  HRESULT DeleteResource(XC_Resource* pResourceObj) override;

  // The master volume of a factor, in hundredths of a decibel.
  static LONG VolumeOfFactor(float fVolume);

private:
  HRESULT StartDirectMusic(HWND hWnd);
  static void ReportSearchDirectoryError(HRESULT hr, const char* szFilePath);

  XC_DirectMusicManager* m_pMusicManager;
  char* m_szFilePath;
};
