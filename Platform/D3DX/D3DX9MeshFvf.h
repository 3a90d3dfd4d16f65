// Where each component of a flexible vertex format lies inside one vertex.
#pragma once

#include "Platform/Direct3D9/D3D9Types.h"

struct D3DX9MeshFvf {
  explicit D3DX9MeshFvf(DWORD dwFVF);

  // False for bits that do not make a vertex format (no position, unknown bits).
  bool bValid = false;
  UINT nStride = 0;
  // Bytes of the position with its blend weights ("betas"), and the number of betas.
  UINT nPositionBytes = 0;
  UINT nBetas = 0;
  // Byte offsets, -1 when the format has no such component.
  int nNormal = -1;
  int nPointSize = -1;
  int nDiffuse = -1;
  int nSpecular = -1;
  UINT nTexCount = 0;
  int TexOffsets[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  UINT TexBytes[8] = {};
};
