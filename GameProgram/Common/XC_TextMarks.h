// Finds, sixty-four bytes at a time, the bytes a line of the text format is read by: its line
// breaks (CR, LF) and its marks ('=', '[', '}', '/' and NUL).  The lines are then read from the bit
// masks, the three or four lines that sixty-four bytes of content hold sharing one look at their
// bytes: their ends and their few marks are taken from the masks at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

class XC_TextMarks {
public:
  static constexpr size_t XD_Width = 64;

  // Bit i stands for the byte at p + i.
  struct XS_Found {
    uint64_t qwBreaks;
    uint64_t qwMarks;
  };

  // Among the XD_Width bytes from p; past pEnd (when fewer are left) every place counts as a line
  // break and nothing else.
  [[gnu::always_inline]] static XS_Found Find(const char* p, const char* pEnd) {
    if (pEnd - p < static_cast<ptrdiff_t>(XD_Width)) [[unlikely]]
      return FindShort(p, static_cast<size_t>(pEnd - p));
    return FindWhole(p);
  }

private:
  // Inline, so that the masks stay in registers: a copy of them made just after they were written
  // one by one would wait on the writes.
  [[gnu::always_inline]] static XS_Found FindWhole(const char* p) {
    const XS_Found a = Find16(p), b = Find16(p + 16), c = Find16(p + 32), d = Find16(p + 48);
    return {a.qwBreaks | b.qwBreaks << 16 | c.qwBreaks << 32 | d.qwBreaks << 48,
            a.qwMarks | b.qwMarks << 16 | c.qwMarks << 32 | d.qwMarks << 48};
  }
  // The masks of sixteen bytes, in their low bits.
  [[gnu::always_inline]] static XS_Found Find16(const char* p) {
#ifdef __SSE2__
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto Is = [&bytes](char ch) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(ch)); };
    const __m128i breaks = _mm_or_si128(Is('\r'), Is('\n'));
    const __m128i marks =
        _mm_or_si128(_mm_or_si128(_mm_or_si128(Is('='), Is('[')), _mm_or_si128(Is('}'), Is('/'))), Is('\0'));
    const auto Mask = [](__m128i found) { return uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(found))}; };
    return {Mask(breaks), Mask(marks)};
#else
    XS_Found found{0, 0};
    for (size_t i = 0; i < 16; ++i) {
      const uint64_t qwBit = uint64_t{1} << i;
      if (p[i] == '\r' || p[i] == '\n') found.qwBreaks |= qwBit;
      if (p[i] == '=' || p[i] == '[' || p[i] == '}' || p[i] == '/' || p[i] == '\0') found.qwMarks |= qwBit;
    }
    return found;
#endif
  }
  // The bytes left are copied before line breaks, which stand for the places past the end.
  static XS_Found FindShort(const char* p, size_t nSize) {
    char szBytes[XD_Width];
    memset(szBytes, '\n', sizeof(szBytes));
    if (nSize) memcpy(szBytes, p, nSize);
    return FindWhole(szBytes);
  }
};
