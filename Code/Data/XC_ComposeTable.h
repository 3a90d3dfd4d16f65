// The fusion grid ("compose.csv"): the static person ID of the monster fused from two parents.
#pragma once

#include "Code/Data/XC_NumberTable.h"

class XC_ComposeTable : public XC_NumberTable {
public:
  // The monster fused when the grid gives nothing for the pair.
  static constexpr int32_t XD_DefaultComposeResult = 44;

  int32_t GetComposeResult(int32_t nFirstStaticID, int32_t nSecondStaticID) const;
};

// The fusion grid of the running game; set by the data manager when it starts.
extern XC_ComposeTable* g_pComposeTable;
