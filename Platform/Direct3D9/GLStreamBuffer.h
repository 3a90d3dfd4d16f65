// A GL buffer that vertices and indices given from memory (the ...UP draws) are streamed into:
// each push takes the next free range without waiting for draws that still read earlier ones,
// and a full buffer is orphaned and started again.
#pragma once

#include <cstddef>

class GLStreamBuffer {
public:
  GLStreamBuffer(unsigned int nTarget, size_t uSize) : m_nTarget(nTarget), m_uSize(uSize) {}
  // Needs the context the buffer was made in.
  ~GLStreamBuffer();
  GLStreamBuffer(const GLStreamBuffer&) = delete;
  GLStreamBuffer& operator=(const GLStreamBuffer&) = delete;

  // Copies the bytes to an offset that is a multiple of uAlignment and leaves the buffer bound;
  // returns the offset.
  size_t Push(const void* pData, size_t uBytes, size_t uAlignment);
  unsigned int Name() const { return m_nBuffer; }

private:
  unsigned int m_nTarget;
  size_t m_uSize;
  size_t m_uUsed = 0;
  unsigned int m_nBuffer = 0;
};
