/*
 * Length-prefixed wide strings and minimal variants: SysFreeString and SysStringLen step back to
 * the count that SysAllocString wrote, and VariantClear frees a held BSTR and empties the variant
 * again.
 */
#include "Platform/Com/OleAuto.h"

#include <cstring>
#include <new>

// A BSTR points just past its 32-bit byte length and is followed by a NUL.
BSTR SysAllocString(LPCWSTR psz) {
  if (!psz) return nullptr;
  UINT nLength = 0;
  while (psz[nLength]) ++nLength;
  // For "ab": 4 + 3 × 2 = 10 bytes, with 4 stored as the byte length.
  const size_t nBytes = sizeof(DWORD) + (nLength + 1) * sizeof(WCHAR);
  BYTE* pBlock = new (std::nothrow) BYTE[nBytes];
  if (!pBlock) return nullptr;
  const DWORD dwByteLength = nLength * sizeof(WCHAR);
  std::memcpy(pBlock, &dwByteLength, sizeof(DWORD));
  std::memcpy(pBlock + sizeof(DWORD), psz, (nLength + 1) * sizeof(WCHAR));
  return reinterpret_cast<BSTR>(pBlock + sizeof(DWORD));
}

void SysFreeString(BSTR bstr) {
  // Only strings from SysAllocString may come here, since it deletes the block from four bytes
  // before.
  if (bstr) delete[] (reinterpret_cast<BYTE*>(bstr) - sizeof(DWORD));
}

UINT SysStringLen(BSTR bstr) {
  if (!bstr) return 0;
  DWORD dwByteLength = 0;
  std::memcpy(&dwByteLength, reinterpret_cast<BYTE*>(bstr) - sizeof(DWORD), sizeof(DWORD));
  return dwByteLength / sizeof(WCHAR);
}

void VariantInit(VARIANT* pvarg) {
  if (!pvarg) return;
  // Zeroing the whole variant also leaves the union's BSTR null.
  std::memset(pvarg, 0, sizeof(VARIANT));
  pvarg->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* pvarg) {
  if (!pvarg) return E_INVALIDARG;
  if (pvarg->vt == VT_BSTR) SysFreeString(pvarg->bstrVal);
  VariantInit(pvarg);
  return S_OK;
}
