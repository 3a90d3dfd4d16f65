/*
 * Presents the device's back buffer as a surface that shares the device's lifetime: its reference
 * counts go to the device and its description is read from the device's presentation parameters.
 * Only IUnknown is answered, it has no container, and locking is not offered.
 */
#include "Platform/GLBackBuffer9.h"

#include "Platform/GLDevice9.h"

HRESULT GLBackBuffer9::QueryInterface(REFIID riid, void** ppvObject) {
  if (!ppvObject) return E_POINTER;
  if (riid != IID_IUnknown) {
    *ppvObject = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  *ppvObject = static_cast<IUnknown*>(this);
  return S_OK;
}

ULONG GLBackBuffer9::AddRef() { return m_Device.AddRef(); }

ULONG GLBackBuffer9::Release() { return m_Device.Release(); }

HRESULT GLBackBuffer9::GetDevice(IDirect3DDevice9** ppDevice) {
  if (!ppDevice) return D3DERR_INVALIDCALL;
  // The caller receives a counted reference and must release it.
  m_Device.AddRef();
  *ppDevice = &m_Device;
  return D3D_OK;
}

HRESULT GLBackBuffer9::GetContainer(REFIID, void** ppContainer) {
  if (ppContainer) *ppContainer = nullptr;
  return E_NOINTERFACE;
}

HRESULT GLBackBuffer9::GetDesc(D3DSURFACE_DESC* pDesc) {
  if (!pDesc) return D3DERR_INVALIDCALL;
  // Read on every call, so the description follows whatever presentation parameters the device
  // holds at the time.
  const D3DPRESENT_PARAMETERS& Params = m_Device.PresentationParameters();
  *pDesc = D3DSURFACE_DESC{Params.BackBufferFormat, D3DRTYPE_SURFACE,   D3DUSAGE_RENDERTARGET,  D3DPOOL_DEFAULT,
                           Params.MultiSampleType,  Params.MultiSampleQuality, Params.BackBufferWidth, Params.BackBufferHeight};
  return D3D_OK;
}

// Locking the frame comes with the drawing calls; GLDevice9::ReadBackBuffer reads it meanwhile.
HRESULT GLBackBuffer9::LockRect(D3DLOCKED_RECT*, const RECT*, DWORD) { return E_NOTIMPL; }

HRESULT GLBackBuffer9::UnlockRect() { return E_NOTIMPL; }
