// A unit worth targeting with one skill, as the enemy AI scored it.
#pragma once

#include "Platform/Win32/Windows.h"

class XC_GamePerson;

struct XS_PassivePersonScore {
  XC_GamePerson* pPassivePerson = nullptr;
  // Where the unit stood when scored.
  LONG lFloorIndex = -1;
  // Always above 0 in the list.
  int iScore = 0;
};
