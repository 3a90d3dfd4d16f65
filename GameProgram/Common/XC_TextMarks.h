// Walks, in order, the bytes a line of the text format is read by: CR, LF, '=', '[', '}', '/' and
// NUL.  The text is classified sixty-four bytes at a time into a bit mask, so that finding the
// next mark costs a few bit operations instead of a search per mark, and no byte is looked at
// twice.  Nothing past the end is read.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

class XC_TextMarks {
public:
  // Walks [p, pEnd) from its start.
  void Start(char* p, char* pEnd) {
    m_pBlock = p;
    m_pEnd = pEnd;
    m_qwMarks = Classify(p, BlockSize());
  }
  // The next mark; pEnd after the last.
  char* Next() {
    while (!m_qwMarks) {
      if (BlockSize() < XD_BlockSize) return m_pEnd;
      m_pBlock += XD_BlockSize;
      m_qwMarks = Classify(m_pBlock, BlockSize());
    }
    char* p = m_pBlock + std::countr_zero(m_qwMarks);
    m_qwMarks &= m_qwMarks - 1;
    return p;
  }

private:
  static constexpr size_t XD_BlockSize = 64;

  size_t BlockSize() const {
    const size_t nLeft = static_cast<size_t>(m_pEnd - m_pBlock);
    return nLeft < XD_BlockSize ? nLeft : XD_BlockSize;
  }
  // A bit for every mark among the first nSize (at most 64) bytes.
  static uint64_t Classify(const char* p, size_t nSize);

  char* m_pBlock = nullptr;
  char* m_pEnd = nullptr;
  uint64_t m_qwMarks = 0;
};
