// The geometry of the battle floor: whether a unit may step from one cell to a neighbouring one,
// grid distances, neighbours, directions and cell positions.  It keeps no grid of its own and
// reads the floorer of the scene it was given.  After a reported precondition every operation
// gives its refusal (a step 3, a distance, neighbour or direction -1) and reads nothing off the grid.
#pragma once

#include "Platform/D3DX/D3DX9Math.h"
#include "Platform/Win32/Windows.h"

class XC_Floorer;
class XC_Scene;

class XC_SceneFunction {
public:
  // Results of CheckMoveStep.
  enum : LONG {
    MS_NoMovePower = 0,
    MS_HeightTooLarge = 1,
    MS_SideClosed = 2,
    MS_TargetBlocked = 3,
    MS_Allowed = 4,
  };
  // A side of this value closes it; a side of value 1 is crossed by a jump.
  static constexpr DWORD XD_SideClosed = 2;
  static constexpr DWORD XD_SideJump = 1;

  XC_SceneFunction() = default;
  XC_SceneFunction(const XC_SceneFunction&) = delete;
  XC_SceneFunction& operator=(const XC_SceneFunction&) = delete;
  virtual ~XC_SceneFunction() = default;

  HRESULT SetSceneObj(XC_Scene* pSceneObj);
  XC_Scene* GetSceneObj() const { return m_pSceneObj; }
  // For the battle that gave its scene, when the scene goes.
  void ClearSceneObj() { m_pSceneObj = nullptr; }

  // A step of a unit of lSize cells a side from cell A onto the neighbouring cell B.
  LONG CheckMoveStep(LONG lFloorIndexA, LONG lFloorIndexB, LONG lMovePower, LONG lJumpUp, LONG lJumpDown, LONG lSize,
                     BOOL bSkipSides);
  BOOL IsFloorPassable(LONG lFloorIndex);
  // A's side value on the side facing the adjacent cell B; 2 for cells not in one row or column.
  DWORD GetSideThrough(LONG lFloorIndexA, LONG lFloorIndexB);
  // Jump limits in hundredths of a height unit.
  BOOL CanStepBetweenFloors(LONG lFloorIndexA, LONG lFloorIndexB, LONG lJumpUp, LONG lJumpDown);
  bool IsSideFlagSet(LONG lFloorIndexA, LONG lFloorIndexB);
  LONG GetFloorDistance(LONG lFloorIndexA, LONG lFloorIndexB);
  // -1 off the grid.
  LONG GetNeighborFloorIndex(LONG lFloorIndex, DWORD dwDirection);
  // 0 north, 1 east, 2 south, 3 west; the row difference wins ties.
  LONG GetDirectionToFloor(LONG lFloorIndexA, LONG lFloorIndexB);
  // The world position of the cell's centre; the vector is left alone after a report.
  D3DXVECTOR3* GetFloorPosition(D3DXVECTOR3* pvOut, LONG lFloorIndex);
  LONG GetFloorXFromFloorIdx(LONG lFloorIndex);
  LONG GetFloorZFromFloorIdx(LONG lFloorIndex);

private:
  // The scene's floorer, or null after a report.
  XC_Floorer* Floorer();
  // Whether every cell of the size x size block at (lX, lZ) lies on the grid and can be stood on.
  bool IsBlockStandable(XC_Floorer* pFloorer, LONG lX, LONG lZ, LONG lSize);
  // Whether any pair of corresponding cells of the two blocks leaves the grid or is closed between.
  bool IsBlockSideClosed(XC_Floorer* pFloorer, LONG lXA, LONG lZA, LONG lXB, LONG lZB, LONG lSize);
  DWORD SideThrough(XC_Floorer* pFloorer, LONG lFloorIndexA, LONG lFloorIndexB);
  static BOOL IsPropertyPassable(LONG lPropertyID);

  XC_Scene* m_pSceneObj = nullptr;
};

// The one floor-geometry object of the run, there from start-up.
extern XC_SceneFunction* g_pSceneFunctionObj;
