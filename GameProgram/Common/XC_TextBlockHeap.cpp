#include "GameProgram/Common/XC_TextBlockHeap.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace {

// Under AddressSanitizer every block is a heap allocation of its own, so that the checker sees
// each one of them.
#ifdef __SANITIZE_ADDRESS__
constexpr bool XD_UseSlabs = false;
#else
constexpr bool XD_UseSlabs = true;
#endif

constexpr size_t XD_SlabSize = 64 * 1024;
// Larger blocks get a heap allocation of their own.
constexpr size_t XD_SlabBlockMax = 1024;
// Nodes and leaves hold pointers at most; texts need no alignment.
constexpr size_t XD_BlockAlign = alignof(void*);

struct XS_Slab {
  size_t nRefCount;  // blocks alive, plus one while the slab is the current one
  size_t nUsed;      // bytes carved, header included
};

// Every block is preceded by the slab it was carved from, or null for a block of its own.
struct alignas(XD_BlockAlign) XS_BlockHeader {
  XS_Slab* pSlab;
};

constexpr size_t RoundUp(size_t nSize) { return (nSize + XD_BlockAlign - 1) & ~(XD_BlockAlign - 1); }

constexpr size_t XD_SlabHeaderSize = RoundUp(sizeof(XS_Slab));

size_t s_nLiveSlabCount = 0;

void ReleaseSlab(XS_Slab* pSlab) {
  if (--pSlab->nRefCount > 0) return;
  ::operator delete(pSlab);
  --s_nLiveSlabCount;
}

// The slab new blocks are carved from; released at exit, after every global that may hold blocks.
struct XS_CurrentSlab {
  XS_Slab* pSlab = nullptr;
  ~XS_CurrentSlab() {
    if (pSlab) ReleaseSlab(pSlab);
    pSlab = nullptr;
  }
  bool Renew() {
    auto* pNew = static_cast<XS_Slab*>(::operator new(XD_SlabSize, std::nothrow));
    if (!pNew) return false;
    *pNew = {1, XD_SlabHeaderSize};
    ++s_nLiveSlabCount;
    if (pSlab) ReleaseSlab(pSlab);
    pSlab = pNew;
    return true;
  }
};

XS_CurrentSlab s_Current;

void* AllocateOwn(size_t nSize) {
  auto* pHeader = static_cast<XS_BlockHeader*>(::operator new(sizeof(XS_BlockHeader) + nSize, std::nothrow));
  if (!pHeader) return nullptr;
  pHeader->pSlab = nullptr;
  return pHeader + 1;
}

}  // namespace

void* XC_TextBlockHeap::Allocate(size_t nSize) noexcept {
  if (!XD_UseSlabs || nSize > XD_SlabBlockMax) return AllocateOwn(nSize);
  const size_t nNeed = sizeof(XS_BlockHeader) + RoundUp(nSize);
  if ((!s_Current.pSlab || s_Current.pSlab->nUsed + nNeed > XD_SlabSize) && !s_Current.Renew()) return nullptr;
  XS_Slab* pSlab = s_Current.pSlab;
  auto* pHeader = reinterpret_cast<XS_BlockHeader*>(reinterpret_cast<char*>(pSlab) + pSlab->nUsed);
  pSlab->nUsed += nNeed;
  ++pSlab->nRefCount;
  pHeader->pSlab = pSlab;
  return pHeader + 1;
}

void* XC_TextBlockHeap::AllocateOrThrow(size_t nSize) {
  void* pBlock = Allocate(nSize);
  if (!pBlock) throw std::bad_alloc();
  return pBlock;
}

void XC_TextBlockHeap::Free(void* pBlock) noexcept {
  if (!pBlock) return;
  XS_BlockHeader* pHeader = static_cast<XS_BlockHeader*>(pBlock) - 1;
  if (pHeader->pSlab)
    ReleaseSlab(pHeader->pSlab);
  else
    ::operator delete(pHeader);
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
