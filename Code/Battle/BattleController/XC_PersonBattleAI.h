// Judges how well one skill would serve a computer-driven unit and carries the judgement out: it
// scores every unit on the field as a target, scores every floor the unit could stand on, searches
// every placement of the skill's scope for the best pair of standing and target floor (and facing,
// for lines), and on DoAction queues the move, the scope displays and the action work and pays RAP.
// One object serves one skill for one decision.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Code/Battle/BattleController/XS_PassivePersonScore.h"
#include "Code/Battle/BattleController/XS_TableResource.h"
#include "Platform/Win32/Windows.h"

class XC_ControlPerson;
class XC_DataSkill;
class XC_GamePerson;
class XC_PersonBattle;
struct XS_ScopeInfo;

// m_iScore codes below 0.
enum : int {
  AIS_Nothing = -1,
  AIS_NoRAP = -2,
  AIS_CasterHP = -3,
};

class XC_PersonBattleAI {
public:
  XC_PersonBattleAI() = default;
  XC_PersonBattleAI(const XC_PersonBattleAI&) = delete;
  XC_PersonBattleAI& operator=(const XC_PersonBattleAI&) = delete;
  virtual ~XC_PersonBattleAI();

  // The unit's plain attack.
  virtual HRESULT InitiateAttack(XC_GamePerson* pPersonObj, XS_TableResource* pTableResource);
  virtual HRESULT InitiateSkill(XC_GamePerson* pPersonObj, XS_TableResource* pTableResource, int32_t nSkillID,
                                int32_t nMastery);
  // Orders the passive persons by their distance from the grid edge the direction faces.
  virtual HRESULT SortPassivePerson(DWORD dwDirection);
  virtual HRESULT ComputeScore();
  virtual int GetScore() const { return m_iScore; }
  virtual HRESULT DoAction();
  // -1 without a skill.
  virtual int32_t GetSkillID() const;
  virtual HRESULT ComputeScoreAroundTarget();
  virtual HRESULT ComputeScoreAlongLine();
  virtual HRESULT ComputeScoreAroundSelf();
  virtual HRESULT ComputeAllPassivePersonScore();
  virtual int ComputePassivePersonScore(XC_GamePerson* pPassivePerson);
  // The sum of the listed targets the scope covers from the floor (for a line shot, the nearest).
  virtual int ComputeFloorScore(LONG lFloorIndex, DWORD dwDirection);
  virtual HRESULT BuildTableMoveScore();
  // For every target floor, the standing floor of the best move score that reaches it; a new table
  // that the caller frees, or null when the shape has no placement.
  virtual HRESULT BuildTableAttackDistance(LONG*& rplTableAttackDistance, DWORD dwDirection);

  // Queues the move-scope display and the move work from the unit's floor to the target, and puts
  // the unit on the target in the rules at once.
  static HRESULT QueueMoveWorks(XC_GamePerson* pPersonObj, LONG lTargetFloorIndex);

  LONG GetMoveFloorIndex() const { return m_lMoveFloorIndex; }
  LONG GetTargetFloorIndex() const { return m_lTargetFloorIndex; }
  DWORD GetDirection() const { return m_dwDirection; }
  const std::vector<XS_PassivePersonScore>& GetPassivePersonScores() const { return m_listPassivePersonScore; }

private:
  template <class Init>
  HRESULT Initiate(XC_GamePerson* pPersonObj, XS_TableResource* pTableResource, LONG lConsumeRAP, Init InitWork);
  // Runs the search of the scope shape; E_FAIL, after a report, for a shape it cannot place.
  HRESULT SearchPlacement(int32_t eScopeShape);
  // The target floors of the attack-distance table in index order, for each direction below
  // dwDirectionCount: the key (floor score, move score of the standing floor, and with
  // bHostileStrength the target floor's hostile strength) wins only when strictly greater.
  HRESULT SearchPlacements(DWORD dwDirectionCount, bool bHostileStrength);
  HRESULT QueueMove();
  // The cell beside the unit's block in m_dwDirection; the standing floor when that is off the grid.
  LONG LineTargetFloor() const;
  LONG MoveScoreAt(LONG lFloorIndex) const;
  LONG HostileStrengthAt(LONG lFloorIndex) const;
  float FloorHeight(LONG lFloorIndex) const;
  // The unit's size for shapes measured from its block, else 1.
  LONG ScopeSize(int32_t eScopeShape) const;
  XS_ScopeInfo& Scope() const;

  XC_GamePerson* m_pPersonObj = nullptr;
  XC_ControlPerson* m_pControlPersonObj = nullptr;
  XS_TableResource* m_pTableResource = nullptr;
  XC_PersonBattle* m_pPersonBattle = nullptr;
  XC_DataSkill* m_pDataSkillObj = nullptr;
  LONG m_lMoveFloorIndex = -1;
  LONG m_lTargetFloorIndex = -1;
  DWORD m_dwDirection = 0;
  int m_iScore = INT32_MIN;
  LONG m_lConsumeRAP = 0;
  std::vector<XS_PassivePersonScore> m_listPassivePersonScore;
  BOOL m_bMove = 0;
  LONG* m_plTableMoveScore = nullptr;
};
