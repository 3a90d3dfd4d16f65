/*
 * Replaces rand and srand with a per-thread linear congruential state and sets the numeric locale.
 */
#include "Platform/CRunTime/CRunTime.h"

#include <clocale>
#include <cstdint>

namespace {
thread_local uint32_t t_nRandState = 1;
}

extern "C" int rand(void) noexcept {
  t_nRandState = t_nRandState * 214013u + 2531011u;
  // From seed 1 the state becomes 2745024 and the result 41, its bits 16 to 30.
  return static_cast<int>((t_nRandState >> 16) & 0x7FFF);
}

extern "C" void srand(unsigned int seed) noexcept { t_nRandState = seed; }

void CRunTime::FixNumericLocale() { setlocale(LC_NUMERIC, "C"); }
