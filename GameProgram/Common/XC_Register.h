// One open key of the registry, with named values of three kinds: text, 32-bit number and a
// 16-byte block of four 32-bit words.  Nothing is reported here; callers check the results.
#pragma once

#include "Platform/Win32/Win32Registry.h"
#include "Platform/Win32/Windows.h"

class XC_Register {
public:
  XC_Register();
  virtual ~XC_Register();

  // An existing key is opened, not replaced.  pdwDisposition may be null.
  virtual HRESULT CreateKey(HKEY hParentKey, const char* szSubKey, DWORD* pdwDisposition);
  // A missing key gives E_FAIL.
  virtual HRESULT OpenKey(HKEY hParentKey, const char* szSubKey);
  virtual HRESULT CloseKey();
  virtual HRESULT FlushKey();

  // The four words in argument order as one 16-byte REG_BINARY value.
  virtual HRESULT WriteValue(const char* szName, DWORD dwWord0, DWORD dwWord1, DWORD dwWord2, DWORD dwWord3);
  virtual HRESULT WriteValue(const char* szName, DWORD dwValue);
  // strlen + 1 bytes; a null text gives E_INVALIDARG.
  virtual HRESULT WriteValue(const char* szName, const char* szValue);
  // The reads do not check the stored kind; a value larger than the buffer fails.
  // pBuffer16 holds 16 bytes: the four words as they were written.
  virtual HRESULT ReadValue(const char* szName, BYTE* pBuffer16);
  virtual HRESULT ReadValue(const char* szName, DWORD* pdwValue);
  virtual HRESULT ReadValue(const char* szName, char* pBuffer, DWORD dwBufferSize);

  HKEY GetKey() const { return m_hKey; }

private:
  HRESULT Write(const char* szName, DWORD dwType, const void* pData, DWORD dwSize);
  HRESULT Read(const char* szName, void* pBuffer, DWORD dwBufferSize);

  HKEY m_hKey;
};
