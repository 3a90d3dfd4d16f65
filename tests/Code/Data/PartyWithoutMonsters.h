// The new game's party without the monsters it brings, for tests of the people alone or of
// monsters of their own.
#pragma once

#include <gtest/gtest.h>

#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataPersonTeam.h"

inline void SendMonstersAway() {
  XC_DataPersonTeam* pParty = g_pDataPersonManager->GetTeam(Team_Player);
  for (int32_t i = pParty->GetPersonCount(); i-- > 0;) {
    const int32_t nTeamNumber = pParty->GetPerson(i)->nTeamNumber;
    if (nTeamNumber >= XC_DataPersonTeam::kFirstNewNumber) {
      ASSERT_EQ(g_pDataPersonManager->DelPerson(Team_Player, nTeamNumber), S_OK);
    }
  }
}
