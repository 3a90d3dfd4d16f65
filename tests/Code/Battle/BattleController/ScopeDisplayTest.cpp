// The scope displays on the sample grid: what each phase colours, read back from the floor grid,
// and how long each shows.
#include <gtest/gtest.h>

#include <map>

#include "tests/Code/Battle/BattleController/ComputerFixture.h"

namespace {

using BattleFloor::Index;

// Fixture over ComputerTest that queues attack-scope and move-scope displays on the controller's
// simplex sprite, advances them by chosen seconds and reads back which floors show in which
// colour.
class ScopeDisplayTest : public ComputerTest {
protected:
  static constexpr DWORD kReach = 0xFFFF0000, kArea = 0xFF00FF00, kMove = 0xFF0000FF;

  // Each floor colour list holds one colour, so every cell a phase draws carries that phase's
  // constant and each expected map needs only one colour.
  void SetUp() override {
    ComputerTest::SetUp();
    m_FloorColor.m_AttackDistance = {kReach};
    m_FloorColor.m_AttackScope = {kArea};
    m_FloorColor.m_MoveScope = {kMove};
  }
  // An action work of the skill by the unit, aimed at the floor, shown by a queued display.
  void QueueDisplay(XC_GamePerson* pUnit, int32_t nSkillID, LONG lTarget) {
    // Kept in m_Actions until the test ends, so the action object whose address goes to the
    // display stays alive however long the display runs.
    auto& pAction = m_Actions.emplace_back(std::make_unique<XC_PersonBattle>());
    EXPECT_EQ(pAction->InitSkill(pUnit, nSkillID, 10), S_OK);
    pAction->SetTargetFloorIndex(lTarget);
    auto* pDisplay = new XC_DisplayAttackScope;
    EXPECT_EQ(pDisplay->SetPersonBattleObj(pAction.get()), S_OK);
    m_Controller.AddBattleWork(pDisplay, SW_Simplex);
  }
  void Step(float fSeconds) { m_Controller.m_BattleWorkSprite_Simplex.UpdateAllWork(fSeconds); }
  // The cells in one colour.
  static std::map<DWORD, DWORD> Cells(std::initializer_list<std::pair<LONG, LONG>> ColumnRows, DWORD dwColor) {
    std::map<DWORD, DWORD> Floors;
    for (auto [lColumn, lRow] : ColumnRows) Floors[static_cast<DWORD>(Index(lColumn, lRow))] = dwColor;
    return Floors;
  }
  // Filters Shown() to the floors drawn exactly in dwColor, so one phase can be checked while
  // cells of another colour are still on the grid.
  std::map<DWORD, DWORD> ShownIn(DWORD dwColor) {
    std::map<DWORD, DWORD> Floors;
    for (auto [dwFloor, dwShown] : Shown()) {
      if (dwShown == dwColor) Floors[dwFloor] = dwShown;
    }
    return Floors;
  }

  std::vector<std::unique_ptr<XC_PersonBattle>> m_Actions;
};

TEST_F(ScopeDisplayTest, WithNoDurationsTheWholeDisplayPassesInOneFrameAndLeavesNoFloorShown) {
  XC_GamePerson* pUnit = Fighter(Team_Enemy1, 1, Index(3, 5), {kBlast});
  TablesUp();
  m_ColourScene.m_Floorer.ShowFloor_DrawFloor(Index(0, 0), kMove);
  QueueDisplay(pUnit, kBlast, Index(3, 3));
  Step(0.02f);
  EXPECT_FALSE(m_Controller.IsBattleWorking());
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ScopeDisplayTest, ALineChargeShowsFourLinesThenTheOneItTakesAndTheUnitTurns) {
  g_GameParameter.Battle.fDisplayAttackDistance = 0.5f;
  g_GameParameter.Battle.fDisplayAttackScope = 0.5f;
  XC_GamePerson* pUnit = Fighter(Team_Enemy1, 1, Index(3, 4), {kCharge});
  TablesUp();
  QueueDisplay(pUnit, kCharge, Index(4, 4));
  Step(0.02f);
  // With the unit at (3, 4), the reach is three cells in each of four directions: column 3 rows
  // 1-3 and 5-7, row 4 columns 0-2 and 4-6.
  EXPECT_EQ(
      Shown(),
      Cells({{3, 1}, {3, 2}, {3, 3}, {4, 4}, {5, 4}, {6, 4}, {3, 5}, {3, 6}, {3, 7}, {0, 4}, {1, 4}, {2, 4}}, kReach));
  // 0.02 + 0.4 = 0.42 s, still under the 0.5 s reach phase; each timed step is followed by a
  // zero-second update, so the grid is read after an update that adds no time.
  Step(0.4f);
  Step(0.0f);
  EXPECT_TRUE(ShownIn(kArea).empty()) << "the reach shows for fDisplayAttackDistance";
  // 0.52 s is past the reach phase: only the east line, which holds the target (4, 4), shows as
  // the area, and the unit's direction now reads 1.
  Step(0.1f);
  Step(0.0f);
  EXPECT_EQ(ShownIn(kArea), Cells({{4, 4}, {5, 4}, {6, 4}}, kArea));
  EXPECT_EQ(pUnit->GetDirection(), 1u);
  Step(0.4f);
  Step(0.0f);
  EXPECT_TRUE(m_Controller.IsBattleWorking()) << "the area shows for fDisplayAttackScope";
  Step(0.1f);
  Step(0.0f);
  EXPECT_FALSE(m_Controller.IsBattleWorking());
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ScopeDisplayTest, AnAreaCentresOnTheTargetAndAnActionOnTheOwnFloorKeepsTheFacing) {
  g_GameParameter.Battle.fDisplayAttackDistance = 1.0f;
  g_GameParameter.Battle.fDisplayAttackScope = 1.0f;
  XC_GamePerson* pUnit = Fighter(Team_Enemy1, 1, Index(3, 5), {kBlast});
  Control(pUnit).SetDirection(3);
  pUnit->RestoreDirectionFromData();
  TablesUp();
  QueueDisplay(pUnit, kBlast, Index(3, 5));
  Step(0.02f);
  // The diamond of distance 0 to 3 holds 1 + 4 + 8 + 12 = 25 cells, and 25 - 3 = 22.
  EXPECT_EQ(Shown().size(), 22u) << "distance 0 to 3, less (3, 8) off the grid and the impassable (1, 6), (2, 6)";
  Step(1.0f);
  Step(0.0f);
  EXPECT_EQ(ShownIn(kArea), Cells({{3, 4}, {2, 5}, {3, 5}, {4, 5}, {3, 6}}, kArea));
  EXPECT_EQ(pUnit->GetDirection(), 3u);
}

TEST_F(ScopeDisplayTest, WithoutAnActionWorkTheDisplayEndsAtOnce) {
  Fighter(Team_Enemy1, 1, Index(3, 5));
  TablesUp();
  // A display refuses a null action work; one queued with none set at all ends on its first update
  // and logs the member it lacks.
  EXPECT_EQ(XC_DisplayAttackScope().SetPersonBattleObj(nullptr), E_FAIL);
  m_Controller.AddBattleWork(new XC_DisplayAttackScope, SW_Simplex);
  Step(0.02f);
  EXPECT_FALSE(m_Controller.IsBattleWorking());
  EXPECT_TRUE(Logged("m_pPersonBattle"));
}

TEST_F(ScopeDisplayTest, TheMoveDisplayShowsTheReachFromItsFloorAndKeepsItsCreatorsDuration) {
  g_GameParameter.Battle.fDisplayMoveScope = 5.0f;
  XC_GamePerson* pUnit = Fighter(Team_Enemy1, 1, Index(0, 7));
  TablesUp();
  auto* pDisplay = new XC_DisplayMoveScope;
  pDisplay->SetPersonObj(pUnit);
  pDisplay->SetFloorIndex(Index(3, 7));
  pDisplay->SetSecondFloorIndex(Index(4, 7));
  pDisplay->SetWorkTime(0.5f);
  m_Controller.AddBattleWork(pDisplay, SW_Simplex);
  Step(0.02f);
  EXPECT_EQ(pUnit->GetFloorIndex(), Index(0, 7)) << "the unit is back on its own floor";
  EXPECT_EQ(Shown().count(Index(6, 7)), 1u) << "measured from (3, 7)";
  EXPECT_EQ(Shown().count(Index(3, 7)), 0u);
  EXPECT_EQ(Shown().count(Index(0, 7)), 0u) << "the unit's own block is cleared";
  // 0.02 + 0.45 = 0.47 s, under the 0.5 s work time, so the display still runs; the next 0.05 s
  // reaches 0.52 and it ends with the grid cleared.
  Step(0.45f);
  EXPECT_TRUE(m_Controller.IsBattleWorking());
  Step(0.05f);
  EXPECT_FALSE(m_Controller.IsBattleWorking());
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ScopeDisplayTest, FloorIndicesPastTheGridAreReportedAndKept) {
  Fighter(Team_Enemy1, 1, Index(0, 7));
  TablesUp();
  XC_DisplayMoveScope Display;
  // 64 and 70 lie past the last of the 64 floors (0 to 63); the setters report this in the log yet
  // store the values unchanged.
  Display.SetFloorIndex(64);
  Display.SetSecondFloorIndex(70);
  EXPECT_EQ(Display.GetFloorIndex(), 64u);
  EXPECT_EQ(Display.GetSecondFloorIndex(), 70u);
  EXPECT_TRUE(Logged("dwFloorIndex < g_pSceneTableManager->GetFloorCount()"));
}

}  // namespace
