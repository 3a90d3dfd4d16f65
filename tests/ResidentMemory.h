// The test program's heap and resident memory, for long runs that must not grow.
#pragma once

#include <malloc.h>

#include <cstddef>
#include <cstdio>

#include "GameProgram/Common/AddressSanitizer.h"

#if XD_ADDRESS_SANITIZED
// The address sanitizer's runtime has them; GCC ships no header that declares them.
extern "C" void __sanitizer_purge_allocator();
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// Bytes the program holds allocated on the heap.
inline size_t HeapBytes() {
#if XD_ADDRESS_SANITIZED
  // The sanitizer's allocator keeps its own books: the C library's are empty.
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 Heap = mallinfo2();
  return Heap.uordblks + Heap.hblkhd;
#endif
}

// Resident memory in kilobytes.
inline long ResidentKilobytes() {
#if XD_ADDRESS_SANITIZED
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
