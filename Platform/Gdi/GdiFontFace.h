// One FreeType face opened at one size, giving GDI-style metrics and glyph coverage.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <vector>

#include "Platform/Gdi/GdiFontMatcher.h"
#include "Platform/Win32/Win32Types.h"

// A rendered glyph: coverage 0..255, nWidth x nRows, placed nLeft to the right of the pen and
// its top row nTop above the baseline.
struct GdiGlyph {
  int nLeft = 0;
  int nTop = 0;
  int nWidth = 0;
  int nRows = 0;
  int nAdvance = 0;
  std::vector<BYTE> coverage;
};

class GdiFontFace {
public:
  // lHeight as LOGFONT's lfHeight: > 0 the cell height, < 0 the em height.  Null when the face
  // cannot be opened.  bMono draws 1-bit glyphs.
  static std::unique_ptr<GdiFontFace> Open(const GdiFontMatch& match, LONG lHeight, bool bMono);
  ~GdiFontFace();
  GdiFontFace(const GdiFontFace&) = delete;
  GdiFontFace& operator=(const GdiFontFace&) = delete;

  const GdiFontMatch& Match() const { return m_match; }
  int EmPixels() const { return m_nEmPixels; }
  int Ascent() const { return m_nAscent; }
  int Descent() const { return m_nDescent; }
  bool HasChar(char32_t ch) const { return FT_Get_Char_Index(m_pFace, ch) != 0; }
  // Advance only, or the whole glyph with bRender.  A character the face lacks gives its
  // missing-glyph shape.
  bool Load(char32_t ch, bool bRender, GdiGlyph& glyph);

private:
  GdiFontFace(FT_Face pFace, const GdiFontMatch& match, bool bMono);
  bool SetSize(LONG lHeight);
  void CopyCoverage(const FT_Bitmap& bitmap, GdiGlyph& glyph) const;

  FT_Face m_pFace;
  GdiFontMatch m_match;
  bool m_bMono;
  int m_nEmPixels = 0;
  int m_nAscent = 0;
  int m_nDescent = 0;
};
