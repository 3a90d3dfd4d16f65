/*
 * Supplies the battle words of the script language. Keywords read a unit's ID, surface ID or size,
 * or a floor's height or position. Commands snap a unit to its floor, push it across cells, count
 * hit jumps and refresh its life state. The single command object is a global in this file, and
 * its constructor fills the keyword and command tables by name, so a script word such as
 * "#GetPersonID" or "PersonRepulse" reaches the matching static function. Units are found by name
 * among the running script's resources. Pushes are checked step by step against the unit table,
 * passability, closed sides and height limits.
 */
#include "Code/Battle/BattleScript/XC_BattleScriptCommand.h"

#include <memory>
#include <vector>

#include "Code/Battle/BattleScript/XC_BattleScript.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Battle/JumpString/XC_JumpStringManager.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/Battle/XC_SceneFunction.h"
#include "Code/Battle/XC_SceneTableManager.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "GameProgram/Scene/XC_Scene.h"
#include "GameProgram/Script/XC_Script.h"
#include "GameProgram/Script/XC_ScriptTarget.h"
#include "GameProgram/SpriteWork/XC_RenderNodeWork_SetPosition.h"

namespace {

// The only instance; g_pBattleScriptCommandObj points at it, and each battle script takes it as
// its command object.
XC_BattleScriptCommand g_BattleScriptCommandObj;

// Resistance index of being moved.
constexpr int32_t XD_AntibodyMove = 15;

// The unit the String operand names in the evaluating command object's running script.
XC_GamePerson* PersonOperand(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok) {
  // The analyzer must be the script command object running a script; otherwise a report is made
  // and null is returned.
  auto* pScriptCommandbj = dynamic_cast<XC_ScriptCommand*>(pParameterObj);
  if (!XC_ASSERT(pScriptCommandbj)) {
    XC_REPORT(nullptr);
    return nullptr;
  }
  XC_Script* pScriptObj = pScriptCommandbj->GetScriptObj();
  if (!XC_ASSERT(pScriptObj)) return nullptr;
  XC_String strName;
  if (FAILED(pParameterObj->AnalyzeString(pStrtok, &strName))) {
    XC_REPORT(nullptr);
    return nullptr;
  }
  // A name that is not found, or that names something other than a game unit, yields null after an
  // assertion.
  auto* pPerson = dynamic_cast<XC_GamePerson*>(pScriptObj->GetScriptResource()->FindRenderObj(strName.c_str()));
  XC_ASSERT(pPerson);
  return pPerson;
}

// The battle grid, or null after the keyword's report.
XC_Floorer* BattleFloorer(const char* szKeyword) {
  if (!g_pBattleSceneObj) {
    XC_REPORT(Com_FormatString("無法分析 %s 因為沒有場景可以取得地板", szKeyword));
    return nullptr;
  }
  XC_Floorer* pFloorer = g_pBattleSceneObj->GetFloorer();
  // A scene without a grid fails its assertion and also yields null.
  return XC_ASSERT(pFloorer) ? pFloorer : nullptr;
}

// The cells of the size x size block whose first cell is lCorner; an empty list when it leaves the grid.
std::vector<LONG> BlockCells(XC_Floorer* pFloorer, LONG lCorner, LONG lSize) {
  LONG lX = 0, lZ = 0;
  std::vector<LONG> Cells;
  // Example: size 2 with its corner at (3,4) gives (3,4), (4,4), (3,5), (4,5) in row order; any
  // cell off the grid empties the whole list.
  if (FAILED(pFloorer->GetFloorXZFromFloorIdx(lCorner, &lX, &lZ))) return Cells;
  for (LONG z = lZ; z < lZ + lSize; ++z) {
    for (LONG x = lX; x < lX + lSize; ++x) {
      LONG lCell = -1;
      if (FAILED(pFloorer->GetFloorIdxFromFloorXZ(&lCell, x, z))) return {};
      Cells.push_back(lCell);
    }
  }
  return Cells;
}

// One value of the unit the operand names.
template <class T, class Get>
HRESULT PersonValue(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok, T* pResult, Get get) {
  XC_GamePerson* pPerson = PersonOperand(pParameterObj, pStrtok);
  if (!pPerson) return E_FAIL;
  *pResult = static_cast<T>(get(pPerson));
  return S_OK;
}

// A linear search; blocks are small, at most size x size cells.
bool Contains(const std::vector<LONG>& Cells, LONG lCell) {
  for (LONG l : Cells) {
    if (l == lCell) return true;
  }
  return false;
}

}  // namespace

XC_BattleScriptCommand* g_pBattleScriptCommandObj = &g_BattleScriptCommandObj;

XC_BattleScriptCommand::XC_BattleScriptCommand() {
  // Keywords are filed by result type in the DWORD, LONG and XYZ maps; commands are filed by name.
  m_mapDWORDKeyword["#GetPersonID"] = GetPersonID;
  m_mapDWORDKeyword["#GetSurfaceID"] = GetSurfaceID;
  m_mapLONGKeyword["#GetPersonSize"] = GetPersonSize;
  m_mapXYZKeyword["#ReferenceFloorHeight"] = ReferenceFloorHeight;
  m_mapXYZKeyword["#FloorPosition"] = FloorPosition;
  m_mapXYZKeyword["#FloorPositionXZ"] = FloorPositionXZ;
  m_CommandMap["PersonHoming"] = PersonHoming;
  m_CommandMap["PersonRepulse"] = PersonRepulse;
  m_CommandMap["JumpResult"] = JumpResult;
  m_CommandMap["UpdatePersonLifeState"] = UpdatePersonLifeState;
}

XC_BattleScriptCommand::~XC_BattleScriptCommand() = default;

// ---- Keywords -----------------------------------------------------------------------------------

HRESULT XC_BattleScriptCommand::GetPersonID(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok,
                                            DWORD* pResult) {
  return PersonValue(pParameterObj, pStrtok, pResult, [](XC_GamePerson* p) { return p->GetPersonID(); });
}

HRESULT XC_BattleScriptCommand::GetSurfaceID(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok,
                                             DWORD* pResult) {
  // The surface ID and size are read through the unit's control person, not the game unit itself.
  return PersonValue(pParameterObj, pStrtok, pResult,
                     [](XC_GamePerson* p) { return p->GetControlPerson()->GetSurfaceID(); });
}

HRESULT XC_BattleScriptCommand::GetPersonSize(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok,
                                              LONG* pResult) {
  return PersonValue(pParameterObj, pStrtok, pResult, [](XC_GamePerson* p) { return p->GetControlPerson()->GetSize(); });
}

HRESULT XC_BattleScriptCommand::ReferenceFloorHeight(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok,
                                                     D3DXVECTOR3* pResult) {
  XC_Floorer* pFloorer = BattleFloorer("#ReferenceFloorHeight");
  if (!pFloorer) return E_FAIL;
  D3DXVECTOR3 vPosition(0.0f, 0.0f, 0.0f);
  float fDefaultHeight = 0.0f;
  // Operands come in order: a position, then the height to use off the grid.
  if (FAILED(pParameterObj->AnalyzeXYZ(pStrtok, &vPosition)) ||
      FAILED(pParameterObj->AnalyzeFLOAT(pStrtok, &fDefaultHeight))) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  // Cells lie one unit apart, row r at z = -(r + 0.5).
  const LONG lX = static_cast<LONG>(vPosition.x);
  // Casting truncates toward zero: (2.7, y, -3.5) gives column 2, row 3.
  const LONG lZ = -static_cast<LONG>(vPosition.z);
  LONG lFloorIndex = -1;
  *pResult = vPosition;
  // Off the grid, the given default height is used; x and z are always kept from the operand.
  pResult->y = SUCCEEDED(pFloorer->GetFloorIdxFromFloorXZ(&lFloorIndex, lX, lZ))
                   ? pFloorer->GetFloorHeight(static_cast<DWORD>(lFloorIndex))
                   : fDefaultHeight;
  return S_OK;
}

HRESULT XC_BattleScriptCommand::FloorPosition(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok,
                                              D3DXVECTOR3* pResult) {
  XC_Floorer* pFloorer = BattleFloorer("#FloorPosition");
  if (!pFloorer) return E_FAIL;
  DWORD dwFloorIndex = 0;
  if (FAILED(pParameterObj->AnalyzeDWORD(pStrtok, &dwFloorIndex))) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  // An index past the grid's floor count fails its assertion.
  if (!XC_ASSERT(dwFloorIndex < pFloorer->GetFloorsCount())) return E_FAIL;
  *pResult = pFloorer->GetFloorPosition(dwFloorIndex);
  return S_OK;
}

HRESULT XC_BattleScriptCommand::FloorPositionXZ(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok,
                                                D3DXVECTOR3* pResult) {
  XC_Floorer* pFloorer = BattleFloorer("#FloorPositionXZ");
  if (!pFloorer) return E_FAIL;
  DWORD dwX = 0;
  DWORD dwZ = 0;
  if (FAILED(pParameterObj->AnalyzeDWORD(pStrtok, &dwX)) || FAILED(pParameterObj->AnalyzeDWORD(pStrtok, &dwZ))) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  // Off the grid there is no position to give: the script must not read an unset one.
  DWORD dwFloorIndex = 0;
  if (!XC_ASSERT(SUCCEEDED( pFloorer->GetFloorIdxFromFloorXZ( &dwFloorIndex , dwX , dwZ ) ))) return E_FAIL;
  *pResult = pFloorer->GetFloorPosition(dwFloorIndex);
  return S_OK;
}

// ---- Commands -----------------------------------------------------------------------------------

XC_GamePerson* XC_BattleScriptCommand::FindPerson(XC_ScriptCommand* pCommandObj) {
  // A script must be running, and its "Object" parameter names the unit the command acts on.
  if (!XC_ASSERT(pCommandObj) || !XC_ScriptTarget::CurrentScript(pCommandObj)) return nullptr;
  auto* pPerson = dynamic_cast<XC_GamePerson*>(XC_ScriptTarget::FindRenderObj(pCommandObj, "Object"));
  if (!pPerson) XC_REPORT(nullptr);
  return pPerson;
}

HRESULT XC_BattleScriptCommand::PersonHoming(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  XC_GamePerson* pPerson = FindPerson(pCommandObj);
  if (!pPerson) return E_FAIL;
  // The new work is bound to the unit as its render node; release below hands ownership to
  // rpSpriteWorkObj.
  auto pWork = XC_ScriptTarget::BindWork<XC_RenderNodeWork_SetPosition>(static_cast<XC_RenderNode*>(pPerson),
                                                                       &XC_RenderNodeWorkBase::SetRenderNode);
  if (!pWork) return E_FAIL;
  // The position is absolute; the move type and its argument default to 0.
  pWork->m_bAbsPosition = TRUE;
  pWork->m_dwMoveType = pCommandObj->GetParameterDWORD("dwMoveType", 0);
  pWork->m_fMoveArg = pCommandObj->GetParameterFLOAT("fMoveArg", 0.0f);
  if (!XC_ASSERT(g_pPersonManager && g_pPersonManager->GetSceneObj() && g_pPersonManager->GetFloorer())) return E_FAIL;
  const DWORD dwFloorIdx = static_cast<DWORD>(pPerson->GetFloorIndex());
  if (!XC_ASSERT(dwFloorIdx < g_pPersonManager->GetSceneObj()->GetFloorer()->GetFloorsCount())) return E_FAIL;
  // A unit of N x N cells stands in the middle of its block, whose first cell is its floor.
  const float fOffset = 0.5f * static_cast<float>(pPerson->GetControlPerson()->GetSize() - 1);
  // Example: size 1 gives offset 0; size 3 gives 1.0, so the target is one cell right and one row
  // down from the first cell.
  pWork->m_xyzPosition =
      g_pPersonManager->GetFloorer()->GetFloorPosition(dwFloorIdx) + D3DXVECTOR3(fOffset, 0.0f, -fOffset);
  rpSpriteWorkObj = pWork.release();
  return S_OK;
}

HRESULT XC_BattleScriptCommand::PersonRepulse(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  XC_GamePerson* pPerson = FindPerson(pCommandObj);
  if (!pPerson) return E_FAIL;
  // A unit with any move resistance above 0 is not pushed, yet the command still succeeds.
  if (pPerson->GetControlPerson()->GetAntibody(XD_AntibodyMove) > 0) return S_OK;
  const LONG lSquareCount = pCommandObj->GetParameterLONG("lSquareCount", 0);
  // Height limits arrive as floats and are scaled by 100 and truncated, so 0.5 becomes 50.
  const LONG lJumpUp = static_cast<LONG>(pCommandObj->GetParameterFLOAT("fHeightDeltaUp", 0.0f) * 100.0f);
  const LONG lJumpDown = static_cast<LONG>(pCommandObj->GetParameterFLOAT("fHeightDeltaDown", 0.0f) * 100.0f);
  if (!XC_ASSERT(g_pSceneTableManager)) return E_FAIL;
  const LONG* plTableAllPerson = g_pSceneTableManager->GetTable_Person();
  if (!XC_ASSERT(plTableAllPerson)) return E_FAIL;

  DWORD dwDirection = pPerson->GetDirection();
  // A facing above 3 is reported and treated as 0.
  if (dwDirection > 3) {
    XC_REPORT(nullptr);
    dwDirection = 0;
  }
  // Pushed back: the opposite of the facing; a negative count goes forward.
  if (lSquareCount > 0) dwDirection = (dwDirection + 2) % 4;
  const LONG lSteps = lSquareCount > 0 ? lSquareCount : -lSquareCount;
  const LONG lNewPersonFloorIndex =
      RepulseTarget(pPerson, plTableAllPerson, dwDirection, lSteps, lJumpUp, lJumpDown);
  // The unit lands where the push stopped, which may be its own cell.
  XC_FAILED_REPORT(pPerson->SetFloorIndex( lNewPersonFloorIndex , 0 ));
  // The push does not turn the unit; the control person's facing is set again to match the game
  // unit's.
  pPerson->GetControlPerson()->SetDirection(static_cast<int32_t>(pPerson->GetDirection()));
  return S_OK;
}

LONG XC_BattleScriptCommand::RepulseTarget(XC_GamePerson* pPerson, const LONG* plTableAllPerson, DWORD dwDirection,
                                           LONG lSteps, LONG lJumpUp, LONG lJumpDown) {
  const LONG lStart = pPerson->GetFloorIndex();
  LONG lCurrent = lStart;
  // The walk stops at the first refused step, so a push of 3 blocked after one step ends one cell
  // away.
  for (LONG i = 0; i < lSteps; ++i) {
    const LONG lNext = g_pSceneFunctionObj->GetNeighborFloorIndex(lCurrent, dwDirection);
    if (lNext < 0 || !CanRepulseStep(pPerson, plTableAllPerson, lCurrent, lNext, dwDirection)) break;
    // Heights are measured from where the push began.
    if (!g_pSceneFunctionObj->CanStepBetweenFloors(lStart, lNext, lJumpUp, lJumpDown)) break;
    lCurrent = lNext;
  }
  return lCurrent;
}

bool XC_BattleScriptCommand::CanRepulseStep(XC_GamePerson* pPerson, const LONG* plTableAllPerson, LONG lFrom,
                                            LONG lTo, DWORD dwDirection) {
  XC_Floorer* pFloorer = g_pPersonManager ? g_pPersonManager->GetFloorer() : nullptr;
  if (!XC_ASSERT(pFloorer)) return false;
  // Sizes below 2 are treated as 1.
  const LONG lSize = pPerson->GetControlPerson()->GetSize() > 1 ? pPerson->GetControlPerson()->GetSize() : 1;
  const std::vector<LONG> Own = BlockCells(pFloorer, lFrom, lSize);
  // The block must lie wholly on the grid both where it stands and where its corner would step.
  if (Own.empty() || BlockCells(pFloorer, lTo, lSize).empty()) return false;
  // Every cell the block steps onto, not only the corner's: a large unit must not be pushed onto
  // another unit or off the grid.
  for (LONG lCell : Own) {
    const LONG lNeighbor = g_pSceneFunctionObj->GetNeighborFloorIndex(lCell, dwDirection);
    if (lNeighbor < 0) return false;
    // Cells already inside the block are skipped, so only cells the block enters are tested.
    if (Contains(Own, lNeighbor)) continue;
    if (!g_pSceneFunctionObj->IsFloorPassable(lNeighbor)) return false;
    const LONG lHolder = plTableAllPerson[lNeighbor];
    // -1 marks an empty cell; a cell held by the pushed unit itself is allowed.
    if (lHolder != -1 && lHolder != pPerson->GetPersonID()) return false;
    // A closed side between two cells stops the push even when the neighbor is free.
    if (g_pSceneFunctionObj->GetSideThrough(lCell, lNeighbor) == XC_SceneFunction::XD_SideClosed) return false;
  }
  return true;
}

HRESULT XC_BattleScriptCommand::JumpResult(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  XC_GamePerson* pPerson = FindPerson(pCommandObj);
  if (!pPerson) return E_FAIL;
  // Only a battle script keeps the jump count, so any other script fails here.
  XC_BattleScript* pScriptObj = dynamic_cast<XC_BattleScript*>(pCommandObj->GetScriptObj());
  if (!XC_ASSERT(pScriptObj)) return E_FAIL;
  // The first call shows nothing; from the second on JumpHit gets the running count, so the third
  // call shows 3. The count is stored even without a manager.
  const DWORD dwCount = pScriptObj->GetJumpResultCount() + 1;
  if (dwCount >= 2 && XC_ASSERT(g_pJumpStringManager)) {
    XC_FAILED_REPORT(g_pJumpStringManager->JumpHit( pPerson->GetWorldPositionPtr() , static_cast<LONG>( dwCount ) ));
  }
  pScriptObj->SetJumpResultCount(dwCount);
  return S_OK;
}

HRESULT XC_BattleScriptCommand::UpdatePersonLifeState(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  XC_GamePerson* pPersonObj = FindPerson(pCommandObj);
  if (!pPersonObj) return E_FAIL;
  // A failed refresh is reported, but the command still succeeds.
  XC_FAILED_REPORT(pPersonObj->UpdateLifeState());
  return S_OK;
}
