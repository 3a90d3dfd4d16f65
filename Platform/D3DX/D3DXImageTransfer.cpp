/*
 * Moves pixels between decoded image files, ARGB images in memory, and Direct3D 9 textures and
 * surfaces. ChooseLayout decides a texture's size, format and level count from the request and the
 * file. FillTexture then writes each level either as raw compressed blocks or as ARGB pixels,
 * resized and converted row by row. ReadSurface and WriteSurface do the same conversion for a
 * rectangle of a surface, and CutRect takes part of an image in memory. Each successful lock is
 * matched by an unlock before the call returns.
 */
#include "Platform/D3DX/D3DXImageTransfer.h"

#include <algorithm>
#include <cstring>

#include "Platform/D3DX/D3DX9Tex.h"
#include "Platform/D3DX/ImagePixelFormat.h"
#include "Platform/D3DX/ImageResample.h"

namespace {

// Smallest power of two not below uValue: 300 gives 512, 256 stays 256 and 0 gives 1. The cap at
// 0x80000000 ends the loop for larger values.
UINT NextPowerOfTwo(UINT uValue) {
  UINT uResult = 1;
  while (uResult < uValue && uResult < 0x80000000u) uResult *= 2;
  return uResult;
}

UINT FullChainLength(UINT uWidth, UINT uHeight) {
  UINT uLevels = 1;
  // Halves the longer side down to 1, counting one level per step: 256x64 goes
  // 256,128,64,32,16,8,4,2,1 for 9 levels, and 300 goes 300,150,75,37,18,9,4,2,1, also 9.
  for (UINT uSide = std::max(uWidth, uHeight); uSide > 1; uSide /= 2) ++uLevels;
  return uLevels;
}

UINT ChooseSide(UINT uAsked, UINT uFile) {
  // For a file side of 300, 0 or D3DX_DEFAULT gives 512, D3DX_DEFAULT_NONPOW2 or D3DX_FROM_FILE
  // gives 300, and an asked 128 stays 128.
  if (uAsked == 0 || uAsked == D3DX_DEFAULT) return NextPowerOfTwo(uFile);
  if (uAsked == D3DX_DEFAULT_NONPOW2 || uAsked == D3DX_FROM_FILE) return uFile;
  return uAsked;
}

// What the file's own pixels become when no format is asked for.
D3DFORMAT FormatOfFile(DWORD dwFileFormat) {
  // 24-bit pixels become X8R8G8B8 and compressed formats are kept. Palettes, and formats
  // ImagePixelFormat cannot convert, fall back to A8R8G8B8; every other format stays as the file
  // has it.
  if (dwFileFormat == D3DFMT_R8G8B8) return D3DFMT_X8R8G8B8;
  if (ImagePixelFormat::IsBlockCompressed(dwFileFormat)) return static_cast<D3DFORMAT>(dwFileFormat);
  if (dwFileFormat == D3DFMT_P8 || !ImagePixelFormat::IsConvertible(dwFileFormat)) return D3DFMT_A8R8G8B8;
  return static_cast<D3DFORMAT>(dwFileFormat);
}

bool IsInside(const RECT& Rect, UINT uWidth, UINT uHeight) {
  // Left and top are checked to be non-negative before the casts, and right and bottom must then
  // exceed them, so the casts to UINT cannot wrap.
  return Rect.left >= 0 && Rect.top >= 0 && Rect.left < Rect.right && Rect.top < Rect.bottom &&
         static_cast<UINT>(Rect.right) <= uWidth && static_cast<UINT>(Rect.bottom) <= uHeight;
}

RECT WholeRect(UINT uWidth, UINT uHeight) {
  return RECT{0, 0, static_cast<LONG>(uWidth), static_cast<LONG>(uHeight)};
}

// The surface's description and the rectangle (null: all), which must lie inside it, of a
// format whose pixels convert.
HRESULT SurfaceArea(IDirect3DSurface9* pSurface, const RECT* pRect, D3DSURFACE_DESC& Desc, RECT& Rect) {
  const HRESULT hr = pSurface->GetDesc(&Desc);
  if (FAILED(hr)) return hr;
  Rect = pRect ? *pRect : WholeRect(Desc.Width, Desc.Height);
  if (!IsInside(Rect, Desc.Width, Desc.Height) || !ImagePixelFormat::IsConvertible(Desc.Format)) {
    return D3DERR_INVALIDCALL;
  }
  return D3D_OK;
}

D3DXArgbImage Resized(const D3DXArgbImage& Image, UINT uWidth, UINT uHeight, DWORD dwFilter) {
  // At the same size the result is a plain copy and the filter plays no part.
  if (Image.uWidth == uWidth && Image.uHeight == uHeight) return Image;
  D3DXArgbImage Result{uWidth, uHeight, std::vector<DWORD>(static_cast<size_t>(uWidth) * uHeight)};
  ImageResample::Resize(Image.Pixels.data(), Image.uWidth, Image.uHeight, Result.Pixels.data(), uWidth, uHeight,
                        dwFilter);
  return Result;
}

}  // namespace

HRESULT D3DXImageTransfer::ChooseLayout(const ImageInfo& Info, UINT uWidth, UINT uHeight, UINT uMipLevels,
                                        D3DFORMAT Format, D3DXTextureLayout& Layout) {
  Layout.uWidth = ChooseSide(uWidth, Info.Width);
  Layout.uHeight = ChooseSide(uHeight, Info.Height);
  // The size is judged before the format, so a refused size fails whatever the format.
  if (!ImageSizeAllowed(Layout.uWidth, Layout.uHeight)) return D3DERR_INVALIDCALL;

  const bool bFromFile = Format == D3DFMT_UNKNOWN || Format == D3DFMT_FROM_FILE;
  Layout.Format = bFromFile ? FormatOfFile(Info.Format) : Format;
  // Blocks are copied only when nothing needs decoding: a compressed format equal to the file's,
  // at the file's own size. A compressed 256x256 file asked for at D3DX_DEFAULT keeps 256x256 and
  // copies its blocks. A compressed 300x200 file becomes 512x256, cannot copy, and the next line
  // turns its format into A8R8G8B8.
  Layout.bCopyBlocks = ImagePixelFormat::IsBlockCompressed(Layout.Format) && Layout.Format == Info.Format &&
                       Layout.uWidth == Info.Width && Layout.uHeight == Info.Height;
  // Pixels are never compressed here: what cannot go in as blocks goes in as A8R8G8B8.
  if (ImagePixelFormat::IsBlockCompressed(Layout.Format) && !Layout.bCopyBlocks) Layout.Format = D3DFMT_A8R8G8B8;
  // A format the caller asks for must be convertible unless blocks are copied.
  if (!Layout.bCopyBlocks && !ImagePixelFormat::IsConvertible(Layout.Format)) return D3DERR_INVALIDCALL;

  const UINT uFull = FullChainLength(Layout.uWidth, Layout.uHeight);
  if (uMipLevels == 0 || uMipLevels == D3DX_DEFAULT) {
    Layout.uLevels = uFull;
  } else if (uMipLevels == D3DX_FROM_FILE) {
    // D3DX_FROM_FILE takes the file's level count, at least 1 and at most the full chain; other
    // counts are clamped to the full chain.
    Layout.uLevels = std::min(std::max(Info.MipLevels, 1u), uFull);
  } else {
    Layout.uLevels = std::min(uMipLevels, uFull);
  }
  // Blocks of levels the file lacks cannot be made.
  if (Layout.bCopyBlocks) Layout.uLevels = std::min(Layout.uLevels, std::max(Info.MipLevels, 1u));
  return D3D_OK;
}

HRESULT D3DXImageTransfer::FillTexture(IDirect3DTexture9* pTexture, const ImageFile& File,
                                       const D3DXTextureLayout& Layout, DWORD dwFilter, DWORD dwMipFilter,
                                       D3DCOLOR ColorKey) {
  // The created texture may hold fewer levels than the layout asked for, so the smaller count is
  // filled.
  const UINT uLevels = std::min<UINT>(pTexture->GetLevelCount(), Layout.uLevels);
  D3DXArgbImage Previous;
  for (UINT uLevel = 0; uLevel < uLevels; ++uLevel) {
    D3DSURFACE_DESC Desc;
    HRESULT hr = pTexture->GetLevelDesc(uLevel, &Desc);
    if (FAILED(hr)) return hr;
    const ImageLevel& FileLevel = File.GetLevel(uLevel);
    // Copied blocks need no decoding, colour key or filter.
    if (Layout.bCopyBlocks) {
      hr = WriteBlocks(pTexture, uLevel, FileLevel, Desc.Format);
      if (FAILED(hr)) return hr;
      continue;
    }
    D3DXArgbImage Image;
    const bool bFileLevelFits = FileLevel.Width == Desc.Width && FileLevel.Height == Desc.Height;
    // Level 0, or a later file level whose size matches the texture's, is decoded from the file
    // with the key and resized with dwFilter. Other levels are shrunk from the level written
    // before them with dwMipFilter. For a 300x200 one-level file in a 512x256 texture, level 0 is
    // stretched from the file; level 1, 256x128, is made from that 512x256 image, and so on.
    if (uLevel == 0 || bFileLevelFits) {
      Image.uWidth = FileLevel.Width;
      Image.uHeight = FileLevel.Height;
      if (!File.GetArgb(uLevel, ColorKey, Image.Pixels)) return D3DXERR_INVALIDDATA;
      Image = Resized(Image, Desc.Width, Desc.Height, dwFilter);
    } else {
      Image = Resized(Previous, Desc.Width, Desc.Height, dwMipFilter);
    }
    hr = WriteLevel(pTexture, uLevel, Desc.Format, Image);
    if (FAILED(hr)) return hr;
    // Each written level becomes the source of the next.
    Previous = std::move(Image);
  }
  return D3D_OK;
}

HRESULT D3DXImageTransfer::WriteLevel(IDirect3DTexture9* pTexture, UINT uLevel, D3DFORMAT Format,
                                      const D3DXArgbImage& Image) {
  D3DLOCKED_RECT Locked;
  HRESULT hr = pTexture->LockRect(uLevel, &Locked, nullptr, 0);
  if (FAILED(hr)) return hr;
  hr = WriteLocked(Locked, Format, Image);
  // The level is unlocked whether or not the write succeeded, and the write's result is returned.
  pTexture->UnlockRect(uLevel);
  return hr;
}

HRESULT D3DXImageTransfer::WriteBlocks(IDirect3DTexture9* pTexture, UINT uLevel, const ImageLevel& Level,
                                       D3DFORMAT Format) {
  // For compressed formats, RowBytes and RowCount count rows of blocks. The file's blocks must
  // cover them all before the lock is taken.
  const UINT uRowBytes = ImagePixelFormat::RowBytes(Format, Level.Width);
  const UINT uRows = ImagePixelFormat::RowCount(Format, Level.Height);
  if (Level.Blocks.size() < static_cast<size_t>(uRowBytes) * uRows) return D3DXERR_INVALIDDATA;
  D3DLOCKED_RECT Locked;
  const HRESULT hr = pTexture->LockRect(uLevel, &Locked, nullptr, 0);
  if (FAILED(hr)) return hr;
  // Copied row by row because the locked pitch may be wider than a row's bytes.
  for (UINT uRow = 0; uRow < uRows; ++uRow) {
    std::memcpy(static_cast<BYTE*>(Locked.pBits) + static_cast<size_t>(uRow) * Locked.Pitch,
                Level.Blocks.data() + static_cast<size_t>(uRow) * uRowBytes, uRowBytes);
  }
  pTexture->UnlockRect(uLevel);
  return D3D_OK;
}

HRESULT D3DXImageTransfer::WriteLocked(const D3DLOCKED_RECT& Locked, D3DFORMAT Format, const D3DXArgbImage& Image) {
  // Image rows are written at the locked pitch, so the locked area must be at least the image's
  // size; the callers here lock a level or rectangle of exactly that size.
  if (!ImagePixelFormat::IsConvertible(Format)) return D3DERR_INVALIDCALL;
  for (UINT y = 0; y < Image.uHeight; ++y) {
    ImagePixelFormat::WriteRow(Format, Image.Pixels.data() + static_cast<size_t>(y) * Image.uWidth, Image.uWidth,
                               static_cast<BYTE*>(Locked.pBits) + static_cast<ptrdiff_t>(y) * Locked.Pitch);
  }
  return D3D_OK;
}

HRESULT D3DXImageTransfer::ReadSurface(IDirect3DSurface9* pSurface, const RECT* pRect, D3DXArgbImage& Image) {
  D3DSURFACE_DESC Desc;
  RECT Rect;
  HRESULT hr = SurfaceArea(pSurface, pRect, Desc, Rect);
  if (FAILED(hr)) return hr;
  D3DLOCKED_RECT Locked;
  // Only the rectangle is locked, read-only, so row 0 of Locked.pBits is the rectangle's top row.
  hr = pSurface->LockRect(&Locked, &Rect, D3DLOCK_READONLY);
  if (FAILED(hr)) return hr;
  Image.uWidth = static_cast<UINT>(Rect.right - Rect.left);
  Image.uHeight = static_cast<UINT>(Rect.bottom - Rect.top);
  Image.Pixels.resize(static_cast<size_t>(Image.uWidth) * Image.uHeight);
  for (UINT y = 0; y < Image.uHeight; ++y) {
    ImagePixelFormat::ReadRow(Desc.Format, static_cast<const BYTE*>(Locked.pBits) + static_cast<ptrdiff_t>(y) * Locked.Pitch,
                              Image.uWidth, Image.Pixels.data() + static_cast<size_t>(y) * Image.uWidth);
  }
  pSurface->UnlockRect();
  return D3D_OK;
}

HRESULT D3DXImageTransfer::WriteSurface(IDirect3DSurface9* pSurface, const RECT* pRect, const D3DXArgbImage& Image,
                                        DWORD dwFilter) {
  D3DSURFACE_DESC Desc;
  RECT Rect;
  HRESULT hr = SurfaceArea(pSurface, pRect, Desc, Rect);
  if (FAILED(hr)) return hr;
  // The image is scaled to the destination rectangle's size before the lock, so the lock is held
  // only for the conversion.
  const D3DXArgbImage Scaled =
      Resized(Image, static_cast<UINT>(Rect.right - Rect.left), static_cast<UINT>(Rect.bottom - Rect.top), dwFilter);
  D3DLOCKED_RECT Locked;
  hr = pSurface->LockRect(&Locked, &Rect, 0);
  if (FAILED(hr)) return hr;
  hr = WriteLocked(Locked, Desc.Format, Scaled);
  pSurface->UnlockRect();
  return hr;
}

HRESULT D3DXImageTransfer::CutRect(const D3DXArgbImage& Image, const RECT* pRect, D3DXArgbImage& Part) {
  if (!pRect) {
    Part = Image;
    return D3D_OK;
  }
  // The rectangle must be non-empty and inside the image. For {2,1,5,3} on a 10-wide image, the
  // part is 3x2 and its first row starts at pixel 1*10+2 = 12.
  if (!IsInside(*pRect, Image.uWidth, Image.uHeight)) return D3DERR_INVALIDCALL;
  Part.uWidth = static_cast<UINT>(pRect->right - pRect->left);
  Part.uHeight = static_cast<UINT>(pRect->bottom - pRect->top);
  Part.Pixels.resize(static_cast<size_t>(Part.uWidth) * Part.uHeight);
  for (UINT y = 0; y < Part.uHeight; ++y) {
    const DWORD* pRow = Image.Pixels.data() + static_cast<size_t>(pRect->top + y) * Image.uWidth + pRect->left;
    std::copy(pRow, pRow + Part.uWidth, Part.Pixels.begin() + static_cast<ptrdiff_t>(y) * Part.uWidth);
  }
  return D3D_OK;
}
