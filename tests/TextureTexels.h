// A texture's first level read back as 32-bit texels, row after row, and a picture file's texels
// as the game's textures read them.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "Platform/D3DX/D3DX9Tex.h"
#include "Platform/Direct3D9/D3D9.h"

// Empty when the level is not of 32-bit texels (A8R8G8B8) or cannot be read; its width and height
// go to *pnWidth and *pnHeight when given.
inline std::vector<DWORD> FirstLevelTexels(LPDIRECT3DTEXTURE9 pTexture, UINT* pnWidth = nullptr,
                                           UINT* pnHeight = nullptr) {
  D3DSURFACE_DESC Desc{};
  D3DLOCKED_RECT Locked{};
  if (!pTexture || FAILED(pTexture->GetLevelDesc(0, &Desc)) || Desc.Format != D3DFMT_A8R8G8B8 ||
      FAILED(pTexture->LockRect(0, &Locked, nullptr, D3DLOCK_READONLY)))
    return {};
  std::vector<DWORD> Texels(static_cast<size_t>(Desc.Width) * Desc.Height);
  for (UINT y = 0; y < Desc.Height; ++y)
    std::memcpy(&Texels[static_cast<size_t>(y) * Desc.Width], static_cast<const BYTE*>(Locked.pBits) + y * Locked.Pitch,
                Desc.Width * sizeof(DWORD));
  pTexture->UnlockRect(0);
  if (pnWidth) *pnWidth = Desc.Width;
  if (pnHeight) *pnHeight = Desc.Height;
  return Texels;
}

// The texels of a picture file's bytes as a texture of the game reads them: 32 bits, the colour key
// (pure green) made clear; empty when the file does not read.
inline std::vector<DWORD> PictureFileTexels(IDirect3DDevice9* pDevice, const std::string& strFile) {
  constexpr D3DCOLOR kPictureKey = 0xFF00FF00;
  LPDIRECT3DTEXTURE9 pTexture = nullptr;
  if (FAILED(D3DXCreateTextureFromFileInMemoryEx(pDevice, strFile.data(), static_cast<UINT>(strFile.size()), 0, 0, 1, 0,
                                                 D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DX_FILTER_POINT, D3DX_FILTER_BOX,
                                                 kPictureKey, nullptr, nullptr, &pTexture)))
    return {};
  std::vector<DWORD> Texels = FirstLevelTexels(pTexture);
  pTexture->Release();
  return Texels;
}
