/*
 * Enters the critical section on construction and leaves it on destruction; a null section does
 * neither.
 */
#include "GameProgram/Common/XC_AutoLock.h"

XC_AutoLock::XC_AutoLock(XC_CriticalSection* pCriticalSection) : m_pCriticalSection(pCriticalSection) {
  if (m_pCriticalSection) m_pCriticalSection->Enter();
}

XC_AutoLock::~XC_AutoLock() {
  if (m_pCriticalSection) m_pCriticalSection->Leave();
}
