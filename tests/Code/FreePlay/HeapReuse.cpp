#include "tests/Code/FreePlay/HeapReuse.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <new>
#include <utility>

#include "GameProgram/Common/AddressSanitizer.h"

namespace {

// The heap's own way, while no HeapReuse lives.
constexpr int kHeapsOwn = -1;
std::atomic<int> g_nWay{kHeapsOwn};
std::mutex g_Mutex;

// Reused at once: the blocks freed, by size in steps of kStep up to kLargest, each size's last
// freed first, linked through their first bytes.  Larger blocks go back to the heap.
constexpr size_t kStep = 16;
constexpr size_t kLargest = size_t{1} << 16;
void* g_Freed[kLargest / kStep];

// Never reused: the last kHeldBlocks blocks freed, in a ring; the oldest goes back as one comes.
constexpr size_t kHeldBlocks = size_t{1} << 16;
void* g_Held[kHeldBlocks];
size_t g_nNext = 0;

}  // namespace

#if !XD_ADDRESS_SANITIZED
namespace {

// The block freed last whose size holds nSize bytes, taken from its list; null when none.
void* TakeBack(size_t nSize) {
  for (size_t nClass = nSize / kStep; nClass <= nSize / kStep + 1 && nClass < std::size(g_Freed); ++nClass) {
    void* p = g_Freed[nClass];
    if (!p || malloc_usable_size(p) < nSize) continue;
    g_Freed[nClass] = *static_cast<void**>(p);
    return p;
  }
  return nullptr;
}

// False when the block is too large to keep.
bool Keep(void* p) {
  const size_t nClass = malloc_usable_size(p) / kStep;
  if (nClass >= std::size(g_Freed)) return false;
  *static_cast<void**>(p) = g_Freed[nClass];
  g_Freed[nClass] = p;
  return true;
}

void Hold(void* p) {
  std::free(std::exchange(g_Held[g_nNext], p));
  g_nNext = (g_nNext + 1) % kHeldBlocks;
}

}  // namespace

// The program's own new and delete: the heap's, with its reuse steered while a HeapReuse lives.
void* operator new(std::size_t nSize) {
  if (g_nWay == FreePlay::HeapReuse::HR_AtOnce) {
    const std::lock_guard<std::mutex> Lock(g_Mutex);
    if (g_nWay == FreePlay::HeapReuse::HR_AtOnce)
      if (void* p = TakeBack(nSize)) return p;
  }
  for (;;) {
    if (void* p = std::malloc(nSize == 0 ? 1 : nSize)) return p;
    const std::new_handler OnShortage = std::get_new_handler();
    if (!OnShortage) throw std::bad_alloc();
    OnShortage();
  }
}

void operator delete(void* p) noexcept {
  if (p && g_nWay != kHeapsOwn) {
    const std::lock_guard<std::mutex> Lock(g_Mutex);
    if (g_nWay == FreePlay::HeapReuse::HR_Never) return Hold(p);
    if (g_nWay == FreePlay::HeapReuse::HR_AtOnce && Keep(p)) return;
  }
  std::free(p);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
#endif

namespace FreePlay {

HeapReuse::HeapReuse(XE_Way eWay) { g_nWay = eWay; }

HeapReuse::~HeapReuse() {
  const std::lock_guard<std::mutex> Lock(g_Mutex);
  g_nWay = kHeapsOwn;
  for (void*& pList : g_Freed) {
    while (pList) std::free(std::exchange(pList, *static_cast<void**>(pList)));
  }
  for (void*& p : g_Held) std::free(std::exchange(p, nullptr));
  g_nNext = 0;
}

}  // namespace FreePlay
