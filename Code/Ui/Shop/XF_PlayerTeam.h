// The player's team and its members by team number, as the monster screens look them up; null
// when there is none.
#pragma once

#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataPersonTeam.h"

inline XC_DataPersonTeam* XF_PlayerTeam() {
  return g_pDataPersonManager ? g_pDataPersonManager->GetTeam(Team_Player) : nullptr;
}
inline XC_DataPerson* XF_FindPlayer(LONG nTeamNumber) {
  XC_DataPersonTeam* pTeam = XF_PlayerTeam();
  return pTeam ? pTeam->FindPersonUseID(nTeamNumber) : nullptr;
}
