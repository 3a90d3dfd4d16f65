/*
 * Recognises PNG and JPEG by their signatures and reads their header facts, PNG straight from its
 * IHDR chunk and JPEG through stb_image's info call. Read decodes PNG, JPEG and the TGA kinds
 * ImageTga does not handle, using stb_image, into one A8R8G8B8 level. Before decoding, Read
 * compares the size stb reports with the size in info, and it checks again afterwards, so a stream
 * that disagrees with its header is refused.
 */
#include "Platform/D3DX/ImageStb.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstring>
#include <memory>

#include "Platform/D3DX/ImagePixelFormat.h"

namespace {

constexpr BYTE kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// The PNG colour type byte; other values are refused by ReadPngInfo.
DWORD PngFormat(BYTE colourType) {
  switch (colourType) {
    case 0: return ImagePixelFormat::L8;
    case 2: return ImagePixelFormat::R8G8B8;
    case 3: return ImagePixelFormat::P8;
    case 4: return ImagePixelFormat::A8L8;
    case 6: return ImagePixelFormat::A8R8G8B8;
    default: return ImagePixelFormat::Unknown;
  }
}

// stb_image takes the length as an int.
bool FitsStb(const ImageBytes& bytes) { return bytes.Size() <= static_cast<size_t>(INT_MAX); }

bool StbInfo(const ImageBytes& bytes, int& width, int& height, int& channels) {
  return FitsStb(bytes) &&
         stbi_info_from_memory(bytes.Data(), static_cast<int>(bytes.Size()), &width, &height, &channels) != 0;
}

}  // namespace

bool ImageStb::IsPng(const ImageBytes& bytes) {
  return bytes.Has(0, sizeof(kPngSignature)) && std::memcmp(bytes.Data(), kPngSignature, sizeof(kPngSignature)) == 0;
}

bool ImageStb::IsJpg(const ImageBytes& bytes) {
  // A JPEG begins with the FF D8 start marker, followed by the FF of the next marker.
  return bytes.U8(0) == 0xFF && bytes.U8(1) == 0xD8 && bytes.U8(2) == 0xFF;
}

bool ImageStb::ReadPngInfo(const ImageBytes& bytes, ImageInfo& info) {
  // PNG layout: an 8-byte signature, then the first chunk's length (13) at offset 8 and its type
  // "IHDR" at 12. Width is at 16, height at 20 and colour type at 25, and 33 bytes take in the
  // chunk's CRC.
  if (!IsPng(bytes) || !bytes.Has(0, 33) || bytes.U32BigEndian(8) != 13 ||
      std::memcmp(bytes.Data() + 12, "IHDR", 4) != 0) {
    return false;
  }
  const DWORD width = bytes.U32BigEndian(16);
  const DWORD height = bytes.U32BigEndian(20);
  const DWORD format = PngFormat(bytes.U8(25));
  if (!ImageSizeAllowed(width, height) || format == ImagePixelFormat::Unknown) return false;
  info = ImageInfo();
  info.Width = width;
  info.Height = height;
  info.Format = format;
  info.FileFormat = ImageFilePng;
  return true;
}

bool ImageStb::ReadJpgInfo(const ImageBytes& bytes, ImageInfo& info) {
  int width = 0, height = 0, channels = 0;
  if (!IsJpg(bytes) || !StbInfo(bytes, width, height, channels) || !ImageSizeAllowed(width, height)) return false;
  info = ImageInfo();
  info.Width = static_cast<UINT>(width);
  info.Height = static_cast<UINT>(height);
  // stb reports 1 channel for greyscale JPEG; any other count is treated as RGB.
  info.Format = channels == 1 ? ImagePixelFormat::L8 : ImagePixelFormat::R8G8B8;
  info.FileFormat = ImageFileJpg;
  return true;
}

bool ImageStb::Read(const ImageBytes& bytes, const ImageInfo& info, ImageData& image) {
  // The size is checked before stb allocates anything for the pixels.
  int width = 0, height = 0, channels = 0;
  // Checking with the cheap info call first means an oversized or mismatched stream is refused
  // before stb allocates room for the pixels.
  if (!StbInfo(bytes, width, height, channels) || static_cast<UINT>(width) != info.Width ||
      static_cast<UINT>(height) != info.Height || !ImageSizeAllowed(width, height)) {
    return false;
  }
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(bytes.Data(), static_cast<int>(bytes.Size()), &width, &height, &channels, 4),
      stbi_image_free);
  if (!pixels || static_cast<UINT>(width) != info.Width || static_cast<UINT>(height) != info.Height) return false;
  // For formats without alpha, ORing 0xFF000000 sets every pixel's alpha byte to 0xFF.
  const DWORD opaque = ImagePixelFormat::HasAlpha(info.Format) ? 0 : 0xFF000000;
  ImageLevel level;
  level.Width = info.Width;
  level.Height = info.Height;
  level.Argb.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < level.Argb.size(); ++i) {
    const stbi_uc* p = pixels.get() + i * 4;
    // stb's byte order R, G, B, A is rearranged into 0xAARRGGBB.
    level.Argb[i] = (static_cast<DWORD>(p[3]) << 24 | static_cast<DWORD>(p[0]) << 16 |
                     static_cast<DWORD>(p[1]) << 8 | p[2]) | opaque;
  }
  image.Info = info;
  image.Levels.assign(1, std::move(level));
  return true;
}
