/*
 * Builds whole-grid tables for the battle, one LONG per floor cell, using the person manager's
 * floorer and units and the floor geometry of g_pSceneFunctionObj. Most tables come from a ring of
 * XD_TempTableCount scratch buffers handed out in turn by GetTempTable, so a returned table stays
 * valid only until that many further tables are taken; NewTable and UnitDistanceMerge hand out
 * heap copies that the caller frees with delete[]. Init has to run after the person manager has
 * its floorer and before any table is asked for. Move tables spread step by step from a front of
 * cells, and distance tables are combined cell by cell through MergeTable, which chooses its
 * value, compare and merge operations from numeric codes.
 */
#include "Code/Battle/XC_SceneTableManager.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Battle/XC_SceneFunction.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Scene/XC_Floorer.h"

XC_SceneTableManager* g_pSceneTableManager = nullptr;

namespace {

// Scope shapes of the skill column ScopeShape.
enum : DWORD {
  SS_Rhombus = 1,
  SS_Cross = 2,
  SS_Vertical = 3,
  SS_Horizontal = 4,
  SS_Point = 5,
  SS_LineShoot = 6,
  SS_LineCharge = 7,
  SS_LinePoint = 8,
  SS_Convey = 9,
  SS_SelfRhombus = 16,
  SS_SelfCross = 17,
};

// LSF_Ignore accepts a unit in any life state; any other value has to match the unit's state
// exactly.
bool IsLifeStateWanted(DWORD dwLifeState, DWORD dwUnitLifeState) {
  return dwLifeState == LSF_Ignore || dwLifeState == dwUnitLifeState;
}

}  // namespace

XC_SceneTableManager::~XC_SceneTableManager() { Fini(); }

DWORD XC_SceneTableManager::GetFloorCount() { return m_dwFloorCount; }

DWORD XC_SceneTableManager::GetFloorWidth() { return m_dwFloorWidth; }

DWORD XC_SceneTableManager::GetFloorLength() { return m_dwFloorLength; }

DWORD XC_SceneTableManager::GetMaxDistance() { return m_dwMaxDistance; }

// Row-major: with width 10, (3, 2) is cell 23. Coordinates are not checked.
LONG XC_SceneTableManager::GetFloorIndex(LONG lX, LONG lZ) { return lZ * static_cast<LONG>(m_dwFloorWidth) + lX; }

DWORD XC_SceneTableManager::GetFloorX(LONG lFloorIndex) {
  // Before Init the width is 0, and both coordinates come back as 0xFFFFFFFF instead of dividing
  // by zero.
  return m_dwFloorWidth ? static_cast<DWORD>(lFloorIndex) % m_dwFloorWidth : 0xFFFFFFFF;
}

DWORD XC_SceneTableManager::GetFloorZ(LONG lFloorIndex) {
  return m_dwFloorWidth ? static_cast<DWORD>(lFloorIndex) / m_dwFloorWidth : 0xFFFFFFFF;
}

LONG XC_SceneTableManager::GetDistance(LONG lFloorIndexA, LONG lFloorIndexB) {
  const LONG lDeltaX = static_cast<LONG>(GetFloorX(lFloorIndexA)) - static_cast<LONG>(GetFloorX(lFloorIndexB));
  const LONG lDeltaZ = static_cast<LONG>(GetFloorZ(lFloorIndexA)) - static_cast<LONG>(GetFloorZ(lFloorIndexB));
  return std::abs(lDeltaX) + std::abs(lDeltaZ);
}

// Fini runs first, so calling Init again frees the old buffers. Each failed precondition is
// asserted yet S_OK is returned, leaving the ring or the -1 template null, so GetTempTable then
// returns null.
HRESULT XC_SceneTableManager::Init() {
  XC_FAILED_REPORT(Fini());
  if (!XC_ASSERT(g_pPersonManager)) return S_OK;
  m_pFloorer = g_pPersonManager->GetFloorer();
  if (!XC_ASSERT(m_pFloorer)) return S_OK;
  m_dwFloorCount = m_pFloorer->GetFloorsCount();
  m_dwFloorWidth = m_pFloorer->GetFloorerWidth();
  m_dwFloorLength = m_pFloorer->GetFloorerLength();
  // Width plus length lies above any Manhattan distance on the grid, so it serves as an unlimited
  // range.
  m_dwMaxDistance = m_dwFloorWidth + m_dwFloorLength;
  if (!XC_ASSERT(m_dwFloorCount > 0)) return S_OK;
  m_pplTableList = new (std::nothrow) LONG*[XD_TempTableCount]();
  if (!XC_ASSERT(m_pplTableList)) return S_OK;
  for (DWORD i = 0; i < XD_TempTableCount; ++i) {
    m_pplTableList[i] = new (std::nothrow) LONG[m_dwFloorCount];
    // A slot that fails to allocate stays null and is only refused when the ring reaches it.
    XC_ASSERT(m_pplTableList[i]);
  }
  m_plTableMinusOne = new (std::nothrow) LONG[m_dwFloorCount];
  if (!XC_ASSERT(m_plTableMinusOne)) return S_OK;
  std::fill_n(m_plTableMinusOne, m_dwFloorCount, -1);
  return S_OK;
}

HRESULT XC_SceneTableManager::Fini() {
  if (m_pplTableList) {
    for (DWORD i = 0; i < XD_TempTableCount; ++i) delete[] m_pplTableList[i];
  }
  delete[] m_pplTableList;
  delete[] m_plTableMinusOne;
  m_pplTableList = nullptr;
  m_plTableMinusOne = nullptr;
  m_pFloorer = nullptr;
  m_dwFloorCount = 0;
  m_dwFloorWidth = 0;
  m_dwFloorLength = 0;
  m_dwMaxDistance = 0;
  m_dwTempTableIndex = 0;
  return S_OK;
}

LONG* XC_SceneTableManager::GetTempTable(LONG lValue) {
  if (!m_pplTableList || !m_plTableMinusOne) return nullptr;
  // The index advances before use, so the first table after Init comes from slot 1, and a table
  // handed out is overwritten XD_TempTableCount calls later.
  m_dwTempTableIndex = (m_dwTempTableIndex + 1) % XD_TempTableCount;
  LONG* plTable = m_pplTableList[m_dwTempTableIndex];
  if (!plTable) return nullptr;
  if (lValue == -1) {
    // The -1 fill, the most common one, is copied from the prefilled template buffer.
    std::copy_n(m_plTableMinusOne, m_dwFloorCount, plTable);
  } else {
    std::fill_n(plTable, m_dwFloorCount, lValue);
  }
  return plTable;
}

// The copy is on the heap and belongs to the caller, who frees it with delete[].
LONG* XC_SceneTableManager::NewTable(const LONG* plSource) {
  if (!XC_ASSERT(m_pFloorer) || !XC_ASSERT(m_dwFloorCount > 0) || !XC_ASSERT(plSource)) return nullptr;
  LONG* lNewTable = new (std::nothrow) LONG[m_dwFloorCount];
  if (!XC_ASSERT(lNewTable)) return nullptr;
  std::copy_n(plSource, m_dwFloorCount, lNewTable);
  return lNewTable;
}

bool XC_SceneTableManager::IsReady() { return XC_ASSERT(m_pFloorer) && XC_ASSERT(g_pPersonManager); }

template <class Filter>
LONG* XC_SceneTableManager::UnitTable(Filter PassFilter) {
  if (!IsReady()) return nullptr;
  LONG* plTable = GetTempTable(-1);
  if (!XC_ASSERT(plTable)) return nullptr;
  XC_GamePerson* pPersonObj = nullptr;
  while (g_pPersonManager->GetNextPerson(pPersonObj, &pPersonObj)) {
    if (!PassFilter(pPersonObj)) continue;
    for (DWORD dwFloor : *pPersonObj->GetFloorIndexList()) {
      if (dwFloor < m_dwFloorCount) plTable[dwFloor] = pPersonObj->GetPersonID();
    }
  }
  return plTable;
}

LONG* XC_SceneTableManager::GetTable_Person() {
  OutputDebugStringA("Table:: GetTable_Person( )\r\n");
  return UnitTable([](XC_GamePerson*) { return true; });
}

LONG* XC_SceneTableManager::GetTable_CampPerson(DWORD dwCamp, BOOL bSameCamp, DWORD dwLifeState) {
  return UnitTable([&](XC_GamePerson* pPersonObj) {
    const BOOL bSame = IsSameCamp(static_cast<int32_t>(dwCamp), pPersonObj->GetCamp());
    // bSameCamp picks units that are in the same camp as dwCamp (1) or not in it (0), and the life
    // state filter applies to both.
    return bSame == (bSameCamp ? 1 : 0) && IsLifeStateWanted(dwLifeState, pPersonObj->GetLifeState());
  });
}

LONG* XC_SceneTableManager::GetTable_AlliedPerson(DWORD dwCamp, DWORD dwLifeState) {
  return GetTable_CampPerson(dwCamp, 1, dwLifeState);
}

LONG* XC_SceneTableManager::GetTable_HostilePerson(DWORD dwCamp, DWORD dwLifeState) {
  return GetTable_CampPerson(dwCamp, 0, dwLifeState);
}

// Cells next to, north, east, south or west of, any cell of a living unit outside dwCamp's camp
// get 1, and every other cell stays -1. For a unit larger than one cell its own cells are marked
// too, since they neighbour each other.
LONG* XC_SceneTableManager::GetTable_ZOC(DWORD dwCamp) {
  OutputDebugStringA("Table:: GetTable_ZOC \r\n");
  if (!IsReady()) return nullptr;
  LONG* plTable = GetTempTable(-1);
  if (!XC_ASSERT(plTable)) return nullptr;
  XC_GamePerson* pPersonObj = nullptr;
  while (g_pPersonManager->GetNextPerson(pPersonObj, &pPersonObj)) {
    if (IsSameCamp(static_cast<int32_t>(dwCamp), pPersonObj->GetCamp()) ||
        pPersonObj->GetLifeState() != DF_LifeState_Live) {
      continue;
    }
    for (DWORD dwFloor : *pPersonObj->GetFloorIndexList()) {
      for (DWORD dwDirection = 0; dwDirection < 4; ++dwDirection) {
        const LONG lNeighbor = g_pSceneFunctionObj->GetNeighborFloorIndex(static_cast<LONG>(dwFloor), dwDirection);
        if (lNeighbor >= 0) plTable[lNeighbor] = 1;
      }
    }
  }
  return plTable;
}

LONG* XC_SceneTableManager::GetTable_MovePower(LONG lFloorIndex, LONG lMovePower, LONG lJumpUp, LONG lJumpDown,
                                               LONG lSize, DWORD dwCamp, DWORD dwMoveType, BOOL bReverse,
                                               BOOL bIgnoreUnits, BOOL bNoZOC) {
  // Type 0 walks with terrain, sides, heights, units and zones of control; types 1 to 3 only need
  // passable cells within range; any other type is reported and gives null.
  switch (dwMoveType) {
    case 0:
      return MovePower_Walk(lFloorIndex, lMovePower, lJumpUp, lJumpDown, lSize, dwCamp, bReverse, bIgnoreUnits, bNoZOC);
    case 1:
    case 2:
    case 3:
      return MovePower_Free(lFloorIndex, lMovePower);
    default:
      XC_REPORT(nullptr);
      return nullptr;
  }
}

LONG* XC_SceneTableManager::GetTable_PersonMovePower(XC_GamePerson* pPersonObj, LONG lMovePower) {
  if (!XC_ASSERT(pPersonObj)) return nullptr;
  XC_ControlPerson* pControlPerson = pPersonObj->GetControlPerson();
  const LONG lSize = pControlPerson->GetSize();
  // A negative lMovePower uses the unit's own move. Units larger than one cell ignore zones of
  // control.
  return GetTable_MovePower(pControlPerson->GetFloorID(), lMovePower < 0 ? pControlPerson->GetMove() : lMovePower,
                            pControlPerson->GetJumpUp(), pControlPerson->GetJumpDown(), lSize,
                            static_cast<DWORD>(pControlPerson->GetCamp()),
                            static_cast<DWORD>(pControlPerson->GetMoveType()), 0, 0, lSize > 1 ? 1 : 0);
}

// A cell off the grid, or one whose entry in the table is not -1, refuses the block.
bool XC_SceneTableManager::IsBlockClear(LONG lFloorIndex, LONG lSize, const LONG* plTableBlocked) {
  const LONG lX = static_cast<LONG>(GetFloorX(lFloorIndex));
  const LONG lZ = static_cast<LONG>(GetFloorZ(lFloorIndex));
  for (LONG i = 0; i < lSize; ++i) {
    for (LONG j = 0; j < lSize; ++j) {
      LONG lCell = 0;
      if (FAILED(m_pFloorer->GetFloorIdxFromFloorXZ(&lCell, lX + i, lZ + j)) || plTableBlocked[lCell] != -1) return false;
    }
  }
  return true;
}

bool XC_SceneTableManager::SpreadFrom(LONG lSource, LONG lStep, LONG* plTable, const LONG* plTableZOC,
                                      const LONG* plTableHostile, LONG lJumpUp, LONG lJumpDown, LONG lSize,
                                      BOOL bReverse) {
  // lDeltaMove is the move power gathered since the source was reached. A source inside a zone of
  // control spends its zone value first; with nothing left it refuses to spread and is retried
  // next step. For example, reached at step 2 with zone value 1: at step 3, 1 - 1 = 0 and it
  // waits; at step 4 it spreads with 1, so its neighbours get 4.
  LONG lDeltaMove = lStep - plTable[lSource];
  XC_ASSERT(lDeltaMove > 0);
  if (plTableZOC[lSource] != -1) {
    lDeltaMove -= plTableZOC[lSource];
    if (lDeltaMove <= 0) return false;
  }
  bool bSpread = true;
  for (DWORD dwDirection = 0; dwDirection < 4; ++dwDirection) {
    const LONG lNeighbor = g_pSceneFunctionObj->GetNeighborFloorIndex(lSource, dwDirection);
    // Cells already reached, off the grid, or whose block would overlap a hostile unit are passed
    // over.
    if (lNeighbor < 0 || plTable[lNeighbor] != -1 || !IsBlockClear(lNeighbor, lSize, plTableHostile)) continue;
    // In reverse the step is checked from the neighbour back onto the source, so the table tells
    // from where the origin can be reached, not where it can reach.
    const LONG lResult =
        bReverse ? g_pSceneFunctionObj->CheckMoveStep(lNeighbor, lSource, lDeltaMove, lJumpUp, lJumpDown, lSize, 0)
                 : g_pSceneFunctionObj->CheckMoveStep(lSource, lNeighbor, lDeltaMove, lJumpUp, lJumpDown, lSize, 0);
    if (lResult == XC_SceneFunction::MS_Allowed) {
      m_NextFloors.push_back(lNeighbor);
      // A cell's value is the step at which it was first reached; later fronts never lower it.
      plTable[lNeighbor] = lStep;
    } else if (lResult == XC_SceneFunction::MS_NoMovePower) {
      // A neighbour refused for lack of move power makes the caller keep the source in the next
      // front.
      bSpread = false;
    }
  }
  return bSpread;
}

// Breadth-first spread with one front per point of move power: the origin gets 0, each reached
// cell gets its step, and cells never reached stay -1. Ignoring units uses an all-0 zone table and
// an empty hostile table; skipping zones of control alone keeps the hostile units as blockers.
LONG* XC_SceneTableManager::MovePower_Walk(LONG lFloorIndex, LONG lMovePower, LONG lJumpUp, LONG lJumpDown,
                                           LONG lSize, DWORD dwCamp, BOOL bReverse, BOOL bIgnoreUnits, BOOL bNoZOC) {
  if (!XC_ASSERT(m_pFloorer) || !XC_ASSERT(lMovePower >= 0) ||
      !XC_ASSERT(lFloorIndex >= 0 && lFloorIndex < (LONG)m_dwFloorCount)) {
    return nullptr;
  }
  LONG* plTable = GetTempTable(-1);
  // The three buffers come from the ring, and the zone and hostile tables take further slots while
  // being built.
  const LONG* plTableZOC = bIgnoreUnits || bNoZOC ? GetTempTable(0) : GetTable_ZOC(dwCamp);
  const LONG* plTableHostile = bIgnoreUnits ? GetTempTable(-1) : GetTable_HostilePerson(dwCamp, LSF_Live);
  if (!XC_ASSERT(plTable) || !XC_ASSERT(plTableZOC) || !XC_ASSERT(plTableHostile)) return nullptr;
  m_FrontFloors.assign(1, lFloorIndex);
  plTable[lFloorIndex] = 0;
  for (LONG lStep = 1; lStep <= lMovePower; ++lStep) {
    m_NextFloors.clear();
    for (LONG lSourceIndex : m_FrontFloors) {
      if (!XC_ASSERT(lSourceIndex < (LONG)m_dwFloorCount)) continue;
      if (!SpreadFrom(lSourceIndex, lStep, plTable, plTableZOC, plTableHostile, lJumpUp, lJumpDown, lSize, bReverse)) {
        // A source that did not spread is carried into the next front, so waiting in a zone costs
        // steps.
        m_NextFloors.push_back(lSourceIndex);
      }
    }
    m_FrontFloors.swap(m_NextFloors);
  }
  for (DWORD i = 0; i < m_dwFloorCount; ++i) {
    // Reaching a cell inside a zone of control adds 1 to its value: a cell reached at step 3 in a
    // zone ends with 4.
    if (plTable[i] >= 0 && plTableZOC[i] > 0) ++plTable[i];
  }
  OutputDebugStringA("Table:: MovePower_Walk\r\n");
  DumpTable(plTable);
  return plTable;
}

LONG* XC_SceneTableManager::MovePower_Free(LONG lFloorIndex, LONG lMovePower) {
  // Cells get their grid distance up to lMovePower; units, heights and sides are not considered.
  LONG* plTableMovePower = GetTable_Distance(lFloorIndex, lMovePower, 1);
  if (!XC_ASSERT(plTableMovePower)) return nullptr;
  for (DWORD i = 0; i < m_dwFloorCount; ++i) {
    if (plTableMovePower[i] >= 0 && !g_pSceneFunctionObj->IsFloorPassable(static_cast<LONG>(i))) plTableMovePower[i] = -1;
  }
  return plTableMovePower;
}

// Starting from the unit's move table, it keeps only cells where its whole size x size block lies
// on the grid, on passable terrain, and on cells that are empty or its own. The unit's own cell is
// removed last, so standing still is never in the scope.
LONG* XC_SceneTableManager::GetTable_MoveScope(XC_GamePerson* pPersonObj, LONG lMovePower) {
  LONG* plTableMovePower = GetTable_PersonMovePower(pPersonObj, lMovePower);
  if (!XC_ASSERT(plTableMovePower)) return nullptr;
  const LONG* plTablePerson = GetTable_Person();
  if (!XC_ASSERT(plTablePerson)) return nullptr;
  const LONG lOwnID = pPersonObj->GetPersonID();
  const LONG lSize = pPersonObj->GetControlPerson()->GetSize();
  for (DWORD i = 0; i < m_dwFloorCount; ++i) {
    bool bStand = plTablePerson[i] == -1 || plTablePerson[i] == lOwnID;
    const DWORD dwX = GetFloorX(static_cast<LONG>(i)), dwZ = GetFloorZ(static_cast<LONG>(i));
    for (LONG x = 0; bStand && x < lSize; ++x) {
      for (LONG z = 0; bStand && z < lSize; ++z) {
        DWORD dwCell = 0;
        bStand = SUCCEEDED(m_pFloorer->GetFloorIdxFromFloorXZ(&dwCell, dwX + x, dwZ + z)) &&
                 g_pSceneFunctionObj->IsFloorPassable(static_cast<LONG>(dwCell)) &&
                 (plTablePerson[dwCell] == -1 || plTablePerson[dwCell] == lOwnID);
      }
    }
    if (!bStand) plTableMovePower[i] = -1;
  }
  const LONG lOwnFloor = pPersonObj->GetFloorIndex();
  if (lOwnFloor >= 0 && lOwnFloor < (LONG)m_dwFloorCount) plTableMovePower[lOwnFloor] = -1;
  return plTableMovePower;
}

void XC_SceneTableManager::DumpTable(const LONG* plTable) {
  // The dump is built only while a debugger is attached, one row of the grid per text line.
  if (!IsDebuggerPresent()) return;
  if (!XC_ASSERT(m_pFloorer) || !XC_ASSERT(m_dwFloorCount > 0) || !XC_ASSERT(plTable)) return;
  std::string strText;
  for (DWORD i = 0; i < m_dwFloorCount; ++i) {
    strText += Com_FormatString("%5d", plTable[i]);
    if ((i + 1) % m_dwFloorWidth == 0) strText += "\r\n";
  }
  OutputDebugStringA(strText.c_str());
}

LONG* XC_SceneTableManager::GetTable_Distance(LONG lFloorIndex, LONG lRange, BOOL bDistance) {
  if (!XC_ASSERT(m_pFloorer)) return nullptr;
  // The range is capped at the grid's maximum distance, and the loops clip the diamond to the grid
  // edges. Each cell inside gets its distance, or lRange minus it: with lRange 3, a cell 1 away
  // gets 1, or 2. Cells outside stay -1.
  const LONG lReach = std::min(lRange, static_cast<LONG>(m_dwMaxDistance));
  LONG* plTable = GetTempTable(-1);
  LONG lX0 = 0, lZ0 = 0;
  if (!plTable || FAILED(m_pFloorer->GetFloorXZFromFloorIdx(lFloorIndex, &lX0, &lZ0))) {
    XC_REPORT(nullptr);
    return nullptr;
  }
  const LONG lWidth = static_cast<LONG>(m_dwFloorWidth), lLength = static_cast<LONG>(m_dwFloorLength);
  for (LONG dx = std::max(-lReach, -lX0); dx <= lReach && lX0 + dx < lWidth; ++dx) {
    const LONG lRest = lReach - std::abs(dx);
    for (LONG dz = std::max(-lRest, -lZ0); dz <= lRest && lZ0 + dz < lLength; ++dz) {
      const LONG lDistance = std::abs(dx) + std::abs(dz);
      plTable[GetFloorIndex(lX0 + dx, lZ0 + dz)] = bDistance ? lDistance : lRange - lDistance;
    }
  }
  return plTable;
}

// Returns a heap table the caller frees with delete[], or null; plTableUnits is the table of unit
// cells, and every cell that is not -1 is a source.
LONG* XC_SceneTableManager::UnitDistanceMerge(LONG* plTableUnits, BOOL bDistance, DWORD dwCompareType,
                                              DWORD dwSuccessMergeType) {
  if (!plTableUnits) return nullptr;
  // The target starts as a heap copy of a table filled with XD_FarDistance, and the unit table is
  // copied because each GetTable_Distance below takes another ring slot and would overwrite it.
  LONG* plTableTarget = NewTable(GetTempTable(XD_FarDistance));
  std::unique_ptr<LONG[]> plTableEnemy(NewTable(plTableUnits));
  if (!plTableTarget || !plTableEnemy) {
    delete[] plTableTarget;
    return nullptr;
  }
  XS_MergeTableInfo sMergeTableInfo;
  sMergeTableInfo.plTableTarget = plTableTarget;
  // Table 1 is the target itself, so each merge compares and combines the running result with the
  // distance table of one unit cell.
  sMergeTableInfo.plTable1 = plTableTarget;
  sMergeTableInfo.dwCompareValue1 = 1;
  sMergeTableInfo.dwCompareValue2 = 2;
  sMergeTableInfo.dwCompareType = dwCompareType;
  sMergeTableInfo.dwSuccessValue1 = 1;
  sMergeTableInfo.dwSuccessValue2 = 2;
  sMergeTableInfo.dwSuccessMergeType = dwSuccessMergeType;
  for (DWORD i = 0; i < GetFloorCount(); ++i) {
    if (plTableEnemy[i] == -1) continue;
    LONG* pOneEnemyDistance = GetTable_Distance(static_cast<LONG>(i), static_cast<LONG>(m_dwMaxDistance), bDistance);
    if (!XC_ASSERT(pOneEnemyDistance)) continue;
    sMergeTableInfo.plTable2 = pOneEnemyDistance;
    // A failed merge is reported and that unit cell simply adds nothing.
    XC_FAILED_REPORT(MergeTable( &sMergeTableInfo ));
  }
  return plTableTarget;
}

LONG* XC_SceneTableManager::GetTable_EnemyDistance(DWORD dwCamp) {
  LONG* plTableEnemy = GetTable_HostilePerson(dwCamp, LSF_Live);
  if (!XC_ASSERT(plTableEnemy)) return nullptr;
  // Compare code 5 (target greater than distance) with merge code 5 (take the distance) keeps the
  // smaller one, so each cell ends with the distance to the nearest living hostile unit cell, or
  // XD_FarDistance when there is none.
  LONG* plTable = UnitDistanceMerge(plTableEnemy, 1, 5, 5);
  OutputDebugStringA("Table:: GetTable_EnemyDistance\r\n");
  if (plTable) DumpTable(plTable);
  return plTable;
}

LONG* XC_SceneTableManager::GetTable_ForcesStrength(DWORD dwCamp, BOOL bSameCamp) {
  LONG* plTableForces = GetTable_CampPerson(dwCamp, bSameCamp, LSF_Live);
  if (!XC_ASSERT(plTableForces)) return nullptr;
  // Compare code 8 always succeeds and merge code 6 adds, so each cell sums max distance minus
  // distance over every unit cell; with max distance 20, units 3 and 5 away add 17 and 15 to the
  // starting XD_FarDistance.
  LONG* plTable = UnitDistanceMerge(plTableForces, 0, 8, 6);
  OutputDebugStringA("Table:: GetTable_ForcesStrength\r\n");
  if (plTable) DumpTable(plTable);
  return plTable;
}

LONG* XC_SceneTableManager::GetTable_ScopeDirection(LONG lFloorIndex, DWORD dwScopeShape, DWORD dwDirection,
                                                    LONG lDistanceNear, LONG lDistanceFar, float fHeightHigh,
                                                    float fHeightLow, LONG lSize) {
  // Directions are 0 north, 1 east, 2 south, 3 west; the shape only decides which arms of the
  // scope are open.
  if (!XC_ASSERT(dwDirection < 4)) return nullptr;
  BOOL bSides[4] = {0, 0, 0, 0};
  BOOL bAllAround = 0;
  switch (dwScopeShape) {
    case SS_Cross:
    case SS_SelfCross:
      bSides[0] = bSides[1] = bSides[2] = bSides[3] = 1;
      break;
    case SS_Vertical:
      // Vertical opens the facing arm and the one opposite; Horizontal opens the two arms at right
      // angles to the facing.
      bSides[dwDirection] = bSides[(dwDirection + 2) % 4] = 1;
      break;
    case SS_Horizontal:
      bSides[(dwDirection + 1) % 4] = bSides[(dwDirection + 3) % 4] = 1;
      break;
    case SS_LineShoot:
    case SS_LineCharge:
    case SS_LinePoint:
      bSides[dwDirection] = 1;
      break;
    case SS_Rhombus:
    case SS_Point:
    case SS_Convey:
    case SS_SelfRhombus:
      bAllAround = 1;
      break;
    default:
      // An unknown shape is reported and treated as all-around.
      XC_REPORT(nullptr);
      bAllAround = 1;
      break;
  }
  return GetTable_Scope(lFloorIndex, bAllAround, bSides[0], bSides[1], bSides[2], bSides[3], lDistanceNear,
                        lDistanceFar, fHeightHigh, fHeightLow, lSize);
}

LONG* XC_SceneTableManager::GetTable_Scope(LONG lFloorIndex, BOOL bAllAround, BOOL bNorth, BOOL bEast, BOOL bSouth,
                                           BOOL bWest, LONG lDistanceNear, LONG lDistanceFar, float fHeightHigh,
                                           float fHeightLow, LONG lSize) {
  LONG lX0 = 0, lZ0 = 0;
  if (!XC_ASSERT(m_pFloorer) || FAILED(m_pFloorer->GetFloorXZFromFloorIdx(lFloorIndex, &lX0, &lZ0))) {
    XC_REPORT(nullptr);
    return nullptr;
  }
  LONG* plTable = GetTempTable(-1);
  if (!XC_ASSERT(plTable)) return nullptr;
  // The square searched is lDistanceFar wide around the unit's whole size x size block.
  for (LONG lX = lX0 - lDistanceFar; lX <= lX0 + lDistanceFar + lSize - 1; ++lX) {
    for (LONG lZ = lZ0 - lDistanceFar; lZ <= lZ0 + lDistanceFar + lSize - 1; ++lZ) {
      // The distance is the one to the nearest cell of the block. Example: lSize 1, near 1, far 2,
      // north only: (x0, z0 - 1) gets 1, (x0, z0 - 2) gets 2, and every other cell stays -1.
      LONG lDistance = 99999;
      for (LONG i = 0; i < lSize; ++i) {
        for (LONG j = 0; j < lSize; ++j) lDistance = std::min(lDistance, std::abs(lX0 + i - lX) + std::abs(lZ0 + j - lZ));
      }
      if (lDistance < lDistanceNear || lDistance > lDistanceFar) continue;
      // Directional arms are bands as wide as the block: north and south keep its columns, east
      // and west keep its rows.
      const bool bInColumn = lX - lX0 >= 0 && lX - lX0 < lSize;
      const bool bInRow = lZ - lZ0 >= 0 && lZ - lZ0 < lSize;
      const bool bCovered = bAllAround || (bNorth && bInColumn && lZ <= lZ0) || (bEast && lX >= lX0 && bInRow) ||
                            (bSouth && bInColumn && lZ >= lZ0) || (bWest && lX <= lX0 && bInRow);
      LONG lCell = 0;
      if (!bCovered || FAILED(m_pFloorer->GetFloorIdxFromFloorXZ(&lCell, lX, lZ))) continue;
      const float fHeight = m_pFloorer->GetFloorHeight(static_cast<DWORD>(lCell));
      // The height window is inclusive at both ends; cells outside it stay -1.
      if (fHeightLow <= fHeight && fHeight <= fHeightHigh) plTable[lCell] = lDistance;
    }
  }
  OutputDebugStringA("Table:: GetTable_Scope\r\n");
  DumpTable(plTable);
  return plTable;
}

// A null table is reported and reads as 0 for every cell.
LONG XC_SceneTableManager::TableValue(const LONG* plTable, DWORD dwFloor) {
  if (!plTable) {
    XC_REPORT(nullptr);
    return 0;
  }
  return plTable[dwFloor];
}

LONG XC_SceneTableManager::ValueTable1(DWORD dwFloor) { return TableValue(m_psMergeTableInfo->plTable1, dwFloor); }

LONG XC_SceneTableManager::ValueTable2(DWORD dwFloor) { return TableValue(m_psMergeTableInfo->plTable2, dwFloor); }

LONG XC_SceneTableManager::ValueTable3(DWORD dwFloor) { return TableValue(m_psMergeTableInfo->plTable3, dwFloor); }

LONG XC_SceneTableManager::ValueTable4(DWORD dwFloor) { return TableValue(m_psMergeTableInfo->plTable4, dwFloor); }

// Codes 0 to 8: 0 the value 0, 1 to 4 tables 1 to 4, 5 to 8 constants 1 to 4; anything else is
// reported and reads 0.
XC_SceneTableManager::ValueOp XC_SceneTableManager::SelectValue(DWORD dwCode) {
  static constexpr ValueOp kValues[] = {
      &XC_SceneTableManager::ValueZero,      &XC_SceneTableManager::ValueTable1,    &XC_SceneTableManager::ValueTable2,
      &XC_SceneTableManager::ValueTable3,    &XC_SceneTableManager::ValueTable4,    &XC_SceneTableManager::ValueConstant1,
      &XC_SceneTableManager::ValueConstant2, &XC_SceneTableManager::ValueConstant3, &XC_SceneTableManager::ValueConstant4,
  };
  if (dwCode < std::size(kValues)) return kValues[dwCode];
  XC_REPORT(nullptr);
  return &XC_SceneTableManager::ValueZero;
}

// Codes 1 to 8 are never, less, equal, less-or-equal, greater, not equal, greater-or-equal and
// always; anything else is reported and means never.
XC_SceneTableManager::CompareOp XC_SceneTableManager::SelectCompare(DWORD dwCode) {
  static constexpr CompareOp kCompares[] = {
      [](LONG, LONG) { return false; },       [](LONG a, LONG b) { return a < b; },  [](LONG a, LONG b) { return a == b; },
      [](LONG a, LONG b) { return a <= b; }, [](LONG a, LONG b) { return a > b; },  [](LONG a, LONG b) { return a != b; },
      [](LONG a, LONG b) { return a >= b; }, [](LONG, LONG) { return true; },
  };
  if (dwCode >= 1 && dwCode <= std::size(kCompares)) return kCompares[dwCode - 1];
  XC_REPORT(nullptr);
  return kCompares[0];
}

// Codes 0 to 6 are keep, set to 0, add 1, subtract 1, take the first value, take the second, take
// their sum; anything else is reported and keeps the target.
XC_SceneTableManager::MergeOp XC_SceneTableManager::SelectMerge(DWORD dwCode) {
  static constexpr MergeOp kMerges[] = {
      [](LONG&, LONG, LONG) {},
      [](LONG& t, LONG, LONG) { t = 0; },
      [](LONG& t, LONG, LONG) { ++t; },
      [](LONG& t, LONG, LONG) { --t; },
      [](LONG& t, LONG a, LONG) { t = a; },
      [](LONG& t, LONG, LONG b) { t = b; },
      [](LONG& t, LONG a, LONG b) { t = a + b; },
  };
  if (dwCode < std::size(kMerges)) return kMerges[dwCode];
  XC_REPORT(nullptr);
  return kMerges[0];
}

// For each cell, compare value 1 with value 2; on success merge the success values into the
// target, otherwise the fail values. The operations read the tables through m_psMergeTableInfo, so
// the structure has to live for the whole call.
HRESULT XC_SceneTableManager::MergeTable(XS_MergeTableInfo* psMergeTableInfo) {
  if (!XC_ASSERT(psMergeTableInfo) || !XC_ASSERT(psMergeTableInfo->plTableTarget)) return E_FAIL;
  m_psMergeTableInfo = psMergeTableInfo;
  fpMergeTableCompareValue1 = SelectValue(psMergeTableInfo->dwCompareValue1);
  fpMergeTableCompareValue2 = SelectValue(psMergeTableInfo->dwCompareValue2);
  fpMergeTableCompareType = SelectCompare(psMergeTableInfo->dwCompareType);
  fpMergeTableSuccessValue1 = SelectValue(psMergeTableInfo->dwSuccessValue1);
  fpMergeTableSuccessValue2 = SelectValue(psMergeTableInfo->dwSuccessValue2);
  fpMergeTableSuccessMergeType = SelectMerge(psMergeTableInfo->dwSuccessMergeType);
  fpMergeTableFailValue1 = SelectValue(psMergeTableInfo->dwFailValue1);
  fpMergeTableFailValue2 = SelectValue(psMergeTableInfo->dwFailValue2);
  fpMergeTableFailMergeType = SelectMerge(psMergeTableInfo->dwFailMergeType);
  LONG* plTarget = psMergeTableInfo->plTableTarget;
  for (DWORD i = 0; i < m_dwFloorCount; ++i) {
    if (fpMergeTableCompareType((this->*fpMergeTableCompareValue1)(i), (this->*fpMergeTableCompareValue2)(i))) {
      fpMergeTableSuccessMergeType(plTarget[i], (this->*fpMergeTableSuccessValue1)(i), (this->*fpMergeTableSuccessValue2)(i));
    } else {
      fpMergeTableFailMergeType(plTarget[i], (this->*fpMergeTableFailValue1)(i), (this->*fpMergeTableFailValue2)(i));
    }
  }
  // The chosen operations and the structure pointer are cleared afterwards, so nothing keeps
  // pointing at the caller's structure once it returns.
  fpMergeTableCompareValue1 = fpMergeTableCompareValue2 = nullptr;
  fpMergeTableSuccessValue1 = fpMergeTableSuccessValue2 = nullptr;
  fpMergeTableFailValue1 = fpMergeTableFailValue2 = nullptr;
  fpMergeTableCompareType = nullptr;
  fpMergeTableSuccessMergeType = fpMergeTableFailMergeType = nullptr;
  m_psMergeTableInfo = nullptr;
  return S_OK;
}
