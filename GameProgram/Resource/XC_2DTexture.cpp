/*
 * Draws and hit-tests one packed image made of tile runs. Each run holds a shared texture, a
 * vertex buffer of six vertices per tile, and the texture buffer that owns those texels. Render
 * makes one draw per run. A pixel hit test walks the runs' triangles and asks the owning manager
 * whether the texel under the hit is keyed out, while a rectangle test needs only the image size.
 */
#include "GameProgram/Resource/XC_2DTexture.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/D3DCommon/XF_D3DCommon.h"
#include "GameProgram/Resource/XC_2DTextureManager.h"
#include "GameProgram/Resource/XC_Texture.h"

XC_2DTexture::XC_2DTexture(float fWidth, float fHeight, XS_2DTextureInfo* p2DTextureInfo)
    : m_fWidth(fWidth), m_fHeight(fHeight), m_p2DTextureInfo(p2DTextureInfo) {}

// Transform, texture, stream and vertex format are set again for each run, since each run has its
// own texture and vertex buffer; a null chain draws nothing.
void XC_2DTexture::Render(const D3DXMATRIX& matWorld) {
  if (!XC_ASSERT(m_pResourceManager)) return;
  IDirect3DDevice9* pDevice = g_pVar->g_pD3DDevice;
  for (XS_2DTextureInfo* pInfo = m_p2DTextureInfo; pInfo; pInfo = pInfo->pNext) {
    pDevice->SetTransform(D3DTS_WORLD, &matWorld);
    pDevice->SetTexture(0, pInfo->m_pTexture);
    pDevice->SetStreamSource(0, pInfo->m_pVB, 0, sizeof(VERTEX_XYZ_TEX1));
    pDevice->SetFVF(D3DFVF_XYZ | D3DFVF_TEX1);
    // Two triangles per tile, so a run of 3 tiles draws 6 triangles from 18 vertices.
    pDevice->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2 * pInfo->dwSlotCount);
  }
}

BOOL XC_2DTexture::HitTest(const D3DXVECTOR3& vOrigin, const D3DXVECTOR3& vDirection, const D3DXMATRIX& matWorld,
                           BOOL bPixelExact, float* pfDistance) {
  return bPixelExact ? HitTestPixel(vOrigin, vDirection, matWorld, pfDistance)
                     : HitTestRect(vOrigin, vDirection, matWorld, pfDistance);
}

BOOL XC_2DTexture::HitTestRect(const D3DXVECTOR3& vOrigin, const D3DXVECTOR3& vDirection, const D3DXMATRIX& matWorld,
                               float* pfDistance) {
  float fU = 0.0f, fV = 0.0f;
  return XC_Texture::IntersectPicture(vOrigin, vDirection, m_fWidth, m_fHeight, matWorld, pfDistance, &fU, &fV);
}

BOOL XC_2DTexture::HitTestPixel(const D3DXVECTOR3& vOrigin, const D3DXVECTOR3& vDirection, const D3DXMATRIX& matWorld,
                                float* pfDistance) {
  for (XS_2DTextureInfo* pInfo = m_p2DTextureInfo; pInfo; pInfo = pInfo->pNext) {
    const int nResult = HitTestRun(pInfo, vOrigin, vDirection, matWorld, pfDistance);
    // A 0 also ends the search, as a miss, without trying later runs.
    if (nResult >= 0) return nResult;
  }
  return FALSE;
}

int XC_2DTexture::HitTestRun(XS_2DTextureInfo* pInfo, const D3DXVECTOR3& vOrigin, const D3DXVECTOR3& vDirection,
                             const D3DXMATRIX& matWorld, float* pfDistance) {
  // A manager of another type or a failed lock returns -1, so HitTestPixel goes on to the next
  // run.
  auto* pManager = dynamic_cast<XC_2DTextureManager*>(m_pResourceManager);
  void* pLocked = nullptr;
  if (!XC_ASSERT(pManager) || FAILED(XC_FAILED_REPORT(pInfo->m_pVB->Lock( 0 , 0 , &pLocked , D3DLOCK_READONLY )))) {
    return -1;
  }
  const auto* pVertices = static_cast<const VERTEX_XYZ_TEX1*>(pLocked);
  int nResult = -1;
  for (DWORD t = 0; t < 2 * pInfo->dwSlotCount && nResult < 0; ++t) {
    const VERTEX_XYZ_TEX1* p = pVertices + 3 * t;
    const D3DXVECTOR3 vA = XF_TransformPoint(D3DXVECTOR3(p[0].x, p[0].y, p[0].z), matWorld);
    const D3DXVECTOR3 vB = XF_TransformPoint(D3DXVECTOR3(p[1].x, p[1].y, p[1].z), matWorld);
    const D3DXVECTOR3 vC = XF_TransformPoint(D3DXVECTOR3(p[2].x, p[2].y, p[2].z), matWorld);
    float fU = 0.0f, fV = 0.0f;
    if (!XF_IntersectTriangle(vOrigin, vDirection, vA, vB, vC, pfDistance, &fU, &fV)) continue;
    // In both triangles of a tile, the second vertex differs from the first only in u and the
    // third only in v, so fU spans u and fV spans v. Example: fU 0.25 across u 65/256 to 127/256
    // gives 80.5/256.
    const float fTu = p[0].u + fU * (p[1].u - p[0].u);
    const float fTv = p[0].v + fV * (p[2].v - p[0].v);
    nResult = pManager->IsTexelVisible(pInfo->pTextureBuffer, fTu, fTv) ? 1 : 0;
  }
  pInfo->m_pVB->Unlock();
  return nResult;
}
