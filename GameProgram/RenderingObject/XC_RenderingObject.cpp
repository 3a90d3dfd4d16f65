#include "GameProgram/RenderingObject/XC_RenderingObject.h"

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/Painter/XC_Painter.h"

namespace {

// Names the objects RO00000, RO00001, ... in the order they are made.
DWORD g_dwRenderingObjectCount = 0;

}  // namespace

XC_RenderingObject::XC_RenderingObject()
    : m_strName(Com_FormatString("RO%05d", g_dwRenderingObjectCount++)),
      m_bShow(FALSE),
      m_bRenderable(FALSE),
      m_bInPainter(FALSE),
      m_dwColor(0xFFFFFFFF),
      m_pEnvironmentOfRender(nullptr),
      m_eCoordinateSystem(CS_World),
      m_dwRenderQueueGroupID(30),
      m_pCameraMan(nullptr),
      m_pLightMan(nullptr),
      m_fApproachCameraDistance(0.0f),
      m_fRanderSortDalta(0.0f) {}

XC_RenderingObject::~XC_RenderingObject() {
  if (m_bInPainter && m_pEnvironmentOfRender && m_pEnvironmentOfRender->GetPainter()) {
    m_pEnvironmentOfRender->GetPainter()->RemoveRenderObj(this);
  }
}

HRESULT XC_RenderingObject::SetName(const char* szName) {
  if (XC_ASSERT(szName)) m_strName = szName;
  return S_OK;
}

const char* XC_RenderingObject::GetName() { return m_strName.c_str(); }

XC_RenderingObject* XC_RenderingObject::Clone() {
  XC_REPORT("不能複製出此物件");
  return nullptr;
}

HRESULT XC_RenderingObject::SetEnvironmentOfRender(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  if (!XC_ASSERT(pEnvironmentOfRender)) return E_FAIL;
  m_pEnvironmentOfRender = pEnvironmentOfRender;
  UpdateCameraAndLight();
  return S_OK;
}

XC_EnvironmentOfRender* XC_RenderingObject::GetEnvironmentOfRender() { return m_pEnvironmentOfRender; }

template <class Change>
void XC_RenderingObject::Refile(Change change) {
  XI_Painter* pPainter = m_bInPainter && m_pEnvironmentOfRender ? m_pEnvironmentOfRender->GetPainter() : nullptr;
  if (pPainter) pPainter->RemoveRenderObj(this);
  change();
  if (pPainter) pPainter->AddRenderObj(this);
}

void XC_RenderingObject::SetCoordinateSystem(XE_CoordinateSystem eCS) {
  Refile([&] { m_eCoordinateSystem = eCS; });
  UpdateCameraAndLight();
}

XE_CoordinateSystem XC_RenderingObject::GetCoordinateSystem() { return m_eCoordinateSystem; }

void XC_RenderingObject::SetRenderQueueGroup(DWORD dwRenderQueueGroupID) {
  XC_ASSERT(dwRenderQueueGroupID < RQG_None);
  Refile([&] { m_dwRenderQueueGroupID = dwRenderQueueGroupID; });
}

DWORD XC_RenderingObject::GetRenderQueueGroup() { return m_dwRenderQueueGroupID; }

void XC_RenderingObject::UpdatePainterMembership() {
  if (!m_pEnvironmentOfRender) return;
  if (!XC_ASSERT(m_pEnvironmentOfRender->GetPainter())) return;
  XI_Painter* pPainter = m_pEnvironmentOfRender->GetPainter();
  const BOOL bWanted = m_bShow && m_bRenderable;
  if (bWanted == m_bInPainter) return;
  if (m_bInPainter) {
    OnLeavePainter();
    pPainter->RemoveRenderObj(this);
  }
  m_bInPainter = bWanted;
  if (m_bInPainter) {
    OnJoinPainter();
    pPainter->AddRenderObj(this);
  }
}

void XC_RenderingObject::SetRenderable(BOOL bRenderable) {
  m_bRenderable = bRenderable;
  UpdatePainterMembership();
}

BOOL XC_RenderingObject::IsRenderable() { return m_bRenderable; }

void XC_RenderingObject::SetShow(BOOL bShow) {
  m_bShow = bShow;
  UpdatePainterMembership();
}

BOOL XC_RenderingObject::IsShow() { return m_bShow; }

XC_CameraMan* XC_RenderingObject::GetCameraMan() { return m_pCameraMan; }

XC_LightMan* XC_RenderingObject::GetLightMan() { return m_pLightMan; }

XC_SetDirectState* XC_RenderingObject::GetSetDirectStateObj() { return &m_SetDirectStateObj; }

// Blended only when its own state block turns blending on.
BOOL XC_RenderingObject::IsAlphaBlend() {
  DWORD dwAlphaBlend = 0;
  return m_SetDirectStateObj.GetOwnRenderState(D3DRS_ALPHABLENDENABLE, &dwAlphaBlend) && dwAlphaBlend != 0;
}

float XC_RenderingObject::GetCameraDepth(XC_Frustum* pFrustumObj) {
  if (!XC_ASSERT(pFrustumObj)) return 0.0f;
  return pFrustumObj->GetNearPlaneDistance(GetWorldPositionPtr());
}

BOOL XC_RenderingObject::GetSortKey(float* pfKey) {
  if (!XC_ASSERT(m_pCameraMan)) return FALSE;
  XC_Frustum* pFrustumObj = m_pCameraMan->GetFrustum();
  if (!XC_ASSERT(pFrustumObj)) return FALSE;
  if (!IsInFrustum(pFrustumObj)) return FALSE;
  *pfKey = GetCameraDepth(pFrustumObj) - m_fApproachCameraDistance + m_fRanderSortDalta;
  return TRUE;
}

void XC_RenderingObject::Render() {
  if (!XC_ASSERT(m_pCameraMan) || !XC_ASSERT(m_pLightMan)) return;
  m_pCameraMan->SetTransformToDevice();
  m_pLightMan->Apply();
  m_SetDirectStateObj.Begin();
  Draw();
  m_SetDirectStateObj.End();
}

void XC_RenderingObject::SetColor(DWORD dwColor) { m_dwColor = dwColor; }

DWORD XC_RenderingObject::GetColor() { return m_dwColor; }

void XC_RenderingObject::UpdateCameraAndLight() {
  if (!XC_ASSERT(GetCoordinateSystem() == CS_World || GetCoordinateSystem() == CS_Screen)) {
    m_eCoordinateSystem = CS_Screen;
  }
  if (!m_pEnvironmentOfRender) {
    m_pCameraMan = nullptr;
    m_pLightMan = nullptr;
  } else if (m_eCoordinateSystem == CS_World) {
    m_pCameraMan = m_pEnvironmentOfRender->GetWorldCameraMan();
    m_pLightMan = m_pEnvironmentOfRender->GetWorldLightMan();
  } else {
    m_pCameraMan = m_pEnvironmentOfRender->GetScreenCameraMan();
    m_pLightMan = m_pEnvironmentOfRender->GetScreenLightMan();
  }
}

void XC_RenderingObject::SetApproachCameraDistance(float fDistance) { m_fApproachCameraDistance = fDistance; }

void XC_RenderingObject::SetRanderSortDalta(float fDelta) { m_fRanderSortDalta = fDelta; }

float XC_RenderingObject::GetApproachCameraDistance() { return m_fApproachCameraDistance; }

float XC_RenderingObject::GetRanderSortDalta() { return m_fRanderSortDalta; }
