// Bounds-checked reads of little- and big-endian numbers from a file held in memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/Win32/Win32Types.h"

class ImageBytes {
public:
  ImageBytes(const BYTE* pData, size_t uSize) : m_pData(pData), m_uSize(uSize) {}

  const BYTE* Data() const { return m_pData; }
  size_t Size() const { return m_uSize; }
  // Whether [offset, offset + count) lies inside the buffer.
  bool Has(uint64_t offset, uint64_t count) const { return offset <= m_uSize && count <= m_uSize - offset; }

  // Reads past the end give 0; callers check Has first where it matters.
  BYTE U8(size_t offset) const { return Has(offset, 1) ? m_pData[offset] : 0; }
  WORD U16(size_t offset) const { return static_cast<WORD>(U8(offset) | (U8(offset + 1) << 8)); }
  DWORD U32(size_t offset) const { return U16(offset) | (static_cast<DWORD>(U16(offset + 2)) << 16); }
  int32_t I32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }
  DWORD U32BigEndian(size_t offset) const {
    return (static_cast<DWORD>(U8(offset)) << 24) | (static_cast<DWORD>(U8(offset + 1)) << 16) |
           (static_cast<DWORD>(U8(offset + 2)) << 8) | U8(offset + 3);
  }

private:
  const BYTE* m_pData;
  size_t m_uSize;
};
