/*
 * Draws one texture as a panorama that scrolls sideways with the world camera's yaw.
 * AnalyzeDataFromNode reads the shared keys, fetches the texture by name and passes it to
 * SetTextureObj, which holds its own reference and makes the object renderable only while a
 * texture is set. Draw sets a texture-coordinate offset from the yaw and the rotate speed, renders
 * the texture in the world matrix, then puts the texture transform state back. The static
 * registration lets the type factory build this class.
 */
#include "GameProgram/RenderingObject/XC_RenderBackground.h"

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/RenderingObject/XC_RenderObjType.h"
#include "GameProgram/Resource/XC_TextureManager.h"

namespace {

// Built during static start-up, so the factory maps "background" to this class before any node is
// read.
const XC_RenderObjType<XC_RenderBackground> g_RenderBackgroundType("background");

}  // namespace

XC_RenderBackground::XC_RenderBackground() : m_pTextureObj(nullptr), m_fRotateSpeed(1.0f) {}

XC_RenderBackground::~XC_RenderBackground() { HoldReference<XC_Texture>(&m_pTextureObj, nullptr); }

HRESULT XC_RenderBackground::AnalyzeDataFromNode(XC_TextNode* pTNode) {
  if (FAILED(XC_RenderingObject::AnalyzeDataFromNode(pTNode))) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  const char* lpctstrGetStr = pTNode->GetLeafStr("TextureName", nullptr);
  if (XC_ASSERT(lpctstrGetStr) && XC_ASSERT(g_pTextureManager)) {
    XC_Texture* pTextureObj = g_pTextureManager->GetTexture(lpctstrGetStr);
    if (XC_ASSERT(pTextureObj)) {
      XC_FAILED_REPORT(SetTextureObj( pTextureObj ));
      // The reference from the manager's lookup is let go here; SetTextureObj has taken its own.
      pTextureObj->Release();
    }
  }
  // A node without the key gets a speed of 1.
  SetRotateSpeed(pTNode->GetLeafFloat("fRotateSpeed", 1.0f));
  return S_OK;
}

// Half a turn of the camera scrolls one texture width at speed 1.
void XC_RenderBackground::Draw() {
  XC_EnvironmentOfRender* pEnvironment = GetEnvironmentOfRender();
  if (!XC_ASSERT(pEnvironment) || !XC_ASSERT(pEnvironment->GetWorldCameraMan())) return;
  const float fYaw = pEnvironment->GetWorldCameraMan()->GetCurrentCameraData()->fYaw;
  IDirect3DDevice9* pDevice = g_pVar->g_pD3DDevice;
  D3DXMATRIX matScroll = g_pVar->g_matIdentity;
  // Only the horizontal offset changes. For example, a yaw of π/2 at speed 1 gives 0.5, which
  // shifts the texture by half its width. A speed of 2 would double that to one full width.
  matScroll._31 = fYaw / 3.1415927f * m_fRotateSpeed;
  // With two coordinates passed through the matrix, its third row acts as the 2D translation,
  // which is why the offset goes in _31.
  pDevice->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
  pDevice->SetTransform(D3DTS_TEXTURE0, &matScroll);
  if (XC_ASSERT(m_pTextureObj)) m_pTextureObj->Render(*GetWorldMatrix());
  // Both the stage flag and the transform are put back, so later objects are not drawn with the
  // scroll.
  g_pActiveDirectStateObj->ApplyTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS);
  pDevice->SetTransform(D3DTS_TEXTURE0, &g_pVar->g_matIdentity);
}

HRESULT XC_RenderBackground::SetTextureObj(XC_Texture* pTextureObj) {
  HoldReference(&m_pTextureObj, pTextureObj);
  // Null clears the texture and also takes the object out of drawing.
  SetRenderable(pTextureObj != nullptr);
  return S_OK;
}

HRESULT XC_RenderBackground::GetTextureObj(XC_Texture** ppTextureObj) {
  if (!m_pTextureObj || !XC_ASSERT(ppTextureObj)) return E_FAIL;
  *ppTextureObj = m_pTextureObj;
  return S_OK;
}

void XC_RenderBackground::SetRotateSpeed(float fRotateSpeed) { m_fRotateSpeed = fRotateSpeed; }

float XC_RenderBackground::GetRotateSpeed() { return m_fRotateSpeed; }
