/*
 * Parses and checks the 18-byte TGA header, and derives a D3D format from the image type, the
 * depth and the alpha bit count in the descriptor. It decodes only the 15- and 16-bit true-colour
 * kinds itself, either raw or run-length packed, and leaves the other kinds to stb. Read parses
 * the header again and then places each value by the descriptor's row and column order, producing
 * top-down, left-to-right A8R8G8B8 pixels.
 */
#include "Platform/D3DX/ImageTga.h"

#include <algorithm>

#include "Platform/D3DX/ImagePixelFormat.h"

namespace {

constexpr size_t kTgaHeaderSize = 18;
// Clearing this bit gives the base type; for example, 10 becomes 2.
constexpr BYTE kRunLengthFlag = 8;  // image types 9, 10, 11 are 1, 2, 3 run-length coded
constexpr BYTE kTopDownBit = 0x20;
constexpr BYTE kRightToLeftBit = 0x10;

struct TgaHeader {
  BYTE imageType;
  UINT width;
  UINT height;
  UINT depth;
  BYTE descriptor;
  size_t dataOffset;
};

// Base type 2 is true colour; types 1 (colour-mapped) and 3 (grey) must be 8 bits.
bool ValidDepth(BYTE baseType, UINT depth) {
  if (baseType == 2) return depth == 15 || depth == 16 || depth == 24 || depth == 32;
  return depth == 8;  // colour-mapped indices and grey levels
}

bool ReadTgaHeader(const ImageBytes& bytes, TgaHeader& header) {
  if (!bytes.Has(0, kTgaHeaderSize)) return false;
  const BYTE colourMapType = bytes.U8(1);
  header.imageType = bytes.U8(2);
  const BYTE baseType = header.imageType & ~kRunLengthFlag;
  const UINT mapLength = bytes.U16(5);
  const UINT mapEntryBits = bytes.U8(7);
  header.width = bytes.U16(12);
  header.height = bytes.U16(14);
  header.depth = bytes.U8(16);
  header.descriptor = bytes.U8(17);
  // Header bytes used: 0 is the ID length, 1 the colour map type, 2 the image type, 5 the map
  // length, 7 the bits per map entry, 12 and 14 the width and height, 16 the depth, and 17 the
  // descriptor.
  if (colourMapType > 1 || baseType < 1 || baseType > 3) return false;
  if (baseType == 1 && (colourMapType != 1 || mapLength == 0)) return false;
  if (colourMapType == 1 && mapEntryBits != 15 && mapEntryBits != 16 && mapEntryBits != 24 && mapEntryBits != 32) {
    return false;
  }
  if (!ValidDepth(baseType, header.depth) || !ImageSizeAllowed(header.width, header.height)) return false;
  // Pixel data follows the ID field and the colour map; for example, an ID length of 0 and 256 map
  // entries of 24 bits give 18 + 768 = 786.
  header.dataOffset = kTgaHeaderSize + bytes.U8(0) + (colourMapType ? mapLength * ((mapEntryBits + 7) / 8) : 0);
  // Plain pixel data must all be there; run-length data is checked while it is unpacked.
  const uint64_t plainSize = static_cast<uint64_t>(header.width) * header.height * ((header.depth + 7) / 8);
  // For run-length data only the first packet byte is required here.
  return bytes.Has(header.dataOffset, (header.imageType & kRunLengthFlag) ? 1 : plainSize);
}

DWORD TgaFormatOf(const TgaHeader& header) {
  const BYTE baseType = header.imageType & ~kRunLengthFlag;
  // The low four descriptor bits count the alpha bits, so any nonzero value selects a format with
  // alpha.
  const bool alpha = (header.descriptor & 0x0F) != 0;
  if (baseType == 1) return ImagePixelFormat::P8;
  if (baseType == 3) return ImagePixelFormat::L8;
  switch (header.depth) {
    case 15: return ImagePixelFormat::X1R5G5B5;
    case 16: return alpha ? ImagePixelFormat::A1R5G5B5 : ImagePixelFormat::X1R5G5B5;
    case 24: return ImagePixelFormat::R8G8B8;
    // Depth 32 is the only case left after ValidDepth.
    default: return alpha ? ImagePixelFormat::A8R8G8B8 : ImagePixelFormat::X8R8G8B8;
  }
}

// The file's 16-bit values in file order, unpacking run-length packets.
bool ReadValues(const ImageBytes& bytes, const TgaHeader& header, std::vector<WORD>& values) {
  const size_t count = static_cast<size_t>(header.width) * header.height;
  size_t offset = header.dataOffset;
  // Only the 15- and 16-bit kinds reach this function from Read, so each raw value is 2 bytes.
  if ((header.imageType & kRunLengthFlag) == 0) {  // the header check saw all of it
    values.resize(count);
    for (size_t i = 0; i < count; ++i) values[i] = bytes.U16(offset + i * 2);
    return true;
  }
  values.clear();
  values.reserve(count);
  while (values.size() < count) {
    if (!bytes.Has(offset, 1)) return false;
    const BYTE packet = bytes.U8(offset++);
    // The low 7 bits give a length of 1 to 128, cut down to the pixels still missing so a packet
    // cannot overrun the image. For example, 0x83 repeats the next value 4 times, and 0x03 reads 4
    // separate values.
    const size_t length = std::min<size_t>((packet & 0x7F) + 1, count - values.size());
    const bool run = (packet & 0x80) != 0;
    if (!bytes.Has(offset, run ? 2 : length * 2)) return false;
    for (size_t i = 0; i < length; ++i) values.push_back(bytes.U16(run ? offset : offset + i * 2));
    offset += run ? 2 : length * 2;
  }
  return true;
}

}  // namespace

bool ImageTga::ReadInfo(const ImageBytes& bytes, ImageInfo& info) {
  TgaHeader header;
  if (!ReadTgaHeader(bytes, header)) return false;
  info = ImageInfo();
  info.Width = header.width;
  info.Height = header.height;
  info.Format = TgaFormatOf(header);
  info.FileFormat = ImageFileTga;
  return true;
}

bool ImageTga::IsOwnKind(const ImageInfo& info) {
  return info.Format == ImagePixelFormat::X1R5G5B5 || info.Format == ImagePixelFormat::A1R5G5B5;
}

bool ImageTga::Read(const ImageBytes& bytes, ImageData& image) {
  TgaHeader header;
  std::vector<WORD> values;
  // ReadInfo does not return the parsed header, so it is parsed again to get the data offset and
  // descriptor.
  if (!ReadInfo(bytes, image.Info) || !IsOwnKind(image.Info) || !ReadTgaHeader(bytes, header) ||
      !ReadValues(bytes, header, values)) {
    return false;
  }
  const bool alpha = image.Info.Format == ImagePixelFormat::A1R5G5B5;
  // X1R5G5B5, which covers both 15-bit files and 16-bit files without alpha bits, gets no alpha
  // mask, so ReadMasked makes those pixels opaque.
  const ImagePixelMasks masks = {alpha ? 0x8000u : 0u, 0x7C00, 0x03E0, 0x001F};
  const UINT w = header.width;
  const UINT h = header.height;
  ImageLevel level;
  level.Width = w;
  level.Height = h;
  level.Argb.resize(values.size());
  for (UINT fileRow = 0; fileRow < h; ++fileRow) {
    // Without the top-down bit, file row 0 is the bottom row, y = h - 1.
    const UINT y = (header.descriptor & kTopDownBit) ? fileRow : h - 1 - fileRow;
    for (UINT fileColumn = 0; fileColumn < w; ++fileColumn) {
      const UINT x = (header.descriptor & kRightToLeftBit) ? w - 1 - fileColumn : fileColumn;
      level.Argb[static_cast<size_t>(y) * w + x] =
          ImagePixelFormat::ReadMasked(masks, values[static_cast<size_t>(fileRow) * w + fileColumn]);
    }
  }
  image.Levels.assign(1, std::move(level));
  return true;
}
