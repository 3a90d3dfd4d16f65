// The geometry of packing images into shared square textures: an image is cut into square tiles,
// each copied into a slot of a texture with a one-texel border of its neighbours' pixels, drawn
// as two triangles, and hit-tested against a one-bit colour-key mask.  Works on locked memory,
// so the 2D texture manager only has to lock and unlock around it.
#pragma once

#include "Platform/Win32/Windows.h"

// Position and one texture-coordinate pair: the FVF D3DFVF_XYZ | D3DFVF_TEX1 (0x102).
struct VERTEX_XYZ_TEX1 {
  float x, y, z;
  float u, v;
};

// Pixels of a locked image: A8R8G8B8 (4 bytes a pixel) or A1R5G5B5 (2 bytes).
struct XS_2DImagePixels {
  const BYTE* pBits;
  INT nPitch;
  DWORD dwWidth;
  DWORD dwHeight;
  DWORD dwBytesPerPixel;
};

// A locked slot texture and its colour-key mask (1 = transparent texel).
struct XS_2DSlotTarget {
  BYTE* pBits;
  INT nPitch;
  BYTE* pColorKeyBuffer;
};

class XC_2DTexturePacker {
public:
  // Images of a side above this are refused.
  static constexpr DWORD XD_ImageSideMax = 1024;
  static constexpr DWORD XD_VerticesPerTile = 6;

  XC_2DTexturePacker();

  // Both widths round up to powers of two from 8; E_FAIL when the texture comes out above 1024
  // or the slot asked for is wider than it.  Nothing changes on failure.
  HRESULT SetSizes(DWORD dwTextureWidth, DWORD dwSlotWidth);
  DWORD GetTextureWidth() const { return m_dwTextureWidth; }
  DWORD GetSlotWidth() const { return m_dwSlotWidth; }
  DWORD GetSlotsPerRow() const { return m_dwSlotsPerRow; }
  DWORD GetTextureSlotCount() const { return m_dwTextureSlotCount; }
  // The slot less its border.
  DWORD GetImageSlotWidth() const { return m_dwImageSlotWidth; }
  // Tiles of the largest image.
  DWORD GetImageSlotStateMax() const { return m_dwImageSlotStateMax; }
  DWORD GetColorKeyBufferSize() const { return (m_dwTextureWidth * m_dwTextureWidth + 7) / 8; }

  DWORD GetTileCountX(DWORD dwImageWidth) const;
  DWORD GetTileCountY(DWORD dwImageHeight) const;
  // Sets one flag per tile (row-major from the top left): 1 when the tile has a visible pixel.
  // Gives the number of such tiles.
  DWORD MarkVisibleTiles(const XS_2DImagePixels& Image, DWORD* pbSlotStateList) const;
  // The six vertices of tile (column, row) placed in slot dwSlot, centred on the image.
  void WriteTileVertices(const XS_2DImagePixels& Image, DWORD dwColumn, DWORD dwRow, DWORD dwSlot,
                         VERTEX_XYZ_TEX1* pVertices) const;
  // Every texel of the slot and its key bits: the tile, its border from the neighbours, zero
  // (transparent) beyond the image.
  void CopyTileToSlot(const XS_2DImagePixels& Image, DWORD dwColumn, DWORD dwRow, DWORD dwSlot,
                      const XS_2DSlotTarget& Target) const;
  // The key bit under texture coordinates (0 to 1); false for transparent or outside the mask.
  bool IsTexelVisible(const BYTE* pColorKeyBuffer, DWORD dwColorKeyBufferSize, float fU, float fV) const;

  static bool IsVisiblePixel(const BYTE* pPixel, DWORD dwBytesPerPixel);

private:
  // The image row (or column) that slot texel k of tile t takes; -1 outside the image.
  LONG SourceLine(DWORD dwTile, DWORD dwTileCount, DWORD k, DWORD dwImageSide) const;

  DWORD m_dwTextureWidth;
  DWORD m_dwSlotWidth;
  DWORD m_dwSlotsPerRow;
  DWORD m_dwTextureSlotCount;
  DWORD m_dwImageSlotWidth;
  DWORD m_dwImageSlotStateMax;
};
