/*
 * Scores one attack or skill for a computer-controlled unit and, if chosen, queues it. Initiate
 * builds an owned XC_PersonBattle work and reads its skill data. ComputeScore then screens the
 * caster, scores each valid target, and builds a move-score table over the floors the unit can
 * reach. It searches standing floor, scope centre and direction to set m_iScore and the chosen
 * floors. DoAction must come after a positive score: it queues any move, then the battle work,
 * whose ownership leaves this object, and pays the RAP.
 */
#include "Code/Battle/BattleController/XC_PersonBattleAI.h"

#include <algorithm>
#include <climits>

#include "Code/Battle/BattleController/XC_AITrace.h"
#include "Code/Battle/BattleWork/XC_DisplayAttackScope.h"
#include "Code/Battle/BattleWork/XC_DisplayMoveScope.h"
#include "Code/Battle/BattleWork/XC_PersonBattle.h"
#include "Code/Battle/BattleWork/XC_PersonMove.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/Battle/XC_SceneTableManager.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataSkill.h"
#include "Code/XC_GameParameter.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Scene/XC_Floorer.h"

namespace {

// The HP rate under which a target counts as near death, compared in single precision.
constexpr float kVergeDeathRate = 0.3f;

// True only for an index inside the scene's floor grid, so negative indices and indices at or past
// the floor count both fail.
bool IsFloorOnGrid(LONG lFloorIndex) {
  return lFloorIndex >= 0 && lFloorIndex < static_cast<LONG>(g_pSceneTableManager->GetFloorCount());
}

}  // namespace

// The battle work is deleted here only while still held; DoAction nulls it once queued, so a
// handed-off work is not freed twice.
XC_PersonBattleAI::~XC_PersonBattleAI() {
  delete m_pPersonBattle;
  delete[] m_plTableMoveScore;
}

// Any earlier work is dropped before a new one is built. On an InitWork failure the work is freed
// and m_pDataSkillObj stays null, which ComputeScore reads as nothing to score.
template <class Init>
HRESULT XC_PersonBattleAI::Initiate(XC_GamePerson* pPersonObj, XS_TableResource* pTableResource, LONG lConsumeRAP,
                                    Init InitWork) {
  if (!XC_ASSERT(pPersonObj && pTableResource)) return E_FAIL;
  m_pPersonObj = pPersonObj;
  m_pControlPersonObj = pPersonObj->GetControlPerson();
  m_pTableResource = pTableResource;
  m_lConsumeRAP = lConsumeRAP;
  delete m_pPersonBattle;
  m_pPersonBattle = new XC_PersonBattle;
  m_pDataSkillObj = nullptr;
  const HRESULT hr = InitWork();
  if (hr < 0) {
    // A work that could not be set up is never used.
    delete m_pPersonBattle;
    m_pPersonBattle = nullptr;
    return hr;
  }
  m_pDataSkillObj = m_pPersonBattle->GetControlBattle()->GetSkillObj();
  return XC_ASSERT(m_pDataSkillObj) ? S_OK : E_FAIL;
}

HRESULT XC_PersonBattleAI::InitiateAttack(XC_GamePerson* pPersonObj, XS_TableResource* pTableResource) {
  // A null person gives a cost of 0 here only so the call can reach Initiate's assert, which then
  // fails.
  return Initiate(pPersonObj, pTableResource, pPersonObj ? pPersonObj->GetControlPerson()->GetRAPConsumeAttack() : 0,
                  [&] { return XC_FAILED_REPORT(m_pPersonBattle->InitAttack( m_pPersonObj )); });
}

HRESULT XC_PersonBattleAI::InitiateSkill(XC_GamePerson* pPersonObj, XS_TableResource* pTableResource, int32_t nSkillID,
                                         int32_t nMastery) {
  return Initiate(pPersonObj, pTableResource, pPersonObj ? pPersonObj->GetControlPerson()->GetRAPConsumeMagic() : 0,
                  [&] { return XC_FAILED_REPORT(m_pPersonBattle->InitSkill( m_pPersonObj , nSkillID , nMastery )); });
}

int32_t XC_PersonBattleAI::GetSkillID() const {
  if (!XC_ASSERT(m_pDataSkillObj)) return -1;
  return m_pDataSkillObj->nID;
}

// Dereferences the work without a check, so it needs a successful Initiate and must not be called
// after DoAction has handed the work off.
XS_ScopeInfo& XC_PersonBattleAI::Scope() const { return *m_pPersonBattle->GetActionScope(); }

HRESULT XC_PersonBattleAI::ComputeScore() {
  if (!XC_ASSERT(m_pPersonObj)) return E_FAIL;
  // Every early return leaves a reason in m_iScore and still reports S_OK, so a caller can tell a
  // failed call from an action that does not apply.
  m_iScore = AIS_Nothing;
  // After a failed set-up there is nothing to read.
  if (!m_pPersonBattle || !m_pDataSkillObj) return S_OK;
  if (m_pControlPersonObj->GetRAP() < m_lConsumeRAP) {
    m_iScore = AIS_NoRAP;
    return S_OK;
  }
  const double dHPRate = m_pControlPersonObj->GetHPRate();
  if (dHPRate > m_pDataSkillObj->fCasterHPHigh || dHPRate < m_pDataSkillObj->fCasterHPLow) {
    m_iScore = AIS_CasterHP;
    return S_OK;
  }
  const XS_ScopeInfo& ScopeInfo = Scope();
  if (ScopeInfo.eUseType == UseType_Floor || ScopeInfo.eScopeShape == ScopeShape_Horizontal ||
      ScopeInfo.eScopeShape == ScopeShape_LinePoint || ScopeInfo.eScopeShape == ScopeShape_Convey) {
    return S_OK;
  }
  // Moving is allowed only if the AI move setting is not 1, the RAP covers a move plus this
  // action, and the unit has movement and can move.
  m_bMove = m_pControlPersonObj->GetAIMove() != 1 &&
            m_pControlPersonObj->GetRAP() >= m_pControlPersonObj->GetRAPConsumeMove() + m_lConsumeRAP &&
            m_pControlPersonObj->GetMove() > 0 && m_pControlPersonObj->IsEnableMove();
  XC_FAILED_REPORT(ComputeAllPassivePersonScore( ));
  if (m_listPassivePersonScore.empty()) return S_OK;
  XC_FAILED_REPORT(BuildTableMoveScore());
  const HRESULT hr = SearchPlacement(ScopeInfo.eScopeShape);
  // The skill's must-score floor applies to the raw best score, before any move adjustment.
  if (m_iScore < m_pDataSkillObj->nMustScore) {
    m_iScore = AIS_Nothing;
    return hr;
  }
  // A scope centred off the unit's own floor gets the move bonus, clamped to at least 1. For
  // example, 5 with a bonus of -10 gives -5, then 1.
  if (m_iScore >= 0 && m_lTargetFloorIndex != m_pPersonObj->GetFloorIndex()) {
    m_iScore += g_GameParameter.Battle.lMoveScore;
    if (m_iScore <= 0) m_iScore = 1;
  }
  return hr;
}

// Only the shapes ComputeScore lets through are listed; any other reports and fails.
HRESULT XC_PersonBattleAI::SearchPlacement(int32_t eScopeShape) {
  switch (eScopeShape) {
    case ScopeShape_Rhombus:
    case ScopeShape_Cross:
    case ScopeShape_Point:
      return ComputeScoreAroundTarget();
    case ScopeShape_LineShoot:
    case ScopeShape_LineCharge:
      return ComputeScoreAlongLine();
    case ScopeShape_SelfRhombus:
    case ScopeShape_SelfCross:
      return ComputeScoreAroundSelf();
    default:
      XC_REPORT(nullptr);
      return E_FAIL;
  }
}

HRESULT XC_PersonBattleAI::ComputeAllPassivePersonScore() {
  if (!XC_ASSERT(g_pPersonManager) || !XC_ASSERT(g_pSceneTableManager)) return E_FAIL;
  XC_GamePerson* pPersonObj = nullptr;
  // Walks every unit by passing the previous one back in, starting from null.
  while (g_pPersonManager->GetNextPerson(pPersonObj, &pPersonObj)) {
    const LONG lFloorIndex = pPersonObj->GetFloorIndex();
    // A unit off the grid has no floor any table could be read at.
    if (!XC_ASSERT(lFloorIndex < (LONG)g_pSceneTableManager->GetFloorCount()) || lFloorIndex < 0) continue;
    const int iScore = ComputePassivePersonScore(pPersonObj);
    // Invalid targets score -1 and are dropped. Targets that fail a skill condition score 1, so
    // they stay in the list at the lowest weight.
    if (iScore > 0) m_listPassivePersonScore.push_back({pPersonObj, lFloorIndex, iScore});
  }
  return S_OK;
}

int XC_PersonBattleAI::ComputePassivePersonScore(XC_GamePerson* pPassivePerson) {
  if (!m_pPersonBattle->IsValidPassivePerson(pPassivePerson)) return -1;
  // A skill whose near distance is 1 or more cannot hit its own caster.
  if (Scope().lDistanceNear >= 1 && pPassivePerson == m_pPersonObj) return -1;
  const XC_ControlPerson& Passive = *pPassivePerson->GetControlPerson();
  const XC_DataSkill& Skill = *m_pDataSkillObj;
  // Each failed condition below returns 1 rather than -1, so the unit is only down-weighted.
  if (Passive.GetLifeState() != 0 && Passive.GetDieTime() >= 1) return 1;
  const double dHPRate = Passive.GetHPRate();
  if (dHPRate > Skill.fTargetHPHigh || dHPRate < Skill.fTargetHPLow) return 1;
  const LONG* plTableEnemyDistance = m_pTableResource->plTableEnemyDistance;
  if (Skill.nTargetDistanceEnemy > 0 &&
      XC_ASSERT(plTableEnemyDistance) &&
                plTableEnemyDistance[pPassivePerson->GetFloorIndex()] > Skill.nTargetDistanceEnemy) {
    return 1;
  }
  if (Skill.GetTargetHaveStates() != 0 && !Passive.HasAnyState(Skill.GetTargetHaveStates())) return 1;
  if (Skill.GetTargetNotHaveStates() != 0 && Passive.HasAllStates(Skill.GetTargetNotHaveStates())) return 1;
  int iScore = Skill.nTargetBaseScore;
  if (dHPRate < kVergeDeathRate) iScore += Skill.nTargetVergeDeath;
  // HP rate is truncated to a percent. With rate 0.25, base 10, near-death bonus 20 and HP weight
  // 2: 10 + 20 + (100 - 25) * 2 = 180.
  iScore += (100 - static_cast<int>(dHPRate * 100.0)) * Skill.nTargetHPScore;
  return iScore;
}

HRESULT XC_PersonBattleAI::BuildTableMoveScore() {
  if (!XC_ASSERT(g_pSceneTableManager) || !XC_ASSERT(m_pTableResource) ||
                                                     !XC_ASSERT(m_pTableResource->plTableMoveScope) ||
                                                                !XC_ASSERT(m_pTableResource->plTableEnemyDistance)) {
    return E_FAIL;
  }
  XC_ASSERT(m_pTableResource->plTableAllPerson);
  // Only one move-score table is kept; a leftover one is freed before building again.
  if (!XC_ASSERT(NULL == m_plTableMoveScore)) delete[] m_plTableMoveScore;
  m_plTableMoveScore = g_pSceneTableManager->NewTable(g_pSceneTableManager->GetTempTable(INT_MIN));
  if (!m_plTableMoveScore) return E_FAIL;
  const XS_TableResource& Tables = *m_pTableResource;
  // Without moving, no floor but the unit's own is filled, so only the own floor can later score
  // above zero.
  if (m_bMove && XC_ASSERT(Tables.plTableAlliedStrength && Tables.plTableHostileStrength)) {
    for (DWORD f = 0; f < g_pSceneTableManager->GetFloorCount(); ++f) {
      if (Tables.plTableMoveScope[f] < 0) continue;
      // Enemy distance weighs 100000 per step, so strengths only order floors at equal distance.
      // Distance 3, hostile 50, allied 20 gives 300000 - 100 + 20 = 299920.
      m_plTableMoveScore[f] = Tables.plTableEnemyDistance[f] * 100000 - 2 * Tables.plTableHostileStrength[f] +
                              Tables.plTableAlliedStrength[f];
    }
  }
  const LONG lOwnFloor = m_pPersonObj->GetFloorIndex();
  // INT_MAX makes staying put beat any move whenever the own floor can reach the same target.
  if (IsFloorOnGrid(lOwnFloor)) m_plTableMoveScore[lOwnFloor] = INT_MAX;
  return S_OK;
}

float XC_PersonBattleAI::FloorHeight(LONG lFloorIndex) const {
  XC_Floorer* pFloorer = g_pPersonManager ? g_pPersonManager->GetFloorer() : nullptr;
  if (!XC_ASSERT(pFloorer)) return 0.0f;
  return pFloorer->GetFloorHeight(static_cast<DWORD>(lFloorIndex));
}

LONG XC_PersonBattleAI::ScopeSize(int32_t eScopeShape) const {
  const bool bFromBlock = eScopeShape == ScopeShape_LineCharge || eScopeShape == ScopeShape_SelfRhombus ||
                          eScopeShape == ScopeShape_SelfCross;
  // Line-charge and self-centred shapes take the unit's block size; the others use a single floor.
  return bFromBlock ? m_pControlPersonObj->GetSize() : 1;
}

// No bounds check; callers pass only standing floors taken from the attack-distance table.
LONG XC_PersonBattleAI::MoveScoreAt(LONG lFloorIndex) const { return m_plTableMoveScore[lFloorIndex]; }

LONG XC_PersonBattleAI::HostileStrengthAt(LONG lFloorIndex) const {
  const LONG* plTable = m_pTableResource->plTableHostileStrength;
  // Without the table every floor gets INT_MIN, so this tiebreak never decides.
  return plTable ? plTable[lFloorIndex] : INT_MIN;
}

// Fills a table that maps each reachable target floor to the best standing floor for hitting it,
// or -1 where none can. The caller owns the table and must delete[] it. An unknown shape returns
// S_OK with a null table.
HRESULT XC_PersonBattleAI::BuildTableAttackDistance(LONG*& rplTableAttackDistance, DWORD dwDirection) {
  rplTableAttackDistance = nullptr;
  const XS_ScopeInfo& ScopeInfo = Scope();
  LONG lNear = 0, lFar = 0, lSize = 1;
  switch (ScopeInfo.eScopeShape) {
    case ScopeShape_Rhombus:
    case ScopeShape_Cross:
    case ScopeShape_Point:
      lNear = ScopeInfo.lDistanceNear;
      lFar = ScopeInfo.lDistanceFar;
      lSize = m_pControlPersonObj->GetSize();
      break;
    case ScopeShape_LineShoot:
    case ScopeShape_LineCharge:
    case ScopeShape_SelfRhombus:
    case ScopeShape_SelfCross:
      // Line and self shapes keep zero distances and size 1, so each standing floor is asked for a
      // zero-width band around itself.
      break;
    default:
      XC_REPORT(nullptr);
      return S_OK;
  }
  if (!XC_ASSERT(g_pSceneTableManager) || !XC_ASSERT(m_plTableMoveScore)) return E_FAIL;
  rplTableAttackDistance = g_pSceneTableManager->NewTable(g_pSceneTableManager->GetTempTable(-1));
  if (!XC_ASSERT(rplTableAttackDistance)) return E_FAIL;
  const DWORD dwFloorCount = g_pSceneTableManager->GetFloorCount();
  std::vector<LONG> BestMoveScore(dwFloorCount, INT_MIN);
  for (DWORD s = 0; s < dwFloorCount; ++s) {
    const LONG lMoveScore = m_plTableMoveScore[s];
    // Floors with a score of zero or below, including every unset floor, are never used as
    // standing floors.
    if (lMoveScore <= 0) continue;
    const float fHeight = FloorHeight(static_cast<LONG>(s));
    const LONG* plTableScope = g_pSceneTableManager->GetTable_ScopeDirection(
        static_cast<LONG>(s), ScopeShape_Rhombus, dwDirection, lNear, lFar, fHeight + ScopeInfo.fHeightHigh,
        fHeight + ScopeInfo.fHeightLow, lSize);
    if (!XC_ASSERT(plTableScope)) continue;
    for (DWORD t = 0; t < dwFloorCount; ++t) {
      // Only a strictly higher move score replaces a standing floor. On a tie the lower floor
      // index found first wins, and the own floor's INT_MAX always wins.
      if (plTableScope[t] < 0 || lMoveScore <= BestMoveScore[t]) continue;
      BestMoveScore[t] = lMoveScore;
      rplTableAttackDistance[t] = static_cast<LONG>(s);
    }
  }
  return S_OK;
}

int XC_PersonBattleAI::ComputeFloorScore(LONG lFloorIndex, DWORD dwDirection) {
  // The list must not be empty; ComputeScore returns before any search when it is.
  XC_ASSERT(FALSE == m_listPassivePersonScore.empty());
  if (!XC_ASSERT(m_pPersonObj) || !XC_ASSERT(m_pPersonBattle) || !XC_ASSERT(g_pSceneTableManager)) return 0;
  const XS_ScopeInfo& ScopeInfo = Scope();
  // Line shots reorder the shared list for the direction being tried, so each direction sorts
  // again before reading it.
  if (ScopeInfo.eScopeShape == ScopeShape_LineShoot) SortPassivePerson(dwDirection);
  const float fHeight = FloorHeight(lFloorIndex);
  const LONG* plTableScope = g_pSceneTableManager->GetTable_ScopeDirection(
      lFloorIndex, static_cast<DWORD>(ScopeInfo.eScopeShape), dwDirection, ScopeInfo.lScopeNear, ScopeInfo.lScopeFar,
      fHeight + ScopeInfo.fHeightHigh2, fHeight + ScopeInfo.fHeightLow2, ScopeSize(ScopeInfo.eScopeShape));
  if (!XC_ASSERT(plTableScope)) return 0;
  int iScore = 0;
  for (const XS_PassivePersonScore& rScore : m_listPassivePersonScore) {
    // Only an entry of exactly -1 in the scope table counts as out of reach.
    if (plTableScope[rScore.lFloorIndex] == -1) continue;
    // A shot stops at the first unit it meets, which the sort put last.
    iScore = ScopeInfo.eScopeShape == ScopeShape_LineShoot ? rScore.iScore : iScore + rScore.iScore;
  }
  return iScore;
}

HRESULT XC_PersonBattleAI::SortPassivePerson(DWORD dwDirection) {
  if (!XC_ASSERT(g_pSceneTableManager)) return E_FAIL;
  const LONG lWidth = static_cast<LONG>(g_pSceneTableManager->GetFloorWidth());
  const LONG lLength = static_cast<LONG>(g_pSceneTableManager->GetFloorLength());
  // The distance from the grid edge that the direction faces.
  auto Key = [&](const XS_PassivePersonScore& rScore) -> LONG {
    const LONG lFloor = rScore.pPassivePerson->GetFloorIndex();
    const LONG lX = static_cast<LONG>(g_pSceneTableManager->GetFloorX(lFloor));
    const LONG lZ = static_cast<LONG>(g_pSceneTableManager->GetFloorZ(lFloor));
    switch (dwDirection) {
      case 0:
        return lZ;
      case 1:
        return lWidth - lX;
      case 2:
        return lLength - lZ;
      case 3:
        return lX;
      default:
        return 0;
    }
  };
  // A stable sort keeps units with equal keys in their previous order.
  std::stable_sort(m_listPassivePersonScore.begin(), m_listPassivePersonScore.end(),
                   [&](const XS_PassivePersonScore& a, const XS_PassivePersonScore& b) { return Key(a) < Key(b); });
  return S_OK;
}

HRESULT XC_PersonBattleAI::SearchPlacements(DWORD dwDirectionCount, bool bHostileStrength) {
  LONG* plTableAttackDistance = nullptr;
  // Standing floors are always found with direction 0; the direction only changes the scope tried
  // at each target floor.
  XC_FAILED_REPORT(BuildTableAttackDistance( plTableAttackDistance , 0 ));
  // Nothing may be scored without the table.
  if (!XC_ASSERT(plTableAttackDistance)) return E_FAIL;
  std::array<LONG, 3> BestKey{INT_MIN, INT_MIN, INT_MIN};
  bool bFound = false;
  for (DWORD dwDirection = 0; dwDirection < dwDirectionCount; ++dwDirection) {
    for (LONG i = 0; i < static_cast<LONG>(g_pSceneTableManager->GetFloorCount()); ++i) {
      const LONG t = plTableAttackDistance[i];
      if (t < 0) continue;
      const int iScore = ComputeFloorScore(i, dwDirection);
      if (iScore <= 0) continue;
      if (dwDirectionCount > 1) XC_AI_TRACE("格子:%d 方向:%u", static_cast<int>(i), dwDirection);
      // Candidates are compared in order: score, then the standing floor's move score, then, when
      // enabled, hostile strength at the target. So (40, INT_MAX, x) beats (40, 299920, x).
      const std::array<LONG, 3> Key{iScore, MoveScoreAt(t), bHostileStrength ? HostileStrengthAt(i) : INT_MIN};
      // Only a strictly greater key replaces the best, so ties keep the earlier direction and
      // floor.
      if (Key <= BestKey) continue;
      BestKey = Key;
      bFound = true;
      m_lTargetFloorIndex = i;
      m_lMoveFloorIndex = t;
      m_dwDirection = dwDirection;
    }
  }
  // With no positive placement the score stays as ComputeScore set it and the chosen floors are
  // left untouched.
  if (bFound) m_iScore = BestKey[0];
  delete[] plTableAttackDistance;
  return S_OK;
}

HRESULT XC_PersonBattleAI::ComputeScoreAroundTarget() { return SearchPlacements(1, true); }

HRESULT XC_PersonBattleAI::ComputeScoreAlongLine() { return SearchPlacements(4, false); }

HRESULT XC_PersonBattleAI::ComputeScoreAroundSelf() { return SearchPlacements(1, false); }

HRESULT XC_PersonBattleAI::QueueMoveWorks(XC_GamePerson* pPersonObj, LONG lTargetFloorIndex) {
  if (!XC_ASSERT(g_pBattleSceneController)) return E_FAIL;
  const LONG lOwnFloor = pPersonObj->GetFloorIndex();
  auto* pDisplayMoveScope = new XC_DisplayMoveScope;
  pDisplayMoveScope->SetPersonObj(pPersonObj);
  pDisplayMoveScope->SetFloorIndex(static_cast<DWORD>(lOwnFloor));
  pDisplayMoveScope->SetSecondFloorIndex(static_cast<DWORD>(lTargetFloorIndex));
  // The move-range display is queued before the move itself.
  XC_FAILED_REPORT(g_pBattleSceneController->AddBattleWork( pDisplayMoveScope , SW_Simplex ));
  auto* pMoveWorkObj = new XC_PersonMove;
  pMoveWorkObj->SetPerson(pPersonObj);
  pMoveWorkObj->SetStartFloorIndex(static_cast<DWORD>(lOwnFloor));
  pMoveWorkObj->SetTargetFloorIndex(static_cast<DWORD>(lTargetFloorIndex));
  XC_FAILED_REPORT(g_pBattleSceneController->AddBattleWork( pMoveWorkObj , SW_Simplex ));
  // The unit's floor changes at once, before the queued move plays, so later floor reads in
  // DoAction see the new position.
  XC_FAILED_REPORT(pPersonObj->SetFloorIndex( static_cast<DWORD>(lTargetFloorIndex) , 0 ));
  return S_OK;
}

HRESULT XC_PersonBattleAI::QueueMove() {
  // The move's RAP is added to the action's, so DoAction takes both in one deduction.
  m_lConsumeRAP += m_pControlPersonObj->GetRAPConsumeMove();
  QueueMoveWorks(m_pPersonObj, m_lMoveFloorIndex);
  XS_ScopeInfo& ScopeInfo = Scope();
  const float fHeight = FloorHeight(m_lMoveFloorIndex);
  ScopeInfo.fDistanceHeightHigh = fHeight + ScopeInfo.fHeightHigh;
  ScopeInfo.fDistanceHeightLow = fHeight + ScopeInfo.fHeightLow;
  ScopeInfo.lDistanceFloorIndex = m_lMoveFloorIndex;
  return S_OK;
}

LONG XC_PersonBattleAI::LineTargetFloor() const {
  const LONG lFloor = m_pPersonObj->GetFloorIndex();
  const LONG lX = static_cast<LONG>(g_pSceneTableManager->GetFloorX(lFloor));
  const LONG lZ = static_cast<LONG>(g_pSceneTableManager->GetFloorZ(lFloor));
  const LONG lSize = m_pControlPersonObj->GetSize();
  static constexpr LONG kStepX[4] = {0, 1, 0, -1};
  static constexpr LONG kStepZ[4] = {-1, 0, 1, 0};
  // A step forward from the block's far side: its size toward higher columns and rows.
  const LONG lNextX = lX + (kStepX[m_dwDirection] > 0 ? lSize : kStepX[m_dwDirection]);
  const LONG lNextZ = lZ + (kStepZ[m_dwDirection] > 0 ? lSize : kStepZ[m_dwDirection]);
  if (lNextX < 0 || lNextZ < 0 || lNextX >= static_cast<LONG>(g_pSceneTableManager->GetFloorWidth()) ||
      lNextZ >= static_cast<LONG>(g_pSceneTableManager->GetFloorLength())) {
    return lFloor;
  }
  return g_pSceneTableManager->GetFloorIndex(lNextX, lNextZ);
}

HRESULT XC_PersonBattleAI::DoAction() {
  // Needs a ComputeScore that found a positive placement; the chosen floors are only set then.
  XC_ASSERT(m_iScore > 0);
  if (!XC_ASSERT(m_pPersonBattle) ||
                 !XC_ASSERT(m_pPersonObj) ||
                            !XC_ASSERT(g_pBattleSceneController) ||
                                       !XC_ASSERT(g_pSceneTableManager) ||
                                                  !XC_ASSERT(IsFloorOnGrid(m_lTargetFloorIndex)) ||
                                                             !XC_ASSERT(IsFloorOnGrid(m_lMoveFloorIndex))) {
    return E_FAIL;
  }
  // Moving first matters: the new floor feeds the move-side scope fields and LineTargetFloor.
  if (m_lMoveFloorIndex != m_pPersonObj->GetFloorIndex()) QueueMove();
  XS_ScopeInfo& ScopeInfo = Scope();
  const float fHeight = FloorHeight(m_lTargetFloorIndex);
  ScopeInfo.lScopeFloorIndex = m_lTargetFloorIndex;
  ScopeInfo.fScopeHeightHigh = fHeight + ScopeInfo.fHeightHigh;
  ScopeInfo.fScopeHeightLow = fHeight + ScopeInfo.fHeightLow;
  const LONG* plTableScope = g_pSceneTableManager->GetTable_ScopeDirection(
      m_lTargetFloorIndex, static_cast<DWORD>(ScopeInfo.eScopeShape), m_dwDirection, ScopeInfo.lScopeNear,
      ScopeInfo.lScopeFar, ScopeInfo.fScopeHeightHigh, ScopeInfo.fScopeHeightLow, ScopeSize(ScopeInfo.eScopeShape));
  // The scope table fixes which units the battle work hits; zero hits abandons the action.
  if (m_pPersonBattle->SetPassivePersons(plTableScope) <= 0) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  if (ScopeInfo.eScopeShape == ScopeShape_LineShoot || ScopeInfo.eScopeShape == ScopeShape_LineCharge) {
    // Line shapes aim at the floor just ahead of the unit, not at the scope centre used for
    // scoring.
    m_lTargetFloorIndex = LineTargetFloor();
  }
  XC_FAILED_REPORT(m_pPersonBattle->SetTargetFloorIndex( m_lTargetFloorIndex ));
  auto* pDisplayAttackScope = new XC_DisplayAttackScope;
  XC_FAILED_REPORT(pDisplayAttackScope->SetPersonBattleObj( m_pPersonBattle ));
  XC_FAILED_REPORT(g_pBattleSceneController->AddBattleWork( pDisplayAttackScope , SW_Simplex ));
  XC_FAILED_REPORT(g_pBattleSceneController->AddBattleWork( m_pPersonBattle , SW_Simplex ));
  // The queued work is no longer this object's to delete, and Scope must not be used after this.
  m_pPersonBattle = nullptr;
  // Takes the action cost plus any move cost added by QueueMove.
  const LONG lRap = m_pControlPersonObj->GetRAP() - m_lConsumeRAP;
  XC_ASSERT(lRap >= 0);
  m_pControlPersonObj->SetRAP(lRap);
  return S_OK;
}
