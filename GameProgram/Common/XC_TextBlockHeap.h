// Small blocks for the nodes, leaves and texts of text trees, carved from shared 64 KB slabs.
// Loading a tree makes hundreds of thousands of them; taking them from slabs turns that many heap
// allocations and frees into a few hundred.  Each block is still freed on its own, and a slab goes
// back to the heap when its last block is freed.  One thread: the game's.
#pragma once

#include <cstddef>
#include <new>

class XC_TextBlockHeap {
public:
  // Aligned for pointers (not for anything wider); null when there is no memory.
  static void* Allocate(size_t nSize) noexcept;
  // The same for operator new: throws std::bad_alloc when there is no memory.
  static void* AllocateOrThrow(size_t nSize);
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
};
