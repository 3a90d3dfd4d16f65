// The battle scene controller's floor highlighting and focus marks on the sample grid, read back
// from a floorer that keeps the colour of every highlighted cell.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/XC_GameFloorColor.h"
#include "tests/Code/Battle/BattleRegistry.h"
#include "tests/Code/Battle/ColourFloorer.h"

namespace {

using BattleFloor::Index;

class BattleSceneControllerTest : public BattleRegistryTest {
protected:
  // Opaque ARGB colours, distinct so that each highlighted cell's colour shows which entry of a
  // colour list it was drawn with.
  static constexpr DWORD kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

  // The sample grid is loaded before the scene is published, and the game's floor-colour table is
  // swapped for the fixture's so that each test can fill the colour lists itself.
  void SetUp() override {
    BattleRegistryTest::SetUp();
    m_Scene.LoadSampleGrid();
    g_pBattleSceneObj = &m_Scene;
    m_pOldFloorColor = g_pGameFloorColor;
    g_pGameFloorColor = &m_FloorColor;
  }
  void TearDown() override {
    // The game's own table is put back: a later game in this program loads the floor colours into it.
    g_pGameFloorColor = m_pOldFloorColor;
    g_pBattleSceneObj = nullptr;
    m_Scene.m_Floorer.Fini();
    BattleRegistryTest::TearDown();
  }
  // A table marking the listed cells with their values.
  std::vector<LONG> Table(std::map<LONG, LONG> Marks) {
    // The grid has 8 × 8 = 64 cells, with Index(x, y) = x + 8y, so Index(3, 3) is 27; every
    // unlisted cell holds -1, and such cells never show up in the drawn map.
    std::vector<LONG> Values(64, -1);
    for (const auto& [lCell, lValue] : Marks) Values[static_cast<size_t>(lCell)] = lValue;
    return Values;
  }
  // Returned by reference, so each comparison sees the colours from the floorer's most recent
  // draws, keyed by cell.
  std::map<DWORD, DWORD>& Shown() { return m_Scene.m_Floorer.Colours; }

  ColourScene m_Scene;
  XC_GameFloorColor m_FloorColor;
  XC_GameFloorColor* m_pOldFloorColor = nullptr;
  XC_BattleSceneController m_Controller;
};

// With an empty list every listed value draws opaque white; once three colours are set, the value
// picks the colour modulo the list's length, so 4 % 3 = 1 gives green.
TEST_F(BattleSceneControllerTest, ColoursComeFromTheListByValueAndAnEmptyListDrawsWhite) {
  ASSERT_EQ(m_Registry.Init(Scene()), S_OK);
  const std::vector<LONG> Values = Table({{Index(0, 0), 0}, {Index(1, 0), 4}, {Index(2, 0), 2}});
  ASSERT_EQ(m_Controller.ShowFloorTable(Values.data()), S_OK);
  EXPECT_EQ(Shown(), (std::map<DWORD, DWORD>{{0, 0xFFFFFFFF}, {1, 0xFFFFFFFF}, {2, 0xFFFFFFFF}}));
  m_FloorColor.m_AttackDistance = {kRed, kGreen, kBlue};
  ASSERT_EQ(m_Controller.ShowFloor_NoDrawAllFloor(), S_OK);
  ASSERT_EQ(m_Controller.ShowFloorTable(Values.data()), S_OK);
  EXPECT_EQ(Shown(), (std::map<DWORD, DWORD>{{0, kRed}, {1, kGreen}, {2, kBlue}})) << "4 wraps to the second";
}

TEST_F(BattleSceneControllerTest, TheAttackDistanceSkipsImpassableCellsTheScopeColoursThemAndWholeUnits) {
  // A team-1 enemy in battle (work state 2) of size 2, covering the 2 × 2 block (3, 3) to (4, 4).
  AddRecord(Team_Enemy1, 1, Index(3, 3), 2, 2);
  ASSERT_EQ(m_Registry.Init(Scene()), S_OK);
  // A one-colour list makes every value wrap to it, so the value 1 at (4, 4) gives 1 % 1 = 0, red.
  m_FloorColor.m_AttackDistance = {kRed};
  m_FloorColor.m_AttackScope = {kGreen, kBlue};
  // (1, 6) is impassable; (4, 4) is the big unit's lower-right cell.
  const std::vector<LONG> Values = Table({{Index(1, 6), 0}, {Index(0, 0), 0}, {Index(4, 4), 1}});
  ASSERT_EQ(m_Controller.ShowFloorTable(Values.data()), S_OK);
  EXPECT_EQ(Shown(), (std::map<DWORD, DWORD>{{Index(0, 0), kRed}, {Index(4, 4), kRed}}));
  ASSERT_EQ(m_Controller.ShowFloor_NoDrawAllFloor(), S_OK);
  // The scope draw also colours the impassable cell, and a value on any cell of the big unit
  // colours all four of its cells.
  ASSERT_EQ(m_Controller.ShowFloorTableWithPerson(Values.data()), S_OK);
  EXPECT_EQ(Shown(), (std::map<DWORD, DWORD>{{Index(0, 0), kGreen},
                                             {Index(1, 6), kGreen},
                                             {Index(3, 3), kBlue},
                                             {Index(4, 3), kBlue},
                                             {Index(3, 4), kBlue},
                                             {Index(4, 4), kBlue}}));
}

TEST_F(BattleSceneControllerTest, ABigUnitsMoveTableDrawsBlocksAndClearsItsOwnBlockLast) {
  AddRecord(Team_Enemy1, 1, Index(3, 3), 2, 2);
  ASSERT_EQ(m_Registry.Init(Scene()), S_OK);
  XC_GamePerson* pBig = m_Registry.GetPerson(Team_Enemy1, 1);
  ASSERT_NE(pBig, nullptr);
  m_FloorColor.m_MoveScope = {kRed, kGreen, kBlue};
  // The cell to its right and the block's own corner, whose square overlaps it.
  const std::vector<LONG> Values = Table({{Index(4, 3), 4}, {Index(3, 3), 0}});
  // The value 4 at (4, 3) gives 4 % 3 = 1, green, drawn as a 2 × 2 block over (4, 3) to (5, 4);
  // the unit's own block (3, 3) to (4, 4) is cleared last, which leaves only (5, 3) and (5, 4).
  ASSERT_EQ(m_Controller.ShowMoveFloorTable(pBig, Values.data()), S_OK);
  EXPECT_EQ(Shown(), (std::map<DWORD, DWORD>{{Index(5, 3), kGreen}, {Index(5, 4), kGreen}}));
  // A null table fails.
  EXPECT_EQ(m_Controller.ShowMoveFloorTable(pBig, nullptr), E_FAIL);
}

TEST_F(BattleSceneControllerTest, TheFocusFrameCoversABigUnitAndTheMarkRisesOverIt) {
  AddRecord(Team_Enemy1, 1, Index(3, 3), 2, 2);
  AddRecord(Team_Player, 1, Index(0, 7));
  ASSERT_EQ(m_Registry.Init(Scene()), S_OK);
  struct {
    LONG lFloor;
    D3DXVECTOR3 vMark;
  } Cases[] = {{Index(3, 3), D3DXVECTOR3(4.0f, 1.5f, -4.0f)},
               {Index(0, 7), D3DXVECTOR3(0.5f, 1.0f, -7.5f)},
               {Index(2, 2), D3DXVECTOR3(2.5f, 0.0f, -2.5f)}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.lFloor);
    ASSERT_EQ(m_Controller.SetFocusFloorIndex(Case.lFloor), S_OK);
    ASSERT_EQ(m_Controller.SetShowFocusFloor(1), S_OK);
    const D3DXVECTOR3 vMark = m_Controller.GetFocusMarkManager()->GetLocalPosition();
    EXPECT_FLOAT_EQ(vMark.x, Case.vMark.x);
    EXPECT_FLOAT_EQ(vMark.y, Case.vMark.y);
    EXPECT_FLOAT_EQ(vMark.z, Case.vMark.z);
    const D3DXVECTOR3 vFrame = m_Controller.GetFloorFrameManager()->GetLocalPosition();
    // The frame sits on the cell's corner, so Index(0, 7) = 56 gives x 0 and z -7.
    EXPECT_FLOAT_EQ(vFrame.x, static_cast<float>(Case.lFloor % 8));
    EXPECT_FLOAT_EQ(vFrame.z, -static_cast<float>(Case.lFloor / 8));
  }
  // An index of -1 is rejected and the last focused cell, (2, 2), is kept.
  EXPECT_EQ(m_Controller.SetFocusFloorIndex(-1), E_FAIL);
  EXPECT_EQ(m_Controller.GetFocusFloorIndex(), Index(2, 2));
}

}  // namespace
