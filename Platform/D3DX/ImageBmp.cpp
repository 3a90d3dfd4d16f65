/*
 * Parses Windows bitmap files held in memory into one A8R8G8B8 level, and writes 24 or 32-bit
 * bitmaps. ReadLayout walks the file header, one of the known info-header sizes, any bit-field
 * masks, the palette and the pixel area. It fills a BmpLayout and refuses any size, offset or
 * count the buffer cannot hold. ReadInfo and Read both start from that layout. Run-length coded
 * pixels are first expanded by ImageBmpRle into one index a byte, after which Read decodes rows
 * through the palette or the masks, flipping bottom-up files so rows come out top-down.
 */
#include "Platform/D3DX/ImageBmp.h"

#include "Platform/D3DX/ImageBmpRle.h"
#include "Platform/D3DX/ImagePixelFormat.h"

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kV4HeaderSize = 108;
constexpr size_t kCoreHeaderSize = 12;
// Masks sit right after a 40-byte header, which is also where the mask fields of the longer
// headers lie, so one offset serves both: 14 + 40 = 54.
constexpr size_t kMaskOffset = kFileHeaderSize + kInfoHeaderSize;
constexpr DWORD kBiRgb = 0;
constexpr DWORD kBiRle8 = 1;
constexpr DWORD kBiRle4 = 2;
constexpr DWORD kBiBitFields = 3;
constexpr DWORD kBiAlphaBitFields = 6;
constexpr DWORD kSrgbColourSpace = 0x73524742;  // 'sRGB'

// ReadLayout fills this step by step: stride is set only for uncompressed files, codedSize only
// for run-length ones, and paletteEntries is forced to 0 above 8 bits.
struct BmpLayout {
  UINT width = 0;
  UINT height = 0;
  bool topDown = false;
  UINT bitCount = 0;
  DWORD compression = kBiRgb;
  ImagePixelMasks masks = {};
  size_t paletteOffset = 0;
  UINT paletteEntries = 0;
  // Four bytes (blue, green, red, unused) for info headers; three for the 12-byte core header.
  UINT paletteEntrySize = 4;
  size_t pixelOffset = 0;
  size_t stride = 0;
  size_t codedSize = 0;  // run-length coded files: the bytes of the stream
};

bool IsRunLength(const BmpLayout& layout) {
  return layout.compression == kBiRle8 || layout.compression == kBiRle4;
}

bool IsKnownHeaderSize(DWORD size) {
  return size == kCoreHeaderSize || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// Bit fields: inside a header of 52 bytes or more, or right after a 40-byte header.
ImagePixelMasks ReadMasks(const ImageBytes& bytes, const BmpLayout& layout, DWORD headerSize) {
  // Without bit fields the masks are fixed, with no alpha mask: 5-5-5 for 16 bits, and 8-8-8 for
  // 24 and 32 bits.
  if (layout.compression == kBiRgb) {
    if (layout.bitCount == 16) return ImagePixelMasks{0, 0x7C00, 0x03E0, 0x001F};
    return ImagePixelMasks{0, 0xFF0000, 0xFF00, 0xFF};
  }
  // A 52-byte header carries only red, green and blue masks. From 56 bytes on, or with
  // BI_ALPHABITFIELDS after a 40-byte header, a fourth mask at offset 66 is read as alpha.
  const bool hasAlpha = headerSize >= 56 || (headerSize == 40 && layout.compression == kBiAlphaBitFields);
  return ImagePixelMasks{hasAlpha ? bytes.U32(kMaskOffset + 12) : 0, bytes.U32(kMaskOffset),
                         bytes.U32(kMaskOffset + 4), bytes.U32(kMaskOffset + 8)};
}

// Mask bytes that follow a 40-byte header and push the palette and pixels further on: 12 for three
// masks, 16 with alpha. Longer headers carry their masks inside themselves.
size_t MaskBytesAfterHeader(const BmpLayout& layout, DWORD headerSize) {
  if (headerSize != 40) return 0;
  if (layout.compression == kBiBitFields) return 12;
  return layout.compression == kBiAlphaBitFields ? 16 : 0;
}

bool ReadCoreHeader(const ImageBytes& bytes, BmpLayout& layout) {
  // Core headers hold unsigned 16-bit sizes, so there is no top-down form, and compression stays
  // BI_RGB.
  layout.width = bytes.U16(18);
  layout.height = bytes.U16(20);
  layout.bitCount = bytes.U16(24);
  layout.paletteEntrySize = 3;
  return true;
}

bool ReadInfoHeader(const ImageBytes& bytes, DWORD headerSize, BmpLayout& layout) {
  // Read as 64 bits so negating the most negative 32-bit height cannot overflow. A width of zero
  // or less, or any side above kImageMaxSide, becomes 0, so ImageSizeAllowed refuses it later.
  const int64_t width = bytes.I32(18);
  const int64_t height = bytes.I32(22);
  layout.topDown = height < 0;
  layout.width = width > 0 && width <= kImageMaxSide ? static_cast<UINT>(width) : 0;
  const int64_t rows = height < 0 ? -height : height;
  layout.height = rows <= kImageMaxSide ? static_cast<UINT>(rows) : 0;
  layout.bitCount = bytes.U16(28);
  layout.compression = bytes.U32(30);
  layout.paletteEntries = bytes.U32(46);
  const bool bitFields = layout.compression == kBiBitFields || layout.compression == kBiAlphaBitFields;
  if (layout.compression != kBiRgb && !bitFields && !IsRunLength(layout)) return false;  // embedded images
  if (bitFields && layout.bitCount != 16 && layout.bitCount != 32) return false;
  // Run-length coding goes with its own bit count and bottom-up rows only.
  if (layout.compression == kBiRle8 && (layout.bitCount != 8 || layout.topDown)) return false;
  if (layout.compression == kBiRle4 && (layout.bitCount != 4 || layout.topDown)) return false;
  // Only a 40-byte header keeps masks outside itself; longer headers were already covered by the
  // Has check on the whole header.
  if (headerSize == 40 && !bytes.Has(kMaskOffset, MaskBytesAfterHeader(layout, headerSize))) return false;
  layout.masks = ReadMasks(bytes, layout, headerSize);
  return true;
}

bool ValidBitCount(UINT bitCount) {
  return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

bool CheckMasks(const BmpLayout& layout) {
  // Palettised and 24-bit files use no masks. At 16 and 32 bits each colour needs a mask, while
  // alpha may be 0.
  if (layout.bitCount != 16 && layout.bitCount != 32) return true;
  const ImagePixelMasks& m = layout.masks;
  return m.Red != 0 && m.Green != 0 && m.Blue != 0 && ImagePixelFormat::AreMasksValid(m, layout.bitCount);
}

bool CheckPalette(const ImageBytes& bytes, BmpLayout& layout, DWORD headerSize) {
  if (layout.bitCount > 8) {
    layout.paletteEntries = 0;
    return true;
  }
  // A count of 0 means the full table, e.g. 16 entries for 4 bits. A count above the full table is
  // still read, as long as it is no more than 256.
  const UINT full = 1u << layout.bitCount;
  if (layout.paletteEntries == 0) layout.paletteEntries = full;
  if (layout.paletteEntries > 256) return false;
  // The palette follows the header and any masks, e.g. offset 54 after a 40-byte header and 26
  // after a core header.
  layout.paletteOffset = kFileHeaderSize + headerSize;
  return bytes.Has(layout.paletteOffset, static_cast<uint64_t>(layout.paletteEntries) * layout.paletteEntrySize);
}

bool CheckPixelData(const ImageBytes& bytes, BmpLayout& layout, DWORD headerSize) {
  layout.pixelOffset = bytes.U32(10);
  // The pixel offset may leave a gap after the palette, but may not point back into the headers.
  if (layout.pixelOffset < kFileHeaderSize + headerSize) return false;
  if (IsRunLength(layout)) {
    // The stream runs to the file's end when its size is not given.
    if (!bytes.Has(layout.pixelOffset, 0)) return false;
    // Offset 34 holds the size of the coded image; 0 falls back to the rest of the file.
    const DWORD given = bytes.U32(34);
    layout.codedSize = given != 0 ? given : bytes.Size() - layout.pixelOffset;
    return bytes.Has(layout.pixelOffset, layout.codedSize);
  }
  // Rows are padded to 4 bytes: width 3 at 24 bits is 9 bytes, and (72 + 31) / 32 * 4 = 12.
  layout.stride = (static_cast<size_t>(layout.width) * layout.bitCount + 31) / 32 * 4;
  return bytes.Has(layout.pixelOffset, static_cast<uint64_t>(layout.stride) * layout.height);
}

bool ReadLayout(const ImageBytes& bytes, BmpLayout& layout) {
  if (!ImageBmp::IsBmp(bytes) || !bytes.Has(0, kFileHeaderSize + kCoreHeaderSize)) return false;
  const DWORD headerSize = bytes.U32(kFileHeaderSize);
  if (!IsKnownHeaderSize(headerSize) || !bytes.Has(kFileHeaderSize, headerSize)) return false;
  const bool read = headerSize == kCoreHeaderSize ? ReadCoreHeader(bytes, layout)
                                                  : ReadInfoHeader(bytes, headerSize, layout);
  // From here on the masks after a 40-byte header count as header, moving both where the palette
  // starts and the lowest allowed pixel offset.
  const DWORD headerAndMasks = headerSize + static_cast<DWORD>(MaskBytesAfterHeader(layout, headerSize));
  // Checks run in order and stop at the first failure; CheckPalette and CheckPixelData also fill
  // the palette, offset, stride and coded-size fields that the readers use.
  return read && ImageSizeAllowed(layout.width, layout.height) && ValidBitCount(layout.bitCount) &&
         CheckMasks(layout) && CheckPalette(bytes, layout, headerAndMasks) &&
         CheckPixelData(bytes, layout, headerAndMasks);
}

// Any bit count of 8 or less, run-length files included, reports P8. 16 and 32 bits take the
// format matching their masks, falling back to A8R8G8B8 or X8R8G8B8 only by whether an alpha mask
// is present.
DWORD BmpFormatOf(const BmpLayout& layout) {
  if (layout.bitCount <= 8) return ImagePixelFormat::P8;
  if (layout.bitCount == 24) return ImagePixelFormat::R8G8B8;
  const DWORD format = ImagePixelFormat::FormatOfMasks(layout.masks, layout.bitCount);
  if (format != ImagePixelFormat::Unknown) return format;
  return layout.masks.Alpha ? ImagePixelFormat::A8R8G8B8 : ImagePixelFormat::X8R8G8B8;
}

std::vector<DWORD> ReadPalette(const ImageBytes& bytes, const BmpLayout& layout) {
  std::vector<DWORD> palette(layout.paletteEntries);
  for (UINT i = 0; i < layout.paletteEntries; ++i) {
    const size_t offset = layout.paletteOffset + static_cast<size_t>(i) * layout.paletteEntrySize;
    // Entries are stored blue, green, red, so the low three bytes of the little-endian read are
    // already 0x00RRGGBB. With 3-byte core entries the top byte belongs to the next entry, and the
    // mask drops it.
    palette[i] = 0xFF000000 | (bytes.U32(offset) & 0xFFFFFF);  // the fourth byte is not alpha
  }
  return palette;
}

DWORD IndexAt(const BYTE* pRow, UINT x, UINT bitCount) {
  // Indices are packed from the high bits of each byte. For 4 bits, x = 2 gives bit 8, byte 1,
  // shift 4 (the high half); x = 3 gives shift 0 (the low half). Only 1, 4 and 8 bits reach here,
  // so an index never crosses a byte.
  const UINT bit = x * bitCount;
  const UINT shift = 8 - bitCount - bit % 8;
  return (pRow[bit / 8] >> shift) & ((1u << bitCount) - 1);
}

void DecodeRow(const BmpLayout& layout, const std::vector<DWORD>& palette, const BYTE* pRow, DWORD* pOut) {
  for (UINT x = 0; x < layout.width; ++x) {
    if (layout.bitCount <= 8) {
      const DWORD index = IndexAt(pRow, x, layout.bitCount);
      // An index past the palette, possible when the file lists fewer entries than its bit count
      // allows, comes out opaque black.
      pOut[x] = index < palette.size() ? palette[index] : 0xFF000000;
    } else if (layout.bitCount == 24) {
      const BYTE* p = pRow + x * 3;
      // Stored blue, green, red.
      pOut[x] = 0xFF000000 | (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[1]) << 8) | p[0];
    } else if (layout.bitCount == 16) {
      const BYTE* p = pRow + x * 2;
      // The two bytes form a little-endian 16-bit value before the masks are applied.
      pOut[x] = ImagePixelFormat::ReadMasked(layout.masks, p[0] | (static_cast<DWORD>(p[1]) << 8));
    } else {
      const BYTE* p = pRow + x * 4;
      const DWORD packed = p[0] | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
                           (static_cast<DWORD>(p[3]) << 24);
      pOut[x] = ImagePixelFormat::ReadMasked(layout.masks, packed);
    }
  }
}

void PutU16(std::vector<BYTE>& out, size_t offset, DWORD value) {
  out[offset] = static_cast<BYTE>(value);
  out[offset + 1] = static_cast<BYTE>(value >> 8);
}

void PutU32(std::vector<BYTE>& out, size_t offset, DWORD value) {
  PutU16(out, offset, value & 0xFFFF);
  PutU16(out, offset + 2, value >> 16);
}

ImageInfo InfoOf(const BmpLayout& layout) {
  ImageInfo info;
  info.Width = layout.width;
  info.Height = layout.height;
  info.Format = BmpFormatOf(layout);
  info.FileFormat = ImageFileBmp;
  return info;
}

}  // namespace

bool ImageBmp::IsBmp(const ImageBytes& bytes) { return bytes.U8(0) == 'B' && bytes.U8(1) == 'M'; }

bool ImageBmp::ReadInfo(const ImageBytes& bytes, ImageInfo& info) {
  BmpLayout layout;
  if (!ReadLayout(bytes, layout)) return false;
  // A coded stream's faults only show when it is expanded: what the loaders refuse is refused here.
  std::vector<BYTE> expanded;
  // The expanded indices are discarded; only the success of the expansion matters here.
  if (IsRunLength(layout) && !ImageBmpRle::Expand(bytes, layout.pixelOffset, layout.codedSize, layout.width,
                                                  layout.height, layout.bitCount, expanded)) {
    return false;
  }
  info = InfoOf(layout);
  return true;
}

bool ImageBmp::Read(const ImageBytes& bytes, ImageData& image) {
  BmpLayout layout;
  if (!ReadLayout(bytes, layout)) return false;
  image.Info = InfoOf(layout);
  const BYTE* pPixels = bytes.Data() + layout.pixelOffset;
  std::vector<BYTE> expanded;
  if (IsRunLength(layout)) {
    if (!ImageBmpRle::Expand(bytes, layout.pixelOffset, layout.codedSize, layout.width, layout.height,
                             layout.bitCount, expanded)) {
      return false;
    }
    // From here on a file of one byte a pixel with unpadded rows.
    pPixels = expanded.data();
    // RLE4 indices also come out one a byte, so both coded forms decode as 8-bit rows. The palette
    // keeps the entry count set from the file's own bit count.
    layout.bitCount = 8;
    layout.stride = layout.width;
  }
  const std::vector<DWORD> palette = ReadPalette(bytes, layout);
  ImageLevel level;
  level.Width = layout.width;
  level.Height = layout.height;
  level.Argb.resize(static_cast<size_t>(layout.width) * layout.height);
  for (UINT y = 0; y < layout.height; ++y) {
    // Bottom-up files store the bottom row first: for height 4, output row 0 comes from file row
    // 3. Run-length files are always bottom-up, and their expanded rows keep the file's order.
    const UINT fileRow = layout.topDown ? y : layout.height - 1 - y;
    const BYTE* pRow = pPixels + fileRow * layout.stride;
    DecodeRow(layout, palette, pRow, level.Argb.data() + static_cast<size_t>(y) * layout.width);
  }
  // Bitmaps have one level, so any earlier levels in image are replaced.
  image.Levels.assign(1, std::move(level));
  return true;
}

std::vector<BYTE> ImageBmp::Write(UINT width, UINT height, const DWORD* pArgb, UINT bitCount) {
  if ((bitCount != 24 && bitCount != 32) || !ImageSizeAllowed(width, height)) return {};
  // 32-bit files get the 108-byte V4 header so that all four masks, alpha included, sit inside it;
  // 24-bit files use the plain 40-byte header with no masks.
  const size_t headerSize = bitCount == 24 ? kInfoHeaderSize : kV4HeaderSize;
  const size_t pixelOffset = kFileHeaderSize + headerSize;
  const size_t stride = (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
  const size_t imageSize = stride * height;
  std::vector<BYTE> out(pixelOffset + imageSize, 0);
  out[0] = 'B';
  out[1] = 'M';
  // The total file size: headers plus padded rows.
  PutU32(out, 2, static_cast<DWORD>(out.size()));
  PutU32(out, 10, static_cast<DWORD>(pixelOffset));
  PutU32(out, 14, static_cast<DWORD>(headerSize));
  PutU32(out, 18, width);
  PutU32(out, 22, height);  // positive: bottom-up
  PutU16(out, 26, 1);
  PutU16(out, 28, bitCount);
  PutU32(out, 30, bitCount == 24 ? kBiRgb : kBiBitFields);
  // Rows are padded to 4 bytes, e.g. width 5 at 24 bits gives 15 bytes, padded to 16.
  PutU32(out, 34, static_cast<DWORD>(imageSize));
  if (bitCount == 32) {
    PutU32(out, kMaskOffset, 0x00FF0000);
    PutU32(out, kMaskOffset + 4, 0x0000FF00);
    PutU32(out, kMaskOffset + 8, 0x000000FF);
    PutU32(out, kMaskOffset + 12, 0xFF000000);
    // The colour-space field follows the four masks, at offset 70.
    PutU32(out, kMaskOffset + 16, kSrgbColourSpace);
  }
  const size_t bytesPerPixel = bitCount / 8;
  for (UINT y = 0; y < height; ++y) {
    // Output row y goes to file row height - 1 - y, so the top row lands last in the file.
    BYTE* pRow = out.data() + pixelOffset + (height - 1 - y) * stride;
    for (UINT x = 0; x < width; ++x) {
      const DWORD argb = pArgb[static_cast<size_t>(y) * width + x];
      // The pixel's bytes are written low first: blue, green, red, then alpha at 32 bits. At 24
      // bits the alpha byte is dropped.
      for (size_t i = 0; i < bytesPerPixel; ++i) pRow[x * bytesPerPixel + i] = static_cast<BYTE>(argb >> (8 * i));
    }
  }
  return out;
}
