/*
 * Holds a texture that the texture manager fills in and draws, and tests rays against the picture
 * it shows. HitTest finds where a ray meets the picture-sized quad. When asked, it then reads the
 * texel there, so that transparent parts of the picture do not count as hits.
 */
#include "GameProgram/Resource/XC_Texture.h"

#include <algorithm>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XF_D3DCommon.h"
#include "GameProgram/Resource/XC_TextureManager.h"

XC_Texture::XC_Texture()
    : m_pTextureManager(nullptr),
      m_pTexture(nullptr),
      m_fImageWidth(0.0f),
      m_fImageHeight(0.0f),
      m_fTextureWidth(0.0f),
      m_fTextureHeight(0.0f) {}

XC_Texture::~XC_Texture() {
  // Each object holds one Direct3D reference and gives it back here.
  if (m_pTexture) m_pTexture->Release();
}

LPDIRECT3DTEXTURE9 XC_Texture::GetTexture() { return m_pTexture; }

float XC_Texture::GetImageWidth() { return m_fImageWidth; }

float XC_Texture::GetImageHeight() { return m_fImageHeight; }

float XC_Texture::GetTextureWidth() { return m_fTextureWidth; }

float XC_Texture::GetTextureHeight() { return m_fTextureHeight; }

void XC_Texture::Render(const D3DXMATRIX& matWorld) {
  if (!XC_ASSERT(m_pTextureManager)) return;
  m_pTextureManager->RenderTexture(this, matWorld);
}

bool XC_Texture::IntersectPicture(const D3DXVECTOR3& vOrigin, const D3DXVECTOR3& vDirection, float fWidth,
                                  float fHeight, const D3DXMATRIX& matWorld, float* pfDistance, float* pfU, float* pfV) {
  D3DXMATRIX matScale;
  D3DXMatrixScaling(&matScale, fWidth, fHeight, 1.0f);
  const D3DXMATRIX matPicture = matScale * matWorld;
  // A right triangle twice the quad's size, its short edges along the quad's top and left sides.
  const D3DXVECTOR3 vA = XF_TransformPoint(D3DXVECTOR3(-0.5f, 0.5f, 0.0f), matPicture);
  const D3DXVECTOR3 vB = XF_TransformPoint(D3DXVECTOR3(1.5f, 0.5f, 0.0f), matPicture);
  const D3DXVECTOR3 vC = XF_TransformPoint(D3DXVECTOR3(-0.5f, -1.5f, 0.0f), matPicture);
  if (!XF_IntersectTriangle(vOrigin, vDirection, vA, vB, vC, pfDistance, pfU, pfV)) return false;
  // The triangle is twice the quad, so the quad is where both u and v are at most 0.5. The centre
  // gives 0.25, 0.25 and the bottom right corner gives 0.5, 0.5; hits on the far half of the
  // triangle are rejected.
  return *pfU <= 0.5f && *pfV <= 0.5f;
}

HRESULT XC_Texture::HitTest(const D3DXVECTOR3& vOrigin, const D3DXVECTOR3& vDirection, const D3DXMATRIX& matWorld,
                            BOOL bAlphaTest, float* pfDistance) {
  float fU = 0.0f, fV = 0.0f;
  if (!IntersectPicture(vOrigin, vDirection, GetImageWidth(), GetImageHeight(), matWorld, pfDistance, &fU, &fV)) {
    return 0;
  }
  if (!bAlphaTest) return 1;
  // The picture is stretched over the whole texture, so twice the pair is the texel's texture
  // coordinate (kept inside the last texel); a list reads its current page.
  const float fLast = 0.99999f;
  DWORD dwColor = 0;
  if (SUCCEEDED(XF_GetPixelColorFromTexture(GetTexture(), std::min(2.0f * fU, fLast), std::min(2.0f * fV, fLast),
                                            &dwColor)) &&
      dwColor > 0x00FFFFFF) {
    return 1;
  }
  return E_FAIL;
}
