// Two float colours (1.0 = full); a draw takes each channel between the matching channels.
#pragma once

#include "Platform/D3DX/D3DX9Math.h"

struct XS_ColorRange {
  D3DXCOLOR Bound1;
  D3DXCOLOR Bound2;

  // The bounds stay unset until the owner sets them.
  XS_ColorRange() = default;
  XS_ColorRange(const D3DXCOLOR& c1, const D3DXCOLOR& c2) : Bound1(c1), Bound2(c2) {}

  D3DXCOLOR Random() const;
};
