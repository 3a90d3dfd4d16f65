// PNG and JPEG files, and the TGA kinds ImageTga leaves, decoded by stb_image.
#pragma once

#include "Platform/D3DX/ImageBytes.h"
#include "Platform/D3DX/ImageData.h"

class ImageStb {
public:
  static bool IsPng(const ImageBytes& bytes);
  static bool IsJpg(const ImageBytes& bytes);
  // The format follows the PNG colour type (grey L8, RGB R8G8B8, palette P8, grey and alpha A8L8,
  // RGBA A8R8G8B8), and for JPEG the channel count (L8 or R8G8B8).
  static bool ReadPngInfo(const ImageBytes& bytes, ImageInfo& info);
  static bool ReadJpgInfo(const ImageBytes& bytes, ImageInfo& info);
  // One level of pixels of the size info gives; formats without alpha come out opaque.
  static bool Read(const ImageBytes& bytes, const ImageInfo& info, ImageData& image);
};
