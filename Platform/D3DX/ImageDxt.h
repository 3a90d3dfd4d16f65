// Decoding of DXT1 to DXT5 blocks into A8R8G8B8 pixels, for textures of another format.
#pragma once

#include "Platform/Win32/Win32Types.h"

class ImageDxt {
public:
  // pBlocks holds RowCount x RowBytes of the format (rows of 4 x 4 blocks); pArgb receives
  // width x height pixels, rows top-down.  DXT2 and DXT4 decode as DXT3 and DXT5 (colours stay
  // premultiplied).
  static void Decode(DWORD format, const BYTE* pBlocks, UINT width, UINT height, DWORD* pArgb);
};
