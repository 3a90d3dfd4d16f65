/*
 * Maps a Direct3D 9 texture format to the GL internal format, pixel format and pixel type used to
 * upload it. Formats that GL can read directly get their own triple. The DXT formats are marked
 * compressed and have no pixel format or type. Any other format that ImagePixelFormat can convert
 * is uploaded as 32-bit BGRA with bConvert set, and it keeps alpha only when the source format has
 * it.
 */
#include "Platform/Direct3D9/GLTextureFormat.h"

#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include "Platform/D3DX/ImagePixelFormat.h"

bool GLTextureFormat::Lookup(D3DFORMAT Format, GLTextureFormat& Result) {
  // Resetting first means a false return leaves every field at zero.
  Result = GLTextureFormat{};
  switch (Format) {
    case D3DFMT_A8R8G8B8:
      Result = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV};
      return true;
    case D3DFMT_X8R8G8B8:
      // An RGB texture samples with alpha 1 whatever the unused byte holds.
      Result = {GL_RGB8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV};
      return true;
    case D3DFMT_A4R4G4B4:
      Result = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
      return true;
    case D3DFMT_A1R5G5B5:
      Result = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
      return true;
    case D3DFMT_X1R5G5B5:
      Result = {GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
      return true;
    case D3DFMT_R5G6B5:
      // GL has no BGRA form of 5-6-5. With GL_RGB, the packed type takes red from the top five
      // bits, which matches the R5G6B5 layout.
      Result = {GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
      return true;
    case D3DFMT_L8:
      Result = {GL_LUMINANCE8, GL_LUMINANCE, GL_UNSIGNED_BYTE};
      return true;
    case D3DFMT_A8:
      Result = {GL_ALPHA8, GL_ALPHA, GL_UNSIGNED_BYTE};
      return true;
    case D3DFMT_A8L8:
      Result = {GL_LUMINANCE8_ALPHA8, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE};
      return true;
    case D3DFMT_DXT1:
      Result = {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, true};
      return true;
    case D3DFMT_DXT2:
    // DXT2 and DXT4 use the same block layout as DXT3 and DXT5, so they upload as those two.
    case D3DFMT_DXT3:
      Result = {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, true};
      return true;
    case D3DFMT_DXT4:
    case D3DFMT_DXT5:
      Result = {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, true};
      return true;
    default:
      break;
  }
  if (!ImagePixelFormat::IsConvertible(Format)) return false;
  // For example, a convertible format that has alpha becomes GL_RGBA8 read from BGRA bytes, with
  // bCompressed false and bConvert true.
  Result = {ImagePixelFormat::HasAlpha(Format) ? static_cast<unsigned int>(GL_RGBA8) : static_cast<unsigned int>(GL_RGB8),
            GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, false, true};
  return true;
}
