// The cameras and light managers that render environments start from, set for one test and put
// back afterwards.  Light managers are only stored and handed on by the environment: any distinct
// addresses do.
#pragma once

#include "GameProgram/CameraMan/XC_CameraMan.h"

extern XC_LightMan* g_pWorldLightMan;
extern XC_LightMan* g_pScreenLightMan;

class RenderGlobals {
public:
  RenderGlobals()
      : m_pOldWorldCamera(g_pWorldCameraMan),
        m_pOldScreenCamera(g_pScreenCameraMan),
        m_pOldWorldLight(g_pWorldLightMan),
        m_pOldScreenLight(g_pScreenLightMan) {
    g_pWorldCameraMan = &m_WorldCamera;
    g_pScreenCameraMan = &m_ScreenCamera;
    g_pWorldLightMan = WorldLight();
    g_pScreenLightMan = ScreenLight();
  }
  ~RenderGlobals() {
    g_pWorldCameraMan = m_pOldWorldCamera;
    g_pScreenCameraMan = m_pOldScreenCamera;
    g_pWorldLightMan = m_pOldWorldLight;
    g_pScreenLightMan = m_pOldScreenLight;
  }
  RenderGlobals(const RenderGlobals&) = delete;
  RenderGlobals& operator=(const RenderGlobals&) = delete;

  XC_LightMan* WorldLight() { return reinterpret_cast<XC_LightMan*>(&m_abyLights[0]); }
  XC_LightMan* ScreenLight() { return reinterpret_cast<XC_LightMan*>(&m_abyLights[1]); }
  XC_LightMan* OtherLight() { return reinterpret_cast<XC_LightMan*>(&m_abyLights[2]); }

  XC_CameraMan m_WorldCamera;
  XC_CameraMan m_ScreenCamera;

private:
  XC_CameraMan* m_pOldWorldCamera;
  XC_CameraMan* m_pOldScreenCamera;
  XC_LightMan* m_pOldWorldLight;
  XC_LightMan* m_pOldScreenLight;
  char m_abyLights[3] = {};
};
