// The display settings kept in the registry: full screen or window, the creation size, the
// adapter format, the refresh rate, a texture format and the version, each a DWORD value of one
// key.  The game object reads them before it makes the window and the device.
#pragma once

#include <memory>

#include "GameProgram/Common/XC_Register.h"

class XC_Setting {
public:
  XC_Setting();
  XC_Setting(const XC_Setting&) = delete;
  XC_Setting& operator=(const XC_Setting&) = delete;
  virtual ~XC_Setting();

  // Opens an existing key under hKey; a missing key is not created.
  HRESULT Init(HKEY hKey, const char* szName);
  // Stops at the first value that cannot be read and answers its failure; the fields read before
  // it hold the registry's values, the others keep theirs.
  HRESULT LoadDataFromRegedit();
  // Writes every field; a failed write is reported and the others are still written.
  HRESULT SaveDataToRegedit();

  BOOL GetIsFullscreen() const { return m_bSettingIsFullscreen; }
  DWORD GetCreationWidth() const { return m_dwSettingwCreationWidth; }
  DWORD GetCreationHeight() const { return m_dwSettingwCreationHeight; }
  DWORD GetAdapterFormat() const { return m_dwSettingAdapterFormat; }
  DWORD GetRefreshRate() const { return m_dwSettingRefreshRate; }
  DWORD GetTextureFormat() const { return m_dwSettingTextureFormat; }
  DWORD GetVersion() const { return m_dwSettingVersion; }

private:
  BOOL m_bSettingIsFullscreen;
  DWORD m_dwSettingwCreationWidth;
  DWORD m_dwSettingwCreationHeight;
  DWORD m_dwSettingAdapterFormat;
  DWORD m_dwSettingRefreshRate;
  DWORD m_dwSettingTextureFormat;
  DWORD m_dwSettingVersion;
  HKEY m_hKey;
  std::unique_ptr<char[]> m_pszName;
  XC_Register m_Register;
};

// The settings of the run, built with the defaults before the entry function.
extern XC_Setting* g_pSetting;

// Asks the DirectX diagnostics provider for the installed version and, when major, minor and
// letter all come back, stores ((major * 256 + minor) * 256 + letter's place a = 1 .. z = 26) in
// g_dwDirectXVersion.  Fails silently and then leaves the stored value as it was.
void GetDirectXVersion();
extern DWORD g_dwDirectXVersion;
