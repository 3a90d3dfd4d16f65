// A surface kept in memory: offscreen plain surfaces in the scratch and system-memory pools.
#pragma once

#include <vector>

#include "Platform/Direct3D9/GLResource9.h"

class GLMemorySurface9 : public GLResource9<IDirect3DSurface9> {
public:
  // Null for a format whose pixels the layer cannot read, or an empty size.
  static GLMemorySurface9* Create(IDirect3DDevice9* pDevice, UINT nWidth, UINT nHeight, D3DFORMAT Format,
                                  D3DPOOL Pool);

  D3DRESOURCETYPE GetType() override { return D3DRTYPE_SURFACE; }
  HRESULT GetContainer(REFIID riid, void** ppContainer) override;
  HRESULT GetDesc(D3DSURFACE_DESC* pDesc) override;
  HRESULT LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) override;
  HRESULT UnlockRect() override;

  // The pixels, rows top first, Pitch() bytes apart.
  const BYTE* Bits() const { return m_Bits.data(); }
  UINT Pitch() const { return m_nPitch; }

private:
  GLMemorySurface9(IDirect3DDevice9* pDevice, const D3DSURFACE_DESC& Desc, UINT nBytesPerPixel);

  D3DSURFACE_DESC m_Desc;
  UINT m_nBytesPerPixel;
  UINT m_nPitch;
  std::vector<BYTE> m_Bits;
  bool m_bLocked = false;
};
