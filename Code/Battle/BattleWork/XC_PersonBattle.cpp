#include "Code/Battle/BattleWork/XC_PersonBattle.h"

#include <map>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Battle/XC_SceneTableManager.h"
#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataSkill.h"
#include "GameProgram/Common/XC_ErrorReport.h"

void XC_PersonBattle::BeginWork() {
  if (!XC_ASSERT(m_pActivePersonObj)) return;
  XC_FAILED_REPORT(m_pActivePersonObj->LookTarget( m_BattleResultInfoObj.GetTargetFloorIndex() , 1 ));
  XC_FAILED_REPORT(ExecuteBattle());
}

DWORD XC_PersonBattle::UpdateWork(float /*fElapsedTime*/) { return 1; }

template <class Init>
HRESULT XC_PersonBattle::InitAction(int32_t eActionKind, XC_GamePerson* pActivePersonObj, Init InitResolver) {
  m_eActionKind = eActionKind;
  if (!XC_ASSERT(pActivePersonObj)) return E_FAIL;
  m_pActivePersonObj = pActivePersonObj;
  m_PAL_ActivePerson.Add(pActivePersonObj);
  const HRESULT hr = InitResolver();
  if (hr < 0) return hr;
  m_ControlBattle.GetScopeInfo(&m_ScopeInfo);
  m_nCaptionID = m_ControlBattle.GetSkillObj()->nID;
  return S_OK;
}

HRESULT XC_PersonBattle::InitAttack(XC_GamePerson* pActivePersonObj) {
  return InitAction(PBK_Attack, pActivePersonObj,
                    [&] { return XC_FAILED_REPORT(m_ControlBattle.InitAttack( pActivePersonObj )); });
}

HRESULT XC_PersonBattle::InitSkill(XC_GamePerson* pActivePersonObj, int32_t nSkillID, int32_t nMastery) {
  return InitAction(PBK_Skill, pActivePersonObj, [&] {
    return XC_FAILED_REPORT(m_ControlBattle.InitSkill( pActivePersonObj , nSkillID , nMastery ));
  });
}

HRESULT XC_PersonBattle::AddPassivePerson(XC_GamePerson* pPassivePersonObj) {
  if (!XC_ASSERT(pPassivePersonObj)) return E_FAIL;
  return m_PAL_PassivePerson.Add(pPassivePersonObj);
}

HRESULT XC_PersonBattle::ClearPassivePerson() {
  while (m_PAL_PassivePerson.Count() > 0) m_PAL_PassivePerson.RemoveAt(m_PAL_PassivePerson.Count() - 1);
  return S_OK;
}

HRESULT XC_PersonBattle::SetTargetFloorIndex(LONG lTargetFloorIndex) {
  return m_BattleResultInfoObj.SetTargetFloorIndex(static_cast<DWORD>(lTargetFloorIndex));
}

HRESULT XC_PersonBattle::ExecuteBattle() {
  for (DWORD i = 0; i < m_PAL_PassivePerson.Count(); ++i) {
    XC_FAILED_REPORT(m_ControlBattle.AddPassivePerson( m_PAL_PassivePerson.GetPtr(i) ));
  }
  XC_FAILED_RETURN(m_ControlBattle.ExecuteBattle());
  m_BattleResultInfoObj.SetBattleResultMain(m_ControlBattle.GetBattleResultMain());
  m_BattleResultInfoObj.AddBattleResultPerson(m_ControlBattle.GetBattleResultActivePerson());
  for (const auto& pRecord : m_ControlBattle.GetBattleResultPassivePersonList()) {
    m_BattleResultInfoObj.AddBattleResultPerson(*pRecord);
  }
  return S_OK;
}

HRESULT XC_PersonBattle::SetPassivePersons(const LONG* plTableScope) {
  switch (m_ScopeInfo.eUseType) {
    case UseType_Person:
    case UseType_Convey:
      return AddPassivePersonsFromScope(plTableScope);
    case UseType_Floor:
      return AddTargetFloorsFromScope(plTableScope);
    default:
      XC_REPORT(nullptr);
      return E_FAIL;
  }
}

BOOL XC_PersonBattle::IsValidPassivePerson(XC_GamePerson* pPersonObj) {
  const int32_t nCamp = pPersonObj->GetControlPerson()->GetCamp();
  const int32_t nActiveCamp = m_pActivePersonObj ? m_pActivePersonObj->GetControlPerson()->GetCamp() : 0;
  if (m_ScopeInfo.eUseCamp == UseCamp_SameCamp && nCamp != nActiveCamp) return 0;
  if (m_ScopeInfo.eUseCamp == UseCamp_NotSameCamp && nCamp == nActiveCamp) return 0;
  return m_ScopeInfo.eLifeState == LifeState_Ignore ||
         pPersonObj->GetControlPerson()->GetLifeState() == m_ScopeInfo.eLifeState;
}

BOOL XC_PersonBattle::FindNearestPassivePerson(const LONG* plTableScope, XC_GamePerson** ppPersonObj) {
  *ppPersonObj = nullptr;
  if (!XC_ASSERT(plTableScope) || !XC_ASSERT(g_pPersonManager)) return 0;
  LONG lBest = 999999999;
  XC_GamePerson* pPersonObj = nullptr;
  while (g_pPersonManager->GetNextPerson(pPersonObj, &pPersonObj)) {
    for (DWORD dwFloor : *pPersonObj->GetFloorIndexList()) {
      const LONG lValue = plTableScope[dwFloor];
      if (lValue == -1 || lValue >= lBest || !IsValidPassivePerson(pPersonObj)) continue;
      lBest = lValue;
      *ppPersonObj = pPersonObj;
      break;
    }
  }
  return *ppPersonObj != nullptr;
}

HRESULT XC_PersonBattle::AddPassivePersonsFromScope(const LONG* plTableScope) {
  if (m_ScopeInfo.eScopeShape == ScopeShape_LineShoot) {
    XC_GamePerson* pNearest = nullptr;
    if (!FindNearestPassivePerson(plTableScope, &pNearest)) return 0;
    AddPassivePerson(pNearest);
    return 1;
  }
  if (!XC_ASSERT(plTableScope) || !XC_ASSERT(g_pPersonManager)) return 0;
  // Units filed by scope value; equal values keep the manager's order.
  std::multimap<LONG, XC_GamePerson*> Filed;
  XC_GamePerson* pPersonObj = nullptr;
  while (g_pPersonManager->GetNextPerson(pPersonObj, &pPersonObj)) {
    for (DWORD dwFloor : *pPersonObj->GetFloorIndexList()) {
      if (plTableScope[dwFloor] == -1) continue;
      if (IsValidPassivePerson(pPersonObj)) Filed.emplace(plTableScope[dwFloor], pPersonObj);
      break;
    }
  }
  for (const auto& [lValue, pFiled] : Filed) AddPassivePerson(pFiled);
  return Filed.empty() ? 0 : 1;
}

HRESULT XC_PersonBattle::AddTargetFloorsFromScope(const LONG* plTableScope) {
  if (!XC_ASSERT(plTableScope) || !XC_ASSERT(g_pSceneTableManager)) return 0;
  const LONG* plTablePerson = g_pSceneTableManager->GetTable_Person();
  if (!XC_ASSERT(plTablePerson)) return 0;
  const size_t nBefore = m_vecTargetFloor.size();
  for (DWORD i = 0; i < g_pSceneTableManager->GetFloorCount(); ++i) {
    if (plTableScope[i] >= 0 && plTablePerson[i] == -1) m_vecTargetFloor.push_back(static_cast<LONG>(i));
  }
  return m_vecTargetFloor.size() > nBefore ? 1 : 0;
}
