/*
 * Serves Windows timing calls from CLOCK_MONOTONIC: the performance counter is raw nanoseconds,
 * and the millisecond calls count from when g_nStart is initialized.
 */
#include "Platform/Win32/Win32Time.h"

#include <cerrno>
#include <ctime>

namespace {

LONGLONG MonotonicNanoseconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<LONGLONG>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

const LONGLONG g_nStart = MonotonicNanoseconds();

}  // namespace

BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency) {
  lpFrequency->QuadPart = 1000000000LL;
  return TRUE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount) {
  lpPerformanceCount->QuadPart = MonotonicNanoseconds();
  return TRUE;
}

// The DWORD wraps after about 49.7 days.
DWORD timeGetTime() { return static_cast<DWORD>((MonotonicNanoseconds() - g_nStart) / 1000000LL); }

DWORD GetTickCount() { return timeGetTime(); }

void Sleep(DWORD dwMilliseconds) {
  timespec ts{static_cast<time_t>(dwMilliseconds / 1000), static_cast<long>(dwMilliseconds % 1000) * 1000000L};
  // A signal stops nanosleep early and leaves the time still to sleep in ts, so the loop sleeps
  // only that rest.
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}
