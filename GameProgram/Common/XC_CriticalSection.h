// A lock over a critical section, taken only through XC_AutoLock.
#pragma once

#include "Platform/Win32/Windows.h"

class XC_CriticalSection {
public:
  XC_CriticalSection();
  ~XC_CriticalSection();
  XC_CriticalSection(const XC_CriticalSection&) = delete;
  XC_CriticalSection& operator=(const XC_CriticalSection&) = delete;

  void Enter();
  void Leave();

private:
  CRITICAL_SECTION m_CriticalSection;
};

// The one lock of the program; the Lua script loader takes it.
extern XC_CriticalSection g_CriticalSection;
