// The view volume of a camera in world space: eight corners and six planes for culling.
#pragma once

#include "Platform/D3DX/D3DX9Math.h"
#include "Platform/Win32/Windows.h"

enum XE_FrustumPlane { FP_Near = 0, FP_Far, FP_Left, FP_Right, FP_Top, FP_Bottom, FP_Count };

class XC_Frustum {
public:
  XC_Frustum();

  // Every test gives 1 when the shape may be seen, 0 when it lies wholly outside one plane.
  virtual ~XC_Frustum();
  virtual int Build(D3DXMATRIX matView, D3DXMATRIX matProjection);
  virtual int TestPoint(const D3DXVECTOR3* pPoint);
  virtual int TestPoint(float fX, float fY, float fZ);
  virtual int TestCube(const D3DXVECTOR3* pCenter, float fHalfSize);
  virtual int TestCube(float fX, float fY, float fZ, float fHalfSize);
  virtual int TestBox(const D3DXVECTOR3* pCenter, const D3DXVECTOR3* pHalfExtent);
  virtual int TestBox(float fX, float fY, float fZ, float fHalfX, float fHalfY, float fHalfZ);
  virtual int TestSphere(const float* pSphere);
  virtual int TestSphere(const D3DXVECTOR3* pCenter, float fRadius);
  virtual int TestSphere(float fX, float fY, float fZ, float fRadius);
  // Signed distance from the near plane, growing into the view volume.
  virtual float GetNearPlaneDistance(const D3DXVECTOR3* pPoint);
  virtual D3DXVECTOR3* GetCorners();

  const D3DXPLANE* GetPlanes() const { return m_Planes; }

private:
  D3DXVECTOR3 m_vCorners[8];
  D3DXPLANE m_Planes[FP_Count];
};
