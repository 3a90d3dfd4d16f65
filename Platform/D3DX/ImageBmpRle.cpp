#include "Platform/D3DX/ImageBmpRle.h"

namespace {

// Walks one stream, writing indices at the current position.
class RleStream {
public:
  RleStream(const ImageBytes& bytes, size_t uOffset, size_t uSize, UINT width, UINT height, UINT bitCount,
            std::vector<BYTE>& indices)
      : m_Bytes(bytes), m_uPos(uOffset), m_uEnd(uOffset + uSize), m_Width(width), m_Height(height),
        m_BitCount(bitCount), m_Indices(indices) {}

  bool Expand() {
    while (Left() >= 2) {
      const BYTE count = Next();
      const BYTE code = Next();
      if (count > 0) {
        if (!Run(count, code)) return false;
      } else if (code == 1) {
        return true;  // end of bitmap
      } else if (!Escape(code)) {
        return false;
      }
    }
    return false;  // cut before the end of the bitmap
  }

private:
  size_t Left() const { return m_uEnd - m_uPos; }
  BYTE Next() { return m_Bytes.U8(m_uPos++); }

  // Whether count pixels still fit on the current row inside the image.
  bool Fits(UINT count) const { return m_Y < m_Height && count <= m_Width - m_X; }

  // The i-th index of a run from its byte: the byte itself, or its high then its low half.
  BYTE IndexOf(BYTE value, UINT i) const {
    if (m_BitCount == 8) return value;
    return static_cast<BYTE>(i % 2 == 0 ? value >> 4 : value & 0x0F);
  }

  void Put(BYTE index) { m_Indices[static_cast<size_t>(m_Y) * m_Width + m_X++] = index; }

  // An encoded run: one index repeated, or two 4-bit indices in turn.
  bool Run(UINT count, BYTE value) {
    if (!Fits(count)) return false;
    for (UINT i = 0; i < count; ++i) Put(IndexOf(value, i));
    return true;
  }

  bool Escape(BYTE code) {
    if (code == 0) return NewLine();
    if (code == 2) return Delta();
    return Literal(code);
  }

  bool NewLine() {
    if (m_Y >= m_Height) return false;
    m_X = 0;
    ++m_Y;
    return true;
  }

  bool Delta() {
    if (Left() < 2) return false;
    const UINT dx = Next();
    const UINT dy = Next();
    if (dx > m_Width - m_X || dy > m_Height - m_Y) return false;
    m_X += dx;
    m_Y += dy;
    return true;
  }

  // count indices as stored, padded to a whole number of 16-bit words.
  bool Literal(UINT count) {
    const size_t dataBytes = m_BitCount == 8 ? count : (count + 1) / 2;
    const size_t paddedBytes = (dataBytes + 1) / 2 * 2;
    if (!Fits(count) || Left() < paddedBytes) return false;
    const size_t start = m_uPos;
    for (UINT i = 0; i < count; ++i) Put(IndexOf(m_Bytes.U8(start + (m_BitCount == 8 ? i : i / 2)), i));
    m_uPos = start + paddedBytes;
    return true;
  }

  const ImageBytes& m_Bytes;
  size_t m_uPos;
  const size_t m_uEnd;
  const UINT m_Width;
  const UINT m_Height;
  const UINT m_BitCount;
  std::vector<BYTE>& m_Indices;
  UINT m_X = 0;
  UINT m_Y = 0;
};

}  // namespace

bool ImageBmpRle::Expand(const ImageBytes& bytes, size_t uOffset, size_t uSize, UINT width, UINT height,
                         UINT bitCount, std::vector<BYTE>& indices) {
  if (!bytes.Has(uOffset, uSize) || (bitCount != 8 && bitCount != 4)) return false;
  indices.assign(static_cast<size_t>(width) * height, 0);
  return RleStream(bytes, uOffset, uSize, width, height, bitCount, indices).Expand();
}
