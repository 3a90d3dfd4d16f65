/*
 * Tests XC_EnvironmentOfRender. It starts from the global camera and light managers, can be given
 * its own, goes back to the global of the same kind when given null, and needs a painter that null
 * cannot replace once set. RenderGlobals installs test cameras and three distinct light addresses,
 * then restores the old globals when the fixture ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/Painter/XC_Painter.h"
#include "tests/GameProgram/Painter/RenderGlobals.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

using testing::HasSubstr;
using testing::Not;

namespace {

class Environment : public testing::Test {
protected:
  RenderGlobals m_Globals;
  XC_CameraMan& m_WorldCamera = m_Globals.m_WorldCamera;
  XC_CameraMan& m_ScreenCamera = m_Globals.m_ScreenCamera;
  // These initialisers read m_Globals, which is declared first and so is already constructed.
  XC_LightMan* const kWorldLight = m_Globals.WorldLight();
  XC_LightMan* const kScreenLight = m_Globals.ScreenLight();
  XC_LightMan* const kOtherLight = m_Globals.OtherLight();
};

}  // namespace

TEST_F(Environment, StartsWithTheGlobalCamerasAndLightsAndTakesItsOwn) {
  XC_EnvironmentOfRender Env;
  EXPECT_EQ(Env.GetWorldCameraMan(), &m_WorldCamera);
  EXPECT_EQ(Env.GetScreenCameraMan(), &m_ScreenCamera);
  EXPECT_EQ(Env.GetWorldLightMan(), kWorldLight);
  EXPECT_EQ(Env.GetScreenLightMan(), kScreenLight);

  XC_CameraMan Own;
  Env.SetWorldCameraMan(&Own);
  Env.SetScreenCameraMan(&Own);
  Env.SetWorldLightMan(kOtherLight);
  Env.SetScreenLightMan(kOtherLight);
  EXPECT_EQ(Env.GetWorldCameraMan(), &Own);
  EXPECT_EQ(Env.GetScreenCameraMan(), &Own);
  EXPECT_EQ(Env.GetWorldLightMan(), kOtherLight);
  EXPECT_EQ(Env.GetScreenLightMan(), kOtherLight);
  // Null brings back the global of the same kind.
  Env.SetWorldCameraMan(nullptr);
  Env.SetScreenCameraMan(nullptr);
  Env.SetWorldLightMan(nullptr);
  Env.SetScreenLightMan(nullptr);
  EXPECT_EQ(Env.GetWorldCameraMan(), &m_WorldCamera);
  EXPECT_EQ(Env.GetScreenCameraMan(), &m_ScreenCamera);
  EXPECT_EQ(Env.GetWorldLightMan(), kWorldLight);
  EXPECT_EQ(Env.GetScreenLightMan(), kScreenLight);
}

TEST_F(Environment, APainterMustBeGivenAndMissingManagersAreReported) {
  TestSupport::ReportLog Log;
  XC_EnvironmentOfRender Env;
  EXPECT_THAT(Log.Text(), Not(HasSubstr("failed")));
  // Asking for a painter that was never set returns null and is reported, even though construction
  // reported nothing.
  EXPECT_EQ(Env.GetPainter(), nullptr);
  EXPECT_THAT(Log.Text(), HasSubstr("( m_pPainter ) failed"));
  XC_Painter Painter;
  EXPECT_EQ(Env.SetPainter(nullptr), E_FAIL);
  EXPECT_EQ(Env.SetPainter(&Painter), S_OK);
  // Null is refused after a painter has been set, and the painter already held is kept.
  EXPECT_EQ(Env.SetPainter(nullptr), E_FAIL);
  EXPECT_EQ(Env.GetPainter(), &Painter);

  // These globals are restored by RenderGlobals when the test ends. Constructing an environment
  // while they are null reports each missing one.
  g_pWorldCameraMan = nullptr;
  g_pScreenLightMan = nullptr;
  XC_EnvironmentOfRender Bare;
  EXPECT_THAT(Log.Text(), HasSubstr("( g_pWorldCameraMan ) failed"));
  EXPECT_THAT(Log.Text(), HasSubstr("( g_pScreenLightMan ) failed"));
  // Asking for a manager that is missing returns null and reports the environment's own member.
  EXPECT_EQ(Bare.GetWorldCameraMan(), nullptr);
  EXPECT_THAT(Log.Text(), HasSubstr("( m_pWorldCameraMan ) failed"));
  // With the global also null, falling back still leaves the screen light manager null.
  Bare.SetScreenLightMan(nullptr);
  EXPECT_EQ(Bare.GetScreenLightMan(), nullptr);
}
