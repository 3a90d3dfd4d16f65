/*
 * Holds one module's painter and four managers as plain pointers and owns none of them. The
 * managers are copied from the globals when the environment is built. A later change to a global
 * pointer therefore does not reach an existing environment until the matching setter is called
 * with null.
 */
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/LightMan/XC_LightMan.h"

XC_EnvironmentOfRender::XC_EnvironmentOfRender()
    : m_pWorldCameraMan(g_pWorldCameraMan),
      m_pWorldLightMan(g_pWorldLightMan),
      m_pScreenLightMan(g_pScreenLightMan),
      m_pScreenCameraMan(g_pScreenCameraMan),
      m_pPainter(nullptr) {
  // A missing global is reported, but the environment is still built with that pointer null.
  XC_ASSERT(g_pWorldCameraMan);
  XC_ASSERT(g_pWorldLightMan);
  XC_ASSERT(g_pScreenLightMan);
  XC_ASSERT(g_pScreenCameraMan);
}

XC_EnvironmentOfRender::~XC_EnvironmentOfRender() = default;

XI_Painter* XC_EnvironmentOfRender::GetPainter() {
  XC_ASSERT(m_pPainter);
  return m_pPainter;
}

XC_LightMan* XC_EnvironmentOfRender::GetWorldLightMan() {
  XC_ASSERT(m_pWorldLightMan);
  return m_pWorldLightMan;
}

XC_CameraMan* XC_EnvironmentOfRender::GetWorldCameraMan() {
  XC_ASSERT(m_pWorldCameraMan);
  return m_pWorldCameraMan;
}

XC_LightMan* XC_EnvironmentOfRender::GetScreenLightMan() {
  XC_ASSERT(m_pScreenLightMan);
  return m_pScreenLightMan;
}

XC_CameraMan* XC_EnvironmentOfRender::GetScreenCameraMan() {
  XC_ASSERT(m_pScreenCameraMan);
  return m_pScreenCameraMan;
}

HRESULT XC_EnvironmentOfRender::SetPainter(XI_Painter* pPainter) {
  // The painter stays null until this succeeds, and GetPainter reports the null in the meantime.
  if (!pPainter) return E_FAIL;
  m_pPainter = pPainter;
  return S_OK;
}

void XC_EnvironmentOfRender::SetWorldCameraMan(XC_CameraMan* pCameraMan) {
  // The fallback reads the global at the time of the call; the check runs only in that case, since
  // a caller's pointer is taken as given.
  m_pWorldCameraMan = pCameraMan ? pCameraMan : g_pWorldCameraMan;
  if (!pCameraMan) XC_ASSERT(g_pWorldCameraMan);
}

void XC_EnvironmentOfRender::SetWorldLightMan(XC_LightMan* pLightMan) {
  m_pWorldLightMan = pLightMan ? pLightMan : g_pWorldLightMan;
  if (!pLightMan) XC_ASSERT(g_pWorldLightMan);
}

void XC_EnvironmentOfRender::SetScreenCameraMan(XC_CameraMan* pCameraMan) {
  m_pScreenCameraMan = pCameraMan ? pCameraMan : g_pScreenCameraMan;
  if (!pCameraMan) XC_ASSERT(g_pScreenCameraMan);
}

void XC_EnvironmentOfRender::SetScreenLightMan(XC_LightMan* pLightMan) {
  m_pScreenLightMan = pLightMan ? pLightMan : g_pScreenLightMan;
  if (!pLightMan) XC_ASSERT(g_pScreenLightMan);
}
