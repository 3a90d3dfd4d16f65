// A word of a bitmap font: a cell of the font's glyph texture and a vertex buffer of its own.
#pragma once

#include "GameProgram/Resource/Font/XI_Word.h"

class XC_Word_Fon : public XI_Word {
public:
  // The texture stays the font's; the buffer becomes the word's.
  XC_Word_Fon(IDirect3DTexture9* pTexture, IDirect3DVertexBuffer9* pVertexBuffer);
  ~XC_Word_Fon() override;

  HRESULT Render(const D3DXMATRIX* pWorldMatrix) override;

  IDirect3DTexture9* GetTexture() { return m_pTexture; }

private:
  IDirect3DTexture9* m_pTexture;
  IDirect3DVertexBuffer9* m_pVertexBuffer;
};
