// One unit's action in battle as a battle work: a plain attack, a counter-attack, an item, a skill
// or an emblem.  It resolves the action, shows the skill's caption, plays the action's battle
// script and, at its end, applies the outcome: level-ups, deaths and revivals, at most one
// counter-attack, the floating numbers, the battle's notices, and the camera and light put back.
// A controller picks its targets, from a scope table or one by one, before queuing it.
#pragma once

#include <cstdint>
#include <vector>

#include "Code/Battle/BattleScript/XC_BattleResultInfo.h"
#include "Code/Battle/BattleScript/XC_BattleScriptManager.h"
#include "Code/Battle/BattleWork/XC_ControlBattle.h"
#include "Code/Battle/BattleWork/XS_ScopeInfo.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/XC_PtrArrayList.h"
#include "GameProgram/Sprite/XC_SpriteWorkBase.h"

class XC_GamePerson;

// Battle notices posted to the game window.
constexpr UINT WM_BATTLE_BEFORE_ATTACK = 0x902;
constexpr UINT WM_BATTLE_CHANGE_HP = 0x903;
constexpr UINT WM_BATTLE_ACTION_BEGIN = 0x90B;
constexpr UINT WM_BATTLE_ACTION_END = 0x90C;

// m_eActionKind
enum XE_PersonActionKind : int32_t { PAK_Attack = 1, PAK_Counter = 2, PAK_Item = 3, PAK_Skill = 4 };

class XC_PersonBattle : public XC_SpriteWorkBase {
public:
  static constexpr int32_t XD_ExpPerLevel = 500;
  static constexpr int32_t XD_RevivedMorale = 100;

  XC_PersonBattle();
  ~XC_PersonBattle() override;

  HRESULT InitAttack(XC_GamePerson* pActivePersonObj);
  HRESULT InitCounter(XC_GamePerson* pActivePersonObj);
  HRESULT InitItem(XC_GamePerson* pActivePersonObj, int32_t eItemKind, int32_t nItemID);
  HRESULT InitSkill(XC_GamePerson* pActivePersonObj, int32_t nSkillID, int32_t nMastery);
  HRESULT InitEmblem(XC_GamePerson* pActivePersonObj, int32_t nSkillID);

  HRESULT AddPassivePerson(XC_GamePerson* pPassivePersonObj);
  HRESULT ClearPassivePerson();
  HRESULT SetTargetFloorIndex(LONG lTargetFloorIndex);
  LONG GetTargetFloorIndex() const;
  XC_GamePerson* GetActivePerson(DWORD dwIndex);
  // Null, with a report, past the end.
  XC_GamePerson* GetPassivePerson(DWORD dwIndex);
  DWORD GetPassivePersonCount() const { return m_PAL_PassivePerson.Count(); }
  const std::vector<LONG>& GetTargetFloorList() const { return m_vecTargetFloor; }
  XC_ControlBattle* GetControlBattle() { return &m_ControlBattle; }
  XS_ScopeInfo* GetActionScope() { return &m_ScopeInfo; }
  int32_t GetActionKind() const { return m_eActionKind; }
  // FALSE once the action was called off with a unit it named.
  BOOL HasActor() const { return m_pActivePersonObj != nullptr; }

  void BeginWork() override;
  // The outcome applied, in the order the battle's events expect.
  void EndWork() override;
  // Caption, a frame of pause, the skill delay, then the script until its works are done; frozen
  // while a dialogue plays.
  DWORD UpdateWork(float fElapsedTime) override;
  // A unit the action names is leaving the field: the action is called off, and ends at its next
  // step without touching any of its units.
  BOOL ForgetRenderObj(const XC_RenderingObject* pRenderObj) override;

  virtual HRESULT SaveSceneState();
  virtual HRESULT RestoreCameraAndLight();
  virtual HRESULT RestoreCursor();
  virtual HRESULT ExecuteBattle();
  // By the action's use type: struck units for a person or convey action, empty floors for a floor one.
  virtual HRESULT SetPassivePersons(const LONG* plTableScope);
  virtual BOOL FindNearestPassivePerson(const LONG* plTableScope, XC_GamePerson** ppPersonObj);
  virtual BOOL IsValidPassivePerson(XC_GamePerson* pPersonObj);
  virtual void ComputeHitRateHpChange(XC_GamePerson* pPersonObj, int32_t& rnHitRate, BOOL& rbHaveHpChange,
                                      int32_t& rnHpChange, DWORD& rdwEffectType);
  virtual BOOL AddPassivePersonsFromScope(const LONG* plTableScope);
  virtual BOOL AddTargetFloorsFromScope(const LONG* plTableScope);

private:
  // Kind, actor and the resolver's set-up; the scope and caption when it worked.
  HRESULT InitAction(XE_PersonActionKind eActionKind, XC_GamePerson* pActivePersonObj, HRESULT hrInit,
                     const char* szCall);
  void PrepareUnits();
  void ShowCaption();
  void LevelUp();
  // One result record of the finish; FALSE when its unit left the battle.
  bool FinishPerson(XS_BattleResultPerson* psBattleResultPerson, bool* pbCounterQueued);
  // The unit died: revived, left with a body, or removed; FALSE when removed.
  bool HandleDeath(XS_BattleResultPerson* psBattleResultPerson);
  void QueueCounter(XS_BattleResultPerson* psBattleResultPerson, bool* pbCounterQueued);
  void ShowBattleResultPerson(const XS_BattleResultPerson* psBattleResultPerson);
  bool IsRemoved(const XC_GamePerson* pPersonObj) const;
  void Remove(XC_GamePerson* pPersonObj);
  void RestoreCamera(XC_CameraMan* pWorldCameraMan);
  void RestoreLight();
  bool NamesPerson(const XC_RenderingObject* pRenderObj);

  XC_BattleScriptManager m_BattleScriptManager;
  int m_nStep;
  XS_CameraData m_CameraData;
  BOOL m_bSmoothMove;
  float m_fSmoothMovePar1;
  float m_fSmoothMovePar2;
  BOOL m_bSmoothRotate;
  float m_fSmoothRotatePar1;
  float m_fSmoothRotatePar2;
  BOOL m_bCursorShown;
  // Begun on its unit: the finish has a scene state to put back.
  bool m_bBegun;
  int32_t m_eActionKind;
  int32_t m_nCaptionID;
  XC_BattleResultInfo m_BattleResultInfoObj;
  XC_GamePerson* m_pActivePersonObj;
  XC_PtrArrayList<XC_GamePerson> m_PAL_ActivePerson;
  XC_PtrArrayList<XC_GamePerson> m_PAL_PassivePerson;
  std::vector<LONG> m_vecTargetFloor;
  XC_ControlBattle m_ControlBattle;
  XS_ScopeInfo m_ScopeInfo;
  // Units this finish took out of the battle: later records must not touch them.
  std::vector<const XC_GamePerson*> m_vecRemovedPerson;
};
