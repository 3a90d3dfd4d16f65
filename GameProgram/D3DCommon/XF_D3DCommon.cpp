/*
 * Free helpers for vector math and Direct3D 9 chores; the math functions read only their arguments
 * and write only to outputs the caller passes. The device helpers release the COM references they
 * obtain before returning. A screenshot goes from the back buffer into a scratch surface through
 * D3DX, which converts the format and scales it, then into an in-memory BMP, and optionally on to
 * a file. A texel read locks level 0 read-only and decodes one of three formats through ReadTexel,
 * and the level is unlocked whatever the decode returns. XF_RenderTextureRHW draws a screen-space
 * quad with depth testing off.
 */
#include "GameProgram/D3DCommon/XF_D3DCommon.h"

#include <algorithm>
#include <cmath>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "Platform/D3DX/D3DX9Tex.h"

namespace {

// A pre-transformed vertex with one colour and one texture-coordinate pair, 28 bytes.
struct XS_VertexRHW {
  // The field order matches the order D3DFVF_XYZRHW, D3DFVF_DIFFUSE and D3DFVF_TEX1 lay out a
  // vertex, so kVertexRHWFVF can describe this struct to SetFVF.
  float x, y, z, rhw;
  DWORD dwDiffuse;
  float u, v;
};
constexpr DWORD kVertexRHWFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Scales a 5-bit field to 0..255 so that 31 becomes 255; for example 16 * 255 / 31 = 131 after
// integer division.
DWORD Widen5(WORD wField) { return static_cast<DWORD>(wField & 0x1F) * 255 / 31; }
// The same for a 4-bit field: 15 becomes 255 and 8 becomes 8 * 255 / 15 = 136.
DWORD Widen4(WORD wField) { return static_cast<DWORD>(wField & 0x0F) * 255 / 15; }

// Each channel must already be within 0..255, or it spills into the channel above it.
DWORD ArgbOf(DWORD dwAlpha, DWORD dwRed, DWORD dwGreen, DWORD dwBlue) {
  return (dwAlpha << 24) | (dwRed << 16) | (dwGreen << 8) | dwBlue;
}

// The back buffer copied into a new surface of the size and format, saved as a BMP in memory.
HRESULT SaveThroughSurface(LPDIRECT3DDEVICE9 pD3DDevice, LPDIRECT3DSURFACE9 pBackBuffer, LPD3DXBUFFER* ppBuffer,
                           D3DFORMAT Format, int iWidth, int iHeight) {
  D3DSURFACE_DESC Desc;
  XC_FAILED_RETURN(pBackBuffer->GetDesc(&Desc));
  // D3DFMT_UNKNOWN is 0, so a Format of 0 keeps the back buffer's own format, and a width or
  // height below 1 keeps its size.
  if (Format == D3DFMT_UNKNOWN) Format = Desc.Format;
  const UINT nWidth = iWidth < 1 ? Desc.Width : static_cast<UINT>(iWidth);
  const UINT nHeight = iHeight < 1 ? Desc.Height : static_cast<UINT>(iHeight);
  LPDIRECT3DSURFACE9 pSaveSurface = nullptr;
  // The scratch pool gives a surface that D3DX can fill and read without a render target or video
  // memory.
  XC_FAILED_RETURN(pD3DDevice->CreateOffscreenPlainSurface(nWidth, nHeight, Format, D3DPOOL_SCRATCH, &pSaveSurface,
                                                           nullptr));
  if (!XC_ASSERT(pSaveSurface)) return E_FAIL;
  // D3DX_DEFAULT filtering lets one call convert the format and stretch to nWidth x nHeight in a
  // single step.
  HRESULT hr = XC_FAILED_REPORT(
      D3DXLoadSurfaceFromSurface(pSaveSurface, nullptr, nullptr, pBackBuffer, nullptr, nullptr, D3DX_DEFAULT, 0));
  if (SUCCEEDED(hr)) {
    hr = XC_FAILED_REPORT(D3DXSaveSurfaceToFileInMemory(ppBuffer, D3DXIFF_BMP, pSaveSurface, nullptr, nullptr));
  }
  // Released on success and failure alike; the BMP lives in *ppBuffer, which the caller must
  // Release.
  pSaveSurface->Release();
  return hr;
}

// The texel as A8R8G8B8 from a locked level 0; E_FAIL for a format that is not read.
HRESULT ReadTexel(const D3DLOCKED_RECT& Locked, D3DFORMAT Format, int iU, int iV, DWORD* pdwColor) {
  // Rows are stepped by Pitch, not by width times texel size, because a locked row can be padded;
  // with a pitch of 512, row 3 starts 1536 bytes in.
  const BYTE* pRow = static_cast<const BYTE*>(Locked.pBits) + static_cast<size_t>(iV) * Locked.Pitch;
  switch (Format) {
    case D3DFMT_A8R8G8B8:
      *pdwColor = reinterpret_cast<const DWORD*>(pRow)[iU];
      return S_OK;
    case D3DFMT_A1R5G5B5: {
      // Bit 15 is all-or-nothing alpha (255 or 0), red sits in bits 10-14, green in 5-9 and blue
      // in 0-4.
      const WORD w = reinterpret_cast<const WORD*>(pRow)[iU];
      *pdwColor = ArgbOf((w & 0x8000) ? 255 : 0, Widen5(w >> 10), Widen5(w >> 5), Widen5(w));
      return S_OK;
    }
    case D3DFMT_A4R4G4B4: {
      // Four 4-bit nibbles, alpha highest; 0xF800 gives alpha 255, red 136, green 0, blue 0.
      const WORD w = reinterpret_cast<const WORD*>(pRow)[iU];
      *pdwColor = ArgbOf(Widen4(w >> 12), Widen4(w >> 8), Widen4(w >> 4), Widen4(w));
      return S_OK;
    }
    default:
      XC_REPORT(Com_FormatString("XF_GetPixelColorFromTexture , Don't support TextureFormat %x ",
                                 static_cast<unsigned int>(Format)));
      return E_FAIL;
  }
}

}  // namespace

D3DXVECTOR3 XF_TransformPoint(D3DXVECTOR3 vPoint, D3DXMATRIX matTransform) {
  const D3DXMATRIX& m = matTransform;
  // A row vector times the matrix with the translation in row 4: (1, 2, 3) under an identity with
  // _41 = 10 becomes (11, 2, 3).
  return D3DXVECTOR3(vPoint.x * m._11 + vPoint.y * m._21 + vPoint.z * m._31 + m._41,
                     vPoint.x * m._12 + vPoint.y * m._22 + vPoint.z * m._32 + m._42,
                     vPoint.x * m._13 + vPoint.y * m._23 + vPoint.z * m._33 + m._43);
}

float XF_Distance(D3DXVECTOR3 vA, D3DXVECTOR3 vB) {
  const float dx = vA.x - vB.x, dy = vA.y - vB.y, dz = vA.z - vB.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float XF_AngleBetweenVectors(D3DXVECTOR3 vA, D3DXVECTOR3 vB) {
  const float fCos = D3DXVec3Dot(&vA, &vB) / (D3DXVec3Length(&vA) * D3DXVec3Length(&vB));
  // Rounding can push the cosine of parallel vectors just past 1 (1.0000001, say), where acos
  // would give NaN; the clamp makes it 0.
  return std::acos(std::clamp(fCos, -1.0f, 1.0f));
}

bool XF_AreVectorsEqual(D3DXVECTOR3 vA, D3DXVECTOR3 vB) {
  return Com_FloatEqual(vA.x, vB.x, 0.001f) && Com_FloatEqual(vA.y, vB.y, 0.001f) && Com_FloatEqual(vA.z, vB.z, 0.001f);
}

D3DXVECTOR3* XF_QuaternionToEuler(D3DXVECTOR3* pOut, const D3DXQUATERNION* pQuaternion) {
  const float x = pQuaternion->x, y = pQuaternion->y, z = pQuaternion->z, w = pQuaternion->w;
  // s is the sine of the pitch with its sign reversed; within the threshold the pitch comes from
  // asin and yaw and roll from atan2.
  const float s = 2.0f * (z * y - w * x);
  // Just below 1 rather than 1, so asin never sees a value at the edge of its domain and gimbal
  // lock is caught before yaw and roll lose their meaning.
  if (std::fabs(s) <= 0.999999f) {
    pOut->x = std::asin(-s);
    pOut->y = std::atan2(2.0f * (z * x + w * y), w * w + z * z - x * x - y * y);
    pOut->z = std::atan2(2.0f * (x * y + w * z), w * w - z * z - x * x + y * y);
  } else {
    // Looking straight up or down: the roll folds into the yaw.
    pOut->x = -D3DX_PI / 2.0f * s / std::fabs(s);
    // Only the sign of s matters above: for s = 1 the pitch is -pi/2 and the yaw absorbs all the
    // remaining rotation.
    pOut->y = std::atan2(-2.0f * (z * x - w * y), -s * 2.0f * (z * y + w * x));
    pOut->z = 0.0f;
  }
  return pOut;
}

bool XF_IntersectTriangle(const D3DXVECTOR3& vOrigin, const D3DXVECTOR3& vDirection, const D3DXVECTOR3& vA,
                          const D3DXVECTOR3& vB, const D3DXVECTOR3& vC, float* pfDistance, float* pfU, float* pfV) {
  const D3DXVECTOR3 e1 = vB - vA;
  const D3DXVECTOR3 e2 = vC - vA;
  D3DXVECTOR3 p;
  D3DXVec3Cross(&p, &vDirection, &e2);
  float det = D3DXVec3Dot(&e1, &p);
  D3DXVECTOR3 s;
  // A negative determinant means the ray meets the back face; flipping both s and det keeps every
  // later test against a positive det, so back-face hits count too.
  if (det > 0.0f) {
    s = vOrigin - vA;
  } else {
    s = vA - vOrigin;
    det = -det;
  }
  // A determinant near zero means the ray runs (almost) parallel to the triangle's plane.
  if (det < 0.0001f) return false;
  const float u = D3DXVec3Dot(&s, &p);
  // u and v are tested before dividing by det: u must lie in 0..det, the same as 0..1 after the
  // divide.
  if (u < 0.0f || u > det) return false;
  D3DXVECTOR3 q;
  D3DXVec3Cross(&q, &s, &e1);
  const float v = D3DXVec3Dot(&vDirection, &q);
  // u + v above det puts the point beyond the edge from B to C; for u/det = 0.25 and v/det = 0.5
  // the hit is inside.
  if (v < 0.0f || u + v > det) return false;
  // t counts lengths of vDirection, so it is a true distance only when the direction has unit
  // length; a negative t lies behind the origin.
  const float t = D3DXVec3Dot(&e2, &q) / det;
  if (t < 0.0f) return false;
  if (pfDistance) *pfDistance = t;
  if (pfU) *pfU = u / det;
  if (pfV) *pfV = v / det;
  return true;
}

D3DXVECTOR3* XF_RandomVector(D3DXVECTOR3* pOut, D3DXVECTOR3 vA, D3DXVECTOR3 vB) {
  pOut->z = Com_RandFloat(vA.z, vB.z);
  pOut->y = Com_RandFloat(vA.y, vB.y);
  pOut->x = Com_RandFloat(vA.x, vB.x);
  return pOut;
}

D3DXCOLOR* XF_RandomColorValue(D3DXCOLOR* pOut, D3DXCOLOR ColorA, D3DXCOLOR ColorB) {
  pOut->a = Com_RandFloat(ColorA.a, ColorB.a);
  pOut->b = Com_RandFloat(ColorA.b, ColorB.b);
  pOut->g = Com_RandFloat(ColorA.g, ColorB.g);
  pOut->r = Com_RandFloat(ColorA.r, ColorB.r);
  return pOut;
}

void XF_ModulateMaterial(D3DMATERIAL9* pMaterial, DWORD dwColor) {
  // From 0x80FF0000: red 1, green 0, blue 0 and alpha 128/255, about 0.502.
  const float fRed = ((dwColor >> 16) & 0xFF) / 255.0f;
  const float fGreen = ((dwColor >> 8) & 0xFF) / 255.0f;
  const float fBlue = (dwColor & 0xFF) / 255.0f;
  const float fAlpha = ((dwColor >> 24) & 0xFF) / 255.0f;
  // The material is multiplied in place, so tinting it twice applies the colour twice.
  for (D3DCOLORVALUE* pValue : {&pMaterial->Diffuse, &pMaterial->Ambient, &pMaterial->Emissive}) {
    pValue->r *= fRed;
    pValue->g *= fGreen;
    pValue->b *= fBlue;
    pValue->a *= fAlpha;
  }
}

HRESULT XF_SaveBackBufferToFileMemory(LPDIRECT3DDEVICE9 pD3DDevice, LPD3DXBUFFER* ppBuffer, D3DFORMAT Format,
                                      int iWidth, int iHeight) {
  if (!XC_ASSERT(pD3DDevice)) return E_FAIL;
  LPDIRECT3DSURFACE9 pBackBuffer = nullptr;
  // GetBackBuffer adds a reference, which is released after the save whether or not it succeeded.
  XC_FAILED_RETURN(pD3DDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pBackBuffer));
  if (!XC_ASSERT(pBackBuffer)) return E_FAIL;
  const HRESULT hr = SaveThroughSurface(pD3DDevice, pBackBuffer, ppBuffer, Format, iWidth, iHeight);
  pBackBuffer->Release();
  return hr;
}

HRESULT XF_SaveBackBufferToFile(LPDIRECT3DDEVICE9 pD3DDevice, const char* szFileName, D3DFORMAT Format, int iWidth,
                                int iHeight) {
  if (!XC_ASSERT(szFileName)) return E_FAIL;
  LPD3DXBUFFER pBuffer = nullptr;
  XC_FAILED_RETURN(XF_SaveBackBufferToFileMemory(pD3DDevice, &pBuffer, Format, iWidth, iHeight));
  // The file is replaced: a picture appended to an older one would not be a picture.
  const HRESULT hr = Com_MemToFile(szFileName, pBuffer->GetBufferPointer(), pBuffer->GetBufferSize(), 1);
  pBuffer->Release();
  return hr;
}

HRESULT XF_GetPixelColorFromTexture(LPDIRECT3DTEXTURE9 pTexture, float fU, float fV, DWORD* pdwColor) {
  if (!pTexture) {
    XC_REPORT("XF_GetPixelColorFromTexture , pTexture == NULL");
    return E_FAIL;
  }
  D3DSURFACE_DESC Desc;
  XC_FAILED_RETURN(pTexture->GetLevelDesc(0, &Desc));
  // The coordinates scale to texels and are cut toward zero: fU 0.5 on a 256-wide level is texel
  // 128, fU 1.0 is 256 and is refused, and -0.001 becomes texel 0.
  const int iU = static_cast<int>(static_cast<float>(Desc.Width) * fU);
  const int iV = static_cast<int>(static_cast<float>(Desc.Height) * fV);
  // A texel outside the level is never read.
  if (!XC_ASSERT(iU >= 0) || !XC_ASSERT(iV >= 0)) return E_FAIL;
  if (!XC_ASSERT(iU < static_cast<int>(Desc.Width)) || !XC_ASSERT(iV < static_cast<int>(Desc.Height))) return E_FAIL;
  D3DLOCKED_RECT Locked;
  const HRESULT hrLock = pTexture->LockRect(0, &Locked, nullptr, D3DLOCK_READONLY);
  if (FAILED(hrLock)) {
    XC_REPORT(Com_FormatString("XF_GetPixelColorFromTexture , pTexture->LockRect error , hr = %x",
                               static_cast<unsigned int>(hrLock)));
    return E_FAIL;
  }
  const HRESULT hr = ReadTexel(Locked, Desc.Format, iU, iV, pdwColor);
  // Unlocked even when the format was not read, so the texture never stays locked.
  XC_FAILED_REPORT(pTexture->UnlockRect(0));
  return hr;
}

HRESULT XF_RenderTextureRHW(LPDIRECT3DTEXTURE9 pTexture) {
  if (!XC_ASSERT(pTexture)) return E_FAIL;
  LPDIRECT3DDEVICE9 pDevice = nullptr;
  // GetDevice adds a reference to the device, which is released at the end.
  if (FAILED(XC_FAILED_REPORT(pTexture->GetDevice(&pDevice))) || !pDevice) return E_FAIL;
  // Zeroed so that a failed GetLevelDesc gives a quad of size 0 instead of one built from garbage.
  D3DSURFACE_DESC Desc{};
  XC_FAILED_REPORT(pTexture->GetLevelDesc(0, &Desc));
  const float w = static_cast<float>(Desc.Width);
  const float h = static_cast<float>(Desc.Height);
  // Screen pixels with rhw 1, in strip order top-left, top-right, bottom-left, bottom-right, which
  // makes two triangles covering the whole texture.
  const XS_VertexRHW aVertices[4] = {{0.0f, 0.0f, 0.0f, 1.0f, 0xFFFFFFFF, 0.0f, 0.0f},
                                     {w, 0.0f, 0.0f, 1.0f, 0xFFFFFFFF, 1.0f, 0.0f},
                                     {0.0f, h, 0.0f, 1.0f, 0xFFFFFFFF, 0.0f, 1.0f},
                                     {w, h, 0.0f, 1.0f, 0xFFFFFFFF, 1.0f, 1.0f}};
  // Depth testing and writing are off so the quad draws over the scene and leaves the depth buffer
  // untouched.
  XC_FAILED_REPORT(pDevice->SetRenderState(D3DRS_ZWRITEENABLE, FALSE));
  XC_FAILED_REPORT(pDevice->SetRenderState(D3DRS_ZENABLE, FALSE));
  XC_FAILED_REPORT(pDevice->SetTexture(0, pTexture));
  XC_FAILED_REPORT(pDevice->SetFVF(kVertexRHWFVF));
  XC_FAILED_REPORT(pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, aVertices, sizeof(XS_VertexRHW)));
  // Both are turned back on afterwards, not restored, so a caller that had them off finds them on.
  XC_FAILED_REPORT(pDevice->SetRenderState(D3DRS_ZWRITEENABLE, TRUE));
  XC_FAILED_REPORT(pDevice->SetRenderState(D3DRS_ZENABLE, TRUE));
  pDevice->Release();
  return S_OK;
}
