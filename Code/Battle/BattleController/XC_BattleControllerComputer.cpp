/*
 * Decides what a unit the player does not command does each time its wait runs out. FrameMove
 * counts down m_fWaitTime and then calls DecideAI, which picks a handler by the unit's AI type.
 * The normal handler copies the scene's floor tables into arrays this controller owns and lists
 * the skills the unit can pay for. It then runs the restore, flee, attack, move and rest steps in
 * order until one acts. EndDecision sets the next wait and frees the tables, so tables live only
 * for one decision; the turn ends once the RAP is 0 or a wait fails to lower it.
 */
#include "Code/Battle/BattleController/XC_BattleControllerComputer.h"

#include <cstdlib>

#include "Code/Battle/BattleController/XC_AITrace.h"
#include "Code/Battle/BattleController/XC_PersonBattleAI.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/Battle/XC_SceneFunction.h"
#include "Code/Battle/XC_SceneTableManager.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/ControlData/XC_ControlSkill.h"
#include "Code/Data/XC_DataSkill.h"
#include "Code/Data/XC_DataSkillManager.h"
#include "Code/XC_GameParameter.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_Mouse.h"

namespace {

// A step's failure, reported with the step's own statement text.
void ReportStep(const char* szStatement, HRESULT hr) {
  // The error is filed under this helper's own line, so the statement text is what tells one
  // failing step from another.
  Com_ReportError(XC_SOURCE_PATH, __LINE__,
                  Com_FormatString("( %s ) failed , hr = %x ", szStatement, static_cast<unsigned int>(hr)));
}

}  // namespace

XC_BattleControllerComputer::XC_BattleControllerComputer(XC_GamePerson* pPersonObj)
    : m_pPersonObj(pPersonObj), m_pControlPersonObj(pPersonObj ? pPersonObj->GetControlPerson() : nullptr) {
  // The camera's travel time, filled in by the move call; it stays 0 when there is no scene
  // controller or unit, so the first decision then waits only the begin delay.
  float fTime = 0.0f;
  if (XC_ASSERT(g_pBattleSceneController) && pPersonObj) {
    g_pBattleSceneController->MoveWorldCameraToPersonBySpeed(pPersonObj, g_GameParameter.Battle.fCameraMoveSpeed,
                                                             &fTime);
  }
  // The first decision waits for the camera to arrive plus the begin delay: 0.5 s of travel and a
  // 1.0 s delay give 1.5 s.
  m_fWaitTime = g_GameParameter.Battle.fPersonActionBegin2 + fTime;
  // The cursor is hidden for the computer's turn; the player's controller shows it again every
  // frame.
  if (g_pMouseObj) g_pMouseObj->SetShow(0);
}

// Frees the decision tables; with none held, each pointer is null and its delete does nothing.
XC_BattleControllerComputer::~XC_BattleControllerComputer() { FreeTables(); }

HRESULT XC_BattleControllerComputer::FrameMove(float fElapsedTime) {
  // Decisions are spaced by the wait EndDecision sets. The last frame's overshoot is not carried,
  // since the next decision overwrites m_fWaitTime.
  if (m_fWaitTime > 0.0f) {
    m_fWaitTime -= fElapsedTime;
    return S_OK;
  }
  // Runs on every frame once the wait is over, until a decision sets m_bTurnEnd.
  XC_FAILED_REPORT(DecideAI( ));
  return S_OK;
}

HRESULT XC_BattleControllerComputer::DecideAI() {
  // Only the unit is checked; m_pControlPersonObj was taken from it in the constructor.
  if (!XC_ASSERT(m_pPersonObj)) return E_FAIL;
  HRESULT hr = S_OK;
  // A failing handler's result is passed back to FrameMove, which reports it.
  switch (m_pControlPersonObj->GetAIType()) {
    case DF_AIType_Normal:
      XC_AI_TRACE("\n\tAI模式 一般(DF_AIType_Normal)\n");
      hr = DecideAI_Normal();
      break;
    case DF_AIType_AttackTarget:
      XC_AI_TRACE("\n\tAI模式 攻擊指定目標(DF_AIType_AttackTarget)\n");
      hr = DecideAI_AttackTarget();
      break;
    case DF_AIType_MoveToPosition:
      XC_AI_TRACE("\n\tAI模式 移動到指定位置(DF_AIType_MoveToPosition)\n");
      hr = DecideAI_MoveToPosition();
      break;
    default:
      // An AI type the data should not hold: the unit waits out its turn rather than hold the battle.
      XC_REPORT(nullptr);
      Wait();
      m_bTurnEnd = 1;
      return S_OK;
  }
  XC_FAILED_RETURN(hr);
  return hr;
}

// Reports the type, has the unit wait and ends the turn within this one decision, without setting
// a new wait.
HRESULT XC_BattleControllerComputer::DecideAI_AttackTarget() {
  XC_REPORT("DecideAI_AttackTarget");
  Wait();
  m_bTurnEnd = 1;
  return S_OK;
}

// Like DecideAI_AttackTarget: a report, a wait and the end of the turn.
HRESULT XC_BattleControllerComputer::DecideAI_MoveToPosition() {
  XC_REPORT("DecideAI_MoveToPosition");
  Wait();
  m_bTurnEnd = 1;
  return S_OK;
}

HRESULT XC_BattleControllerComputer::Wait() {
  if (!XC_ASSERT(g_pBattleSceneController)) return E_FAIL;
  // The RAP is read around the wait event to see whether the wait moved it toward 0.
  const LONG lRapBefore = m_pControlPersonObj->GetRAP();
  const HRESULT hr = g_pBattleSceneController->Event_PersonWait(m_pPersonObj);
  const LONG lRapAfter = m_pControlPersonObj->GetRAP();
  // Before 40 and after 40, or before 40 and after -45, sets the flag; before 40 and after 10 does
  // not. After 0 never sets it, since EndDecision already ends the turn on 0. The flag makes
  // EndDecision end the turn instead of deciding again.
  if (lRapAfter != 0 && std::labs(lRapAfter) >= std::labs(lRapBefore)) m_bWaitStalled = 1;
  return hr;
}

HRESULT XC_BattleControllerComputer::BuildTables() {
  // The camp decides which units count as allied and which as hostile in the force, distance and
  // strength tables.
  const DWORD dwCamp = static_cast<DWORD>(m_pControlPersonObj->GetCamp());
  XC_SceneTableManager& Tables = *g_pSceneTableManager;
  // Scratch tables are copied before the next request can reuse them.
  auto Keep = [&](LONG* plScratch) { return plScratch ? Tables.NewTable(plScratch) : nullptr; };
  // Every table here is read by floor index, with -1 marking a floor that is out of reach or holds
  // no unit of that side. The AI objects reach them through m_TableResource.
  m_plTableMoveScope = Keep(Tables.GetTable_MoveScope(m_pPersonObj, -1));
  XC_ASSERT(m_plTableMoveScope);
  m_plTableAllMoveScope = Keep(Tables.GetTable_PersonMovePower(m_pPersonObj, 1000));
  XC_ASSERT(m_plTableAllMoveScope);
  m_plTableAllPerson = Keep(Tables.GetTable_Person());
  XC_ASSERT(m_plTableAllPerson);
  m_plTableAlliedForces = Keep(Tables.GetTable_AlliedPerson(dwCamp, LSF_Ignore));
  XC_ASSERT(m_plTableAlliedForces);
  m_plTableHostileForces = Keep(Tables.GetTable_HostilePerson(dwCamp, LSF_Ignore));
  XC_ASSERT(m_plTableHostileForces);
  // The last three are stored as returned rather than through Keep; FreeTables deletes them with
  // the others.
  m_plTableEnemyDistance = Tables.GetTable_EnemyDistance(dwCamp);
  XC_ASSERT(m_plTableEnemyDistance);
  m_plTableAlliedStrength = Tables.GetTable_ForcesStrength(dwCamp, 1);
  XC_ASSERT(m_plTableAlliedStrength);
  m_plTableHostileStrength = Tables.GetTable_ForcesStrength(dwCamp, 0);
  XC_ASSERT(m_plTableHostileStrength);
  // The skill AI reads the tables through this bundle; FreeTables empties it when the arrays are
  // released.
  m_TableResource = {m_plTableMoveScope,     m_plTableAllMoveScope,  m_plTableAllPerson,      m_plTableAlliedForces,
                     m_plTableHostileForces, m_plTableEnemyDistance, m_plTableAlliedStrength, m_plTableHostileStrength};
  // On failure the tables already built stay held; the caller frees them.
  const bool bComplete = m_plTableMoveScope && m_plTableAllMoveScope && m_plTableAllPerson && m_plTableAlliedForces &&
                         m_plTableHostileForces && m_plTableEnemyDistance && m_plTableAlliedStrength &&
                         m_plTableHostileStrength;
  return bComplete ? S_OK : E_FAIL;
}

void XC_BattleControllerComputer::FreeTables() {
  for (LONG** pplTable :
       {&m_plTableMoveScope, &m_plTableAllMoveScope, &m_plTableAllPerson, &m_plTableAlliedForces,
        &m_plTableHostileForces, &m_plTableEnemyDistance, &m_plTableAlliedStrength, &m_plTableHostileStrength}) {
    // Deleting a null array does nothing, so this is called at the start and end of each decision
    // and again in the destructor.
    delete[] * pplTable;
    *pplTable = nullptr;
  }
  m_TableResource = {};
}

HRESULT XC_BattleControllerComputer::DecideAI_Normal() {
  if (!XC_ASSERT(m_pPersonObj) || !XC_ASSERT(g_pSceneTableManager)) return E_FAIL;
  // Clears any tables left over, so BuildTables never overwrites an array that is still held.
  FreeTables();
  if (BuildTables() < 0) {
    // Steps that read a missing table cannot run: the unit rests.
    FreeTables();
    BOOL bActioned = 0;
    // The rest's flag and result are not read. EndDecision then decides, from the RAP and a
    // stalled wait, whether the turn ends.
    NormalAI_Rest(bActioned);
    EndDecision();
    return S_OK;
  }
  // Fills m_vecUsableSkill for both FindBestSkill calls of this decision.
  XC_FAILED_REPORT(FindUsableSkill( ));
  XC_AI_TRACE("\tRap = %d\n", m_pControlPersonObj->GetRAP());
  // AIHP is a percentage: 30 gives 0.30. Cast through DWORD, the threshold is never negative.
  const float fThreshold = static_cast<float>(static_cast<DWORD>(m_pControlPersonObj->GetAIHP())) / 100.0f;
  const int32_t nMaxHP = m_pControlPersonObj->GetMaxHP();
  // A unit with no positive max HP gets rate 0, which is at or below any threshold, so it always
  // counts as near death.
  const float fHPRate =
      nMaxHP > 0 ? static_cast<float>(m_pControlPersonObj->GetHP()) / static_cast<float>(nMaxHP) : 0.0f;
  XC_AI_TRACE("\tHP = %d \n\tSP = %d\n", m_pControlPersonObj->GetHP(), m_pControlPersonObj->GetSP());
  // HP 25 of 100 gives 0.25, at or below 0.30, so Restore and VergeDeath run before the other
  // steps.
  const bool bVergeDeath = fHPRate <= fThreshold;
  if (bVergeDeath) {
    XC_AI_TRACE("\t血量百分比 %2.2f%% <= %2.2f%% , 瀕死狀態啟動 \n", fHPRate * 100.0, fThreshold * 100.0);
  }
  RunSteps(bVergeDeath);
  // Runs whatever the steps did, so every decision either sets a new wait or ends the turn.
  EndDecision();
  return S_OK;
}

void XC_BattleControllerComputer::RunSteps(bool bVergeDeath) {
  struct XS_Step {
    // pStep receives the shared acted flag, szStatement is the text reported when the step fails,
    // and szEnd is traced when it acts.
    HRESULT (XC_BattleControllerComputer::*pStep)(BOOL&);
    const char* szStatement;
    const char* szEnd;
    bool bVergeDeathOnly;
  };
  // The order is the priority: when near death, restoring and fleeing come first, then attacking,
  // moving and resting. Rest always acts, so it closes the list.
  static constexpr XS_Step kSteps[] = {
      {&XC_BattleControllerComputer::NormalAI_Restore, "NormalAI_Restore ( bActioned )", "\tRestore    end \n", true},
      {&XC_BattleControllerComputer::NormalAI_VergeDeath, "NormalAI_VergeDeath ( bActioned )", "\tVergeDeath end \n",
       true},
      {&XC_BattleControllerComputer::NormalAI_Attack, "NormalAI_Attack ( bActioned )", "\tAttack     end \n", false},
      {&XC_BattleControllerComputer::NormalAI_Move, "NormalAI_Move ( bActioned )", "\tMove       end \n", false},
      {&XC_BattleControllerComputer::NormalAI_Rest, "NormalAI_Rest ( bActioned )", "\tRest       end \n", false},
  };
  BOOL bActioned = 0;
  for (const XS_Step& Step : kSteps) {
    if (Step.bVergeDeathOnly && !bVergeDeath) continue;
    const HRESULT hr = (this->*Step.pStep)(bActioned);
    // A failing step is reported and the next one still runs.
    if (hr < 0) ReportStep(Step.szStatement, hr);
    // The flag is not cleared between steps. Restore and VergeDeath clear it themselves, and the
    // later steps set it only when they act.
    if (bActioned) {
      XC_AI_TRACE("%s", Step.szEnd);
      return;
    }
  }
  // Reached only when Rest fails its unit check before setting the flag.
  XC_REPORT(nullptr);
}

void XC_BattleControllerComputer::EndDecision() {
  // A move that leaves RAP 0 ends the turn after the end delay; RAP 20 left waits the interval and
  // decides again.
  if (m_pControlPersonObj->GetRAP() == 0 || m_bWaitStalled) {
    XC_AI_TRACE("\tRap = %d\n", m_pControlPersonObj->GetRAP());
    m_fWaitTime = g_GameParameter.Battle.fPersonActionEnd2;
    m_bTurnEnd = 1;
  } else {
    m_fWaitTime = g_GameParameter.Battle.fPersonActionInterval2;
  }
  // Tables last only for this decision; the next one rebuilds them from the scene as it then
  // stands.
  FreeTables();
}

HRESULT XC_BattleControllerComputer::FindUsableSkill() {
  // Cleared first, so a unit that cannot use magic or fails the check keeps no skills from an
  // earlier decision.
  m_vecUsableSkill.clear();
  if (!XC_ASSERT(m_pPersonObj)) return E_FAIL;
  if (!m_pControlPersonObj->CanUseMagic()) return S_OK;
  for (const XS_IdArg& Entry : m_pControlPersonObj->GetSkillList()) {
    // Entries with nArg 0 are skipped, so every kept skill has nMastery above 0.
    if (Entry.nArg == 0) continue;
    XC_ControlSkill ControlSkill;
    // A scratch XC_ControlSkill checks that the unit can pay the skill now; skills it cannot set
    // up or pay for are left out.
    if (ControlSkill.Initiate(m_pControlPersonObj, Entry.nID, Entry.nArg) < 0 || !ControlSkill.CheckConsume()) continue;
    XC_DataSkill* pDataSkill = g_pDataSkillManager ? g_pDataSkillManager->GetSkillUseID(Entry.nID) : nullptr;
    // A skill with no data record is left out, since its effect type is needed to match masks.
    if (pDataSkill) m_vecUsableSkill.push_back({Entry.nID, Entry.nArg, pDataSkill});
  }
  return S_OK;
}

HRESULT XC_BattleControllerComputer::FindBestSkill(DWORD dwTypeMask, LONG& rlScore,
                                                   XC_PersonBattleAI*& rpPersonBattleAI) {
  if (!XC_ASSERT(m_pPersonObj)) return E_FAIL;
  // Returns with the outputs untouched, which is why callers start them at 0 and null.
  if (!m_pControlPersonObj->CanUseMagic()) return S_OK;
  LONG lBestScore = 0;
  XC_PersonBattleAI* pBestBattleAI = nullptr;
  for (size_t i = 0; i < m_vecUsableSkill.size(); ++i) {
    const DWORD dwSkillAIType = m_vecUsableSkill[i].pDataSkill->GetSkillEffectType();
    // A skill counts when its effect type shares any bit with the mask: type 0x3 passes mask 0x2,
    // and type 0x4 does not.
    if ((dwSkillAIType & dwTypeMask) == 0) continue;
    auto* pTempBattleAI = new XC_PersonBattleAI;
    XC_FAILED_REPORT(pTempBattleAI->InitiateSkill( m_pPersonObj , &m_TableResource , m_vecUsableSkill[i].nSkillID , m_vecUsableSkill[i].nMastery ));
    XC_FAILED_REPORT(pTempBattleAI->ComputeScore());
    LONG lScore = pTempBattleAI->GetScore();
    XC_AI_TRACE("\tSkillID %08X , Mastery %d , Name %16s , Type %08x ,Score = %d   \n",
                static_cast<unsigned int>(m_vecUsableSkill[i].nSkillID), static_cast<int>(m_vecUsableSkill[i].nMastery),
                m_vecUsableSkill[i].pDataSkill->strName.GetString(), dwSkillAIType, static_cast<int>(lScore));
    // Scores of 0 or less are dropped before the random bonus, so the bonus only adds to a skill
    // that already scores.
    if (lScore <= 0) {
      delete pTempBattleAI;
      continue;
    }
    // The bonus is 0 to lRandomScore - 1. With lRandomScore 10, base scores 50 and 55 can end as
    // 59 and 55, so a lower base may win.
    if (g_GameParameter.Battle.lRandomScore > 0) lScore += rand() % g_GameParameter.Battle.lRandomScore;
    // Ties keep the earlier skill. Since best starts at 0, a returned skill always scored above 0.
    if (lScore > lBestScore) {
      delete pBestBattleAI;
      pBestBattleAI = pTempBattleAI;
      lBestScore = lScore;
    } else {
      delete pTempBattleAI;
    }
  }
  // The caller deletes the winner; null when no skill scored above 0.
  rpPersonBattleAI = pBestBattleAI;
  rlScore = lBestScore;
  return S_OK;
}

void XC_BattleControllerComputer::Act(XC_PersonBattleAI* pPersonBattleAI, const char* szFormat) {
  // On failure the RAP is set to 0, which makes EndDecision end the turn.
  if (pPersonBattleAI->DoAction() >= 0) return;
  XC_REPORT(Com_FormatString(szFormat, pPersonBattleAI->GetSkillID()));
  m_pControlPersonObj->SetRAP(0);
}

HRESULT XC_BattleControllerComputer::NormalAI_Restore(BOOL& rbActioned) {
  rbActioned = 0;
  LONG lScore = 0;
  XC_PersonBattleAI* pPersonBattleAI = nullptr;
  // Mask 0x2 only; NormalAI_Attack's mask includes this bit too.
  XC_FAILED_REPORT(FindBestSkill ( 0x00000002 , lScore , pPersonBattleAI ));
  // With no scoring skill the flag stays 0 and VergeDeath runs next.
  if (!pPersonBattleAI) return S_OK;
  Act(pPersonBattleAI, "pPersonBattleAI->DoAction() Error , Skill ID %d ");
  delete pPersonBattleAI;
  // Counts as acting even when the action failed, since Act then ended the turn.
  rbActioned = 1;
  return S_OK;
}

HRESULT XC_BattleControllerComputer::NormalAI_Attack(BOOL& rbActioned) {
  if (!XC_ASSERT(m_pPersonObj)) return E_FAIL;
  LONG lASkillScore = 0;
  XC_PersonBattleAI* pPersonSkillAI = nullptr;
  XC_FAILED_REPORT(FindBestSkill ( 0x00000001 | 0x00000002 | 0x00000004 | 0x00000008 , lASkillScore , pPersonSkillAI ));
  if (pPersonSkillAI && lASkillScore > 0) {
    XC_AI_TRACE("\t執行 技能%08X \n", static_cast<unsigned int>(pPersonSkillAI->GetSkillID()));
    Act(pPersonSkillAI, "pPersonSkillAI->DoAction() Error , Skill ID %d ");
    rbActioned = 1;
  }
  // Deleted whether it was used or not; deleting null does nothing.
  delete pPersonSkillAI;
  return S_OK;
}

HRESULT XC_BattleControllerComputer::NormalAI_Rest(BOOL& rbActioned) {
  if (!XC_ASSERT(m_pPersonObj)) return E_FAIL;
  const HRESULT hr = Wait();
  // Rest counts as acting even when the wait fails, so the step list always stops here.
  rbActioned = 1;
  return hr < 0 ? hr : S_OK;
}

LONG XC_BattleControllerComputer::OwnFloor() {
  const LONG lPersonFloorIndex = m_pPersonObj->GetFloorIndex();
  // Out-of-range floors are only asserted here; every caller checks the range again before
  // indexing a table.
  XC_ASSERT(lPersonFloorIndex >= 0);
  XC_ASSERT(lPersonFloorIndex < (LONG)g_pSceneTableManager->GetFloorCount());
  return lPersonFloorIndex;
}

HRESULT XC_BattleControllerComputer::NormalAI_VergeDeath(BOOL& rbActioned) {
  rbActioned = 0;
  if (!XC_ASSERT(m_pPersonObj)) return E_FAIL;
  const LONG lOwnFloor = OwnFloor();
  if (lOwnFloor < 0 || lOwnFloor >= static_cast<LONG>(g_pSceneTableManager->GetFloorCount())) return E_FAIL;
  const LONG lOwnDistance = m_plTableEnemyDistance[lOwnFloor];
  // At 9 cells from the enemy, with XD_SafeDistance 8, the unit only waits.
  if (lOwnDistance > XD_SafeDistance) {
    Wait();
    rbActioned = 1;
    XC_AI_TRACE("\t與敵人相距 %d 格 , 在%d格外不用逃跑 , 執行待機 \n", static_cast<int>(lOwnDistance),
                static_cast<int>(XD_SafeDistance));
    return S_OK;
  }
  // With too little RAP to move nothing happens, so the attack step runs next.
  if (m_pControlPersonObj->GetRAP() < m_pControlPersonObj->GetRAPConsumeMove()) {
    XC_AI_TRACE("\tRAP %d < %d 無法逃跑 ", m_pControlPersonObj->GetRAP(), m_pControlPersonObj->GetRAPConsumeMove());
    return S_OK;
  }
  // Read at once without a copy, before another table request can reuse it.
  const LONG* plTableCandidate = g_pSceneTableManager->GetTable_MoveScope(m_pPersonObj, 1000);
  if (!XC_ASSERT(plTableCandidate)) return E_FAIL;
  // A floor is a candidate only if its cost in this table is within twice the unit's Move.
  const LONG lReach = m_pControlPersonObj->GetMove() * 2;
  // Starting from the own floor at cost 0 means an equally distant floor replaces it only with a
  // lower cost.
  LONG lBestFloor = lOwnFloor, lBestDistance = lOwnDistance, lBestCost = 0;
  for (LONG f = 0; f < static_cast<LONG>(g_pSceneTableManager->GetFloorCount()); ++f) {
    const LONG lCost = plTableCandidate[f];
    if (lCost == -1 || lCost > lReach) continue;
    const LONG lDistance = m_plTableEnemyDistance[f];
    // Farther from the enemy wins, and at equal distance the cheaper floor wins: floors 6 cells
    // off at costs 4 and 2 leave the one at cost 2.
    if (lDistance > lBestDistance || (lDistance == lBestDistance && lCost < lBestCost)) {
      lBestFloor = f;
      lBestDistance = lDistance;
      lBestCost = lCost;
    }
  }
  // 3 cells off now with 3 as the best reachable gives up, and Attack runs; 3 now with 6 reachable
  // flees.
  if (lBestDistance < XD_FleeDistance) {
    XC_AI_TRACE("\t只能到到與敵人相距%d格,不足%d格,放棄逃跑 \n", static_cast<int>(lBestDistance),
                static_cast<int>(XD_FleeDistance));
    return S_OK;
  }
  // Already at least XD_FleeDistance off with nowhere farther to go, the unit holds its place.
  if (lBestFloor == lOwnFloor) {
    XC_AI_TRACE("\t無法移動,或找不到比目前更好的位置,但還在%d格外,執行待機\n", static_cast<int>(XD_FleeDistance));
    Wait();
    rbActioned = 1;
    return S_OK;
  }
  XC_AI_TRACE("\t逃往地板%d ( %u , %u ) 位置 , 與敵人距離%d格 \n", static_cast<int>(lBestFloor),
              g_pSceneTableManager->GetFloorX(lBestFloor), g_pSceneTableManager->GetFloorZ(lBestFloor),
              static_cast<int>(lBestDistance));
  // MoveToFloor sets the flag only when it queues a move.
  return MoveToFloor(rbActioned, lBestFloor);
}

HRESULT XC_BattleControllerComputer::NormalAI_Move(BOOL& rbActioned) {
  if (!XC_ASSERT(m_pPersonObj)) return E_FAIL;
  const XC_ControlPerson& Person = *m_pControlPersonObj;
  // When no move is possible the flag stays 0 and Rest runs next.
  if (Person.GetRAP() < Person.GetRAPConsumeMove() || Person.GetMove() <= 0 || !Person.CanMove()) return S_OK;
  HRESULT hr = S_OK;
  // AIMove picks the goal, and 0 and 1 never move. 2 and 3 head for the strongest allied or
  // hostile floor, 4 for the cheapest enemy to approach, and 5 for the approachable enemy with
  // least HP.
  switch (Person.GetAIMove()) {
    case 0:
    case 1:
      return S_OK;
    case 2:
      hr = NormalAI_MoveToForces(rbActioned, 1);
      if (hr < 0) ReportStep("NormalAI_MoveToForces ( rbActioned , 1 )", hr);
      XC_AI_TRACE("\tMoveToOur          \n");
      break;
    case 3:
      hr = NormalAI_MoveToForces(rbActioned, 0);
      if (hr < 0) ReportStep("NormalAI_MoveToForces ( rbActioned , 0 )", hr);
      XC_AI_TRACE("\tMoveToEnemy        \n");
      break;
    case 4:
      XC_FAILED_REPORT(NormalAI_MoveToNearestEnemy( rbActioned ));
      XC_AI_TRACE("\tMoveToNearestEnemy \n");
      break;
    case 5:
      XC_FAILED_REPORT(NormalAI_MoveToLeastHPEnemy( rbActioned ));
      XC_AI_TRACE("\tMoveToLeastHPEnemy \n");
      break;
    default:
      // An unknown AIMove is reported; RunSteps then reports the failure and rests.
      XC_REPORT(nullptr);
      return E_FAIL;
  }
  // A failed move handler was already reported, so the step itself succeeds.
  return S_OK;
}

HRESULT XC_BattleControllerComputer::NormalAI_MoveToForces(BOOL& rbActioned, BOOL bOurForces) {
  if (!XC_ASSERT(m_pPersonObj)) return E_FAIL;
  const LONG* plTableStrength = bOurForces ? m_plTableAlliedStrength : m_plTableHostileStrength;
  const LONG* plTableForces = bOurForces ? m_plTableAlliedForces : m_plTableHostileForces;
  const LONG lOwnFloor = OwnFloor();
  if (lOwnFloor < 0 || lOwnFloor >= static_cast<LONG>(g_pSceneTableManager->GetFloorCount())) return E_FAIL;
  // The own floor's strength is the bar. With own 10 and floors at 12 and 15, 15 is chosen; if no
  // floor exceeds 10 the unit does not move.
  LONG lTarget = -1, lBest = plTableStrength[lOwnFloor];
  for (LONG f = 0; f < static_cast<LONG>(g_pSceneTableManager->GetFloorCount()); ++f) {
    // Floors with no unit of the chosen side are skipped; on a tie the first floor wins.
    if (plTableForces[f] == -1 || plTableStrength[f] <= lBest) continue;
    lBest = plTableStrength[f];
    lTarget = f;
  }
  if (lTarget < 0) return S_OK;
  return MoveToFloor(rbActioned, lTarget);
}

LONG XC_BattleControllerComputer::ApproachCost(LONG lFloorIndex) {
  LONG lBest = -1;
  // A neighbour counts when the all-move table reaches it and the unit can step between it and the
  // floor within XD_ApproachStep up and down.
  for (DWORD dwDirection = 0; dwDirection < 4; ++dwDirection) {
    const LONG lNeighbour = g_pSceneFunctionObj->GetNeighborFloorIndex(lFloorIndex, dwDirection);
    if (lNeighbour < 0 || m_plTableAllMoveScope[lNeighbour] == -1) continue;
    if (!g_pSceneFunctionObj->CanStepBetweenFloors(lFloorIndex, lNeighbour, XD_ApproachStep, XD_ApproachStep)) continue;
    // Keeps the cheapest: neighbours at 7, -1 and 5 give 5.
    if (lBest < 0 || m_plTableAllMoveScope[lNeighbour] < lBest) lBest = m_plTableAllMoveScope[lNeighbour];
  }
  return lBest;
}

BOOL XC_BattleControllerComputer::IsFloorApproachable(LONG lFloorIndex) { return ApproachCost(lFloorIndex) >= 0; }

HRESULT XC_BattleControllerComputer::NormalAI_MoveToNearestEnemy(BOOL& rbActioned) {
  if (!XC_ASSERT(m_pPersonObj)) return E_FAIL;
  // The enemy cheapest to reach, by its cheapest approachable side; ties in floor order.
  LONG lTarget = -1, lBestCost = -1;
  for (LONG f = 0; f < static_cast<LONG>(g_pSceneTableManager->GetFloorCount()); ++f) {
    if (m_plTableHostileForces[f] == -1) continue;
    const LONG lCost = ApproachCost(f);
    // Enemies with approach costs 6, 3 and 3 pick the first one at 3.
    if (lCost < 0 || (lTarget >= 0 && lCost >= lBestCost)) continue;
    lTarget = f;
    lBestCost = lCost;
  }
  if (lTarget < 0) return S_OK;
  XC_AI_TRACE("MoveToNearestEnemy , TargetPersonIndex %d\n", static_cast<int>(m_plTableHostileForces[lTarget]));
  return MoveToFloor(rbActioned, lTarget);
}

HRESULT XC_BattleControllerComputer::NormalAI_MoveToLeastHPEnemy(BOOL& rbActioned) {
  if (!XC_ASSERT(m_pPersonObj) || !XC_ASSERT(g_pPersonManager)) return E_FAIL;
  const int32_t nCamp = m_pControlPersonObj->GetCamp();
  // Starts high, so the first approachable enemy with HP below it becomes the target.
  int32_t nBestHP = 999999999;
  XC_GamePerson* pTarget = nullptr;
  XC_GamePerson* pTempPersonObj = nullptr;
  while (g_pPersonManager->GetNextPerson(pTempPersonObj, &pTempPersonObj)) {
    // Units IsSameCamp reports as the same camp are skipped; every other unit counts as an enemy
    // here.
    if (IsSameCamp(nCamp, pTempPersonObj->GetControlPerson()->GetCamp()) == 1) continue;
    const LONG lFloor = pTempPersonObj->GetFloorIndex();
    if (lFloor < 0 || lFloor >= static_cast<LONG>(g_pSceneTableManager->GetFloorCount()) ||
        !IsFloorApproachable(lFloor)) {
      continue;
    }
    // Only strictly lower HP replaces the target, so the first one found wins ties.
    if (pTempPersonObj->GetControlPerson()->GetHP() < nBestHP) {
      nBestHP = pTempPersonObj->GetControlPerson()->GetHP();
      pTarget = pTempPersonObj;
    }
  }
  if (!pTarget) return S_OK;
  XC_AI_TRACE("MoveToLeastHPEnemy , TargetPersonID %08x\n", static_cast<unsigned int>(pTarget->GetPersonID()));
  // Aims at the enemy's own floor; MoveToFloor swaps a floor it cannot reach for the reachable
  // floor nearest the way there.
  return MoveToFloor(rbActioned, pTarget->GetFloorIndex());
}

HRESULT XC_BattleControllerComputer::MoveToFloor(BOOL& rbActioned, LONG lTargetFloorIndex) {
  if (!XC_ASSERT(m_pPersonObj)) return E_FAIL;
  const LONG lOwnFloor = OwnFloor();
  const DWORD dwFloorCount = g_pSceneTableManager->GetFloorCount();
  if (lOwnFloor < 0 || lOwnFloor >= static_cast<LONG>(dwFloorCount)) return E_FAIL;
  XC_SceneTableManager& Tables = *g_pSceneTableManager;
  // Already there: no move is queued and the flag stays 0, so the next step runs.
  if (lTargetFloorIndex == lOwnFloor) {
    XC_AI_TRACE("\t目前位置地板%d ( %u , %u ) = 目標地板%d ( %u , %u ) , 移動失敗\n", static_cast<int>(lOwnFloor),
                Tables.GetFloorX(lOwnFloor), Tables.GetFloorZ(lOwnFloor), static_cast<int>(lTargetFloorIndex),
                Tables.GetFloorX(lTargetFloorIndex), Tables.GetFloorZ(lTargetFloorIndex));
    return S_OK;
  }
  if (!XC_ASSERT(lTargetFloorIndex >= 0) ||
                 !XC_ASSERT(lTargetFloorIndex < (LONG)g_pSceneTableManager->GetFloorCount())) {
    return E_FAIL;
  }
  const XC_ControlPerson& Person = *m_pControlPersonObj;
  // -1 means the target cannot be reached this turn or has someone on it, so a reachable floor
  // nearer to it is sought.
  if (m_plTableMoveScope[lTargetFloorIndex] == -1) {
    XC_AI_TRACE("\t無法到達目標 獲該位置上有人 尋找新目標地板\n");
    // A table spread from the target floor with this unit's jumps, size, camp and move type, read
    // here as each floor's cost to the target.
    const LONG* plTableApproach = Tables.GetTable_MovePower(
        lTargetFloorIndex, 1000, Person.GetJumpUp(), Person.GetJumpDown(), Person.GetSize(),
        static_cast<DWORD>(Person.GetCamp()), static_cast<DWORD>(Person.GetMoveType()), 1, 1, 0);
    if (!XC_ASSERT(plTableApproach)) return E_FAIL;
    // Starts from the own floor's cost to the target, so only a reachable floor strictly nearer
    // can win, and ties go to the lower move cost. With own 9 and floors at 5 costing 3 and 5
    // costing 2, the one costing 2 is chosen.
    LONG lBest = -1, lBestToTarget = plTableApproach[lOwnFloor], lBestMoveCost = 0;
    for (LONG f = 0; f < static_cast<LONG>(dwFloorCount); ++f) {
      if (m_plTableMoveScope[f] == -1 || plTableApproach[f] == -1) continue;
      if (plTableApproach[f] < lBestToTarget ||
          (plTableApproach[f] == lBestToTarget && m_plTableMoveScope[f] < lBestMoveCost)) {
        lBest = f;
        lBestToTarget = plTableApproach[f];
        lBestMoveCost = m_plTableMoveScope[f];
      }
    }
    // No floor is nearer than where the unit stands: no move, and the flag stays 0.
    if (lBest < 0) {
      XC_AI_TRACE("\t尋找新目標地板失敗 , 或目前位置以最好 , 放棄移動\n");
      return S_OK;
    }
    lTargetFloorIndex = lBest;
    XC_AI_TRACE("\t找到新目標地板%d ( %u , %u  )\n", static_cast<int>(lTargetFloorIndex),
                Tables.GetFloorX(lTargetFloorIndex), Tables.GetFloorZ(lTargetFloorIndex));
  }
  XC_AI_TRACE("\t移動到地板開始 目前位置地板%d ( %u , %u ) , 目標地板%d ( %u , %u ) 位置\n",
              static_cast<int>(lOwnFloor), Tables.GetFloorX(lOwnFloor), Tables.GetFloorZ(lOwnFloor),
              static_cast<int>(lTargetFloorIndex), Tables.GetFloorX(lTargetFloorIndex),
              Tables.GetFloorZ(lTargetFloorIndex));
  XC_PersonBattleAI::QueueMoveWorks(m_pPersonObj, lTargetFloorIndex);
  // The move is charged now: RAP 60 with move cost 20 leaves 40, so EndDecision schedules another
  // decision.
  const LONG lRap = Person.GetRAP() - Person.GetRAPConsumeMove();
  XC_ASSERT(lRap >= 0);
  m_pControlPersonObj->SetRAP(lRap);
  rbActioned = 1;
  return S_OK;
}
