/*
 * Backs each critical section with a heap recursive mutex, so one thread may enter again;
 * initialize before entering and delete only after the last leave.
 */
#include "Platform/Win32/Win32Sync.h"

void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  lpCriticalSection->pMutex = new std::recursive_mutex;
}

void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  delete lpCriticalSection->pMutex;
  lpCriticalSection->pMutex = nullptr;
}

void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) { lpCriticalSection->pMutex->lock(); }

void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection) { lpCriticalSection->pMutex->unlock(); }
