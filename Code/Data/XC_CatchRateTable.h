// The capture-rate grid ("catchrate.csv"): a percentage per target and bait.
#pragma once

#include "Code/Data/XC_NumberTable.h"

class XC_CatchRateTable : public XC_NumberTable {
public:
  // 0 for a pair the grid does not hold, so the capture never succeeds.
  int32_t GetCatchRate(int32_t nStaticPersonID, int32_t nBaitThingID) const;
};

// The capture rates of the running game; set by the data manager when it starts.
extern XC_CatchRateTable* g_pCatchRateTable;
