// The turn controller of a unit the player does not command.  Each decision builds the floor
// tables the enemy AI reasons with, then restores, flees, attacks, moves or rests by the unit's AI
// values, queuing the works that carry it out; the next decision comes after a wait and after those
// works have run.  The turn ends when a decision leaves the unit's RAP at 0.
#pragma once

#include <cstdint>
#include <vector>

#include "Code/Battle/BattleController/XC_BattleControllerBase.h"
#include "Code/Battle/BattleController/XS_TableResource.h"
#include "Platform/Win32/Windows.h"

class XC_ControlPerson;
class XC_DataSkill;
class XC_GamePerson;
class XC_PersonBattleAI;

// nAIType of the person record.
enum : int32_t {
  DF_AIType_Normal = 0,
  DF_AIType_AttackTarget = 1,
  DF_AIType_MoveToPosition = 2,
};

struct XS_UsableSkill {
  LONG nSkillID = 0;
  // Above 0.
  LONG nMastery = 0;
  XC_DataSkill* pDataSkill = nullptr;
};

class XC_BattleControllerComputer : public XC_BattleControllerBase {
public:
  // Distances in cells of the flight of a unit near death: farther from every enemy it only waits,
  // and a flight that cannot end at least this far off is given up.
  static constexpr LONG XD_SafeDistance = 8;
  static constexpr LONG XD_FleeDistance = 4;
  // The height a unit steps up or down to reach an enemy's side, x 100.
  static constexpr LONG XD_ApproachStep = 150;

  explicit XC_BattleControllerComputer(XC_GamePerson* pPersonObj);
  ~XC_BattleControllerComputer() override;

  HRESULT FrameMove(float fElapsedTime) override;
  virtual HRESULT DecideAI();
  virtual HRESULT DecideAI_Normal();
  virtual HRESULT DecideAI_AttackTarget();
  virtual HRESULT DecideAI_MoveToPosition();
  virtual HRESULT FindUsableSkill();
  // The best-scoring usable skill whose AI type shares a bit with the mask; the caller deletes it.
  virtual HRESULT FindBestSkill(DWORD dwTypeMask, LONG& rlScore, XC_PersonBattleAI*& rpPersonBattleAI);
  virtual HRESULT NormalAI_Restore(BOOL& rbActioned);
  virtual HRESULT NormalAI_VergeDeath(BOOL& rbActioned);
  virtual HRESULT NormalAI_Attack(BOOL& rbActioned);
  virtual HRESULT NormalAI_Move(BOOL& rbActioned);
  virtual HRESULT NormalAI_Rest(BOOL& rbActioned);
  virtual HRESULT NormalAI_MoveToForces(BOOL& rbActioned, BOOL bOurForces);
  virtual HRESULT NormalAI_MoveToNearestEnemy(BOOL& rbActioned);
  virtual HRESULT NormalAI_MoveToLeastHPEnemy(BOOL& rbActioned);
  // Queues a move toward the floor, or toward the reachable floor nearest the way there.
  virtual HRESULT MoveToFloor(BOOL& rbActioned, LONG lTargetFloorIndex);
  // Whether a neighbour of the floor can be stood on and reached.
  BOOL IsFloorApproachable(LONG lFloorIndex);

  float GetWaitTime() const { return m_fWaitTime; }
  const std::vector<XS_UsableSkill>& GetUsableSkills() const { return m_vecUsableSkill; }

private:
  HRESULT BuildTables();
  void FreeTables();
  // Runs the steps in order until one acts.
  void RunSteps(bool bVergeDeath);
  // The unit waits; a wait that brings the RAP no nearer 0 ends the turn.
  HRESULT Wait();
  void EndDecision();
  // Asks the AI object to act; a failed action ends the turn.
  void Act(XC_PersonBattleAI* pPersonBattleAI, const char* szFormat);
  LONG OwnFloor();
  // The lowest all-move cost among the floor's approachable neighbours; -1 when none.
  LONG ApproachCost(LONG lFloorIndex);

  XC_GamePerson* m_pPersonObj = nullptr;
  XC_ControlPerson* m_pControlPersonObj = nullptr;
  float m_fWaitTime = 0.0f;
  std::vector<XS_UsableSkill> m_vecUsableSkill;
  LONG* m_plTableMoveScope = nullptr;
  LONG* m_plTableAllMoveScope = nullptr;
  LONG* m_plTableAllPerson = nullptr;
  LONG* m_plTableAlliedForces = nullptr;
  LONG* m_plTableHostileForces = nullptr;
  LONG* m_plTableEnemyDistance = nullptr;
  LONG* m_plTableAlliedStrength = nullptr;
  LONG* m_plTableHostileStrength = nullptr;
  XS_TableResource m_TableResource;
  // Set by a wait that left the RAP no nearer 0.
  BOOL m_bWaitStalled = 0;
};
