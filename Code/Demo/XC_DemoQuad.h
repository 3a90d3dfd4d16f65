// Draws one textured quad of the demonstration's screen pictures: blended by the texture's alpha,
// tinted by a colour, without light, fog or depth test; every state it changes is put back.
#pragma once

#include "Platform/D3D9.h"
#include "Platform/D3DX9Math.h"

class XC_DemoQuad {
public:
  // The quad spans fWidth x fHeight from its lower-left corner at the world matrix's origin.
  static HRESULT Draw(IDirect3DDevice9* pDevice, const D3DXMATRIX& matWorld, IDirect3DTexture9* pTexture,
                      float fWidth, float fHeight, float fU0, float fV0, float fU1, float fV1, DWORD dwColor);
};
