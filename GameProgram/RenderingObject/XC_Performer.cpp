/*
 * Shows a figure from two animations loaded per surface name, A and B, and picks by camera angle
 * which one plays and whether it is mirrored. AnalyzeDataFromNode loads both through SetSurface.
 * Each visibility test in IsInFrustum works out the view quadrant from the figure's and the
 * camera's yaw, and ApplyViewDirection switches animation only when that quadrant changes.
 * BuildWorldMatrix strips yaw, and page messages come from A.
 */
#include "GameProgram/RenderingObject/XC_Performer.h"

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/D3DCommon/XF_D3DCommon.h"
#include "GameProgram/RenderingObject/XC_RenderObjType.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "GameProgram/Resource/XC_AnimationObject.h"
#include "GameProgram/Resource/XC_AnimationPage.h"

namespace {

const XC_RenderObjType<XC_Performer> g_PerformerType("performer");

// The yaw of each facing direction.
constexpr float XD_DirectionYaw[4] = {0.0f, D3DX_PI / 2.0f, D3DX_PI, D3DX_PI * 1.5f};
// No view chosen yet: the next visibility test chooses one.
constexpr DWORD XD_NoView = 99;

// Which animation and mirror show the figure from each view quadrant.
struct XS_View {
  bool bUseB;
  BOOL bMirror;
};
// Quadrants 0 and 3 play B, and 1 and 2 play A; 0 and 1 are mirrored, so each animation covers two
// quadrants, once flipped.
constexpr XS_View XD_Views[4] = {{true, TRUE}, {false, TRUE}, {false, FALSE}, {true, FALSE}};

XC_AnimationObject* LoadView(const char* szFormat, const char* szSurfaceName) {
  // Surface "hero" with "%sA.ant" gives "heroA.ant"; a failed format yields null without a lookup.
  const char* szFileName = Com_FormatString(szFormat, szSurfaceName);
  return szFileName ? g_pAnimationManager->GetAnimationObject(szFileName) : nullptr;
}

}  // namespace

XC_Performer::XC_Performer()
    : m_dwSaveDirection(0),
      m_pAniObj_A(nullptr),
      m_pAniObj_B(nullptr),
      m_dwDirection(0),
      m_dwAppliedViewDirection(0),
      m_dwViewDirection(XD_NoView) {
  SetBillboardingEnable(1);
  SetApproachCameraDistance(0.6f);
  SetUseRatioOfPic(1);
}

XC_Performer::~XC_Performer() { ReleaseSurface(); }

void XC_Performer::ReleaseSurface() {
  if (m_pAniObj_A) m_pAniObj_A->Release();
  if (m_pAniObj_B) m_pAniObj_B->Release();
  m_pAniObj_A = nullptr;
  m_pAniObj_B = nullptr;
}

HRESULT XC_Performer::CopyPerformer(XC_Performer* pSource) {
  // Both source animations are required; CopyRenderAnimation runs before ReleaseSurface, so if it
  // fails, this object keeps its own surface.
  if (!pSource || !pSource->m_pAniObj_A || !pSource->m_pAniObj_B) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  if (FAILED(CopyRenderAnimation(pSource))) return E_FAIL;
  ReleaseSurface();
  m_pAniObj_A = pSource->m_pAniObj_A;
  m_pAniObj_B = pSource->m_pAniObj_B;
  m_pAniObj_A->AddRef();
  m_pAniObj_B->AddRef();
  m_dwDirection = pSource->m_dwDirection;
  m_dwAppliedViewDirection = pSource->m_dwAppliedViewDirection;
  m_dwSaveDirection = pSource->m_dwSaveDirection;
  m_dwViewDirection = pSource->m_dwViewDirection;
  return S_OK;
}

BOOL XC_Performer::SetSurface(const char* szSurfaceName) {
  ReleaseSurface();
  if (!XC_ASSERT(szSurfaceName) || !XC_ASSERT(g_pAnimationManager)) return FALSE;
  XC_AnimationObject* pAniObj_A = LoadView("%sA.ant", szSurfaceName);
  XC_AnimationObject* pAniObj_B = LoadView("%sB.ant", szSurfaceName);
  if (!XC_ASSERT(pAniObj_A) || !XC_ASSERT(pAniObj_B)) {
    if (pAniObj_A) pAniObj_A->Release();
    if (pAniObj_B) pAniObj_B->Release();
    return FALSE;
  }
  if (pAniObj_A->GetPageCount() != pAniObj_B->GetPageCount()) {
    XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", "pAniObj_A->GetPageCount() == pAniObj_B->GetPageCount()",
                               Com_FormatString("動畫張數不一 %.100sA.ant %.100sB.ant", szSurfaceName, szSurfaceName)));
  }
  m_pAniObj_A = pAniObj_A;
  m_pAniObj_B = pAniObj_B;
  // Set to the marker, so the next ApplyViewDirection with any value from 0 to 3 switches
  // animation and mirror.
  m_dwAppliedViewDirection = XD_NoView;
  SetCurrentPage(0);
  return SUCCEEDED(SetAnimationObject(m_pAniObj_A, 1));
}

void XC_Performer::SetDirection(DWORD dwDirection) {
  m_dwDirection = dwDirection;
  // Out-of-range directions keep the raw value in m_dwDirection but face yaw 0; direction 2 faces
  // π.
  SetRotationY(dwDirection < 4 ? XD_DirectionYaw[dwDirection] : 0.0f);
}

DWORD XC_Performer::GetDirection() {
  D3DXVECTOR3 vRotation;
  // Read from the world rotation rather than m_dwDirection, so it need not match what SetDirection
  // stored.
  return static_cast<DWORD>(Com_AngleToQuadrant(GetWorldRotation(&vRotation)->y));
}

DWORD XC_Performer::GetViewQuadrant(float fOwnYaw, float fCameraYaw) {
  // The π/4 added to the camera yaw shifts every quadrant boundary by 45 degrees relative to the
  // camera.
  return static_cast<DWORD>(Com_AngleToQuadrant(fOwnYaw - (fCameraYaw + D3DX_PI / 4.0f)));
}

void XC_Performer::ApplyViewDirection(DWORD dwViewDirection) {
  if (dwViewDirection == m_dwAppliedViewDirection) return;
  // Recorded before the range check, so an out-of-range value is reported once and then ignored
  // until the quadrant changes.
  m_dwAppliedViewDirection = dwViewDirection;
  if (dwViewDirection >= 4) {
    XC_REPORT("XC_Performer::Render()");
    return;
  }
  const XS_View& View = XD_Views[dwViewDirection];
  // The page and its time carry over to the other view.
  SetAnimationObject(View.bUseB ? m_pAniObj_B : m_pAniObj_A, 0);
  SetMirror(View.bMirror);
}

BOOL XC_Performer::IsInFrustum(XC_Frustum* pFrustum) {
  if (!XC_ASSERT(m_pAniObj_A) || !XC_ASSERT(m_pAniObj_B)) return FALSE;
  XC_CameraMan* pCameraMan = GetCameraMan();
  if (!XC_ASSERT(pCameraMan)) return FALSE;
  D3DXVECTOR3 vRotation;
  // The view is chosen during the visibility test, so a figure that is never tested keeps its last
  // animation and mirror.
  m_dwViewDirection = GetViewQuadrant(GetWorldRotation(&vRotation)->y, pCameraMan->GetCurrentCameraData()->fYaw);
  ApplyViewDirection(m_dwViewDirection);
  return XC_RenderAnimation::IsInFrustum(pFrustum);
}

void XC_Performer::BuildWorldMatrix(const D3DXVECTOR3* pPosition, const D3DXQUATERNION* pQuaternion,
                                    const D3DXVECTOR3* pScale) {
  D3DXVECTOR3 vEuler;
  XF_QuaternionToEuler(&vEuler, pQuaternion);
  D3DXQUATERNION qNoYaw;
  // Rebuilt with yaw 0 and the original pitch and roll, so the drawn orientation never turns with
  // the figure's facing.
  D3DXQuaternionRotationYawPitchRoll(&qNoYaw, 0.0f, vEuler.x, vEuler.z);
  XC_RenderAnimation::BuildWorldMatrix(pPosition, &qNoYaw, pScale);
}

XC_RenderingObject* XC_Performer::Clone() {
  XC_Performer* pNewPerformer = new XC_Performer;
  // The new performer is returned even if the copy fails; the failure is only reported.
  XC_FAILED_REPORT(pNewPerformer->CopyPerformer( this ));
  return pNewPerformer;
}

HRESULT XC_Performer::AnalyzeDataFromNode(XC_TextNode* pTNode) {
  if (FAILED(XC_RenderingObject::AnalyzeDataFromNode(pTNode))) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  const char* lpctstrGetStr = pTNode->GetLeafStr("AniName", nullptr);
  // A missing or failed surface is reported, but the playback settings are still read and S_OK is
  // returned.
  if (XC_ASSERT(lpctstrGetStr) && !SetSurface(lpctstrGetStr)) {
    XC_REPORT(Com_FormatString("( %s ) failed", "SetSurface( lpctstrGetStr )"));
  }
  AnalyzePlaybackFromNode(pTNode);
  return S_OK;
}

LONG XC_Performer::GetPageMessage(DWORD dwPage) {
  XC_AnimationPage* pPageObj = m_pAniObj_A ? m_pAniObj_A->GetPage(dwPage) : nullptr;
  if (!pPageObj) {
    XC_REPORT(nullptr);
    return 0;
  }
  return pPageObj->m_nPageValue;
}

LONG XC_Performer::GetAniPageMessage() {
  if (!m_pAniObj_A || GetCurrentPage() >= m_pAniObj_A->GetPageCount()) {
    XC_REPORT("GetAniPageMessage error");
    return 0;
  }
  // The current page's value from animation A, given only when IsPageChanged reports a change;
  // otherwise 0, which is also what a page with value 0 gives.
  return IsPageChanged() ? GetPageMessage(GetCurrentPage()) : 0;
}
