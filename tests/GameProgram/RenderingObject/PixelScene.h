// A real painter with cameras and light managers for drawing on a device, and the collection that
// owns the drawables.  The screen camera shows 160 x 120 units, one a pixel, origin in the middle.
#pragma once

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/Painter/XC_Painter.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"
#include "tests/GameProgram/Painter/RenderGlobals.h"

// The painter, the cameras and light managers and the collection that owns the drawables; the
// world camera only turns (the panorama follows it), the screen camera draws.
struct PixelScene {
  PixelScene() {
    m_Environment.SetPainter(&m_Painter);
    m_Environment.SetWorldCameraMan(&m_WorldCamera);
    m_Environment.SetScreenCameraMan(&m_ScreenCamera);
    m_Environment.SetWorldLightMan(&m_WorldLight);
    m_Environment.SetScreenLightMan(&m_ScreenLight);
    m_ScreenCamera.SetOrthoProjection(160.0f, 120.0f, 0.0f, 1000.0f);
    m_ScreenCamera.SetCamera(0.0f, 0.0f, 10.0f, 10.0f, 0.0f, 0.0f);
    m_WorldCamera.SetCamera(0.0f, 0.0f, 0.0f, 10.0f, 0.0f, 0.0f);
    m_Objects.SetEnvironmentOfRender(&m_Environment);
  }
  // Owns it, on screen at depth z.
  template <class T>
  T* Add(T* pObject, float fZ = 100.0f) {
    pObject->SetCoordinateSystem(CS_Screen);
    pObject->SetPosition(0.0f, 0.0f, fZ);
    pObject->GetSetDirectStateObj()->SetRenderState(D3DRS_LIGHTING, FALSE);
    m_Objects.AddRenderingObject(pObject);
    return pObject;
  }

  RenderGlobals m_Globals;
  XC_Painter m_Painter;
  XC_CameraMan m_WorldCamera;
  XC_CameraMan m_ScreenCamera;
  XC_LightMan m_WorldLight;
  XC_LightMan m_ScreenLight;
  XC_EnvironmentOfRender m_Environment;
  XC_RenderObjManager m_Objects;
};
