// Resolves one battle action (an attack, a counter-attack, a skill, an emblem, an item or bait) by
// one active person on a list of passive persons: runs every effect through its handler, fills the
// result records the battle script and the floating numbers play back, hands out experience, money
// and dropped things, brings summoned persons in and pays the action's costs.  It also previews
// the first effect against one person and describes the action's reach.  One object per action.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Code/Battle/BattleScript/XC_BattleResultInfo.h"
#include "Code/Battle/BattleWork/HandleSkillEffect/XS_HandleSkillEffectInfo.h"
#include "Code/Battle/BattleWork/XS_ScopeInfo.h"
#include "Code/Data/SkillEffect/XC_SkillEffect.h"
#include "Platform/Win32/Windows.h"

class XC_DataSkill;
class XC_GamePerson;

// m_eActionKind
enum XE_ControlActionKind : int32_t { CAK_Attack = 0, CAK_Skill = 1, CAK_Emblem = 2, CAK_Item = 3 };

class XC_ControlBattle {
public:
  // The first one fills the handler registry.
  XC_ControlBattle();
  XC_ControlBattle(const XC_ControlBattle&) = delete;
  XC_ControlBattle& operator=(const XC_ControlBattle&) = delete;
  ~XC_ControlBattle() = default;

  // Set-ups: exactly one per action.  An attack uses the skill of the equipped weapon.
  HRESULT InitAttack(XC_GamePerson* pActivePersonObj);
  HRESULT InitCounter(XC_GamePerson* pActivePersonObj);
  HRESULT InitSkill(XC_GamePerson* pActivePersonObj, int32_t nSkillID, int32_t nMastery);
  HRESULT InitEmblem(XC_GamePerson* pActivePersonObj, int32_t nSkillID);
  // eItemKind is TK_Item or TK_Bait.
  HRESULT InitItem(XC_GamePerson* pActivePersonObj, int32_t eItemKind, int32_t nItemID);
  HRESULT AddActivePerson(XC_GamePerson* pActivePersonObj);
  HRESULT SetSkill(int32_t nSkillID);
  HRESULT AddPassivePerson(XC_GamePerson* pPersonObj);

  // Once, after the passive persons are added.
  HRESULT ExecuteBattle();
  // The first effect against one person: changes nothing and draws nothing.  rdwEffectType is left
  // alone for a skill without effects.
  void ComputeHitRateHpChange(XC_GamePerson* pPersonObj, int32_t& rnHitRate, BOOL& rbHaveHpChange, int32_t& rnHpChange,
                              DWORD& rdwEffectType);
  void GetScopeInfo(XS_ScopeInfo* pScopeInfo);
  int32_t GetSkillID() const;
  XC_DataSkill* GetSkillObj() const { return m_pSkillObj; }

  const XS_BattleResultMain& GetBattleResultMain() const { return m_BattleResultMain; }
  const XS_BattleResultPerson& GetBattleResultActivePerson() const { return m_BattleResultActivePerson; }
  // The passive persons in the order added, then the called ones.
  const std::vector<std::unique_ptr<XS_BattleResultPerson>>& GetBattleResultPassivePersonList() const {
    return m_lstBattleResultPassivePerson;
  }

  // The side of the passive person that the active one strikes.
  static int32_t ComputeAttackDirection(const XS_BattleResultPerson* pActive, const XS_BattleResultPerson* pPassive);

private:
  static void RegisterHandlers();
  bool IsDamagingSkill() const;
  // The context of this action with empty lists and no reflected damage.
  void FillHandleSkillEffectInfo(XS_HandleSkillEffectInfo& Info, XS_BattleResultMain* pBattleResultMain,
                                 XS_BattleResultPerson* pBattleResultPassivePerson);
  HRESULT HandleBattle(XS_BattleResultPerson* pBattleResultActivePerson,
                       XS_BattleResultPerson* pBattleResultPassivePerson);
  HRESULT HandleSkillEffectList(XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                const XC_SkillEffectList* pSkillEffectList);
  void HandleDeath(XS_BattleResultPerson& PassiveRecord, bool bWasAlive);
  void HandleLegacy(XC_GamePerson* pPassivePersonObj);
  void GrantExperience();
  void GrantMoney();
  void CallPersons();
  HRESULT HandleConsume();
  HRESULT HandleConsumeSkill();

  XS_HandleSkillEffectInfo m_HandleSkillEffectInfo;
  BOOL m_bCounter = 0;
  XC_DataSkill* m_pSkillObj = nullptr;
  int32_t m_nMastery = 0;
  // 0 to 3 here; the action work counts its own kinds from 1.
  int32_t m_eActionKind = CAK_Attack;
  int32_t m_nSkillID = -1;
  int32_t m_eToolKind = 0;
  int32_t m_nItemID = -1;
  XS_BattleResultMain m_BattleResultMain;
  XS_BattleResultPerson m_BattleResultActivePerson;
  std::vector<std::unique_ptr<XS_BattleResultPerson>> m_lstBattleResultPassivePerson;
};
