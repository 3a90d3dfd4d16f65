/*
 * Presents one mip level of a GLTexture9 as a surface. Each call is forwarded to the texture, with
 * m_nLevel added where the texture's method takes a level.
 */
#include "Platform/GLTextureSurface9.h"

#include "Platform/GLTexture9.h"

HRESULT GLTextureSurface9::QueryInterface(REFIID riid, void** ppvObject) {
  if (!ppvObject) return E_POINTER;
  // Any interface other than IUnknown is refused, and the out-pointer is set to null.
  if (riid != IID_IUnknown) {
    *ppvObject = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  *ppvObject = static_cast<IUnknown*>(this);
  return S_OK;
}

// The counts are the texture's, so the value returned is the texture's count, not one kept for
// this surface.
ULONG GLTextureSurface9::AddRef() { return m_Texture.AddRef(); }

ULONG GLTextureSurface9::Release() { return m_Texture.Release(); }

HRESULT GLTextureSurface9::GetDevice(IDirect3DDevice9** ppDevice) { return m_Texture.GetDevice(ppDevice); }

// The answer is whatever the texture's QueryInterface gives for riid, including any reference it
// adds.
HRESULT GLTextureSurface9::GetContainer(REFIID riid, void** ppContainer) {
  return m_Texture.QueryInterface(riid, ppContainer);
}

HRESULT GLTextureSurface9::GetDesc(D3DSURFACE_DESC* pDesc) { return m_Texture.GetLevelDesc(m_nLevel, pDesc); }

HRESULT GLTextureSurface9::LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) {
  return m_Texture.LockRect(m_nLevel, pLockedRect, pRect, Flags);
}

HRESULT GLTextureSurface9::UnlockRect() { return m_Texture.UnlockRect(m_nLevel); }
