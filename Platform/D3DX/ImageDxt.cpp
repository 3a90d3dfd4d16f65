/*
 * Decodes DXT1 to DXT5 block-compressed pixels into A8R8G8B8. DecodeBlock turns each 8 or 16-byte
 * block into 16 texels. For formats other than DXT1, it reads an 8-byte alpha half first: explicit
 * for DXT2 and DXT3, interpolated otherwise. It then reads the 8-byte colour half. Decode lays the
 * blocks out row by row and drops texels past the image edge.
 */
#include "Platform/D3DX/ImageDxt.h"

#include "Platform/D3DX/ImagePixelFormat.h"

namespace {

struct Rgb {
  DWORD r, g, b;
};

Rgb Expand565(DWORD c) {
  return Rgb{ImagePixelFormat::Widen(c >> 11, 5), ImagePixelFormat::Widen((c >> 5) & 0x3F, 6),
             ImagePixelFormat::Widen(c & 0x1F, 5)};
}

// (wa a + wb b) / (wa + wb), rounded.
DWORD Mix(DWORD a, DWORD b, DWORD wa, DWORD wb) { return (wa * a + wb * b + (wa + wb) / 2) / (wa + wb); }

DWORD Opaque(const Rgb& c) { return 0xFF000000 | (c.r << 16) | (c.g << 8) | c.b; }

DWORD BlendColour(const Rgb& a, const Rgb& b, DWORD wa, DWORD wb) {
  return Opaque(Rgb{Mix(a.r, b.r, wa, wb), Mix(a.g, b.g, wa, wb), Mix(a.b, b.b, wa, wb)});
}

// DXT1 blocks whose first colour is not above the second have three colours and transparent black.
void DecodeColours(const BYTE* b, bool allowThreeColours, DWORD out[16]) {
  const DWORD c0 = b[0] | (static_cast<DWORD>(b[1]) << 8);
  const DWORD c1 = b[2] | (static_cast<DWORD>(b[3]) << 8);
  const Rgb e0 = Expand565(c0);
  const Rgb e1 = Expand565(c1);
  DWORD palette[4] = {Opaque(e0), Opaque(e1), 0, 0};
  // The raw 16-bit values are compared. Colour halves of DXT2 to DXT5 always use four colours.
  if (!allowThreeColours || c0 > c1) {
    palette[2] = BlendColour(e0, e1, 2, 1);
    palette[3] = BlendColour(e0, e1, 1, 2);
  } else {
    palette[2] = BlendColour(e0, e1, 1, 1);
  }
  const DWORD indices = b[4] | (static_cast<DWORD>(b[5]) << 8) | (static_cast<DWORD>(b[6]) << 16) |
                        (static_cast<DWORD>(b[7]) << 24);
  // Two bits per texel, texel 0 in the lowest bits, in rows of four.
  for (int i = 0; i < 16; ++i) out[i] = palette[(indices >> (2 * i)) & 3];
}

void DecodeExplicitAlpha(const BYTE* b, DWORD alpha[16]) {
  // Four bits per texel, the low half of each byte first; multiplying by 17 maps 15 to 255.
  for (int i = 0; i < 16; ++i) alpha[i] = ((b[i / 2] >> (4 * (i % 2))) & 0xF) * 17;
}

void DecodeInterpolatedAlpha(const BYTE* b, DWORD alpha[16]) {
  const DWORD a0 = b[0];
  const DWORD a1 = b[1];
  DWORD table[8] = {a0, a1, 0, 0, 0, 0, 0, 255};
  if (a0 > a1) {
    // When a0 > a1 there are six steps between them, e.g. k = 2 gives (6 a0 + a1 + 3) / 7.
    // Otherwise there are four steps, with the fixed 0 and 255 in entries 6 and 7.
    for (DWORD k = 2; k < 8; ++k) table[k] = Mix(a0, a1, 8 - k, k - 1);
  } else {
    for (DWORD k = 2; k < 6; ++k) table[k] = Mix(a0, a1, 6 - k, k - 1);
  }
  uint64_t bits = 0;
  for (int i = 0; i < 6; ++i) bits |= static_cast<uint64_t>(b[2 + i]) << (8 * i);
  for (int i = 0; i < 16; ++i) alpha[i] = table[(bits >> (3 * i)) & 7];
}

void DecodeBlock(DWORD format, const BYTE* pBlock, DWORD out[16]) {
  if (format == ImagePixelFormat::DXT1) {
    DecodeColours(pBlock, true, out);
    return;
  }
  DWORD alpha[16];
  if (format == ImagePixelFormat::DXT2 || format == ImagePixelFormat::DXT3) {
    DecodeExplicitAlpha(pBlock, alpha);
  } else {
    DecodeInterpolatedAlpha(pBlock, alpha);
  }
  DecodeColours(pBlock + 8, false, out);
  for (int i = 0; i < 16; ++i) out[i] = (out[i] & 0xFFFFFF) | (alpha[i] << 24);
}

}  // namespace

void ImageDxt::Decode(DWORD format, const BYTE* pBlocks, UINT width, UINT height, DWORD* pArgb) {
  const UINT blockBytes = ImagePixelFormat::BytesPerBlock(format);
  // Nothing is written when BytesPerBlock gives 0.
  if (blockBytes == 0) return;
  // Blocks round up: width 6 takes 2 blocks across, and the texels at x = 6 and 7 are dropped.
  const UINT blocksAcross = (width + 3) / 4;
  const UINT blocksDown = (height + 3) / 4;
  for (UINT by = 0; by < blocksDown; ++by) {
    for (UINT bx = 0; bx < blocksAcross; ++bx) {
      DWORD texels[16];
      DecodeBlock(format, pBlocks + (static_cast<size_t>(by) * blocksAcross + bx) * blockBytes, texels);
      for (UINT i = 0; i < 16; ++i) {
        const UINT x = bx * 4 + i % 4;
        const UINT y = by * 4 + i / 4;
        if (x < width && y < height) pArgb[static_cast<size_t>(y) * width + x] = texels[i];
      }
    }
  }
}
