/*
 * Sets bit i of a mask for each byte p + i that is CR, LF, '=', '[', '}', '/' or NUL, over up to
 * sixty-four bytes; with SSE2, whole sixteen-byte groups are compared at once, and a lookup table
 * takes the bytes left over.
 */
#include "GameProgram/Common/XC_TextMarks.h"

#include <array>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr std::array<bool, 256> MarkTable() {
  std::array<bool, 256> table{};
  for (const char ch : {'\r', '\n', '=', '[', '}', '/', '\0'}) table[static_cast<unsigned char>(ch)] = true;
  return table;
}

constexpr std::array<bool, 256> XD_IsMark = MarkTable();

#ifdef __SSE2__
// The marks among sixteen bytes, a bit each.
uint64_t ClassifySixteen(const char* p) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const auto Is = [&bytes](char ch) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(ch)); };
  const __m128i breaks = _mm_or_si128(Is('\r'), Is('\n'));
  const __m128i marks = _mm_or_si128(_mm_or_si128(Is('='), Is('[')), _mm_or_si128(Is('}'), Is('/')));
  const __m128i found = _mm_or_si128(_mm_or_si128(breaks, marks), Is('\0'));
  // The movemask puts one bit per byte in its low sixteen bits, so the caller's shift places each
  // group's bits side by side.
  return static_cast<uint16_t>(_mm_movemask_epi8(found));
}
#endif

}  // namespace

uint64_t XC_TextMarks::Classify(const char* p, size_t nSize) {
  uint64_t qwMarks = 0;
  size_t i = 0;
#ifdef __SSE2__
  // For nSize 40, two groups fill bits 0 to 31, and the table loop below fills bits 32 to 39.
  for (; i + 16 <= nSize; i += 16) qwMarks |= ClassifySixteen(p + i) << i;
#endif
  for (; i < nSize; ++i) qwMarks |= static_cast<uint64_t>(XD_IsMark[static_cast<unsigned char>(p[i])]) << i;
  return qwMarks;
}
