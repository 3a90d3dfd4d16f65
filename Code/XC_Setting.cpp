/*
 * Keeps seven display settings as DWORD values under one registry key, and finds the installed
 * DirectX version through the diagnostics provider. One instance is built statically with defaults
 * and reached through g_pSetting. Init must open the key before LoadDataFromRegedit or
 * SaveDataToRegedit reach it through m_Register. GetDirectXVersion stands apart from the settings:
 * it starts COM, walks the provider, the root container and the system-information container, and
 * packs what it reads into g_dwDirectXVersion.
 */
#include "Code/XC_Setting.h"

#include <cstring>
#include <new>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "Platform/CodePage/CodePage.h"
#include "Platform/Com/DxDiag.h"
#include "Platform/Win32/Windows.h"

namespace {

// Named only in this file; other files reach it through g_pSetting.
XC_Setting s_Setting;

}  // namespace

XC_Setting* g_pSetting = &s_Setting;
DWORD g_dwDirectXVersion = 0;

// These defaults stay in force for any value that LoadDataFromRegedit does not reach.
XC_Setting::XC_Setting()
    : m_bSettingIsFullscreen(1),
      m_dwSettingwCreationWidth(800),
      m_dwSettingwCreationHeight(600),
      m_dwSettingAdapterFormat(22),
      m_dwSettingRefreshRate(70),
      m_dwSettingTextureFormat(21),
      m_dwSettingVersion(0),
      m_hKey(nullptr) {}

XC_Setting::~XC_Setting() = default;

// Drops any earlier name and open key first, so a second call, even a failing one, leaves no
// earlier key open. The name is copied with its terminator. A null name or a failed allocation
// answers E_FAIL with m_hKey already replaced.
HRESULT XC_Setting::Init(HKEY hKey, const char* szName) {
  m_hKey = hKey;
  m_pszName.reset();
  if (m_Register.GetKey()) m_Register.CloseKey();
  if (!szName) return E_FAIL;
  const size_t nSize = std::strlen(szName) + 1;
  m_pszName.reset(new (std::nothrow) char[nSize]);
  if (!m_pszName) return E_FAIL;
  std::memcpy(m_pszName.get(), szName, nSize);
  return m_Register.OpenKey(m_hKey, m_pszName.get());
}

// All seven reads share dwReg, and each field is assigned only after its own read succeeded, so a
// failed read never lands in a field.
HRESULT XC_Setting::LoadDataFromRegedit() {
  DWORD dwReg = 0;
  XC_FAILED_RETURN(m_Register.ReadValue( "IsFullscreen" , &dwReg ));
  m_bSettingIsFullscreen = static_cast<BOOL>(dwReg);
  XC_FAILED_RETURN(m_Register.ReadValue( "CreationWidth" , &dwReg ));
  m_dwSettingwCreationWidth = dwReg;
  XC_FAILED_RETURN(m_Register.ReadValue( "CreationHeight" , &dwReg ));
  m_dwSettingwCreationHeight = dwReg;
  XC_FAILED_RETURN(m_Register.ReadValue( "AdapterFormat" , &dwReg ));
  m_dwSettingAdapterFormat = dwReg;
  XC_FAILED_RETURN(m_Register.ReadValue( "RefreshRate" , &dwReg ));
  m_dwSettingRefreshRate = dwReg;
  XC_FAILED_RETURN(m_Register.ReadValue( "TextureFormat" , &dwReg ));
  m_dwSettingTextureFormat = dwReg;
  XC_FAILED_RETURN(m_Register.ReadValue( "Version" , &dwReg ));
  m_dwSettingVersion = dwReg;
  return S_OK;
}

// The result is S_OK even when writes fail; failures surface only through the report.
HRESULT XC_Setting::SaveDataToRegedit() {
  XC_FAILED_REPORT(m_Register.WriteValue( "IsFullscreen" , (DWORD)m_bSettingIsFullscreen ));
  XC_FAILED_REPORT(m_Register.WriteValue( "CreationWidth" , m_dwSettingwCreationWidth ));
  XC_FAILED_REPORT(m_Register.WriteValue( "CreationHeight" , m_dwSettingwCreationHeight ));
  XC_FAILED_REPORT(m_Register.WriteValue( "AdapterFormat" , m_dwSettingAdapterFormat ));
  XC_FAILED_REPORT(m_Register.WriteValue( "RefreshRate" , m_dwSettingRefreshRate ));
  XC_FAILED_REPORT(m_Register.WriteValue( "TextureFormat" , m_dwSettingTextureFormat ));
  XC_FAILED_REPORT(m_Register.WriteValue( "Version" , m_dwSettingVersion ));
  return S_OK;
}

namespace {

// The version as the system-information container gives it.
struct DirectXVersion {
  DWORD dwMajor = 0;
  DWORD dwMinor = 0;
  char chLetter = ' ';
};

// A wide copy of an ASCII name.
template <size_t N>
void Widen(const char (&szName)[N], WCHAR (&wszName)[N]) {
  // N counts the terminator, so it is copied too and the wide name ends properly. Each char is
  // widened by value, which keeps ASCII names intact.
  for (size_t i = 0; i < N; ++i) wszName[i] = static_cast<WCHAR>(szName[i]);
}

// Only a VT_UI4 value counts as read; on any failure *pdwValue keeps what it held.
template <size_t N>
bool ReadNumber(IDxDiagContainer* pContainer, const char (&szName)[N], DWORD* pdwValue) {
  WCHAR wszName[N];
  Widen(szName, wszName);
  VARIANT var;
  VariantInit(&var);
  const bool bRead = SUCCEEDED(pContainer->GetProp(wszName, &var)) && var.vt == VT_UI4;
  if (bRead) *pdwValue = var.ulVal;
  // Runs on every path, freeing whatever GetProp put in the variant.
  VariantClear(&var);
  return bRead;
}

// The first character of a non-empty text, in the ANSI code page (blank when it has no form).
template <size_t N>
bool ReadLetter(IDxDiagContainer* pContainer, const char (&szName)[N], char* pchLetter) {
  WCHAR wszName[N];
  Widen(szName, wszName);
  VARIANT var;
  VariantInit(&var);
  const bool bRead = SUCCEEDED(pContainer->GetProp(wszName, &var)) && var.vt == VT_BSTR &&
                     SysStringLen(var.bstrVal) > 0;
  if (bRead) {
    // Zeroed first because converting one wide character writes no terminator, and a failed
    // conversion leaves byte 0 at zero, which becomes the blank. A character that takes more than
    // one byte in the code page keeps only its first byte.
    char szLetter[4] = {};
    WideCharToMultiByte(CP_ACP, 0, var.bstrVal, 1, szLetter, sizeof(szLetter), nullptr, nullptr);
    *pchLetter = szLetter[0] ? szLetter[0] : ' ';
  }
  VariantClear(&var);
  return bRead;
}

// All three reads are tried even after one fails, so the child container is released on every path
// past its creation. pVersion may then hold some fields, and the false answer tells the caller to
// ignore them.
bool ReadSystemInfo(IDxDiagContainer* pRoot, DirectXVersion* pVersion) {
  WCHAR wszSystemInfo[sizeof("DxDiag_SystemInfo")];
  Widen("DxDiag_SystemInfo", wszSystemInfo);
  IDxDiagContainer* pSystemInfo = nullptr;
  if (FAILED(pRoot->GetChildContainer(wszSystemInfo, &pSystemInfo))) return false;
  const bool bMajor = ReadNumber(pSystemInfo, "dwDirectXVersionMajor", &pVersion->dwMajor);
  const bool bMinor = ReadNumber(pSystemInfo, "dwDirectXVersionMinor", &pVersion->dwMinor);
  const bool bLetter = ReadLetter(pSystemInfo, "szDirectXVersionLetter", &pVersion->chLetter);
  pSystemInfo->Release();
  return bMajor && bMinor && bLetter;
}

// Each interface obtained here is released on every path. The root is read only when Initialize
// and GetRootContainer both succeed.
bool ReadProvider(DirectXVersion* pVersion) {
  IDxDiagProvider* pProvider = nullptr;
  if (FAILED(CoCreateInstance(CLSID_DxDiagProvider, nullptr, CLSCTX_INPROC_SERVER, IID_IDxDiagProvider,
                              reinterpret_cast<LPVOID*>(&pProvider)))) {
    return false;
  }
  DXDIAG_INIT_PARAMS Params = {};
  Params.dwSize = sizeof(DXDIAG_INIT_PARAMS);
  Params.dwDxDiagHeaderVersion = DXDIAG_DX9_SDK_VERSION;
  Params.bAllowWHQLChecks = FALSE;
  Params.pReserved = nullptr;
  bool bRead = false;
  IDxDiagContainer* pRoot = nullptr;
  if (SUCCEEDED(pProvider->Initialize(&Params)) && SUCCEEDED(pProvider->GetRootContainer(&pRoot))) {
    bRead = ReadSystemInfo(pRoot, pVersion);
    pRoot->Release();
  }
  pProvider->Release();
  return bRead;
}

}  // namespace

void GetDirectXVersion() {
  // CoInitialize can fail when COM is already set up in another mode; the provider is still tried
  // then. Only a successful CoInitialize, S_FALSE included, is balanced by CoUninitialize.
  const bool bCoInitialized = SUCCEEDED(CoInitialize(nullptr));
  DirectXVersion Version;
  const bool bRead = ReadProvider(&Version);
  if (bCoInitialized) CoUninitialize();
  if (!bRead) return;
  // Example: major 9, minor 0, letter 'c' gives (9 * 256 + 0) * 256 + 3 = 589827. A blank or any
  // character outside a to z adds nothing, so 9.0 with no letter gives 589824.
  DWORD dwVersion = (Version.dwMajor * 256 + Version.dwMinor) * 256;
  if (Version.chLetter >= 'a' && Version.chLetter <= 'z') dwVersion += static_cast<DWORD>(Version.chLetter - 'a' + 1);
  g_dwDirectXVersion = dwVersion;
}
