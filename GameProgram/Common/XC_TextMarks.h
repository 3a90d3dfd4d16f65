// The bytes a line of the text format is read by, found for a window of the text sixty-four bytes
// at a time into bit masks: the line breaks (CR, LF), the '=' and where a line's text ends early
// (a NUL or a comment's "//").  A line is then read from the masks a word at a time, not a byte at
// a time, and no byte is classified twice.  Nothing past the text's end is read.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class XC_TextMarks {
public:
  // A bit per byte of the sixty-four from a place on.
  struct XS_View {
    uint64_t qwBreaks;
    uint64_t qwEquals;
    uint64_t qwTextEnds;
  };

  // Classifies the text from p on, up to pEnd or the window's size, whichever comes first; at
  // least nAtLeast bytes when the text has them (for a line longer than a window).
  void Start(char* p, char* pEnd, size_t nAtLeast = 0);
  // The end of the classified window: every find stops there.
  char* Limit() const { return m_pLimit; }
  // The kinds of the sixty-four bytes from p (at most Limit()) on; none past Limit().
  XS_View ViewFrom(const char* p) const {
    const size_t nAt = static_cast<size_t>(p - m_pBase);
    const XS_View& low = m_Blocks[nAt / XD_BlockSize];
    const XS_View& high = m_Blocks[nAt / XD_BlockSize + 1];
    const unsigned nShift = nAt % XD_BlockSize;
    const auto Join = [nShift](uint64_t qwLow, uint64_t qwHigh) {
      return nShift ? (qwLow >> nShift) | (qwHigh << (XD_BlockSize - nShift)) : qwLow;
    };
    return {Join(low.qwBreaks, high.qwBreaks), Join(low.qwEquals, high.qwEquals),
            Join(low.qwTextEnds, high.qwTextEnds)};
  }
  // The first byte from p on that is not a line break; Limit() when there is none.
  char* SkipBreaks(char* p) const { return Find<true>(&XS_View::qwBreaks, p, m_pLimit); }
  // The first line break from p on; Limit() when there is none.
  char* FindBreak(char* p) const { return Find<false>(&XS_View::qwBreaks, p, m_pLimit); }
  // The first '=' in [p, pEnd) (pEnd at most Limit()); pEnd when there is none.
  char* FindEqual(char* p, char* pEnd) const { return Find<false>(&XS_View::qwEquals, p, pEnd); }
  // The first NUL or comment's "//" in [p, pEnd); pEnd when there is none.
  char* FindTextEnd(char* p, char* pEnd) const { return Find<false>(&XS_View::qwTextEnds, p, pEnd); }

private:
  static constexpr size_t XD_BlockSize = 64;

  // The first byte in [p, pEnd) whose bit in the mask is set (or clear, for bClear).
  template <bool bClear>
  char* Find(uint64_t XS_View::*pMask, char* p, char* pEnd) const {
    size_t nAt = static_cast<size_t>(p - m_pBase);
    const size_t nEnd = static_cast<size_t>(pEnd - m_pBase);
    while (nAt < nEnd) {
      const uint64_t qwBits = m_Blocks[nAt / XD_BlockSize].*pMask;
      const uint64_t qwAhead = (bClear ? ~qwBits : qwBits) >> (nAt % XD_BlockSize);
      if (qwAhead) {
        nAt += static_cast<size_t>(std::countr_zero(qwAhead));
        break;
      }
      nAt = (nAt / XD_BlockSize + 1) * XD_BlockSize;
    }
    return m_pBase + (nAt < nEnd ? nAt : nEnd);
  }
  // The kinds of the 64 bytes at p; the '/' among them in *pqwSlashes.
  static XS_View Classify(const char* p, uint64_t* pqwSlashes);

  char* m_pBase = nullptr;
  char* m_pLimit = nullptr;
  // The window's blocks and two more of no kind, so that a view from the limit on reads nothing.
  std::vector<XS_View> m_Blocks = std::vector<XS_View>(2);
};
