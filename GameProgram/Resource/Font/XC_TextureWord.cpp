#include "GameProgram/Resource/Font/XC_TextureWord.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Resource/XC_Texture.h"

XC_TextureWord::XC_TextureWord() : m_pTextureObj(nullptr) {}

XC_TextureWord::~XC_TextureWord() {
  if (m_pTextureObj) m_pTextureObj->Release();
}

HRESULT XC_TextureWord::SetTexture(XC_Texture* pTextureObj) {
  if (!XC_ASSERT(pTextureObj)) return E_FAIL;
  pTextureObj->AddRef();
  if (m_pTextureObj) m_pTextureObj->Release();
  m_pTextureObj = pTextureObj;
  SetWidth(m_pTextureObj->GetImageWidth());
  SetHeight(m_pTextureObj->GetImageHeight());
  return S_OK;
}

HRESULT XC_TextureWord::Render(const D3DXMATRIX* pWorldMatrix) {
  if (!XC_ASSERT(m_pTextureObj) || !pWorldMatrix) return E_FAIL;
  // The picture is drawn centred on its origin at its own size; the word's origin is its
  // lower-left corner and a size given to the word stretches the picture to it.
  D3DXMATRIX matScaling, matWorld;
  D3DXMatrixScaling(&matScaling, m_fWidth / m_pTextureObj->GetImageWidth(), m_fHeight / m_pTextureObj->GetImageHeight(),
                    1.0f);
  D3DXMatrixTranslation(&matWorld, m_fWidth / 2.0f, m_fHeight / 2.0f, 0.0f);
  D3DXMatrixMultiply(&matWorld, &matScaling, &matWorld);
  D3DXMatrixMultiply(&matWorld, &matWorld, pWorldMatrix);
  m_pTextureObj->Render(matWorld);
  return S_OK;
}

DWORD XC_TextureWord::AddRef() { return AddOwnReference(); }

DWORD XC_TextureWord::GetRef() { return m_dwWordReferenceCount; }

void XC_TextureWord::Release() { ReleaseOwnReference(); }
