// Critical sections as recursive mutexes.
#pragma once

#include <mutex>

#include "Platform/Win32/Win32Types.h"

struct CRITICAL_SECTION {
  // Allocated by InitializeCriticalSection, freed and nulled by DeleteCriticalSection; each Enter
  // needs a matching Leave on the same thread.
  std::recursive_mutex* pMutex;
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;

void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
