// Counts the bytes taken and given back through operator new while a step runs, so a benchmark can
// tell the peak the step reaches over what was held before it; outside a step nothing is counted, so
// the timed benchmarks pay only a test.  Include it in one source file of a benchmark program: it
// replaces the global operator new and delete of that program.
#pragma once

#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <new>

// The replacements below hand out malloc's blocks, so free is the matching release.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace PeakMemory {

inline bool g_bCounting = false;
// Signed: the step may give back blocks taken before it.
inline int64_t g_nHeld = 0;
inline int64_t g_nPeak = 0;

inline void* Take(size_t nSize, size_t nAlign) {
  void* p = nAlign > alignof(std::max_align_t) ? std::aligned_alloc(nAlign, (nSize + nAlign - 1) / nAlign * nAlign)
                                               : std::malloc(nSize ? nSize : 1);
  if (p && g_bCounting) {
    g_nHeld += static_cast<int64_t>(malloc_usable_size(p));
    if (g_nHeld > g_nPeak) g_nPeak = g_nHeld;
  }
  return p;
}

inline void Give(void* p) {
  if (!p) return;
  if (g_bCounting) g_nHeld -= static_cast<int64_t>(malloc_usable_size(p));
  std::free(p);
}

// The most bytes held above those held when it starts, while Step runs.
template <class Step>
size_t PeakOf(Step step) {
  g_nHeld = g_nPeak = 0;
  g_bCounting = true;
  step();
  g_bCounting = false;
  return static_cast<size_t>(g_nPeak);
}

}  // namespace PeakMemory

void* operator new(size_t nSize) {
  if (void* p = PeakMemory::Take(nSize, 0)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t nSize) { return operator new(nSize); }
void* operator new(size_t nSize, const std::nothrow_t&) noexcept { return PeakMemory::Take(nSize, 0); }
void* operator new[](size_t nSize, const std::nothrow_t&) noexcept { return PeakMemory::Take(nSize, 0); }
void* operator new(size_t nSize, std::align_val_t nAlign) {
  if (void* p = PeakMemory::Take(nSize, static_cast<size_t>(nAlign))) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t nSize, std::align_val_t nAlign) { return operator new(nSize, nAlign); }
void operator delete(void* p) noexcept { PeakMemory::Give(p); }
void operator delete[](void* p) noexcept { PeakMemory::Give(p); }
void operator delete(void* p, size_t) noexcept { PeakMemory::Give(p); }
void operator delete[](void* p, size_t) noexcept { PeakMemory::Give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { PeakMemory::Give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { PeakMemory::Give(p); }
void operator delete(void* p, std::align_val_t) noexcept { PeakMemory::Give(p); }
void operator delete[](void* p, std::align_val_t) noexcept { PeakMemory::Give(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { PeakMemory::Give(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { PeakMemory::Give(p); }
