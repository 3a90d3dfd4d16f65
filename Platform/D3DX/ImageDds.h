// DirectDraw surface files: 2-D textures with their mip levels, DXT1 to DXT5 blocks kept as they
// are, uncompressed layouts decoded.  Cube maps, volumes and the DX10 extension are refused.
#pragma once

#include "Platform/D3DX/ImageBytes.h"
#include "Platform/D3DX/ImageData.h"

class ImageDds {
public:
  static bool IsDds(const ImageBytes& bytes);
  static bool ReadInfo(const ImageBytes& bytes, ImageInfo& info);
  static bool Read(const ImageBytes& bytes, ImageData& image);
};
