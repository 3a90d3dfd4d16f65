/*
 * Answers step and geometry questions about the battle grid by reading the floorer of the scene
 * given to SetSceneObj, which has to come before any query; every query fetches that floorer again
 * through Floorer(). CheckMoveStep is the main path: it checks the target block's terrain, then
 * the move power, then the sides crossed between the two blocks, and last the height difference,
 * each through a private helper. Cells are addressed by index and turned into (x, z) by the
 * floorer, with north meaning a smaller z. Sides and directions share one numbering: north 0, east
 * 1, south 2, west 3.
 */
#include "Code/Battle/XC_SceneFunction.h"

#include <cstdlib>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "GameProgram/Scene/XC_Scene.h"

namespace {

// The only instance; g_pSceneFunctionObj points at it from static initialisation on, so the
// pointer is never null, though its scene may be.
XC_SceneFunction g_SceneFunction;

// Terrain property ids 0 to 30 a unit may stand on.
constexpr DWORD XD_PassableProperties = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6) |
                                        (1u << 7) | (1u << 8) | (1u << 9) | (1u << 10) | (1u << 11) | (1u << 12) |
                                        (1u << 13) | (1u << 15) | (1u << 16) | (1u << 18) | (1u << 21) | (1u << 22) |
                                        (1u << 23) | (1u << 27) | (1u << 29);
// Ids above this, or below 0, are reported and count as not passable, so the shift below never
// goes past bit 30.
constexpr LONG XD_LastPropertyID = 30;

// Heights are compared in hundredths, truncated.
LONG HeightInHundredths(float fHeight) { return static_cast<LONG>(static_cast<double>(fHeight) * 100.0); }

}  // namespace

XC_SceneFunction* g_pSceneFunctionObj = &g_SceneFunction;

// A null scene is reported and the previous scene is kept.
HRESULT XC_SceneFunction::SetSceneObj(XC_Scene* pSceneObj) {
  if (!XC_ASSERT(pSceneObj)) return E_FAIL;
  m_pSceneObj = pSceneObj;
  return S_OK;
}

XC_Floorer* XC_SceneFunction::Floorer() {
  if (!XC_ASSERT(m_pSceneObj)) return nullptr;
  XC_Floorer* pFloorer = m_pSceneObj->GetFloorer();
  if (!XC_ASSERT(pFloorer)) return nullptr;
  return pFloorer;
}

BOOL XC_SceneFunction::IsPropertyPassable(LONG lPropertyID) {
  if (lPropertyID < 0 || lPropertyID > XD_LastPropertyID) {
    XC_REPORT(nullptr);
    return FALSE;
  }
  // Bit n of the mask answers for property id n; for example id 15 is passable and id 14 is not.
  return (XD_PassableProperties >> lPropertyID) & 1u;
}

// The checks run in a fixed order and the first failure decides: a blocked target beats missing
// move power, so a step with power 0 onto a good cell gives MS_NoMovePower, but onto an off-grid
// block gives MS_TargetBlocked. Failed preconditions, including A equal to B, also give
// MS_TargetBlocked.
LONG XC_SceneFunction::CheckMoveStep(LONG lFloorIndexA, LONG lFloorIndexB, LONG lMovePower, LONG lJumpUp, LONG lJumpDown,
                                     LONG lSize, BOOL bSkipSides) {
  XC_Floorer* pFloorer = Floorer();
  if (!pFloorer) return MS_TargetBlocked;
  if (!XC_ASSERT(lFloorIndexA >= 0 && lFloorIndexA < (LONG)pFloorer->GetFloorsCount()) ||
      !XC_ASSERT(lFloorIndexB >= 0 && lFloorIndexB < (LONG)pFloorer->GetFloorsCount()) ||
      !XC_ASSERT(lMovePower >= 0) || !XC_ASSERT(lJumpUp >= 0) || !XC_ASSERT(lJumpDown >= 0) ||
      !XC_ASSERT(lFloorIndexA != lFloorIndexB)) {
    return MS_TargetBlocked;
  }
  LONG lXA = 0, lZA = 0, lXB = 0, lZB = 0;
  pFloorer->GetFloorXZFromFloorIdx(lFloorIndexA, &lXA, &lZA);
  pFloorer->GetFloorXZFromFloorIdx(lFloorIndexB, &lXB, &lZB);
  if (!IsBlockStandable(pFloorer, lXB, lZB, lSize)) return MS_TargetBlocked;
  if (lMovePower < 1) return MS_NoMovePower;
  // Callers that skip sides also skip the height test.
  if (bSkipSides) return MS_Allowed;
  if (IsBlockSideClosed(pFloorer, lXA, lZA, lXB, lZB, lSize)) return MS_SideClosed;
  // Only the two anchor cells' heights are compared, not the other cells of a larger block.
  if (!CanStepBetweenFloors(lFloorIndexA, lFloorIndexB, lJumpUp, lJumpDown)) return MS_HeightTooLarge;
  return MS_Allowed;
}

// The block spreads toward +x and +z from the anchor; for lSize 2 at (4, 6) it covers (4..5,
// 6..7). A cell off the grid fails the whole block, and lSize 0 or less passes with nothing
// checked.
bool XC_SceneFunction::IsBlockStandable(XC_Floorer* pFloorer, LONG lX, LONG lZ, LONG lSize) {
  for (LONG i = 0; i < lSize; ++i) {
    for (LONG j = 0; j < lSize; ++j) {
      LONG lIndex = 0;
      if (FAILED(pFloorer->GetFloorIdxFromFloorXZ(&lIndex, lX + i, lZ + j))) return false;
      if (!IsPropertyPassable(pFloorer->GetFloorPropertyID(static_cast<DWORD>(lIndex)))) return false;
    }
  }
  return true;
}

// Each cell of block A is paired with the cell at the same offset in block B, so a 2x2 step east
// checks two east sides, and two inner pairs whose cells are shared.
bool XC_SceneFunction::IsBlockSideClosed(XC_Floorer* pFloorer, LONG lXA, LONG lZA, LONG lXB, LONG lZB, LONG lSize) {
  for (LONG i = 0; i < lSize; ++i) {
    for (LONG j = 0; j < lSize; ++j) {
      LONG lIndexA = 0, lIndexB = 0;
      if (FAILED(pFloorer->GetFloorIdxFromFloorXZ(&lIndexA, lXA + i, lZA + j)) ||
          FAILED(pFloorer->GetFloorIdxFromFloorXZ(&lIndexB, lXB + i, lZB + j))) {
        // A pair with a cell off the grid counts as closed.
        return true;
      }
      if (SideThrough(pFloorer, lIndexA, lIndexB) == XD_SideClosed) return true;
    }
  }
  return false;
}

BOOL XC_SceneFunction::IsFloorPassable(LONG lFloorIndex) {
  XC_Floorer* pFloorer = Floorer();
  if (!pFloorer || !XC_ASSERT(lFloorIndex >= 0 && lFloorIndex < (LONG)pFloorer->GetFloorsCount())) return FALSE;
  return IsPropertyPassable(pFloorer->GetFloorPropertyID(static_cast<DWORD>(lFloorIndex)));
}

DWORD XC_SceneFunction::GetSideThrough(LONG lFloorIndexA, LONG lFloorIndexB) {
  XC_Floorer* pFloorer = Floorer();
  return pFloorer ? SideThrough(pFloorer, lFloorIndexA, lFloorIndexB) : XD_SideClosed;
}

// Which of A's four side values is read depends only on where B lies in A's row or column, not on
// how far away it is.
DWORD XC_SceneFunction::SideThrough(XC_Floorer* pFloorer, LONG lFloorIndexA, LONG lFloorIndexB) {
  LONG lXA = 0, lZA = 0, lXB = 0, lZB = 0;
  if (FAILED(XC_FAILED_REPORT(pFloorer->GetFloorXZFromFloorIdx( lFloorIndexA , &lXA , &lZA ))) ||
      FAILED(XC_FAILED_REPORT(pFloorer->GetFloorXZFromFloorIdx( lFloorIndexB , &lXB , &lZB )))) {
    return XD_SideClosed;
  }
  const DWORD dwFloorA = static_cast<DWORD>(lFloorIndexA);
  if (lXA == lXB && lZB < lZA) return pFloorer->GetThroughNorth(dwFloorA);
  if (lZA == lZB && lXA < lXB) return pFloorer->GetThroughEast(dwFloorA);
  if (lXA == lXB && lZA < lZB) return pFloorer->GetThroughSouth(dwFloorA);
  if (lZA == lZB && lXB < lXA) return pFloorer->GetThroughWest(dwFloorA);
  // Cells in neither the same row nor the same column, or the same cell, are reported and count as
  // closed.
  XC_REPORT(nullptr);
  return XD_SideClosed;
}

// Heights are compared in truncated hundredths against the jump limits, inclusively. For example A
// at 1.0 (100) and B at 1.5 (150) with lJumpUp 40 fails, as 50 > 40; stepping back from B to A
// needs lJumpDown of at least 50.
BOOL XC_SceneFunction::CanStepBetweenFloors(LONG lFloorIndexA, LONG lFloorIndexB, LONG lJumpUp, LONG lJumpDown) {
  XC_Floorer* pFloorer = Floorer();
  if (!pFloorer || !XC_ASSERT(lFloorIndexA >= 0 && lFloorIndexA < (LONG)pFloorer->GetFloorsCount()) ||
      !XC_ASSERT(lFloorIndexB >= 0 && lFloorIndexB < (LONG)pFloorer->GetFloorsCount())) {
    return FALSE;
  }
  const LONG lHeightA = HeightInHundredths(pFloorer->GetFloorHeight(static_cast<DWORD>(lFloorIndexA)));
  const LONG lHeightB = HeightInHundredths(pFloorer->GetFloorHeight(static_cast<DWORD>(lFloorIndexB)));
  if (lHeightB == lHeightA) return TRUE;
  if (lHeightB < lHeightA) return lHeightA - lHeightB <= lJumpDown;
  return lHeightB - lHeightA <= lJumpUp;
}

bool XC_SceneFunction::IsSideFlagSet(LONG lFloorIndexA, LONG lFloorIndexB) {
  // A direction of -1 means the cells could not be located; for cells not in one line the larger
  // axis difference picks the side.
  const LONG lDirection = GetDirectionToFloor(lFloorIndexA, lFloorIndexB);
  if (lDirection < 0) return false;
  XC_Floorer* pFloorer = Floorer();
  const DWORD dwFloorA = static_cast<DWORD>(lFloorIndexA);
  switch (lDirection) {
    case 0: return pFloorer->GetThroughNorth(dwFloorA) == XD_SideJump;
    case 1: return pFloorer->GetThroughEast(dwFloorA) == XD_SideJump;
    case 2: return pFloorer->GetThroughSouth(dwFloorA) == XD_SideJump;
    default: return pFloorer->GetThroughWest(dwFloorA) == XD_SideJump;
  }
}

LONG XC_SceneFunction::GetFloorDistance(LONG lFloorIndexA, LONG lFloorIndexB) {
  XC_Floorer* pFloorer = Floorer();
  if (!pFloorer || !XC_ASSERT(lFloorIndexA >= 0 && lFloorIndexA < (LONG)pFloorer->GetFloorsCount()) ||
      !XC_ASSERT(lFloorIndexB >= 0 && lFloorIndexB < (LONG)pFloorer->GetFloorsCount())) {
    return -1;
  }
  const LONG lWidth = static_cast<LONG>(pFloorer->GetFloorerWidth());
  // The index is row-major, so dividing by the width gives the row and the remainder the column.
  // With width 8, cells 10 (x 2, z 1) and 27 (x 3, z 3) are 1 + 2 = 3 apart.
  return std::abs(lFloorIndexA / lWidth - lFloorIndexB / lWidth) + std::abs(lFloorIndexA % lWidth - lFloorIndexB % lWidth);
}

LONG XC_SceneFunction::GetNeighborFloorIndex(LONG lFloorIndex, DWORD dwDirection) {
  XC_Floorer* pFloorer = Floorer();
  if (!pFloorer || !XC_ASSERT(lFloorIndex >= 0 && lFloorIndex < (LONG)pFloorer->GetFloorsCount()) ||
      !XC_ASSERT(dwDirection < 4)) {
    return -1;
  }
  // Steps for north, east, south, west: north lowers z, east raises x.
  static constexpr LONG kStepX[4] = {0, 1, 0, -1};
  static constexpr LONG kStepZ[4] = {-1, 0, 1, 0};
  LONG lX = 0, lZ = 0;
  if (FAILED(XC_FAILED_REPORT(pFloorer->GetFloorXZFromFloorIdx( lFloorIndex , &lX , &lZ )))) return -1;
  LONG lNeighbor = -1;
  // Leaving the grid is an ordinary result here and gives -1 without a report.
  if (FAILED(pFloorer->GetFloorIdxFromFloorXZ(&lNeighbor, lX + kStepX[dwDirection], lZ + kStepZ[dwDirection]))) {
    return -1;
  }
  return lNeighbor;
}

LONG XC_SceneFunction::GetDirectionToFloor(LONG lFloorIndexA, LONG lFloorIndexB) {
  XC_Floorer* pFloorer = Floorer();
  if (!pFloorer) return -1;
  LONG lXA = 0, lZA = 0, lXB = 0, lZB = 0;
  if (FAILED(XC_FAILED_REPORT(pFloorer->GetFloorXZFromFloorIdx( lFloorIndexA , &lXA , &lZA ))) ||
      FAILED(XC_FAILED_REPORT(pFloorer->GetFloorXZFromFloorIdx( lFloorIndexB , &lXB , &lZB )))) {
    return -1;
  }
  const LONG lDeltaX = lXB - lXA;
  const LONG lDeltaZ = lZB - lZA;
  // Ties go to the z axis: a difference of (2, -2) gives north 0. The same cell also gives 0,
  // because a zero z difference counts as north.
  if (std::abs(lDeltaZ) < std::abs(lDeltaX)) return lDeltaX < 0 ? 3 : 1;
  return lDeltaZ < 1 ? 0 : 2;
}

D3DXVECTOR3* XC_SceneFunction::GetFloorPosition(D3DXVECTOR3* pvOut, LONG lFloorIndex) {
  XC_Floorer* pFloorer = Floorer();
  if (!XC_ASSERT(pvOut) || !pFloorer ||
      !XC_ASSERT(lFloorIndex >= 0 && lFloorIndex < (LONG)pFloorer->GetFloorsCount())) {
    // After a failed precondition the vector is returned untouched, so the caller's old contents
    // remain.
    return pvOut;
  }
  *pvOut = pFloorer->GetFloorPosition(static_cast<DWORD>(lFloorIndex));
  return pvOut;
}

LONG XC_SceneFunction::GetFloorXFromFloorIdx(LONG lFloorIndex) {
  XC_Floorer* pFloorer = Floorer();
  if (!pFloorer || !XC_ASSERT(lFloorIndex >= 0 && lFloorIndex < (LONG)pFloorer->GetFloorsCount())) return -1;
  // Row-major: with width 8, cell 27 has x 3 and z 3.
  return lFloorIndex % static_cast<LONG>(pFloorer->GetFloorerWidth());
}

LONG XC_SceneFunction::GetFloorZFromFloorIdx(LONG lFloorIndex) {
  XC_Floorer* pFloorer = Floorer();
  if (!pFloorer || !XC_ASSERT(lFloorIndex >= 0 && lFloorIndex < (LONG)pFloorer->GetFloorsCount())) return -1;
  return lFloorIndex / static_cast<LONG>(pFloorer->GetFloorerWidth());
}
