// A bounding sphere: centre and radius.
#pragma once

#include "Platform/D3DX/D3DX9Math.h"

struct XS_Sphere {
  D3DXVECTOR3 vCenter;
  float fRadius;

  // The centre moved by the matrix; the radius grown by the largest of the three scales.
  void Transform(D3DXMATRIX matTransform, D3DXVECTOR3 vScale);
};
