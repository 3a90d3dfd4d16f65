/*
 * Draws one texture, fetched by name from the texture manager, in the world matrix under the
 * object's colour tint. It answers picking rays by hit-testing that texture's quad. The object
 * keeps its own reference to the texture and is renderable only while one is set. The static
 * registration lets the type factory build it.
 */
#include "GameProgram/RenderingObject/XC_RenderPic.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/RenderingObject/XC_ColorTint.h"
#include "GameProgram/RenderingObject/XC_RenderObjType.h"
#include "GameProgram/Resource/XC_TextureManager.h"

namespace {

// Built during static start-up, so the factory maps "pic" to this class.
const XC_RenderObjType<XC_RenderPic> g_RenderPicType("pic");

}  // namespace

XC_RenderPic::XC_RenderPic() : m_pTextureObj(nullptr) {}

XC_RenderPic::~XC_RenderPic() { HoldReference<XC_Texture>(&m_pTextureObj, nullptr); }

HRESULT XC_RenderPic::AnalyzeDataFromNode(XC_TextNode* pTNode) {
  if (FAILED(XC_RenderingObject::AnalyzeDataFromNode(pTNode))) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  const char* lpctstrGetStr = pTNode->GetLeafStr("TextureName", nullptr);
  // A missing name is reported; the load still succeeds and the picture stays unrenderable.
  if (XC_ASSERT(lpctstrGetStr)) SetTexture(lpctstrGetStr);
  return S_OK;
}

void XC_RenderPic::Draw() {
  if (!XC_ASSERT(m_pTextureObj)) return;
  XC_ColorTint Tint(GetColor());
  m_pTextureObj->Render(*GetWorldMatrix());
}

BOOL XC_RenderPic::Pick(const D3DXVECTOR3* pRayOrigin, const D3DXVECTOR3* pRayDirection, float* pfDistance) {
  if (!m_pTextureObj || !XC_ASSERT(pRayOrigin) || !XC_ASSERT(pRayDirection) || !XC_ASSERT(pfDistance)) return FALSE;
  // Only a HitTest result of exactly 1 counts as a hit.
  return m_pTextureObj->HitTest(*pRayOrigin, *pRayDirection, *GetWorldMatrix(), FALSE, pfDistance) == 1;
}

HRESULT XC_RenderPic::SetTexture(const char* szTextureName) {
  if (!XC_ASSERT(szTextureName) || !XC_ASSERT(g_pTextureManager)) return E_FAIL;
  XC_Texture* pTextureObj = g_pTextureManager->GetTexture(szTextureName);
  if (!XC_ASSERT(pTextureObj)) return E_FAIL;
  const HRESULT hr = XC_FAILED_REPORT(SetTextureObj( pTextureObj ));
  // The reference from the lookup is let go; SetTextureObj holds its own.
  pTextureObj->Release();
  return hr;
}

HRESULT XC_RenderPic::SetTextureObj(XC_Texture* pTextureObj) {
  HoldReference(&m_pTextureObj, pTextureObj);
  SetRenderable(pTextureObj != nullptr);
  return S_OK;
}

HRESULT XC_RenderPic::GetTextureObj(XC_Texture** ppTextureObj) {
  if (!m_pTextureObj || !XC_ASSERT(ppTextureObj)) return E_FAIL;
  // The caller gets its own reference and must release it.
  m_pTextureObj->AddRef();
  *ppTextureObj = m_pTextureObj;
  return S_OK;
}
