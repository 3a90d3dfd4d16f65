// Under AddressSanitizer the blocks carved from slabs are checked as blocks of their own would be:
// a freed block, the bytes past a block and a slab's uncarved space are poisoned, a block freed twice
// is reported, and so is a free of what never was a block.
#include <gtest/gtest.h>

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <vector>

#include "GameProgram/Common/AddressSanitizer.h"
#include "GameProgram/Common/XC_TextBlockHeap.h"

#if XD_ADDRESS_SANITIZED
namespace {

// The bytes of the block the checker lets a program use.
size_t UsableBytes(void* pBlock) {
  const void* pPoison = __asan_region_is_poisoned(pBlock, 4096);
  return pPoison ? static_cast<const char*>(pPoison) - static_cast<const char*>(pBlock) : 4096;
}

// Blocks of the most a slab block holds, up to and with the first carved from a new slab (the last).
std::vector<void*> CarveToANewSlab() {
  std::vector<void*> Blocks = {XC_TextBlockHeap::Allocate(1024)};
  for (;;) {
    Blocks.push_back(XC_TextBlockHeap::Allocate(1024));
    if (static_cast<char*>(Blocks.back()) != static_cast<char*>(Blocks[Blocks.size() - 2]) + 1024 + sizeof(void*)) return Blocks;
  }
}

// A freed block whose slab went back to the heap with it (the checker then reports a use of the
// block as a use of freed heap memory).
char* FreedWithItsSlab() {
  std::vector<void*> Blocks = CarveToANewSlab();
  char* pFreed = XC_TextBlockHeap::CopyText("freed", 5);
  // The rest of its slab carved, and freed before it.
  for (void* pBlock : CarveToANewSlab()) Blocks.push_back(pBlock);
  for (void* pBlock : Blocks) XC_TextBlockHeap::Free(pBlock);
  XC_TextBlockHeap::Free(pFreed);
  return pFreed;
}

// Its slab lives on as the one new blocks are carved from.
char* FreedInItsSlab() {
  char* pFreed = XC_TextBlockHeap::CopyText("freed", 5);
  XC_TextBlockHeap::Free(pFreed);
  return pFreed;
}

// Over the most a slab block holds: a heap allocation of its own.
char* FreedOfItsOwn() {
  auto* pFreed = static_cast<char*>(XC_TextBlockHeap::Allocate(1025));
  XC_TextBlockHeap::Free(pFreed);
  return pFreed;
}

void Read(char* pBlock) { static_cast<void>(*static_cast<volatile char*>(pBlock)); }
void FreeAgain(char* pBlock) { XC_TextBlockHeap::Free(pBlock); }

// Frees of pointers that never were blocks.  The words before them are what a block's header
// holds: a null slab (a block of its own, outside the checker) or the slab new blocks are carved
// from.  The global's is its first word, where the checker's lookup finds the variable to begin.
void* CurrentSlab() {
  void* pSlab = nullptr;
  __asan_locate_address(XC_TextBlockHeap::Allocate(8), nullptr, 0, &pSlab, nullptr);
  return pSlab;
}

void FreeASmallBlocksMiddle() {
  auto* pBlock = static_cast<void**>(XC_TextBlockHeap::Allocate(32));
  std::fill_n(pBlock, 4, nullptr);
  XC_TextBlockHeap::Free(pBlock + 2);
}

void FreeALargeBlocksMiddle() {
  auto* pBlock = static_cast<void**>(XC_TextBlockHeap::Allocate(4096));
  std::fill_n(pBlock, 4, CurrentSlab());
  XC_TextBlockHeap::Free(pBlock + 2);
}

void FreeAStackAddress() {
  void* Words[3] = {nullptr, CurrentSlab(), nullptr};
  XC_TextBlockHeap::Free(&Words[2]);
}

void FreeATextsMiddle() { XC_TextBlockHeap::Free(XC_TextBlockHeap::CopyText("[Sys]", 5) + 1); }

void* s_GlobalWords[2] = {nullptr, nullptr};
void FreeAGlobalAddress() { XC_TextBlockHeap::Free(&s_GlobalWords[1]); }

}  // namespace

TEST(XC_TextBlockHeap, UnderTheCheckerOnlyTheLiveBlocksOfASlabCanBeUsed) {
  const size_t nSlabs = XC_TextBlockHeap::GetLiveSlabCount();
  const std::vector<size_t> Sizes = {1, 7, 8, 13, 24, 1024, 0, 5};
  // More than a slab holds.
  std::vector<void*> Blocks;
  for (int nRound = 0; nRound < 64; ++nRound) {
    for (const size_t nSize : Sizes) {
      Blocks.push_back(XC_TextBlockHeap::Allocate(nSize));
      ASSERT_EQ(UsableBytes(Blocks.back()), nSize) << "a block of " << nSize;
    }
  }
  EXPECT_GT(XC_TextBlockHeap::GetLiveSlabCount(), nSlabs) << "the blocks come from slabs";
  // Every second block freed: the others stay whole.
  for (size_t i = 0; i < Blocks.size(); i += 2) XC_TextBlockHeap::Free(Blocks[i]);
  for (size_t i = 0; i < Blocks.size(); ++i) {
    ASSERT_EQ(UsableBytes(Blocks[i]), i % 2 ? Sizes[i % Sizes.size()] : 0) << "block " << i;
  }
  for (size_t i = 1; i < Blocks.size(); i += 2) XC_TextBlockHeap::Free(Blocks[i]);
}

TEST(XC_TextBlockHeapDeathTest, AUseOrASecondFreeOfAFreedBlockIsReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* szName;
    char* (*Freed)();
    void (*Use)(char*);
    const char* szReport;
  } kCases[] = {
      {"a read", FreedInItsSlab, Read, "use-after-poison"},
      {"a second free", FreedInItsSlab, FreeAgain, "a block freed twice.*use-after-poison"},
      {"a second free after the slab's", FreedWithItsSlab, FreeAgain, "a block freed twice.*heap-use-after-free"},
      {"a second free of a block of its own", FreedOfItsOwn, FreeAgain, "attempting double-free"},
  };
  for (const auto& Case : kCases) {
    SCOPED_TRACE(Case.szName);
    EXPECT_DEATH(Case.Use(Case.Freed()), Case.szReport);
  }
}

TEST(XC_TextBlockHeapDeathTest, AFreeOfWhatNeverWasABlockIsReportedByTheCheckersDelete) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* szName;
    void (*Free)();
  } kCases[] = {
      {"a small block's middle", FreeASmallBlocksMiddle}, {"a large block's middle", FreeALargeBlocksMiddle},
      {"a text's middle, unaligned", FreeATextsMiddle},   {"a stack address", FreeAStackAddress},
      {"a global address", FreeAGlobalAddress},
  };
  for (const auto& Case : kCases) {
    SCOPED_TRACE(Case.szName);
    EXPECT_DEATH(Case.Free(),
                 "a free of what is not a block.*attempting free on address which was not malloc\\(\\)-ed");
  }
}
#endif
