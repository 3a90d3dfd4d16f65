// One level of a texture seen as a surface (GetSurfaceLevel), owned by the texture.
#pragma once

#include "Platform/Direct3D9/GLOwnedSurface9.h"

class GLTexture9;

class GLTextureSurface9 : public GLOwnedSurface9 {
public:
  GLTextureSurface9(GLTexture9& Texture, UINT nLevel);

  HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
  HRESULT GetContainer(REFIID riid, void** ppContainer) override;
  HRESULT GetDesc(D3DSURFACE_DESC* pDesc) override;
  HRESULT LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) override;
  HRESULT UnlockRect() override;

private:
  GLTexture9& m_Texture;
  UINT m_nLevel;
};
