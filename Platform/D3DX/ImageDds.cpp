/*
 * Reads DirectDraw surface files held in memory. ReadDdsHeader checks the magic and the 124-byte
 * header, works out the format from the pixel-format block, and checks that every listed mip level
 * fits in the buffer. ReadInfo stops there. Read walks the levels in order from offset 128,
 * copying block-compressed data as it is and decoding other formats to A8R8G8B8.
 */
#include "Platform/D3DX/ImageDds.h"

#include <algorithm>
#include <bit>

#include "Platform/D3DX/ImagePixelFormat.h"

namespace {

constexpr DWORD kMagic = 0x20534444;  // "DDS "
constexpr DWORD kDdsHeaderSize = 124;
constexpr DWORD kPixelFormatSize = 32;
// The magic and then the header: 4 + 124 = 128, where level 0 starts.
constexpr size_t kDataOffset = 4 + kDdsHeaderSize;
constexpr DWORD kFlagMipMapCount = 0x20000;
constexpr DWORD kCaps2CubeMap = 0x200;
constexpr DWORD kCaps2Volume = 0x200000;
constexpr DWORD kPfAlphaPixels = 0x1;
constexpr DWORD kPfAlpha = 0x2;
constexpr DWORD kPfFourCC = 0x4;
constexpr DWORD kPfRgb = 0x40;
constexpr DWORD kPfLuminance = 0x20000;

// D3DFMT_DXT1 to DXT5 are defined as four-character codes, so a recognised code is already the
// D3DFORMAT number.
DWORD FourCCFormat(DWORD fourCC) {
  // Some writers put a D3DFORMAT number where the four characters go.
  if (ImagePixelFormat::IsBlockCompressed(fourCC) || ImagePixelFormat::IsConvertible(fourCC)) return fourCC;
  return ImagePixelFormat::Unknown;
}

DWORD LuminanceFormat(DWORD flags, DWORD bitCount, DWORD luminanceMask, DWORD alphaMask) {
  if (bitCount == 8 && luminanceMask == 0xFF && !(flags & kPfAlphaPixels)) return ImagePixelFormat::L8;
  if (bitCount == 16 && luminanceMask == 0xFF && (flags & kPfAlphaPixels) && alphaMask == 0xFF00) {
    return ImagePixelFormat::A8L8;
  }
  return ImagePixelFormat::Unknown;
}

DWORD PixelFormat(const ImageBytes& bytes) {
  const DWORD flags = bytes.U32(80);
  const DWORD bitCount = bytes.U32(88);
  // The alpha mask is read only when the alpha-pixels flag is set; otherwise RGB layouts are
  // matched with an alpha mask of 0.
  const ImagePixelMasks masks = {(flags & kPfAlphaPixels) ? bytes.U32(104) : 0, bytes.U32(92), bytes.U32(96),
                                 bytes.U32(100)};
  // A four-character code takes precedence over the other flags. After it, RGB, luminance and
  // alpha-only layouts are tried in that order.
  if (flags & kPfFourCC) return FourCCFormat(bytes.U32(84));
  if (flags & kPfRgb) return ImagePixelFormat::FormatOfMasks(masks, bitCount);
  if (flags & kPfLuminance) return LuminanceFormat(flags, bitCount, masks.Red, bytes.U32(104));
  if ((flags & kPfAlpha) && bitCount == 8 && bytes.U32(104) == 0xFF) return ImagePixelFormat::A8;
  return ImagePixelFormat::Unknown;
}

// Each level halves and never drops below 1: width 100 at level 7 gives 0, which is raised to 1.
UINT LevelSide(UINT side, UINT level) { return std::max(1u, side >> level); }

uint64_t LevelBytes(DWORD format, UINT width, UINT height) {
  return static_cast<uint64_t>(ImagePixelFormat::RowBytes(format, width)) * ImagePixelFormat::RowCount(format, height);
}

bool ReadDdsHeader(const ImageBytes& bytes, ImageInfo& info) {
  if (!ImageDds::IsDds(bytes) || !bytes.Has(0, kDataOffset) || bytes.U32(4) != kDdsHeaderSize ||
      bytes.U32(76) != kPixelFormatSize || (bytes.U32(112) & (kCaps2CubeMap | kCaps2Volume)) != 0) {
    return false;
  }
  info = ImageInfo();
  info.Height = bytes.U32(12);
  info.Width = bytes.U32(16);
  info.Format = PixelFormat(bytes);
  info.FileFormat = ImageFileDds;
  const DWORD mipMapCount = bytes.U32(28);
  // The count in the file is used only when its flag is set and it is nonzero.
  info.MipLevels = (bytes.U32(8) & kFlagMipMapCount) && mipMapCount > 0 ? mipMapCount : 1;
  if (!ImageSizeAllowed(info.Width, info.Height) || info.Format == ImagePixelFormat::Unknown) return false;
  // The longest chain runs down to 1 x 1: for a 100 x 60 file, bit_width(100) is 7 levels, 100,
  // 50, 25, 12, 6, 3, 1.
  const UINT fullChain = static_cast<UINT>(std::bit_width(std::max(info.Width, info.Height)));
  if (info.MipLevels > fullChain) return false;
  uint64_t total = 0;
  // The sizes of all levels are summed in 64 bits and must fit after the header, so Read can walk
  // the levels without checking again.
  for (UINT i = 0; i < info.MipLevels; ++i) {
    total += LevelBytes(info.Format, LevelSide(info.Width, i), LevelSide(info.Height, i));
  }
  return bytes.Has(kDataOffset, total);
}

}  // namespace

bool ImageDds::IsDds(const ImageBytes& bytes) { return bytes.Has(0, 4) && bytes.U32(0) == kMagic; }

bool ImageDds::ReadInfo(const ImageBytes& bytes, ImageInfo& info) { return ReadDdsHeader(bytes, info); }

bool ImageDds::Read(const ImageBytes& bytes, ImageData& image) {
  if (!ReadDdsHeader(bytes, image.Info)) return false;
  const DWORD format = image.Info.Format;
  const bool compressed = ImagePixelFormat::IsBlockCompressed(format);
  image.Levels.clear();
  size_t offset = kDataOffset;
  for (UINT i = 0; i < image.Info.MipLevels; ++i) {
    ImageLevel level;
    level.Width = LevelSide(image.Info.Width, i);
    level.Height = LevelSide(image.Info.Height, i);
    const BYTE* pData = bytes.Data() + offset;
    // Each size matches the one summed in ReadDdsHeader, so every level lies inside the range
    // already checked.
    const size_t size = static_cast<size_t>(LevelBytes(format, level.Width, level.Height));
    if (compressed) {
      level.Blocks.assign(pData, pData + size);
    } else {
      level.Argb.resize(static_cast<size_t>(level.Width) * level.Height);
      // The whole level is passed as one run of Width x Height pixels.
      ImagePixelFormat::ReadRow(format, pData, static_cast<UINT>(level.Argb.size()), level.Argb.data());
    }
    offset += size;
    image.Levels.push_back(std::move(level));
  }
  return true;
}
