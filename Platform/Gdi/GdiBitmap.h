// A 32-bit DIB section: pixels the caller reads and writes directly, rows top-down or bottom-up;
// or a device-dependent bitmap of 1 or 32 bits per pixel, kept the same way.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Gdi/Gdi.h"
#include "Platform/Gdi/GdiObject.h"

class GdiBitmap : public GdiObject {
public:
  // Null for anything but an uncompressed 32-bit bitmap of sensible size.
  static GdiBitmap* Create(const BITMAPINFOHEADER& header);
  // Top-down; a 1-bit bitmap holds 0 (black) or 0xFFFFFF (white).  Null for another depth.
  static GdiBitmap* CreateDeviceDependent(int nWidth, int nHeight, int nBitsPixel);

  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  int BitsPixel() const { return m_nBitsPixel; }
  void* Bits() { return m_pixels.data(); }
  // The pixel at (x, y), y counted from the top whatever the row order.  (x, y) must lie inside.
  uint32_t& At(int x, int y) {
    const int nRow = m_bTopDown ? y : m_nHeight - 1 - y;
    return m_pixels[static_cast<size_t>(nRow) * static_cast<size_t>(m_nWidth) + static_cast<size_t>(x)];
  }

private:
  GdiBitmap(int nWidth, int nHeight, bool bTopDown, int nBitsPixel);

  int m_nWidth;
  int m_nHeight;
  bool m_bTopDown;
  int m_nBitsPixel;
  std::vector<uint32_t> m_pixels;  // 0x00RRGGBB each
};
