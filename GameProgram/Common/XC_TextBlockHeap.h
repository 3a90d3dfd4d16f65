// Small blocks for the nodes, leaves and texts of text trees, carved from shared 64 KB slabs.
// Loading a tree makes hundreds of thousands of them; taking them from slabs turns that many heap
// allocations and frees into a few hundred.  Each block is still freed on its own, and a slab goes
// back to the heap when its last block is freed.  One thread: the game's.
//
// Under AddressSanitizer a slab's uncarved space, every block's header and every freed block are
// poisoned, so that the checker sees a use of any of them as it would on blocks of their own; and a
// block is known as a slab's by the slabs handed out, so that a free of what never was a block goes
// to the checker's delete, which reports it.
#pragma once

#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <new>

#include "GameProgram/Common/AddressSanitizer.h"

// Inlined into every caller whatever the size of the caller's object: GCC stops inlining in an
// object once it has grown by a set share (the engine's folders are compiled as one object each),
// and a load would then call for every leaf.  Not under AddressSanitizer: its checks would reach the
// header writes, which lie in poison.
#if XD_ADDRESS_SANITIZED
#define XD_TEXT_BLOCK_INLINE
#else
#define XD_TEXT_BLOCK_INLINE [[gnu::always_inline]]
#endif

class XC_TextBlockHeap {
public:
  // Aligned for pointers (not for anything wider); null when there is no memory.  Inline: a load
  // makes a block for every leaf, and nearly every one is carved from the current slab.  The
  // header is written where the checker, if any, sees poison.
  XD_TEXT_BLOCK_INLINE __attribute__((no_sanitize("address"))) static void* Allocate(size_t nSize) noexcept {
    const size_t nNeed = sizeof(XS_Slab*) + RoundUp(nSize);
    XS_Slab* pSlab = s_pCurrentSlab;
    if (nSize > XD_SlabBlockMax || !pSlab || pSlab->nUsed + nNeed > XD_SlabSize) [[unlikely]]
      return AllocateElsewhere(nSize);
    // Every block is preceded by the slab it was carved from.
    auto* pHeader = reinterpret_cast<XS_Slab**>(reinterpret_cast<char*>(pSlab) + pSlab->nUsed);
    pSlab->nUsed += nNeed;
    ++pSlab->nRefCount;
    *pHeader = pSlab;
    ASAN_UNPOISON_MEMORY_REGION(pHeader + 1, nSize);
    return pHeader + 1;
  }
  // The same for operator new: throws std::bad_alloc when there is no memory.  Inline: every list
  // a load makes comes through here.
  XD_TEXT_BLOCK_INLINE static void* AllocateOrThrow(size_t nSize) {
    void* pBlock = Allocate(nSize);
    if (!pBlock) [[unlikely]]
      ThrowNoMemory();
    return pBlock;
  }
  // Any block from Allocate; null is ignored.
  static void Free(void* pBlock) noexcept;
  // Slabs not yet given back to the heap.
  static size_t GetLiveSlabCount() noexcept;
  // A NUL-terminated copy of the bytes in a new block; null for a null text or no memory.
  static char* CopyText(const char* pText, size_t nLength) noexcept;

  // For the lists of nodes and leaves, which would otherwise be a heap allocation per node.
  template <class T>
  struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}
    T* allocate(size_t nCount) { return static_cast<T*>(AllocateOrThrow(nCount * sizeof(T))); }
    void deallocate(T* pBlock, size_t) noexcept { Free(pBlock); }
    template <class U>
    bool operator==(const Allocator<U>&) const { return true; }
  };

private:
  struct XS_Slab {
    size_t nRefCount;  // blocks alive, plus one while the slab is the current one
    size_t nUsed;      // bytes carved, header included
  };

  static constexpr size_t XD_SlabSize = 64 * 1024;
  // Larger blocks get a heap allocation of their own.
  static constexpr size_t XD_SlabBlockMax = 1024;
  // Nodes and leaves hold pointers at most; texts need no alignment.
  static constexpr size_t RoundUp(size_t nSize) { return (nSize + alignof(void*) - 1) & ~(alignof(void*) - 1); }

  // A block from a new slab, or of its own.
  static void* AllocateElsewhere(size_t nSize) noexcept;
  [[noreturn]] static void ThrowNoMemory();
  // Counts a block of the slab off, and gives the slab back to the heap after its last.
  static void ReleaseSlab(XS_Slab* pSlab) noexcept;
#if XD_ADDRESS_SANITIZED
  // The slab the block was carved from: its header names a slab handed out and not yet given back,
  // and the block lies in that slab's carved bytes.  Null for anything else.
  static XS_Slab* FindSlabOf(void* pBlock) noexcept;
#endif

  // The slab new blocks are carved from, and what gives it back at exit.
  static inline XS_Slab* s_pCurrentSlab = nullptr;
  struct XS_CurrentSlabOwner;
  static XS_CurrentSlabOwner s_CurrentSlabOwner;
};
