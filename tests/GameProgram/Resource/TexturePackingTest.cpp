#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GameProgram/Resource/XC_2DTexturePacker.h"
#include "GameProgram/Resource/XC_TextureBatch.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

using testing::HasSubstr;

namespace {

// A test image whose every pixel names its own place: 0xAA00YYXX with alpha AA.
struct Image32 {
  Image32(DWORD dwWidth, DWORD dwHeight, DWORD dwAlpha = 0xFF) : Width(dwWidth), Height(dwHeight), Pixels(dwWidth * dwHeight) {
    for (DWORD y = 0; y < dwHeight; ++y)
      for (DWORD x = 0; x < dwWidth; ++x) Pixels[y * dwWidth + x] = (dwAlpha << 24) | (y << 8) | x;
  }
  XS_2DImagePixels View() const {
    return {reinterpret_cast<const BYTE*>(Pixels.data()), static_cast<INT>(Width * 4), Width, Height, 4};
  }
  DWORD Width, Height;
  std::vector<DWORD> Pixels;
};

// One slot texture with its key mask, as the manager locks it.
struct SlotTexture {
  explicit SlotTexture(const XC_2DTexturePacker& Packer)
      : Width(Packer.GetTextureWidth()), Texels(Width * Width, 0xDEADBEEF), Mask(Packer.GetColorKeyBufferSize(), 0x5A) {}
  XS_2DSlotTarget Target() { return {reinterpret_cast<BYTE*>(Texels.data()), static_cast<INT>(Width * 4), Mask.data()}; }
  DWORD At(DWORD x, DWORD y) const { return Texels[y * Width + x]; }
  bool KeyBit(DWORD x, DWORD y) const { return (Mask[(y * Width + x) / 8] >> ((y * Width + x) % 8)) & 1; }
  DWORD Width;
  std::vector<DWORD> Texels;
  std::vector<BYTE> Mask;
};

TEST(TexturePacker, SizesRoundUpAndRefuseTooLarge) {
  TestSupport::ReportLog Log;
  struct Case {
    DWORD dwTexture, dwSlot;
    HRESULT hr;
    DWORD dwTextureOut, dwSlotOut;
  };
  for (const Case& c : {Case{1000, 32, S_OK, 1024, 32}, Case{1024, 30, S_OK, 1024, 32}, Case{5, 3, S_OK, 8, 8},
                        Case{1025, 32, E_FAIL, 0, 0}, Case{256, 300, E_FAIL, 0, 0}, Case{0xFFFFFFFF, 8, E_FAIL, 0, 0}}) {
    SCOPED_TRACE(c.dwTexture);
    XC_2DTexturePacker Packer;
    EXPECT_EQ(Packer.SetSizes(c.dwTexture, c.dwSlot), c.hr);
    EXPECT_EQ(Packer.GetTextureWidth(), c.dwTextureOut);
    EXPECT_EQ(Packer.GetSlotWidth(), c.dwSlotOut);
  }
  XC_2DTexturePacker Packer;
  ASSERT_EQ(Packer.SetSizes(512, 32), S_OK);
  EXPECT_EQ(Packer.GetSlotsPerRow(), 16u);
  EXPECT_EQ(Packer.GetTextureSlotCount(), 256u);
  EXPECT_EQ(Packer.GetImageSlotWidth(), 30u);
  EXPECT_EQ(Packer.GetImageSlotStateMax(), 35u * 35u);
  EXPECT_EQ(Packer.GetColorKeyBufferSize(), 512u * 512u / 8);
  EXPECT_EQ(Packer.GetTileCountX(1024), 35u);
  EXPECT_EQ(Packer.GetTileCountX(30), 1u);
  EXPECT_EQ(Packer.GetTileCountX(31), 2u);
}

TEST(TexturePacker, OnlyTilesWithAVisiblePixelAreMarked) {
  XC_2DTexturePacker Packer;
  ASSERT_EQ(Packer.SetSizes(16, 8), S_OK);  // tiles of 6 pixels
  Image32 Image(13, 7, 0x00);               // 3 x 2 tiles, all transparent
  Image.Pixels[6 * 13 + 12] = 0x01000000;   // barely visible, in the last tile
  Image.Pixels[0 * 13 + 7] = 0x80FFFFFF;    // the middle tile of the first row
  std::vector<DWORD> States(6, 7);
  EXPECT_EQ(Packer.MarkVisibleTiles(Image.View(), States.data()), 2u);
  EXPECT_EQ(States, (std::vector<DWORD>{0, 1, 0, 0, 0, 1}));

  const WORD wPixels16[4] = {0x7FFF, 0x0000, 0x7C00, 0x8000};
  const XS_2DImagePixels Image16 = {reinterpret_cast<const BYTE*>(wPixels16), 8, 4, 1, 2};
  EXPECT_EQ(Packer.MarkVisibleTiles(Image16, States.data()), 1u);
  const WORD wHidden16[2] = {0x7FFF, 0x7C00};
  const XS_2DImagePixels Hidden16 = {reinterpret_cast<const BYTE*>(wHidden16), 4, 2, 1, 2};
  EXPECT_EQ(Packer.MarkVisibleTiles(Hidden16, States.data()), 0u);
}

TEST(TexturePacker, TileVerticesAreCentredAndMapTheSlotInsideItsBorder) {
  XC_2DTexturePacker Packer;
  ASSERT_EQ(Packer.SetSizes(32, 8), S_OK);  // 4 slots a row, tiles of 6
  Image32 Image(13, 7);                     // hw = 7, hh = 4
  VERTEX_XYZ_TEX1 V[6];
  Packer.WriteTileVertices(Image.View(), 2, 1, 5, V);  // slot 5: column 1, row 1 -> texel (8, 8)
  const float x0 = 12 - 7, y0 = 4 - 6;
  const float uL = 9 / 32.0f, uR = 15 / 32.0f, vT = 9 / 32.0f, vB = 15 / 32.0f;
  const VERTEX_XYZ_TEX1 Expected[6] = {{x0, y0, 0, uL, vT},         {x0 + 6, y0, 0, uR, vT},     {x0, y0 - 6, 0, uL, vB},
                                       {x0 + 6, y0 - 6, 0, uR, vB}, {x0, y0 - 6, 0, uL, vB},     {x0 + 6, y0, 0, uR, vT}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(V[i].x, Expected[i].x);
    EXPECT_FLOAT_EQ(V[i].y, Expected[i].y);
    EXPECT_EQ(V[i].z, 0.0f);
    EXPECT_FLOAT_EQ(V[i].u, Expected[i].u);
    EXPECT_FLOAT_EQ(V[i].v, Expected[i].v);
  }
}

// Image pixel (x, y) as the test image holds it, or 0 outside.
DWORD ImagePixel(const Image32& Image, LONG x, LONG y) {
  if (x < 0 || y < 0 || x >= static_cast<LONG>(Image.Width) || y >= static_cast<LONG>(Image.Height)) return 0;
  return Image.Pixels[y * Image.Width + x];
}

TEST(TexturePacker, SlotsHoldTheTileWithItsNeighboursAsBorder) {
  XC_2DTexturePacker Packer;
  ASSERT_EQ(Packer.SetSizes(16, 8), S_OK);  // 2 slots a row, tiles of 6
  Image32 Image(9, 13);                     // 2 x 3 tiles; the last column and row only partly covered
  SlotTexture Texture(Packer);

  struct Case {
    DWORD c, r, slot;
    // Image column and row of slot texel 0 and of the last texel (7); the rest run in between.
    LONG lFirstX, lLastX, lFirstY, lLastY;
  };
  // Tile (0, 0): the border repeats row and column 0 at the top left, and takes the neighbours'
  // first pixels at the right and bottom.  Tile (1, 2) is the last in both directions: its far
  // border repeats its own last line, which lies beyond the image and so is transparent.
  for (const Case& t : {Case{0, 0, 0, 0, 6, 0, 6}, Case{1, 1, 3, 5, 11, 5, 12}, Case{1, 2, 2, 5, 11, 11, 17}}) {
    SCOPED_TRACE(t.slot);
    Packer.CopyTileToSlot(Image.View(), t.c, t.r, t.slot, Texture.Target());
    const DWORD dwLeft = (t.slot % 2) * 8, dwTop = (t.slot / 2) * 8;
    for (DWORD k = 0; k < 8; ++k) {
      for (DWORD m = 0; m < 8; ++m) {
        const LONG x = m == 0 ? t.lFirstX : m == 7 ? t.lLastX : static_cast<LONG>(t.c * 6 + m - 1);
        const LONG y = k == 0 ? t.lFirstY : k == 7 ? t.lLastY : static_cast<LONG>(t.r * 6 + k - 1);
        const DWORD dwExpected = ImagePixel(Image, x, y);
        ASSERT_EQ(Texture.At(dwLeft + m, dwTop + k), dwExpected) << "texel " << m << "," << k;
        ASSERT_EQ(Texture.KeyBit(dwLeft + m, dwTop + k), dwExpected == 0) << "texel " << m << "," << k;
      }
    }
  }
  // Texels outside the slots written are left alone.
  EXPECT_EQ(Texture.At(8, 0), 0xDEADBEEFu);
}

TEST(TexturePacker, KeyMaskMarksTransparentPixelsAndAnswersHits) {
  XC_2DTexturePacker Packer;
  ASSERT_EQ(Packer.SetSizes(16, 8), S_OK);
  Image32 Image(6, 6);
  Image.Pixels[2 * 6 + 3] = 0x00FFFFFF;  // alpha 0: transparent whatever its colour
  SlotTexture Texture(Packer);
  Packer.CopyTileToSlot(Image.View(), 0, 0, 1, Texture.Target());  // slot 1 starts at texel (8, 0)
  EXPECT_TRUE(Texture.KeyBit(8 + 4, 0 + 3));
  EXPECT_FALSE(Texture.KeyBit(8 + 3, 0 + 3));

  const DWORD dwSize = Packer.GetColorKeyBufferSize();
  const auto Center = [](DWORD dwTexel) { return (dwTexel + 0.5f) / 16.0f; };
  EXPECT_FALSE(Packer.IsTexelVisible(Texture.Mask.data(), dwSize, Center(12), Center(3)));
  EXPECT_TRUE(Packer.IsTexelVisible(Texture.Mask.data(), dwSize, Center(11), Center(3)));
  EXPECT_FALSE(Packer.IsTexelVisible(Texture.Mask.data(), dwSize, -0.1f, Center(3)));
  EXPECT_FALSE(Packer.IsTexelVisible(Texture.Mask.data(), dwSize, Center(11), 1.0f));
}

TEST(TexturePacker, SixteenBitPixelsCopyTwoBytes) {
  XC_2DTexturePacker Packer;
  ASSERT_EQ(Packer.SetSizes(8, 8), S_OK);
  const WORD wPixels[2] = {0xFC00, 0x03E0};  // opaque red, transparent green
  const XS_2DImagePixels Image = {reinterpret_cast<const BYTE*>(wPixels), 4, 2, 1, 2};
  std::vector<WORD> Texels(64, 0x1234);
  std::vector<BYTE> Mask(Packer.GetColorKeyBufferSize(), 0);
  Packer.CopyTileToSlot(Image, 0, 0, 0, {reinterpret_cast<BYTE*>(Texels.data()), 16, Mask.data()});
  EXPECT_EQ(Texels[1 * 8 + 1], 0xFC00);
  EXPECT_EQ(Texels[1 * 8 + 2], 0x03E0);
  EXPECT_EQ(Texels[1 * 8 + 3], 0);
  EXPECT_EQ(Mask[1], 0b11111100);  // row 1: texels 0 and 1 are red, the rest transparent
}

TEST(TextureBatch, NamesANumberedSeries) {
  XC_TextureBatch Batch;
  ASSERT_EQ(Batch.Parse("Fire(*).bmp , 1 ~ 12 , 2"), S_OK);
  EXPECT_EQ(Batch.GetPageCount(), 12u);
  XC_String strName;
  ASSERT_EQ(Batch.GetPageName(1, strName), S_OK);
  EXPECT_EQ(strName, "Fire01.bmp");
  ASSERT_EQ(Batch.GetPageName(12, strName), S_OK);
  EXPECT_EQ(strName, "Fire12.bmp");

  // The pattern is never used as a format.
  ASSERT_EQ(Batch.Parse("%s%n(*)%d.bmp , 7 ~ 9 , 3"), S_OK);
  ASSERT_EQ(Batch.GetPageName(8, strName), S_OK);
  EXPECT_EQ(strName, "%s%n008%d.bmp");
}

TEST(TextureBatch, BadSeriesAreReported) {
  TestSupport::ReportLog Log;
  struct Case {
    const char* szBatch;
    HRESULT hr;
    DWORD dwPages;
    const char* szReport;
  };
  for (const Case& c : {Case{"a(*).bmp , 3 ~ 3 , 1", S_OK, 1, "( m_dwNumStart < m_dwNumEnd ) failed"},
                        Case{"a(*).bmp , 5 ~ 2 , 1", S_OK, 0, "( m_dwNumStart < m_dwNumEnd ) failed"},
                        Case{"a(*).bmp , 1 ~ 2 , 0", S_OK, 2, "( m_dwCharNum > 0 ) failed"},
                        Case{"a.bmp , 1 ~ 2 , 1", E_FAIL, 2, ""},
                        Case{"a(*).bmp,1~2,1", S_OK, 1, "( m_dwNumStart < m_dwNumEnd ) failed"},
                        Case{"a(*).bmp , 0 ~ -1 , 1", E_FAIL, 0, "failed"},
                        Case{"a(*).bmp , 0 ~ 2000000000 , 1", E_FAIL, 0, "XD_TextureBatchPageMax"},
                        Case{"", E_FAIL, 1, ""}}) {
    SCOPED_TRACE(c.szBatch);
    XC_TextureBatch Batch;
    EXPECT_EQ(Batch.Parse(c.szBatch), c.hr);
    if (SUCCEEDED(c.hr)) {
      EXPECT_EQ(Batch.GetPageCount(), c.dwPages);
    }
    EXPECT_THAT(Log.Text(), HasSubstr(c.szReport));
  }
  XC_TextureBatch Batch;
  ASSERT_EQ(Batch.Parse("a(*).bmp , 1 ~ 2 , 200"), S_OK);
  XC_String strName;
  EXPECT_EQ(Batch.GetPageName(1, strName), E_FAIL);
}

}  // namespace
