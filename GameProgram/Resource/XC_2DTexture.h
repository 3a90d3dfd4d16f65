// One flat image of the 2D texture manager: its visible tiles sit in slots of shared textures,
// one run of tiles per texture, each tile two triangles centred on the image.
#pragma once

#include "GameProgram/Resource/XC_ResourceManager.h"
#include "Platform/Direct3D9/D3D9.h"
#include "Platform/D3DX/D3DX9Math.h"

struct XS_2DTextureBuffer;

// One run of an image's tiles lying in one texture buffer.
struct XS_2DTextureInfo {
  LPDIRECT3DTEXTURE9 m_pTexture;  // the buffer's, not referenced
  LPDIRECT3DVERTEXBUFFER9 m_pVB;  // six vertices a tile
  DWORD dwSlotCount;
  DWORD* pSlotIndexList;  // slot of each tile, in tile order
  XS_2DTextureBuffer* pTextureBuffer;
  XS_2DTextureInfo* pNext;
};

class XC_2DTexture : public XC_Resource {
public:
  // Takes over the chain (null for an image without a visible pixel).
  XC_2DTexture(float fWidth, float fHeight, XS_2DTextureInfo* p2DTextureInfo);

  // Every run with the matrix as world transform; every other state is the caller's.
  virtual void Render(const D3DXMATRIX& matWorld);
  // 1 for a hit: by pixel when bPixelExact, else by the image's rectangle.
  virtual BOOL HitTest(const D3DXVECTOR3& vOrigin, const D3DXVECTOR3& vDirection, const D3DXMATRIX& matWorld,
                       BOOL bPixelExact, float* pfDistance);
  virtual float GetWidth() { return m_fWidth; }
  virtual float GetHeight() { return m_fHeight; }
  virtual BOOL HitTestRect(const D3DXVECTOR3& vOrigin, const D3DXVECTOR3& vDirection, const D3DXMATRIX& matWorld,
                           float* pfDistance);
  // The first tile triangle the ray meets decides: a hit when its texel is not keyed out.
  virtual BOOL HitTestPixel(const D3DXVECTOR3& vOrigin, const D3DXVECTOR3& vDirection, const D3DXMATRIX& matWorld,
                            float* pfDistance);

  XS_2DTextureInfo* Get2DTextureInfo() const { return m_p2DTextureInfo; }

private:
  // -1 when no triangle of the run is hit, else 1 or 0 for the texel under the hit.
  int HitTestRun(XS_2DTextureInfo* pInfo, const D3DXVECTOR3& vOrigin, const D3DXVECTOR3& vDirection,
                 const D3DXMATRIX& matWorld, float* pfDistance);

  float m_fWidth;
  float m_fHeight;
  XS_2DTextureInfo* m_p2DTextureInfo;
};
