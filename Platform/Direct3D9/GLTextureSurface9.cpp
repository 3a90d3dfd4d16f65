/*
 * Presents one mip level of a texture as a surface. Every call forwards to the texture that owns
 * it, passing the stored level where the texture's call takes one, so descriptions and locks are
 * handled by the texture alone.
 */
#include "Platform/Direct3D9/GLTextureSurface9.h"

#include "Platform/Direct3D9/GLTexture9.h"

GLTextureSurface9::GLTextureSurface9(GLTexture9& Texture, UINT nLevel)
    : GLOwnedSurface9(Texture), m_Texture(Texture), m_nLevel(nLevel) {}

HRESULT GLTextureSurface9::GetDevice(IDirect3DDevice9** ppDevice) { return m_Texture.GetDevice(ppDevice); }

HRESULT GLTextureSurface9::GetContainer(REFIID riid, void** ppContainer) {
  // The container is the texture, so asking for it becomes a QueryInterface on the texture.
  return m_Texture.QueryInterface(riid, ppContainer);
}

HRESULT GLTextureSurface9::GetDesc(D3DSURFACE_DESC* pDesc) { return m_Texture.GetLevelDesc(m_nLevel, pDesc); }

HRESULT GLTextureSurface9::LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) {
  return m_Texture.LockRect(m_nLevel, pLockedRect, pRect, Flags);
}

HRESULT GLTextureSurface9::UnlockRect() { return m_Texture.UnlockRect(m_nLevel); }
