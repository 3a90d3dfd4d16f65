/*
 * Builds a Windows-style memory status from Linux sources: sysinfo for RAM and swap, /proc/meminfo
 * for available memory, /proc/self/statm for the process's virtual size and RLIMIT_AS for its
 * address space. GlobalMemoryStatus fills a non-null buffer either from these or, after the test
 * hook has stored one, from that stored copy, and sets dwLength last in both cases.
 */
#include "Platform/Win32/Win32Memory.h"

#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

bool g_bOverride = false;
MEMORYSTATUS g_OverrideStatus;

// MemAvailable of /proc/meminfo in bytes; 0 when the kernel does not give it.
SIZE_T ReadAvailableMemory() {
  FILE* pFile = std::fopen("/proc/meminfo", "r");
  if (!pFile) return 0;
  char szLine[256];
  unsigned long long nKiloBytes = 0;
  while (std::fgets(szLine, sizeof(szLine), pFile)) {
    if (std::sscanf(szLine, "MemAvailable: %llu kB", &nKiloBytes) == 1) break;
  }
  std::fclose(pFile);
  // /proc/meminfo counts in kB, so 2048 kB becomes 2097152 bytes; a missing line leaves 0.
  return static_cast<SIZE_T>(nKiloBytes * 1024);
}

// The process's own virtual size in bytes, from /proc/self/statm.
SIZE_T ReadVirtualSize() {
  FILE* pFile = std::fopen("/proc/self/statm", "r");
  if (!pFile) return 0;
  unsigned long long nPages = 0;
  const int nRead = std::fscanf(pFile, "%llu", &nPages);
  std::fclose(pFile);
  // The first statm field counts pages: 1000 pages of 4096 bytes give 4096000 bytes.
  return nRead == 1 ? static_cast<SIZE_T>(nPages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE))) : 0;
}

// The user address space of a 64-bit process unless a limit says less.
SIZE_T TotalVirtual() {
  const SIZE_T nUserSpace = static_cast<SIZE_T>(0x7FFFFFFFFFFFull);
  rlimit Limit;
  if (getrlimit(RLIMIT_AS, &Limit) == 0 && Limit.rlim_cur != RLIM_INFINITY && Limit.rlim_cur < nUserSpace)
    return static_cast<SIZE_T>(Limit.rlim_cur);
  return nUserSpace;
}

void ReadMachineStatus(MEMORYSTATUS* pStatus) {
  struct sysinfo Info;
  std::memset(&Info, 0, sizeof(Info));
  sysinfo(&Info);
  // mem_unit scales every sysinfo count; a unit of 0 is taken as 1.
  const SIZE_T nUnit = Info.mem_unit ? Info.mem_unit : 1;
  pStatus->dwTotalPhys = Info.totalram * nUnit;
  SIZE_T nAvail = ReadAvailableMemory();
  // Free plus buffer memory stands in when MemAvailable is absent or larger than total RAM.
  if (nAvail == 0 || nAvail > pStatus->dwTotalPhys) nAvail = (Info.freeram + Info.bufferram) * nUnit;
  pStatus->dwAvailPhys = nAvail;
  pStatus->dwMemoryLoad =
      pStatus->dwTotalPhys ? static_cast<DWORD>(100 - nAvail * 100 / pStatus->dwTotalPhys) : 0;
  pStatus->dwTotalPageFile = pStatus->dwTotalPhys + Info.totalswap * nUnit;
  pStatus->dwAvailPageFile = nAvail + Info.freeswap * nUnit;
  pStatus->dwTotalVirtual = TotalVirtual();
  const SIZE_T nUsed = ReadVirtualSize();
  pStatus->dwAvailVirtual = nUsed < pStatus->dwTotalVirtual ? pStatus->dwTotalVirtual - nUsed : 0;
}

}  // namespace

void GlobalMemoryStatus(LPMEMORYSTATUS lpBuffer) {
  if (!lpBuffer) return;
  if (g_bOverride) {
    *lpBuffer = g_OverrideStatus;
  } else {
    ReadMachineStatus(lpBuffer);
  }
  lpBuffer->dwLength = sizeof(MEMORYSTATUS);
}

void Win32MemoryTestHooks::OverrideMemoryStatus(const MEMORYSTATUS* pStatus) {
  g_bOverride = pStatus != nullptr;
  if (pStatus) g_OverrideStatus = *pStatus;
}
