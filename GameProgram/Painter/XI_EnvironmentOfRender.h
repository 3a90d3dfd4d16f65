// What a drawable renders with: the painter it registers with and the cameras and light managers
// of the world and of the screen.
#pragma once

class XC_CameraMan;
class XC_LightMan;
class XI_Painter;

class XI_EnvironmentOfRender {
public:
  virtual ~XI_EnvironmentOfRender() = default;
  virtual XI_Painter* GetPainter() = 0;
  virtual XC_LightMan* GetWorldLightMan() = 0;
  virtual XC_CameraMan* GetWorldCameraMan() = 0;
  virtual XC_LightMan* GetScreenLightMan() = 0;
  virtual XC_CameraMan* GetScreenCameraMan() = 0;
};
