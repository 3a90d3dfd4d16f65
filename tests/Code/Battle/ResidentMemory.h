// The test program's resident memory, for long runs that must not grow.
#pragma once

#include <cstdio>

#ifdef __SANITIZE_ADDRESS__
// The address sanitizer's runtime has it; GCC ships no header that declares it.
extern "C" void __sanitizer_purge_allocator();
#endif

// Resident memory in kilobytes.
inline long ResidentKilobytes() {
#ifdef __SANITIZE_ADDRESS__
  // Freed blocks wait in the sanitizer's quarantine (up to 256 MB) before they are reused, which
  // reads as growth: they are recycled first.
  __sanitizer_purge_allocator();
#endif
  long lPages = 0, lResident = 0;
  if (FILE* pFile = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(pFile, "%ld %ld", &lPages, &lResident) != 2) lResident = 0;
    std::fclose(pFile);
  }
  return lResident * 4;
}
