/*
 * Wraps a Win32 CRITICAL_SECTION, which is initialised for the object's whole life, and defines
 * the program's global lock.
 */
#include "GameProgram/Common/XC_CriticalSection.h"

XC_CriticalSection g_CriticalSection;

XC_CriticalSection::XC_CriticalSection() { InitializeCriticalSection(&m_CriticalSection); }

XC_CriticalSection::~XC_CriticalSection() { DeleteCriticalSection(&m_CriticalSection); }

void XC_CriticalSection::Enter() { EnterCriticalSection(&m_CriticalSection); }

void XC_CriticalSection::Leave() { LeaveCriticalSection(&m_CriticalSection); }
