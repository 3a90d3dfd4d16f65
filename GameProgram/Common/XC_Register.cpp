/*
 * Wraps one registry key handle, m_hKey. CreateKey or OpenKey fills it, and every value call
 * passes it through Write or Read to the registry functions, so a key must be open first.
 * FromStatus turns each status into S_OK or E_FAIL, so the Windows error code is not passed on.
 */
#include "GameProgram/Common/XC_Register.h"

#include <cstring>

namespace {

// Any other status becomes E_FAIL, for example a missing key or value, or a buffer too small for
// the value.
HRESULT FromStatus(LONG lStatus) { return lStatus == ERROR_SUCCESS ? S_OK : E_FAIL; }

}  // namespace

XC_Register::XC_Register() : m_hKey(nullptr) {}

XC_Register::~XC_Register() {
  if (m_hKey) CloseKey();
}

HRESULT XC_Register::CreateKey(HKEY hParentKey, const char* szSubKey, DWORD* pdwDisposition) {
  // The new handle is written straight into m_hKey; a non-volatile key persists after the program
  // ends.
  return FromStatus(RegCreateKeyExA(hParentKey, szSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                    nullptr, &m_hKey, pdwDisposition));
}

HRESULT XC_Register::OpenKey(HKEY hParentKey, const char* szSubKey) {
  return FromStatus(RegOpenKeyExA(hParentKey, szSubKey, 0, KEY_ALL_ACCESS, &m_hKey));
}

HRESULT XC_Register::CloseKey() {
  const LONG lStatus = RegCloseKey(m_hKey);
  // On failure the handle is kept, so the destructor tries to close it again.
  if (lStatus == ERROR_SUCCESS) m_hKey = nullptr;
  return FromStatus(lStatus);
}

HRESULT XC_Register::FlushKey() { return FromStatus(RegFlushKey(m_hKey)); }

HRESULT XC_Register::WriteValue(const char* szName, DWORD dwWord0, DWORD dwWord1, DWORD dwWord2, DWORD dwWord3) {
  const DWORD words[4] = {dwWord0, dwWord1, dwWord2, dwWord3};
  return Write(szName, REG_BINARY, words, sizeof(words));
}

HRESULT XC_Register::WriteValue(const char* szName, DWORD dwValue) {
  return Write(szName, REG_DWORD, &dwValue, sizeof(dwValue));
}

HRESULT XC_Register::WriteValue(const char* szName, const char* szValue) {
  if (!szValue) return E_INVALIDARG;
  // The byte count includes the NUL.
  return Write(szName, REG_SZ, szValue, static_cast<DWORD>(std::strlen(szValue) + 1));
}

HRESULT XC_Register::ReadValue(const char* szName, BYTE* pBuffer16) {
  return Read(szName, pBuffer16, 16);
}

HRESULT XC_Register::ReadValue(const char* szName, DWORD* pdwValue) { return Read(szName, pdwValue, sizeof(DWORD)); }

HRESULT XC_Register::ReadValue(const char* szName, char* pBuffer, DWORD dwBufferSize) {
  return Read(szName, pBuffer, dwBufferSize);
}

HRESULT XC_Register::Write(const char* szName, DWORD dwType, const void* pData, DWORD dwSize) {
  return FromStatus(RegSetValueExA(m_hKey, szName, 0, dwType, static_cast<const BYTE*>(pData), dwSize));
}

HRESULT XC_Register::Read(const char* szName, void* pBuffer, DWORD dwBufferSize) {
  // The registry writes the stored size back into dwSize, and that size is not returned, so the
  // caller cannot learn how many bytes arrived.
  DWORD dwSize = dwBufferSize;
  return FromStatus(RegQueryValueExA(m_hKey, szName, nullptr, nullptr, static_cast<BYTE*>(pBuffer), &dwSize));
}
