// Small image files written byte by byte for the image reader tests.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Win32/Win32Types.h"

namespace ImageFixtures {

using Bytes = std::vector<BYTE>;

// The colour key the readers are given: opaque pure green turns transparent black.
constexpr DWORD kGreenKey = 0xFF00FF00;

inline void PutU8(Bytes& b, DWORD v) { b.push_back(static_cast<BYTE>(v)); }
inline void PutU16(Bytes& b, DWORD v) {
  PutU8(b, v);
  PutU8(b, v >> 8);
}
inline void PutU32(Bytes& b, DWORD v) {
  PutU16(b, v & 0xFFFF);
  PutU16(b, v >> 16);
}
inline void SetU32(Bytes& b, size_t offset, DWORD v) {
  for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<BYTE>(v >> (8 * i));
}

struct BmpSpec {
  int32_t width = 1;
  int32_t height = 1;  // negative: rows stored top-down
  WORD bitCount = 24;
  DWORD compression = 0;
  DWORD headerSize = 40;
  std::vector<DWORD> masks;    // R, G, B[, A]: inside a header of 52 bytes or more, else after it
  std::vector<DWORD> palette;  // 0x00RRGGBB entries
  DWORD colorsUsed = 0;
  std::vector<Bytes> rows;  // in file order, unpadded
};

inline Bytes Bmp(const BmpSpec& spec) {
  Bytes b = {'B', 'M'};
  PutU32(b, 0);  // file size, filled in below
  PutU32(b, 0);
  PutU32(b, 0);  // pixel offset, filled in below
  PutU32(b, spec.headerSize);
  PutU32(b, static_cast<DWORD>(spec.width));
  PutU32(b, static_cast<DWORD>(spec.height));
  PutU16(b, 1);
  PutU16(b, spec.bitCount);
  PutU32(b, spec.compression);
  PutU32(b, 0);
  PutU32(b, 2835);
  PutU32(b, 2835);
  PutU32(b, spec.colorsUsed);
  PutU32(b, 0);
  for (DWORD mask : spec.masks) PutU32(b, mask);
  while (b.size() < 14 + spec.headerSize) PutU8(b, 0);
  for (DWORD entry : spec.palette) PutU32(b, entry);
  SetU32(b, 10, static_cast<DWORD>(b.size()));
  for (const Bytes& row : spec.rows) {
    b.insert(b.end(), row.begin(), row.end());
    for (size_t i = row.size(); i % 4 != 0; ++i) PutU8(b, 0);
  }
  SetU32(b, 2, static_cast<DWORD>(b.size()));
  return b;
}

// A bottom-up run-length coded bitmap (8 or 4 bits a pixel) of the stream, which is stored as it
// stands and whose size the header gives.
inline Bytes BmpRle(int32_t width, int32_t height, WORD bitCount, const std::vector<DWORD>& palette,
                    const Bytes& stream) {
  BmpSpec spec;
  spec.width = width;
  spec.height = height;
  spec.bitCount = bitCount;
  spec.compression = bitCount == 8 ? 1 : 2;
  spec.palette = palette;
  spec.colorsUsed = static_cast<DWORD>(palette.size());
  Bytes b = Bmp(spec);
  b.insert(b.end(), stream.begin(), stream.end());
  SetU32(b, 2, static_cast<DWORD>(b.size()));
  SetU32(b, 34, static_cast<DWORD>(stream.size()));
  return b;
}

// A row of 24-bit pixels given as 0xRRGGBB.
inline Bytes Row24(std::initializer_list<DWORD> pixels) {
  Bytes row;
  for (DWORD p : pixels) {
    PutU8(row, p);
    PutU8(row, p >> 8);
    PutU8(row, p >> 16);
  }
  return row;
}

inline Bytes Row16(std::initializer_list<DWORD> pixels) {
  Bytes row;
  for (DWORD p : pixels) PutU16(row, p);
  return row;
}

inline Bytes Row32(std::initializer_list<DWORD> pixels) {
  Bytes row;
  for (DWORD p : pixels) PutU32(row, p);
  return row;
}

struct TgaSpec {
  BYTE imageType = 2;
  WORD width = 1;
  WORD height = 1;
  BYTE depth = 16;
  BYTE descriptor = 0;  // low 4 bits: alpha bits; 0x20: rows top-down
  Bytes data;           // pixel data as stored
};

inline Bytes Tga(const TgaSpec& spec) {
  Bytes b;
  PutU8(b, 0);  // no id
  PutU8(b, 0);  // no colour map
  PutU8(b, spec.imageType);
  for (int i = 0; i < 5; ++i) PutU8(b, 0);  // colour map description
  PutU16(b, 0);
  PutU16(b, 0);
  PutU16(b, spec.width);
  PutU16(b, spec.height);
  PutU8(b, spec.depth);
  PutU8(b, spec.descriptor);
  b.insert(b.end(), spec.data.begin(), spec.data.end());
  return b;
}

struct DdsSpec {
  DWORD width = 4;
  DWORD height = 4;
  DWORD mipLevels = 1;  // 1 leaves the mip-map count flag off
  DWORD pixelFlags = 0x4;
  DWORD fourCC = 0;
  DWORD bitCount = 0;
  DWORD masks[4] = {0, 0, 0, 0};  // R, G, B, A
  DWORD caps2 = 0;
  Bytes data;
};

inline Bytes Dds(const DdsSpec& spec) {
  Bytes b = {'D', 'D', 'S', ' '};
  PutU32(b, 124);
  PutU32(b, 0x1007 | (spec.mipLevels > 1 ? 0x20000 : 0));
  PutU32(b, spec.height);
  PutU32(b, spec.width);
  PutU32(b, 0);
  PutU32(b, 0);
  PutU32(b, spec.mipLevels > 1 ? spec.mipLevels : 0);
  for (int i = 0; i < 11; ++i) PutU32(b, 0);
  PutU32(b, 32);
  PutU32(b, spec.pixelFlags);
  PutU32(b, spec.fourCC);
  PutU32(b, spec.bitCount);
  for (DWORD mask : spec.masks) PutU32(b, mask);
  PutU32(b, 0x1000);
  PutU32(b, spec.caps2);
  PutU32(b, 0);
  PutU32(b, 0);
  PutU32(b, 0);
  b.insert(b.end(), spec.data.begin(), spec.data.end());
  return b;
}

// A PNG of 8-bit channels (1 grey, 3 RGB, 4 RGBA), rows top-down, by stb's writer.
Bytes Png(int width, int height, int channels, const Bytes& pixels);
Bytes Jpg(int width, int height, int channels, const Bytes& pixels);

}  // namespace ImageFixtures
