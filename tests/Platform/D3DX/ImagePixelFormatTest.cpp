/*
 * Checks the pixel-format helpers format by format: each ARGB value is written into a buffer
 * prefilled with 0xCD, must produce exactly the listed little-endian bytes, and must read back to
 * the listed ARGB, which shows what each format drops. Further tests cover widening and narrowing
 * of narrow channels, row sizes of plain and block formats, and matching bit masks to formats.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/D3DX/ImagePixelFormat.h"

namespace {

// argbBack differs from argbIn where the format loses information, as X8R8G8B8 reads back opaque
// whatever alpha was written.
struct ConversionCase {
  const char* name;
  DWORD format;
  DWORD argbIn;
  std::vector<BYTE> stored;  // little-endian bytes of the pixel
  DWORD argbBack;
};

}  // namespace

TEST(ImagePixelFormat, PixelsConvertToAndFromEachFormat) {
  const ConversionCase cases[] = {
      {"A8R8G8B8", ImagePixelFormat::A8R8G8B8, 0x80FF4020, {0x20, 0x40, 0xFF, 0x80}, 0x80FF4020},
      {"X8R8G8B8 fills X, reads opaque", ImagePixelFormat::X8R8G8B8, 0x00123456, {0x56, 0x34, 0x12, 0xFF}, 0xFF123456},
      {"R8G8B8", ImagePixelFormat::R8G8B8, 0x80123456, {0x56, 0x34, 0x12}, 0xFF123456},
      {"A1R5G5B5 opaque red", ImagePixelFormat::A1R5G5B5, 0xFFFF0000, {0x00, 0xFC}, 0xFFFF0000},
      {"A1R5G5B5 alpha below half is clear", ImagePixelFormat::A1R5G5B5, 0x7F00FF00, {0xE0, 0x03}, 0x0000FF00},
      {"A1R5G5B5 alpha from half is set", ImagePixelFormat::A1R5G5B5, 0x800000FF, {0x1F, 0x80}, 0xFF0000FF},
      {"X1R5G5B5", ImagePixelFormat::X1R5G5B5, 0x00FF0000, {0x00, 0xFC}, 0xFFFF0000},
      {"R5G6B5 green", ImagePixelFormat::R5G6B5, 0xFF00FF00, {0xE0, 0x07}, 0xFF00FF00},
      {"R5G6B5 rounds", ImagePixelFormat::R5G6B5, 0xFF848484, {0x30, 0x84}, 0xFF848684},
      {"A4R4G4B4", ImagePixelFormat::A4R4G4B4, 0xFF884400, {0x40, 0xF8}, 0xFF884400},
      {"X4R4G4B4", ImagePixelFormat::X4R4G4B4, 0x00FFFFFF, {0xFF, 0xFF}, 0xFFFFFFFF},
      {"A8B8G8R8", ImagePixelFormat::A8B8G8R8, 0x80112233, {0x11, 0x22, 0x33, 0x80}, 0x80112233},
      {"L8 grey", ImagePixelFormat::L8, 0xFF808080, {0x80}, 0xFF808080},
      {"L8 weighs green most", ImagePixelFormat::L8, 0xFF00FF00, {182}, 0xFFB6B6B6},
      {"A8L8", ImagePixelFormat::A8L8, 0x40FFFFFF, {0xFF, 0x40}, 0x40FFFFFF},
      {"A8", ImagePixelFormat::A8, 0x40123456, {0x40}, 0x40000000},
  };
  for (const ConversionCase& c : cases) {
    // Asserted first so stored is sized for the format; the 0xCD fill then exposes any byte
    // WriteArgb leaves unwritten.
    ASSERT_EQ(ImagePixelFormat::BytesPerPixel(c.format), c.stored.size()) << c.name;
    std::vector<BYTE> stored(c.stored.size(), 0xCD);
    ImagePixelFormat::WriteArgb(c.format, c.argbIn, stored.data());
    EXPECT_EQ(stored, c.stored) << c.name;
    // In "R5G6B5 rounds", 0x84 (132) narrows to 16 of 31 and 33 of 63 (132 * 63 / 255 is about
    // 32.6, rounded up), stored as 0x8430; widening gives back 132 and 134, hence 0xFF848684.
    EXPECT_EQ(ImagePixelFormat::ReadArgb(c.format, stored.data()), c.argbBack) << c.name;
  }
}

// For every width, Narrow(Widen(v)) must return v, so widening never merges two levels, and the
// ends map to 0 and 255.
TEST(ImagePixelFormat, NarrowChannelsSurviveARoundTripThroughEightBits) {
  for (UINT bits : {1u, 4u, 5u, 6u}) {
    const DWORD max = (1u << bits) - 1;
    EXPECT_EQ(ImagePixelFormat::Widen(max, bits), 255u) << bits;
    EXPECT_EQ(ImagePixelFormat::Widen(0, bits), 0u) << bits;
    for (DWORD v = 0; v <= max; ++v) {
      EXPECT_EQ(ImagePixelFormat::Narrow(ImagePixelFormat::Widen(v, bits), bits), v) << bits << " " << v;
    }
  }
}

// Block formats count 4 x 4 blocks: DXT1 at width 5 needs two 8-byte blocks, 16 bytes; DXT5 at
// width 4 one 16-byte block; DXT3 at height 1 one row of blocks.
TEST(ImagePixelFormat, RowSizesOfPlainAndBlockFormats) {
  EXPECT_EQ(ImagePixelFormat::RowBytes(ImagePixelFormat::R8G8B8, 5), 15u);
  EXPECT_EQ(ImagePixelFormat::RowBytes(ImagePixelFormat::DXT1, 5), 16u);
  EXPECT_EQ(ImagePixelFormat::RowBytes(ImagePixelFormat::DXT5, 4), 16u);
  EXPECT_EQ(ImagePixelFormat::RowCount(ImagePixelFormat::DXT3, 1), 1u);
  EXPECT_EQ(ImagePixelFormat::RowCount(ImagePixelFormat::L8, 7), 7u);
  EXPECT_EQ(ImagePixelFormat::RowBytes(ImagePixelFormat::P8, 4), 0u);
  EXPECT_FALSE(ImagePixelFormat::IsConvertible(ImagePixelFormat::DXT1));
  EXPECT_FALSE(ImagePixelFormat::HasAlpha(ImagePixelFormat::X1R5G5B5));
  EXPECT_TRUE(ImagePixelFormat::HasAlpha(ImagePixelFormat::A4R4G4B4));
}

// Masks are given alpha, red, green, blue. The same 8-bit masks name X8R8G8B8 at 32 bits and
// R8G8B8 at 24, so the bit count decides; 10-bit masks match no format yet are valid. In the
// ReadMasked check red 0x3FF keeps 0xFF, green 0x200 keeps 0x80, blue 3 drops to 0, and the zero
// alpha mask reads opaque.
TEST(ImagePixelFormat, MasksNameTheirFormat) {
  EXPECT_EQ(ImagePixelFormat::FormatOfMasks({0x8000, 0x7C00, 0x03E0, 0x1F}, 16), ImagePixelFormat::A1R5G5B5);
  EXPECT_EQ(ImagePixelFormat::FormatOfMasks({0, 0xF800, 0x07E0, 0x1F}, 16), ImagePixelFormat::R5G6B5);
  EXPECT_EQ(ImagePixelFormat::FormatOfMasks({0, 0xFF0000, 0xFF00, 0xFF}, 32), ImagePixelFormat::X8R8G8B8);
  EXPECT_EQ(ImagePixelFormat::FormatOfMasks({0, 0xFF0000, 0xFF00, 0xFF}, 24), ImagePixelFormat::R8G8B8);
  EXPECT_EQ(ImagePixelFormat::FormatOfMasks({0, 0x3FF00000, 0xFFC00, 0x3FF}, 32), ImagePixelFormat::Unknown);
  EXPECT_TRUE(ImagePixelFormat::AreMasksValid({0, 0x3FF00000, 0xFFC00, 0x3FF}, 32));
  EXPECT_FALSE(ImagePixelFormat::AreMasksValid({0, 0xF0F0, 0, 0x0F}, 16));     // two runs
  EXPECT_FALSE(ImagePixelFormat::AreMasksValid({0, 0xFF00, 0x0FF0, 0}, 16));   // overlapping
  EXPECT_FALSE(ImagePixelFormat::AreMasksValid({0, 0x10000, 0xFF00, 0}, 16));  // beyond the pixel
  // A 10-bit channel keeps its top eight bits.
  EXPECT_EQ(ImagePixelFormat::ReadMasked({0, 0x3FF00000, 0xFFC00, 0x3FF}, 0x3FF00000 | (0x200 << 10) | 3),
            0xFFFF8000u);
}
