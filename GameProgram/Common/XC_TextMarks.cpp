#include "GameProgram/Common/XC_TextMarks.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Small enough that a window's text is still in the cache when its lines are read.
constexpr size_t XD_WindowSize = 16 * 1024;

}  // namespace

void XC_TextMarks::Start(char* p, char* pEnd, size_t nAtLeast) {
  const size_t nSize = std::min(static_cast<size_t>(pEnd - p), std::max(XD_WindowSize, nAtLeast));
  const size_t nWhole = nSize / XD_BlockSize;
  const size_t nBlocks = (nSize + XD_BlockSize - 1) / XD_BlockSize;
  m_Blocks.resize(std::max(m_Blocks.size(), nBlocks + 2));
  m_pBase = p;
  m_pLimit = p + nSize;
  uint64_t qwSlashes = 0;
  for (size_t i = 0; i < nBlocks; ++i) {
    // The last bytes are classified among blanks, which are of no kind.
    char szTail[XD_BlockSize];
    const char* pBlock = p + i * XD_BlockSize;
    if (i == nWhole) {
      memset(szTail, ' ', sizeof(szTail));
      memcpy(szTail, pBlock, nSize % XD_BlockSize);
      pBlock = szTail;
    }
    const uint64_t qwLastSlash = qwSlashes >> (XD_BlockSize - 1);
    m_Blocks[i] = Classify(pBlock, &qwSlashes);
    // A "//" across the edge ends the text at the block before's last byte.
    if (i > 0 && qwLastSlash && (qwSlashes & 1)) m_Blocks[i - 1].qwTextEnds |= uint64_t{1} << (XD_BlockSize - 1);
  }
  m_Blocks[nBlocks] = m_Blocks[nBlocks + 1] = XS_View{0, 0, 0};
}

XC_TextMarks::XS_View XC_TextMarks::Classify(const char* p, uint64_t* pqwSlashes) {
  XS_View view{0, 0, 0};
  uint64_t qwSlashes = 0;
  uint64_t qwNuls = 0;
#ifdef __SSE2__
  for (size_t i = 0; i < XD_BlockSize; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const auto Is = [&bytes](char ch) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(ch)); };
    const auto Bits = [i](__m128i found) {
      return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(found))) << i;
    };
    view.qwBreaks |= Bits(_mm_or_si128(Is('\r'), Is('\n')));
    view.qwEquals |= Bits(Is('='));
    qwSlashes |= Bits(Is('/'));
    qwNuls |= Bits(Is('\0'));
  }
#else
  for (size_t i = 0; i < XD_BlockSize; ++i) {
    const uint64_t qwBit = uint64_t{1} << i;
    if (p[i] == '\r' || p[i] == '\n') view.qwBreaks |= qwBit;
    if (p[i] == '=') view.qwEquals |= qwBit;
    if (p[i] == '/') qwSlashes |= qwBit;
    if (p[i] == '\0') qwNuls |= qwBit;
  }
#endif
  view.qwTextEnds = qwNuls | (qwSlashes & (qwSlashes >> 1));
  *pqwSlashes = qwSlashes;
  return view;
}
