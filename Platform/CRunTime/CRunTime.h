// The C run time as the system's arithmetic expects it: Windows' rand with RAND_MAX 32767 and
// its linear congruential sequence, and the "C" numeric locale.
#pragma once

#include <cstdlib>

#undef RAND_MAX
#define RAND_MAX 32767

class CRunTime {
public:
  // Fixes the numeric locale to "C" so that "%f" writes and reads a point.
  static void FixNumericLocale();
};

// rand and srand are defined by the layer for the whole program (each thread has its own seed,
// 1 at start, as in the Windows run time).
extern "C" int rand(void) noexcept;
extern "C" void srand(unsigned int seed) noexcept;
