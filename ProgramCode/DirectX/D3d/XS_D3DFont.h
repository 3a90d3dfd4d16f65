// The records the bitmap-font cache is set up with and hands its glyphs out in.
#pragma once

#include "Platform/Direct3D9/D3D9.h"

struct XS_D3DFontInitiationInfo {
  IDirect3DDevice9* pD3DDevice = nullptr;
  D3DFORMAT Format = D3DFMT_A4R4G4B4;  // or D3DFMT_A8R8G8B8
  DWORD dwTextureWidth = 256;          // powers of two of at least 2
  DWORD dwTextureHeight = 256;
  DWORD dwTextureLimit = 0;  // 0: no limit
};

// Exactly the 524-byte header of a .fon file; in memory the typeface is plain text.
struct XS_D3DFontCreateInfo {
  char szFileName[256] = "";  // empty: the glyphs come from the typeface
  char szFaceName[256] = "Arial";
  DWORD dwCharSet = 1;
  DWORD dwSize = 20;  // glyph cells are dwSize x dwSize pixels
  DWORD dwColor = 0xFFFFFF;  // 0x00RRGGBB
};
static_assert(sizeof(XS_D3DFontCreateInfo) == 524, "the .fon header is 524 bytes");

// One glyph: where it lies in which glyph texture.
struct XS_D3DFontWord {
  IDirect3DTexture9* pTexture;  // borrowed from the font
  float fLeftU;
  float fRightU;
  float fTopV;
  float fBottomV;
  float fWidth;  // pixels
  float fHeight;
  DWORD dwFlag;  // 1 for a made glyph
  DWORD dwTextureIndex;
  DWORD dwX;  // the cell in that texture, pixels
  DWORD dwY;
};
