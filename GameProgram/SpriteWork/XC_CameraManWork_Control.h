// Moves and turns a camera's target placement by a change of look-at point, yaw, pitch and zoom
// spread over the work's time; the camera's own easing shows it.
#pragma once

#include "GameProgram/Sprite/XC_SpriteWorkBase.h"
#include "Platform/D3DX/D3DX9Math.h"

class XC_CameraMan;

class XC_CameraManWork_Control : public XC_SpriteWorkBase {
public:
  void BeginWork() override;
  // Done only once the progress passes 1: a step landing on 1 still applies the rest.
  DWORD UpdateWork(float fElapsedTime) override;
  // Null is reported: 0.
  virtual BOOL SetCameraMan(XC_CameraMan* pCameraMan);

  D3DXVECTOR3 m_xyzPosition{0.0f, 0.0f, 0.0f};
  float m_fYaw = 0.0f;
  float m_fPitch = 0.0f;
  float m_fZoom = 0.0f;
  BOOL m_bAbsPos = FALSE;
  BOOL m_bAbsYaw = FALSE;
  BOOL m_bAbsPitch = FALSE;
  BOOL m_bAbsZoom = FALSE;
  D3DXVECTOR3 m_xyzApplied{0.0f, 0.0f, 0.0f};
  float m_fAppliedYaw = 0.0f;
  float m_fAppliedPitch = 0.0f;
  float m_fAppliedZoom = 0.0f;
  XC_CameraMan* m_pCameraMan = nullptr;

private:
  // Steps the work's own time; 1 once the progress is past 1.
  DWORD StepTime(float fElapsedTime);
};
