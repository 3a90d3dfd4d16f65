// The test program's resident memory, for long runs that must not grow.
#pragma once

#include <cstdio>

// Resident memory in kilobytes.
inline long ResidentKilobytes() {
  long lPages = 0, lResident = 0;
  if (FILE* pFile = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(pFile, "%ld %ld", &lPages, &lResident) != 2) lResident = 0;
    std::fclose(pFile);
  }
  return lResident * 4;
}
