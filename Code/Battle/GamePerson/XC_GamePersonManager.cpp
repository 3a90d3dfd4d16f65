/*
 * Holds the battle's units in a map sorted by person ID and also registers each one as a rendering
 * object of this manager. Init builds units from the records of five teams, and later adds and
 * removes go through the same paths. Removal tells the battle scene and dialogue controllers to
 * forget the unit, then keeps or deletes its data record depending on its team. Ray picking weighs
 * the nearest unit against the nearest grid cell. The action gauge pass names the unit with the
 * highest RAP above the threshold.
 */
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"

#include <memory>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataPerson.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataPersonTeam.h"
#include "Code/DialogueScript/XC_DialogueController.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "GameProgram/Scene/XC_Scene.h"

// This is the single global instance that other battle code reaches the manager through.
XC_GamePersonManager* g_pPersonManager = nullptr;

namespace {

// The teams whose in-battle persons become units, in this order.
constexpr int32_t XD_BattleTeams[] = {Team_Player, Team_Ally, Team_Enemy1, Team_Enemy2, Team_Enemy3};
// A hit at this distance or beyond counts as no hit.
constexpr float XD_PickFarthest = 1000.0f;

}  // namespace

XC_GamePersonManager::~XC_GamePersonManager() { Fini(); }

HRESULT XC_GamePersonManager::Init(XC_Scene* pSceneObj) {
  // Fini runs first, so a second Init starts from an empty map.
  XC_FAILED_REPORT(Fini());
  if (!XC_ASSERT(pSceneObj)) return E_FAIL;
  m_pSceneObj = pSceneObj;
  m_pFloorer = pSceneObj->GetFloorer();
  XC_ASSERT(m_pFloorer);
  SetEnvironmentOfRender(pSceneObj->GetEnvironmentOfRender());
  // Teams are loaded in player, ally, enemy order.
  for (int32_t nTeamID : XD_BattleTeams) AddTeam(nTeamID);
  return S_OK;
}

void XC_GamePersonManager::AddTeam(int32_t nTeamID) {
  XC_DataPersonTeam* pTeam = g_pDataPersonManager ? g_pDataPersonManager->GetTeam(nTeamID) : nullptr;
  if (!pTeam) return;
  for (int32_t i = 0; i < pTeam->GetPersonCount(); ++i) {
    XC_DataPerson* pPersonData = pTeam->GetPerson(i);
    if (!XC_ASSERT(pPersonData)) continue;
    // Only records whose nWorkState is 2 (in battle) become units.
    if (pPersonData->nWorkState != 2) continue;
    XC_FAILED_REPORT(AddPersonFromPersonData( pPersonData ));
  }
}

HRESULT XC_GamePersonManager::Fini() {
  for (const auto& Entry : m_mapGamePerson) ReleasePerson(Entry.second);
  XC_FAILED_REPORT(ClearAll());
  m_mapGamePerson.clear();
  m_pSceneObj = nullptr;
  m_pFloorer = nullptr;
  return S_OK;
}

XC_Scene* XC_GamePersonManager::GetSceneObj() {
  XC_ASSERT(m_pSceneObj);
  return m_pSceneObj;
}

XC_Floorer* XC_GamePersonManager::GetFloorer() {
  XC_ASSERT(m_pFloorer);
  return m_pFloorer;
}

HRESULT XC_GamePersonManager::AddPersonFromTeam(int32_t nPersonID) {
  XC_DataPerson* pPersonData = g_pDataPersonManager ? g_pDataPersonManager->GetDataPersonUseID(nPersonID) : nullptr;
  if (!pPersonData) {
    XC_REPORT(Com_FormatString("XC_GamePersonManager::AddPersonFromTeam , nPersonID =  %d ", nPersonID));
    return E_FAIL;
  }
  return AddPersonFromPersonData(pPersonData);
}

HRESULT XC_GamePersonManager::AddPersonFromTeam(int32_t nTeamID, int32_t nTeamNumber) {
  XC_DataPerson* pPersonData = g_pDataPersonManager ? g_pDataPersonManager->GetDataPerson(nTeamID, nTeamNumber) : nullptr;
  if (!pPersonData) {
    XC_REPORT(Com_FormatString("XC_GamePersonManager::AddPersonFromTeam , nTeamID =  %d , nTeamNumber = ", nTeamID));
    return E_FAIL;
  }
  return AddPersonFromPersonData(pPersonData);
}

HRESULT XC_GamePersonManager::AddPersonFromPersonData(XC_DataPerson* pPersonData) {
  if (!XC_ASSERT(pPersonData)) return E_FAIL;
  // The record is marked in battle even without a scene. In that case the call succeeds without
  // creating a unit.
  pPersonData->nWorkState = 2;
  if (!m_pSceneObj) return S_OK;
  const int32_t nID = pPersonData->GetPersonID();
  if (m_mapGamePerson.find(nID) != m_mapGamePerson.end()) {
    XC_REPORT(Com_FormatString("檢查TeamIndex %08x , 不應該發生有相同id的情形\r\n( %s ) failed", nID,
                               "m_mapGamePerson.find( nID ) == m_mapGamePerson.end()"));
    return E_FAIL;
  }
  // The unique_ptr owns the unit until AddRenderingObject succeeds, so a failed Init or add
  // deletes it.
  auto pPersonObj = std::make_unique<XC_GamePerson>();
  pPersonObj->SetEnvironmentOfRender(GetEnvironmentOfRender());
  if (FAILED(XC_FAILED_REPORT(pPersonObj->Init( pPersonData , m_pFloorer )))) return E_FAIL;
  XC_GamePerson* pAdded = pPersonObj.get();
  XC_FAILED_RETURN(AddRenderingObject( pAdded ));
  pPersonObj.release();
  m_mapGamePerson[nID] = pAdded;
  // Life state and state script are updated only after the unit is in the map and on the grid.
  XC_FAILED_REPORT(pAdded->UpdateLifeState( ));
  XC_FAILED_REPORT(pAdded->UpdatePersonStateFromData( ));
  // A new unit takes the current stroke setting.
  return ApplyStrokeSetting(pAdded);
}

HRESULT XC_GamePersonManager::DelPersonUsePersonID(int32_t nPersonID) {
  const auto it = m_mapGamePerson.find(nPersonID);
  if (it == m_mapGamePerson.end()) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  XC_GamePerson* pPersonObj = it->second;
  // The unit leaves the map before anything else, so lookups and picks no longer find it.
  m_mapGamePerson.erase(it);
  ReleasePerson(pPersonObj);
  // The window is told the removed person ID, passed as wParam.
  PostMessageA(g_pVar->g_hWnd, WM_BATTLE_PERSON_DELETED, static_cast<WPARAM>(nPersonID), 0);
  XC_FAILED_REPORT(DeleteDataPerson( pPersonObj ));
  XC_FAILED_REPORT(XC_RenderObjManager::DelRenderingObject( pPersonObj ));
  return S_OK;
}

HRESULT XC_GamePersonManager::DelPersonFromTeam(int32_t nTeamID, int32_t nTeamNumber) {
  // This rebuilds the ID that HookPersonID splits: team in the high 16 bits, number in the low.
  return DelPersonUsePersonID(nTeamID | nTeamNumber);
}

HRESULT XC_GamePersonManager::DelAllPerson() {
  for (const auto& [nID, pPersonObj] : m_mapGamePerson) {
    ReleasePerson(pPersonObj);
    XC_FAILED_REPORT(DeleteDataPerson( pPersonObj ));
    XC_FAILED_REPORT(XC_RenderObjManager::DelRenderingObject( pPersonObj ));
  }
  // Every unit has already been released and deleted above, so the map is only emptied here.
  m_mapGamePerson.clear();
  return S_OK;
}

void XC_GamePersonManager::ReleasePerson(const XC_GamePerson* pPersonObj) {
  if (g_pBattleSceneController) g_pBattleSceneController->ForgetPerson(pPersonObj);
  if (g_pDialogueController) g_pDialogueController->ForgetPerson(pPersonObj);
}

HRESULT XC_GamePersonManager::DeleteDataPerson(XC_GamePerson* pPersonObj) {
  if (!XC_ASSERT(pPersonObj)) return E_FAIL;
  XC_ControlPerson* pControlPerson = pPersonObj->GetControlPerson();
  // A player unit that is not summoned keeps its record, with only its battle data reset. Every
  // other unit's record is deleted.
  if (pPersonObj->GetTeamID() == Team_Player && !pControlPerson->IsSummonRole()) {
    pControlPerson->ResetBattleData();
    return S_OK;
  }
  if (XC_ASSERT(g_pDataPersonManager)) XC_FAILED_REPORT(g_pDataPersonManager->DelPerson( pPersonObj->GetPersonID() ));
  return S_OK;
}

XC_GamePerson* XC_GamePersonManager::GetPerson(int32_t nPersonID) {
  const auto it = m_mapGamePerson.find(nPersonID);
  return it == m_mapGamePerson.end() ? nullptr : it->second;
}

XC_GamePerson* XC_GamePersonManager::GetPerson(int32_t nTeamID, int32_t nTeamNumber) {
  return GetPerson(nTeamID | nTeamNumber);
}

BOOL XC_GamePersonManager::GetNextPerson(XC_GamePerson* pPersonObj, XC_GamePerson** ppNextPersonObj) {
  if (!XC_ASSERT(ppNextPersonObj)) return FALSE;
  *ppNextPersonObj = nullptr;
  if (m_mapGamePerson.empty()) return FALSE;
  // upper_bound works even when pPersonObj has left the map. For IDs 1, 5 and 9: from 5 the result
  // is 9, from 9 there is none, and from null it is 1.
  const auto it = pPersonObj ? m_mapGamePerson.upper_bound(pPersonObj->GetPersonID()) : m_mapGamePerson.begin();
  if (it == m_mapGamePerson.end()) return FALSE;
  *ppNextPersonObj = it->second;
  return TRUE;
}

BOOL XC_GamePersonManager::GetPrevPerson(XC_GamePerson* pPersonObj, XC_GamePerson** ppPrevPersonObj) {
  if (!XC_ASSERT(ppPrevPersonObj)) return FALSE;
  *ppPrevPersonObj = nullptr;
  if (m_mapGamePerson.empty()) return FALSE;
  if (!pPersonObj) {
    *ppPrevPersonObj = m_mapGamePerson.rbegin()->second;
    return TRUE;
  }
  // Unlike GetNextPerson, this needs the given unit to still be in the map. Null gives the last
  // unit.
  const auto it = m_mapGamePerson.find(pPersonObj->GetPersonID());
  if (it == m_mapGamePerson.end() || it == m_mapGamePerson.begin()) return FALSE;
  *ppPrevPersonObj = std::prev(it)->second;
  return TRUE;
}

BOOL XC_GamePersonManager::GetNeighbourPerson(XC_GamePerson* pPersonObj, XC_GamePerson** ppNeighbourObj,
                                              BOOL bForward) {
  return bForward ? GetNextPerson(pPersonObj, ppNeighbourObj) : GetPrevPerson(pPersonObj, ppNeighbourObj);
}

// This counts registered rendering objects, not entries in the map.
DWORD XC_GamePersonManager::GetPersonCount() { return GetRenderingObjectCount(); }

BOOL XC_GamePersonManager::PickPersonByRay(const D3DXVECTOR3* pvRayOrigin, const D3DXVECTOR3* pvRayDir,
                                           XC_GamePerson** ppPersonObj, float* pfDistance) {
  return PickNearest(&XC_RenderAnimation::Pick, pvRayOrigin, pvRayDir, ppPersonObj, pfDistance);
}

BOOL XC_GamePersonManager::PickPersonByBounds(const D3DXVECTOR3* pvRayOrigin, const D3DXVECTOR3* pvRayDir,
                                              XC_GamePerson** ppPersonObj, float* pfDistance) {
  return PickNearest(&XC_RenderAnimation::PickBounds, pvRayOrigin, pvRayDir, ppPersonObj, pfDistance);
}

BOOL XC_GamePersonManager::PickNearest(BOOL (XC_RenderAnimation::*pPick)(const D3DXVECTOR3*, const D3DXVECTOR3*, float*),
                                       const D3DXVECTOR3* pvRayOrigin, const D3DXVECTOR3* pvRayDir,
                                       XC_GamePerson** ppPersonObj, float* pfDistance) {
  if (!XC_ASSERT(ppPersonObj)) return FALSE;
  *ppPersonObj = nullptr;
  float fNearest = XD_PickFarthest;
  for (const auto& [nID, pPersonObj] : m_mapGamePerson) {
    float fDistance = XD_PickFarthest;
    // The comparison is strict, so on equal distances the unit with the lower ID wins.
    if ((pPersonObj->*pPick)(pvRayOrigin, pvRayDir, &fDistance) && fDistance < fNearest) {
      fNearest = fDistance;
      *ppPersonObj = pPersonObj;
    }
  }
  // The distance is written even when nothing is hit; it then holds XD_PickFarthest.
  if (pfDistance) *pfDistance = fNearest;
  return *ppPersonObj != nullptr;
}

XC_GamePerson* XC_GamePersonManager::FindPersonOnFloor(DWORD dwFloorIdx) {
  XC_GamePerson* pFound = nullptr;
  for (const auto& [nID, pPersonObj] : m_mapGamePerson) {
    // Every unit is checked and the last match in ID order is kept. A multi-cell unit is found
    // through any of its cells.
    if (pPersonObj->GetFloorIndexList()->count(dwFloorIdx)) pFound = pPersonObj;
  }
  return pFound;
}

XC_GamePersonManager::XS_PickResult XC_GamePersonManager::PickUnitOrFloor(const D3DXVECTOR3* pvRayOrigin,
                                                                         const D3DXVECTOR3* pvRayDir, BOOL bOnlyShown) {
  XS_PickResult Result;
  float fFloorDistance = XD_PickFarthest;
  const BOOL bPerson = PickPersonByRay(pvRayOrigin, pvRayDir, &Result.pPersonObj, &Result.fDistance);
  const BOOL bFloor = m_pFloorer->PickFloor(pvRayOrigin, pvRayDir, &Result.dwFloorIdx, &fFloorDistance, bOnlyShown);
  // Example: a unit at 12 and a floor at 15 returns the unit; a floor at 10 returns the floor. On
  // equal distances the unit wins.
  if (bPerson && (!bFloor || Result.fDistance <= fFloorDistance)) return Result;
  Result.pPersonObj = nullptr;
  Result.bFloor = bFloor;
  Result.fDistance = fFloorDistance;
  return Result;
}

BOOL XC_GamePersonManager::PickPerson(const D3DXVECTOR3* pvRayOrigin, const D3DXVECTOR3* pvRayDir,
                                      XC_GamePerson** ppPersonObj, float* pfDistance) {
  if (!XC_ASSERT(ppPersonObj)) return FALSE;
  *ppPersonObj = nullptr;
  if (!XC_ASSERT(m_pFloorer)) return FALSE;
  const XS_PickResult Result = PickUnitOrFloor(pvRayOrigin, pvRayDir, FALSE);
  *ppPersonObj = Result.bFloor ? FindPersonOnFloor(Result.dwFloorIdx) : Result.pPersonObj;
  // The distance is written only when a unit is found.
  if (*ppPersonObj && pfDistance) *pfDistance = Result.fDistance;
  return *ppPersonObj != nullptr;
}

BOOL XC_GamePersonManager::PickFloor(const D3DXVECTOR3* pvRayOrigin, const D3DXVECTOR3* pvRayDir, DWORD* pdwFloorIdx,
                                     float* pfDistance, BOOL bOnlyShown) {
  if (!XC_ASSERT(pdwFloorIdx) || !XC_ASSERT(m_pFloorer)) return FALSE;
  const XS_PickResult Result = PickUnitOrFloor(pvRayOrigin, pvRayDir, bOnlyShown);
  if (Result.pPersonObj) {
    // A hit unit yields the first cell of its block, taken from its record. With bOnlyShown that
    // cell must be shown.
    const DWORD dwPersonFloor = static_cast<DWORD>(Result.pPersonObj->GetFloorIndex());
    if (bOnlyShown == 1 && !m_pFloorer->GetFloorShowState(dwPersonFloor)) return FALSE;
    *pdwFloorIdx = dwPersonFloor;
  } else if (Result.bFloor) {
    *pdwFloorIdx = Result.dwFloorIdx;
  } else {
    return FALSE;
  }
  if (pfDistance) *pfDistance = Result.fDistance;
  return TRUE;
}

HRESULT XC_GamePersonManager::FindActionPerson(XC_GamePerson** ppActionPersonObj) {
  if (!XC_ASSERT(ppActionPersonObj)) return E_FAIL;
  *ppActionPersonObj = nullptr;
  int32_t nBest = XD_ActionThreshold;
  for (const auto& [nID, pPersonObj] : m_mapGamePerson) {
    const int32_t nRAP = pPersonObj->GetControlPerson()->GetRAP();
    // A gauge must exceed XD_ActionThreshold. Ties go to the lower ID, and the result is null when
    // no unit qualifies.
    if (nRAP > nBest) {
      nBest = nRAP;
      *ppActionPersonObj = pPersonObj;
    }
  }
  return S_OK;
}

HRESULT XC_GamePersonManager::AdvanceActionGauge(XC_GamePerson** ppActionPersonObj, int32_t nTime) {
  XC_GamePerson* pAction = nullptr;
  int32_t nBest = XD_ActionThreshold;
  for (const auto& [nID, pPersonObj] : m_mapGamePerson) {
    // Every unit's gauge advances once, even after the leader has been found.
    const int32_t nRAP = pPersonObj->GetControlPerson()->AdvanceRAP(nTime);
    if (nRAP > nBest) {
      nBest = nRAP;
      pAction = pPersonObj;
    }
  }
  // The out pointer is optional.
  if (ppActionPersonObj) *ppActionPersonObj = pAction;
  return S_OK;
}

HRESULT XC_GamePersonManager::ApplyStrokeSetting(XC_GamePerson* pRenderObj) {
  // Stroke on turns alpha blending off, and stroke off turns it on.
  const BOOL bAlphaBlendEnable = m_bPersonStrokeEnable ? 0 : 1;
  XC_FAILED_REPORT(pRenderObj->GetSetDirectStateObj()->SetRenderState( D3DRS_ALPHABLENDENABLE , bAlphaBlendEnable ));
  return S_OK;
}

HRESULT XC_GamePersonManager::SetPersonStrokeEnable(BOOL bEnable) {
  // The setting is stored so that units added later also get it.
  m_bPersonStrokeEnable = bEnable;
  for (const auto& [nID, pPersonObj] : m_mapGamePerson) ApplyStrokeSetting(pPersonObj);
  return S_OK;
}

HRESULT XC_GamePersonManager::SetAllPersonHighlight(BOOL bHighlight) {
  for (const auto& [nID, pPersonObj] : m_mapGamePerson) pPersonObj->SetHighlight(bHighlight);
  return S_OK;
}

HRESULT XC_GamePersonManager::ShowPersonActionOrder(BOOL bShow) {
  // Only the flag on each unit is set here.
  for (const auto& [nID, pPersonObj] : m_mapGamePerson) pPersonObj->SetShowActionOrder(bShow);
  return S_OK;
}
