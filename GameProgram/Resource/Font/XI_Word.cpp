/*
 * Keeps a word's size and the self-deleting reference count used by words that live outside a
 * font. It also builds and draws the textured quad that every kind of word uses: FillQuad writes
 * the four vertices into a locked buffer, and DrawQuad sets the device state and draws them as a
 * strip.
 */
#include "GameProgram/Resource/Font/XI_Word.h"

#include "GameProgram/Common/XC_ErrorReport.h"

// The count starts at 1, the reference of whoever created the word.
XI_Word::XI_Word() : m_fWidth(0.0f), m_fHeight(0.0f), m_dwWordReferenceCount(1) {}

float XI_Word::GetWidth() {
  XC_ASSERT(m_fWidth > 0.0f);
  return m_fWidth;
}

float XI_Word::GetHeight() {
  XC_ASSERT(m_fHeight > 0.0f);
  return m_fHeight;
}

void XI_Word::SetWidth(float fWidth) {
  XC_ASSERT(fWidth > 0.0f);
  m_fWidth = fWidth;
}

void XI_Word::SetHeight(float fHeight) {
  XC_ASSERT(fHeight > 0.0f);
  m_fHeight = fHeight;
}

DWORD XI_Word::AddOwnReference() { return ++m_dwWordReferenceCount; }

void XI_Word::ReleaseOwnReference() {
  // A count already at 0 is only reported, so an extra release never deletes the word a second
  // time.
  if (m_dwWordReferenceCount == 0) {
    XC_REPORT(Com_FormatString("( %s ) failed", "m_dwReferenceCount > 0"));
    return;
  }
  // The word must have been made with new, and the caller must not touch it after the last
  // release.
  if (--m_dwWordReferenceCount == 0) delete this;
}

void XI_Word::FillQuad(XS_WordVertex* pVertices, float fWidth, float fHeight, float fU0, float fV0, float fU1,
                       float fV1) {
  // Top-left takes U0,V0 and bottom-right takes U1,V1, so the texture stands upright with y up;
  // for W 8 and H 16 the corners are (0,16), (8,16), (0,0) and (8,0).
  pVertices[0] = {0.0f, fHeight, 0.0f, fU0, fV0};
  pVertices[1] = {fWidth, fHeight, 0.0f, fU1, fV0};
  pVertices[2] = {0.0f, 0.0f, 0.0f, fU0, fV1};
  pVertices[3] = {fWidth, 0.0f, 0.0f, fU1, fV1};
}

HRESULT XI_Word::DrawQuad(IDirect3DDevice9* pDevice, const D3DXMATRIX* pWorldMatrix, IDirect3DTexture9* pTexture,
                          IDirect3DVertexBuffer9* pVertexBuffer) {
  if (!XC_ASSERT(pDevice)) return E_FAIL;
  // The world transform, texture stage 0, stream 0 and the FVF stay set for whatever is drawn
  // next.
  pDevice->SetTransform(D3DTS_WORLD, pWorldMatrix);
  pDevice->SetTexture(0, pTexture);
  pDevice->SetStreamSource(0, pVertexBuffer, 0, sizeof(XS_WordVertex));
  pDevice->SetFVF(XD_WordFVF);
  // The four strip vertices make two triangles.
  return pDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
}
