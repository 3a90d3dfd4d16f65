// Windows bitmap files: uncompressed 1, 4, 8 (palettised), 16, 24 and 32 bits a pixel, with bit
// fields, and run-length coded 4 and 8 bits a pixel; read whole, and written for saving surfaces.
#pragma once

#include <vector>

#include "Platform/D3DX/ImageBytes.h"
#include "Platform/D3DX/ImageData.h"

class ImageBmp {
public:
  static bool IsBmp(const ImageBytes& bytes);
  // 16 and 32-bit files keep their alpha only when their bit fields name an alpha mask;
  // palettised files report P8.
  static bool ReadInfo(const ImageBytes& bytes, ImageInfo& info);
  static bool Read(const ImageBytes& bytes, ImageData& image);
  // A bottom-up file of the pixels (A8R8G8B8, rows top-down): 24 bits a pixel, or 32 with the
  // alpha kept through bit fields.  Empty for another bit count or a size out of range.
  static std::vector<BYTE> Write(UINT width, UINT height, const DWORD* pArgb, UINT bitCount);
};
