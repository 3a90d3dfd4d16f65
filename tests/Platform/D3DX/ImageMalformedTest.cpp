/*
 * Checks that the image readers refuse malformed BMP, TGA, DDS, PNG and JPEG bytes without
 * crashing. Small valid files are built with the fixture builders, then broken by cutting (Cut) or
 * by patching header fields (With plus SetU32 or SetU32BigEndian). Each case records whether
 * ReadInfo should still succeed, because some faults lie only in the pixel data, but Load must
 * fail on every case and leave no levels. Sweeps then cut each valid file to every shorter length
 * and overwrite each of its first 160 bytes with five values, and only require that whatever loads
 * passes ExpectConsistent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/D3DX/ImageFile.h"
#include "Platform/D3DX/ImagePixelFormat.h"
#include "tests/ImageFixtures.h"

using namespace ImageFixtures;

namespace {

// The base BMP for most cases: 2 x 2, one Row24 of two pixels for each row, patched at fixed
// header offsets by the cases.
Bytes Bmp24() {
  BmpSpec spec;
  spec.width = 2;
  spec.height = 2;
  spec.rows = {Row24({1, 2}), Row24({3, 4})};
  return Bmp(spec);
}

// A 3 x 2 paletted BMP with a negative height, so its rows run top-down; the two rows index the
// three palette colours forward and backward, and it is the base for the run-length-on-top-down
// and palette-size cases.
Bytes Bmp8() {
  BmpSpec spec;
  spec.width = 3;
  spec.height = -2;
  spec.bitCount = 8;
  spec.colorsUsed = 3;
  spec.palette = {0xFF0000, 0x00FF00, 0x0000FF};
  spec.rows = {{0, 1, 2}, {2, 1, 0}};
  return Bmp(spec);
}

// A 4 x 2 picture of the run-length stream.
Bytes Rle8(const Bytes& stream) { return BmpRle(4, 2, 8, {0x000000, 0xFFFFFF}, stream); }
// The 4-bit form of the same picture: each byte of a run or literal holds two pixels, high nibble
// first.
Bytes Rle4(const Bytes& stream) { return BmpRle(4, 2, 4, {0x000000, 0xFFFFFF}, stream); }

// One row of two 16-bit pixels under compression 3, so the masks vector supplies the bit fields;
// passing three, four or broken masks is how the bit-field cases are made.
Bytes Bmp16(std::vector<DWORD> masks) {
  BmpSpec spec;
  spec.width = 2;
  spec.bitCount = 16;
  spec.compression = 3;
  spec.masks = std::move(masks);
  spec.rows = {Row16({0x7C00, 0x801F})};
  return Bmp(spec);
}

// A 2 x 2 TGA whose image type and pixel bytes come from the caller, so one header serves raw data
// (type 2) and packet data (type 10).
Bytes Tga16(BYTE imageType, Bytes data) {
  TgaSpec spec;
  spec.imageType = imageType;
  spec.width = 2;
  spec.height = 2;
  spec.descriptor = 1;
  spec.data = std::move(data);
  return Tga(spec);
}

// 2 x 2 at 24 bits with exactly twelve pixel bytes, so cutting one byte leaves the last pixel
// short.
Bytes Tga24() {
  TgaSpec spec;
  spec.width = 2;
  spec.height = 2;
  spec.depth = 24;
  spec.data = Bytes(12, 0x40);
  return Tga(spec);
}

// A square DXT1 file with the given level count and dataBytes of filler, so a case can give too
// few bytes for its levels. Each 4 x 4 block takes 8 bytes: 8 x 8 with 4 levels needs 4 + 1 + 1 +
// 1 blocks, 32 + 8 + 8 + 8 = 56 bytes, as the valid fixture gives, and 32 + 8 + 8 drops the last
// level.
Bytes Dxt1(DWORD side, DWORD levels, size_t dataBytes) {
  DdsSpec spec;
  spec.width = side;
  spec.height = side;
  spec.mipLevels = levels;
  spec.fourCC = ImagePixelFormat::DXT1;
  spec.data = Bytes(dataBytes, 0x5A);
  return Dds(spec);
}

// A 2 x 2 uncompressed DDS described by pixel flags and four 32-bit masks instead of a
// four-character code; 16 bytes are exactly four 4-byte pixels.
Bytes DdsArgb() {
  DdsSpec spec;
  spec.width = 2;
  spec.height = 2;
  spec.pixelFlags = 0x41;
  spec.bitCount = 32;
  spec.masks[0] = 0xFF0000;
  spec.masks[1] = 0xFF00;
  spec.masks[2] = 0xFF;
  spec.masks[3] = 0xFF000000;
  spec.data = Bytes(16, 0x80);
  return Dds(spec);
}

// 3 x 2 at 4 channels: 24 bytes are exactly 3 * 2 * 4.
Bytes PngRgba() { return Png(3, 2, 4, Bytes(24, 0x90)); }

// 8 x 8 at 3 channels: 192 bytes are exactly 8 * 8 * 3.
Bytes JpgRgb() { return Jpg(8, 8, 3, Bytes(192, 0x60)); }

// Takes the bytes by value, so each case patches its own copy and the shared base file stays
// intact for the next case.
Bytes With(Bytes bytes, const std::function<void(Bytes&)>& change) {
  change(bytes);
  return bytes;
}

// Keeps at most size bytes; a size past the end leaves the file whole rather than growing it.
Bytes Cut(Bytes bytes, size_t size) {
  bytes.resize(std::min(size, bytes.size()));
  return bytes;
}

// Writes v most significant byte first, the order of PNG header fields: 16384 (0x00004000) becomes
// 00 00 40 00. The caller must keep offset + 4 inside b.
void SetU32BigEndian(Bytes& b, size_t offset, DWORD v) {
  for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<BYTE>(v >> (24 - 8 * i));
}

// One broken file; headerReadable is the answer ReadInfo must give, true only where the header
// parses and the fault lies in later data.
struct MalformedCase {
  std::string name;
  Bytes bytes;
  bool headerReadable;  // the lie lies past the headers
};

// Base files are built once and each case copies, cuts or patches them. Example: "RLE8 run past
// the row" asks for a run of 5 pixels in a 4-wide row, and "TGA packets run out" gives a 0x81 run
// packet covering two of the four pixels and then nothing more.
std::vector<MalformedCase> MalformedCases() {
  const Bytes bmp = Bmp24();
  const Bytes tga = Tga16(2, Row16({1, 2, 3, 4}));
  const Bytes dds = Dxt1(4, 1, 8);
  const Bytes png = PngRgba();
  return {
      {"empty", {}, false},
      {"one byte", {'B'}, false},
      {"BMP signature only", {'B', 'M'}, false},
      {"BMP header cut", Cut(bmp, 30), false},
      {"BMP pixels cut", Cut(bmp, bmp.size() - 1), false},
      {"BMP width 0", With(bmp, [](Bytes& b) { SetU32(b, 18, 0); }), false},
      {"BMP negative width", With(bmp, [](Bytes& b) { SetU32(b, 18, static_cast<DWORD>(-2)); }), false},
      {"BMP height 0", With(bmp, [](Bytes& b) { SetU32(b, 22, 0); }), false},
      {"BMP most negative height", With(bmp, [](Bytes& b) { SetU32(b, 22, 0x80000000); }), false},
      {"BMP 100000 square", With(bmp, [](Bytes& b) { SetU32(b, 18, 100000); SetU32(b, 22, 100000); }), false},
      {"BMP 16384 square", With(bmp, [](Bytes& b) { SetU32(b, 18, 16384); SetU32(b, 22, 16384); }), false},
      {"BMP 7 bits a pixel", With(bmp, [](Bytes& b) { b[28] = 7; }), false},
      {"BMP run-length coded top-down", With(Bmp8(), [](Bytes& b) { SetU32(b, 30, 1); }), false},
      {"BMP run-length coded 8 bits on 4", With(Rle4({0x00, 0x01}), [](Bytes& b) { SetU32(b, 30, 1); }), false},
      {"BMP run-length stream past the end", With(Rle8({0x00, 0x01}), [](Bytes& b) { SetU32(b, 34, 1000); }), false},
      // Broken streams of a 4 x 2 picture: refused by the image facts as by the loaders.
      {"RLE8 run past the row", Rle8({0x05, 0x01, 0x00, 0x01}), false},
      {"RLE8 literal past the row", Rle8({0x00, 0x05, 1, 2, 3, 1, 2, 0, 0x00, 0x01}), false},
      {"RLE8 run past the image", Rle8({0x04, 0x01, 0x00, 0x00, 0x04, 0x01, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01}), false},
      {"RLE8 delta past the row", Rle8({0x02, 0x01, 0x00, 0x02, 0x03, 0x00, 0x00, 0x01}), false},
      {"RLE8 delta past the image", Rle8({0x00, 0x02, 0x00, 0x03, 0x00, 0x01}), false},
      {"RLE8 lines past the image", Rle8({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}), false},
      {"RLE8 literal cut", Rle8({0x00, 0x04, 0x01, 0x02}), false},
      {"RLE8 delta cut", Rle8({0x00, 0x02, 0x01}), false},
      {"RLE8 no end of bitmap", Rle8({0x04, 0x01, 0x00, 0x00}), false},
      {"RLE8 code cut", Rle8({0x04, 0x01, 0x00}), false},
      {"RLE8 empty stream", Rle8({}), false},
      {"RLE4 run past the row", Rle4({0x05, 0x12, 0x00, 0x01}), false},
      {"RLE4 literal past the row", Rle4({0x00, 0x05, 0x12, 0x34, 0x50, 0x00, 0x00, 0x01}), false},
      {"RLE4 literal cut", Rle4({0x00, 0x04, 0x12}), false},
      {"RLE4 run past the image", Rle4({0x00, 0x02, 0x00, 0x02, 0x01, 0x11, 0x00, 0x01}), false},
      {"BMP bit fields on 24 bits", With(bmp, [](Bytes& b) { SetU32(b, 30, 3); }), false},
      {"BMP zero bit fields", Bmp16({0, 0, 0}), false},
      {"BMP overlapping bit fields", Bmp16({0xFF00, 0x0FF0, 0x000F}), false},
      {"BMP bit field in two runs", Bmp16({0xF00F, 0x0F00, 0x00F0}), false},
      {"BMP bit fields cut", Cut(Bmp16({0x7C00, 0x03E0, 0x001F}), 60), false},
      {"BMP pixels inside the header", With(bmp, [](Bytes& b) { SetU32(b, 10, 20); }), false},
      {"BMP pixels past the end", With(bmp, [](Bytes& b) { SetU32(b, 10, 0xFFFFFFF0); }), false},
      {"BMP palette of 300", With(Bmp8(), [](Bytes& b) { SetU32(b, 46, 300); }), false},
      {"BMP palette past the end", With(Bmp8(), [](Bytes& b) { SetU32(b, 46, 256); }), false},
      {"BMP unknown header size", With(bmp, [](Bytes& b) { SetU32(b, 14, 99); }), false},
      {"TGA header cut", Cut(tga, 10), false},
      {"TGA image type 5", With(tga, [](Bytes& b) { b[2] = 5; }), false},
      {"TGA colour map type 2", With(tga, [](Bytes& b) { b[1] = 2; }), false},
      {"TGA colour mapped without a map", With(tga, [](Bytes& b) { b[2] = 1; b[16] = 8; }), false},
      {"TGA width 0", With(tga, [](Bytes& b) { b[12] = 0; }), false},
      {"TGA 65535 square", With(tga, [](Bytes& b) { b[12] = b[13] = b[14] = b[15] = 0xFF; }), false},
      {"TGA 13 bits a pixel", With(tga, [](Bytes& b) { b[16] = 13; }), false},
      {"TGA identification past the end", With(tga, [](Bytes& b) { b[0] = 200; }), false},
      {"TGA pixels cut", Cut(tga, tga.size() - 1), false},
      {"TGA 24-bit pixels cut", Cut(Tga24(), Tga24().size() - 1), false},
      {"TGA raw packet cut", Tga16(10, {0x03, 0x00, 0x7C}), true},
      {"TGA packets run out", Tga16(10, {0x81, 0x00, 0x7C}), true},
      {"DDS header cut", Cut(dds, 100), false},
      {"DDS wrong header size", With(dds, [](Bytes& b) { SetU32(b, 4, 100); }), false},
      {"DDS width 0", With(dds, [](Bytes& b) { SetU32(b, 16, 0); }), false},
      {"DDS 100000 square", With(dds, [](Bytes& b) { SetU32(b, 12, 100000); SetU32(b, 16, 100000); }), false},
      {"DDS 20 levels of 8 x 8", Dxt1(8, 20, 4096), false},
      {"DDS last level missing", Dxt1(8, 4, 32 + 8 + 8), false},
      {"DDS data cut", Cut(dds, dds.size() - 1), false},
      {"DDS cube map", With(dds, [](Bytes& b) { SetU32(b, 112, 0x200); }), false},
      {"DDS unknown four characters", With(dds, [](Bytes& b) { SetU32(b, 84, 0x32495441); }), false},
      {"DDS DX10 extension", With(dds, [](Bytes& b) { SetU32(b, 84, 0x30315844); }), false},
      {"DDS unknown bit fields", With(DdsArgb(), [](Bytes& b) { SetU32(b, 92, 0x3FF00000); }), false},
      {"PNG signature only", Cut(png, 8), false},
      {"PNG width 0", With(png, [](Bytes& b) { SetU32BigEndian(b, 16, 0); }), false},
      {"PNG 100000 square", With(png, [](Bytes& b) { SetU32BigEndian(b, 16, 100000); SetU32BigEndian(b, 20, 100000); }), false},
      {"PNG 16384 square", With(png, [](Bytes& b) { SetU32BigEndian(b, 16, 16384); SetU32BigEndian(b, 20, 16384); }), false},
      {"PNG colour type 5", With(png, [](Bytes& b) { b[25] = 5; }), false},
      {"PNG cut in half", Cut(png, png.size() / 2), true},
      {"JPEG markers only", {0xFF, 0xD8, 0xFF}, false},
      {"JPEG cut before its frame", Cut(JpgRgb(), 20), false},
  };
}

// Every kind of file the readers take, for the cutting and changing sweeps.
std::vector<std::pair<std::string, Bytes>> ValidFiles() {
  // Each stream fits its picture exactly; tga16 run-length is a 0x81 run of two pixels of 0x7C00,
  // then a 0x01 raw packet of two pixels, four in all for 2 x 2.
  return {{"bmp24", Bmp24()},
          {"bmp8", Bmp8()},
          {"bmp16", Bmp16({0x7C00, 0x03E0, 0x001F, 0x8000})},
          {"bmp rle8", Rle8({0x02, 0x01, 0x00, 0x02, 0x01, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x03, 0x01, 0x00,
                             0x01, 0x00, 0x00, 0x01})},
          {"bmp rle4", Rle4({0x00, 0x03, 0x12, 0x10, 0x00, 0x00, 0x04, 0x01, 0x00, 0x01})},
          {"tga16", Tga16(2, Row16({1, 2, 3, 4}))},
          {"tga16 run-length", Tga16(10, {0x81, 0x00, 0x7C, 0x01, 0x1F, 0x00, 0xE0, 0x03})},
          {"tga24", Tga24()},
          {"dds dxt1 levels", Dxt1(8, 4, 56)},
          {"dds argb", DdsArgb()},
          {"png", PngRgba()},
          {"jpeg", JpgRgb()}};
}

// Whatever a reader makes of bytes, what it hands back holds together.
void ExpectConsistent(const ImageFile& image) {
  // Walks every level the image reports; after a failed load the count is zero and nothing is
  // checked, so the sweeps can call this on any result.
  for (UINT i = 0; i < image.GetLevelCount(); ++i) {
    std::vector<DWORD> argb;
    ASSERT_TRUE(image.GetArgb(i, 0xFF00FF00, argb));
    // One ARGB value per pixel, so a 2 x 2 level must yield 4; Width is widened to size_t before
    // the multiply so a large level's count does not wrap in UINT.
    EXPECT_EQ(argb.size(), static_cast<size_t>(image.GetLevel(i).Width) * image.GetLevel(i).Height);
  }
}

}  // namespace

// For each case both ReadInfo's answer and Load's refusal are checked, and a refused Load must
// leave GetLevelCount at zero. A null pointer must be refused even with a non-zero size.
TEST(ImageMalformed, BadFilesAreRefused) {
  for (const MalformedCase& c : MalformedCases()) {
    ImageInfo info;
    EXPECT_EQ(ImageFile::ReadInfo(c.bytes.data(), c.bytes.size(), info), c.headerReadable) << c.name;
    ImageFile image;
    EXPECT_FALSE(image.Load(c.bytes.data(), c.bytes.size())) << c.name;
    EXPECT_EQ(image.GetLevelCount(), 0u) << c.name;
  }
  ImageInfo info;
  EXPECT_FALSE(ImageFile::ReadInfo(nullptr, 10, info));
  EXPECT_FALSE(ImageFile().Load(nullptr, 10));
}

// ExpectConsistent also requires every level to convert to ARGB, so a fixture that loads but
// cannot convert fails here.
TEST(ImageMalformed, EveryValidFixtureLoads) {
  for (const auto& [name, bytes] : ValidFiles()) {
    ImageFile image;
    EXPECT_TRUE(image.Load(bytes.data(), bytes.size())) << name;
    ExpectConsistent(image);
  }
}

TEST(ImageMalformed, CutFilesNeverCrashAndOurOwnReadersRefuseThem) {
  for (const auto& [name, bytes] : ValidFiles()) {
    // rfind(prefix, 0) == 0 is a starts-with test: BMP, DDS and TGA fixtures must be refused at
    // every shorter length, while PNG and JPEG prefixes are only required to stay consistent.
    const bool ownReader = name.rfind("bmp", 0) == 0 || name.rfind("dds", 0) == 0 || name.rfind("tga", 0) == 0;
    // size runs from 0 to one short of the whole file, so the empty input is tried and the intact
    // file never is.
    for (size_t size = 0; size < bytes.size(); ++size) {
      const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
      ImageFile image;
      const bool loaded = image.Load(cut.data(), cut.size());
      if (ownReader) {
        EXPECT_FALSE(loaded) << name << " cut to " << size;
      }
      ExpectConsistent(image);
    }
  }
}

TEST(ImageMalformed, ChangedHeaderBytesNeverCrash) {
  for (const auto& [name, bytes] : ValidFiles()) {
    // Only the first 160 bytes are patched, covering the headers here while bounding the sweep to
    // 160 * 5 loads for each file.
    const size_t headerBytes = std::min<size_t>(bytes.size(), 160);
    for (size_t offset = 0; offset < headerBytes; ++offset) {
      for (BYTE value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
        Bytes changed = bytes;
        changed[offset] = value;
        ImageInfo info;
        // Results are ignored: any answer is allowed, and only a crash or an inconsistent image
        // fails.
        ImageFile::ReadInfo(changed.data(), changed.size(), info);
        ImageFile image;
        image.Load(changed.data(), changed.size());
        ExpectConsistent(image);
      }
    }
  }
}
