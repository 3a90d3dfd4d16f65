/*
 * Draws a gauge from two 2D textures. The background is drawn with alpha blending, and the blend
 * states are then returned to their tracked values. The foreground is drawn with an alpha
 * reference that SetPercentage derives from the fill, so the part drawn follows the percentage.
 * Textures given by name go through SetTextureByName, which fetches them from the 2D texture
 * manager, passes them to a setter through a member-function pointer and releases the lookup
 * reference. Only the foreground decides whether the bar is renderable.
 */
#include "GameProgram/RenderingObject/XC_RenderPercentageBar.h"

#include <algorithm>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/RenderingObject/XC_ColorTint.h"
#include "GameProgram/Resource/XC_2DTextureManager.h"

XC_RenderPercentageBar::XC_RenderPercentageBar()
    : m_fPercentage(1.0f), m_dwAlphaRef(1), m_pForegroundTextureObj(nullptr), m_pBackgroundTextureObj(nullptr) {}

XC_RenderPercentageBar::~XC_RenderPercentageBar() {
  HoldReference<XC_2DTexture>(&m_pForegroundTextureObj, nullptr);
  HoldReference<XC_2DTexture>(&m_pBackgroundTextureObj, nullptr);
}

HRESULT XC_RenderPercentageBar::AnalyzeDataFromNode(XC_TextNode* pTNode) {
  if (FAILED(XC_RenderingObject::AnalyzeDataFromNode(pTNode))) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  const char* szTextureName = pTNode->GetLeafStr("Background", nullptr);
  if (XC_ASSERT(szTextureName)) {
    // A missing key is reported and leaves that layer unset; the load still succeeds.
    SetTextureByName(szTextureName, &XC_RenderPercentageBar::SetBackgroundTextureObj,
                     "SetBackgroundTextureObj( szTextureName )");
  }
  szTextureName = pTNode->GetLeafStr("Foreground", nullptr);
  if (XC_ASSERT(szTextureName)) {
    SetTextureByName(szTextureName, &XC_RenderPercentageBar::SetForegroundTextureObj,
                     "SetForegroundTextureObj( szTextureName )");
  }
  return S_OK;
}

void XC_RenderPercentageBar::Draw() {
  IDirect3DDevice9* pDevice = g_pVar->g_pD3DDevice;
  // The tint lives for the whole draw, so both layers are drawn under the object's colour.
  XC_ColorTint Tint(GetColor());
  if (m_pBackgroundTextureObj) {
    pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    m_pBackgroundTextureObj->Render(*GetWorldMatrix());
    // The three blend states go back to the values the shared state object tracks, so later
    // objects don't inherit the gauge's blending.
    g_pActiveDirectStateObj->ApplyRenderState(D3DRS_ALPHABLENDENABLE);
    g_pActiveDirectStateObj->ApplyRenderState(D3DRS_SRCBLEND);
    g_pActiveDirectStateObj->ApplyRenderState(D3DRS_DESTBLEND);
  }
  if (m_pForegroundTextureObj) {
    // Only this reference changes between draws; the other foreground states are the ones already
    // current.
    pDevice->SetRenderState(D3DRS_ALPHAREF, m_dwAlphaRef);
    m_pForegroundTextureObj->Render(*GetWorldMatrix());
    g_pActiveDirectStateObj->ApplyRenderState(D3DRS_ALPHAREF);
  }
}

HRESULT XC_RenderPercentageBar::SetForegroundTexture(const char* szForegroundTextureName) {
  if (!XC_ASSERT(szForegroundTextureName)) return E_FAIL;
  return SetTextureByName(szForegroundTextureName, &XC_RenderPercentageBar::SetForegroundTextureObj,
                          "SetForegroundTextureObj( pTextureObj )");
}

HRESULT XC_RenderPercentageBar::SetForegroundTextureObj(XC_2DTexture* pTextureObj) {
  HoldReference(&m_pForegroundTextureObj, pTextureObj);
  SetRenderable(m_pForegroundTextureObj != nullptr);
  return S_OK;
}

HRESULT XC_RenderPercentageBar::SetBackgroundTexture(const char* szTextureName) {
  if (!XC_ASSERT(szTextureName)) return E_FAIL;
  return SetTextureByName(szTextureName, &XC_RenderPercentageBar::SetBackgroundTextureObj,
                          "SetBackgroundTextureObj( pTextureObj )");
}

// The foreground alone decides whether there is anything to draw.
HRESULT XC_RenderPercentageBar::SetBackgroundTextureObj(XC_2DTexture* pTextureObj) {
  HoldReference(&m_pBackgroundTextureObj, pTextureObj);
  SetRenderable(m_pForegroundTextureObj != nullptr);
  return S_OK;
}

// Full passes the lowest reference, 1; empty needs 255, which only opaque texels pass.
void XC_RenderPercentageBar::SetPercentage(float f) {
  m_fPercentage = f;
  const float fFill = std::clamp(f, 0.0f, 1.0f);
  // For example, 0.5 gives 255 − 127 = 128, 0 gives 255, and 1.7 clamps to 1 and gives 0.
  const int nAlphaRef = 255 - static_cast<int>(255.0f * fFill);
  // A full bar would give 0, which is raised to 1, the lowest reference used.
  m_dwAlphaRef = nAlphaRef == 0 ? 1 : static_cast<DWORD>(nAlphaRef);
}

HRESULT XC_RenderPercentageBar::SetTextureByName(const char* szName, ObjectSetter pfnSet, const char* szStatement) {
  if (!XC_ASSERT(g_p2DTextureManager)) return E_FAIL;
  XC_2DTexture* pTextureObj = g_p2DTextureManager->Get2DTexture(szName);
  if (!XC_ASSERT(pTextureObj)) return E_FAIL;
  // Calling through the member pointer still reaches overrides of the virtual setters.
  const HRESULT hr = (this->*pfnSet)(pTextureObj);
  if (FAILED(hr)) {
    XC_REPORT(Com_FormatString("( %s ) failed , hr = %x ", szStatement, static_cast<unsigned int>(hr)));
  }
  // The lookup reference is let go whether the setter succeeded or not; the setter holds its own.
  pTextureObj->Release();
  return hr;
}
