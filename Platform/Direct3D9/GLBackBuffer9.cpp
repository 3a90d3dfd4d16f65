/*
 * Serves the device's frame as a Direct3D surface. Descriptions come from the device's
 * presentation parameters. A lock copies the area out through the device's ReadBackBuffer and
 * converts it to the back buffer's format. The copy is held until UnlockRect converts it back and
 * writes it through WriteBackBuffer, unless the lock was read-only. Only one lock can be open at a
 * time.
 */
#include "Platform/Direct3D9/GLBackBuffer9.h"

#include "Platform/Direct3D9/GLDevice9.h"
#include "Platform/D3DX/ImagePixelFormat.h"

GLBackBuffer9::GLBackBuffer9(GLDevice9& Device) : GLOwnedSurface9(Device), m_Device(Device) {}

HRESULT GLBackBuffer9::GetDevice(IDirect3DDevice9** ppDevice) {
  if (!ppDevice) return D3DERR_INVALIDCALL;
  // The caller gets a counted reference to the device, as Direct3D's GetDevice gives.
  m_Device.AddRef();
  *ppDevice = &m_Device;
  return D3D_OK;
}

// There is no container here, and the out pointer is nulled so the caller never reads a stale
// value.
HRESULT GLBackBuffer9::GetContainer(REFIID, void** ppContainer) {
  if (ppContainer) *ppContainer = nullptr;
  return E_NOINTERFACE;
}

HRESULT GLBackBuffer9::GetDesc(D3DSURFACE_DESC* pDesc) {
  if (!pDesc) return D3DERR_INVALIDCALL;
  const D3DPRESENT_PARAMETERS& Params = m_Device.PresentationParameters();
  *pDesc = D3DSURFACE_DESC{Params.BackBufferFormat, D3DRTYPE_SURFACE,   D3DUSAGE_RENDERTARGET,  D3DPOOL_DEFAULT,
                           Params.MultiSampleType,  Params.MultiSampleQuality, Params.BackBufferWidth, Params.BackBufferHeight};
  return D3D_OK;
}

HRESULT GLBackBuffer9::LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) {
  const D3DPRESENT_PARAMETERS& Params = m_Device.PresentationParameters();
  const RECT Whole{0, 0, static_cast<LONG>(Params.BackBufferWidth), static_cast<LONG>(Params.BackBufferHeight)};
  const RECT Area = pRect ? *pRect : Whole;
  // A second lock while locked, or a format ImagePixelFormat cannot convert, is refused here. The
  // area itself is checked by the device's ReadBackBuffer, which fails for an empty or
  // out-of-range rectangle.
  if (!pLockedRect || m_bLocked || !ImagePixelFormat::IsConvertible(Params.BackBufferFormat)) return D3DERR_INVALIDCALL;
  const UINT nWidth = static_cast<UINT>(Area.right - Area.left);
  std::vector<DWORD> Argb(static_cast<size_t>(nWidth) * static_cast<UINT>(Area.bottom - Area.top));
  const HRESULT hr = m_Device.ReadBackBuffer(Area, Argb.data());
  if (FAILED(hr)) return hr;
  // The pitch is the converted row's byte size from ImagePixelFormat, not four bytes a pixel,
  // because the locked rows hold the back buffer's format.
  m_nLockedPitch = ImagePixelFormat::RowBytes(Params.BackBufferFormat, nWidth);
  m_LockedBits.resize(static_cast<size_t>(m_nLockedPitch) * static_cast<UINT>(Area.bottom - Area.top));
  for (LONG y = 0; y < Area.bottom - Area.top; ++y) {
    ImagePixelFormat::WriteRow(Params.BackBufferFormat, &Argb[static_cast<size_t>(y) * nWidth], nWidth,
                               &m_LockedBits[static_cast<size_t>(y) * m_nLockedPitch]);
  }
  m_LockedArea = Area;
  m_dwLockFlags = Flags;
  m_bLocked = true;
  pLockedRect->Pitch = static_cast<INT>(m_nLockedPitch);
  pLockedRect->pBits = m_LockedBits.data();
  return D3D_OK;
}

HRESULT GLBackBuffer9::UnlockRect() {
  if (!m_bLocked) return D3DERR_INVALIDCALL;
  m_bLocked = false;
  // A whole frame's copy is megabytes: it is let go with the lock, not kept for the next one.
  std::vector<BYTE> LockedBits;
  LockedBits.swap(m_LockedBits);
  // A read-only lock has nothing to put back; its copy is already dropped with the swap above.
  if (m_dwLockFlags & D3DLOCK_READONLY) return D3D_OK;
  const D3DFORMAT Format = m_Device.PresentationParameters().BackBufferFormat;
  const UINT nWidth = static_cast<UINT>(m_LockedArea.right - m_LockedArea.left);
  const UINT nHeight = static_cast<UINT>(m_LockedArea.bottom - m_LockedArea.top);
  std::vector<DWORD> Argb(static_cast<size_t>(nWidth) * nHeight);
  for (UINT y = 0; y < nHeight; ++y) {
    ImagePixelFormat::ReadRow(Format, &LockedBits[static_cast<size_t>(y) * m_nLockedPitch], nWidth,
                              &Argb[static_cast<size_t>(y) * nWidth]);
  }
  return m_Device.WriteBackBuffer(m_LockedArea, Argb.data());
}
