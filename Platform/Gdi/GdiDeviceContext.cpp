/*
 * Draws Big5 text into the selected bitmap with the selected font. MeasureText sums the font's
 * per-character advances. DrawText places the text by the alignment flags, may fill an opaque box
 * and the text cell with the background colour, then blends each glyph's coverage into pixels
 * inside the bitmap and clip. Selection raises the new object's count before releasing the old
 * one, so an object deleted while selected lives until the context lets go of it.
 */
#include "Platform/Gdi/GdiDeviceContext.h"

#include <algorithm>
#include <cstdlib>

#include "Platform/Gdi/GdiBitmap.h"
#include "Platform/Gdi/GdiFont.h"

namespace {

// GDI's coordinate space: 27 bits with sign.
constexpr int kMaxCoordinate = 1 << 27;

// A COLORREF (0x00BBGGRR) as a DIB pixel (0x00RRGGBB).
uint32_t PixelOf(COLORREF color) {
  // For example RGB(255, 0, 0), stored as 0x000000FF, becomes 0x00FF0000.
  return (static_cast<uint32_t>(GetRValue(color)) << 16) | (static_cast<uint32_t>(GetGValue(color)) << 8) |
         GetBValue(color);
}

uint32_t Mix(uint32_t nUnder, uint32_t nOver, BYTE byCoverage) {
  uint32_t nResult = 0;
  for (int nShift = 0; nShift <= 16; nShift += 8) {
    const int nFrom = static_cast<int>((nUnder >> nShift) & 0xFF);
    const int nTo = static_cast<int>((nOver >> nShift) & 0xFF);
    // This is a rounded linear step per channel, rounding away from nFrom. For example 0 toward
    // 255 at coverage 128 gives (32640 + 127) / 255 = 128. Coverage 255 always lands on nTo and
    // coverage 0 on nFrom.
    const int nValue = nFrom + ((nTo - nFrom) * byCoverage + (nTo >= nFrom ? 127 : -127)) / 255;
    nResult |= static_cast<uint32_t>(nValue) << nShift;
  }
  return nResult;
}

}  // namespace

GdiDeviceContext::GdiDeviceContext(GdiBitmap* pStockBitmap, GdiFont* pStockFont)
    : m_pBitmap(pStockBitmap), m_pFont(pStockFont) {
  // The stock objects count as selected from the start, so the destructor's Unselect calls stay
  // balanced.
  GdiObject::Select(m_pBitmap);
  GdiObject::Select(m_pFont);
}

GdiDeviceContext::~GdiDeviceContext() {
  GdiObject::Unselect(m_pBitmap);
  GdiObject::Unselect(m_pFont);
}

GdiObject* GdiDeviceContext::Select(GdiBitmap* pBitmap) { return Replace(m_pBitmap, pBitmap); }

GdiObject* GdiDeviceContext::Select(GdiFont* pFont) { return Replace(m_pFont, pFont); }

template <class T>
GdiObject* GdiDeviceContext::Replace(T*& pSelected, T* pNew) {
  T* pOld = pSelected;
  // Selecting the new object before unselecting the old keeps an object reselected into its own
  // slot alive even when it is marked deleted.
  GdiObject::Select(pNew);
  pSelected = pNew;
  GdiObject::Unselect(pOld);
  return pOld;
}

bool GdiDeviceContext::MeasureText(const std::string& strText, SIZE& size) {
  if (!m_pFont) return false;
  int64_t nWidth = 0;
  for (char32_t ch : GdiFont::Characters(strText.data(), strText.size())) nWidth += m_pFont->Advance(ch);
  // The sum is kept in 64 bits and capped at the coordinate limit, so a long text cannot overflow
  // LONG.
  size.cx = static_cast<LONG>(std::min<int64_t>(nWidth, kMaxCoordinate));
  size.cy = m_pFont->Height();
  return true;
}

RECT GdiDeviceContext::Clipped(const RECT& box, const RECT* pClip) const {
  // m_pBitmap must be set. The result may be empty (left >= right), in which case Fill's loops
  // simply do nothing.
  RECT result = {std::max<LONG>(box.left, 0), std::max<LONG>(box.top, 0), std::min<LONG>(box.right, m_pBitmap->Width()),
                 std::min<LONG>(box.bottom, m_pBitmap->Height())};
  if (pClip) {
    result.left = std::max(result.left, pClip->left);
    result.top = std::max(result.top, pClip->top);
    result.right = std::min(result.right, pClip->right);
    result.bottom = std::min(result.bottom, pClip->bottom);
  }
  return result;
}

void GdiDeviceContext::Fill(const RECT& box, COLORREF color) {
  for (LONG y = box.top; y < box.bottom; ++y) {
    for (LONG x = box.left; x < box.right; ++x) m_pBitmap->At(x, y) = PixelOf(color);
  }
}

void GdiDeviceContext::Blend(int x, int y, BYTE byCoverage) {
  uint32_t& nPixel = m_pBitmap->At(x, y);
  nPixel = Mix(nPixel, PixelOf(m_textColor), byCoverage);
}

bool GdiDeviceContext::DrawText(int x, int y, const std::string& strText, const RECT* pClip, const RECT* pOpaqueBox) {
  SIZE size;
  // Bounding x and y to 2^27, with the width capped the same way, keeps the alignment arithmetic
  // below within int.
  if (!m_pBitmap || std::abs(x) > kMaxCoordinate || std::abs(y) > kMaxCoordinate || !MeasureText(strText, size)) {
    return false;
  }
  // Masking with TA_CENTER and TA_BASELINE picks the horizontal and vertical flag groups. For
  // example TA_CENTER at x = 100 with a width of 40 gives nLeft = 80.
  const UINT nHorizontal = m_nAlign & TA_CENTER;
  const UINT nVertical = m_nAlign & TA_BASELINE;
  const int nLeft = nHorizontal == TA_RIGHT ? x - size.cx : nHorizontal == TA_CENTER ? x - size.cx / 2 : x;
  const int nTop = nVertical == TA_BOTTOM ? y - size.cy : nVertical == TA_BASELINE ? y - m_pFont->Ascent() : y;
  // The backgrounds are filled before any glyph, so the glyphs blend over them.
  if (pOpaqueBox) Fill(Clipped(*pOpaqueBox, pClip), m_bkColor);
  if (m_nBkMode == OPAQUE) Fill(Clipped(RECT{nLeft, nTop, nLeft + size.cx, nTop + size.cy}, pClip), m_bkColor);

  // This area is the only bound on the glyph pixels, since At does no range check.
  const RECT area = Clipped(RECT{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, pClip);
  int nPen = nLeft;
  const int nBaseline = nTop + m_pFont->Ascent();
  for (char32_t ch : GdiFont::Characters(strText.data(), strText.size())) {
    // The extra cell height leaves room for a glyph drawn left of its pen position.
    if (nPen > area.right + size.cy) break;  // nothing further can show
    GdiGlyph glyph;
    // A failed render returns with the earlier glyphs and backgrounds already drawn.
    if (!m_pFont->Render(ch, glyph)) return false;
    for (int row = 0; row < glyph.nRows; ++row) {
      // Row 0 of a glyph lies nTop pixels above the baseline.
      const int nY = nBaseline - glyph.nTop + row;
      for (int col = 0; col < glyph.nWidth; ++col) {
        const int nX = nPen + glyph.nLeft + col;
        const BYTE byCoverage = glyph.coverage[static_cast<size_t>(row * glyph.nWidth + col)];
        if (byCoverage && nX >= area.left && nX < area.right && nY >= area.top && nY < area.bottom) {
          Blend(nX, nY, byCoverage);
        }
      }
    }
    nPen += glyph.nAdvance;
  }
  return true;
}
