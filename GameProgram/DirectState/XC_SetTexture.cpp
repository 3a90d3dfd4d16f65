/*
 * Keeps one stage's texture for a block, referenced for the item's lifetime; Apply binds it, and
 * Restore empties the stage rather than asking the predecessor.
 */
#include "GameProgram/DirectState/XC_SetTexture.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Resource/XC_Texture.h"

XC_SetTexture::XC_SetTexture(DWORD dwStage, XC_Texture* pTextureObj) : m_dwStage(dwStage), m_pTextureObj(nullptr) {
  SetTextureObj(pTextureObj);
}

XC_SetTexture::~XC_SetTexture() { SetTextureObj(nullptr); }

void XC_SetTexture::SetTextureObj(XC_Texture* pTextureObj) {
  // Taking the new reference before releasing the old means re-setting the held texture never
  // drops its count to zero midway.
  if (pTextureObj) pTextureObj->AddRef();
  if (m_pTextureObj) m_pTextureObj->Release();
  m_pTextureObj = pTextureObj;
}

HRESULT XC_SetTexture::Apply() {
  if (!XC_ASSERT(m_pTextureObj) || !GetDevice()) return E_FAIL;
  if (!XC_ASSERT(((HRESULT)0x00000000L) == g_pVar->g_pD3DDevice->SetTexture( m_dwStage , m_pTextureObj->GetTexture() ))) {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT XC_SetTexture::Restore(XI_DirectState*) {
  IDirect3DDevice9* pDevice = GetDevice();
  return pDevice ? pDevice->SetTexture(m_dwStage, nullptr) : E_FAIL;
}
