/*
 * Makes bitmaps whose pixels sit in a zero-filled vector of one 32-bit word each, whatever the
 * stated depth. Create checks a DIB header and CreateDeviceDependent a requested size and depth.
 * Both refuse empty or oversized areas before the private constructor allocates.
 */
#include "Platform/Gdi/GdiBitmap.h"

namespace {

// Larger bitmaps are refused rather than allocated (a texture never needs more).
constexpr int64_t kMaxBitmapPixels = 16384LL * 16384LL;

}  // namespace

GdiBitmap::GdiBitmap(int nWidth, int nHeight, bool bTopDown, int nBitsPixel)
    : m_nWidth(nWidth),
      m_nHeight(nHeight),
      m_bTopDown(bTopDown),
      m_nBitsPixel(nBitsPixel),
      m_pixels(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight), 0u) {}

GdiBitmap* GdiBitmap::Create(const BITMAPINFOHEADER& header) {
  if (header.biBitCount != 32 || header.biCompression != BI_RGB || header.biPlanes != 1) return nullptr;
  const int64_t nWidth = header.biWidth;
  // A negative biHeight marks top-down rows. Negating in 64 bits keeps INT32_MIN from overflowing,
  // and -480 gives a height of 480 with bTopDown set.
  const int64_t nHeight = header.biHeight < 0 ? -static_cast<int64_t>(header.biHeight) : header.biHeight;
  // The product is taken in 64 bits, so a width and height that would overflow int are refused
  // rather than wrapping.
  if (nWidth <= 0 || nHeight <= 0 || nWidth * nHeight > kMaxBitmapPixels) return nullptr;
  return new GdiBitmap(static_cast<int>(nWidth), static_cast<int>(nHeight), header.biHeight < 0, 32);
}

GdiBitmap* GdiBitmap::CreateDeviceDependent(int nWidth, int nHeight, int nBitsPixel) {
  if ((nBitsPixel != 1 && nBitsPixel != 32) || nWidth <= 0 || nHeight <= 0 ||
      static_cast<int64_t>(nWidth) * nHeight > kMaxBitmapPixels) {
    return nullptr;
  }
  return new GdiBitmap(nWidth, nHeight, true, nBitsPixel);
}
