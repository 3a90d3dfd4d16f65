// The unit registry on the sample battle grid, published as the game's, over person teams of the
// test's own, with the game window a test window whose messages can be read back.
#pragma once

#include <cstdint>

#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "tests/Code/Battle/BattleUnits.h"

class BattleRegistryTest : public BattleUnitTest {
protected:
  void SetUp() override {
    BattleUnitTest::SetUp();
    g_pDataPersonManager = &m_DataPersons;
    g_pPersonManager = &m_Registry;
    m_hOldWnd = g_pVar->g_hWnd;
    g_pVar->g_hWnd = m_hWnd;
  }
  void TearDown() override {
    m_Registry.Fini();
    g_pVar->g_hWnd = m_hOldWnd;
    g_pPersonManager = nullptr;
    g_pDataPersonManager = nullptr;
    BattleUnitTest::TearDown();
  }
  // A person of the team, in battle unless told otherwise.
  XC_DataPerson* AddRecord(int32_t nTeamID, int32_t nTeamNumber, int32_t nFloorID, int32_t nWorkState = 2,
                           int32_t nSize = 1) {
    XC_DataPerson* pRecord = m_DataPersons.GetTeam(nTeamID)->CopyPersonIn(
        *NewRecord(nTeamID, nTeamNumber, nFloorID, nSize > 1 ? 2 : 1, nSize), nTeamNumber);
    pRecord->nWorkState = nWorkState;
    return pRecord;
  }

  XC_DataPersonManager m_DataPersons;
  XC_GamePersonManager m_Registry;
  HWND m_hOldWnd = nullptr;
};
