/*
 * Hands out and takes back node manager objects for callers that present both library keys; each
 * object it makes is a BindFileNodeManagerStandIn, which fails every open and read.
 */
#include "Platform/BindFile/BindFileLibrary.h"

#include <new>

namespace {

bool IsLibraryKey(const GUID* pKeyA, const GUID* pKeyB) {
  return pKeyA && pKeyB && *pKeyA == JD_BindFileNodeManagerKeyA && *pKeyB == JD_BindFileNodeManagerKeyB;
}

// Every pack is unavailable: opens and reads fail, closing an unopened project is harmless.
class BindFileNodeManagerStandIn : public JD_BindFileNodeManager {
public:
  LONG ProjectOpen(const char*) override { return JD_E_NOTAVAILABLE; }
  LONG ProjectClose() override { return 0; }
  // The size is zeroed so a caller that reads it after the failure sees 0.
  LONG GetFileEx(const char*, BYTE**, DWORD* pdwSize) override {
    if (pdwSize) *pdwSize = 0;
    return JD_E_NOTAVAILABLE;
  }
};

}  // namespace

namespace BindFileLibrary {

const char szFileName[] = "JDLL_BindFileNodeManager_R.dll";

HRESULT GetBindFileNodeManagerObj(const GUID* pKeyA, const GUID* pKeyB, JD_BindFileNodeManager** ppObject) {
  if (!ppObject) return E_POINTER;
  *ppObject = nullptr;
  if (!IsLibraryKey(pKeyA, pKeyB)) return E_NOINTERFACE;
  *ppObject = new (std::nothrow) BindFileNodeManagerStandIn;
  return *ppObject ? S_OK : E_OUTOFMEMORY;
}

HRESULT DelBindFileNodeManagerObj(const GUID* pKeyA, const GUID* pKeyB, JD_BindFileNodeManager* pObject) {
  // Wrong keys leave the object undeleted; with the right keys a null pObject is a harmless
  // delete.
  if (!IsLibraryKey(pKeyA, pKeyB)) return E_NOINTERFACE;
  delete pObject;
  return S_OK;
}

}  // namespace BindFileLibrary
