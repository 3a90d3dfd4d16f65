/*
 * Draws one textured quad with the font module's word vertices. Each render state it needs is
 * read, set, used for the draw and written back, along with stage 0's second colour and alpha
 * arguments. The texture factor carries dwColor into both of those arguments.
 */
#include "Code/Demo/XC_DemoQuad.h"

#include "GameProgram/Resource/Font/XI_Word.h"

namespace {

struct XS_SavedRenderState {
  D3DRENDERSTATETYPE eState;
  DWORD dwValue;
  DWORD dwSaved;
};

}  // namespace

HRESULT XC_DemoQuad::Draw(IDirect3DDevice9* pDevice, const D3DXMATRIX& matWorld, IDirect3DTexture9* pTexture,
                          float fWidth, float fHeight, float fU0, float fV0, float fU1, float fV1, DWORD dwColor) {
  XS_WordVertex Vertices[4];
  XI_Word::FillQuad(Vertices, fWidth, fHeight, fU0, fV0, fU1, fV1);
  XS_SavedRenderState States[] = {
      {D3DRS_LIGHTING, FALSE, 0},          {D3DRS_FOGENABLE, FALSE, 0},     {D3DRS_ZENABLE, FALSE, 0},
      {D3DRS_ALPHABLENDENABLE, TRUE, 0},   {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA, 0},
      {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA, 0}, {D3DRS_CULLMODE, D3DCULL_NONE, 0},
      {D3DRS_TEXTUREFACTOR, dwColor, 0},
  };
  for (XS_SavedRenderState& State : States) {
    // The old value is read before each set so the loop after the draw can put it back.
    pDevice->GetRenderState(State.eState, &State.dwSaved);
    pDevice->SetRenderState(State.eState, State.dwValue);
  }
  DWORD dwColorArg2 = 0, dwAlphaArg2 = 0;
  pDevice->GetTextureStageState(0, D3DTSS_COLORARG2, &dwColorArg2);
  pDevice->GetTextureStageState(0, D3DTSS_ALPHAARG2, &dwAlphaArg2);
  pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
  pDevice->SetTransform(D3DTS_WORLD, &matWorld);
  pDevice->SetTexture(0, pTexture);
  pDevice->SetFVF(XD_WordFVF);
  // Four vertices drawn as a triangle strip make the two triangles of the quad.
  const HRESULT hr = pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, Vertices, sizeof(XS_WordVertex));
  pDevice->SetTexture(0, nullptr);
  pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, dwColorArg2);
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, dwAlphaArg2);
  for (const XS_SavedRenderState& State : States) pDevice->SetRenderState(State.eState, State.dwSaved);
  // The draw's result is returned only after every state is restored, even when the draw fails.
  return hr;
}
