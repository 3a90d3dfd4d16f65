/*
 * GAME_RANDOM_SEED must be a decimal number from 0 to 4294967295 with nothing after it; otherwise
 * the wall clock is read.
 */
#include "GameProgram/Common/XC_SeedClock.h"

#include <cstdlib>

#include "GameProgram/Common/XC_ErrorReport.h"

time_t XC_SeedClock::Now() {
  const char* szSeed = getenv("GAME_RANDOM_SEED");
  if (!szSeed || !*szSeed) return time(nullptr);
  char* pEnd = nullptr;
  const unsigned long long nSeed = strtoull(szSeed, &pEnd, 10);
  // strtoull would wrap a leading minus into a large value, so a minus in the first character is
  // refused.
  if (*pEnd == '\0' && szSeed[0] != '-' && nSeed <= 0xFFFFFFFFull) return static_cast<time_t>(nSeed);
  XC_REPORT(Com_FormatString("GAME_RANDOM_SEED = %.200s is no number from 0 to 4294967295: the clock is used", szSeed));
  return time(nullptr);
}
