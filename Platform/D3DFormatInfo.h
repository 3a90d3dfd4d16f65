// Sizes of Direct3D formats.
#pragma once

#include "Platform/D3D9Types.h"

class D3DFormatInfo {
public:
  // Bytes of one pixel; 0 for block-compressed and unknown formats.
  static UINT BytesPerPixel(D3DFORMAT Format);
};
