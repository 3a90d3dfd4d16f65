// A module that draws: it owns a painter and a render environment pointed at it.  The objects
// drawn in the module are given its environment and register with its painter while shown.
#pragma once

#include "GameProgram/Module/XC_ModuleBase.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/Painter/XC_Painter.h"

class XC_RenderModule : public XC_ModuleBase {
public:
  // Needs the global cameras and light managers, which the environment starts with.
  XC_RenderModule();

  ~XC_RenderModule() override;
  // Draws the painter.
  void Render() override;
  virtual XC_Painter* GetPainter();
  virtual XC_EnvironmentOfRender* GetEnvironmentOfRender();
  virtual XC_LightMan* GetWorldLightMan();
  virtual XC_CameraMan* GetWorldCameraMan();
  virtual XC_LightMan* GetScreenLightMan();
  virtual XC_CameraMan* GetScreenCameraMan();

private:
  XC_Painter m_Painter;
  XC_EnvironmentOfRender m_EnvironmentOfRender;
};
