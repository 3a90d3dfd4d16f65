#include "Code/Demo/XC_DemoText.h"

#include "Code/Demo/XC_DemoQuad.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFont.h"

XC_DemoText::XC_DemoText() : m_pDevice(nullptr), m_pFont(nullptr) {}

void XC_DemoText::SetText(IDirect3DDevice9* pDevice, JC_D3DFont* pFont, const char* szText) {
  m_pDevice = pDevice;
  m_pFont = pFont;
  m_strText = szText ? szText : "";
}

void XC_DemoText::Draw() {
  if (!m_pFont || !m_pDevice) return;
  float fX = 0.0f;
  for (size_t i = 0; i < m_strText.size();) {
    const unsigned char byLead = static_cast<unsigned char>(m_strText[i]);
    const DWORD dwBytes = byLead > 0x7F && i + 1 < m_strText.size() ? 2 : 1;
    XS_D3DFontWord Word = {};
    if (SUCCEEDED(XC_FAILED_REPORT(m_pFont->GetWord(m_strText.c_str() + i, dwBytes, &Word))) && Word.pTexture) {
      D3DXMATRIX matOffset, matWorld;
      D3DXMatrixTranslation(&matOffset, fX, 0.0f, 0.0f);
      matWorld = matOffset * *GetWorldMatrix();
      XC_DemoQuad::Draw(m_pDevice, matWorld, Word.pTexture, Word.fWidth, Word.fHeight, Word.fLeftU, Word.fTopV,
                        Word.fRightU, Word.fBottomV, GetColor());
      fX += Word.fWidth;
    }
    i += dwBytes;
  }
}
