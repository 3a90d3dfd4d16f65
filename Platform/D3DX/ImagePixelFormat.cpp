/*
 * Converts single packed pixels to and from A8R8G8B8 using a table with one layout for each
 * convertible format. A channel is read or written through its mask and scaled between its own bit
 * width and 8 bits. Luminance formats keep L under the red mask: reading copies it into R, G and
 * B, and writing computes it from the colour. Packed pixels are stored low byte first. Block
 * formats have no layout here; only their block and row sizes are known.
 */
#include "Platform/D3DX/ImagePixelFormat.h"

#include <bit>
#include <cmath>

namespace {

// One row of the table: the pixel size in bytes, the channel masks, the bits forced to 1 on write,
// and whether Red holds luminance.
struct Layout {
  DWORD format;
  UINT bytes;
  ImagePixelMasks masks;  // the luminance formats keep their luminance in Red
  DWORD unused;           // bits written as 1s
  bool luminance;
};

// FormatOfMasks returns the first layout with matching masks and bit count, skipping the luminance
// rows. A8 has only an alpha mask, so it reads with R, G and B at 0.
constexpr Layout kLayouts[] = {
    {ImagePixelFormat::R8G8B8, 3, {0, 0xFF0000, 0xFF00, 0xFF}, 0, false},
    {ImagePixelFormat::A8R8G8B8, 4, {0xFF000000, 0xFF0000, 0xFF00, 0xFF}, 0, false},
    {ImagePixelFormat::X8R8G8B8, 4, {0, 0xFF0000, 0xFF00, 0xFF}, 0xFF000000, false},
    {ImagePixelFormat::R5G6B5, 2, {0, 0xF800, 0x07E0, 0x001F}, 0, false},
    {ImagePixelFormat::X1R5G5B5, 2, {0, 0x7C00, 0x03E0, 0x001F}, 0x8000, false},
    {ImagePixelFormat::A1R5G5B5, 2, {0x8000, 0x7C00, 0x03E0, 0x001F}, 0, false},
    {ImagePixelFormat::A4R4G4B4, 2, {0xF000, 0x0F00, 0x00F0, 0x000F}, 0, false},
    {ImagePixelFormat::X4R4G4B4, 2, {0, 0x0F00, 0x00F0, 0x000F}, 0xF000, false},
    {ImagePixelFormat::A8B8G8R8, 4, {0xFF000000, 0xFF, 0xFF00, 0xFF0000}, 0, false},
    {ImagePixelFormat::X8B8G8R8, 4, {0, 0xFF, 0xFF00, 0xFF0000}, 0xFF000000, false},
    {ImagePixelFormat::A8, 1, {0xFF, 0, 0, 0}, 0, false},
    {ImagePixelFormat::L8, 1, {0, 0xFF, 0, 0}, 0, true},
    {ImagePixelFormat::A8L8, 2, {0xFF00, 0xFF, 0, 0}, 0, true},
};

const Layout* FindLayout(DWORD format) {
  for (const Layout& layout : kLayouts) {
    if (layout.format == format) return &layout;
  }
  return nullptr;
}

// For example, the green mask 0x07E0 of R5G6B5 gives a shift of 5 and a width of 6 bits, so a
// field value of 63 widens to 255.
DWORD Extract(DWORD packed, DWORD mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  return ImagePixelFormat::Widen((packed & mask) >> shift, static_cast<UINT>(std::popcount(mask)));
}

// For example, 255 into 0x07E0 narrows to (255 x 63 + 127) / 255 = 63, and shifting by 5 gives
// 0x07E0; the final mask cuts off anything that overflows the field.
DWORD Insert(DWORD value8, DWORD mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  return (ImagePixelFormat::Narrow(value8, static_cast<UINT>(std::popcount(mask))) << shift) & mask;
}

// Little-endian: byte i fills bits 8i to 8i+7, so a 3-byte R8G8B8 pixel stores blue first.
DWORD ReadPacked(const BYTE* p, UINT bytes) {
  DWORD value = 0;
  for (UINT i = 0; i < bytes; ++i) value |= static_cast<DWORD>(p[i]) << (8 * i);
  return value;
}

void WritePacked(DWORD value, UINT bytes, BYTE* p) {
  for (UINT i = 0; i < bytes; ++i) p[i] = static_cast<BYTE>(value >> (8 * i));
}

// Luminance with the weights of the video standard (Rec. 709).
DWORD Luminance(DWORD argb) {
  const float r = static_cast<float>((argb >> 16) & 0xFF);
  const float g = static_cast<float>((argb >> 8) & 0xFF);
  const float b = static_cast<float>(argb & 0xFF);
  // The weights add up to 1, so white maps to 255 and the result stays within 0 to 255.
  return static_cast<DWORD>(std::lround(0.2125f * r + 0.7154f * g + 0.0721f * b));
}

}  // namespace

bool ImagePixelFormat::IsConvertible(DWORD format) { return FindLayout(format) != nullptr; }

bool ImagePixelFormat::IsBlockCompressed(DWORD format) { return BytesPerBlock(format) != 0; }

bool ImagePixelFormat::HasAlpha(DWORD format) {
  const Layout* pLayout = FindLayout(format);
  // Formats with no layout, such as the DXT and P8 formats, count as having alpha.
  return !pLayout || pLayout->masks.Alpha != 0;
}

UINT ImagePixelFormat::BytesPerPixel(DWORD format) {
  const Layout* pLayout = FindLayout(format);
  return pLayout ? pLayout->bytes : 0;
}

UINT ImagePixelFormat::BytesPerBlock(DWORD format) {
  if (format == DXT1) return 8;
  if (format == DXT2 || format == DXT3 || format == DXT4 || format == DXT5) return 16;
  return 0;
}

UINT ImagePixelFormat::RowBytes(DWORD format, UINT width) {
  // For example, DXT1 at width 5 is (5 + 3) / 4 = 2 blocks x 8 = 16 bytes per block row.
  if (IsBlockCompressed(format)) return (width + 3) / 4 * BytesPerBlock(format);
  return width * BytesPerPixel(format);
}

UINT ImagePixelFormat::RowCount(DWORD format, UINT height) {
  return IsBlockCompressed(format) ? (height + 3) / 4 : height;
}

DWORD ImagePixelFormat::ReadArgb(DWORD format, const BYTE* pPixel) {
  const Layout* pLayout = FindLayout(format);
  if (!pLayout) return 0;
  const DWORD packed = ReadPacked(pPixel, pLayout->bytes);
  if (!pLayout->luminance) return ReadMasked(pLayout->masks, packed);
  // In A8L8, alpha comes from 0xFF00 and luminance from 0xFF; L8 has no alpha mask and reads as
  // opaque.
  const DWORD alpha = pLayout->masks.Alpha ? Extract(packed, pLayout->masks.Alpha) : 0xFF;
  const DWORD l = Extract(packed, pLayout->masks.Red);
  return (alpha << 24) | (l << 16) | (l << 8) | l;
}

void ImagePixelFormat::WriteArgb(DWORD format, DWORD argb, BYTE* pPixel) {
  const Layout* pLayout = FindLayout(format);
  if (!pLayout) return;
  const ImagePixelMasks& masks = pLayout->masks;
  // The unused bits are set regardless of the source alpha; for example, X8R8G8B8 always gets 0xFF
  // in its top byte.
  DWORD packed = Insert(argb >> 24, masks.Alpha) | pLayout->unused;
  if (pLayout->luminance) {
    packed |= Insert(Luminance(argb), masks.Red);
  } else {
    packed |= Insert((argb >> 16) & 0xFF, masks.Red) | Insert((argb >> 8) & 0xFF, masks.Green) |
              Insert(argb & 0xFF, masks.Blue);
  }
  WritePacked(packed, pLayout->bytes, pPixel);
}

void ImagePixelFormat::ReadRow(DWORD format, const BYTE* pSource, UINT count, DWORD* pArgb) {
  const UINT bytes = BytesPerPixel(format);
  for (UINT i = 0; i < count; ++i) pArgb[i] = ReadArgb(format, pSource + i * bytes);
}

void ImagePixelFormat::WriteRow(DWORD format, const DWORD* pArgb, UINT count, BYTE* pDest) {
  const UINT bytes = BytesPerPixel(format);
  for (UINT i = 0; i < count; ++i) WriteArgb(format, pArgb[i], pDest + i * bytes);
}

DWORD ImagePixelFormat::ReadMasked(const ImagePixelMasks& masks, DWORD packed) {
  const DWORD alpha = masks.Alpha ? Extract(packed, masks.Alpha) : 0xFF;
  return (alpha << 24) | (Extract(packed, masks.Red) << 16) | (Extract(packed, masks.Green) << 8) |
         Extract(packed, masks.Blue);
}

DWORD ImagePixelFormat::FormatOfMasks(const ImagePixelMasks& masks, UINT bitCount) {
  for (const Layout& layout : kLayouts) {
    // bitCount is in bits and the layout size is in bytes, hence the factor of 8.
    if (layout.luminance || layout.bytes * 8 != bitCount) continue;
    const ImagePixelMasks& m = layout.masks;
    if (m.Alpha == masks.Alpha && m.Red == masks.Red && m.Green == masks.Green && m.Blue == masks.Blue) {
      return layout.format;
    }
  }
  return Unknown;
}

bool ImagePixelFormat::AreMasksValid(const ImagePixelMasks& masks, UINT bitCount) {
  const DWORD all[4] = {masks.Alpha, masks.Red, masks.Green, masks.Blue};
  // At 32 bits, 1u << 32 would be undefined, so the full mask is used directly.
  const DWORD limit = bitCount >= 32 ? 0xFFFFFFFFu : (1u << bitCount) - 1;
  DWORD seen = 0;
  for (DWORD mask : all) {
    if ((mask & ~limit) != 0 || (mask & seen) != 0) return false;
    const DWORD run = mask == 0 ? 0 : mask >> std::countr_zero(mask);
    // The mask is shifted down to bit 0, and a single run then looks like 2^n - 1: 0x07E0 gives
    // 0x3F, and 0x3F & 0x40 is 0. By contrast, 0x0A00 gives 0x5, and 0x5 & 0x6 is nonzero, so it
    // is refused.
    if ((run & (run + 1)) != 0) return false;  // not one run of bits
    seen |= mask;
  }
  return true;
}

DWORD ImagePixelFormat::Widen(DWORD value, UINT bits) {
  if (bits == 0) return 0;
  // Wider fields keep their top 8 bits; for example, a 10-bit value of 1023 becomes 255.
  if (bits >= 8) return value >> (bits - 8);
  const DWORD max = (1u << bits) - 1;
  // Scales with rounding: a 5-bit 31 gives (7905 + 15) / 31 = 255, and 16 gives 4095 / 31 = 132.
  return (value * 255 + max / 2) / max;
}

DWORD ImagePixelFormat::Narrow(DWORD value8, UINT bits) {
  if (bits == 0) return 0;
  // Wider fields get the 8-bit value in their top bits, with the low bits left at zero.
  if (bits >= 8) return value8 << (bits - 8);
  const DWORD max = (1u << bits) - 1;
  // For example, 200 into 5 bits gives (6200 + 127) / 255 = 24.
  return (value8 * max + 127) / 255;
}
