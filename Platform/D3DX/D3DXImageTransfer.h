// The work under the D3DX texture and surface functions: pixels in and out of locked surfaces
// and texture levels, and the layout of a texture made from an image file.
#pragma once

#include <vector>

#include "Platform/Direct3D9/D3D9.h"
#include "Platform/D3DX/ImageFile.h"

// A picture as A8R8G8B8 pixels, rows top-down.
struct D3DXArgbImage {
  UINT uWidth = 0;
  UINT uHeight = 0;
  std::vector<DWORD> Pixels;
};

// What a texture made from a file looks like.
struct D3DXTextureLayout {
  UINT uWidth = 0;
  UINT uHeight = 0;
  UINT uLevels = 0;
  D3DFORMAT Format = D3DFMT_UNKNOWN;
  bool bCopyBlocks = false;  // the file's DXT blocks go in as they are
};

class D3DXImageTransfer {
public:
  // The texture's size, levels and format from the file and the arguments of
  // D3DXCreateTextureFromFileInMemoryEx; D3DERR_INVALIDCALL for a size or format it cannot make.
  static HRESULT ChooseLayout(const ImageInfo& Info, UINT uWidth, UINT uHeight, UINT uMipLevels, D3DFORMAT Format,
                              D3DXTextureLayout& Layout);
  // Every level of the texture from the file: level 0 scaled with the filter, the rest from the
  // file's own levels when they fit, otherwise from the level above with the mip filter.
  static HRESULT FillTexture(IDirect3DTexture9* pTexture, const ImageFile& File, const D3DXTextureLayout& Layout,
                             DWORD dwFilter, DWORD dwMipFilter, D3DCOLOR ColorKey);

  // A rectangle (null: all) of the surface as A8R8G8B8.
  static HRESULT ReadSurface(IDirect3DSurface9* pSurface, const RECT* pRect, D3DXArgbImage& Image);
  // The picture scaled into a rectangle (null: all) of the surface.
  static HRESULT WriteSurface(IDirect3DSurface9* pSurface, const RECT* pRect, const D3DXArgbImage& Image,
                              DWORD dwFilter);
  // Part of a picture; D3DERR_INVALIDCALL for a rectangle that is empty or not inside it.
  static HRESULT CutRect(const D3DXArgbImage& Image, const RECT* pRect, D3DXArgbImage& Part);

private:
  static HRESULT WriteLocked(const D3DLOCKED_RECT& Locked, D3DFORMAT Format, const D3DXArgbImage& Image);
  static HRESULT WriteBlocks(IDirect3DTexture9* pTexture, UINT uLevel, const ImageLevel& Level, D3DFORMAT Format);
  static HRESULT WriteLevel(IDirect3DTexture9* pTexture, UINT uLevel, D3DFORMAT Format, const D3DXArgbImage& Image);
};
