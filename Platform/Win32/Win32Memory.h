// The machine's memory status, as GlobalMemoryStatus reports it.
#pragma once

#include "Platform/Win32/Win32Types.h"

struct MEMORYSTATUS {
  DWORD dwLength;
  DWORD dwMemoryLoad;  // percent of physical memory in use
  SIZE_T dwTotalPhys;
  SIZE_T dwAvailPhys;
  SIZE_T dwTotalPageFile;
  SIZE_T dwAvailPageFile;
  SIZE_T dwTotalVirtual;
  SIZE_T dwAvailVirtual;
};
typedef MEMORYSTATUS* LPMEMORYSTATUS;

// Available physical memory counts what the system can hand out without swapping (free memory
// plus the caches it can drop), as Windows counts its standby pages.
void GlobalMemoryStatus(LPMEMORYSTATUS lpBuffer);

// Tests make memory run short without using it up.
class Win32MemoryTestHooks {
public:
  // GlobalMemoryStatus reports *pStatus from now on; null goes back to the machine's own.
  static void OverrideMemoryStatus(const MEMORYSTATUS* pStatus);
};
