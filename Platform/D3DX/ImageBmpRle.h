// The run-length coded pixels of 8 and 4-bit Windows bitmaps (BI_RLE8, BI_RLE4): runs, literal
// runs, and the end-of-line, delta and end-of-bitmap codes, expanded to one palette index a pixel.
#pragma once

#include <vector>

#include "Platform/D3DX/ImageBytes.h"

class ImageBmpRle {
public:
  // Expands the stream of uSize bytes at uOffset into width x height indices, rows bottom-up as
  // the file stores them; pixels the stream skips are index 0.  False, with nothing written
  // outside the image, for a run or a move past the row or the image, or a stream that stops
  // before its end-of-bitmap code.
  static bool Expand(const ImageBytes& bytes, size_t uOffset, size_t uSize, UINT width, UINT height, UINT bitCount,
                     std::vector<BYTE>& indices);
};
