/*
 * Tests how ImageFile loads BMP, TGA, PNG, JPEG and DDS data that fixture helpers build in memory.
 * Each test checks the reported info, the A8R8G8B8 pixels from GetArgb and the converted bytes
 * from GetPixels. Most tests also check that ReadInfo, which reads headers only, reports the same
 * as a full load. Colour-key cases pass kGreenKey and expect exactly matching pixels to come back
 * as transparent black. The BMP writer is checked two ways: by reading its output back, and by
 * decoding it with stb_image.
 */
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <vector>

#include "Platform/D3DX/ImageBmp.h"
#include "Platform/D3DX/ImageFile.h"
#include "Platform/D3DX/ImagePixelFormat.h"
#include "tests/ImageFixtures.h"

using namespace ImageFixtures;

namespace {

ImageFile Load(const Bytes& bytes) {
  // A failed load is recorded but the image is still returned, so the checks that follow still
  // run.
  ImageFile image;
  EXPECT_TRUE(image.Load(bytes.data(), bytes.size()));
  return image;
}

std::vector<DWORD> Argb(const ImageFile& image, DWORD key = 0, UINT level = 0) {
  // The pixel vectors in these tests list the top row first, whatever order the file stores its
  // rows in.
  std::vector<DWORD> argb;
  EXPECT_TRUE(image.GetArgb(level, key, argb));
  return argb;
}

std::vector<WORD> Pixels16(const ImageFile& image, DWORD format, DWORD key = 0) {
  std::vector<BYTE> bytes;
  EXPECT_TRUE(image.GetPixels(0, format, key, bytes));
  std::vector<WORD> values(bytes.size() / 2);
  // Rebuilds little-endian pairs, so the bytes 0xCA then 0x88 give 0x88CA.
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<WORD>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  return values;
}

void ExpectInfo(const ImageFile& image, UINT width, UINT height, DWORD format, DWORD fileFormat, UINT levels = 1) {
  const ImageInfo& info = image.GetInfo();
  EXPECT_EQ(info.Width, width);
  EXPECT_EQ(info.Height, height);
  EXPECT_EQ(info.Depth, 1u);
  EXPECT_EQ(info.MipLevels, levels);
  EXPECT_EQ(info.Format, format);
  EXPECT_EQ(info.FileFormat, fileFormat);
  EXPECT_EQ(image.GetLevelCount(), levels);
}

// ReadInfo, which reads headers only, agrees with a full load.
void ExpectSameInfo(const Bytes& bytes, const ImageFile& image) {
  ImageInfo info;
  ASSERT_TRUE(ImageFile::ReadInfo(bytes.data(), bytes.size(), info));
  EXPECT_EQ(info.Width, image.GetInfo().Width);
  EXPECT_EQ(info.Height, image.GetInfo().Height);
  EXPECT_EQ(info.Format, image.GetInfo().Format);
  EXPECT_EQ(info.FileFormat, image.GetInfo().FileFormat);
  EXPECT_EQ(info.MipLevels, image.GetInfo().MipLevels);
}

Bytes NearKeyBmp24() {
  BmpSpec spec;
  spec.width = 3;
  spec.height = 2;
  // The last pixel, 0x00FE00, is one step away from pure green. It shows that keying needs an
  // exact match.
  spec.rows = {Row24({0x0000FF, 0x00FF00, 0xFFFFFF}), Row24({0xFF0000, 0x123456, 0x00FE00})};  // bottom row first
  return Bmp(spec);
}

}  // namespace

TEST(ImageFile, TwentyFourBitBmpReadsBottomUpAsR8G8B8) {
  const Bytes bytes = NearKeyBmp24();
  const ImageFile image = Load(bytes);
  ExpectInfo(image, 3, 2, ImagePixelFormat::R8G8B8, ImageFileBmp);
  ExpectSameInfo(bytes, image);
  // Expected values are top-down, so the second stored row comes first.
  EXPECT_EQ(Argb(image), (std::vector<DWORD>{0xFFFF0000, 0xFF123456, 0xFF00FE00, 0xFF0000FF, 0xFF00FF00, 0xFFFFFFFF}));
}

TEST(ImageFile, GreenKeyBecomesTransparentBlackInEveryFormat) {
  const ImageFile image = Load(NearKeyBmp24());
  // Only exact opaque green is keyed; the nearly green pixel stays.
  EXPECT_EQ(Argb(image, kGreenKey),
            (std::vector<DWORD>{0xFFFF0000, 0xFF123456, 0xFF00FE00, 0xFF0000FF, 0x00000000, 0xFFFFFFFF}));
  // Opaque 0x123456 becomes alpha bit 1, red 0x12>>3 = 2, green 0x34>>3 = 6 and blue 0x56>>3 = 10.
  // That gives 0x8000|0x0800|0x00C0|0x000A = 0x88CA. The keyed green pixel becomes 0.
  EXPECT_EQ(Pixels16(image, ImagePixelFormat::A1R5G5B5, kGreenKey),
            (std::vector<WORD>{0xFC00, 0x88CA, 0x83E0, 0x801F, 0x0000, 0xFFFF}));
  std::vector<BYTE> bytes;
  ASSERT_TRUE(image.GetPixels(0, ImagePixelFormat::A8R8G8B8, kGreenKey, bytes));
  ASSERT_EQ(bytes.size(), 24u);
  EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 16, bytes.begin() + 20), (std::vector<BYTE>{0, 0, 0, 0}));
  // A8R8G8B8 bytes are stored B, G, R, A. Opaque red therefore starts 0, 0, 0xFF, 0xFF, and bytes
  // 16 to 19 are pixel 4, the keyed green one.
  EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 4), (std::vector<BYTE>{0, 0, 0xFF, 0xFF}));
  // Without a key green stays green.
  EXPECT_EQ(Pixels16(image, ImagePixelFormat::A1R5G5B5)[4], 0x83E0);
  // Compressing is not offered.
  EXPECT_FALSE(image.GetPixels(0, ImagePixelFormat::DXT1, 0, bytes));
  // A BMP has a single level, so level 1 is refused.
  EXPECT_FALSE(image.GetPixels(1, ImagePixelFormat::A8R8G8B8, 0, bytes));
}

TEST(ImageFile, ThirtyTwoBitBmpKeepsAlphaOnlyWithAnAlphaMask) {
  struct Case {
    const char* name;
    DWORD headerSize;
    DWORD compression;
    std::vector<DWORD> masks;
    DWORD format;
    DWORD firstPixel;
  };
  // The alpha byte 0x12 survives only when an alpha mask is given; otherwise the format is
  // X8R8G8B8 and alpha reads as 0xFF. With red and blue masks swapped, bits 16 to 23 (0x10) are
  // blue, so the pixel reads 0x12302010.
  const Case cases[] = {
      {"plain", 40, 0, {}, ImagePixelFormat::X8R8G8B8, 0xFF102030},
      {"bit fields without alpha", 40, 3, {0xFF0000, 0xFF00, 0xFF}, ImagePixelFormat::X8R8G8B8, 0xFF102030},
      {"alpha bit fields", 40, 6, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, ImagePixelFormat::A8R8G8B8, 0x12102030},
      {"version 4 header", 108, 3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, ImagePixelFormat::A8R8G8B8, 0x12102030},
      {"version 5 header, blue and red swapped", 124, 3, {0xFF, 0xFF00, 0xFF0000, 0xFF000000},
       ImagePixelFormat::A8B8G8R8, 0x12302010},
  };
  for (const Case& c : cases) {
    BmpSpec spec;
    spec.width = 2;
    spec.bitCount = 32;
    spec.headerSize = c.headerSize;
    spec.compression = c.compression;
    spec.masks = c.masks;
    spec.rows = {Row32({0x12102030, 0x00FFFFFF})};
    const Bytes bytes = Bmp(spec);
    const ImageFile image = Load(bytes);
    ExpectInfo(image, 2, 1, c.format, ImageFileBmp);
    ExpectSameInfo(bytes, image);
    EXPECT_EQ(Argb(image)[0], c.firstPixel) << c.name;
  }
}

TEST(ImageFile, SixteenBitBmpKeepsItsOneBitAlphaWhenTheMasksSaySo) {
  struct Case {
    const char* name;
    DWORD compression;
    std::vector<DWORD> masks;
    DWORD format;
    std::vector<DWORD> argb;
    std::vector<WORD> keyedA1R5G5B5;
  };
  // In 1555, 0x7C00 has its alpha bit clear: it reads as 0x00FF0000 and keeps 0x7C00. In plain 555
  // the same bit is ignored, so the pixel is opaque red and becomes 0xFC00. The green pixel in
  // each case is keyed to 0.
  const Case cases[] = {
      {"plain 555, top bit unused", 0, {}, ImagePixelFormat::X1R5G5B5, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF},
       {0xFC00, 0x0000, 0x801F}},
      {"1555 with alpha", 3, {0x7C00, 0x03E0, 0x001F, 0x8000}, ImagePixelFormat::A1R5G5B5,
       {0x00FF0000, 0xFF00FF00, 0xFF0000FF}, {0x7C00, 0x0000, 0x801F}},
      {"565", 3, {0xF800, 0x07E0, 0x001F}, ImagePixelFormat::R5G6B5, {0xFF00FF00, 0xFF0000FF, 0xFFFF0000},
       {0x0000, 0x801F, 0xFC00}},
  };
  for (const Case& c : cases) {
    BmpSpec spec;
    spec.width = 3;
    spec.bitCount = 16;
    // Four masks go with a 108-byte header; three go with the 40-byte one.
    spec.headerSize = c.masks.size() == 4 ? 108 : 40;
    spec.compression = c.compression;
    spec.masks = c.masks;
    // The 565 row is green, blue, red, because 0x07E0 fills the six green bits.
    spec.rows = c.format == ImagePixelFormat::R5G6B5 ? std::vector<Bytes>{Row16({0x07E0, 0x001F, 0xF800})}
                                                     : std::vector<Bytes>{Row16({0x7C00, 0x83E0, 0x801F})};
    const ImageFile image = Load(Bmp(spec));
    ExpectInfo(image, 3, 1, c.format, ImageFileBmp);
    EXPECT_EQ(Argb(image), c.argb) << c.name;
    EXPECT_EQ(Pixels16(image, ImagePixelFormat::A1R5G5B5, kGreenKey), c.keyedA1R5G5B5) << c.name;
  }
}

TEST(ImageFile, PalettisedBmpLooksUpItsPalette) {
  BmpSpec spec;
  spec.width = 3;
  spec.height = -2;  // top-down
  spec.bitCount = 8;
  spec.colorsUsed = 3;
  spec.palette = {0xFF0000, 0x00FF00, 0x0000FF};
  // The image is 3 wide, so each row has three palette indices.
  spec.rows = {{0, 1, 2}, {2, 2, 7}};  // index 7 lies beyond the palette
  const Bytes bytes = Bmp(spec);
  const ImageFile image = Load(bytes);
  ExpectInfo(image, 3, 2, ImagePixelFormat::P8, ImageFileBmp);
  ExpectSameInfo(bytes, image);
  // Top row 0, 1, 2 gives red, then green keyed to 0, then blue. Bottom row 2, 2, 7 gives blue,
  // blue, and opaque black for the index past the palette.
  EXPECT_EQ(Argb(image, kGreenKey), (std::vector<DWORD>{0xFFFF0000, 0, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF000000}));

  BmpSpec four;
  four.width = 3;
  four.bitCount = 4;
  four.palette.assign(16, 0);
  four.palette[1] = 0x112233;
  four.palette[15] = 0xFFFFFF;
  // High nibble first: 0x1F gives indices 1 and 15, and 0x10 gives 1 for the third pixel. The low
  // nibble of the second byte is unused.
  four.rows = {{0x1F, 0x10}};
  EXPECT_EQ(Argb(Load(Bmp(four))), (std::vector<DWORD>{0xFF112233, 0xFFFFFFFF, 0xFF112233}));

  BmpSpec one;
  one.width = 10;
  one.bitCount = 1;
  one.palette = {0x000000, 0xFFFFFF};
  // Most significant bit first: 0xA0 (10100000) gives white, black, white, then five blacks. The
  // top two bits of 0x40 cover pixels 8 and 9 as 0 and 1, so black and white.
  one.rows = {{0xA0, 0x40}};
  const std::vector<DWORD> argb = Argb(Load(Bmp(one)));
  const std::vector<DWORD> expected = {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFF000000,
                                       0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFFFFFFFF};
  EXPECT_EQ(argb, expected);
}

// The escape codes after a zero byte are: 0 for end of line, 1 for end of bitmap, 2 for a delta of
// dx and dy, and 3 or more for a literal run of that many. In these cases skipped pixels come out
// as opaque black.
TEST(ImageFile, RunLengthCodedBmpExpandsRunsLiteralsAndMoves) {
  const std::vector<DWORD> palette = {0x000000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  constexpr DWORD K = 0xFF000000, G = 0xFF00FF00, B = 0xFF0000FF, W = 0xFFFFFFFF;
  struct Case {
    const char* name;
    Bytes bytes;
    std::vector<DWORD> argb;  // top-down
  };
  const Case cases[] = {
      {"8 bits: run, end of line, literal, delta",
       BmpRle(4, 3, 8, palette,
              {0x04, 0x01, 0x00, 0x00,                    // bottom row: four of 1
               0x00, 0x03, 0x02, 0x03, 0x02, 0x00,        // literal 2 3 2, padded to a word
               0x01, 0x00, 0x00, 0x00,                    // one of 0
               0x00, 0x02, 0x02, 0x00, 0x02, 0x03,        // top row: two skipped, two of 3
               0x00, 0x01}),
       {K, K, W, W, B, W, B, K, G, G, G, G}},
      {"8 bits: a delta up a row",
       BmpRle(2, 2, 8, palette, {0x01, 0x01, 0x00, 0x02, 0x00, 0x01, 0x01, 0x02, 0x00, 0x01}), {K, B, G, K}},
      {"4 bits: alternating run, odd literal, delta",
       BmpRle(5, 2, 4, palette,
              {0x05, 0x12, 0x00, 0x00,              // bottom row: 1 2 1 2 1
               0x00, 0x03, 0x23, 0x20,              // literal 2 3 2
               0x00, 0x02, 0x01, 0x00, 0x01, 0x10,  // one skipped, one of 1
               0x00, 0x01}),
       {B, W, B, K, G, G, B, G, B, G}},
  };
  // Case two, 2x2: one G at the bottom left, then a delta of 0 across and 1 up, then one B at top
  // x=1. Top-down that reads K, B, G, K. Case three's bottom row, 0x05 0x12, alternates indices 1
  // and 2 across five pixels.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImageFile image = Load(c.bytes);
    // Bytes 18 and 22 are the low bytes of the header's width and height fields.
    ExpectInfo(image, c.bytes[18], c.bytes[22], ImagePixelFormat::P8, ImageFileBmp);
    ExpectSameInfo(c.bytes, image);
    EXPECT_EQ(Argb(image), c.argb);
  }
}

TEST(ImageFile, BmpWriterMakesBottomUpFilesOtherReadersAgreeWith) {
  const std::vector<DWORD> pixels = {0x80FF0000, 0xFF00FF00, 0x000000FF, 0xFF123456, 0xFFFFFFFF, 0x00000000};
  const Bytes file24 = ImageBmp::Write(3, 2, pixels.data(), 24);
  // Each pixel takes 3 bytes, so a row is 9 bytes, padded to a 4-byte multiple of 12. The 54-byte
  // header comes first, and bytes 10 and 28 hold the data offset and bit count.
  ASSERT_EQ(file24.size(), 54u + 2 * 12);  // rows of 9 bytes padded to 12
  EXPECT_EQ(file24[0], 'B');
  EXPECT_EQ(file24[10], 54);
  EXPECT_EQ(file24[28], 24);
  EXPECT_EQ(file24[22], 2);  // positive height: bottom-up
  // The first stored row is the bottom one: 0x123456 in B, G, R order.
  EXPECT_EQ((std::vector<BYTE>(file24.begin() + 54, file24.begin() + 57)), (std::vector<BYTE>{0x56, 0x34, 0x12}));
  // 24-bit output drops alpha, so every pixel reads back opaque.
  EXPECT_EQ(Argb(Load(file24)),
            (std::vector<DWORD>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456, 0xFFFFFFFF, 0xFF000000}));

  int w = 0, h = 0, channels = 0;
  stbi_uc* decoded = stbi_load_from_memory(file24.data(), static_cast<int>(file24.size()), &w, &h, &channels, 3);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  // stb_image returns the top row first in R, G, B order, so bytes 9 to 11 are the second row's
  // first pixel.
  EXPECT_EQ((std::vector<BYTE>(decoded + 9, decoded + 12)), (std::vector<BYTE>{0x12, 0x34, 0x56}));
  stbi_image_free(decoded);

  const Bytes file32 = ImageBmp::Write(3, 2, pixels.data(), 32);
  const ImageFile image32 = Load(file32);
  ExpectInfo(image32, 3, 2, ImagePixelFormat::A8R8G8B8, ImageFileBmp);
  EXPECT_EQ(Argb(image32), pixels);
  decoded = stbi_load_from_memory(file32.data(), static_cast<int>(file32.size()), &w, &h, &channels, 4);
  ASSERT_NE(decoded, nullptr);
  // 32-bit output keeps alpha: stb's RGBA for 0x80FF0000 is FF, 0, 0, 80.
  EXPECT_EQ((std::vector<BYTE>(decoded, decoded + 4)), (std::vector<BYTE>{0xFF, 0, 0, 0x80}));
  stbi_image_free(decoded);

  // Depths other than 24 and 32 bits, and a zero width, produce an empty result.
  EXPECT_TRUE(ImageBmp::Write(3, 2, pixels.data(), 16).empty());
  EXPECT_TRUE(ImageBmp::Write(0, 2, pixels.data(), 24).empty());
}

TEST(ImageFile, SixteenBitTgaKeepsItsAlphaBit) {
  TgaSpec spec;
  spec.width = 2;
  spec.height = 2;
  spec.descriptor = 1;  // one alpha bit, rows bottom-up
  // With rows bottom-up, the first two values are the bottom row. Red 0xFC00 has its alpha bit
  // set; blue 0x001F has it clear, so it reads as transparent.
  spec.data = Row16({0xFC00, 0x001F, 0x83E0, 0xFFFF});
  const Bytes bytes = Tga(spec);
  const ImageFile image = Load(bytes);
  ExpectInfo(image, 2, 2, ImagePixelFormat::A1R5G5B5, ImageFileTga);
  ExpectSameInfo(bytes, image);
  EXPECT_EQ(Argb(image), (std::vector<DWORD>{0xFF00FF00, 0xFFFFFFFF, 0xFFFF0000, 0x000000FF}));
  EXPECT_EQ(Pixels16(image, ImagePixelFormat::A1R5G5B5), (std::vector<WORD>{0x83E0, 0xFFFF, 0xFC00, 0x001F}));
  EXPECT_EQ(Pixels16(image, ImagePixelFormat::A1R5G5B5, kGreenKey), (std::vector<WORD>{0, 0xFFFF, 0xFC00, 0x001F}));
}

TEST(ImageFile, RunLengthTgaRunsAcrossRows) {
  TgaSpec spec;
  spec.imageType = 10;
  spec.width = 3;
  spec.height = 2;
  spec.descriptor = 0x20;  // top-down, no alpha bits: the top bit is not alpha
  // Packet byte 0x83 has its top bit set for a run, and its low seven bits plus one give 4 pixels
  // of blue 0x001F. Byte 0x01 is a raw packet of 2, red then green. The run carries on from row 0
  // into row 1.
  spec.data = {0x83, 0x1F, 0x00, 0x01, 0x00, 0x7C, 0xE0, 0x03};  // a run of 4 blue, then 2 raw
  const ImageFile image = Load(Tga(spec));
  ExpectInfo(image, 3, 2, ImagePixelFormat::X1R5G5B5, ImageFileTga);
  EXPECT_EQ(Argb(image),
            (std::vector<DWORD>{0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000, 0xFF00FF00}));
}

TEST(ImageFile, OtherTgaKindsChooseTheirFormats) {
  struct Case {
    const char* name;
    BYTE imageType;
    BYTE depth;
    BYTE descriptor;
    Bytes data;
    DWORD format;
    std::vector<DWORD> argb;
  };
  // Pixels are stored B, G, R, (A), so 0x30, 0x20, 0x10 reads 0x102030. The descriptor gives the
  // number of alpha bits; with 0, the byte 0x40 is ignored and alpha becomes 0xFF.
  const Case cases[] = {
      {"24-bit", 2, 24, 0, {0x30, 0x20, 0x10, 0x00, 0xFF, 0x00}, ImagePixelFormat::R8G8B8, {0xFF102030, 0xFF00FF00}},
      {"32-bit with alpha", 2, 32, 8, {0x30, 0x20, 0x10, 0x40, 0, 0, 0, 0}, ImagePixelFormat::A8R8G8B8,
       {0x40102030, 0x00000000}},
      {"32-bit without alpha bits", 2, 32, 0, {0x30, 0x20, 0x10, 0x40, 0, 0, 0, 0}, ImagePixelFormat::X8R8G8B8,
       {0xFF102030, 0xFF000000}},
      {"grey", 3, 8, 0, {0x80, 0xFF}, ImagePixelFormat::L8, {0xFF808080, 0xFFFFFFFF}},
  };
  for (const Case& c : cases) {
    TgaSpec spec;
    spec.imageType = c.imageType;
    spec.width = 2;
    spec.depth = c.depth;
    spec.descriptor = c.descriptor;
    spec.data = c.data;
    const ImageFile image = Load(Tga(spec));
    ExpectInfo(image, 2, 1, c.format, ImageFileTga);
    EXPECT_EQ(Argb(image), c.argb) << c.name;
  }
}

TEST(ImageFile, PngFormatFollowsItsColourType) {
  const Bytes rgba = {255, 0, 0, 128, 0, 255, 0, 255, 0, 0, 255, 0, 10, 20, 30, 255};
  // Four channels give A8R8G8B8, three give R8G8B8 and one gives L8. Only opaque green is keyed;
  // blue with alpha 0 keeps 0x000000FF.
  const Bytes pngRgba = Png(2, 2, 4, rgba);
  const ImageFile image = Load(pngRgba);
  ExpectInfo(image, 2, 2, ImagePixelFormat::A8R8G8B8, ImageFilePng);
  ExpectSameInfo(pngRgba, image);
  EXPECT_EQ(Argb(image, kGreenKey), (std::vector<DWORD>{0x80FF0000, 0, 0x000000FF, 0xFF0A141E}));

  const ImageFile rgb = Load(Png(2, 1, 3, {1, 2, 3, 0, 255, 0}));
  ExpectInfo(rgb, 2, 1, ImagePixelFormat::R8G8B8, ImageFilePng);
  EXPECT_EQ(Argb(rgb, kGreenKey), (std::vector<DWORD>{0xFF010203, 0}));

  const ImageFile grey = Load(Png(2, 1, 1, {0x40, 0xC0}));
  ExpectInfo(grey, 2, 1, ImagePixelFormat::L8, ImageFilePng);
  EXPECT_EQ(Argb(grey), (std::vector<DWORD>{0xFF404040, 0xFFC0C0C0}));
}

TEST(ImageFile, JpegReadsAsR8G8B8) {
  Bytes flat;
  for (int i = 0; i < 16 * 16; ++i) flat.insert(flat.end(), {200, 100, 50});
  const Bytes jpg = Jpg(16, 16, 3, flat);
  const ImageFile image = Load(jpg);
  ExpectInfo(image, 16, 16, ImagePixelFormat::R8G8B8, ImageFileJpg);
  ExpectSameInfo(jpg, image);
  // JPEG is lossy, so only the centre pixel is checked, and only to within 3 per channel.
  const DWORD pixel = Argb(image)[8 * 16 + 8];
  EXPECT_EQ(pixel >> 24, 0xFFu);
  EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 200, 3);
  EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), 100, 3);
  EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 50, 3);
}

namespace {

// A block holds two 565 endpoints, then one index byte per row. Each pixel takes two bits, lowest
// first, so 0xE4 (11 10 01 00) gives columns 0, 1, 2, 3.
Bytes DxtColourBlock(WORD c0, WORD c1, BYTE rowIndices) {
  Bytes b;
  PutU16(b, c0);
  PutU16(b, c1);
  for (int i = 0; i < 4; ++i) PutU8(b, rowIndices);
  return b;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace

TEST(ImageFile, Dxt1DdsKeepsItsBlocksAndLevels) {
  // Columns of each row use the indices 0, 1, 2, 3.
  const Bytes fourColours = DxtColourBlock(0xF800, 0x001F, 0xE4);
  // When c0 is not above c1 the block uses three colours, and index 3 is transparent black; 0xFF
  // sets index 3 on every pixel.
  const Bytes transparent = DxtColourBlock(0x001F, 0xF800, 0xFF);  // first colour not above: index 3 is clear
  const Bytes black = DxtColourBlock(0, 0, 0);
  DdsSpec spec;
  spec.width = 8;
  spec.height = 8;
  spec.mipLevels = 4;
  spec.fourCC = ImagePixelFormat::DXT1;
  const Bytes level0 = Concat({fourColours, transparent, black, black});
  // The four levels are 8x8 (four blocks), then 4x4, 2x2 and 1x1 with one block each.
  spec.data = Concat({level0, black, black, fourColours});
  const Bytes bytes = Dds(spec);
  const ImageFile image = Load(bytes);
  ExpectInfo(image, 8, 8, ImagePixelFormat::DXT1, ImageFileDds, 4);
  ExpectSameInfo(bytes, image);
  std::vector<BYTE> blocks;
  ASSERT_TRUE(image.GetPixels(0, ImagePixelFormat::DXT1, kGreenKey, blocks));
  EXPECT_EQ(blocks, level0);
  EXPECT_EQ(image.GetLevel(3).Width, 1u);
  EXPECT_EQ(image.GetLevel(3).Blocks, fourColours);

  const std::vector<DWORD> argb = Argb(image);
  ASSERT_EQ(argb.size(), 64u);
  // Two thirds and one third of the way from red to blue.
  EXPECT_EQ((std::vector<DWORD>(argb.begin(), argb.begin() + 8)),
            (std::vector<DWORD>{0xFFFF0000, 0xFF0000FF, 0xFFAA0055, 0xFF5500AA, 0, 0, 0, 0}));
  // Element 32 is row 4, column 0, which lies in the black block.
  EXPECT_EQ(argb[4 * 8], 0xFF000000u);
  EXPECT_EQ(Argb(image, 0, 3), (std::vector<DWORD>{0xFFFF0000}));
  // Pixel 4 is transparent, so A1R5G5B5 gives 0x0000; red at pixel 0 gives 0xFC00.
  EXPECT_EQ(Pixels16(image, ImagePixelFormat::A1R5G5B5)[4], 0x0000);
  EXPECT_EQ(Pixels16(image, ImagePixelFormat::A1R5G5B5)[0], 0xFC00);
}

TEST(ImageFile, Dxt3AndDxt5DecodeTheirAlpha) {
  const Bytes white = DxtColourBlock(0xFFFF, 0xFFFF, 0);
  Bytes explicitAlpha;
  // Four alpha bits per pixel, low nibble first, so pixel i gets alpha i. Scaling by 17 turns 15
  // into 255.
  for (int i = 0; i < 8; ++i) PutU8(explicitAlpha, (2 * i) | ((2 * i + 1) << 4));
  DdsSpec dxt3;
  dxt3.fourCC = ImagePixelFormat::DXT3;
  dxt3.data = Concat({explicitAlpha, white});
  const std::vector<DWORD> argb3 = Argb(Load(Dds(dxt3)));
  for (DWORD i = 0; i < 16; ++i) EXPECT_EQ(argb3[i], ((i * 17) << 24) | 0xFFFFFF) << i;

  struct Case {
    BYTE a0, a1;
    Bytes indexBytes;  // 3 bits a pixel for pixels 0..3, the rest 0
    DWORD expected[4];
  };
  // Eight steps when a0 > a1, six steps plus 0 and 255 otherwise.
  const Case cases[] = {
      {255, 0, {0x88, 0x0E}, {255, 0, 255 * 6 / 7 + 1, 255 / 7}},  // 218.6 and 36.4 rounded
      {10, 20, {0xBE, 0x00}, {0, 255, 12, 10}},
  };
  // With a0 = 255 and a1 = 0, the bits of 0x0E88 give indices 0, 1, 2 and 7. Index 2 is
  // (6*255+0)/7 = 218.6 and index 7 is 255/7 = 36.4. With a0 = 10 and a1 = 20, 0x00BE gives 6, 7,
  // 2 and 0, read as 0, 255, (4*10+20)/5 = 12 and 10.
  for (const Case& c : cases) {
    Bytes alpha = {c.a0, c.a1};
    alpha.insert(alpha.end(), c.indexBytes.begin(), c.indexBytes.end());
    alpha.resize(8, 0);
    DdsSpec dxt5;
    dxt5.fourCC = ImagePixelFormat::DXT5;
    dxt5.data = Concat({alpha, white});
    const ImageFile image = Load(Dds(dxt5));
    ExpectInfo(image, 4, 4, ImagePixelFormat::DXT5, ImageFileDds);
    const std::vector<DWORD> argb = Argb(image);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(argb[i] >> 24, c.expected[i]) << int(c.a0) << " pixel " << i;
    // The index bits past pixel 3 are zero, so pixel 5 takes a0.
    EXPECT_EQ(argb[5] >> 24, c.a0);
  }
}

TEST(ImageFile, UncompressedDdsReadsEveryLevel) {
  DdsSpec spec;
  spec.width = 2;
  spec.height = 2;
  spec.mipLevels = 2;
  // 0x41 is the RGB flag together with the alpha-pixels flag.
  spec.pixelFlags = 0x41;  // RGB with alpha
  spec.bitCount = 32;
  spec.masks[0] = 0xFF0000;
  spec.masks[1] = 0xFF00;
  spec.masks[2] = 0xFF;
  spec.masks[3] = 0xFF000000;
  // Five pixels: four for the 2x2 level and one for the 1x1 level.
  spec.data = Row32({0x11223344, 0x55667788, 0x99AABBCC, 0xFF00FF00, 0x80808080});
  const Bytes bytes = Dds(spec);
  const ImageFile image = Load(bytes);
  ExpectInfo(image, 2, 2, ImagePixelFormat::A8R8G8B8, ImageFileDds, 2);
  ExpectSameInfo(bytes, image);
  // 0xFF00FF00 is keyed to 0.
  EXPECT_EQ(Argb(image, kGreenKey), (std::vector<DWORD>{0x11223344, 0x55667788, 0x99AABBCC, 0}));
  EXPECT_EQ(Argb(image, 0, 1), (std::vector<DWORD>{0x80808080}));

  spec.pixelFlags = 0x40;  // no alpha: the mask is ignored
  const ImageFile opaque = Load(Dds(spec));
  ExpectInfo(opaque, 2, 2, ImagePixelFormat::X8R8G8B8, ImageFileDds, 2);
  // Without the alpha flag, the 0x11 alpha byte is replaced by 0xFF.
  EXPECT_EQ(Argb(opaque)[0], 0xFF223344u);
}
