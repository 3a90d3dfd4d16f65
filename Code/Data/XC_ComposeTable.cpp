#include "Code/Data/XC_ComposeTable.h"

XC_ComposeTable* g_pComposeTable = nullptr;

// An empty cell stores 0 and so gives the default as well.
int32_t XC_ComposeTable::GetComposeResult(int32_t nFirstStaticID, int32_t nSecondStaticID) const {
  const int32_t nResult = GetValue(nFirstStaticID, nSecondStaticID);
  return nResult == 0 ? XD_DefaultComposeResult : nResult;
}
