/*
 * Moves the centre by the matrix and grows the radius by the largest scale, so the sphere still
 * encloses the shape.
 */
#include "GameProgram/D3DCommon/XS_Sphere.h"

#include <algorithm>

#include "GameProgram/D3DCommon/XF_D3DCommon.h"

void XS_Sphere::Transform(D3DXMATRIX matTransform, D3DXVECTOR3 vScale) {
  vCenter = XF_TransformPoint(vCenter, matTransform);
  fRadius *= std::max({vScale.x, vScale.y, vScale.z});
}
