// Holds a critical section for the life of a scope; a null section is no lock.
#pragma once

#include "GameProgram/Common/XC_CriticalSection.h"

class XC_AutoLock {
public:
  explicit XC_AutoLock(XC_CriticalSection* pCriticalSection);
  ~XC_AutoLock();
  XC_AutoLock(const XC_AutoLock&) = delete;
  XC_AutoLock& operator=(const XC_AutoLock&) = delete;

private:
  XC_CriticalSection* m_pCriticalSection;
};
