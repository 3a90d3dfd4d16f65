// Truevision TGA files.  The header is read here; 15 and 16-bit true-colour pixels (plain or
// run-length) too, because they carry a 1-bit alpha that stb_image drops.  Other kinds are decoded
// by ImageStb.
#pragma once

#include "Platform/D3DX/ImageBytes.h"
#include "Platform/D3DX/ImageData.h"

class ImageTga {
public:
  // TGA has no signature: a header that holds together is taken as one.  The alpha bits of the
  // image descriptor decide between the formats with and without alpha.
  static bool ReadInfo(const ImageBytes& bytes, ImageInfo& info);
  // Whether Read decodes this file's pixels itself.
  static bool IsOwnKind(const ImageInfo& info);
  static bool Read(const ImageBytes& bytes, ImageData& image);
};
