// The floor geometry on the sample battle grid: steps, distances, neighbours, directions and what
// each operation gives after a reported precondition.
#include <gtest/gtest.h>

#include "Code/Battle/XC_SceneFunction.h"
#include "tests/Code/Battle/BattleFloor.h"

namespace {

using BattleFloor::Index;

class SceneFunctionTest : public BattleFloorTest {
protected:
  // The geometry under test is the global scene-function object, bound to the floor the base
  // fixture loads.
  XC_SceneFunction* Geometry() { return g_pSceneFunctionObj; }
};

// One CheckMoveStep call with its expected code. The cases show these codes: 0 for no move power,
// 1 for a jump out of reach, 2 for a wall, 3 for ground that is impassable or off the grid, and 4
// for an allowed step.
struct XS_StepCase {
  const char* szName;
  LONG lFrom, lTo, lMovePower, lJumpUp, lJumpDown, lSize;
  BOOL bSkipSides;
  LONG lResult;
};

TEST_F(SceneFunctionTest, CheckMoveStepOnTheBattleFloor) {
  // The jump limits behave as hundredths of a height unit. A 0.5 rise passes with jump-up 50 and
  // fails with 49, giving code 1, and drops work the same way with jump-down. The last case shows
  // that impassable ground is checked before move power: power 0 still gives 3, not 0.
  const XS_StepCase Cases[] = {
      {"move power 0 onto a passable cell", Index(0, 7), Index(1, 7), 0, 50, 50, 1, 0, 0},
      {"equal heights need no jump", Index(0, 7), Index(1, 7), 1, 0, 0, 1, 0, 4},
      {"size 2 east onto the last column", Index(6, 4), Index(7, 4), 1, 50, 50, 2, 0, 3},
      {"size 2 east inside the grid", Index(5, 4), Index(6, 4), 1, 50, 50, 2, 0, 4},
      {"0.5 up with jump-up 50", Index(3, 1), Index(4, 1), 1, 50, 0, 1, 0, 4},
      {"0.5 up with jump-up 49", Index(3, 1), Index(4, 1), 1, 49, 99, 1, 0, 1},
      {"0.5 down with jump-down 50", Index(4, 1), Index(3, 1), 1, 0, 50, 1, 0, 4},
      {"0.5 down with jump-down 49", Index(4, 1), Index(3, 1), 1, 99, 49, 1, 0, 1},
      {"across a side of value 1", Index(4, 1), Index(5, 1), 1, 50, 50, 1, 0, 4},
      {"through a wall", Index(2, 4), Index(3, 4), 1, 50, 50, 1, 0, 2},
      {"through a wall, sides skipped", Index(2, 4), Index(3, 4), 1, 50, 50, 1, 1, 4},
      {"size 2 whose lower row meets the wall", Index(2, 2), Index(3, 2), 1, 50, 50, 2, 0, 2},
      {"onto property 14", Index(1, 5), Index(1, 6), 1, 50, 50, 1, 0, 3},
      {"size 2 whose block covers property 24", Index(5, 4), Index(5, 5), 1, 50, 50, 2, 0, 3},
      {"impassable beats no move power", Index(6, 5), Index(6, 6), 0, 50, 50, 1, 0, 3},
  };
  for (const XS_StepCase& Case : Cases) {
    EXPECT_EQ(Geometry()->CheckMoveStep(Case.lFrom, Case.lTo, Case.lMovePower, Case.lJumpUp, Case.lJumpDown,
                                        Case.lSize, Case.bSkipSides),
              Case.lResult)
        << Case.szName;
  }
  // The side between (4, 1) and (5, 1) carries the flag that still lets a step through. The wall
  // side between (2, 4) and (3, 4) does not, and crossing it in the other direction still gives 2.
  EXPECT_TRUE(Geometry()->IsSideFlagSet(Index(4, 1), Index(5, 1)));
  EXPECT_FALSE(Geometry()->IsSideFlagSet(Index(2, 4), Index(3, 4)));
  EXPECT_EQ(Geometry()->GetSideThrough(Index(3, 4), Index(2, 4)), 2u);
  // A clean run must leave no report from any battle source.
  EXPECT_FALSE(Reported("Code/Battle/")) << m_Log.Text();
}

TEST_F(SceneFunctionTest, PropertiesOutsideTheTableAreImpassableAndReported) {
  // The callback runs for each cell while the floor is rebuilt. Here it gives one cell property
  // 31, which the sample's property table does not have.
  LoadFloor([](LONG lCell, XC_TextNode* pCell) {
    if (lCell == Index(3, 6)) pCell->SetLeaf("dwPropertyID", 31);
  });
  EXPECT_EQ(Geometry()->IsFloorPassable(Index(3, 6)), FALSE);
  // A step onto that cell is refused with 3, like any other impassable ground, and the lookup is
  // reported.
  EXPECT_EQ(Geometry()->CheckMoveStep(Index(3, 5), Index(3, 6), 1, 50, 50, 1, 0), 3);
  EXPECT_TRUE(Reported("XC_SceneFunction.cpp"));
  const struct {
    LONG lProperty;
    BOOL bPassable;
  } Table[] = {{0, 0}, {1, 1}, {13, 1}, {14, 0}, {15, 1}, {17, 0}, {18, 1}, {20, 0}, {23, 1},
               {24, 0}, {27, 1}, {28, 0}, {29, 1}, {30, 0}};
  for (const auto& Row : Table) {
    LoadFloor([&](LONG lCell, XC_TextNode* pCell) {
      if (lCell == 0) pCell->SetLeaf("dwPropertyID", static_cast<int>(Row.lProperty));
    });
    EXPECT_EQ(Geometry()->IsFloorPassable(0), Row.bPassable) << "property " << Row.lProperty;
  }
}

TEST_F(SceneFunctionTest, DistancesNeighboursAndDirections) {
  // The direction codes match GetNeighborFloorIndex below: 0 is z − 1, 1 is x + 1, 2 is z + 1 and
  // 3 is x − 1. The axis with the larger offset wins. So (3, 3) to (5, 2) has dx 2 and dz −1,
  // giving 1. The tie (0, 0) to (2, 2) gives 2, and the target's own cell gives 0.
  EXPECT_EQ(Geometry()->GetDirectionToFloor(Index(0, 0), Index(2, 2)), 2);
  EXPECT_EQ(Geometry()->GetDirectionToFloor(Index(3, 0), Index(0, 1)), 3);
  EXPECT_EQ(Geometry()->GetDirectionToFloor(Index(3, 3), Index(5, 2)), 1);
  EXPECT_EQ(Geometry()->GetDirectionToFloor(Index(3, 3), Index(3, 3)), 0);
  EXPECT_EQ(Geometry()->GetDirectionToFloor(Index(3, 3), Index(2, 1)), 0);
  // Each step that would leave the grid's edge gives −1.
  EXPECT_EQ(Geometry()->GetNeighborFloorIndex(Index(3, 0), 0), -1);
  EXPECT_EQ(Geometry()->GetNeighborFloorIndex(Index(7, 3), 1), -1);
  EXPECT_EQ(Geometry()->GetNeighborFloorIndex(Index(0, 3), 3), -1);
  EXPECT_EQ(Geometry()->GetNeighborFloorIndex(Index(3, 7), 2), -1);
  EXPECT_EQ(Geometry()->GetNeighborFloorIndex(Index(3, 3), 0), Index(3, 2));
  EXPECT_EQ(Geometry()->GetNeighborFloorIndex(Index(3, 3), 1), Index(4, 3));
  EXPECT_EQ(Geometry()->GetNeighborFloorIndex(Index(3, 3), 2), Index(3, 4));
  EXPECT_EQ(Geometry()->GetNeighborFloorIndex(Index(3, 3), 3), Index(2, 3));
  // Distance adds the two axis offsets: |1 − 7| + |6 − 0| = 12.
  EXPECT_EQ(Geometry()->GetFloorDistance(Index(1, 6), Index(7, 0)), 12);
  EXPECT_EQ(Geometry()->GetFloorXFromFloorIdx(Index(5, 2)), 5);
  EXPECT_EQ(Geometry()->GetFloorZFromFloorIdx(Index(5, 2)), 2);
  D3DXVECTOR3 vPosition(0.0f, 0.0f, 0.0f);
  // The call returns the pointer it was given. x and z are the cell's centre, 5 + 0.5 and −(2 +
  // 0.5); y is that cell's floor height on the sample grid.
  EXPECT_EQ(Geometry()->GetFloorPosition(&vPosition, Index(5, 2)), &vPosition);
  EXPECT_FLOAT_EQ(vPosition.x, 5.5f);
  EXPECT_FLOAT_EQ(vPosition.y, 1.0f);
  EXPECT_FLOAT_EQ(vPosition.z, -2.5f);
  EXPECT_FALSE(Reported("Code/Battle/")) << m_Log.Text();
}

TEST_F(SceneFunctionTest, AReportedPreconditionGivesTheRefusalAndReadsNothingOffTheGrid) {
  // The sample grid has 64 cells, so 64 is the first index off the grid.
  const LONG lCount = 64;
  // Each broken precondition gives 3, the code for impassable ground, and reports the failing
  // expression as written in the source.
  EXPECT_EQ(Geometry()->CheckMoveStep(-1, 0, 1, 0, 0, 1, 0), 3);
  EXPECT_TRUE(Reported("lFloorIndexA >= 0 && lFloorIndexA < (LONG)pFloorer->GetFloorsCount()"));
  EXPECT_EQ(Geometry()->CheckMoveStep(0, lCount, 1, 0, 0, 1, 0), 3);
  EXPECT_TRUE(Reported("lFloorIndexB >= 0 && lFloorIndexB < (LONG)pFloorer->GetFloorsCount()"));
  EXPECT_EQ(Geometry()->CheckMoveStep(0, 1, -1, 0, 0, 1, 0), 3);
  EXPECT_TRUE(Reported("lMovePower >= 0"));
  EXPECT_EQ(Geometry()->CheckMoveStep(0, 1, 1, -1, 0, 1, 0), 3);
  EXPECT_TRUE(Reported("lJumpUp >= 0"));
  EXPECT_EQ(Geometry()->CheckMoveStep(0, 1, 1, 0, -1, 1, 0), 3);
  EXPECT_TRUE(Reported("lJumpDown >= 0"));
  EXPECT_EQ(Geometry()->CheckMoveStep(5, 5, 1, 0, 0, 1, 0), 3);
  EXPECT_TRUE(Reported("lFloorIndexA != lFloorIndexB"));
  // Lookups off the grid give −1 for distances, neighbours, directions and coordinates.
  EXPECT_EQ(Geometry()->GetFloorDistance(0, lCount), -1);
  EXPECT_EQ(Geometry()->GetNeighborFloorIndex(lCount, 1), -1);
  EXPECT_TRUE(Reported("lFloorIndex >= 0 && lFloorIndex < (LONG)pFloorer->GetFloorsCount()"));
  // Only directions 0 to 3 exist, so 4 gives −1.
  EXPECT_EQ(Geometry()->GetNeighborFloorIndex(0, 4), -1);
  EXPECT_EQ(Geometry()->GetDirectionToFloor(0, -3), -1);
  EXPECT_TRUE(Reported("pFloorer->GetFloorXZFromFloorIdx( lFloorIndexB , &lXB , &lZB )"));
  // Cells 0 and 9 give 2, the code a wall gives in the first test.
  EXPECT_EQ(Geometry()->GetSideThrough(0, 9), 2u);
  EXPECT_EQ(Geometry()->CanStepBetweenFloors(0, lCount, 0, 0), FALSE);
  EXPECT_EQ(Geometry()->GetFloorXFromFloorIdx(-1), -1);

  // A scene function that was never bound refuses every query, and reports its missing scene
  // object. Binding it to null fails too.
  XC_SceneFunction Unbound;
  EXPECT_EQ(Unbound.CheckMoveStep(0, 1, 1, 0, 0, 1, 0), 3);
  EXPECT_TRUE(Reported("m_pSceneObj"));
  EXPECT_EQ(Unbound.GetFloorDistance(0, 1), -1);
  EXPECT_EQ(Unbound.SetSceneObj(nullptr), E_FAIL);
  // Once the floor is cleared, even the bound global object has no cells and gives −1.
  Floorer()->ClearFloor();
  EXPECT_EQ(Geometry()->GetNeighborFloorIndex(0, 1), -1);
}

}  // namespace
