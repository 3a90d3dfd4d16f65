// The device's back buffer as a surface.  It lives as long as the device: its references are
// the device's own, as for Direct3D's swap-chain surfaces.  LockRect reads the frame into memory
// in the back buffer's format; unlocking a lock that may write puts the pixels back, and lets the
// copy go.
#pragma once

#include <vector>

#include "Platform/Direct3D9/GLOwnedSurface9.h"

class GLDevice9;

class GLBackBuffer9 : public GLOwnedSurface9 {
public:
  explicit GLBackBuffer9(GLDevice9& Device);

  HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
  HRESULT GetContainer(REFIID riid, void** ppContainer) override;
  HRESULT GetDesc(D3DSURFACE_DESC* pDesc) override;
  HRESULT LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) override;
  HRESULT UnlockRect() override;

private:
  GLDevice9& m_Device;
  std::vector<BYTE> m_LockedBits;
  RECT m_LockedArea{};
  UINT m_nLockedPitch = 0;
  DWORD m_dwLockFlags = 0;
  bool m_bLocked = false;
};
