// One level of a texture seen as a surface (GetSurfaceLevel).  It lives as long as its texture:
// its references are the texture's own, as for Direct3D's texture surfaces.
#pragma once

#include "Platform/D3D9.h"

class GLTexture9;

class GLTextureSurface9 : public IDirect3DSurface9 {
public:
  GLTextureSurface9(GLTexture9& Texture, UINT nLevel) : m_Texture(Texture), m_nLevel(nLevel) {}
  ~GLTextureSurface9() = default;
  GLTextureSurface9(const GLTextureSurface9&) = delete;
  GLTextureSurface9& operator=(const GLTextureSurface9&) = delete;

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
  GLTexture9& m_Texture;
  UINT m_nLevel;
};
