// A surface that lives as long as its owner and whose references are the owner's own, as
// Direct3D's swap-chain and texture-level surfaces are: the device's back buffer, a texture's levels.
#pragma once

#include "Platform/Direct3D9/D3D9.h"

class GLOwnedSurface9 : public IDirect3DSurface9 {
public:
  explicit GLOwnedSurface9(IUnknown& Owner) : m_Owner(Owner) {}
  ~GLOwnedSurface9() = default;
  GLOwnedSurface9(const GLOwnedSurface9&) = delete;
  GLOwnedSurface9& operator=(const GLOwnedSurface9&) = delete;

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
    if (!ppvObject) return E_POINTER;
    if (riid != IID_IUnknown) {
      *ppvObject = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    *ppvObject = static_cast<IUnknown*>(this);
    return S_OK;
  }
  ULONG AddRef() override { return m_Owner.AddRef(); }
  ULONG Release() override { return m_Owner.Release(); }
  DWORD SetPriority(DWORD) override { return 0; }
  DWORD GetPriority() override { return 0; }
  void PreLoad() override {}
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_SURFACE; }

private:
  IUnknown& m_Owner;
};
