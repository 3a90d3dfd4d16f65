// The floor tables on the sample battle grid: scratch tables, move power with zones of control,
// distances, enemy distance and strength, scope shapes and merges.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/XC_SceneTableManager.h"
#include "tests/Code/Battle/BattleRegistry.h"

namespace {

using BattleFloor::Index;

// The sample grid's cell count, used to scan whole tables.
constexpr LONG kCells = 64;
constexpr DWORD kPlayerCamp = 0;

class SceneTableManagerTest : public BattleRegistryTest {
protected:
  // The global is pointed at this test's tables, so code that reaches the tables through it uses
  // this instance.
  void SetUp() override {
    BattleRegistryTest::SetUp();
    g_pSceneTableManager = &m_Tables;
  }
  // The tables are finished and the global is cleared before the base fixture tears down the
  // registry they were built over.
  void TearDown() override {
    m_Tables.Fini();
    g_pSceneTableManager = nullptr;
    BattleRegistryTest::TearDown();
  }
  // The registry and the tables over the records added so far.
  void Start() {
    ASSERT_EQ(m_Registry.Init(Scene()), S_OK);
    ASSERT_EQ(m_Tables.Init(), S_OK);
  }
  // The same jump value is used for both up and down, with unit size 1 and the player camp.
  LONG* Walk(LONG lFrom, LONG lMovePower, LONG lJump = 50, BOOL bNoZOC = 0, DWORD dwMoveType = 0) {
    return m_Tables.GetTable_MovePower(lFrom, lMovePower, lJump, lJump, 1, kPlayerCamp, dwMoveType, 0, 0, bNoZOC);
  }
  // Lists the cells whose value is 0 or more, in ascending index order.
  static std::vector<LONG> Marked(const LONG* plTable) {
    std::vector<LONG> Cells;
    for (LONG i = 0; i < kCells; ++i) {
      if (plTable[i] >= 0) Cells.push_back(i);
    }
    return Cells;
  }

  XC_SceneTableManager m_Tables;
};

TEST_F(SceneTableManagerTest, ScratchTablesRotateAndMovePowerZeroGoesNowhere) {
  AddRecord(Team_Player, 1, Index(0, 7));
  Start();
  // The argument is the fill value: the first table's last cell holds 7 after it is handed out
  // again. After the first call, 24 more calls never return it and the next one does, so the
  // scratch tables cycle through 25 buffers. Keeping more than that many pointers alive means
  // later calls overwrite earlier tables.
  LONG* plFirst = m_Tables.GetTempTable(5);
  for (int i = 0; i < 24; ++i) EXPECT_NE(m_Tables.GetTempTable(-1), plFirst);
  EXPECT_EQ(m_Tables.GetTempTable(7), plFirst);
  EXPECT_EQ(plFirst[kCells - 1], 7);

  // With no move power only the start cell is marked, holding 0. The move scope is empty because
  // it leaves out the unit's own floor.
  const LONG* plMove = Walk(Index(0, 7), 0);
  ASSERT_NE(plMove, nullptr);
  EXPECT_EQ(Marked(plMove), std::vector<LONG>{Index(0, 7)});
  EXPECT_EQ(plMove[Index(0, 7)], 0);
  EXPECT_TRUE(Marked(m_Tables.GetTable_MoveScope(m_Registry.GetPerson(0x10001), 0)).empty());

  // NewTable returns a heap copy, owned and freed here as an array.
  std::unique_ptr<LONG[]> plCopy(m_Tables.NewTable(plMove));
  EXPECT_EQ(plCopy[Index(0, 7)], 0);
  EXPECT_EQ(m_Tables.GetFloorX(Index(5, 2)), 5u);
  EXPECT_EQ(m_Tables.GetFloorZ(Index(5, 2)), 2u);
  EXPECT_EQ(m_Tables.GetDistance(Index(1, 6), Index(7, 0)), 12);
  // The maximum distance is width plus length: 8 + 8 = 16.
  EXPECT_EQ(m_Tables.GetMaxDistance(), 16u);
}

TEST_F(SceneTableManagerTest, LeavingAZoneOfControlCostsOneMoreAndBigUnitsIgnoreIt) {
  AddRecord(Team_Enemy1, 1, Index(5, 7));
  AddRecord(Team_Enemy1, 2, Index(3, 4));
  AddRecord(Team_Player, 1, Index(3, 6), 2, 2);
  Start();
  // Beside the enemy at (5, 7): with one point the walker cannot leave, its floor holding 0 + 1.
  EXPECT_EQ(Marked(Walk(Index(4, 7), 1)), std::vector<LONG>{Index(4, 7)});
  // Two points from beside the enemy: leaving the zone costs 1, so the start holds 0 + 1 and its
  // free neighbour (4, 6) holds 2.
  const LONG* plTwo = Walk(Index(4, 7), 2);
  EXPECT_EQ(plTwo[Index(4, 7)], 1);
  EXPECT_EQ(plTwo[Index(4, 6)], 2);
  EXPECT_EQ(plTwo[Index(5, 6)], -1) << "its neighbours are left only at the next step";
  // Entering the zone: the entered floor holds its step + 1.
  const LONG* plInto = Walk(Index(2, 7), 3);
  EXPECT_EQ(plInto[Index(3, 7)], 1);
  EXPECT_EQ(plInto[Index(4, 7)], 3);
  EXPECT_EQ(Walk(Index(2, 7), 3, 50, 1)[Index(4, 7)], 2) << "without the zone";
  EXPECT_EQ(plInto[Index(5, 7)], -1) << "a living enemy blocks";

  // The big unit's first cell (3, 5) lies beside the enemy at (3, 4).
  XC_GamePerson* pBig = m_Registry.GetPerson(0x10001);
  // Through the person table the size-2 unit reaches (3, 5) for 1, ignoring the zone. The plain
  // table for size 2 with zones on charges it 2.
  EXPECT_EQ(m_Tables.GetTable_PersonMovePower(pBig, 1)[Index(3, 5)], 1);
  EXPECT_EQ(m_Tables.GetTable_MovePower(Index(3, 6), 1, 50, 50, 2, kPlayerCamp, 0, 0, 0, 0)[Index(3, 5)], 2);
}

TEST_F(SceneTableManagerTest, DeadUnitsAreCrossedNotStoppedOnAndFreeMoversPassWallsAndHeights) {
  XC_DataPerson* pDead = AddRecord(Team_Enemy1, 1, Index(4, 7));
  pDead->nLifeState = DF_LifeState_Die;
  AddRecord(Team_Player, 1, Index(3, 7));
  Start();
  XC_GamePerson* pWalker = m_Registry.GetPerson(0x10001);
  // A dead enemy's floor can be crossed, so (4, 7) costs 1 and (5, 7) costs 2. The scope built
  // from it leaves out the dead unit's floor and the walker's own floor.
  const LONG* plMove = m_Tables.GetTable_PersonMovePower(pWalker, 2);
  EXPECT_EQ(plMove[Index(4, 7)], 1);
  EXPECT_EQ(plMove[Index(5, 7)], 2);
  const LONG* plScope = m_Tables.GetTable_MoveScope(pWalker, 2);
  EXPECT_EQ(plScope[Index(4, 7)], -1);
  EXPECT_EQ(plScope[Index(5, 7)], 2);
  EXPECT_EQ(plScope[Index(3, 7)], -1) << "its own floor";

  // A wall between columns 2 and 3, a rise of 0.5 and 1.0 on rows 0-2.
  EXPECT_EQ(Walk(Index(2, 4), 1, 50)[Index(3, 4)], -1);
  EXPECT_EQ(Walk(Index(3, 1), 2, 0)[Index(5, 1)], -1);
  // Move types 1 to 3 cross the wall and the heights for the plain step cost, but still cannot
  // enter impassable ground. Move type 4 gives no table at all.
  for (DWORD dwMoveType : {1u, 2u, 3u}) {
    SCOPED_TRACE(dwMoveType);
    EXPECT_EQ(Walk(Index(2, 4), 1, 0, 0, dwMoveType)[Index(3, 4)], 1);
    EXPECT_EQ(Walk(Index(3, 1), 2, 0, 0, dwMoveType)[Index(5, 1)], 2);
    EXPECT_EQ(Walk(Index(1, 5), 1, 0, 0, dwMoveType)[Index(1, 6)], -1) << "impassable ground";
  }
  EXPECT_EQ(Walk(Index(1, 5), 1, 0, 0, 4), nullptr);
}

TEST_F(SceneTableManagerTest, DistanceDiamonds) {
  Start();
  // With the last argument 0, each cell in range holds the range minus its distance: 3 at the
  // centre, 1 at (4, 4) two steps away, and 0 on the rim three steps away. Cells farther out hold
  // −1.
  const LONG* plLeft = m_Tables.GetTable_Distance(Index(3, 3), 3, 0);
  EXPECT_EQ(plLeft[Index(3, 3)], 3);
  EXPECT_EQ(plLeft[Index(4, 4)], 1);
  for (LONG lRim : {Index(3, 0), Index(6, 3), Index(0, 3), Index(3, 6), Index(4, 1), Index(5, 4)}) {
    EXPECT_EQ(plLeft[lRim], 0) << lRim;
  }
  EXPECT_EQ(plLeft[Index(7, 3)], -1);
  EXPECT_EQ(plLeft[Index(5, 5)], -1);
  // With the last argument 1, the cells hold the plain distance, so (7, 7) holds 7 + 7 = 14 from
  // the corner. A range of 100 covers all 64 cells.
  const LONG* plAll = m_Tables.GetTable_Distance(Index(0, 0), 100, 1);
  EXPECT_EQ(Marked(plAll).size(), static_cast<size_t>(kCells));
  EXPECT_EQ(plAll[Index(7, 7)], 14);
  EXPECT_EQ(m_Tables.GetTable_Distance(kCells, 3, 1), nullptr);
}

TEST_F(SceneTableManagerTest, EnemyDistanceAndForcesStrength) {
  XC_DataPerson* pDead = AddRecord(Team_Enemy1, 1, Index(7, 7));
  pDead->nLifeState = DF_LifeState_Die;
  AddRecord(Team_Player, 1, Index(0, 0), 2, 2);
  Start();
  // With only a dead enemy on the grid, every cell holds 1000.
  std::unique_ptr<LONG[]> plNone(m_Tables.GetTable_EnemyDistance(kPlayerCamp));
  for (LONG i = 0; i < kCells; ++i) ASSERT_EQ(plNone[i], 1000) << i;

  // One point per cell of the 16 (width + length) less the distance, from each of four cells.
  std::unique_ptr<LONG[]> plStrength(m_Tables.GetTable_ForcesStrength(kPlayerCamp, 1));
  // The size-2 unit at (0, 0) covers (0, 0), (1, 0), (0, 1) and (1, 1). Seen from (0, 0) those
  // cells are 0, 1, 1 and 2 away, giving 16 + 15 + 15 + 14. Seen from (7, 7) they are 14, 13, 13
  // and 12 away, giving 2 + 3 + 3 + 4.
  EXPECT_EQ(plStrength[Index(0, 0)], 1000 + 16 + 15 + 15 + 14);
  EXPECT_EQ(plStrength[Index(7, 7)], 1000 + 2 + 3 + 3 + 4);

  pDead->nLifeState = DF_LifeState_Live;
  // The data change alone is not enough; UpdateLifeState must be called before the table sees a
  // living enemy. After that, cells hold their distance to it, for example (6, 5) holds 1 + 2 = 3.
  m_Registry.GetPerson(0x30001)->UpdateLifeState();
  std::unique_ptr<LONG[]> plNear(m_Tables.GetTable_EnemyDistance(kPlayerCamp));
  EXPECT_EQ(plNear[Index(7, 7)], 0);
  EXPECT_EQ(plNear[Index(0, 0)], 14);
  EXPECT_EQ(plNear[Index(6, 5)], 3);
}

TEST_F(SceneTableManagerTest, ScopeShapesFacingADirection) {
  Start();
  const auto Scope = [&](DWORD dwShape, DWORD dwDirection, LONG lNear, LONG lFar, LONG lSize) {
    return Marked(m_Tables.GetTable_ScopeDirection(Index(3, 3), dwShape, dwDirection, lNear, lFar, 10.0f, -10.0f, lSize));
  };
  // Shape and direction decide the line. Shape 3 facing 1 runs along x on both sides and shape 4
  // runs along z, each 1 to 2 cells from the centre. Shape 6 covers only the side the direction
  // points to.
  EXPECT_EQ(Scope(3, 1, 1, 2, 1), (std::vector<LONG>{Index(1, 3), Index(2, 3), Index(4, 3), Index(5, 3)}));
  EXPECT_EQ(Scope(4, 1, 1, 2, 1), (std::vector<LONG>{Index(3, 1), Index(3, 2), Index(3, 4), Index(3, 5)}));
  EXPECT_EQ(Scope(6, 2, 1, 2, 1), (std::vector<LONG>{Index(3, 4), Index(3, 5)}));
  // With a near distance of 0, the centre cell is included in the diamond.
  EXPECT_EQ(Scope(2, 0, 0, 1, 1),
            (std::vector<LONG>{Index(3, 2), Index(2, 3), Index(3, 3), Index(4, 3), Index(3, 4)}));
  // For a size-2 unit, shape 1 at distance 1 is the ring of 8 cells around its 2×2 block, without
  // the block itself.
  const std::vector<LONG> Big = Scope(1, 0, 1, 1, 2);
  for (LONG lOwn : {Index(3, 3), Index(4, 3), Index(3, 4), Index(4, 4)}) {
    EXPECT_EQ(std::count(Big.begin(), Big.end(), lOwn), 0) << lOwn;
  }
  EXPECT_EQ(Big.size(), 8u);
  // Heights: only the cells from 0.4 to 2 on the ledge.
  const LONG* plHigh = m_Tables.GetTable_Scope(Index(4, 1), 1, 0, 0, 0, 0, 0, 1, 2.0f, 0.4f, 1);
  EXPECT_EQ(Marked(plHigh), (std::vector<LONG>{Index(4, 0), Index(4, 1), Index(5, 1), Index(4, 2)}));
  // Direction 4 gives no table.
  EXPECT_EQ(m_Tables.GetTable_ScopeDirection(Index(3, 3), 1, 4, 0, 1, 1.0f, 0.0f, 1), nullptr);
}

TEST_F(SceneTableManagerTest, MergesFollowTheirCodes) {
  Start();
  // The target starts filled with 4.
  LONG* plTarget = m_Tables.GetTempTable(4);
  XS_MergeTableInfo Default;
  // A merge info with no target table fails and writes nothing.
  EXPECT_EQ(m_Tables.MergeTable(&Default), E_FAIL) << "no target";
  Default.plTableTarget = plTarget;
  // The default merge leaves every cell marked and (2, 2) still at 4.
  EXPECT_EQ(m_Tables.MergeTable(&Default), S_OK);
  EXPECT_EQ(Marked(plTarget).size(), static_cast<size_t>(kCells));
  EXPECT_EQ(plTarget[Index(2, 2)], 4);

  XS_MergeTableInfo Never;
  Never.plTableTarget = plTarget;
  Never.dwSuccessMergeType = 1;
  Never.dwFailMergeType = 2;
  // With success type 1 and fail type 2, (2, 2) rises from 4 to 5.
  EXPECT_EQ(m_Tables.MergeTable(&Never), S_OK);
  EXPECT_EQ(plTarget[Index(2, 2)], 5);

  // Where the distance from (0, 0) is below 3, the target takes the constant plus the distance.
  XS_MergeTableInfo Near;
  Near.plTableTarget = plTarget;
  Near.plTable1 = m_Tables.GetTable_Distance(Index(0, 0), 16, 1);
  Near.lValue1 = 3;
  Near.lValue2 = 100;
  Near.dwCompareValue1 = 1;
  Near.dwCompareValue2 = 5;
  Near.dwCompareType = 2;
  Near.dwSuccessValue1 = 6;
  Near.dwSuccessValue2 = 1;
  Near.dwSuccessMergeType = 6;
  Near.dwFailMergeType = 3;
  EXPECT_EQ(m_Tables.MergeTable(&Near), S_OK);
  EXPECT_EQ(plTarget[Index(0, 0)], 100);
  EXPECT_EQ(plTarget[Index(1, 1)], 102);
  EXPECT_EQ(plTarget[Index(3, 0)], 4);
}

TEST_F(SceneTableManagerTest, TracesAndDumpsGoToTheDebuggerOutputWhenOneListens) {
  Start();
  // The variable must be set before the walk and cleared before the second walk, or the silence
  // check below would also see output.
  setenv("GAME_DEBUG_OUTPUT", "1", 1);
  testing::internal::CaptureStderr();
  Walk(Index(0, 7), 1);
  const std::string strOutput = testing::internal::GetCapturedStderr();
  unsetenv("GAME_DEBUG_OUTPUT");
  // Each trace line ends in "\r\n", so the searches must include it.
  EXPECT_NE(strOutput.find("Table:: GetTable_ZOC \r\n"), std::string::npos) << strOutput;
  EXPECT_NE(strOutput.find("Table:: MovePower_Walk\r\n"), std::string::npos);
  // The bottom row of the dump: the start, its east neighbour, then unmarked cells.
  EXPECT_NE(strOutput.find("    0    1   -1   -1   -1   -1   -1   -1\r\n"), std::string::npos);

  testing::internal::CaptureStderr();
  Walk(Index(0, 7), 1);
  // With the variable removed, the same walk writes nothing to stderr.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "silent without a listener";
}

}  // namespace
