#include "GameProgram/Common/XC_TextBlockHeap.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "GameProgram/Common/AddressSanitizer.h"

namespace {

size_t s_nLiveSlabCount = 0;

void* AllocateOwn(size_t nSize) {
  // A null slab before the block marks it as one of its own.
  auto* pHeader = static_cast<void**>(::operator new(sizeof(void*) + nSize, std::nothrow));
  if (!pHeader) return nullptr;
  *pHeader = nullptr;
  return pHeader + 1;
}

// Poisons a freed block of a slab: it reaches as far as the bytes the checker may use, up to the
// next block's header, the uncarved space or the slab's end, all of them poisoned.
void PoisonFreedBlock([[maybe_unused]] void* pBlock, [[maybe_unused]] size_t nMaxSize) {
#if XD_ADDRESS_SANITIZED
  const void* pEnd = __asan_region_is_poisoned(pBlock, nMaxSize + 1);
  ASAN_POISON_MEMORY_REGION(pBlock, static_cast<const char*>(pEnd) - static_cast<const char*>(pBlock));
#endif
}

// A block of its own has a null slab before it.  Under the checker a freed one's header holds the
// checker's own bookkeeping instead: there the block is known by beginning a heap allocation, live
// or freed, so that its second free goes to the checker's delete, which reports it.
bool IsABlockOfItsOwn(const void* pHeader) {
#if XD_ADDRESS_SANITIZED
  void* pAllocation = nullptr;
  __asan_locate_address(const_cast<void*>(pHeader), nullptr, 0, &pAllocation, nullptr);
  return pAllocation == pHeader;
#else
  return !*static_cast<void* const*>(pHeader);
#endif
}

#if XD_ADDRESS_SANITIZED
// Reported as the checker reports a bad use of the block, with where its slab was allocated (and
// freed, when it has gone back to the heap).
__attribute__((noinline)) void ReportSecondFree(void* pBlock) {
  std::fprintf(stderr, "XC_TextBlockHeap: a block freed twice: %p\n", pBlock);
  __asan_report_error(__builtin_return_address(0), __builtin_frame_address(0), __builtin_frame_address(0), pBlock, 0, 1);
}
#endif

}  // namespace

// Releases the current slab at exit, after every global that may hold blocks.
struct XC_TextBlockHeap::XS_CurrentSlabOwner {
  ~XS_CurrentSlabOwner() {
    if (s_pCurrentSlab) ReleaseSlab(s_pCurrentSlab);
    s_pCurrentSlab = nullptr;
  }
};

XC_TextBlockHeap::XS_CurrentSlabOwner XC_TextBlockHeap::s_CurrentSlabOwner;

void XC_TextBlockHeap::ReleaseSlab(XS_Slab* pSlab) noexcept {
  if (--pSlab->nRefCount > 0) return;
  ::operator delete(pSlab);
  --s_nLiveSlabCount;
}

void* XC_TextBlockHeap::AllocateElsewhere(size_t nSize) noexcept {
  if (nSize > XD_SlabBlockMax) return AllocateOwn(nSize);
  auto* pNew = static_cast<XS_Slab*>(::operator new(XD_SlabSize, std::nothrow));
  if (!pNew) return nullptr;
  *pNew = {1, RoundUp(sizeof(XS_Slab))};
  ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(pNew) + pNew->nUsed, XD_SlabSize - pNew->nUsed);
  ++s_nLiveSlabCount;
  if (s_pCurrentSlab) ReleaseSlab(s_pCurrentSlab);
  s_pCurrentSlab = pNew;
  return Allocate(nSize);
}

void XC_TextBlockHeap::ThrowNoMemory() { throw std::bad_alloc(); }

// A slab block's header lies in poisoned memory.
__attribute__((no_sanitize("address"))) void XC_TextBlockHeap::Free(void* pBlock) noexcept {
  if (!pBlock) return;
  XS_Slab** pHeader = static_cast<XS_Slab**>(pBlock) - 1;
  if (IsABlockOfItsOwn(pHeader)) {
    ::operator delete(pHeader);
    return;
  }
  XS_Slab* pSlab = *pHeader;
#if XD_ADDRESS_SANITIZED
  // A freed block's header keeps its slab with the lowest bit set (slabs are aligned wider): a
  // second free is reported (and, where the checker goes on after a report, ignored) instead of
  // taking another block off the slab, which could then go back to the heap under live blocks.
  const auto nSlab = reinterpret_cast<uintptr_t>(pSlab);
  if (nSlab & 1) return ReportSecondFree(pBlock);
  *pHeader = reinterpret_cast<XS_Slab*>(nSlab | 1);
#endif
  PoisonFreedBlock(pBlock, XD_SlabBlockMax);
  ReleaseSlab(pSlab);
}

size_t XC_TextBlockHeap::GetLiveSlabCount() noexcept { return s_nLiveSlabCount; }

char* XC_TextBlockHeap::CopyText(const char* pText, size_t nLength) noexcept {
  if (!pText) return nullptr;
  char* pCopy = static_cast<char*>(Allocate(nLength + 1));
  if (!pCopy) return nullptr;
  memcpy(pCopy, pText, nLength);
  pCopy[nLength] = '\0';
  return pCopy;
}
