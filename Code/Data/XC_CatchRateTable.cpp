/*
 * Looks up capture percentages in the number grid.
 */
#include "Code/Data/XC_CatchRateTable.h"

// Stays null until it is assigned.
XC_CatchRateTable* g_pCatchRateTable = nullptr;

int32_t XC_CatchRateTable::GetCatchRate(int32_t nStaticPersonID, int32_t nBaitThingID) const {
  return GetValue(nStaticPersonID, nBaitThingID);
}
