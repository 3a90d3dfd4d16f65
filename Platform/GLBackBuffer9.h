// The device's back buffer as a surface.  It lives as long as the device: its references are
// the device's own, as for Direct3D's swap-chain surfaces.  LockRect reads the frame into memory
// in the back buffer's format; unlocking a lock that may write puts the pixels back.
#pragma once

#include <vector>

#include "Platform/D3D9.h"

class GLDevice9;

class GLBackBuffer9 : public IDirect3DSurface9 {
public:
  explicit GLBackBuffer9(GLDevice9& Device) : m_Device(Device) {}
  ~GLBackBuffer9() = default;
  GLBackBuffer9(const GLBackBuffer9&) = delete;
  GLBackBuffer9& operator=(const GLBackBuffer9&) = delete;

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
  DWORD SetPriority(DWORD) override { return 0; }
  DWORD GetPriority() override { return 0; }
  void PreLoad() override {}
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_SURFACE; }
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
