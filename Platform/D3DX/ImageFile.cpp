/*
 * Works out the kind of an image held in memory from its leading bytes and sends it to the BMP,
 * DDS, stb (PNG, JPEG) or TGA reader, then keeps the decoded levels. ReadInfo and Load both go
 * through KindOf, so the facts reported for a file come from the same reader that decodes it.
 * Compressed levels stay as DXT blocks until GetArgb decodes them on each call. GetPixels builds
 * on GetArgb and the per-pixel writers of ImagePixelFormat, so a level is only available in
 * another format after Load has succeeded.
 */
#include "Platform/D3DX/ImageFile.h"

#include <algorithm>

#include "Platform/D3DX/ImageBmp.h"
#include "Platform/D3DX/ImageDds.h"
#include "Platform/D3DX/ImageDxt.h"
#include "Platform/D3DX/ImagePixelFormat.h"
#include "Platform/D3DX/ImageStb.h"
#include "Platform/D3DX/ImageTga.h"

namespace {

// TGA has no signature, so it is what is left when no other signature matches.
ImageFileFormat KindOf(const ImageBytes& bytes) {
  if (ImageBmp::IsBmp(bytes)) return ImageFileBmp;
  if (ImageStb::IsPng(bytes)) return ImageFilePng;
  if (ImageStb::IsJpg(bytes)) return ImageFileJpg;
  // The checks run in order and the first match wins; anything that matches none, even empty
  // input, goes to the TGA reader, which refuses data shorter than its 18-byte header.
  if (ImageDds::IsDds(bytes)) return ImageFileDds;
  return ImageFileTga;
}

bool ReadImage(const ImageBytes& bytes, ImageData& image) {
  ImageInfo info;
  switch (KindOf(bytes)) {
    case ImageFileBmp: return ImageBmp::Read(bytes, image);
    case ImageFileDds: return ImageDds::Read(bytes, image);
    // The header facts are read first so that Read can refuse a stream whose decoded size differs
    // from the header's.
    case ImageFilePng: return ImageStb::ReadPngInfo(bytes, info) && ImageStb::Read(bytes, info, image);
    case ImageFileJpg: return ImageStb::ReadJpgInfo(bytes, info) && ImageStb::Read(bytes, info, image);
    case ImageFileTga:
      if (!ImageTga::ReadInfo(bytes, info)) return false;
      // Only 15- and 16-bit TGA is decoded by ImageTga; other TGA kinds go to stb, with the
      // header's size as the size to expect.
      return ImageTga::IsOwnKind(info) ? ImageTga::Read(bytes, image) : ImageStb::Read(bytes, info, image);
  }
  return false;
}

}  // namespace

bool ImageFile::ReadInfo(const void* pData, size_t uSize, ImageInfo& info) {
  if (!pData) return false;
  const ImageBytes bytes(static_cast<const BYTE*>(pData), uSize);
  switch (KindOf(bytes)) {
    case ImageFileBmp: return ImageBmp::ReadInfo(bytes, info);
    case ImageFileDds: return ImageDds::ReadInfo(bytes, info);
    case ImageFilePng: return ImageStb::ReadPngInfo(bytes, info);
    case ImageFileJpg: return ImageStb::ReadJpgInfo(bytes, info);
    case ImageFileTga: return ImageTga::ReadInfo(bytes, info);
  }
  return false;
}

void ImageFile::ApplyColorKey(std::vector<DWORD>& argb, D3DCOLOR colorKey) {
  // Replacing 0 with 0 would change nothing, so a zero key just skips the pass over the pixels.
  if (colorKey == 0) return;
  std::replace(argb.begin(), argb.end(), static_cast<DWORD>(colorKey), DWORD{0});
}

bool ImageFile::Load(const void* pData, size_t uSize) {
  // The old image is cleared before any check, and the new one is decoded into a local and moved
  // in only on success, so a failed load leaves no image.
  m_Image = ImageData();
  if (!pData) return false;
  ImageData image;
  // A reader that reports success but yields no level still counts as a failure.
  if (!ReadImage(ImageBytes(static_cast<const BYTE*>(pData), uSize), image) || image.Levels.empty()) return false;
  m_Image = std::move(image);
  return true;
}

const ImageLevel& ImageFile::GetLevel(UINT uLevel) const {
  // A static empty level lets an out-of-range index still return a reference.
  static const ImageLevel kNone;
  return uLevel < m_Image.Levels.size() ? m_Image.Levels[uLevel] : kNone;
}

bool ImageFile::GetArgb(UINT uLevel, D3DCOLOR colorKey, std::vector<DWORD>& argb) const {
  if (uLevel >= m_Image.Levels.size()) return false;
  const ImageLevel& level = m_Image.Levels[uLevel];
  // A level holds either Argb pixels or DXT Blocks; empty Blocks means the pixels are already
  // A8R8G8B8.
  if (level.Blocks.empty()) {
    argb = level.Argb;
  } else {
    // The size_t cast keeps width times height from wrapping in UINT before the buffer is sized.
    argb.assign(static_cast<size_t>(level.Width) * level.Height, 0);
    ImageDxt::Decode(m_Image.Info.Format, level.Blocks.data(), level.Width, level.Height, argb.data());
  }
  ApplyColorKey(argb, colorKey);
  return true;
}

bool ImageFile::GetPixels(UINT uLevel, DWORD dwFormat, D3DCOLOR colorKey, std::vector<BYTE>& pixels) const {
  if (uLevel >= m_Image.Levels.size()) return false;
  const ImageLevel& level = m_Image.Levels[uLevel];
  // Blocks are handed back unchanged only when the request is their own format, so no colour key
  // is applied in that case.
  if (!level.Blocks.empty() && dwFormat == m_Image.Info.Format) {
    pixels = level.Blocks;
    return true;
  }
  std::vector<DWORD> argb;
  // Block formats have no layout, so asking for any compressed format other than the level's own
  // fails here.
  if (!ImagePixelFormat::IsConvertible(dwFormat) || !GetArgb(uLevel, colorKey, argb)) return false;
  // Rows are packed with no padding, so the whole level is written as one long row; for example, a
  // 4 x 2 level in R5G6B5 is 8 pixels x 2 = 16 bytes.
  pixels.resize(argb.size() * ImagePixelFormat::BytesPerPixel(dwFormat));
  ImagePixelFormat::WriteRow(dwFormat, argb.data(), static_cast<UINT>(argb.size()), pixels.data());
  return true;
}
