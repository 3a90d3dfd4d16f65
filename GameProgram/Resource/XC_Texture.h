// One Direct3D texture read from an image file, shared by name through its texture manager.  It
// knows the size of the picture it came from and draws itself as a picture-sized quad.
#pragma once

#include "GameProgram/Resource/XC_ResourceManager.h"
#include "Platform/Direct3D9/D3D9.h"
#include "Platform/D3DX/D3DX9Math.h"

class XC_TextureManager;

class XC_Texture : public XC_Resource {
public:
  XC_Texture();
  ~XC_Texture() override;

  virtual LPDIRECT3DTEXTURE9 GetTexture();
  virtual float GetImageWidth();
  virtual float GetImageHeight();
  virtual float GetTextureWidth();
  virtual float GetTextureHeight();
  // The picture-sized quad through the manager's shared quad.
  virtual void Render(const D3DXMATRIX& matWorld);
  // 1 for a hit, 0 for a miss, E_FAIL when the alpha test finds a transparent texel there.
  virtual HRESULT HitTest(const D3DXVECTOR3& vOrigin, const D3DXVECTOR3& vDirection, const D3DXMATRIX& matWorld,
                          BOOL bAlphaTest, float* pfDistance);

  // The ray against a picture of this size centred on the origin, moved by the matrix: u and v
  // run from the top left corner along the top and left sides, 0 to 0.5 inside the picture.
  static bool IntersectPicture(const D3DXVECTOR3& vOrigin, const D3DXVECTOR3& vDirection, float fWidth, float fHeight,
                               const D3DXMATRIX& matWorld, float* pfDistance, float* pfU, float* pfV);

protected:
  friend class XC_TextureManager;

  XC_TextureManager* m_pTextureManager;
  LPDIRECT3DTEXTURE9 m_pTexture;
  float m_fImageWidth;
  float m_fImageHeight;
  float m_fTextureWidth;
  float m_fTextureHeight;
};
