/*
 * Checks the GDI layer's text drawing against Windows behaviour. It covers face matching through
 * fontconfig, text extents, glyph drawing into DIB sections of either row order, colours,
 * background modes, clipping, handle lifetimes and MulDiv rounding. Most tests build a Canvas: a
 * memory context that owns a 32-bit DIB section and optionally a font. The tests read pixels
 * straight from the section's memory as 0x00RRGGBB values, so black is 0. A Canvas puts the
 * context's original bitmap and font back before deleting its own objects.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Platform/Gdi/Gdi.h"
#include "Platform/Gdi/GdiFontMatcher.h"

namespace {

// White as a pixel of the section reads: blue in the low byte, red in bits 16..23, top byte 0.
constexpr uint32_t kWhite = 0x00FFFFFF;

// A memory context with a fresh 32-bit DIB section of its own selected.
class Canvas {
public:
  // A negative biHeight asks for a top-down section, where memory row 0 is the top of the picture;
  // a positive one stores rows bottom-up. m_pBits receives the section's memory as nWidth *
  // nHeight 32-bit pixels, and the bitmap is selected at once so every drawing call lands in it.
  Canvas(int nWidth, int nHeight, bool bTopDown) : m_nWidth(nWidth), m_nHeight(nHeight), m_bTopDown(bTopDown) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = nWidth;
    info.bmiHeader.biHeight = bTopDown ? -nHeight : nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    m_hdc = CreateCompatibleDC(nullptr);
    m_hBitmap = CreateDIBSection(m_hdc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
    m_hOldBitmap = SelectObject(m_hdc, m_hBitmap);
  }
  // Reselects the original bitmap and, if a font was chosen, the original font before deleting
  // anything, so neither owned object is still selected when it is deleted.
  ~Canvas() {
    SelectObject(m_hdc, m_hOldBitmap);
    if (m_hOldFont) SelectObject(m_hdc, m_hOldFont);
    DeleteObject(m_hBitmap);
    if (m_hFont) DeleteObject(m_hFont);
    DeleteDC(m_hdc);
  }
  // Copying is deleted because a copy would free the same handles a second time.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Creates a TrueType-precision font of the given height and selects it, keeping the previously
  // selected font for the destructor. Returns false if either the creation or the selection fails.
  bool UseFont(int nHeight, const char* szFace, DWORD dwQuality, DWORD dwCharSet = DEFAULT_CHARSET,
               int nWeight = FW_NORMAL) {
    m_hFont = CreateFontA(nHeight, 0, 0, 0, nWeight, FALSE, FALSE, FALSE, dwCharSet, OUT_TT_PRECIS,
                          CLIP_DEFAULT_PRECIS, dwQuality, DEFAULT_PITCH, szFace);
    if (!m_hFont) return false;
    m_hOldFont = SelectObject(m_hdc, m_hFont);
    return m_hOldFont != nullptr;
  }

  // Starts at {-1, -1} so that, besides the failed EXPECT, a failed measurement yields a size no
  // assertion accepts.
  SIZE Extent(const std::string& strText) const {
    SIZE size = {-1, -1};
    EXPECT_TRUE(GetTextExtentPoint32A(m_hdc, strText.data(), static_cast<int>(strText.size()), &size));
    return size;
  }

  // (x, y) counted from the top of the picture, whatever the row order in memory.
  uint32_t Pixel(int x, int y) const {
    // In a bottom-up section, picture row y lives at memory row m_nHeight - 1 - y; on a 32-high
    // canvas, picture row 5 is memory row 26.
    const int nRow = m_bTopDown ? y : m_nHeight - 1 - y;
    return m_pBits[nRow * m_nWidth + x];
  }
  // Indexes by memory row, unlike Pixel, so tests can check which way rows are stored.
  uint32_t MemoryRow(int nRow, int x) const { return m_pBits[nRow * m_nWidth + x]; }
  void FillAll(uint32_t nPixel) {
    for (int i = 0; i < m_nWidth * m_nHeight; ++i) m_pBits[i] = nPixel;
  }

  // Pixels different from nBackground inside and outside the box [left, right) x [top, bottom).
  void CountInk(const RECT& box, uint32_t nBackground, int& nInside, int& nOutside) const {
    // Goes through Pixel, so the box is in picture coordinates for both row orders. The box is
    // half-open: {10, 8, 22, 32} covers x 10..21 and y 8..31.
    nInside = nOutside = 0;
    for (int y = 0; y < m_nHeight; ++y) {
      for (int x = 0; x < m_nWidth; ++x) {
        if (Pixel(x, y) == nBackground) continue;
        const bool bInside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
        ++(bInside ? nInside : nOutside);
      }
    }
  }

  HDC Dc() const { return m_hdc; }

private:
  int m_nWidth;
  int m_nHeight;
  bool m_bTopDown;
  HDC m_hdc = nullptr;
  HBITMAP m_hBitmap = nullptr;
  uint32_t* m_pBits = nullptr;
  HGDIOBJ m_hOldBitmap = nullptr;
  HFONT m_hFont = nullptr;
  HGDIOBJ m_hOldFont = nullptr;
};

// Each Windows family name, Latin or UTF-8, must resolve to a file whose path contains szFile,
// with the right face index. The double-width flag is set only for the monospaced cases.
TEST(GdiFontMatcher, WindowsFacesMapToInstalledFaces) {
  const struct {
    const char* szFamily;  // UTF-8, as the layer hands it to fontconfig
    const char* szFile;
    int nIndex;  // in the file: the monospaced WenQuanYi is the second face of its collection
    bool bDoubleWidth;
  } cases[] = {{"Arial", "LiberationSans-Regular", 0, false},
               {"Fixedsys", "DejaVuSansMono", 0, false},
               {"MingLiU", "wqy-microhei", 1, true},
               {"PMingLiU", "wqy-microhei", 0, false},
               {reinterpret_cast<const char*>(u8"細明體"), "wqy-microhei", 1, true},
               {reinterpret_cast<const char*>(u8"新細明體"), "wqy-microhei", 0, false}};
  for (const auto& c : cases) {
    const std::optional<GdiFontMatch> match = GdiFontMatcher(c.szFamily, FW_NORMAL, false, DEFAULT_CHARSET).Best();
    ASSERT_TRUE(match) << c.szFile;
    EXPECT_NE(match->strFile.find(c.szFile), std::string::npos) << match->strFile;
    EXPECT_EQ(match->nIndex, c.nIndex) << c.szFamily;
    EXPECT_EQ(match->bDoubleWidth, c.bDoubleWidth) << c.szFamily;
  }
}

// At Arial 20 the extent height is the given height for any text, even empty text, and widths add
// per character. Under the Big5 charset one two-byte character is a full-width advance.
TEST(Gdi, TextExtentIsTheSumOfAdvancesByTheCellHeight) {
  Canvas canvas(8, 8, true);
  ASSERT_TRUE(canvas.UseFont(20, "Arial", PROOF_QUALITY));
  const SIZE one = canvas.Extent("A");
  EXPECT_EQ(one.cy, 20) << "a positive height is the cell height";
  EXPECT_GT(one.cx, 5);
  EXPECT_EQ(canvas.Extent("AA").cx, 2 * one.cx);
  EXPECT_EQ(canvas.Extent("").cx, 0);
  EXPECT_EQ(canvas.Extent("").cy, 20);

  Canvas chinese(8, 8, false);
  ASSERT_TRUE(chinese.UseFont(12, "細明體", PROOF_QUALITY, CHINESEBIG5_CHARSET));
  const SIZE big5 = chinese.Extent("中文");
  EXPECT_EQ(big5.cy, 12);
  EXPECT_GE(big5.cx, 2 * 10) << "two full-width characters";
  EXPECT_EQ(chinese.Extent("中").cx * 2, big5.cx);
  // Texts padded by their bytes line up in it at every height the game draws.
  for (const int nHeight : {12, 14, 20}) {
    Canvas fixed(8, 8, false);
    ASSERT_TRUE(fixed.UseFont(nHeight, "細明體", PROOF_QUALITY, CHINESEBIG5_CHARSET));
    // Any two-byte text, whether one Big5 character or two Latin bytes, measures exactly the
    // height wide; two spaces at height 14 are 14 wide.
    EXPECT_EQ(fixed.Extent("中").cx, nHeight) << "a byte pair is the cell height wide";
    for (const char* szTwoBytes : {"MW", "il", "  ", "1."})
      EXPECT_EQ(fixed.Extent(szTwoBytes).cx, nHeight) << szTwoBytes;
  }

  Canvas em(8, 8, true);
  // The height is minus the pixels for 10 points: at the context's 96 dpi, MulDiv(10, 96, 72) is
  // 13. That asks for a 13-pixel character height, so the cell comes out taller than 13.
  ASSERT_TRUE(em.UseFont(-MulDiv(10, GetDeviceCaps(em.Dc(), LOGPIXELSY), 72), "Fixedsys", ANTIALIASED_QUALITY));
  EXPECT_GT(em.Extent(" ").cy, 13) << "a negative height is the character height; the cell is taller";
  EXPECT_EQ(em.Extent("i").cx, em.Extent("W").cx) << "Fixedsys is monospaced";
}

// Draws "A" white on black and finds its ink inside its extent only; 8-bit fonts give grey
// edges, 1-bit fonts none.
TEST(Gdi, DrawsALatinLetterInsideItsBoxWithEitherKindOfGlyph) {
  // The same checks run for antialiased and 1-bit glyphs; only the grey count at the end differs.
  for (const DWORD dwQuality : {ANTIALIASED_QUALITY, NONANTIALIASED_QUALITY}) {
    Canvas canvas(64, 48, true);
    ASSERT_TRUE(canvas.UseFont(24, "Arial", dwQuality));
    SetTextColor(canvas.Dc(), RGB(255, 255, 255));
    SetBkColor(canvas.Dc(), RGB(0, 0, 0));
    SetTextAlign(canvas.Dc(), TA_LEFT | TA_TOP);
    ASSERT_TRUE(ExtTextOutA(canvas.Dc(), 10, 8, ETO_OPAQUE, nullptr, "A", 1, nullptr));
    const SIZE size = canvas.Extent("A");
    int nInside = 0;
    int nOutside = 0;
    // Background 0 makes every non-black pixel ink; nOutside 0 means neither glyph pixels nor grey
    // edges fall outside the measured extent.
    canvas.CountInk(RECT{10, 8, 10 + size.cx, 8 + size.cy}, 0, nInside, nOutside);
    EXPECT_GT(nInside, 40) << dwQuality;
    EXPECT_EQ(nOutside, 0) << dwQuality;

    int nGrey = 0;
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) {
        const uint32_t nPixel = canvas.Pixel(x, y);
        // Counts pixels that are neither black nor white, the intermediate levels an antialiased
        // edge gives.
        nGrey += nPixel != 0 && nPixel != kWhite;
        EXPECT_EQ(nPixel & 0xFF, (nPixel >> 8) & 0xFF) << "white text gives grey levels only";
      }
    }
    if (dwQuality == ANTIALIASED_QUALITY) {
      EXPECT_GT(nGrey, 0);
    } else {
      EXPECT_EQ(nGrey, 0);
    }
  }
}

// Checks the picture through Pixel and also the raw row order: rows near the top of the picture
// must sit near the end of memory.
TEST(Gdi, DrawsBig5CharactersIntoABottomUpSection) {
  Canvas canvas(32, 32, false);
  ASSERT_TRUE(canvas.UseFont(12, "細明體", PROOF_QUALITY, CHINESEBIG5_CHARSET));
  SetTextColor(canvas.Dc(), RGB(255, 255, 255));
  SetBkColor(canvas.Dc(), RGB(0, 0, 0));
  RECT rect = {0, 0, 31, 31};
  // DrawTextA returns the height of the drawn text, here the 12-pixel cell; the count passed is 2
  // bytes.
  EXPECT_EQ(DrawTextA(canvas.Dc(), "中", 2, &rect, DT_LEFT | DT_TOP), 12);
  const SIZE size = canvas.Extent("中");
  int nInside = 0;
  int nOutside = 0;
  canvas.CountInk(RECT{0, 0, size.cx, size.cy}, 0, nInside, nOutside);
  EXPECT_GT(nInside, 15);
  EXPECT_EQ(nOutside, 0);
  bool bTopRowsInkedAtTheEndOfMemory = false;
  // Memory row 26 holds picture row 5, inside the 12-pixel text. Memory row 5 holds picture row
  // 26, below the text, so it must stay black.
  for (int x = 0; x < 32; ++x) bTopRowsInkedAtTheEndOfMemory |= canvas.MemoryRow(31 - 5, x) != 0;
  EXPECT_TRUE(bTopRowsInkedAtTheEndOfMemory) << "row 0 of a bottom-up section is the picture's bottom";
  for (int x = 0; x < 32; ++x) EXPECT_EQ(canvas.MemoryRow(5, x), 0u);

  // A Big5 face name draws the same glyph as the face it stands for.
  Canvas named(32, 32, false);
  ASSERT_TRUE(named.UseFont(12, "新細明體", PROOF_QUALITY, CHINESEBIG5_CHARSET));
  SetTextColor(named.Dc(), RGB(255, 255, 255));
  SetBkColor(named.Dc(), RGB(0, 0, 0));
  DrawTextA(named.Dc(), "中", 2, &rect, 0);
  // This canvas names the installed face directly. Every pixel must equal the other canvas's,
  // which holds only if the Big5 name drew with that same face.
  Canvas same(32, 32, false);
  ASSERT_TRUE(same.UseFont(12, "WenQuanYi Micro Hei", PROOF_QUALITY, CHINESEBIG5_CHARSET));
  SetTextColor(same.Dc(), RGB(255, 255, 255));
  SetBkColor(same.Dc(), RGB(0, 0, 0));
  DrawTextA(same.Dc(), "中", 2, &rect, 0);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) ASSERT_EQ(same.Pixel(x, y), named.Pixel(x, y)) << x << "," << y;
  }
}

// Arial lacks this character, so ink inside its extent shows that another face drew it. No ink
// outside shows the glyph fits the extent measured in Arial's context.
TEST(Gdi, ChineseLettersMissingFromALatinFaceComeFromAnotherFace) {
  Canvas canvas(48, 32, true);
  ASSERT_TRUE(canvas.UseFont(16, "Arial", ANTIALIASED_QUALITY));
  SetTextColor(canvas.Dc(), RGB(255, 255, 255));
  SetBkColor(canvas.Dc(), RGB(0, 0, 0));
  ASSERT_TRUE(ExtTextOutA(canvas.Dc(), 0, 0, 0, nullptr, "文", 2, nullptr));
  int nInside = 0;
  int nOutside = 0;
  canvas.CountInk(RECT{0, 0, canvas.Extent("文").cx, 16}, 0, nInside, nOutside);
  EXPECT_GT(nInside, 15);
  EXPECT_EQ(nOutside, 0);
}

// Each setter returns the previous value, so the first three checks also pin the defaults: black
// text, white background and opaque mode.
TEST(Gdi, ColoursModesAndClipping) {
  Canvas canvas(64, 32, true);
  ASSERT_TRUE(canvas.UseFont(20, "Arial", NONANTIALIASED_QUALITY));
  canvas.FillAll(0x00123456);
  EXPECT_EQ(SetTextColor(canvas.Dc(), RGB(255, 0, 0)), RGB(0, 0, 0));
  EXPECT_EQ(SetBkColor(canvas.Dc(), RGB(0, 0, 255)), RGB(255, 255, 255));
  EXPECT_EQ(SetBkMode(canvas.Dc(), TRANSPARENT), OPAQUE);
  // In transparent mode only glyph pixels change, and 1-bit glyphs have no blends, so every pixel
  // must be the fill colour or pure red.
  ASSERT_TRUE(ExtTextOutA(canvas.Dc(), 2, 2, 0, nullptr, "H", 1, nullptr));
  int nInside = 0;
  int nOutside = 0;
  const SIZE size = canvas.Extent("H");
  canvas.CountInk(RECT{2, 2, 2 + size.cx, 2 + size.cy}, 0x00123456, nInside, nOutside);
  EXPECT_GT(nInside, 20);
  EXPECT_EQ(nOutside, 0);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) {
      const uint32_t nPixel = canvas.Pixel(x, y);
      ASSERT_TRUE(nPixel == 0x00123456 || nPixel == 0x00FF0000) << std::hex << nPixel;
    }
  }

  // Opaque: the text's box takes the background colour; ETO_CLIPPED keeps everything in the rectangle.
  canvas.FillAll(0);
  SetBkMode(canvas.Dc(), OPAQUE);
  SetTextAlign(canvas.Dc(), TA_RIGHT | TA_TOP);
  RECT clip = {0, 0, 40, 10};
  // With TA_RIGHT the reference x of 50 is the text's right edge, so its box spans [50 - cx, 50).
  // ETO_CLIPPED cuts it at x 40, and pixel (39, 0) must carry the blue opaque background.
  ASSERT_TRUE(ExtTextOutA(canvas.Dc(), 50, 0, ETO_CLIPPED, &clip, "H", 1, nullptr));
  canvas.CountInk(RECT{50 - size.cx, 0, 40, 10}, 0, nInside, nOutside);
  EXPECT_EQ(nOutside, 0);
  EXPECT_EQ(canvas.Pixel(39, 0), 0x000000FFu) << "the background box reaches the clip edge";

  canvas.FillAll(0);
  RECT box = {1, 1, 5, 5};
  // An empty string with ETO_OPAQUE still fills the rectangle with the background colour. {1, 1,
  // 5, 5} is 4 by 4, so 16 blue pixels and none around them.
  ASSERT_TRUE(ExtTextOutA(canvas.Dc(), 0, 0, ETO_OPAQUE, &box, "", 0, nullptr));
  canvas.CountInk(box, 0, nInside, nOutside);
  EXPECT_EQ(nInside, 16);
  EXPECT_EQ(nOutside, 0);
}

// A memory context reports 96 dpi and keeps MM_TEXT; setting it again returns MM_TEXT, and any
// other mode is refused with 0. A fresh 4 by 4 32-bit section is zero-filled, while a 24-bit
// request fails and clears the bits pointer.
TEST(Gdi, ContextsAndObjectsByHandle) {
  HDC hdc = CreateCompatibleDC(nullptr);
  ASSERT_NE(hdc, nullptr);
  EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), 96);
  EXPECT_EQ(SetMapMode(hdc, MM_TEXT), MM_TEXT);
  EXPECT_EQ(SetMapMode(hdc, 2), 0);

  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, -4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* pBits = nullptr;
  HBITMAP hBitmap = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
  ASSERT_NE(hBitmap, nullptr);
  const uint32_t nZero[16] = {};
  EXPECT_EQ(std::memcmp(pBits, nZero, sizeof(nZero)), 0);
  info.bmiHeader.biBitCount = 24;
  EXPECT_EQ(CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &pBits, nullptr, 0), nullptr);
  EXPECT_EQ(pBits, nullptr);

  // SelectObject returns what was selected before: first the context's own bitmap, then the same
  // bitmap when it is selected twice.
  HGDIOBJ hStock = SelectObject(hdc, hBitmap);
  ASSERT_NE(hStock, nullptr);
  EXPECT_EQ(SelectObject(hdc, hBitmap), hBitmap);
  // Deleting a selected bitmap leaves it usable until the context lets it go.
  EXPECT_TRUE(DeleteObject(hBitmap));
  EXPECT_FALSE(DeleteObject(hBitmap));
  // Once deleted, the handle can no longer be selected, even though the context still holds it.
  EXPECT_EQ(SelectObject(hdc, hBitmap), nullptr);
  SelectObject(hdc, hStock);  // frees the deleted bitmap
  // A deleted context fails a second delete and every later call made with it.
  EXPECT_TRUE(DeleteDC(hdc));
  EXPECT_FALSE(DeleteDC(hdc));
  SIZE size;
  EXPECT_FALSE(GetTextExtentPoint32A(hdc, "A", 1, &size));
}

// MulDiv gives a * b / c rounded half away from zero: 10 * 96 / 72 = 13.33 gives 13, 3 / 2 gives
// 2, -3 / 2 gives -2, and 7 * -1 / 2 = -3.5 gives -4. A zero divisor, or a result outside int such
// as INT32_MAX * 2, gives -1.
TEST(Gdi, MulDivRoundsHalfAwayFromZero) {
  const struct {
    int a, b, c, result;
  } cases[] = {{10, 96, 72, 13}, {3, 1, 2, 2}, {-3, 1, 2, -2}, {5, 1, 0, -1}, {INT32_MAX, 2, 1, -1}, {7, -1, 2, -4}};
  for (const auto& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << " " << c.b << " " << c.c;
}

}  // namespace
