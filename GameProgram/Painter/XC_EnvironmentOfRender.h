// The render environment of one module: its painter and the cameras and light managers its
// objects use, which start as the global ones.  Each getter reports a null answer.
#pragma once

#include "GameProgram/Painter/XI_EnvironmentOfRender.h"
#include "Platform/Win32/Windows.h"

class XC_EnvironmentOfRender : public XI_EnvironmentOfRender {
public:
  XC_EnvironmentOfRender();

  ~XC_EnvironmentOfRender() override;
  XI_Painter* GetPainter() override;
  XC_LightMan* GetWorldLightMan() override;
  XC_CameraMan* GetWorldCameraMan() override;
  XC_LightMan* GetScreenLightMan() override;
  XC_CameraMan* GetScreenCameraMan() override;
  // Null gives E_FAIL and keeps the painter.
  virtual HRESULT SetPainter(XI_Painter* pPainter);
  // Null brings back the global manager of the same kind.
  virtual void SetWorldCameraMan(XC_CameraMan* pCameraMan);
  virtual void SetWorldLightMan(XC_LightMan* pLightMan);
  virtual void SetScreenCameraMan(XC_CameraMan* pCameraMan);
  virtual void SetScreenLightMan(XC_LightMan* pLightMan);

private:
  XC_CameraMan* m_pWorldCameraMan;
  XC_LightMan* m_pWorldLightMan;
  XC_LightMan* m_pScreenLightMan;
  XC_CameraMan* m_pScreenCameraMan;
  XI_Painter* m_pPainter;
};
