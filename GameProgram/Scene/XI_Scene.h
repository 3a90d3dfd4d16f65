// What users of a scene reach through it: the cameras and lights of its render environment.
#pragma once

class XC_CameraMan;
class XC_LightMan;

class XI_Scene {
public:
  virtual ~XI_Scene() = default;
  virtual XC_LightMan* GetWorldLightMan() = 0;
  virtual XC_CameraMan* GetWorldCameraMan() = 0;
  virtual XC_LightMan* GetScreenLightMan() = 0;
  virtual XC_CameraMan* GetScreenCameraMan() = 0;
};
