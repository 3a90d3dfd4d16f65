// Two vector bounds; a draw takes each component between the matching components.
#pragma once

#include "Platform/D3DX/D3DX9Math.h"

struct XS_VectorRange {
  D3DXVECTOR3 vBound1;
  D3DXVECTOR3 vBound2;

  // The bounds stay unset until the owner sets them.
  XS_VectorRange() = default;
  XS_VectorRange(const D3DXVECTOR3& v1, const D3DXVECTOR3& v2) : vBound1(v1), vBound2(v2) {}

  D3DXVECTOR3 Random() const;
};
