/*
 * Presents one person record as an animated unit on the battle grid, joined to its rules-side
 * statistics in m_ControlPerson. Init resolves the figure, floor cells, shadow, face animation and
 * externals script from the record, and Fini undoes them in reverse. Callers keep the pose and
 * state script in step with the record by calling UpdateLifeState and UpdatePersonStateFromData. A
 * state script always runs between BackupPersonState and RestorePersonState, which undo whatever
 * it changed. Draw can lay a coloured outline under the figure.
 */
#include "Code/Battle/GamePerson/XC_GamePerson.h"

#include <cmath>
#include <cstring>

#include "Code/Data/XC_DataPerson.h"
#include "Code/Data/XC_DataState.h"
#include "Code/Data/XC_DataStateManager.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "GameProgram/Resource/XC_AnimationObject.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "GameProgram/Script/XC_ScriptResource.h"

namespace {

// Poses held loaded for the whole battle.
constexpr DWORD XD_PreparedPoses[] = {0, 4, 5, 16, 17};

// A null pointer, an empty string and the literal "nil" all mean that no script is set.
bool IsScriptName(const char* szName) { return szName && szName[0] != '\0' && std::strcmp(szName, "nil") != 0; }

// Passes hr back unchanged, so a caller can report a failed step and return its code in one
// statement.
HRESULT ReportStep(const char* szSourcePath, int nLine, const char* szStatement, HRESULT hr) {
  Com_ReportError(szSourcePath, nLine,
                  Com_FormatString("( %s ) failed , hr = %x ", szStatement, static_cast<unsigned int>(hr)));
  return hr;
}

}  // namespace

// Colours are D3DCOLOR ARGB: player blue, ally yellow, first enemy team red, the other two enemy
// teams black, and any other ID red.
DWORD GetTeamColor(int32_t nTeamID) {
  switch (nTeamID) {
    case Team_Player: return 0xFF0000FF;
    case Team_Ally: return 0xFFFFFF00;
    case Team_Enemy1: return 0xFFFF0000;
    case Team_Enemy2:
    case Team_Enemy3: return 0xFF000000;
    default: return 0xFFFF0000;
  }
}

BOOL IsSameCamp(int32_t nCampA, int32_t nCampB) { return nCampA == nCampB ? 1 : 0; }

XC_GamePerson::XC_GamePerson()
    : m_pFloorer(nullptr),
      m_bHighlight(0),
      m_dwHighlightColor(0xFFFFFFFF),
      m_dwLifeState(DF_LifeState_Live),
      m_bLowHP(0),
      m_pRS_ActionOrder(nullptr),
      m_bShowActionOrder(0),
      m_nActionOrder(0),
      m_bStateScriptRun(0),
      m_pFaceAnimation(nullptr) {
  // These states go on the unit's own direct-state object, so they are part of what
  // BackupPersonState copies and RestorePersonState puts back.
  XC_SetDirectState* pStates = GetSetDirectStateObj();
  pStates->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  pStates->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  pStates->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  pStates->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  pStates->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
}

XC_GamePerson::~XC_GamePerson() { Fini(); }

HRESULT XC_GamePerson::Init(XC_DataPerson* pPersonData, XC_Floorer* pFloorer) {
  // Fini runs first, so Init can be called again on a live unit without leaking its scripts, label
  // or face animation.
  XC_FAILED_REPORT(Fini());
  if (!XC_ASSERT(pPersonData)) return E_FAIL;
  // The control data must exist before PlaceOnFloor, because SetFloorIndex takes the unit's size
  // from it.
  XC_FAILED_REPORT(m_ControlPerson.Initiate( pPersonData ));
  m_dwLifeState = DF_LifeState_Live;
  m_bLowHP = 0;
  // m_pFloorer is set before SetPerson and PlaceOnFloor, since SetFloorIndex asserts it.
  if (!XC_ASSERT(pFloorer)) return E_FAIL;
  m_pFloorer = pFloorer;
  // The figure is chosen by surface ID, zero-padded to four digits: surface 7 gives "man\0007".
  if (FAILED(XC_FAILED_REPORT(SetPerson( Com_FormatString( "man\\%04d" , pPersonData->nSurfaceID ) , 0 , pPersonData->nDirection )))) {
    return E_FAIL;
  }
  // A placement failure stops Init, but only after PlaceOnFloor has already tried cell 0.
  XC_FAILED_RETURN(PlaceOnFloor( pPersonData ));
  // The record gives the shadow size in percent: nShadowSize 80 gives a uniform scale of 0.8.
  const float fShadowScale = static_cast<float>(pPersonData->nShadowSize) / 100.0f;
  GetShadow()->SetScale(fShadowScale, fShadowScale, fShadowScale);
  if (XC_ASSERT(g_pAnimationManager)) {
    // A missing animation manager only skips the face animation; Init still succeeds.
    m_pFaceAnimation = g_pAnimationManager->GetAnimationObject(Com_FormatString("face\\F%04d.ant", pPersonData->nSurfaceID));
  }
  const char* szExternalsScriptName = pPersonData->strExternalsScript.GetString();
  if (IsScriptName(szExternalsScriptName)) {
    const HRESULT hr = RunScriptOnPerson(m_ExternalsScript, "m_ExternalsScript", "szExternalsScriptName", szExternalsScriptName);
    if (FAILED(hr)) return hr;
  }
  PreparePoses();
  CreateActionOrderLabel();
  return S_OK;
}

// A bad floor index falls back to the grid's first cell.
HRESULT XC_GamePerson::PlaceOnFloor(XC_DataPerson* pPersonData) {
  if (SUCCEEDED(SetFloorIndex(static_cast<DWORD>(pPersonData->nFloorID), 1))) return S_OK;
  XC_REPORT(Com_FormatString("SetFloorIndex error , FloorIndex = %d , FloorCount = %d", pPersonData->nFloorID,
                             m_pFloorer->GetFloorsCount()));
  // If cell 0 also fails, that error reaches Init and stops it.
  const HRESULT hr = SetFloorIndex(0, 1);
  if (FAILED(hr)) XC_REPORT("SetFloorIndex( 0 )");
  return hr;
}

void XC_GamePerson::PreparePoses() {
  for (DWORD dwPose : XD_PreparedPoses) {
    // A pose that fails to load is reported and the remaining poses are still prepared.
    if (FAILED(AddPreparePose(dwPose, 1))) {
      XC_REPORT(Com_FormatString("( AddPreparePose( %d , 1 ) ) failed", dwPose));
    }
  }
}

// Nothing is written into the label yet: the turn-order strip shows the order.
void XC_GamePerson::CreateActionOrderLabel() {
  // The label belongs to the unit and is deleted in Fini.
  m_pRS_ActionOrder = new XC_RenderString(1);
  m_pRS_ActionOrder->SetEnvironmentOfRender(GetEnvironmentOfRender());
  m_pRS_ActionOrder->SetCoordinateSystem(CS_World);
  m_pRS_ActionOrder->SetParent(this);
  // It sits 1.3 units above the unit's origin. Because rotation and scale are not inherited, it
  // keeps its own tiny scale and does not turn with the figure.
  m_pRS_ActionOrder->SetPosition(0.0f, 1.3f, 0.0f);
  m_pRS_ActionOrder->SetInheritRotation(FALSE);
  m_pRS_ActionOrder->SetInheritScale(FALSE);
  m_pRS_ActionOrder->SetScale(0.005f, 0.005f, 0.005f);
  m_pRS_ActionOrder->GetSetDirectStateObj()->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  // Depth testing is off and the sort delta is pushed far negative, so the label is not hidden
  // behind the figure or the grid.
  m_pRS_ActionOrder->GetSetDirectStateObj()->SetRenderState(D3DRS_ZENABLE, FALSE);
  m_pRS_ActionOrder->SetRanderSortDalta(-1000.0f);
}

HRESULT XC_GamePerson::RunScriptOnPerson(XC_ScriptSet& Script, const char* szMember, const char* szNameArgument,
                                         const char* szScriptName) {
  // The four steps run in order, and the first failure is returned. Its report names the member
  // and the argument name, e.g. "m_StateScript.Load( szStateScript )".
  HRESULT hr = Script.Init(GetEnvironmentOfRender());
  if (FAILED(hr)) {
    return ReportStep(XC_SOURCE_PATH, __LINE__, Com_FormatString("%s.Init( m_pEnvironmentOfRender )", szMember), hr);
  }
  hr = Script.Load(szScriptName);
  if (FAILED(hr)) return ReportStep(XC_SOURCE_PATH, __LINE__, Com_FormatString("%s.Load( %s )", szMember, szNameArgument), hr);
  // Registering the unit under "Person" lets the script address this figure.
  hr = Script.GetScriptResource()->AddRenderObjToResource(this, "Person");
  if (FAILED(hr)) {
    return ReportStep(XC_SOURCE_PATH, __LINE__,
                      Com_FormatString("%s.GetScriptResource()->AddRenderObjToResource( this , \"Person\" )", szMember), hr);
  }
  hr = Script.RunScript();
  if (FAILED(hr)) return ReportStep(XC_SOURCE_PATH, __LINE__, Com_FormatString("%s.RunScript()", szMember), hr);
  return S_OK;
}

HRESULT XC_GamePerson::Fini() {
  // The flag is cleared so that no later SetPersonState tries to restore a script that has already
  // been finished here.
  m_bStateScriptRun = 0;
  XC_FAILED_REPORT(m_StateScript.Fini());
  XC_FAILED_REPORT(m_ExternalsScript.Fini());
  // Each pointer is nulled after release, so the second call that the destructor makes after an
  // explicit Fini does nothing with them.
  if (m_pFaceAnimation) m_pFaceAnimation->Release();
  m_pFaceAnimation = nullptr;
  delete m_pRS_ActionOrder;
  m_pRS_ActionOrder = nullptr;
  m_setFloorIndex.clear();
  XC_FAILED_REPORT(FiniPerson());
  return S_OK;
}

HRESULT XC_GamePerson::HookList(std::set<DWORD>* pList) {
  // The list is only emptied; no entries are added.
  if (pList) pList->clear();
  return S_OK;
}

HRESULT XC_GamePerson::HookTeamMember(int32_t, int32_t) { return S_OK; }

HRESULT XC_GamePerson::HookPersonID(int32_t nPersonID) {
  // The high 16 bits are the team ID and the low 16 bits are the number within the team:
  // 0x00020003 gives team 0x00020000, number 3.
  return HookTeamMember(static_cast<int32_t>(static_cast<uint32_t>(nPersonID) & 0xFFFF0000u), nPersonID & 0xFFFF);
}

HRESULT XC_GamePerson::UpdatePersonStateFromData() {
  const XC_BattleStateList& StateList = m_ControlPerson.GetBattleStateList();
  // Only the first battle state counts. With no states, or with state data that cannot be found,
  // any running state script is ended and none is started.
  if (StateList.empty()) return SetPersonState(nullptr);
  const XC_DataState* pDataState =
      g_pDataStateManager ? g_pDataStateManager->GetStateUseID(StateList.front().m_nStateID) : nullptr;
  if (!XC_ASSERT(pDataState)) return SetPersonState(nullptr);
  return SetPersonState(pDataState->strScript.GetString());
}

HRESULT XC_GamePerson::SetPersonState(const char* szStateScript) {
  // An empty string returns before the running script is touched, unlike nullptr or "nil", which
  // end it.
  if (szStateScript && szStateScript[0] == '\0') return S_OK;
  if (m_bStateScriptRun) {
    m_bStateScriptRun = 0;
    XC_FAILED_RETURN(m_StateScript.Clear());
    XC_FAILED_RETURN(RestorePersonState( ));
  }
  if (!IsScriptName(szStateScript)) return S_OK;
  // The backup is taken before the new script runs, so RestorePersonState can later bring back the
  // render states the script alters.
  XC_FAILED_RETURN(BackupPersonState( ));
  const HRESULT hr = RunScriptOnPerson(m_StateScript, "m_StateScript", "szStateScript", szStateScript);
  if (FAILED(hr)) return hr;
  m_bStateScriptRun = 1;
  return S_OK;
}

HRESULT XC_GamePerson::UpdateLifeState() {
  bool bChanged = false;
  const DWORD dwLifeState = static_cast<DWORD>(m_ControlPerson.GetLifeState());
  if (dwLifeState != m_dwLifeState) {
    m_dwLifeState = dwLifeState;
    bChanged = true;
    // A unit that is no longer alive has its action gauge (RAP) zeroed.
    if (m_dwLifeState != DF_LifeState_Live) m_ControlPerson.SetRAP(0);
  }
  if (m_dwLifeState == DF_LifeState_Live) {
    const int32_t nMaxHP = m_ControlPerson.GetMaxHP();
    // With nMaxHP 100, HP 29 gives 0.29 < 0.3 and the unit is low; HP 30 is not. A max HP of 0 or
    // less never counts as low.
    const BOOL bLowHP = nMaxHP > 0 && static_cast<float>(m_ControlPerson.GetHP()) / static_cast<float>(nMaxHP) <
                                          static_cast<float>(XD_WeakHPRate);
    if (bLowHP != m_bLowHP) {
      m_bLowHP = bLowHP;
      bChanged = true;
    }
  }
  const DWORD dwPose = GetPose();
  // The pose is reset only from stand, weak or dead, so any other pose that is playing is left
  // alone.
  if (bChanged && (dwPose == PP_Dead || dwPose == PP_Weak || dwPose == PP_Stand)) {
    XC_FAILED_REPORT(SetPose( 0 ));
  }
  return S_OK;
}

DWORD XC_GamePerson::GetLifeState() { return m_dwLifeState; }

HRESULT XC_GamePerson::SetPose(DWORD dwPose) {
  // While the life state is Die, every request becomes PP_Dead, whatever pose was asked for.
  if (m_dwLifeState == DF_LifeState_Die) return XC_Person::SetPose(PP_Dead);
  XC_ASSERT(DF_LifeState_Live == m_dwLifeState);
  if (m_bLowHP && dwPose == PP_Stand) {
    XC_FAILED_REPORT(XC_Person::SetPose ( 12 ));
    SetPoseNumber(PP_Stand);
    return S_OK;
  }
  if (dwPose == PP_Stand) SetPoseNumber(static_cast<DWORD>(-1));
  return XC_Person::SetPose(dwPose);
}

HRESULT XC_GamePerson::SetFloorIndex(DWORD dwFloorIndex, BOOL bSetPosition) {
  // The set is cleared first, so it never keeps cells from an earlier placement.
  m_setFloorIndex.clear();
  if (!XC_ASSERT(m_pFloorer)) return E_FAIL;
  // Without a data record the unit is treated as size 1.
  const LONG lSize = m_ControlPerson.GetDataPerson() ? m_ControlPerson.GetSize() : 1;
  LONG lX = 0, lZ = 0;
  if (FAILED(m_pFloorer->GetFloorXZFromFloorIdx(static_cast<LONG>(dwFloorIndex), &lX, &lZ))) {
    XC_REPORT("XC_GamePerson::SetFloorIndex error");
    return E_FAIL;
  }
  // For size 2 with a first cell at (3,5), the cells are (3,5), (3,6), (4,5) and (4,6).
  for (LONG x = lX; x < lX + lSize; ++x) {
    for (LONG z = lZ; z < lZ + lSize; ++z) {
      DWORD dwIndex = 0;
      if (FAILED(m_pFloorer->GetFloorIdxFromFloorXZ(&dwIndex, static_cast<DWORD>(x), static_cast<DWORD>(z)))) {
        XC_REPORT("XC_GamePerson::SetFloorIndex error");
        return E_FAIL;
      }
      m_setFloorIndex.insert(dwIndex);
    }
  }
  if (bSetPosition == 1) {
    const D3DXVECTOR3 vPosition = m_pFloorer->GetFloorPosition(dwFloorIndex);
    // Size 2 gives a half span of 0.5, so the unit stands at x+0.5, z−0.5 from the first cell.
    // Size 1 gives 0 and leaves it on the cell.
    const float fHalfSpan = static_cast<float>(lSize - 1) * 0.5f;
    SetPosition(vPosition.x + fHalfSpan, vPosition.y, vPosition.z - fHalfSpan);
  }
  // The record's floor changes only after every covered cell has resolved.
  m_ControlPerson.SetFloorID(static_cast<int32_t>(dwFloorIndex));
  return S_OK;
}

LONG XC_GamePerson::GetFloorIndex() { return m_ControlPerson.GetFloorID(); }

std::set<DWORD>* XC_GamePerson::GetFloorIndexList() { return &m_setFloorIndex; }

HRESULT XC_GamePerson::LookTarget(DWORD dwTargetFloorIdx, BOOL bSave) {
  if (!XC_ASSERT(m_pFloorer) || !XC_ASSERT(dwTargetFloorIdx < m_pFloorer->GetFloorsCount())) return E_FAIL;
  // Targeting the unit's own cell turns it back to the direction stored in the record instead of
  // towards itself.
  if (static_cast<LONG>(dwTargetFloorIdx) == GetFloorIndex()) return RestoreDirectionFromData();
  const D3DXVECTOR3 vTarget = m_pFloorer->GetFloorPosition(dwTargetFloorIdx);
  TurnToPosition(&vTarget);
  if (bSave) m_ControlPerson.SetDirection(static_cast<int32_t>(GetFaceDirection()));
  return S_OK;
}

HRESULT XC_GamePerson::RestoreDirectionFromData() {
  SetDirection(static_cast<DWORD>(m_ControlPerson.GetDirection()));
  return S_OK;
}

void XC_GamePerson::SetActionOrder(LONG nActionOrder) { m_nActionOrder = nActionOrder; }

void XC_GamePerson::SetShowActionOrder(BOOL bShow) { m_bShowActionOrder = bShow; }

LONG XC_GamePerson::GetActionOrder() { return m_nActionOrder; }

HRESULT XC_GamePerson::BackupPersonState() {
  XC_FAILED_REPORT(m_BackupSetDirectStateObj.Copy( GetSetDirectStateObj() ));
  return S_OK;
}

HRESULT XC_GamePerson::RestorePersonState() {
  XC_FAILED_REPORT(RestoreDirectionFromData( ));
  SetRotationX(0.0f);
  SetRotationZ(0.0f);
  // Placing the unit again at the record's floor with positioning on puts it back at the centre of
  // its block.
  if (XC_ASSERT(m_pFloorer)) XC_FAILED_REPORT(SetFloorIndex( static_cast<DWORD>( GetFloorIndex() ) , 1 ));
  SetScale(1.0f, 1.0f, 1.0f);
  SetColor(0xFFFFFFFF);
  XC_FAILED_REPORT(SetPose( 0 ));
  SetUseTimeScale(TRUE);
  XC_FAILED_REPORT(XC_Person::ClearPreparePose( 0 ));
  SetRePlay(TRUE);
  SetPlay(TRUE);
  SetBeginPage(0);
  SetEndPage(0);
  SetPlaySpeed(1.0f);
  // This copies back the render states saved by BackupPersonState.
  XC_FAILED_REPORT(GetSetDirectStateObj()->Copy( &m_BackupSetDirectStateObj ));
  SetShow(TRUE);
  return S_OK;
}

void XC_GamePerson::Draw() {
  if (m_bHighlight) DrawOutline();
  XC_Person::Draw();
}

// Flat copies in the outline colour around the figure, drawn without writing depth so that the
// figure itself covers their middle.  The colour goes in as the texture factor: a blended picture
// takes only the alpha of the colour it is drawn with.
void XC_GamePerson::DrawOutline() {
  // Without a device or an animation object nothing is drawn; the figure itself is still drawn by
  // Draw.
  IDirect3DDevice9* pDevice = g_pVar ? g_pVar->g_pD3DDevice : nullptr;
  XC_AnimationObject* pAniObj = nullptr;
  if (!XC_ASSERT(pDevice) || FAILED(GetAnimationObject(&pAniObj))) return;
  XC_AnimationPage* pPageObj = pAniObj->GetPage(GetCurrentPage());
  if (pPageObj) {
    pDevice->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    pDevice->SetRenderState(D3DRS_TEXTUREFACTOR, m_dwHighlightColor);
    pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    for (int i = 0; i < XD_OutlineCopies; ++i) {
      // With 8 copies the step is 45°. Copy 2 sits at 90°, which gives an offset of (3, 0).
      const float fAngle = static_cast<float>(i) * 2.0f * D3DX_PI / XD_OutlineCopies;
      D3DXMATRIX matOffset;
      D3DXMatrixTranslation(&matOffset, XD_OutlineRadius * std::sin(fAngle), XD_OutlineRadius * std::cos(fAngle), 0.0f);
      // The offset is applied before the world matrix, so it is in the figure's own units and
      // turns with the figure.
      const D3DXMATRIX matCopy = matOffset * *GetWorldMatrix();
      DrawPage(pPageObj, &matCopy, 0xFFFFFFFF, GetMirror());
    }
    // These lines set depth writing back on and return the texture stage to modulating by the
    // diffuse colour, so the figure drawn next is not tinted.
    pDevice->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    pDevice->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFFFFFFFF);
    pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  }
  // This balances the reference taken by GetAnimationObject.
  pAniObj->Release();
}
