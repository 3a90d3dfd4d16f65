// Finds, sixteen bytes at a time, the bytes a line of the text format is read by: its line breaks
// (CR, LF) and its marks ('=', '[', '}', '/' and NUL).  A line is then read from two bit masks,
// its end and its few marks taken at once, instead of looking at its bytes one by one.
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

class XC_TextMarks {
public:
  static constexpr size_t XD_Width = 16;

  // Bit i stands for the byte at p + i.
  struct XS_Found {
    uint32_t dwBreaks;
    uint32_t dwMarks;
  };

  // Among the XD_Width bytes from p; past pEnd (when fewer are left) every place counts as a line
  // break and nothing there is read.
  static XS_Found Find(const char* p, const char* pEnd) {
    if (pEnd - p < static_cast<ptrdiff_t>(XD_Width)) [[unlikely]]
      return FindShort(p, static_cast<size_t>(pEnd - p));
    return FindWhole(p);
  }

private:
  static XS_Found FindWhole(const char* p) {
#ifdef __SSE2__
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto Is = [&bytes](char ch) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(ch)); };
    const __m128i breaks = _mm_or_si128(Is('\r'), Is('\n'));
    const __m128i marks =
        _mm_or_si128(_mm_or_si128(_mm_or_si128(Is('='), Is('[')), _mm_or_si128(Is('}'), Is('/'))), Is('\0'));
    return {static_cast<uint32_t>(_mm_movemask_epi8(breaks)), static_cast<uint32_t>(_mm_movemask_epi8(marks))};
#else
    XS_Found found{0, 0};
    for (size_t i = 0; i < XD_Width; ++i) Add(&found, p[i], i);
    return found;
#endif
  }
  static XS_Found FindShort(const char* p, size_t nSize) {
    XS_Found found{~0u << nSize, 0};
    for (size_t i = 0; i < nSize; ++i) Add(&found, p[i], i);
    return found;
  }
  static void Add(XS_Found* pFound, char ch, size_t i) {
    if (ch == '\r' || ch == '\n') pFound->dwBreaks |= 1u << i;
    if (ch == '=' || ch == '[' || ch == '}' || ch == '/' || ch == '\0') pFound->dwMarks |= 1u << i;
  }
};
