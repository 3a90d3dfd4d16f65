#include "GameProgram/Common/XC_TextBlockHeap.h"

#include <cstring>
#include <new>

namespace {

size_t s_nLiveSlabCount = 0;

void* AllocateOwn(size_t nSize) {
  // A null slab before the block marks it as one of its own.
  auto* pHeader = static_cast<void**>(::operator new(sizeof(void*) + nSize, std::nothrow));
  if (!pHeader) return nullptr;
  *pHeader = nullptr;
  return pHeader + 1;
}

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
  if (!XD_UseSlabs || nSize > XD_SlabBlockMax) return AllocateOwn(nSize);
  auto* pNew = static_cast<XS_Slab*>(::operator new(XD_SlabSize, std::nothrow));
  if (!pNew) return nullptr;
  *pNew = {1, RoundUp(sizeof(XS_Slab))};
  ++s_nLiveSlabCount;
  if (s_pCurrentSlab) ReleaseSlab(s_pCurrentSlab);
  s_pCurrentSlab = pNew;
  return Allocate(nSize);
}

void XC_TextBlockHeap::ThrowNoMemory() { throw std::bad_alloc(); }

void XC_TextBlockHeap::Free(void* pBlock) noexcept {
  if (!pBlock) return;
  XS_Slab** pHeader = static_cast<XS_Slab**>(pBlock) - 1;
  if (*pHeader)
    ReleaseSlab(*pHeader);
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
