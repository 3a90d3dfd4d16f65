/*
 * Tests XC_RenderModule, a module that owns a painter and a render environment pointing at it, and
 * how rendering objects placed in that environment join and leave the painter. RenderGlobals
 * installs test cameras and light managers for the fixture, which then makes two render modules on
 * one manager. Tests build Picture objects in those environments, push the modules and compare the
 * names logged by DrawFrame, which starts a painter frame and renders the whole module stack.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameProgram/Module/XC_ModuleManager.h"
#include "GameProgram/Module/XC_RenderModule.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"
#include "tests/GameProgram/Painter/RenderGlobals.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

std::vector<std::string> g_Drawn;

// A drawable that has what it needs to draw, sorted by a fixed key.
class Picture : public XC_RenderingObject {
public:
  Picture(const char* szName, float fKey, XC_EnvironmentOfRender* pEnv) : m_fKey(fKey) {
    SetName(szName);
    SetEnvironmentOfRender(pEnv);
    SetRenderable(TRUE);
  }
  BOOL GetSortKey(float* pfKey) override {
    *pfKey = m_fKey;
    return TRUE;
  }
  void Render() override { g_Drawn.push_back(GetName()); }
  // These counters let a test show that a change of group moves the object without it leaving and
  // rejoining the painter.
  void OnJoinPainter() override { ++m_nJoins; }
  void OnLeavePainter() override { ++m_nLeaves; }

  int m_nJoins = 0;
  int m_nLeaves = 0;

private:
  float m_fKey;
};

class RenderModule : public testing::Test {
protected:
  void SetUp() override {
    // The modules are held by unique_ptr so that a test can destroy one early and check what its
    // destruction reports.
    m_pProcedure = std::make_unique<XC_RenderModule>();
    m_pDialog = std::make_unique<XC_RenderModule>();
    m_pProcedure->SetModuleManager(&m_Manager);
    m_pDialog->SetModuleManager(&m_Manager);
    g_Drawn.clear();
  }
  void TearDown() override {
    m_Manager.RemoveAllModules();
  }
  std::vector<std::string> DrawFrame() {
    g_Drawn.clear();
    // BeginFrame comes before every render, so each call draws a fresh frame.
    XC_Painter::BeginFrame();
    m_Manager.Render();
    return g_Drawn;
  }

  // Declared first, so the cameras and lights it installs exist before the modules are built and
  // are restored only after the modules and manager are destroyed.
  RenderGlobals m_Globals;
  XC_CameraMan& m_WorldCamera = m_Globals.m_WorldCamera;
  XC_CameraMan& m_ScreenCamera = m_Globals.m_ScreenCamera;
  XC_ModuleManager m_Manager;
  std::unique_ptr<XC_RenderModule> m_pProcedure;
  std::unique_ptr<XC_RenderModule> m_pDialog;
};

}  // namespace

TEST_F(RenderModule, ItsEnvironmentPointsAtItsPainterAndTheGlobalCameras) {
  EXPECT_EQ(m_pProcedure->GetEnvironmentOfRender()->GetPainter(), m_pProcedure->GetPainter());
  EXPECT_EQ(m_pProcedure->GetWorldCameraMan(), &m_WorldCamera);
  EXPECT_EQ(m_pProcedure->GetScreenCameraMan(), &m_ScreenCamera);
  EXPECT_EQ(m_pProcedure->GetWorldLightMan(), g_pWorldLightMan);
  EXPECT_EQ(m_pProcedure->GetScreenLightMan(), g_pScreenLightMan);
  // Each module has its own painter.
  EXPECT_NE(m_pDialog->GetPainter(), m_pProcedure->GetPainter());
}

TEST_F(RenderModule, ShownObjectsDrawWithTheirModuleFromTheLowestVisibleModuleUp) {
  Picture Ground("ground", 2.0f, m_pProcedure->GetEnvironmentOfRender());
  Picture Hero("hero", 1.0f, m_pProcedure->GetEnvironmentOfRender());
  Picture Box("box", 0.0f, m_pDialog->GetEnvironmentOfRender());
  Box.SetCoordinateSystem(CS_Screen);
  Box.SetRenderQueueGroup(70);
  for (Picture* pPicture : {&Ground, &Hero, &Box}) pPicture->SetShow(TRUE);
  m_pProcedure->PushModule();
  m_pDialog->PushModule();

  // With the opaque dialog on top, only its box draws. Once the dialog is see-through, the
  // procedure's world objects in the default group draw first, hero with key 1 before ground with
  // key 2, and then the box in group 70.
  EXPECT_THAT(DrawFrame(), ElementsAre("box"));
  m_pDialog->SetSeeThrough(TRUE);
  EXPECT_THAT(DrawFrame(), ElementsAre("hero", "ground", "box"));
  // Moved to an earlier layer at once, without leaving and joining again.
  Ground.SetRenderQueueGroup(10);
  EXPECT_THAT(DrawFrame(), ElementsAre("ground", "hero", "box"));
  EXPECT_EQ(Ground.m_nJoins, 1);
  EXPECT_EQ(Ground.m_nLeaves, 0);

  Hero.SetShow(FALSE);
  // Hiding an object makes it leave the painter at once.
  EXPECT_EQ(Hero.m_nLeaves, 1);
  EXPECT_THAT(DrawFrame(), ElementsAre("ground", "box"));
  Hero.SetShow(TRUE);
  Hero.SetRenderable(FALSE);
  EXPECT_THAT(DrawFrame(), ElementsAre("ground", "box"));
  // Showing Hero again while it is not renderable does not rejoin it, so only ground remains in
  // the procedure's painter.
  EXPECT_EQ(m_pProcedure->GetPainter()->GetRenderObjCount_Total(), 1u);
}

TEST_F(RenderModule, ObjectsLeaveThePainterWhenTheyGo) {
  TestSupport::ReportLog Log;
  {
    Picture Short("short", 0.0f, m_pProcedure->GetEnvironmentOfRender());
    Short.SetShow(TRUE);
    EXPECT_EQ(m_pProcedure->GetPainter()->GetRenderObjCount_Total(), 1u);
  }
  // Destroying a shown object removes it from its module's painter, and destroying the module
  // afterwards reports no failure.
  EXPECT_EQ(m_pProcedure->GetPainter()->GetRenderObjCount_Total(), 0u);
  m_pProcedure.reset();
  EXPECT_THAT(Log.Text(), Not(HasSubstr("failed")));
}

TEST_F(RenderModule, AnObjectShownBeforeItHasAnEnvironmentJoinsAtItsNextChange) {
  Picture Late("late", 0.0f, nullptr);
  Late.SetShow(TRUE);
  Late.SetEnvironmentOfRender(m_pProcedure->GetEnvironmentOfRender());
  m_pProcedure->PushModule();
  // Neither showing the object without an environment nor giving it one later made it join, so
  // nothing draws yet. The next change, here SetRenderable, makes it join.
  EXPECT_THAT(DrawFrame(), IsEmpty());
  Late.SetRenderable(TRUE);
  EXPECT_THAT(DrawFrame(), ElementsAre("late"));
  // The camera comes from the environment and follows the coordinate system: world camera for the
  // default, screen camera after CS_Screen.
  EXPECT_EQ(Late.GetCameraMan(), &m_WorldCamera);
  Late.SetCoordinateSystem(CS_Screen);
  EXPECT_EQ(Late.GetCameraMan(), &m_ScreenCamera);
}
