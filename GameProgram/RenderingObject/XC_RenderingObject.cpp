/*
 * Base for drawable objects: it names them, reads their settings from text nodes and one-line
 * scripts, and keeps them filed with the environment's painter. Painter membership follows show
 * and renderable together, and a change of group or coordinate system takes a member out and puts
 * it back. The coordinate system picks the world or screen camera and lights from the environment.
 * BuildWorldMatrix composes scale, rotation, billboarding, approach toward the eye, a lock-axis
 * turn and an extra matrix, recording the camera it used so GetSortKey rebuilds only after that
 * camera changes. Render brackets Draw with camera, lights, state set and effect.
 */
#include "GameProgram/RenderingObject/XC_RenderingObject.h"

#include <cmath>
#include <cstring>

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_Strtok.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/D3DCommon/XF_D3DCommon.h"
#include "GameProgram/Effect/XC_Effect.h"
#include "GameProgram/Effect/XC_EffectManager.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/Painter/XC_Painter.h"

namespace {

// Names the objects RO00000, RO00001, ... in the order they are made.
DWORD g_dwRenderingObjectCount = 0;

struct XS_Layer {
  const char* szName;
  int nGroup;
};
// With deltas from -10 to 9 the layers tile group ids without overlap: Background 0–19, Main
// 20–39, Foreground 40–59, Menu 60–79, Mouse 80–99.
constexpr XS_Layer kLayers[] = {
    {"Background", 10}, {"Main", 30}, {"Foreground", 50}, {"Menu", 70}, {"Mouse", 90},
};
// Same as the constructor's default group.
constexpr int kMainLayer = 30;

// The group a layer name starts at; an unknown name is reported and counts as "Main".
int LayerGroup(const char* szLayer) {
  // An absent RenderQueue leaf gives Main without a report.
  if (!szLayer) return kMainLayer;
  for (const XS_Layer& Layer : kLayers) {
    if (strcmp(Layer.szName, szLayer) == 0) return Layer.nGroup;
  }
  XC_REPORT(Com_FormatString("無法辨識圖層 %.200s", szLayer));
  return kMainLayer;
}

// Used for approach distances and, in radians, for turn angles.
bool IsNearZero(float f) { return std::fabs(f) < 0.001f; }

// The vector's direction; false, leaving it, when it has none.
bool Normalize(D3DXVECTOR3* pVector) {
  // Lengths below 1e-6 count as no direction, so a vector is never normalized from zero.
  if (D3DXVec3Length(pVector) < 1e-6f) return false;
  D3DXVec3Normalize(pVector, pVector);
  return true;
}

// Reads the next nCount numbers only when all of them are there.
bool ReadFloats(XC_Strtok* pStrtok, float* pfValues, int nCount) {
  // Stops at the first missing token; the numbers before it are already consumed and written.
  for (int i = 0; i < nCount; ++i) {
    if (!pStrtok->HasToken()) return false;
    pfValues[i] = static_cast<float>(pStrtok->GetFloat());
  }
  return true;
}

// The three floats of a leaf, or the default when it is absent (a malformed leaf reads 0, 0, 0).
D3DXVECTOR3 LeafVectorOr(XC_TextNode* pTNode, const char* szName, const D3DXVECTOR3& vDefault) {
  if (!pTNode->FindLeaf(szName)) return vDefault;
  D3DXVECTOR3 v;
  pTNode->GetLeafXYZ(szName, &v.x, &v.y, &v.z);
  return v;
}

}  // namespace

// Objects start hidden, unrenderable and without environment, so nothing is filed until an
// environment exists and both show and renderable are set.
XC_RenderingObject::XC_RenderingObject()
    : m_dwColor(0xFFFFFFFF),
      m_strName(Com_FormatString("RO%05d", g_dwRenderingObjectCount++)),
      m_bShow(FALSE),
      m_bRenderable(FALSE),
      m_bInPainter(FALSE),
      m_pEffectObj(nullptr),
      m_pEnvironmentOfRender(nullptr),
      m_eCoordinateSystem(CS_World),
      m_dwRenderQueueGroupID(30),
      m_pCameraMan(nullptr),
      m_pLightMan(nullptr),
      m_bUseBillboarding(FALSE),
      m_pBillboardingLockAxis(nullptr),
      m_pExtraMatrix(nullptr),
      m_fApproachCameraDistance(0.0f),
      m_fRanderSortDalta(0.0f),
      m_pBuiltForCameraMan(nullptr),
      m_dwBuiltForCameraStamp(0) {}

// Taking itself out of the painter keeps the painter from holding a destroyed object.
XC_RenderingObject::~XC_RenderingObject() {
  HoldReference<XC_Effect>(&m_pEffectObj, nullptr);
  if (m_bInPainter && m_pEnvironmentOfRender && m_pEnvironmentOfRender->GetPainter()) {
    m_pEnvironmentOfRender->GetPainter()->RemoveRenderObj(this);
  }
  delete m_pBillboardingLockAxis;
  delete m_pExtraMatrix;
}

// A null name is asserted and ignored, yet S_OK is returned.
HRESULT XC_RenderingObject::SetName(const char* szName) {
  if (XC_ASSERT(szName)) m_strName = szName;
  return S_OK;
}

const char* XC_RenderingObject::GetName() { return m_strName.c_str(); }

// Only types that override this can be cloned.
XC_RenderingObject* XC_RenderingObject::Clone() {
  XC_REPORT("不能複製出此物件");
  return nullptr;
}

// The name is copied too, so copies share it. The environment comes before the coordinate system
// so camera and lights resolve, and setters are used so painter filing and the dirty transform
// follow. Show is copied but renderable is not, so a copy joins the painter only when its own type
// makes it renderable.
HRESULT XC_RenderingObject::CopyRenderingObject(XC_RenderingObject* pRenderObj) {
  if (!XC_ASSERT(pRenderObj)) return E_FAIL;
  if (FAILED(CopyRenderNode(pRenderObj))) {
    XC_REPORT("XC_RenderNode::CopyRenderNode( pRenderObj ) Error");
    return E_FAIL;
  }
  m_strName = pRenderObj->m_strName;
  if (m_SetDirectStateObj.Copy(&pRenderObj->m_SetDirectStateObj) != S_OK) {
    XC_REPORT("m_SetDirectStateObj.Copy( &pRenderObj->m_SetDirectStateObj ) Error");
    return E_FAIL;
  }
  // An object without environment stays without one, unreported.
  if (pRenderObj->m_pEnvironmentOfRender) SetEnvironmentOfRender(pRenderObj->m_pEnvironmentOfRender);
  SetCoordinateSystem(pRenderObj->m_eCoordinateSystem);
  SetRenderQueueGroup(pRenderObj->m_dwRenderQueueGroupID);
  SetShow(pRenderObj->m_bShow);
  SetColor(pRenderObj->m_dwColor);
  m_bUseBillboarding = pRenderObj->m_bUseBillboarding;
  SetBillboardingLockAxis(pRenderObj->m_pBillboardingLockAxis);
  SetExtraMatrix(pRenderObj->m_pExtraMatrix);
  m_fApproachCameraDistance = pRenderObj->m_fApproachCameraDistance;
  m_fRanderSortDalta = pRenderObj->m_fRanderSortDalta;
  SetEffect(pRenderObj->m_pEffectObj);
  return S_OK;
}

// Absent leaves fall back to defaults, except Name and rgbaColor, which keep the current value.
// Any coordinate system but "Screen" means world.
HRESULT XC_RenderingObject::AnalyzeDataFromNode(XC_TextNode* pTNode) {
  if (!XC_ASSERT(pTNode)) return E_FAIL;
  if (const char* szName = pTNode->GetLeafStr("Name", nullptr)) SetName(szName);
  const char* szCoordinateSystem = pTNode->GetLeafStr("CoordinateSystem", "World");
  SetCoordinateSystem(strcmp(szCoordinateSystem, "Screen") == 0 ? CS_Screen : CS_World);
  AnalyzeRenderQueue(pTNode);
  if (pTNode->FindLeaf("rgbaColor")) SetColor(pTNode->GetLeafColor("rgbaColor", 0xFFFFFFFF));
  AnalyzeBillboarding(pTNode);
  SetApproachCameraDistance(pTNode->GetLeafFloat("fApproachCameraDistance", 0.0f));
  // Written as a root: the stored offset is its signed square.
  const float fSortDelta = pTNode->GetLeafFloat("fRanderSortDalta", 0.0f);
  m_fRanderSortDalta = fSortDelta < 0.0f ? -fSortDelta * fSortDelta : fSortDelta * fSortDelta;
  AnalyzeEffect(pTNode);
  SetInheritPosition(pTNode->GetLeafBool("bInheritRotatePos", true));
  SetInheritRotation(pTNode->GetLeafBool("bInheritRotateDir", true));
  SetInheritScale(pTNode->GetLeafBool("bInheritScale", false));
  AnalyzeExtraTransform(pTNode);
  if (XC_TextNode* pTNodeState = pTNode->FindChildNode("[RenderState]")) m_SetDirectStateObj.Load(pTNodeState);
  if (XC_TextNode* pTNodeMatrix = pTNode->FindChildNode("[Matrix]")) AnalyzeMatrix(pTNodeMatrix);
  return S_OK;
}

void XC_RenderingObject::AnalyzeRenderQueue(XC_TextNode* pTNode) {
  // Wide enough that no delta in a file can wrap the sum.
  int64_t iRenderQueue = pTNode->GetLeafInt("iRenderQueueDelta", 0);
  XC_ASSERT(iRenderQueue <= 9 && iRenderQueue >= -10);
  iRenderQueue += LayerGroup(pTNode->GetLeafStr("RenderQueue", nullptr));
  // An id outside the painter's range would file the object nowhere: the group stays.
  if (!XC_ASSERT(iRenderQueue >= (int)RQG_00 && iRenderQueue < (int)RQG_None)) return;
  SetRenderQueueGroup(static_cast<DWORD>(iRenderQueue));
}

void XC_RenderingObject::AnalyzeBillboarding(XC_TextNode* pTNode) {
  // A lock axis X, Y or Z replaces full billboarding with turning about that axis, so the flag
  // goes back off. The old axis is cleared first, so an unknown or empty name leaves full
  // billboarding with no axis; with billboarding off, the axis is left as it was.
  m_bUseBillboarding = pTNode->GetLeafBool("bUseBillboarding", false);
  if (!m_bUseBillboarding) return;
  SetBillboardingLockAxis(nullptr);
  const char* szAxis = pTNode->GetLeafStr("BillboardingLockAxis", "");
  // Facing is the object-space direction turned toward the eye; for Z it is +Y, since it must lie
  // across the axis.
  static const struct {
    const char* szName;
    D3DXVECTOR3 vAxis;
    D3DXVECTOR3 vFacing;
  } s_Axes[] = {
      {"X", {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
      {"Y", {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
      {"Z", {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}},
  };
  for (const auto& Axis : s_Axes) {
    if (strcmp(Axis.szName, szAxis) != 0) continue;
    SetBillboardingLockAxis(&Axis.vAxis, &Axis.vFacing);
    m_bUseBillboarding = FALSE;
  }
}

void XC_RenderingObject::AnalyzeEffect(XC_TextNode* pTNode) {
  const char* szEffectName = pTNode->GetLeafStr("Effect", nullptr);
  // An absent name, or one starting with '<', clears the effect.
  if (!szEffectName || szEffectName[0] == '<') {
    XC_FAILED_REPORT(SetEffect( 0 ));
    return;
  }
  if (!XC_ASSERT(g_pEffectManager)) return;
  XC_Effect* pEffectObj = g_pEffectManager->GetEffect(szEffectName);
  // An unknown effect is reported and the effect is cleared.
  if (!pEffectObj) {
    XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", "pEffectObj",
                               Com_FormatString("Load Error , EffectObj %.180s ", szEffectName)));
  }
  XC_FAILED_REPORT(SetEffect( pEffectObj ));
  // The manager's reference is released once SetEffect holds the effect.
  if (pEffectObj) pEffectObj->Release();
}

void XC_RenderingObject::AnalyzeExtraTransform(XC_TextNode* pTNode) {
  const D3DXVECTOR3 vPosition = LeafVectorOr(pTNode, "xyzExtraPosition", D3DXVECTOR3(0.0f, 0.0f, 0.0f));
  // Rotations are written in degrees. All defaults make SetExtraTransform drop the extra matrix.
  const D3DXVECTOR3 vRotation = LeafVectorOr(pTNode, "xyzExtraRotation", D3DXVECTOR3(0.0f, 0.0f, 0.0f)) * XD_DegreeToRadian;
  const D3DXVECTOR3 vScale = LeafVectorOr(pTNode, "xyzExtraScale", D3DXVECTOR3(1.0f, 1.0f, 1.0f));
  SetExtraTransform(&vPosition, &vRotation, &vScale);
}

void XC_RenderingObject::AnalyzeMatrix(XC_TextNode* pTNode) {
  // Missing leaves give zero position, zero rotation and unit scale; rotations are in degrees.
  SetPosition(pTNode->GetLeafFloat("fPosX", 0.0f), pTNode->GetLeafFloat("fPosY", 0.0f),
              pTNode->GetLeafFloat("fPosZ", 0.0f));
  SetRotation(pTNode->GetLeafFloat("fRotPitch", 0.0f) * XD_DegreeToRadian,
              pTNode->GetLeafFloat("fRotYaw", 0.0f) * XD_DegreeToRadian,
              pTNode->GetLeafFloat("fRotRoll", 0.0f) * XD_DegreeToRadian);
  SetScale(pTNode->GetLeafFloat("fScaleX", 1.0f), pTNode->GetLeafFloat("fScaleY", 1.0f),
           pTNode->GetLeafFloat("fScaleZ", 1.0f));
}

HRESULT XC_RenderingObject::AnalyzeScriptToken(XC_Strtok* pStrtok) {
  if (!XC_ASSERT(pStrtok)) return E_FAIL;
  // The first token names the command family; the rest of the line goes to that family's parser.
  const char* szToken = pStrtok->GetToken();
  if (!XC_ASSERT(szToken)) return E_FAIL;
  if (strcmp(szToken, "RenderObj") == 0) return AnalyzeRenderObjToken(pStrtok);
  if (strcmp(szToken, "RenderNode") == 0) return AnalyzeRenderNodeToken(pStrtok);
  if (strcmp(szToken, "DirectState") == 0) return m_SetDirectStateObj.ScriptSetDirectState(pStrtok);
  XC_REPORT(Com_FormatString("XC_RenderingObject::AnalyzeScriptToken , Unknown Token %.200s ", szToken));
  return E_FAIL;
}

HRESULT XC_RenderingObject::AnalyzeScript(const char* szScript) {
  if (!XC_ASSERT(szScript)) return E_FAIL;
  XC_Strtok Strtok;
  XC_FAILED_RETURN(Strtok.SetData( szScript ));
  if (FAILED(AnalyzeScriptToken(&Strtok))) {
    XC_REPORT(Com_FormatString("XC_RenderingObject::AnalyzeScript ERROR , szScript = %.200s ", szScript));
    return E_FAIL;
  }
  return S_OK;
}

HRESULT XC_RenderingObject::AnalyzeRenderObjToken(XC_Strtok* pStrtok) {
  if (!XC_ASSERT(pStrtok)) return E_FAIL;
  const char* szToken = pStrtok->GetToken();
  if (!XC_ASSERT(szToken)) return E_FAIL;
  // Every command here needs a value, so a bare command fails. Unknown commands fail unreported
  // here; AnalyzeScript reports them.
  if (!pStrtok->HasToken()) return E_FAIL;
  if (strcmp(szToken, "SetShow") == 0) {
    SetShow(pStrtok->GetBool());
  } else if (strcmp(szToken, "SetBillboardingEnable") == 0) {
    SetBillboardingEnable(pStrtok->GetBool());
  } else if (strcmp(szToken, "SetApproachCameraDistance") == 0) {
    SetApproachCameraDistance(static_cast<float>(pStrtok->GetFloat()));
  } else if (strcmp(szToken, "SetRanderSortDalta") == 0) {
    SetRanderSortDalta(static_cast<float>(pStrtok->GetFloat()));
  } else {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT XC_RenderingObject::AnalyzeRenderNodeToken(XC_Strtok* pStrtok) {
  using OneValue = void (XC_RenderNode::*)(float);
  // Example: the script "RenderNode SetScale 1 2 1" reaches the three-value table and calls
  // SetScale(1, 2, 1); a command in neither table fails.
  static const struct {
    const char* szCommand;
    OneValue pfnSet;
  } s_OneValueCommands[] = {
      {"MoveX", &XC_RenderNode::MoveX},
      {"MoveY", &XC_RenderNode::MoveY},
      {"MoveZ", &XC_RenderNode::MoveZ},
      {"SetPositionX", &XC_RenderNode::SetPositionX},
      {"SetPositionY", &XC_RenderNode::SetPositionY},
      {"SetPositionZ", &XC_RenderNode::SetPositionZ},
      {"Pitch", &XC_RenderNode::RotateX},
      {"Yaw", &XC_RenderNode::RotateY},
      {"Roll", &XC_RenderNode::RotateZ},
      {"SetPitch", &XC_RenderNode::SetRotationX},
      {"SetYaw", &XC_RenderNode::SetRotationY},
      {"SetRoll", &XC_RenderNode::SetRotationZ},
      {"ScaleX", &XC_RenderNode::ScaleX},
      {"ScaleY", &XC_RenderNode::ScaleY},
      {"ScaleZ", &XC_RenderNode::ScaleZ},
      {"SetScaleX", &XC_RenderNode::SetScaleX},
      {"SetScaleY", &XC_RenderNode::SetScaleY},
      {"SetScaleZ", &XC_RenderNode::SetScaleZ},
  };
  using ThreeValues = void (XC_RenderNode::*)(float, float, float);
  static const struct {
    const char* szCommand;
    ThreeValues pfnSet;
  } s_ThreeValueCommands[] = {
      {"SetPosition", &XC_RenderNode::SetPosition},
      {"SetRotation", &XC_RenderNode::SetRotation},
      {"SetScale", &XC_RenderNode::SetScale},
  };
  if (!XC_ASSERT(pStrtok)) return E_FAIL;
  const char* szToken = pStrtok->GetToken();
  if (!XC_ASSERT(szToken)) return E_FAIL;
  float afValues[3] = {};
  for (const auto& Command : s_OneValueCommands) {
    if (strcmp(Command.szCommand, szToken) != 0) continue;
    if (!ReadFloats(pStrtok, afValues, 1)) return E_FAIL;
    (this->*Command.pfnSet)(afValues[0]);
    return S_OK;
  }
  for (const auto& Command : s_ThreeValueCommands) {
    if (strcmp(Command.szCommand, szToken) != 0) continue;
    if (!ReadFloats(pStrtok, afValues, 3)) return E_FAIL;
    (this->*Command.pfnSet)(afValues[0], afValues[1], afValues[2]);
    return S_OK;
  }
  return E_FAIL;
}

HRESULT XC_RenderingObject::SetEnvironmentOfRender(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  // Null is refused. Painter membership is not settled here but by the next SetShow or
  // SetRenderable, which is why CopyRenderingObject sets the environment before show.
  if (!XC_ASSERT(pEnvironmentOfRender)) return E_FAIL;
  m_pEnvironmentOfRender = pEnvironmentOfRender;
  UpdateCameraAndLight();
  return S_OK;
}

XC_EnvironmentOfRender* XC_RenderingObject::GetEnvironmentOfRender() { return m_pEnvironmentOfRender; }

template <class Change>
void XC_RenderingObject::Refile(Change change) {
  // A member leaves the painter with the old value and returns with the new; a non-member is only
  // changed.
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
  // The assert does not stop an out-of-range id.
  XC_ASSERT(dwRenderQueueGroupID < RQG_None);
  Refile([&] { m_dwRenderQueueGroupID = dwRenderQueueGroupID; });
}

DWORD XC_RenderingObject::GetRenderQueueGroup() { return m_dwRenderQueueGroupID; }

void XC_RenderingObject::UpdatePainterMembership() {
  // Without an environment nothing changes, not even m_bInPainter, so the object is filed only
  // when show or renderable is set again after an environment exists.
  if (!m_pEnvironmentOfRender) return;
  if (!XC_ASSERT(m_pEnvironmentOfRender->GetPainter())) return;
  XI_Painter* pPainter = m_pEnvironmentOfRender->GetPainter();
  const BOOL bWanted = m_bShow && m_bRenderable;
  if (bWanted == m_bInPainter) return;
  // Each hook runs before its painter call, so OnLeavePainter sees the object still filed and
  // OnJoinPainter sees it not yet filed.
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

// Blended only when the effect or the object's own block turns blending on, whatever blocks lie
// beneath.
BOOL XC_RenderingObject::IsAlphaBlend() {
  DWORD dwAlphaBlend = 0;
  if (m_pEffectObj && m_pEffectObj->GetOwnRenderState(D3DRS_ALPHABLENDENABLE, &dwAlphaBlend) && dwAlphaBlend != 0) {
    return TRUE;
  }
  return m_SetDirectStateObj.GetOwnRenderState(D3DRS_ALPHABLENDENABLE, &dwAlphaBlend) && dwAlphaBlend != 0;
}

float XC_RenderingObject::GetCameraDepth(XC_Frustum* pFrustumObj) {
  if (!XC_ASSERT(pFrustumObj)) return 0.0f;
  return pFrustumObj->GetNearPlaneDistance(GetWorldPositionPtr());
}

bool XC_RenderingObject::DependsOnCamera() const {
  // Only these settings move the object with the camera, so only they need a rebuild after the
  // camera changes.
  return m_bUseBillboarding || m_pBillboardingLockAxis || m_fApproachCameraDistance != 0.0f;
}

void XC_RenderingObject::FollowCamera() {
  // Needs a camera; GetSortKey asserts one first. The camera and stamp recorded by
  // BuildWorldMatrix decide whether the matrix is stale.
  if (!DependsOnCamera()) return;
  const DWORD dwStamp = m_pCameraMan->GetChangeStamp();
  if (m_pBuiltForCameraMan == m_pCameraMan && m_dwBuiltForCameraStamp == dwStamp) return;
  UpdateWorldTransform();
}

BOOL XC_RenderingObject::GetSortKey(float* pfKey) {
  if (!XC_ASSERT(m_pCameraMan)) return FALSE;
  FollowCamera();
  XC_Frustum* pFrustumObj = m_pCameraMan->GetFrustum();
  if (!XC_ASSERT(pFrustumObj)) return FALSE;
  if (!IsInFrustum(pFrustumObj)) return FALSE;
  *pfKey = GetCameraDepth(pFrustumObj) - m_fApproachCameraDistance + m_fRanderSortDalta;
  return TRUE;
}

void XC_RenderingObject::Render() {
  if (!XC_ASSERT(m_pCameraMan) || !XC_ASSERT(m_pLightMan)) return;
  // Camera, lights, state set and effect are applied in that order and undone in reverse nesting
  // around Draw.
  m_pCameraMan->SetTransformToDevice();
  m_pLightMan->Apply();
  m_SetDirectStateObj.Begin();
  if (m_pEffectObj) m_pEffectObj->Begin();
  Draw();
  if (m_pEffectObj) m_pEffectObj->End();
  m_SetDirectStateObj.End();
}

BOOL XC_RenderingObject::Pick(const D3DXVECTOR3*, const D3DXVECTOR3*, float*) { return FALSE; }

BOOL XC_RenderingObject::PickIfInPainter(const D3DXVECTOR3* pRayOrigin, const D3DXVECTOR3* pRayDirection,
                                         float* pfDistance) {
  // Only objects filed with the painter can be picked; the base Pick always misses.
  return m_bInPainter ? Pick(pRayOrigin, pRayDirection, pfDistance) : FALSE;
}

void XC_RenderingObject::SetColor(DWORD dwColor) { m_dwColor = dwColor; }

DWORD XC_RenderingObject::GetColor() { return m_dwColor; }

XC_SetDirectState* XC_RenderingObject::GetSetDirectStateObj() { return &m_SetDirectStateObj; }

HRESULT XC_RenderingObject::SetEffect(XC_Effect* pEffectObj) {
  HoldReference(&m_pEffectObj, pEffectObj);
  return S_OK;
}

HRESULT XC_RenderingObject::SetEffectByName(const char* szEffectName) {
  if (!XC_ASSERT(g_pEffectManager) || !XC_ASSERT(szEffectName)) return E_FAIL;
  XC_Effect* pEffectObj = g_pEffectManager->GetEffect(szEffectName);
  XC_ASSERT(pEffectObj);
  XC_FAILED_REPORT(SetEffect( pEffectObj ));
  if (pEffectObj) pEffectObj->Release();
  return S_OK;
}

HRESULT XC_RenderingObject::GetEffect(XC_Effect** ppEffectObj) {
  // Unlike the X-file getter, no reference is added for the caller; no effect gives E_FAIL.
  if (!m_pEffectObj || !XC_ASSERT(ppEffectObj)) return E_FAIL;
  *ppEffectObj = m_pEffectObj;
  return S_OK;
}

void XC_RenderingObject::UpdateCameraAndLight() {
  // An unknown coordinate system is forced to Screen.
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
  // Another camera, or the first: the matrix is built anew with what it brings.
  SetTransformDirty();
}

void XC_RenderingObject::BuildWorldMatrix(const D3DXVECTOR3* pPosition, const D3DXQUATERNION* pQuaternion,
                                          const D3DXVECTOR3* pScale) {
  // Without an environment there is no camera, so the plain node build is used.
  if (!m_pEnvironmentOfRender) {
    XC_RenderNode::BuildWorldMatrix(pPosition, pQuaternion, pScale);
    return;
  }
  // The camera and its stamp are recorded for FollowCamera before building.
  m_pBuiltForCameraMan = m_pCameraMan;
  m_dwBuiltForCameraStamp = m_pCameraMan ? m_pCameraMan->GetChangeStamp() : 0;
  D3DXMATRIX matScale, matRotation;
  D3DXMatrixScaling(&matScale, pScale->x, pScale->y, pScale->z);
  D3DXMatrixRotationQuaternion(&matRotation, pQuaternion);
  // Scale then rotation, with row vectors; full billboarding then multiplies by the camera's
  // billboard matrix.
  D3DXMatrixMultiply(&m_matWorld, &matScale, &matRotation);
  if (m_bUseBillboarding && XC_ASSERT(m_pCameraMan)) {
    D3DXMatrixMultiply(&m_matWorld, &m_matWorld, m_pCameraMan->GetBillboardMatrix());
  }
  D3DXVECTOR3 vTranslation = *pPosition;
  // Approach moves the position toward the eye by the distance; a negative distance moves it away.
  // Example: position at 0, eye at (0,0,-10), distance 2 give translation (0,0,-2).
  if (!IsNearZero(m_fApproachCameraDistance) && XC_ASSERT(m_pCameraMan)) {
    D3DXVECTOR3 vToEye = m_pCameraMan->GetCurrentCameraData()->vEye - vTranslation;
    if (Normalize(&vToEye)) vTranslation += vToEye * m_fApproachCameraDistance;
  }
  m_matWorld._41 = vTranslation.x;
  m_matWorld._42 = vTranslation.y;
  m_matWorld._43 = vTranslation.z;
  // The lock-axis turn works about the final translation, so it comes after it is set.
  if (m_pBillboardingLockAxis) {
    ApplyBillboardingLockAxis(&m_pBillboardingLockAxis->vAxis, &m_pBillboardingLockAxis->vFacing);
  }
  // The extra matrix goes on the left, so it acts in object space before everything else.
  if (m_pExtraMatrix) D3DXMatrixMultiply(&m_matWorld, m_pExtraMatrix, &m_matWorld);
}

void XC_RenderingObject::ApplyBillboardingLockAxis(const D3DXVECTOR3* pAxis, const D3DXVECTOR3* pFacing) {
  if (!XC_ASSERT(pAxis) || !XC_ASSERT(pFacing) || !XC_ASSERT(m_pCameraMan)) return;
  // The translation is taken out so axis and facing are turned by orientation alone, and put back
  // at the end.
  const D3DXVECTOR3 vPosition(m_matWorld._41, m_matWorld._42, m_matWorld._43);
  m_matWorld._41 = m_matWorld._42 = m_matWorld._43 = 0.0f;
  D3DXVECTOR3 vAxis, vFacing;
  D3DXVec3TransformNormal(&vAxis, pAxis, &m_matWorld);
  D3DXVec3TransformNormal(&vFacing, pFacing, &m_matWorld);
  // The eye as seen in the plane through the object across the axis.
  D3DXVECTOR3 vToEye = m_pCameraMan->GetCurrentCameraData()->vEye - vPosition;
  if (Normalize(&vAxis) && Normalize(&vFacing)) {
    vToEye -= vAxis * D3DXVec3Dot(&vToEye, &vAxis);
    const float fAngle = Normalize(&vToEye) ? XF_AngleBetweenVectors(vFacing, vToEye) : 0.0f;
    if (!IsNearZero(fAngle)) {
      D3DXVECTOR3 vTurn;
      D3DXVec3Cross(&vTurn, &vFacing, &vToEye);
      // The cross product's side of the axis picks the turn's sign; a zero cross product uses the
      // positive angle. Example: axis Y, facing -Z, eye along +X: angle 90°, cross (0,-1,0)
      // opposite the axis, so a turn of -90° about Y, which takes -Z to +X.
      const bool bAlongAxis = !Normalize(&vTurn) || IsNearZero(XF_AngleBetweenVectors(vTurn, vAxis));
      D3DXMATRIX matTurn;
      D3DXMatrixRotationAxis(&matTurn, &vAxis, bAlongAxis ? fAngle : -fAngle);
      D3DXMatrixMultiply(&m_matWorld, &m_matWorld, &matTurn);
    }
  }
  m_matWorld._41 = vPosition.x;
  m_matWorld._42 = vPosition.y;
  m_matWorld._43 = vPosition.z;
}

void XC_RenderingObject::SetBillboardingEnable(BOOL bEnable) {
  m_bUseBillboarding = bEnable;
  SetTransformDirty();
}

void XC_RenderingObject::SetBillboardingLockAxis(const D3DXVECTOR3* pAxis, const D3DXVECTOR3* pFacing) {
  if (!XC_ASSERT(pAxis) || !XC_ASSERT(pFacing)) return;
  const XS_BillboardingLockAxis LockAxis = {*pAxis, *pFacing};
  SetBillboardingLockAxis(&LockAxis);
}

// The axis is copied into a heap block this object owns and reuses on later calls; null frees it.
void XC_RenderingObject::SetBillboardingLockAxis(const XS_BillboardingLockAxis* pLockAxis) {
  if (!pLockAxis) {
    delete m_pBillboardingLockAxis;
    m_pBillboardingLockAxis = nullptr;
  } else {
    if (!m_pBillboardingLockAxis) m_pBillboardingLockAxis = new XS_BillboardingLockAxis;
    *m_pBillboardingLockAxis = *pLockAxis;
  }
  SetTransformDirty();
}

void XC_RenderingObject::SetExtraTransform(const D3DXVECTOR3* pPosition, const D3DXVECTOR3* pRotation,
                                           const D3DXVECTOR3* pScale) {
  if (!XC_ASSERT(pPosition) || !XC_ASSERT(pRotation) || !XC_ASSERT(pScale)) return;
  // Identity inputs, compared by XF_AreVectorsEqual, drop the matrix so BuildWorldMatrix skips the
  // multiply.
  if (XF_AreVectorsEqual(*pPosition, D3DXVECTOR3(0.0f, 0.0f, 0.0f)) &&
      XF_AreVectorsEqual(*pRotation, D3DXVECTOR3(0.0f, 0.0f, 0.0f)) &&
      XF_AreVectorsEqual(*pScale, D3DXVECTOR3(1.0f, 1.0f, 1.0f))) {
    SetExtraMatrix(nullptr);
    return;
  }
  D3DXQUATERNION qRotation;
  // y is yaw, x pitch and z roll.
  D3DXQuaternionRotationYawPitchRoll(&qRotation, pRotation->y, pRotation->x, pRotation->z);
  D3DXMATRIX matScale, matRotation, matExtra;
  D3DXMatrixScaling(&matScale, pScale->x, pScale->y, pScale->z);
  D3DXMatrixRotationQuaternion(&matRotation, &qRotation);
  D3DXMatrixMultiply(&matExtra, &matScale, &matRotation);
  // Translation goes in the last row, after scale and rotation.
  matExtra._41 = pPosition->x;
  matExtra._42 = pPosition->y;
  matExtra._43 = pPosition->z;
  SetExtraMatrix(&matExtra);
}

void XC_RenderingObject::SetExtraMatrix(const D3DXMATRIX* pMatrix) {
  if (!pMatrix) {
    delete m_pExtraMatrix;
    m_pExtraMatrix = nullptr;
  } else {
    // Copied into an owned heap matrix, reused on later calls; null frees it.
    if (!m_pExtraMatrix) m_pExtraMatrix = new D3DXMATRIX;
    *m_pExtraMatrix = *pMatrix;
  }
  SetTransformDirty();
}

void XC_RenderingObject::SetApproachCameraDistance(float fDistance) {
  m_fApproachCameraDistance = fDistance;
  SetTransformDirty();
}

// Stored as given: unlike the text-node value, a script value is not squared.
void XC_RenderingObject::SetRanderSortDalta(float fDelta) { m_fRanderSortDalta = fDelta; }

BOOL XC_RenderingObject::IsBillboardingEnable() { return m_bUseBillboarding; }

XS_BillboardingLockAxis* XC_RenderingObject::GetBillboardingLockAxis() { return m_pBillboardingLockAxis; }

D3DXMATRIX* XC_RenderingObject::GetExtraMatrix() { return m_pExtraMatrix; }

float XC_RenderingObject::GetApproachCameraDistance() { return m_fApproachCameraDistance; }

float XC_RenderingObject::GetRanderSortDalta() { return m_fRanderSortDalta; }
