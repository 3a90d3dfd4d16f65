// Resizing A8R8G8B8 pixels with the D3DX filters (image scaling and mip levels).
#pragma once

#include "Platform/Win32/Win32Types.h"

class ImageResample {
public:
  // D3DX filter kinds: the low byte of the D3DX_FILTER_* flags.
  static constexpr DWORD FilterNone = 1;
  static constexpr DWORD FilterPoint = 2;
  static constexpr DWORD FilterLinear = 3;
  static constexpr DWORD FilterTriangle = 4;
  static constexpr DWORD FilterBox = 5;

  // The kind named by filter flags; D3DX_DEFAULT (all bits set) and unknown kinds are Triangle.
  static DWORD FilterKind(DWORD dwFilter);
  // Rows top-down, packed.  None copies the overlap to the top left and leaves the rest
  // transparent black; Point takes the nearest pixel; Linear blends the four nearest; Box and
  // Triangle average what a destination pixel covers when shrinking and blend when growing.
  static void Resize(const DWORD* pSource, UINT uSourceWidth, UINT uSourceHeight, DWORD* pDest, UINT uDestWidth,
                     UINT uDestHeight, DWORD dwFilter);
};
