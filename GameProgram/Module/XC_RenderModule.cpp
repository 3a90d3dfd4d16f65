/*
 * Gives each render module its own painter and an environment aimed at that painter, and forwards
 * the getters to the environment.
 */
#include "GameProgram/Module/XC_RenderModule.h"

#include "GameProgram/Common/XC_ErrorReport.h"

// The painter is declared before the environment, so it is built first and destroyed last,
// outliving the pointer the environment holds.
XC_RenderModule::XC_RenderModule() { XC_FAILED_REPORT(m_EnvironmentOfRender.SetPainter( &m_Painter)); }

XC_RenderModule::~XC_RenderModule() = default;

void XC_RenderModule::Render() { m_Painter.Render(); }

XC_Painter* XC_RenderModule::GetPainter() { return &m_Painter; }

XC_EnvironmentOfRender* XC_RenderModule::GetEnvironmentOfRender() { return &m_EnvironmentOfRender; }

XC_LightMan* XC_RenderModule::GetWorldLightMan() { return m_EnvironmentOfRender.GetWorldLightMan(); }

XC_CameraMan* XC_RenderModule::GetWorldCameraMan() { return m_EnvironmentOfRender.GetWorldCameraMan(); }

XC_LightMan* XC_RenderModule::GetScreenLightMan() { return m_EnvironmentOfRender.GetScreenLightMan(); }

XC_CameraMan* XC_RenderModule::GetScreenCameraMan() { return m_EnvironmentOfRender.GetScreenCameraMan(); }
