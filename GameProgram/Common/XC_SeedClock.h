// The time the game's random numbers are seeded from and its saves are dated and keyed by: the
// clock, or the number GAME_RANDOM_SEED holds, standing still, so that the same input plays and
// saves the same way.
#pragma once

#include <ctime>

class XC_SeedClock {
public:
  // A seed that is no number from 0 to 4294967295 is reported and the clock read.
  static time_t Now();
};
