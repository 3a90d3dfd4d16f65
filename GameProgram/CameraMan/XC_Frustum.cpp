/*
 * Holds a camera's view volume as eight world-space corners and six planes, and tests points,
 * cubes, boxes and spheres against it. Build multiplies view by projection, inverts the product,
 * carries the clip-space box corners back through that inverse, and makes each plane from three of
 * those corners. The tests read only the stored planes, so their answers follow the last Build
 * that succeeded. The constructor builds from identity matrices, which leaves the volume equal to
 * the clip box itself.
 */
#include "GameProgram/CameraMan/XC_Frustum.h"

namespace {

// The clip-space box, x and y in {-1, 1}, z in {0, 1}.
const D3DXVECTOR3 s_ClipCorners[8] = {
    D3DXVECTOR3(-1.0f, -1.0f, 0.0f), D3DXVECTOR3(1.0f, -1.0f, 0.0f), D3DXVECTOR3(-1.0f, 1.0f, 0.0f),
    D3DXVECTOR3(1.0f, 1.0f, 0.0f),   D3DXVECTOR3(-1.0f, -1.0f, 1.0f), D3DXVECTOR3(1.0f, -1.0f, 1.0f),
    D3DXVECTOR3(-1.0f, 1.0f, 1.0f),  D3DXVECTOR3(1.0f, 1.0f, 1.0f)};

// Three corners of each plane, wound so that its normal points into the volume.
const int s_PlaneCorners[FP_Count][3] = {{0, 1, 2}, {6, 7, 5}, {2, 6, 4}, {7, 3, 5}, {2, 3, 6}, {1, 0, 4}};

}  // namespace

XC_Frustum::XC_Frustum() {
  D3DXMATRIX matIdentity;
  D3DXMatrixIdentity(&matIdentity);
  Build(matIdentity, matIdentity);
}

XC_Frustum::~XC_Frustum() = default;

int XC_Frustum::Build(D3DXMATRIX matView, D3DXMATRIX matProjection) {
  D3DXMATRIX matViewProjection;
  D3DXMATRIX matInverse;
  D3DXMatrixMultiply(&matViewProjection, &matView, &matProjection);
  // A camera without a volume (a singular transform) keeps the last one it had.
  if (!D3DXMatrixInverse(&matInverse, nullptr, &matViewProjection)) return 1;
  // Corner i keeps the clip box's order: bit 0 picks +x, bit 1 picks +y and bit 2 picks the far
  // side (z 1). Corners 0 to 3 therefore lie on the near plane, and GetCorners hands out this
  // array in that order.
  for (int i = 0; i < 8; ++i) D3DXVec3TransformCoord(&m_vCorners[i], &s_ClipCorners[i], &matInverse);
  for (int i = 0; i < FP_Count; ++i) {
    const int* pIndex = s_PlaneCorners[i];
    D3DXPlaneFromPoints(&m_Planes[i], &m_vCorners[pIndex[0]], &m_vCorners[pIndex[1]], &m_vCorners[pIndex[2]]);
  }
  return 1;
}

int XC_Frustum::TestPoint(const D3DXVECTOR3* pPoint) {
  // A point exactly on a plane has distance 0 and counts as inside.
  for (const D3DXPLANE& plane : m_Planes)
    if (D3DXPlaneDotCoord(&plane, pPoint) < 0.0f) return 0;
  return 1;
}

int XC_Frustum::TestPoint(float fX, float fY, float fZ) {
  const D3DXVECTOR3 vPoint(fX, fY, fZ);
  return TestPoint(&vPoint);
}

int XC_Frustum::TestCube(const D3DXVECTOR3* pCenter, float fHalfSize) {
  const D3DXVECTOR3 vHalfExtent(fHalfSize, fHalfSize, fHalfSize);
  return TestBox(pCenter, &vHalfExtent);
}

int XC_Frustum::TestCube(float fX, float fY, float fZ, float fHalfSize) {
  const D3DXVECTOR3 vCenter(fX, fY, fZ);
  return TestCube(&vCenter, fHalfSize);
}

int XC_Frustum::TestBox(const D3DXVECTOR3* pCenter, const D3DXVECTOR3* pHalfExtent) {
  for (const D3DXPLANE& plane : m_Planes) {
    bool bAllBehind = true;
    // The bits of i choose the side on each axis, so i from 0 to 7 visits all eight corners; i = 5
    // is (+x, -y, +z). A box is dropped only when all eight corners lie behind a single plane, so
    // a box outside the volume that straddles several planes still gives 1.
    for (int i = 0; i < 8 && bAllBehind; ++i) {
      const D3DXVECTOR3 vCorner(pCenter->x + ((i & 1) ? pHalfExtent->x : -pHalfExtent->x),
                                pCenter->y + ((i & 2) ? pHalfExtent->y : -pHalfExtent->y),
                                pCenter->z + ((i & 4) ? pHalfExtent->z : -pHalfExtent->z));
      bAllBehind = D3DXPlaneDotCoord(&plane, &vCorner) < 0.0f;
    }
    if (bAllBehind) return 0;
  }
  return 1;
}

int XC_Frustum::TestBox(float fX, float fY, float fZ, float fHalfX, float fHalfY, float fHalfZ) {
  const D3DXVECTOR3 vCenter(fX, fY, fZ);
  const D3DXVECTOR3 vHalfExtent(fHalfX, fHalfY, fHalfZ);
  return TestBox(&vCenter, &vHalfExtent);
}

// pSphere holds x, y, z and then the radius.
int XC_Frustum::TestSphere(const float* pSphere) {
  const D3DXVECTOR3 vCenter(pSphere[0], pSphere[1], pSphere[2]);
  return TestSphere(&vCenter, pSphere[3]);
}

int XC_Frustum::TestSphere(const D3DXVECTOR3* pCenter, float fRadius) {
  // Rejects only when the centre lies more than fRadius behind some plane, so a sphere that a
  // plane cuts still counts as seen.
  for (const D3DXPLANE& plane : m_Planes)
    if (D3DXPlaneDotCoord(&plane, pCenter) < -fRadius) return 0;
  return 1;
}

int XC_Frustum::TestSphere(float fX, float fY, float fZ, float fRadius) {
  const D3DXVECTOR3 vCenter(fX, fY, fZ);
  return TestSphere(&vCenter, fRadius);
}

float XC_Frustum::GetNearPlaneDistance(const D3DXVECTOR3* pPoint) {
  return D3DXPlaneDotCoord(&m_Planes[FP_Near], pPoint);
}

D3DXVECTOR3* XC_Frustum::GetCorners() { return m_vCorners; }
