// One particle of an emitter's pool, in world space.  Fields a mode does not use are left alone.
#pragma once

#include "Platform/D3DX/D3DX9Math.h"
#include "Platform/Win32/Windows.h"

struct XS_Particle {
  float fLifeTime;
  float fAge;
  D3DXCOLOR Color;
  D3DXCOLOR ColorStart;
  D3DXCOLOR ColorRate;  // per second
  D3DXVECTOR3 vPosition;
  D3DXVECTOR3 vPositionStart;
  D3DXVECTOR3 vVelocity;
  float fSize;
  float fSizeStart;
  float fSizeRate;  // per second
  // Texture-list modes: time on the current page, time per page, the page.
  float fPageTimer;
  float fPageTime;
  DWORD dwPage;
  // Rotation modes: the emitter point at emission and the world axis turned about.
  D3DXVECTOR3 vRotateCenter;
  D3DXVECTOR3 vRotateAxis;
};
