// The unit registry: units from the battle teams, the action gauge, picking, deleting units with
// their records, and the outline setting's blending.
#include <gtest/gtest.h>

#include <vector>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "tests/Code/Battle/BattleRegistry.h"

namespace {

using BattleFloor::Index;

// Adds two readers on top of the BattleRegistryTest registry, record store and window: one drains
// the deletion messages, the other walks the units through GetNeighbourPerson.
class GamePersonManagerTest : public BattleRegistryTest {
protected:
  // The person ids of the 0x914 messages posted since the last call.
  std::vector<int32_t> DeletedMessages() {
    std::vector<int32_t> Ids;
    MSG Msg;
    // With the same message as the lower and upper filter, only deletion messages are taken, and
    // PM_REMOVE takes them off the queue, so a later call sees only newer ones.
    while (PeekMessageA(&Msg, m_hWnd, WM_BATTLE_PERSON_DELETED, WM_BATTLE_PERSON_DELETED, PM_REMOVE)) {
      Ids.push_back(static_cast<int32_t>(Msg.wParam));
    }
    return Ids;
  }
  std::vector<int32_t> IdsInOrder(BOOL bForward) {
    std::vector<int32_t> Ids;
    // Starting from null asks for the first unit in the chosen direction; each pass hands back the
    // last unit found, and the walk ends when GetNeighbourPerson returns false.
    XC_GamePerson* pUnit = nullptr;
    while (m_Registry.GetNeighbourPerson(pUnit, &pUnit, bForward)) Ids.push_back(pUnit->GetPersonID());
    return Ids;
  }
};

TEST_F(GamePersonManagerTest, InitMakesUnitsOfTheInBattlePersonsWalkedInIdOrder) {
  AddRecord(Team_Enemy1, 2, Index(6, 4));
  AddRecord(Team_Player, 2, Index(1, 7));
  AddRecord(Team_Player, 1, Index(0, 7));
  // The last argument keeps this record out of the units Init makes, so Player 3 has no unit and
  // the count stays at four.
  AddRecord(Team_Player, 3, Index(2, 7), 1);
  AddRecord(Team_Ally, 1, Index(3, 7));
  ASSERT_EQ(m_Registry.Init(Scene()), S_OK);
  EXPECT_EQ(m_Registry.GetPersonCount(), 4u);
  // Ids read as team then index: Player 1 is 0x10001, Ally 1 is 0x20001, Enemy1 2 is 0x30002; the
  // forward walk is ascending id whatever order the records were added in.
  const std::vector<int32_t> Ascending = {0x10001, 0x10002, 0x20001, 0x30002};
  EXPECT_EQ(IdsInOrder(TRUE), Ascending);
  EXPECT_EQ(IdsInOrder(FALSE), std::vector<int32_t>(Ascending.rbegin(), Ascending.rend()));
  EXPECT_EQ(m_Registry.GetPerson(Team_Ally, 1), m_Registry.GetPerson(0x20001));
  EXPECT_EQ(m_Registry.GetPerson(Team_Player, 3), nullptr);
  XC_GamePerson* pOther = nullptr;
  // The first unit has no previous one and the last has no next one, so both calls return false
  // and the output is left null.
  EXPECT_FALSE(m_Registry.GetPrevPerson(m_Registry.GetPerson(0x10001), &pOther));
  EXPECT_FALSE(m_Registry.GetNextPerson(m_Registry.GetPerson(0x30002), &pOther));
  EXPECT_EQ(pOther, nullptr);
  EXPECT_EQ(m_Registry.GetFloorer(), Floorer());
}

TEST_F(GamePersonManagerTest, AddingBeforeInitOnlyMarksAndADuplicateChangesNothing) {
  XC_DataPerson* pRecord = AddRecord(Team_Enemy1, 1, Index(5, 5), 1);
  EXPECT_EQ(m_Registry.AddPersonFromPersonData(pRecord), S_OK);
  // Before Init there is nothing to build a unit into: the record is only marked with work state
  // 2, and Init at the next step makes its unit.
  EXPECT_EQ(pRecord->nWorkState, 2);
  EXPECT_EQ(m_Registry.GetPersonCount(), 0u);

  ASSERT_EQ(m_Registry.Init(Scene()), S_OK);
  ASSERT_NE(m_Registry.GetPerson(0x30001), nullptr);
  // Adding the same record after Init fails, logs the duplicate id and leaves the count at one.
  EXPECT_EQ(m_Registry.AddPersonFromPersonData(pRecord), E_FAIL);
  EXPECT_TRUE(Reported("檢查TeamIndex 00030001 , 不應該發生有相同id的情形")) << m_Log.Text();
  EXPECT_TRUE(Reported("m_mapGamePerson.find( nID ) == m_mapGamePerson.end()"));
  EXPECT_EQ(m_Registry.GetPersonCount(), 1u);
  EXPECT_EQ(m_Registry.AddPersonFromTeam(0x30009), E_FAIL);
  // No record has id 0x30009, and the log prints it in decimal: 3 × 65536 + 9 = 196617.
  EXPECT_TRUE(Reported("XC_GamePersonManager::AddPersonFromTeam , nPersonID =  196617 "));
  EXPECT_EQ(m_Registry.AddPersonFromTeam(Team_Ally, 7), E_FAIL);
  EXPECT_EQ(m_Registry.GetPersonCount(), 1u);
}

TEST_F(GamePersonManagerTest, TheActingUnitHasTheLargestGaugeAboveTheThresholdAndTheLowerIdOnATie) {
  AddRecord(Team_Enemy1, 1, Index(5, 5));
  AddRecord(Team_Player, 1, Index(0, 7));
  AddRecord(Team_Player, 2, Index(1, 7));
  ASSERT_EQ(m_Registry.Init(Scene()), S_OK);
  // Gauges live on the control person behind each unit, reached through GetControlPerson.
  const auto SetRAP = [&](int32_t nID, int32_t nRAP) { m_Registry.GetPerson(nID)->GetControlPerson()->SetRAP(nRAP); };
  const auto Acting = [&]() {
    XC_GamePerson* pUnit = nullptr;
    // FindActionPerson returns S_OK even when no unit qualifies; then the unit stays null and the
    // helper gives -1.
    EXPECT_EQ(m_Registry.FindActionPerson(&pUnit), S_OK);
    return pUnit ? pUnit->GetPersonID() : -1;
  };
  // 0x10002 and 0x30001 tie at 120000, above the threshold, and the lower id, 0x10002, acts.
  SetRAP(0x10001, 0);
  SetRAP(0x10002, 120000);
  SetRAP(0x30001, 120000);
  EXPECT_EQ(Acting(), 0x10002);
  // At 99999 no one reaches the threshold; raising 0x30001 to 100000 is enough, so the threshold
  // is inclusive.
  SetRAP(0x10002, 99999);
  SetRAP(0x30001, 99999);
  EXPECT_EQ(Acting(), -1);
  SetRAP(0x30001, 100000);
  EXPECT_EQ(Acting(), 0x30001);

  // Every gauge grows by its reaction times the time, dead units' too.
  SetRAP(0x30001, 0);
  m_Registry.GetPerson(0x10001)->GetControlPerson()->SetLifeState(DF_LifeState_Die);
  const int32_t nReaction = m_Registry.GetPerson(0x10002)->GetControlPerson()->GetReaction();
  ASSERT_GT(nReaction, 0);
  XC_GamePerson* pUnit = nullptr;
  // One step adds each unit's reaction once: 0x10002 rises from 99999 past the threshold and acts,
  // and 0x30001 rises from 0 to exactly its reaction, which equals the one read from 0x10002.
  EXPECT_EQ(m_Registry.AdvanceActionGauge(&pUnit, 1), S_OK);
  EXPECT_EQ(pUnit->GetPersonID(), 0x10002);
  EXPECT_EQ(m_Registry.GetPerson(0x30001)->GetControlPerson()->GetRAP(), nReaction);
}

TEST_F(GamePersonManagerTest, DeletingSettlesTheRecordsAndTellsTheWindowOfSingleDeletions) {
  XC_DataPerson* pMember = AddRecord(Team_Player, 1, Index(0, 7));
  XC_DataPerson* pSummon = AddRecord(Team_Player, 1001, Index(1, 7));
  pSummon->bSummonRole = TRUE;
  AddRecord(Team_Enemy1, 1, Index(5, 5));
  AddRecord(Team_Enemy1, 2, Index(6, 5));
  ASSERT_EQ(m_Registry.Init(Scene()), S_OK);
  // Drains messages left from setup so that only the deletions below are counted.
  DeletedMessages();
  // Set on the record so the reset to 0 on deletion can be seen.
  pMember->nRAP = 70000;

  // A member's record survives deletion, marked with work state 1 and gauge 0; an enemy's record,
  // as the next lines show, is removed.
  EXPECT_EQ(m_Registry.DelPersonUsePersonID(0x10001), S_OK);
  EXPECT_EQ(m_DataPersons.GetDataPersonUseID(0x10001), pMember);
  EXPECT_EQ(pMember->nWorkState, 1);
  EXPECT_EQ(pMember->nRAP, 0);
  EXPECT_EQ(m_Registry.DelPersonFromTeam(Team_Enemy1, 1), S_OK);
  EXPECT_EQ(m_DataPersons.GetDataPersonUseID(0x30001), nullptr);
  // Each single deletion posts one message, in the order of deletion.
  EXPECT_EQ(DeletedMessages(), (std::vector<int32_t>{0x10001, 0x30001}));
  // The unit is already gone, so a second deletion fails.
  EXPECT_EQ(m_Registry.DelPersonUsePersonID(0x10001), E_FAIL);

  // Deleting everything removes the summon's and the enemies' records but posts no message.
  EXPECT_EQ(m_Registry.DelAllPerson(), S_OK);
  EXPECT_EQ(m_Registry.GetPersonCount(), 0u);
  EXPECT_EQ(m_DataPersons.GetDataPersonUseID(0x10000 + 1001), nullptr) << "a summon's record goes";
  EXPECT_EQ(m_DataPersons.GetDataPersonUseID(0x30002), nullptr);
  EXPECT_TRUE(DeletedMessages().empty());
}

TEST_F(GamePersonManagerTest, EveryUnitBlendsUnlessOutlinesAreOnAddedOnesToo) {
  AddRecord(Team_Player, 1, Index(0, 7));
  ASSERT_EQ(m_Registry.Init(Scene()), S_OK);
  const auto Blending = [&](int32_t nID) {
    // 99 is neither 0 nor 1, so a GetRenderState that wrote nothing cannot pass.
    DWORD dwBlend = 99;
    m_Registry.GetPerson(nID)->GetSetDirectStateObj()->GetRenderState(D3DRS_ALPHABLENDENABLE, &dwBlend);
    return dwBlend;
  };
  EXPECT_EQ(Blending(0x10001), 1u);
  m_Registry.SetPersonStrokeEnable(TRUE);
  EXPECT_EQ(Blending(0x10001), 0u);
  // A unit added after outlines were switched on takes the current setting, and switching off
  // later reaches it too.
  ASSERT_EQ(m_Registry.AddPersonFromPersonData(AddRecord(Team_Enemy1, 5, Index(5, 5), 1)), S_OK);
  EXPECT_EQ(Blending(0x30005), 0u) << "a unit added in battle takes the same as the others";
  m_Registry.SetPersonStrokeEnable(FALSE);
  EXPECT_EQ(Blending(0x30005), 1u);
}

TEST_F(GamePersonManagerTest, PickingFindsTheUnitInFrontOrTheUnitOnTheCellMet) {
  AddRecord(Team_Player, 1, Index(3, 7));
  AddRecord(Team_Enemy1, 1, Index(5, 5));
  ASSERT_EQ(m_Registry.Init(Scene()), S_OK);
  XC_GamePerson* pUnit = nullptr;
  float fDistance = 0.0f;
  // Straight down onto the enemy's cell, past its figure's edge.
  const D3DXVECTOR3 vDown(0.0f, -1.0f, 0.0f);
  // Cell (5,5) spans x 5 to 6 and z -5 to -6; the ray hits the enemy at floor level, 10 below the
  // start.
  const D3DXVECTOR3 vAboveEnemy(5.1f, 10.0f, -5.9f);
  EXPECT_TRUE(m_Registry.PickPerson(&vAboveEnemy, &vDown, &pUnit, &fDistance));
  EXPECT_EQ(pUnit, m_Registry.GetPerson(0x30001));
  EXPECT_NEAR(fDistance, 10.0f, 0.1f);
  DWORD dwFloor = 0;
  // With the last argument FALSE any cell can be picked; with TRUE only shown cells can, and none
  // are.
  EXPECT_TRUE(m_Registry.PickFloor(&vAboveEnemy, &vDown, &dwFloor, nullptr, FALSE));
  EXPECT_EQ(dwFloor, static_cast<DWORD>(Index(5, 5)));
  EXPECT_FALSE(m_Registry.PickFloor(&vAboveEnemy, &vDown, &dwFloor, nullptr, TRUE)) << "no cell is shown";
  // Cell (1,1) holds no unit, so PickPerson fails and clears the output, while PickFloor still
  // finds the cell.
  const D3DXVECTOR3 vAboveEmpty(1.5f, 10.0f, -1.5f);
  EXPECT_FALSE(m_Registry.PickPerson(&vAboveEmpty, &vDown, &pUnit, nullptr));
  EXPECT_EQ(pUnit, nullptr);
  EXPECT_TRUE(m_Registry.PickFloor(&vAboveEmpty, &vDown, &dwFloor, nullptr, FALSE));
  EXPECT_EQ(dwFloor, static_cast<DWORD>(Index(1, 1)));
}

}  // namespace
