/*
 * Wraps one FreeType face at one pixel size. Open creates the face from a fontconfig match and
 * sizes it. SetSize turns a LOGFONT-style height into em pixels, ascent and descent, picking the
 * nearest strike for bitmap faces. Load reads one glyph's advance and, when asked, renders it and
 * copies its 1-bit or 8-bit bitmap as 0..255 coverage. Every face shares one FreeType library.
 */
#include "Platform/Gdi/GdiFontFace.h"

#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdlib>
#include <mutex>

namespace {

// A cell height for lfHeight 0, as GDI's default font.
constexpr LONG kDefaultCellHeight = 16;
// Heights beyond this are no text a program draws.
constexpr LONG kMaxCellHeight = 4096;

FT_Library Library() {
  // Kept for the whole run, like the faces that may outlive any one font.
  static FT_Library pLibrary = [] {
    FT_Library pNew = nullptr;
    // If initialisation fails the library stays null and Open refuses every face.
    return FT_Init_FreeType(&pNew) == 0 ? pNew : nullptr;
  }();
  return pLibrary;
}

}  // namespace

std::unique_ptr<GdiFontFace> GdiFontFace::Open(const GdiFontMatch& match, LONG lHeight, bool bMono) {
  if (!Library() || std::labs(lHeight) > kMaxCellHeight) return nullptr;
  FT_Face pFace = nullptr;
  if (FT_New_Face(Library(), match.strFile.c_str(), match.nIndex, &pFace) != 0) return nullptr;
  // From here the object owns the face, so its destructor frees the face when SetSize fails.
  std::unique_ptr<GdiFontFace> pResult(new GdiFontFace(pFace, match, bMono));
  if (!pResult->SetSize(lHeight == 0 ? kDefaultCellHeight : lHeight)) return nullptr;
  return pResult;
}

GdiFontFace::GdiFontFace(FT_Face pFace, const GdiFontMatch& match, bool bMono)
    : m_pFace(pFace), m_match(match), m_bMono(bMono) {}

GdiFontFace::~GdiFontFace() { FT_Done_Face(m_pFace); }

bool GdiFontFace::SetSize(LONG lHeight) {
  if (!FT_IS_SCALABLE(m_pFace)) {
    // A bitmap face: the strike nearest to the asked height.
    if (m_pFace->num_fixed_sizes <= 0) return false;
    const LONG lWanted = std::labs(lHeight);
    int nBest = 0;
    for (int i = 1; i < m_pFace->num_fixed_sizes; ++i) {
      // A tie keeps the earlier strike. For example, with strikes 12, 16 and 20 and a wanted
      // height of 14, strike 12 is chosen.
      if (std::abs(m_pFace->available_sizes[i].height - lWanted) <
          std::abs(m_pFace->available_sizes[nBest].height - lWanted)) {
        nBest = i;
      }
    }
    if (FT_Select_Size(m_pFace, nBest) != 0) return false;
    m_nEmPixels = static_cast<int>(m_pFace->size->metrics.y_ppem);
    // The metrics are 26.6 fixed point, rounded up to whole pixels. For example 650 gives (650 +
    // 63) >> 6 = 11.
    m_nAscent = static_cast<int>((m_pFace->size->metrics.ascender + 63) >> 6);
    m_nDescent = static_cast<int>((-m_pFace->size->metrics.descender + 63) >> 6);
    return true;
  }
  // GDI's cell is the face's Windows ascent and descent.
  const TT_OS2* pOs2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(m_pFace, FT_SFNT_OS2));
  // Without an OS/2 table, or with both Windows values zero, the face's own ascender and negated
  // descender are used.
  double dAscent = pOs2 && pOs2->usWinAscent + pOs2->usWinDescent > 0 ? pOs2->usWinAscent : m_pFace->ascender;
  double dDescent = pOs2 && pOs2->usWinAscent + pOs2->usWinDescent > 0 ? pOs2->usWinDescent : -m_pFace->descender;
  if (dAscent + dDescent <= 0) {
    // If even those are empty, the em is split 80/20 between ascent and descent.
    dAscent = m_pFace->units_per_EM * 0.8;
    dDescent = m_pFace->units_per_EM * 0.2;
  }
  const double dUnitsPerEm = m_pFace->units_per_EM;
  if (lHeight > 0) {
    // A positive height is the whole cell. For example, height 20 with 2048 units per em, ascent
    // 1854 and descent 434 gives em round(17.9) = 18, ascent round(16.2) = 16 and descent 4.
    m_nEmPixels = static_cast<int>(std::lround(lHeight * dUnitsPerEm / (dAscent + dDescent)));
    m_nAscent = static_cast<int>(std::lround(lHeight * dAscent / (dAscent + dDescent)));
    m_nDescent = static_cast<int>(lHeight) - m_nAscent;
  } else {
    m_nEmPixels = static_cast<int>(-lHeight);
    // Ascent and descent are rounded separately, so their sum can differ from the true cell by
    // one.
    m_nAscent = static_cast<int>(std::lround(m_nEmPixels * dAscent / dUnitsPerEm));
    m_nDescent = static_cast<int>(std::lround(m_nEmPixels * dDescent / dUnitsPerEm));
  }
  // FT_Set_Pixel_Sizes is never asked for zero pixels.
  if (m_nEmPixels < 1) m_nEmPixels = 1;
  return FT_Set_Pixel_Sizes(m_pFace, 0, static_cast<FT_UInt>(m_nEmPixels)) == 0;
}

bool GdiFontFace::Load(char32_t ch, bool bRender, GdiGlyph& glyph) {
  // The glyph is reset first, so a failure leaves an empty one.
  glyph = GdiGlyph();
  const FT_Int32 nFlags = FT_LOAD_DEFAULT | (m_bMono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
  // A missing character maps to index 0, whose glyph is loaded.
  if (FT_Load_Glyph(m_pFace, FT_Get_Char_Index(m_pFace, ch), nFlags) != 0) return false;
  FT_GlyphSlot pSlot = m_pFace->glyph;
  // Emboldening comes before the advance is read, so the advance is the emboldened slot's.
  if (m_match.bEmbolden) FT_GlyphSlot_Embolden(pSlot);
  // The advance is rounded to the nearest pixel. For example 608 (9.5 pixels) becomes 10.
  glyph.nAdvance = static_cast<int>((pSlot->advance.x + 32) >> 6);
  if (!bRender) return true;
  // A bitmap-format slot from a strike is already rendered and needs no FT_Render_Glyph.
  if (pSlot->format != FT_GLYPH_FORMAT_BITMAP &&
      FT_Render_Glyph(pSlot, m_bMono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) {
    return false;
  }
  glyph.nLeft = pSlot->bitmap_left;
  glyph.nTop = pSlot->bitmap_top;
  CopyCoverage(pSlot->bitmap, glyph);
  return true;
}

void GdiFontFace::CopyCoverage(const FT_Bitmap& bitmap, GdiGlyph& glyph) const {
  const bool bMonoBits = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  // Only 1-bit and 8-bit bitmaps come from the faces used here; others draw nothing.
  if (!bMonoBits && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
  glyph.nWidth = static_cast<int>(bitmap.width);
  glyph.nRows = static_cast<int>(bitmap.rows);
  glyph.coverage.assign(static_cast<size_t>(glyph.nWidth) * static_cast<size_t>(glyph.nRows), 0);
  // A gray level v becomes v * 255 / (num_grays - 1). For example, with 256 grays the values pass
  // unchanged.
  const int nLevels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
  // A negative pitch means the rows run upwards in memory from the buffer's start.
  const unsigned char* pTop = bitmap.pitch >= 0 ? bitmap.buffer : bitmap.buffer - bitmap.pitch * (glyph.nRows - 1);
  for (int y = 0; y < glyph.nRows; ++y) {
    const unsigned char* pRow = pTop + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < glyph.nWidth; ++x) {
      // In a 1-bit row the high bit is the leftmost pixel. For example x = 10 reads byte 1, bit 5,
      // and a set bit gives coverage 255.
      const int nValue = bMonoBits ? ((pRow[x >> 3] >> (7 - (x & 7))) & 1) * 255 : pRow[x] * 255 / nLevels;
      glyph.coverage[static_cast<size_t>(y) * static_cast<size_t>(glyph.nWidth) + static_cast<size_t>(x)] =
          static_cast<BYTE>(nValue);
    }
  }
}
