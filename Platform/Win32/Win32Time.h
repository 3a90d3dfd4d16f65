// High-resolution counter, multimedia time and sleeping.
#pragma once

#include "Platform/Win32/Win32Types.h"

union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
};

// The counter runs at 1 GHz (nanoseconds of the monotonic clock).
BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency);
BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount);
// Milliseconds since the program started.
DWORD timeGetTime();
DWORD GetTickCount();
void Sleep(DWORD dwMilliseconds);
