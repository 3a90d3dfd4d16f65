// An image file held in memory (BMP, JPEG, TGA, PNG or DDS): its facts as D3DX describes them and
// its pixels converted to a texture format, for the D3DX texture and surface loaders.
// Bad files (truncated, lying headers, sizes beyond the limits of ImageData.h) are refused.
#pragma once

#include <cstddef>
#include <vector>

#include "Platform/Direct3D9/D3D9Types.h"
#include "Platform/D3DX/ImageData.h"

class ImageFile {
public:
  // Reads the headers, and checks a coded stream, as D3DXGetImageInfoFromFileInMemory does.
  static bool ReadInfo(const void* pData, size_t uSize, ImageInfo& info);
  // Pixels equal to the key (an A8R8G8B8 value, 0 for none) become transparent black, 0.
  static void ApplyColorKey(std::vector<DWORD>& argb, D3DCOLOR colorKey);

  // Decodes every level; false for a file that cannot be read.  A failed load leaves no image.
  bool Load(const void* pData, size_t uSize);

  const ImageInfo& GetInfo() const { return m_Image.Info; }
  UINT GetLevelCount() const { return static_cast<UINT>(m_Image.Levels.size()); }
  // A level past the last gives an empty level of size 0.
  const ImageLevel& GetLevel(UINT uLevel) const;

  // The level as A8R8G8B8, rows top-down, compressed levels decoded, with the colour key applied.
  bool GetArgb(UINT uLevel, D3DCOLOR colorKey, std::vector<DWORD>& argb) const;
  // The level in the format, rows packed top-down (ImagePixelFormat::RowBytes x RowCount).  A
  // compressed level asked for in its own format gives its blocks as they are, without the key;
  // compressing other pixels is not done.
  bool GetPixels(UINT uLevel, DWORD dwFormat, D3DCOLOR colorKey, std::vector<BYTE>& pixels) const;

private:
  ImageData m_Image;
};
