#include "ProgramCode/DirectX/D3d/AppTimer.h"

namespace {

// Times are kept as ticks: of the high-resolution counter, or milliseconds of timeGetTime
// when the counter is not available.
struct AppTimerState {
  bool bInitialised = false;
  bool bUsingCounter = false;
  LONGLONG nTicksPerSecond = 1000;
  LONGLONG nBaseTicks = 0;
  LONGLONG nLastElapsedTicks = 0;
  LONGLONG nStopTicks = 0;
  bool bStopped = true;
};

AppTimerState g_Timer;

void Initialise() {
  g_Timer.bInitialised = true;
  LARGE_INTEGER Frequency;
  g_Timer.bUsingCounter = QueryPerformanceFrequency(&Frequency) && Frequency.QuadPart > 0;
  if (g_Timer.bUsingCounter) g_Timer.nTicksPerSecond = Frequency.QuadPart;
}

LONGLONG ReadTicks() {
  if (!g_Timer.bUsingCounter) return timeGetTime();
  LARGE_INTEGER Now;
  QueryPerformanceCounter(&Now);
  return Now.QuadPart;
}

// A stopped timer reads its stop time, except for a start, a reset and the absolute time.
// A reset reads the clock so that a timer reset while stopped counts from the reset, not
// from the old stop.
LONGLONG NowTicks(DWORD dwCommand) {
  if (g_Timer.nStopTicks != 0 && dwCommand != APPTIMER_START && dwCommand != APPTIMER_RESET &&
      dwCommand != APPTIMER_GETABSOLUTETIME) {
    return g_Timer.nStopTicks;
  }
  return ReadTicks();
}

float Seconds(LONGLONG nTicks) {
  return static_cast<float>(static_cast<double>(nTicks) / static_cast<double>(g_Timer.nTicksPerSecond));
}

}  // namespace

float AppTimer(DWORD dwCommand) {
  if (!g_Timer.bInitialised) Initialise();
  const LONGLONG nNow = NowTicks(dwCommand);
  switch (dwCommand) {
    case APPTIMER_RESET:
      g_Timer.nBaseTicks = g_Timer.nLastElapsedTicks = nNow;
      g_Timer.nStopTicks = 0;
      g_Timer.bStopped = false;
      return 0.0f;
    case APPTIMER_START:
      if (g_Timer.bStopped) g_Timer.nBaseTicks += nNow - g_Timer.nStopTicks;
      g_Timer.nStopTicks = 0;
      g_Timer.nLastElapsedTicks = nNow;
      g_Timer.bStopped = false;
      return 0.0f;
    case APPTIMER_STOP:
      if (!g_Timer.bStopped) {
        g_Timer.nStopTicks = g_Timer.nLastElapsedTicks = nNow;
        g_Timer.bStopped = true;
      }
      return 0.0f;
    case APPTIMER_ADVANCE:
      g_Timer.nStopTicks += g_Timer.nTicksPerSecond / 10;
      return 0.0f;
    case APPTIMER_GETABSOLUTETIME:
      return Seconds(nNow);
    case APPTIMER_GETAPPTIME:
      return Seconds(nNow - g_Timer.nBaseTicks);
    case APPTIMER_GETELAPSEDTIME: {
      const LONGLONG nElapsed = nNow - g_Timer.nLastElapsedTicks;
      g_Timer.nLastElapsedTicks = nNow;
      return Seconds(nElapsed);
    }
    default:
      return -1.0f;
  }
}
