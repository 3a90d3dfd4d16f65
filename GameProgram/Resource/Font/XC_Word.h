// A word drawn by the system font: a texture and a vertex buffer of its own.
#pragma once

#include "GameProgram/Resource/Font/XI_Word.h"

class XC_Word : public XI_Word {
public:
  // Takes over the texture and the buffer.
  XC_Word(IDirect3DDevice9* pD3DDevice, IDirect3DTexture9* pTexture, IDirect3DVertexBuffer9* pVertexBuffer);
  ~XC_Word() override;

  HRESULT Render(const D3DXMATRIX* pWorldMatrix) override;

  IDirect3DTexture9* GetTexture() { return m_pTexture; }

private:
  IDirect3DDevice9* m_pD3DDevice;
  IDirect3DTexture9* m_pTexture;
  IDirect3DVertexBuffer9* m_pVertexBuffer;
};
