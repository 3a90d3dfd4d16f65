// Keeps presents to the presentation interval the device was made with where the GL swap does not
// wait for the display (virtual displays, drivers without vertical sync): without it a frame loop
// runs as fast as the processor allows.
#pragma once

#include <cstdint>

#include "Platform/Win32/Win32Types.h"

class GLPresentPacer {
public:
  // D3DPRESENT_INTERVAL_DEFAULT and _ONE wait for one refresh of 60 Hz, _TWO to _FOUR for two to
  // four, _IMMEDIATE for none.  GAME_PRESENT_IMMEDIATE=1 in the environment makes every interval
  // immediate (tests, benchmarks).
  void SetInterval(UINT nPresentationInterval);
  // Returns once the interval has passed since the previous present.
  void WaitForNextPresent();

private:
  int64_t m_llPeriodNanoseconds = 0;
  int64_t m_llLastPresent = 0;  // nanoseconds of the monotonic clock
};
