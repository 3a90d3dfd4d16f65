// One unit's action in battle as a timed work: set up by a turn controller with one Init, given its
// target floor and passive persons (or asked to pick them from a scope table), queued on the battle
// scene controller, and resolved when it begins.  It also tells which units an action may aim at.
#pragma once

#include <cstdint>
#include <vector>

#include "Code/Battle/BattleScript/XC_BattleResultInfo.h"
#include "Code/Battle/BattleWork/XC_ControlBattle.h"
#include "Code/Battle/BattleWork/XS_ScopeInfo.h"
#include "GameProgram/Common/XC_PtrArrayList.h"
#include "GameProgram/Sprite/XC_SpriteWorkBase.h"
#include "Platform/Win32/Windows.h"

class XC_GamePerson;

// m_eActionKind
enum XE_PersonBattleKind : int32_t { PBK_Attack = 1, PBK_Counter = 2, PBK_Item = 3, PBK_Skill = 4 };

class XC_PersonBattle : public XC_SpriteWorkBase {
public:
  XC_PersonBattle() = default;
  XC_PersonBattle(const XC_PersonBattle&) = delete;
  XC_PersonBattle& operator=(const XC_PersonBattle&) = delete;
  ~XC_PersonBattle() override = default;

  // Turns the active person to the target floor and resolves the action.
  void BeginWork() override;
  DWORD UpdateWork(float fElapsedTime) override;

  HRESULT InitAttack(XC_GamePerson* pActivePersonObj);
  HRESULT InitSkill(XC_GamePerson* pActivePersonObj, int32_t nSkillID, int32_t nMastery);

  HRESULT AddPassivePerson(XC_GamePerson* pPassivePersonObj);
  HRESULT ClearPassivePerson();
  HRESULT SetTargetFloorIndex(LONG lTargetFloorIndex);
  DWORD GetTargetFloorIndex() const { return m_BattleResultInfoObj.GetTargetFloorIndex(); }
  // Null, after a report, past the end.
  XC_GamePerson* GetActivePerson(DWORD dwIndex) const { return m_PAL_ActivePerson.GetPtr(dwIndex); }
  XC_GamePerson* GetPassivePerson(DWORD dwIndex) const { return m_PAL_PassivePerson.GetPtr(dwIndex); }
  DWORD GetPassivePersonCount() const { return m_PAL_PassivePerson.Count(); }
  XC_ControlBattle* GetControlBattle() { return &m_ControlBattle; }
  XS_ScopeInfo* GetActionScope() { return &m_ScopeInfo; }

  virtual HRESULT ExecuteBattle();
  // Picks the targets by use type: 1 when any was found, 0 when none, E_FAIL for a use type the
  // action cannot pick by.
  virtual HRESULT SetPassivePersons(const LONG* plTableScope);
  virtual BOOL FindNearestPassivePerson(const LONG* plTableScope, XC_GamePerson** ppPersonObj);
  // By the scope's camp and life rules.
  virtual BOOL IsValidPassivePerson(XC_GamePerson* pPersonObj);
  virtual HRESULT AddPassivePersonsFromScope(const LONG* plTableScope);
  virtual HRESULT AddTargetFloorsFromScope(const LONG* plTableScope);

private:
  // The active person stored, the resolver set up by the call, the scope filled on success.
  template <class Init>
  HRESULT InitAction(int32_t eActionKind, XC_GamePerson* pActivePersonObj, Init InitResolver);

  int32_t m_eActionKind = 0;
  int32_t m_nCaptionID = 0;
  XC_BattleResultInfo m_BattleResultInfoObj;
  XC_GamePerson* m_pActivePersonObj = nullptr;
  XC_PtrArrayList<XC_GamePerson> m_PAL_ActivePerson;
  XC_PtrArrayList<XC_GamePerson> m_PAL_PassivePerson;
  std::vector<LONG> m_vecTargetFloor;
  XC_ControlBattle m_ControlBattle;
  XS_ScopeInfo m_ScopeInfo;
};
