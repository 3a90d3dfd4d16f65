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

#if XD_ADDRESS_SANITIZED
// Inlined into the free even where nothing else is (a call costs as much as the lookup itself), and
// as unchecked as the free, which reads headers in poison.
#define XD_FREE_PATH __attribute__((no_sanitize("address"), always_inline)) inline

// The slabs handed out and not yet given back, which every free looks its slab up in: a table of
// their addresses, open and probed in line, since a library set (unoptimised where the checker is
// built in) cost more than the rest of a free.  Plain words, so that the table outlasts the globals
// whose destructors free blocks; never freed.
uintptr_t* s_pSlabSlots = nullptr;
size_t s_nSlabSlotMask = 0;  // the slots less one: a power of two, at least twice the slabs
size_t s_nRecordedSlabs = 0;

// Live slabs lie 64 KB apart at least: their addresses in 64 KB spread them over the slots.
XD_FREE_PATH size_t HomeSlot(uintptr_t nSlab) { return (nSlab >> 16) & s_nSlabSlotMask; }

// The slot that holds the slab, or the empty one where it would go.
XD_FREE_PATH size_t SlotOf(uintptr_t nSlab) {
  size_t nSlot = HomeSlot(nSlab);
  while (s_pSlabSlots[nSlot] && s_pSlabSlots[nSlot] != nSlab) nSlot = (nSlot + 1) & s_nSlabSlotMask;
  return nSlot;
}

XD_FREE_PATH bool IsALiveSlab(uintptr_t nSlab) { return s_pSlabSlots && nSlab && s_pSlabSlots[SlotOf(nSlab)] == nSlab; }

bool GrowSlabRecord() {
  uintptr_t* pOld = s_pSlabSlots;
  const size_t nOldSlots = pOld ? s_nSlabSlotMask + 1 : 0;
  const size_t nSlots = pOld ? 2 * nOldSlots : 64;
  s_pSlabSlots = new (std::nothrow) uintptr_t[nSlots]();
  if (!s_pSlabSlots) {
    s_pSlabSlots = pOld;
    return false;
  }
  s_nSlabSlotMask = nSlots - 1;
  for (size_t i = 0; i < nOldSlots; ++i) {
    if (pOld[i]) s_pSlabSlots[SlotOf(pOld[i])] = pOld[i];
  }
  delete[] pOld;
  return true;
}

bool RememberSlab(const void* pSlab) {
  if (2 * (s_nRecordedSlabs + 1) > s_nSlabSlotMask + 1 && !GrowSlabRecord()) return false;
  const auto nSlab = reinterpret_cast<uintptr_t>(pSlab);
  s_pSlabSlots[SlotOf(nSlab)] = nSlab;
  ++s_nRecordedSlabs;
  return true;
}

// The slabs after it that it stood in the way of move back, so that none is cut off from its home.
void ForgetSlab(const void* pSlab) {
  size_t nHole = SlotOf(reinterpret_cast<uintptr_t>(pSlab));
  for (size_t nSlot = (nHole + 1) & s_nSlabSlotMask; s_pSlabSlots[nSlot]; nSlot = (nSlot + 1) & s_nSlabSlotMask) {
    // The hole lies on its way from its home.
    const size_t nFromHome = (nSlot - HomeSlot(s_pSlabSlots[nSlot])) & s_nSlabSlotMask;
    if (nFromHome >= ((nSlot - nHole) & s_nSlabSlotMask)) {
      s_pSlabSlots[nHole] = s_pSlabSlots[nSlot];
      nHole = nSlot;
    }
  }
  s_pSlabSlots[nHole] = 0;
  --s_nRecordedSlabs;
}

// Blocks are aligned for pointers, and so is the header before each.
XD_FREE_PATH bool IsAligned(const void* pAddress) {
  return reinterpret_cast<uintptr_t>(pAddress) % alignof(void*) == 0;
}

// Reported as the checker reports a bad use of the block, with where its slab was allocated (and
// freed, when it has gone back to the heap).
__attribute__((noinline)) void ReportSecondFree(void* pBlock) {
  std::fprintf(stderr, "XC_TextBlockHeap: a block freed twice: %p\n", pBlock);
  __asan_report_error(__builtin_return_address(0), __builtin_frame_address(0), __builtin_frame_address(0), pBlock, 0, 1);
}

// Not a block of a live slab: a block of its own, live or freed (a freed one's header holds the
// checker's bookkeeping), a block of a slab gone back to the heap, or never a block at all.  All but
// the slab's go to the checker's delete, which frees a live block of its own and reports the others
// (attempting double-free, or a free of what was not allocated).  Only the header word is read.
__attribute__((no_sanitize("address"))) void FreeOutsideTheSlabs(void* pBlock) {
  void** pHeader = static_cast<void**>(pBlock) - 1;
  // The heap allocation the header lies in; a stack frame's or a global's variable is no block.
  void* pAllocation = nullptr;
  const char* szKind = __asan_locate_address(pHeader, nullptr, 0, &pAllocation, nullptr);
  if (std::strcmp(szKind, "heap") != 0) pAllocation = nullptr;
  if (pAllocation != pHeader) {
    // A freed slab block's header keeps its slab, which began the allocation it lies in, with the
    // lowest bit set.
    const auto nAllocation = reinterpret_cast<uintptr_t>(pAllocation);
    if (nAllocation && IsAligned(pHeader) && reinterpret_cast<uintptr_t>(*pHeader) == nAllocation + 1)
      return ReportSecondFree(pBlock);
    std::fprintf(stderr, "XC_TextBlockHeap: a free of what is not a block: %p\n", pBlock);
  }
  ::operator delete(pHeader);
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
#if XD_ADDRESS_SANITIZED
  ForgetSlab(pSlab);
#endif
  ::operator delete(pSlab);
  --s_nLiveSlabCount;
}

void* XC_TextBlockHeap::AllocateElsewhere(size_t nSize) noexcept {
  if (nSize > XD_SlabBlockMax) return AllocateOwn(nSize);
  auto* pNew = static_cast<XS_Slab*>(::operator new(XD_SlabSize, std::nothrow));
  if (!pNew) return nullptr;
#if XD_ADDRESS_SANITIZED
  if (!RememberSlab(pNew)) {
    ::operator delete(pNew);
    return nullptr;
  }
#endif
  *pNew = {1, RoundUp(sizeof(XS_Slab))};
  ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(pNew) + pNew->nUsed, XD_SlabSize - pNew->nUsed);
  ++s_nLiveSlabCount;
  if (s_pCurrentSlab) ReleaseSlab(s_pCurrentSlab);
  s_pCurrentSlab = pNew;
  return Allocate(nSize);
}

void XC_TextBlockHeap::ThrowNoMemory() { throw std::bad_alloc(); }

#if XD_ADDRESS_SANITIZED
// A slab block's header lies in poisoned memory, and a pointer that is none may have anything
// before it.
XD_FREE_PATH XC_TextBlockHeap::XS_Slab* XC_TextBlockHeap::FindSlabOf(void* pBlock) noexcept {
  const auto nBlock = reinterpret_cast<uintptr_t>(pBlock);
  if (!IsAligned(pBlock)) return nullptr;
  const uintptr_t nSlab = reinterpret_cast<uintptr_t>(static_cast<XS_Slab**>(pBlock)[-1]) & ~uintptr_t{1};
  if (!IsALiveSlab(nSlab)) return nullptr;
  // The word before a pointer that is no block may still name a live slab (s_pCurrentSlab does).
  auto* pSlab = reinterpret_cast<XS_Slab*>(nSlab);
  return nBlock > nSlab && nBlock <= nSlab + pSlab->nUsed ? pSlab : nullptr;
}
#endif

// A slab block's header lies in poisoned memory.
__attribute__((no_sanitize("address"))) void XC_TextBlockHeap::Free(void* pBlock) noexcept {
  if (!pBlock) return;
  XS_Slab** pHeader = static_cast<XS_Slab**>(pBlock) - 1;
#if XD_ADDRESS_SANITIZED
  XS_Slab* pSlab = FindSlabOf(pBlock);
  if (!pSlab) return FreeOutsideTheSlabs(pBlock);
  // A freed block's header keeps its slab with the lowest bit set (slabs are aligned wider): a
  // second free is reported (and, where the checker goes on after a report, ignored) instead of
  // taking another block off the slab, which could then go back to the heap under live blocks.
  if (*pHeader != pSlab) return ReportSecondFree(pBlock);
  *pHeader = reinterpret_cast<XS_Slab*>(reinterpret_cast<uintptr_t>(pSlab) | 1);
#else
  // A block of its own has a null slab before it.
  XS_Slab* pSlab = *pHeader;
  if (!pSlab) {
    ::operator delete(pHeader);
    return;
  }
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
