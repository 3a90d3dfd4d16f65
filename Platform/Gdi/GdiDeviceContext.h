// A memory device context: the selected bitmap and font, the text colours, mode and alignment,
// and text output into the bitmap.
#pragma once

#include <string>

#include "Platform/Gdi/Gdi.h"
#include "Platform/Gdi/GdiObject.h"

class GdiBitmap;
class GdiFont;

class GdiDeviceContext : public GdiHandle {
public:
  GdiDeviceContext(GdiBitmap* pStockBitmap, GdiFont* pStockFont);
  ~GdiDeviceContext() override;

  // The object of the same kind selected before.
  GdiObject* Select(GdiBitmap* pBitmap);
  GdiObject* Select(GdiFont* pFont);

  COLORREF SetTextColor(COLORREF color) { return Exchange(m_textColor, color); }
  COLORREF SetBkColor(COLORREF color) { return Exchange(m_bkColor, color); }
  int SetBkMode(int nMode) { return Exchange(m_nBkMode, nMode); }
  UINT SetTextAlign(UINT nAlign) { return Exchange(m_nAlign, nAlign); }

  bool MeasureText(const std::string& strText, SIZE& size);
  // (x, y) is placed by the text alignment; pClip, when given, limits every pixel written.
  bool DrawText(int x, int y, const std::string& strText, const RECT* pClip, const RECT* pOpaqueBox);

private:
  template <class T>
  static T Exchange(T& field, T value) {
    const T old = field;
    field = value;
    return old;
  }
  // Selects pNew in place of what pSelected holds, which it gives back.
  template <class T>
  static GdiObject* Replace(T*& pSelected, T* pNew);
  RECT Clipped(const RECT& box, const RECT* pClip) const;
  void Fill(const RECT& box, COLORREF color);
  void Blend(int x, int y, BYTE byCoverage);

  GdiBitmap* m_pBitmap;
  GdiFont* m_pFont;
  COLORREF m_textColor = RGB(0, 0, 0);
  COLORREF m_bkColor = RGB(255, 255, 255);
  int m_nBkMode = OPAQUE;
  UINT m_nAlign = TA_LEFT | TA_TOP;
};
