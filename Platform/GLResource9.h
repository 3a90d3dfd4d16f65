// Base of the device's resources: each holds a reference to its device, as in Direct3D 9, so a
// device whose resources are still alive is not freed by its last Release from the program.
#pragma once

#include "Platform/ComBase.h"
#include "Platform/D3D9.h"

template <class Interface>
class GLResource9 : public ComObject<Interface> {
public:
  HRESULT QueryInterface(REFIID riid, void** ppvObject) override { return this->QueryFor(riid, ppvObject, {}); }
  HRESULT GetDevice(IDirect3DDevice9** ppDevice) override {
    if (!ppDevice) return D3DERR_INVALIDCALL;
    m_pDevice->AddRef();
    *ppDevice = m_pDevice;
    return D3D_OK;
  }
  DWORD SetPriority(DWORD PriorityNew) override {
    const DWORD dwOld = m_dwPriority;
    m_dwPriority = PriorityNew;
    return dwOld;
  }
  DWORD GetPriority() override { return m_dwPriority; }
  void PreLoad() override {}

protected:
  explicit GLResource9(IDirect3DDevice9* pDevice) : m_pDevice(pDevice) { m_pDevice->AddRef(); }
  ~GLResource9() override { m_pDevice->Release(); }
  IDirect3DDevice9* Device() const { return m_pDevice; }

private:
  IDirect3DDevice9* m_pDevice;
  DWORD m_dwPriority = 0;
};
