// Pixel layouts by their D3DFORMAT numbers, and conversion of single pixels to and from
// A8R8G8B8 values (0xAARRGGBB).  Formats without alpha read as opaque.
#pragma once

#include "Platform/Win32/Win32Types.h"

// Where the channels of a packed pixel lie; a zero mask is a missing channel.
struct ImagePixelMasks {
  DWORD Alpha;
  DWORD Red;
  DWORD Green;
  DWORD Blue;
};

class ImagePixelFormat {
public:
  // D3DFORMAT numbers; the device header names them D3DFMT_*.
  static constexpr DWORD Unknown = 0;
  static constexpr DWORD R8G8B8 = 20;
  static constexpr DWORD A8R8G8B8 = 21;
  static constexpr DWORD X8R8G8B8 = 22;
  static constexpr DWORD R5G6B5 = 23;
  static constexpr DWORD X1R5G5B5 = 24;
  static constexpr DWORD A1R5G5B5 = 25;
  static constexpr DWORD A4R4G4B4 = 26;
  static constexpr DWORD A8 = 28;
  static constexpr DWORD X4R4G4B4 = 30;
  static constexpr DWORD A8B8G8R8 = 32;
  static constexpr DWORD X8B8G8R8 = 33;
  static constexpr DWORD P8 = 41;
  static constexpr DWORD L8 = 50;
  static constexpr DWORD A8L8 = 51;
  static constexpr DWORD DXT1 = 0x31545844;  // 'D' 'X' 'T' '1'
  static constexpr DWORD DXT2 = 0x32545844;
  static constexpr DWORD DXT3 = 0x33545844;
  static constexpr DWORD DXT4 = 0x34545844;
  static constexpr DWORD DXT5 = 0x35545844;

  // Formats whose pixels ReadArgb and WriteArgb handle.
  static bool IsConvertible(DWORD format);
  static bool IsBlockCompressed(DWORD format);
  // False for formats whose pixels are always opaque (R8G8B8, X8R8G8B8, L8, ...).
  static bool HasAlpha(DWORD format);
  // Bytes of one pixel of a convertible format; 0 otherwise.
  static UINT BytesPerPixel(DWORD format);
  // Bytes of one 4 x 4 block of a compressed format; 0 otherwise.
  static UINT BytesPerBlock(DWORD format);
  // Bytes of one packed row of pixels, or of one row of blocks; 0 for a format not handled.
  static UINT RowBytes(DWORD format, UINT width);
  // Rows of pixels, or rows of blocks.
  static UINT RowCount(DWORD format, UINT height);

  static DWORD ReadArgb(DWORD format, const BYTE* pPixel);
  static void WriteArgb(DWORD format, DWORD argb, BYTE* pPixel);
  static void ReadRow(DWORD format, const BYTE* pSource, UINT count, DWORD* pArgb);
  static void WriteRow(DWORD format, const DWORD* pArgb, UINT count, BYTE* pDest);

  // A packed pixel of the masks as A8R8G8B8; no alpha mask reads as opaque.
  static DWORD ReadMasked(const ImagePixelMasks& masks, DWORD packed);
  // The format whose layout the masks describe, of that many bits a pixel; Unknown if none.
  static DWORD FormatOfMasks(const ImagePixelMasks& masks, UINT bitCount);
  // Masks that each are one run of bits, within bitCount bits, not overlapping.
  static bool AreMasksValid(const ImagePixelMasks& masks, UINT bitCount);

  // A channel of n bits widened to 8 bits, and back, both rounded to the nearest.
  static DWORD Widen(DWORD value, UINT bits);
  static DWORD Narrow(DWORD value8, UINT bits);
};
