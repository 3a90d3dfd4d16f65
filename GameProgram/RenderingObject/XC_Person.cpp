/*
 * Builds each pose's animation path from the person's name and pose number, sets whether the pose
 * loops, and hands the path to the performer's SetSurface. SetPerson and SetPersonName copy the
 * name and reload. SetPose reloads only on a new number. Prepared poses hold the manager's two
 * view references in a map until ClearPreparePose or FiniPerson releases them.
 */
#include "GameProgram/RenderingObject/XC_Person.h"

#include <cmath>
#include <cstdio>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "GameProgram/Resource/XC_AnimationObject.h"

namespace {

// Poses that loop; every other pose plays once.
bool IsLoopingPose(DWORD dwPose) { return dwPose == 0 || dwPose == 1 || dwPose == 12; }

// Null when the path, the manager or the loaded object is missing, so a caller only has to check
// the result.
XC_AnimationObject* LoadPoseView(const char* szPath, const char* szEnding) {
  const char* szFileName = szPath ? Com_FormatString("%s%s", szPath, szEnding) : nullptr;
  return szFileName && g_pAnimationManager ? g_pAnimationManager->GetAnimationObject(szFileName) : nullptr;
}

// Accepts null, so a pair in which one view failed to load can still be dropped as a whole.
void ReleaseView(XC_AnimationObject* pAniObj) {
  if (pAniObj) pAniObj->Release();
}

}  // namespace

std::map<XC_String, DWORD> XC_Person::s_PoseNameMap;

XC_Person::XC_Person() : m_szPersonName(nullptr), m_dwPose(0) {
  SetPixelHitTest(1);
  // Every pixel of a person writes 2 into stencil bit 1.
  XC_SetDirectState* pStates = GetSetDirectStateObj();
  pStates->SetRenderState(D3DRS_STENCILENABLE, TRUE);
  pStates->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
  pStates->SetRenderState(D3DRS_STENCILREF, 2);
  pStates->SetRenderState(D3DRS_STENCILMASK, 2);
  pStates->SetRenderState(D3DRS_STENCILWRITEMASK, 2);
  // A pixel that fails the depth test keeps its old stencil value, so only pixels that pass both
  // tests get the 2.
  pStates->SetRenderState(D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP);
  pStates->SetRenderState(D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP);
  pStates->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE);
}

XC_Person::~XC_Person() {
  if (FAILED(FiniPerson())) XC_REPORT(Com_FormatString("( %s ) failed", "FiniPerson()"));
}

// The old name is freed before the copy is made.
HRESULT XC_Person::CopyPersonName(const char* szPersonName) {
  delete[] m_szPersonName;
  m_szPersonName = nullptr;
  return FAILED(Com_StrCopy(&m_szPersonName, szPersonName)) ? E_FAIL : S_OK;
}

// Unlike SetPose, this reloads even when the pose is unchanged.
HRESULT XC_Person::SetPerson(const char* szPersonName, DWORD dwPose, DWORD dwDirection) {
  if (FAILED(CopyPersonName(szPersonName))) return E_FAIL;
  m_dwPose = dwPose;
  XC_Performer::SetDirection(dwDirection);
  return LoadPose();
}

HRESULT XC_Person::FiniPerson() {
  delete[] m_szPersonName;
  m_szPersonName = nullptr;
  m_dwPose = 0;
  // 1 releases kept poses too.
  XC_FAILED_REPORT(ClearPreparePose( 1 ));
  return S_OK;
}

void XC_Person::TurnToPosition(const D3DXVECTOR3* pPosition) {
  if (!XC_ASSERT(pPosition)) return;
  const D3DXVECTOR3* pOwn = GetWorldPositionPtr();
  const float dx = pPosition->x - pOwn->x;
  const float dz = pPosition->z - pOwn->z;
  // A point straight above or below keeps the facing taken from the node's world yaw. Otherwise dx
  // 3 and dz -5 gives -z (2), and dx 4 and dz 1 gives +x (1).
  if (dx == 0.0f && dz == 0.0f) {
    SetDirection(GetDirection());
  } else if (std::fabs(dz) >= std::fabs(dx)) {
    SetDirection(dz < 0.0f ? 2 : 0);
  } else {
    SetDirection(dx > 0.0f ? 1 : 3);
  }
}

HRESULT XC_Person::SetPersonName(const char* szPersonName) {
  if (FAILED(CopyPersonName(szPersonName))) return E_FAIL;
  return LoadPose();
}

HRESULT XC_Person::SetPose(DWORD dwPose) {
  if (dwPose == m_dwPose) return S_OK;
  // The number is stored before loading, so after a failed load it still counts as the current
  // pose.
  m_dwPose = dwPose;
  return LoadPose();
}

const char* XC_Person::GetPosePath(const char* szPersonName, DWORD dwPose) {
  if (!XC_ASSERT(szPersonName)) return nullptr;
  // Both bits must be set, and the mask then drops the top four bits. 0xA0000005 gives "name\s05",
  // and 7 gives "name\07".
  if ((dwPose & XD_NamedPoseBits) == XD_NamedPoseBits) {
    return Com_FormatString("%s\\s%02d", szPersonName, dwPose & 0x0FFFFFFF);
  }
  return Com_FormatString("%s\\%02d", szPersonName, dwPose);
}

HRESULT XC_Person::LoadPose() {
  SetRePlay(IsLoopingPose(m_dwPose));
  const char* szPath = GetPosePath(m_szPersonName, m_dwPose);
  if (!szPath || !SetSurface(szPath)) return E_FAIL;
  return S_OK;
}

HRESULT XC_Person::AddPreparePose(DWORD dwPose, BOOL bKeep) {
  const auto it = m_PreparePoseMap.find(dwPose);
  // A repeated request can add a kept mark but never clears one.
  if (it != m_PreparePoseMap.end()) {
    if (bKeep) it->second.bKeep = TRUE;
    return S_OK;
  }
  const char* szPath = GetPosePath(m_szPersonName, dwPose);
  XC_AnimationObject* pAniObj_A = LoadPoseView(szPath, "A.ant");
  XC_AnimationObject* pAniObj_B = LoadPoseView(szPath, "B.ant");
  // Both views or neither: a half-loaded pair is released and nothing is stored.
  if (!pAniObj_A || !pAniObj_B) {
    ReleaseView(pAniObj_A);
    ReleaseView(pAniObj_B);
    XC_REPORT(Com_FormatString("XC_Person::AddPreparePose Error , dwPose = %d", dwPose));
    return E_FAIL;
  }
  m_PreparePoseMap[dwPose] = {pAniObj_A, pAniObj_B, bKeep};
  return S_OK;
}

HRESULT XC_Person::ClearPreparePose(BOOL bAll) {
  for (auto it = m_PreparePoseMap.begin(); it != m_PreparePoseMap.end();) {
    if (!bAll && it->second.bKeep) {
      ++it;
      continue;
    }
    ReleaseView(it->second.pAniObj_A);
    ReleaseView(it->second.pAniObj_B);
    // erase hands back the next entry, so the walk continues past a removed pose.
    it = m_PreparePoseMap.erase(it);
  }
  return S_OK;
}

HRESULT XC_Person::SetEnvironmentOfRender(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  if (!XC_ASSERT(pEnvironmentOfRender)) return E_FAIL;
  XC_Performer::SetEnvironmentOfRender(pEnvironmentOfRender);
  m_RenderShadow.SetEnvironmentOfRender(pEnvironmentOfRender);
  m_RenderShadow.SetParent(this);
  return S_OK;
}

void XC_Person::SetShow(BOOL bShow) {
  XC_Performer::SetShow(bShow);
  m_RenderShadow.SetShow(bShow);
}

void XC_Person::SetColor(DWORD dwColor) {
  XC_Performer::SetColor(dwColor);
  m_RenderShadow.SetColor(dwColor);
}

HRESULT XC_Person::SetPersonPoseIndex(const char* szPersonPose, DWORD dwPoseIndex) {
  if (!XC_ASSERT(szPersonPose)) return S_OK;
  // A later call with the same name replaces the number.
  s_PoseNameMap[szPersonPose] = dwPoseIndex;
  return S_OK;
}

DWORD XC_Person::GetPersonPoseIndex(const char* szPersonPose) {
  if (!XC_ASSERT(szPersonPose)) return 0;
  const auto it = s_PoseNameMap.find(szPersonPose);
  if (it != s_PoseNameMap.end()) return it->second;
  // Only names missing from the map reach this point, so a registered name wins. "s12" gives
  // 0xA000000C, and an "s" with no number gives 0xA0000000.
  if (szPersonPose[0] == 's') {
    int nPose = 0;
    std::sscanf(szPersonPose, "s%d", &nPose);
    return static_cast<DWORD>(nPose) | XD_NamedPoseBits;
  }
  XC_REPORT(Com_FormatString("XC_Person::GetPersonPoseIndex , UnKnow Pose  %.200s", szPersonPose));
  return 0;
}
