// One character on screen: a small textured quad whose origin is its lower-left corner, y up.
#pragma once

#include "GameProgram/Resource/XC_ResourceManager.h"
#include "Platform/Direct3D9/D3D9.h"
#include "Platform/D3DX/D3DX9Math.h"

// A word's vertex: position, then one texture-coordinate pair.
struct XS_WordVertex {
  float x, y, z;
  float u, v;
};
constexpr DWORD XD_WordFVF = D3DFVF_XYZ | D3DFVF_TEX1;

class XI_Word : public XC_Resource {
public:
  XI_Word();

  // The size in pixels; a size not above 0 is reported and still given or kept.
  virtual float GetWidth();
  virtual float GetHeight();
  virtual void SetWidth(float fWidth);
  virtual void SetHeight(float fHeight);
  virtual HRESULT Render(const D3DXMATRIX* pWorldMatrix) = 0;

  // The four corners (W and H the word's size) as a two-triangle strip.
  static void FillQuad(XS_WordVertex* pVertices, float fWidth, float fHeight, float fU0, float fV0, float fU1,
                       float fV1);
  // Draws a quad of one texture with the world matrix.
  static HRESULT DrawQuad(IDirect3DDevice9* pDevice, const D3DXMATRIX* pWorldMatrix, IDirect3DTexture9* pTexture,
                          IDirect3DVertexBuffer9* pVertexBuffer);

protected:
  // The counting of words that live outside a font: the last release deletes the word.
  DWORD AddOwnReference();
  void ReleaseOwnReference();

  float m_fWidth;
  float m_fHeight;
  // Of words that live outside a font.
  DWORD m_dwWordReferenceCount;
};
