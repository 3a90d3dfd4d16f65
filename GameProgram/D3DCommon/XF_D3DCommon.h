// The engine's free functions for 3-D math and device chores: points, distances, angles,
// ray-triangle hits, random vectors and colours, material tinting, the back buffer saved as a
// BMP file (to memory or to a file), one texel read from a texture, and a texture drawn on screen.
#pragma once

#include <bit>

#include "Platform/Direct3D9/D3D9.h"
#include "Platform/D3DX/D3DX9Buffer.h"
#include "Platform/D3DX/D3DX9Math.h"

// (x, y, z, 1) times the matrix, first three columns, no divide by w.
D3DXVECTOR3 XF_TransformPoint(D3DXVECTOR3 vPoint, D3DXMATRIX matTransform);
// A float render state (fog range, point size) is set as its bits.
inline DWORD XF_FloatBits(float f) { return std::bit_cast<DWORD>(f); }
inline D3DXVECTOR3 XF_Normalized(const D3DXVECTOR3& v) {
  D3DXVECTOR3 n;
  D3DXVec3Normalize(&n, &v);
  return n;
}
float XF_Distance(D3DXVECTOR3 vA, D3DXVECTOR3 vB);
// Radians; zero-length vectors have no defined result.
float XF_AngleBetweenVectors(D3DXVECTOR3 vA, D3DXVECTOR3 vB);
// Every component within 0.001.
bool XF_AreVectorsEqual(D3DXVECTOR3 vA, D3DXVECTOR3 vB);
D3DXVECTOR3* XF_QuaternionToEuler(D3DXVECTOR3* pOut, const D3DXQUATERNION* pQuaternion);
// A hit on the triangle's front or back; the distance and barycentric u, v where they are asked for.
bool XF_IntersectTriangle(const D3DXVECTOR3& vOrigin, const D3DXVECTOR3& vDirection, const D3DXVECTOR3& vA,
                          const D3DXVECTOR3& vB, const D3DXVECTOR3& vC, float* pfDistance, float* pfU, float* pfV);
D3DXVECTOR3* XF_RandomVector(D3DXVECTOR3* pOut, D3DXVECTOR3 vA, D3DXVECTOR3 vB);
D3DXCOLOR* XF_RandomColorValue(D3DXCOLOR* pOut, D3DXCOLOR ColorA, D3DXCOLOR ColorB);
// Diffuse, ambient and emissive times the colour's channels / 255; specular and power stay.
void XF_ModulateMaterial(D3DMATERIAL9* pMaterial, DWORD dwColor);

// The back buffer as an in-memory BMP file.  Format 0 is the back buffer's own; sizes below 1
// are the back buffer's (a different size scales the picture).
HRESULT XF_SaveBackBufferToFileMemory(LPDIRECT3DDEVICE9 pD3DDevice, LPD3DXBUFFER* ppBuffer, D3DFORMAT Format,
                                      int iWidth, int iHeight);
HRESULT XF_SaveBackBufferToFile(LPDIRECT3DDEVICE9 pD3DDevice, const char* szFileName, D3DFORMAT Format, int iWidth,
                                int iHeight);
// The texel at (fU, fV) of level 0 as A8R8G8B8, for A8R8G8B8, A1R5G5B5 and A4R4G4B4 textures.
HRESULT XF_GetPixelColorFromTexture(LPDIRECT3DTEXTURE9 pTexture, float fU, float fV, DWORD* pdwColor);
// The texture at its own size in the top-left corner of the screen.
HRESULT XF_RenderTextureRHW(LPDIRECT3DTEXTURE9 pTexture);
