/*
 * Gives Direct3D 9 a surface kept in system memory: one zero-filled byte array of pitch × height,
 * with rows packed at width × bytes per pixel. Create rejects zero sizes and formats for which
 * ImagePixelFormat reports 0 bytes per pixel. Locking hands out a pointer into the array, and only
 * one lock can be held until UnlockRect.
 */
#include "Platform/Direct3D9/GLMemorySurface9.h"

#include "Platform/D3DX/ImagePixelFormat.h"

GLMemorySurface9* GLMemorySurface9::Create(IDirect3DDevice9* pDevice, UINT nWidth, UINT nHeight, D3DFORMAT Format,
                                           D3DPOOL Pool) {
  const UINT nBytesPerPixel = ImagePixelFormat::BytesPerPixel(Format);
  if (nWidth == 0 || nHeight == 0 || nBytesPerPixel == 0) return nullptr;
  // The fields are in D3DSURFACE_DESC order: usage 0, no multisampling and quality 0.
  const D3DSURFACE_DESC Desc{Format, D3DRTYPE_SURFACE, 0, Pool, D3DMULTISAMPLE_NONE, 0, nWidth, nHeight};
  return new GLMemorySurface9(pDevice, Desc, nBytesPerPixel);
}

GLMemorySurface9::GLMemorySurface9(IDirect3DDevice9* pDevice, const D3DSURFACE_DESC& Desc, UINT nBytesPerPixel)
    : GLResource9(pDevice), m_Desc(Desc), m_nBytesPerPixel(nBytesPerPixel),
      m_nPitch(Desc.Width * nBytesPerPixel), m_Bits(static_cast<size_t>(m_nPitch) * Desc.Height, 0) {}

// The surface has no container, so callers get null along with E_NOINTERFACE.
HRESULT GLMemorySurface9::GetContainer(REFIID, void** ppContainer) {
  if (ppContainer) *ppContainer = nullptr;
  return E_NOINTERFACE;
}

HRESULT GLMemorySurface9::GetDesc(D3DSURFACE_DESC* pDesc) {
  if (!pDesc) return D3DERR_INVALIDCALL;
  *pDesc = m_Desc;
  return D3D_OK;
}

HRESULT GLMemorySurface9::LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD) {
  if (!pLockedRect || m_bLocked) return D3DERR_INVALIDCALL;
  RECT Whole{0, 0, static_cast<LONG>(m_Desc.Width), static_cast<LONG>(m_Desc.Height)};
  // A null rect locks the whole surface; any given rect must be non-empty and lie inside the
  // surface.
  const RECT Area = pRect ? *pRect : Whole;
  if (Area.left < 0 || Area.top < 0 || Area.right > Whole.right || Area.bottom > Whole.bottom ||
      Area.left >= Area.right || Area.top >= Area.bottom) {
    return D3DERR_INVALIDCALL;
  }
  pLockedRect->Pitch = static_cast<INT>(m_nPitch);
  // The pointer starts at the rect's first pixel, but rows keep the full pitch. For example, width
  // 100 at 4 bytes with a rect from (10, 2) gives offset 2·400 + 40 = 840.
  pLockedRect->pBits = m_Bits.data() + static_cast<size_t>(Area.top) * m_nPitch + static_cast<size_t>(Area.left) * m_nBytesPerPixel;
  m_bLocked = true;
  return D3D_OK;
}

HRESULT GLMemorySurface9::UnlockRect() {
  // Unlocking a surface that is not locked fails and leaves its state unchanged.
  if (!m_bLocked) return D3DERR_INVALIDCALL;
  m_bLocked = false;
  return D3D_OK;
}
