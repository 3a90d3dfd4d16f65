/*
 * Lays a string out as a row of font words. SetText asks the font for each character's word and
 * keeps the words it gets. Draw renders them left to right from the object's origin, each word
 * shifted by the widths of the words before it.
 */
#include "Code/Demo/XC_DemoText.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Resource/Font/XI_D3DFont.h"
#include "GameProgram/Resource/Font/XI_Word.h"

XC_DemoText::XC_DemoText() {
  // The glyphs are white with their coverage as alpha: the colour comes from the texture factor.
  XC_SetDirectState* pStates = GetSetDirectStateObj();
  pStates->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  pStates->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  pStates->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  pStates->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  pStates->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
  pStates->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
  // Writes the default colour into the texture factor so the glyphs draw in that colour before any
  // SetColor call.
  SetColor(GetColor());
}

XC_DemoText::~XC_DemoText() { ReleaseWords(); }

void XC_DemoText::ReleaseWords() {
  for (XI_Word* pWord : m_Words) pWord->Release();
  m_Words.clear();
}

HRESULT XC_DemoText::SetText(XI_D3DFont* pFont, const char* szText) {
  ReleaseWords();
  SetRenderable(FALSE);
  if (!XC_ASSERT(pFont) || !XC_ASSERT(szText)) return E_FAIL;
  for (const char* p = szText; *p;) {
    DWORD dwBytes = 0;
    XI_Word* pWord = pFont->GetWord(p, &dwBytes);
    // A character the font has no word for is skipped, but its bytes still advance the pointer.
    if (pWord) m_Words.push_back(pWord);
    // A lead byte cut off by the end of the text is one byte long.
    p += dwBytes == 2 && !p[1] ? 1 : dwBytes;
  }
  // The text stays unrenderable when no character gave a word.
  SetRenderable(!m_Words.empty());
  return S_OK;
}

void XC_DemoText::SetColor(DWORD dwColor) {
  XC_RenderingObject::SetColor(dwColor);
  GetSetDirectStateObj()->SetRenderState(D3DRS_TEXTUREFACTOR, dwColor);
}

void XC_DemoText::Draw() {
  float fX = 0.0f;
  for (XI_Word* pWord : m_Words) {
    D3DXMATRIX matOffset, matWorld;
    D3DXMatrixTranslation(&matOffset, fX, 0.0f, 0.0f);
    matWorld = matOffset * *GetWorldMatrix();
    XC_FAILED_REPORT(pWord->Render( &matWorld ));
    fX += pWord->GetWidth();
  }
}
