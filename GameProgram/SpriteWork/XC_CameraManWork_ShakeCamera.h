// Shakes a camera up and down and sideways for the work's time; frequency and range pass from a
// start value to an end value.  The shake moves the camera at once, without its easing, and takes
// its offset back each step, so nothing is left once it is done.
#pragma once

#include "GameProgram/Sprite/XC_SpriteWorkBase.h"
#include "Platform/D3DX/D3DX9Math.h"

class XC_CameraMan;

class XC_CameraManWork_ShakeCamera : public XC_SpriteWorkBase {
public:
  DWORD UpdateWork(float fElapsedTime) override;
  // Null is reported: 0.
  virtual BOOL SetCameraMan(XC_CameraMan* pCameraMan);

  float m_fVerticalShakeFrequency1 = 0.0f;
  float m_fVerticalShakeFrequency2 = 0.0f;
  float m_fVerticalShakeRange1 = 0.0f;
  float m_fVerticalShakeRange2 = 0.0f;
  float m_fHorizontalShakeFrequency1 = 0.0f;
  float m_fHorizontalShakeFrequency2 = 0.0f;
  float m_fHorizontalShakeRange1 = 0.0f;
  float m_fHorizontalShakeRange2 = 0.0f;
  XC_CameraMan* m_pCameraMan = nullptr;
  // Cycles: a shake starts where its sine is 0 and falling.
  float m_fVerticalPhase = 0.5f;
  float m_fHorizontalPhase = 0.5f;
  D3DXVECTOR3 m_xyzShakeOffset{0.0f, 0.0f, 0.0f};

private:
  void MoveCamera(const D3DXVECTOR3& vDelta);
};
