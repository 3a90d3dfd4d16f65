/*
 * Carries out the D3DX texture and surface calls on top of ImageFile decoding and the
 * D3DXImageTransfer helpers. The loading calls decode the file in memory, settle its size, format
 * and levels, and write ARGB pixels into the texture or surface. The surface-to-surface call reads
 * a rectangle into an ARGB image, applies the colour key and writes it back scaled. Saving reads
 * the surface the same way and wraps it as a BMP, which the file version then writes to disk.
 */
#include "Platform/D3DX/D3DX9Tex.h"

#include <cstring>

#include "Platform/D3DX/D3DXImageTransfer.h"
#include "Platform/D3DX/ImageBmp.h"
#include "Platform/D3DX/ImagePixelFormat.h"
#include "Platform/Win32/Win32File.h"

namespace {

void FillInfo(const ImageInfo& Info, D3DXIMAGE_INFO* pSrcInfo) {
  // A null pSrcInfo is allowed and fills nothing.
  if (!pSrcInfo) return;
  pSrcInfo->Width = Info.Width;
  pSrcInfo->Height = Info.Height;
  pSrcInfo->Depth = Info.Depth;
  pSrcInfo->MipLevels = Info.MipLevels;
  // The casts take ImageInfo's numbers for the format and file format as they stand; ResourceType
  // is always reported as a texture.
  pSrcInfo->Format = static_cast<D3DFORMAT>(Info.Format);
  pSrcInfo->ResourceType = D3DRTYPE_TEXTURE;
  pSrcInfo->ImageFileFormat = static_cast<D3DXIMAGE_FILEFORMAT>(Info.FileFormat);
}

// The file's first level as A8R8G8B8 with the colour key applied.
HRESULT LoadFirstLevel(LPCVOID pSrcData, UINT SrcDataSize, D3DCOLOR ColorKey, ImageFile& File,
                       D3DXArgbImage& Image) {
  // Null or empty data is a bad call, and a file ImageFile cannot load is bad data. Only level 0
  // is decoded, with ColorKey applied by GetArgb.
  if (!pSrcData || SrcDataSize == 0) return D3DERR_INVALIDCALL;
  if (!File.Load(pSrcData, SrcDataSize)) return D3DXERR_INVALIDDATA;
  Image.uWidth = File.GetLevel(0).Width;
  Image.uHeight = File.GetLevel(0).Height;
  return File.GetArgb(0, ColorKey, Image.Pixels) ? D3D_OK : D3DXERR_INVALIDDATA;
}

}  // namespace

HRESULT D3DXGetImageInfoFromFileInMemory(LPCVOID pSrcData, UINT SrcDataSize, D3DXIMAGE_INFO* pSrcInfo) {
  // Here pSrcInfo is required, unlike in the loading calls where it may be null.
  if (!pSrcData || SrcDataSize == 0 || !pSrcInfo) return D3DERR_INVALIDCALL;
  ImageInfo Info;
  if (!ImageFile::ReadInfo(pSrcData, SrcDataSize, Info)) return D3DXERR_INVALIDDATA;
  FillInfo(Info, pSrcInfo);
  return D3D_OK;
}

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* pDevice, LPCVOID pSrcData, UINT SrcDataSize, UINT Width,
                                            UINT Height, UINT MipLevels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                            DWORD Filter, DWORD MipFilter, D3DCOLOR ColorKey,
                                            D3DXIMAGE_INFO* pSrcInfo, PALETTEENTRY*, IDirect3DTexture9** ppTexture) {
  // Past these checks, *ppTexture is null on every failing path and is set only once the texture
  // is filled.
  if (!pDevice || !pSrcData || SrcDataSize == 0 || !ppTexture) return D3DERR_INVALIDCALL;
  *ppTexture = nullptr;
  ImageFile File;
  if (!File.Load(pSrcData, SrcDataSize)) return D3DXERR_INVALIDDATA;
  D3DXTextureLayout Layout;
  // ChooseLayout settles the size, format and level count from the request and the file's info
  // before the device is asked for anything.
  HRESULT hr = D3DXImageTransfer::ChooseLayout(File.GetInfo(), Width, Height, MipLevels, Format, Layout);
  if (FAILED(hr)) return hr;
  IDirect3DTexture9* pTexture = nullptr;
  // The layout's level count is passed on as it is; FillTexture later fills no more levels than
  // the created texture reports.
  hr = pDevice->CreateTexture(Layout.uWidth, Layout.uHeight, Layout.uLevels, Usage, Layout.Format, Pool, &pTexture,
                              nullptr);
  if (FAILED(hr)) return hr;
  hr = D3DXImageTransfer::FillTexture(pTexture, File, Layout, Filter, MipFilter, ColorKey);
  // The texture was created here, so it is released on failure rather than handed out half filled.
  if (FAILED(hr)) {
    pTexture->Release();
    return hr;
  }
  // pSrcInfo is filled only when the whole load succeeds.
  FillInfo(File.GetInfo(), pSrcInfo);
  *ppTexture = pTexture;
  return D3D_OK;
}

HRESULT D3DXCreateTexture(IDirect3DDevice9* pDevice, UINT Width, UINT Height, UINT MipLevels, DWORD Usage,
                          D3DFORMAT Format, D3DPOOL Pool, IDirect3DTexture9** ppTexture) {
  if (!pDevice || !ppTexture) return D3DERR_INVALIDCALL;
  // Unlike the file loader, the default here is a fixed 256 with no power-of-two rounding; a size
  // of 300 stays 300.
  const UINT uWidth = Width == 0 || Width == D3DX_DEFAULT ? 256 : Width;
  const UINT uHeight = Height == 0 || Height == D3DX_DEFAULT ? 256 : Height;
  // A level count of 0 asks CreateTexture for the full chain, which is what D3DX_DEFAULT means
  // here.
  const UINT uLevels = MipLevels == D3DX_DEFAULT ? 0 : MipLevels;
  return pDevice->CreateTexture(uWidth, uHeight, uLevels, Usage, Format, Pool, ppTexture, nullptr);
}

HRESULT D3DXLoadSurfaceFromFileInMemory(IDirect3DSurface9* pDestSurface, const PALETTEENTRY*, const RECT* pDestRect,
                                        LPCVOID pSrcData, UINT SrcDataSize, const RECT* pSrcRect, DWORD Filter,
                                        D3DCOLOR ColorKey, D3DXIMAGE_INFO* pSrcInfo) {
  if (!pDestSurface) return D3DERR_INVALIDCALL;
  ImageFile File;
  D3DXArgbImage Image;
  // Decodes level 0 with the key, cuts the source rectangle, then scales and converts the result
  // into the destination rectangle.
  HRESULT hr = LoadFirstLevel(pSrcData, SrcDataSize, ColorKey, File, Image);
  if (FAILED(hr)) return hr;
  D3DXArgbImage Part;
  hr = D3DXImageTransfer::CutRect(Image, pSrcRect, Part);
  if (FAILED(hr)) return hr;
  hr = D3DXImageTransfer::WriteSurface(pDestSurface, pDestRect, Part, Filter);
  if (FAILED(hr)) return hr;
  FillInfo(File.GetInfo(), pSrcInfo);
  return D3D_OK;
}

HRESULT D3DXLoadSurfaceFromSurface(IDirect3DSurface9* pDestSurface, const PALETTEENTRY*, const RECT* pDestRect,
                                   IDirect3DSurface9* pSrcSurface, const PALETTEENTRY*, const RECT* pSrcRect,
                                   DWORD Filter, D3DCOLOR ColorKey) {
  if (!pDestSurface || !pSrcSurface) return D3DERR_INVALIDCALL;
  D3DXArgbImage Image;
  const HRESULT hr = D3DXImageTransfer::ReadSurface(pSrcSurface, pSrcRect, Image);
  if (FAILED(hr)) return hr;
  // The key is applied to the ARGB copy after reading, so the source surface itself is not
  // changed.
  ImageFile::ApplyColorKey(Image.Pixels, ColorKey);
  return D3DXImageTransfer::WriteSurface(pDestSurface, pDestRect, Image, Filter);
}

HRESULT D3DXSaveSurfaceToFileInMemory(LPD3DXBUFFER* ppDestBuf, D3DXIMAGE_FILEFORMAT DestFormat,
                                      IDirect3DSurface9* pSrcSurface, const PALETTEENTRY*, const RECT* pSrcRect) {
  // Only D3DXIFF_BMP is written; any other format is a bad call before anything is touched.
  if (!ppDestBuf || !pSrcSurface || DestFormat != D3DXIFF_BMP) return D3DERR_INVALIDCALL;
  *ppDestBuf = nullptr;
  D3DSURFACE_DESC Desc;
  HRESULT hr = pSrcSurface->GetDesc(&Desc);
  if (FAILED(hr)) return hr;
  D3DXArgbImage Image;
  hr = D3DXImageTransfer::ReadSurface(pSrcSurface, pSrcRect, Image);
  if (FAILED(hr)) return hr;
  // The surface's format picks the BMP depth: 32 bits keeps alpha for formats that have it, and 24
  // drops it.
  const UINT uBitCount = ImagePixelFormat::HasAlpha(Desc.Format) ? 32 : 24;
  const std::vector<BYTE> File = ImageBmp::Write(Image.uWidth, Image.uHeight, Image.Pixels.data(), uBitCount);
  // An empty vector from ImageBmp::Write is reported as a bad call.
  if (File.empty()) return D3DERR_INVALIDCALL;
  hr = D3DXCreateBuffer(static_cast<DWORD>(File.size()), ppDestBuf);
  if (FAILED(hr)) return hr;
  std::memcpy((*ppDestBuf)->GetBufferPointer(), File.data(), File.size());
  return D3D_OK;
}

HRESULT D3DXSaveSurfaceToFileA(LPCSTR pDestFile, D3DXIMAGE_FILEFORMAT DestFormat, IDirect3DSurface9* pSrcSurface,
                               const PALETTEENTRY* pSrcPalette, const RECT* pSrcRect) {
  if (!pDestFile) return D3DERR_INVALIDCALL;
  LPD3DXBUFFER pBuffer = nullptr;
  HRESULT hr = D3DXSaveSurfaceToFileInMemory(&pBuffer, DestFormat, pSrcSurface, pSrcPalette, pSrcRect);
  if (FAILED(hr)) return hr;
  // CREATE_ALWAYS replaces any existing file, and share mode 0 keeps others from opening it during
  // the write.
  HANDLE hFile = CreateFileA(pDestFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD dwWritten = 0;
  // A short write counts as failure. Once the buffer exists, the handle is closed and the buffer
  // released on every path.
  const bool bWritten = hFile != INVALID_HANDLE_VALUE &&
                        WriteFile(hFile, pBuffer->GetBufferPointer(), pBuffer->GetBufferSize(), &dwWritten, nullptr) &&
                        dwWritten == pBuffer->GetBufferSize();
  if (hFile != INVALID_HANDLE_VALUE) CloseHandle(hFile);
  pBuffer->Release();
  return bWritten ? D3D_OK : E_FAIL;
}
