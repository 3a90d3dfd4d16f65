/*
 * Render draws the cell through DrawQuad on the global device; the destructor releases only the
 * buffer and leaves the texture to the font.
 */
#include "GameProgram/Resource/Font/XC_Word_Fon.h"

#include "GameProgram/D3DCommon/XC_GlobalVariable.h"

XC_Word_Fon::XC_Word_Fon(IDirect3DTexture9* pTexture, IDirect3DVertexBuffer9* pVertexBuffer)
    : m_pTexture(pTexture), m_pVertexBuffer(pVertexBuffer) {}

XC_Word_Fon::~XC_Word_Fon() {
  if (m_pVertexBuffer) m_pVertexBuffer->Release();
}

HRESULT XC_Word_Fon::Render(const D3DXMATRIX* pWorldMatrix) {
  return DrawQuad(g_pVar->g_pD3DDevice, pWorldMatrix, m_pTexture, m_pVertexBuffer);
}
