// The layer's GDI objects behind HBITMAP and HDC handles.
#pragma once

#include <vector>

#include "Platform/HandleObject.h"

// Pixels top-down as 0x00RRGGBB; a 1-bit bitmap holds 0 or 0xFFFFFF.
class GdiBitmap : public HandleObject {
public:
  GdiBitmap(int nWidth, int nHeight, int nBitsPixel)
      : m_nWidth(nWidth), m_nHeight(nHeight), m_nBitsPixel(nBitsPixel),
        m_Pixels(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight), 0) {}

  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  int BitsPixel() const { return m_nBitsPixel; }
  DWORD Pixel(int x, int y) const { return m_Pixels[Index(x, y)]; }
  void SetPixel(int x, int y, DWORD dwColor) { m_Pixels[Index(x, y)] = dwColor; }
  GdiBitmap* Copy() const { return new GdiBitmap(*this); }

private:
  GdiBitmap(const GdiBitmap&) = default;
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(m_nWidth) + x; }

  int m_nWidth;
  int m_nHeight;
  int m_nBitsPixel;
  std::vector<DWORD> m_Pixels;
};

class GdiDC : public HandleObject {};
