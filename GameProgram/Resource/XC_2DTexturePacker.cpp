/*
 * Holds the tiling geometry shared by all buffers: texture side, slot side, and a tile side two
 * texels smaller than the slot. Each image tile goes into a slot with its interior one texel in
 * and a one-texel border copied from the neighbouring image pixels, so filtered sampling at a
 * tile's edge picks up the image rather than another tile. Quad vertices address only the
 * interior. A per-buffer bit mask records which copied texels are transparent and is read back by
 * IsTexelVisible. SetSizes must run before any other method.
 */
#include "GameProgram/Resource/XC_2DTexturePacker.h"

#include <cstring>

#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

DWORD RoundUpToPowerOfTwo(DWORD dwValue) {
  // Never returns less than 8, and doubling stops once the result passes 0x40000000. Example: 100
  // becomes 128, and 3 becomes 8.
  DWORD dwResult = 8;
  while (dwResult < dwValue && dwResult <= 0x40000000u) dwResult *= 2;
  return dwResult;
}

DWORD ReadPixel(const BYTE* pPixel, DWORD dwBytesPerPixel) {
  if (dwBytesPerPixel == 4) {
    DWORD dwValue;
    // memcpy reads the pixel without assuming the pointer is aligned.
    std::memcpy(&dwValue, pPixel, 4);
    return dwValue;
  }
  WORD wValue;
  std::memcpy(&wValue, pPixel, 2);
  return wValue;
}

}  // namespace

XC_2DTexturePacker::XC_2DTexturePacker()
    : m_dwTextureWidth(0),
      m_dwSlotWidth(0),
      m_dwSlotsPerRow(0),
      m_dwTextureSlotCount(0),
      m_dwImageSlotWidth(0),
      m_dwImageSlotStateMax(0) {}

HRESULT XC_2DTexturePacker::SetSizes(DWORD dwTextureWidth, DWORD dwSlotWidth) {
  const DWORD dwRoundedTexture = RoundUpToPowerOfTwo(dwTextureWidth);
  // The slot width is checked before rounding, so a 600 slot in a 1024 texture passes and becomes
  // one 1024 slot.
  if (dwRoundedTexture > XD_ImageSideMax || dwSlotWidth > dwRoundedTexture) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  m_dwTextureWidth = dwRoundedTexture;
  m_dwSlotWidth = RoundUpToPowerOfTwo(dwSlotWidth);
  // Example: texture 256 and slot 64 give 4 slots per row, 16 slots, and 62-texel tiles.
  m_dwSlotsPerRow = m_dwTextureWidth / m_dwSlotWidth;
  m_dwTextureSlotCount = m_dwSlotsPerRow * m_dwSlotsPerRow;
  m_dwImageSlotWidth = m_dwSlotWidth - 2;
  // The most tiles along the longest allowed side, sizing the per-image tile list; if
  // XD_ImageSideMax is 1024, 62-texel tiles give 17 per side and 289 entries.
  const DWORD dwTilesPerSide = (m_dwImageSlotWidth + XD_ImageSideMax - 1) / m_dwImageSlotWidth;
  m_dwImageSlotStateMax = dwTilesPerSide * dwTilesPerSide;
  return S_OK;
}

DWORD XC_2DTexturePacker::GetTileCountX(DWORD dwImageWidth) const {
  // Ceiling division: 300 pixels with 62-texel tiles need 5 tiles.
  return (dwImageWidth + m_dwImageSlotWidth - 1) / m_dwImageSlotWidth;
}

DWORD XC_2DTexturePacker::GetTileCountY(DWORD dwImageHeight) const {
  return (dwImageHeight + m_dwImageSlotWidth - 1) / m_dwImageSlotWidth;
}

bool XC_2DTexturePacker::IsVisiblePixel(const BYTE* pPixel, DWORD dwBytesPerPixel) {
  // Visible means non-zero alpha: any bit of the top byte of an A8R8G8B8 pixel, or the top bit of
  // an A1R5G5B5 pixel.
  return ReadPixel(pPixel, dwBytesPerPixel) >= (dwBytesPerPixel == 4 ? 0x01000000u : 0x8000u);
}

DWORD XC_2DTexturePacker::MarkVisibleTiles(const XS_2DImagePixels& Image, DWORD* pbSlotStateList) const {
  const DWORD dwCountX = GetTileCountX(Image.dwWidth);
  std::memset(pbSlotStateList, 0, sizeof(DWORD) * dwCountX * GetTileCountY(Image.dwHeight));
  DWORD dwVisible = 0;
  for (DWORD y = 0; y < Image.dwHeight; ++y) {
    const BYTE* pRow = Image.pBits + static_cast<ptrdiff_t>(y) * Image.nPitch;
    // Every pixel row inside one tile row shares this offset into the tile list.
    const DWORD dwRowTiles = (y / m_dwImageSlotWidth) * dwCountX;
    for (DWORD x = 0; x < Image.dwWidth; ++x) {
      DWORD& rbState = pbSlotStateList[dwRowTiles + x / m_dwImageSlotWidth];
      // Once a tile is marked, its remaining pixels are not tested, so each tile is counted once.
      if (rbState || !IsVisiblePixel(pRow + x * Image.dwBytesPerPixel, Image.dwBytesPerPixel)) continue;
      rbState = 1;
      ++dwVisible;
    }
  }
  return dwVisible;
}

void XC_2DTexturePacker::WriteTileVertices(const XS_2DImagePixels& Image, DWORD dwColumn, DWORD dwRow, DWORD dwSlot,
                                           VERTEX_XYZ_TEX1* pVertices) const {
  const float s = static_cast<float>(m_dwImageSlotWidth);
  // The image is centred on the origin with y up, and its left edge lies at minus half the width
  // rounded up. Example: width 300 with 62-texel tiles puts column 0 at -150 and column 4 at 98,
  // whose quad reaches 160, past the image edge at 150; CopyTileToSlot fills that part with
  // transparent texels.
  const float x0 = static_cast<float>(static_cast<LONG>(dwColumn * m_dwImageSlotWidth) -
                                      static_cast<LONG>((Image.dwWidth + 1) / 2));
  const float y0 = static_cast<float>(static_cast<LONG>((Image.dwHeight + 1) / 2) -
                                      static_cast<LONG>(dwRow * m_dwImageSlotWidth));
  const float T = static_cast<float>(m_dwTextureWidth);
  const DWORD dwLeft = (dwSlot % m_dwSlotsPerRow) * m_dwSlotWidth;
  const DWORD dwTop = (dwSlot / m_dwSlotsPerRow) * m_dwSlotWidth;
  // Coordinates skip the one-texel border on each side. Example: slot 5 of a 256 texture with
  // 64-texel slots has left 64, and u runs from 65/256 to 127/256, exactly the 62 interior texels.
  const float uL = static_cast<float>(dwLeft + 1) / T;
  const float uR = static_cast<float>(dwLeft + m_dwSlotWidth - 1) / T;
  const float vT = static_cast<float>(dwTop + 1) / T;
  const float vB = static_cast<float>(dwTop + m_dwSlotWidth - 1) / T;
  const VERTEX_XYZ_TEX1 TopLeft = {x0, y0, 0, uL, vT};
  const VERTEX_XYZ_TEX1 TopRight = {x0 + s, y0, 0, uR, vT};
  const VERTEX_XYZ_TEX1 BottomLeft = {x0, y0 - s, 0, uL, vB};
  const VERTEX_XYZ_TEX1 BottomRight = {x0 + s, y0 - s, 0, uR, vB};
  // In each triangle, the second vertex differs from the first only in u and the third only in v,
  // which HitTestRun uses to turn a hit into texture coordinates.
  pVertices[0] = TopLeft;
  pVertices[1] = TopRight;
  pVertices[2] = BottomLeft;
  pVertices[3] = BottomRight;
  pVertices[4] = BottomLeft;
  pVertices[5] = TopRight;
}

LONG XC_2DTexturePacker::SourceLine(DWORD dwTile, DWORD dwTileCount, DWORD k, DWORD dwImageSide) const {
  LONG lLine = static_cast<LONG>(dwTile * m_dwImageSlotWidth + k) - 1;
  if (dwTile == 0 && k == 0) lLine = 0;
  // The last tile's trailing border repeats its own last line.
  if (dwTile + 1 == dwTileCount && k == m_dwSlotWidth - 1) lLine = static_cast<LONG>(dwTile * m_dwImageSlotWidth + m_dwImageSlotWidth - 1);
  return lLine < static_cast<LONG>(dwImageSide) ? lLine : -1;
}

void XC_2DTexturePacker::CopyTileToSlot(const XS_2DImagePixels& Image, DWORD dwColumn, DWORD dwRow, DWORD dwSlot,
                                        const XS_2DSlotTarget& Target) const {
  const DWORD dwBytes = Image.dwBytesPerPixel;
  const DWORD dwLeft = (dwSlot % m_dwSlotsPerRow) * m_dwSlotWidth;
  const DWORD dwTop = (dwSlot / m_dwSlotsPerRow) * m_dwSlotWidth;
  const DWORD dwCountX = GetTileCountX(Image.dwWidth);
  const DWORD dwCountY = GetTileCountY(Image.dwHeight);
  for (DWORD k = 0; k < m_dwSlotWidth; ++k) {
    const LONG lSourceRow = SourceLine(dwRow, dwCountY, k, Image.dwHeight);
    const DWORD dwY = dwTop + k;
    BYTE* pTexel = Target.pBits + static_cast<ptrdiff_t>(dwY) * Target.nPitch + dwLeft * dwBytes;
    for (DWORD m = 0; m < m_dwSlotWidth; ++m, pTexel += dwBytes) {
      const LONG lSourceColumn = SourceLine(dwColumn, dwCountX, m, Image.dwWidth);
      bool bTransparent = true;
      if (lSourceRow < 0 || lSourceColumn < 0) {
        std::memset(pTexel, 0, dwBytes);
      } else {
        const BYTE* pPixel = Image.pBits + static_cast<ptrdiff_t>(lSourceRow) * Image.nPitch + lSourceColumn * dwBytes;
        std::memcpy(pTexel, pPixel, dwBytes);
        bTransparent = !IsVisiblePixel(pPixel, dwBytes);
      }
      // The mask index runs row-major over the whole texture, one bit per texel, lowest bit of
      // each byte first.
      const DWORD dwPos = dwY * m_dwTextureWidth + dwLeft + m;
      const BYTE byBit = static_cast<BYTE>(1u << (dwPos % 8));
      // Texels outside the image count as transparent, so the overhang of edge tiles never
      // registers a pixel hit.
      if (bTransparent) {
        Target.pColorKeyBuffer[dwPos / 8] |= byBit;
      } else {
        Target.pColorKeyBuffer[dwPos / 8] &= static_cast<BYTE>(~byBit);
      }
    }
  }
}

bool XC_2DTexturePacker::IsTexelVisible(const BYTE* pColorKeyBuffer, DWORD dwColorKeyBufferSize, float fU,
                                        float fV) const {
  // Texture coordinates become texel indices by truncation, and anything outside the texture
  // counts as not visible. Example: u 80.5/256 on a 256 texture gives column 80.
  const float fX = static_cast<float>(m_dwTextureWidth) * fU;
  const float fY = static_cast<float>(m_dwTextureWidth) * fV;
  if (!(fX >= 0 && fY >= 0 && fX < m_dwTextureWidth && fY < m_dwTextureWidth)) return false;
  const DWORD dwPos = static_cast<DWORD>(fY) * m_dwTextureWidth + static_cast<DWORD>(fX);
  if (!XC_ASSERT(( dwPos / 8 ) < dwColorKeyBufferSize)) return false;
  // A clear bit means the texel was copied from a visible pixel.
  return (pColorKeyBuffer[dwPos / 8] & (1u << (dwPos % 8))) == 0;
}
