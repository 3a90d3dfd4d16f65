// The commands that drive the cameras and the world light of a script's render environment: a
// script run frame by frame for their effect, single actions for their fields, the turn to a
// node's diagonal view and the failures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/SpriteWork/XC_CameraManWork_Control.h"
#include "GameProgram/SpriteWork/XC_CameraManWork_ShakeCamera.h"
#include "GameProgram/SpriteWork/XC_LightManWork_BrightnessControl.h"
#include "tests/GameProgram/Script/CommandTestSupport.h"

using namespace ScriptTest;

namespace {

// Fixture whose two helpers return the scene's world and screen cameras by address, so a work's
// m_pCameraMan can be compared against them directly.
class CameraCommandTest : public CommandFixture {
protected:
  XC_CameraMan* World() { return &m_Scene.m_WorldCamera; }
  XC_CameraMan* Screen() { return &m_Scene.m_ScreenCamera; }
};

// Three one-second works run together: a turn and zoom of the world camera, a shake of the screen
// camera and a dimming of the world light. Twelve frames of 0.1 s carry the clock to 1.2 s, past
// every fWorkTime, so all three are expected to be gone by the end.
TEST_F(CameraCommandTest, CameraScriptTurnsTheWorldCameraShakesTheScreenCameraAndDimsTheLight) {
  // The screen camera's look-at before any work runs; every shake offset below is measured from
  // it.
  const D3DXVECTOR3 vScreenLookAt = Screen()->GetCurrentCameraData()->vLookAt;
  XC_Script* pScript = Run(
      Action("[Turn]", {{"Type", "CameraControl"}, {"bAbsYaw", "TRUE"}, {"fYaw", "90"}, {"fZoom", "5"}, {"fWorkTime", "1"}}) +
      Action("[Shake]", {{"Type", "ShakeCamera"}, {"Object", "ScreenCamera"}, {"fVerticalShakeFrequency1", "3"},
                         {"fVerticalShakeFrequency2", "3"}, {"fVerticalShakeRange1", "2"},
                         {"fVerticalShakeRange2", "2"}, {"fWorkTime", "1"}}) +
      Action("[Dim]", {{"Type", "LightManBrightnessControl"}, {"bAbsBrightness", "TRUE"}, {"fBrightnessControl", "0.25"},
                       {"fWorkTime", "1"}}));
  EXPECT_EQ(pScript->GetWorkCount(), 3u);
  // The target distance after the script starts but before any frame, the base that the zoom of 5
  // must add to.
  const float fDistance = World()->GetTargetCameraData()->fDistance;
  float fLargestShake = 0.0f;
  // Keeps the largest look-at offset seen in any frame. With vertical ranges of 2 it must pass 0.5
  // somewhere, while the offset after the last frame must be back at zero.
  for (int i = 0; i < 12; ++i) {
    Frame(0.1f);
    const D3DXVECTOR3 vOffset = Screen()->GetCurrentCameraData()->vLookAt - vScreenLookAt;
    fLargestShake = std::fmax(fLargestShake, D3DXVec3Length(&vOffset));
  }
  EXPECT_EQ(pScript->GetWorkCount(), 0u);
  // With bAbsYaw TRUE the target yaw is expected to equal fYaw, with 90 degrees read as pi/2
  // radians.
  EXPECT_NEAR(World()->GetTargetCameraData()->fYaw, XD_PI_2, 1e-4f);
  EXPECT_NEAR(World()->GetTargetCameraData()->fDistance, fDistance + 5.0f, 1e-4f) << "a zoom is a change of distance";
  EXPECT_GT(fLargestShake, 0.5f);
  const D3DXVECTOR3 vLeft = Screen()->GetCurrentCameraData()->vLookAt - vScreenLookAt;
  EXPECT_NEAR(D3DXVec3Length(&vLeft), 0.0f, 1e-4f) << "a shake leaves nothing behind";
  // bAbsBrightness TRUE makes 0.25 the light's brightness itself once the second has passed.
  EXPECT_NEAR(m_Scene.m_WorldLight.GetBrightness(), 0.25f, 1e-5f);
}

// Only the exact text ScreenCamera selects the screen camera; a lower-case spelling and an empty
// Object both fall back to the world camera, for the control and the shake work alike.
TEST_F(CameraCommandTest, OnlyTheExactScreenCameraNameDrivesTheScreenCameraAndAnglesAreDegrees) {
  struct {
    const char* szObject;
    XC_CameraMan* pCamera;
  } const Cases[] = {{"ScreenCamera", Screen()}, {"screencamera", World()}, {"", World()}};
  for (const auto& Case : Cases) {
    auto pControl = Built<XC_CameraManWork_Control>({{"Type", "CameraControl"}, {"Object", Case.szObject}});
    auto pShake = Built<XC_CameraManWork_ShakeCamera>({{"Type", "ShakeCamera"}, {"Object", Case.szObject}});
    ASSERT_TRUE(pControl && pShake);
    EXPECT_EQ(pControl->m_pCameraMan, Case.pCamera) << Case.szObject;
    EXPECT_EQ(pShake->m_pCameraMan, Case.pCamera) << Case.szObject;
  }
  // bAbsPitch given as 1 counts as true just like TRUE, and absolute flags not named stay false.
  // fYaw and fPitch are turned from degrees to radians (90 to pi/2, -30 to -pi/6), while fZoom
  // keeps its 90 unchanged.
  auto pWork = Built<XC_CameraManWork_Control>({{"Type", "CameraControl"}, {"bAbsPos", "TRUE"}, {"bAbsPitch", "1"},
                                                {"xyzPosition", "1 , 2 , 3"}, {"fYaw", "90"}, {"fPitch", "-30"},
                                                {"fZoom", "90"}});
  ASSERT_TRUE(pWork);
  EXPECT_TRUE(pWork->m_bAbsPos && pWork->m_bAbsPitch);
  EXPECT_FALSE(pWork->m_bAbsYaw || pWork->m_bAbsZoom);
  EXPECT_EQ(pWork->m_xyzPosition, D3DXVECTOR3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(pWork->m_fYaw, 1.5707964f);
  EXPECT_FLOAT_EQ(pWork->m_fPitch, -0.5235988f);
  EXPECT_EQ(pWork->m_fZoom, 90.0f);

  auto pShake = Built<XC_CameraManWork_ShakeCamera>(
      {{"Type", "ShakeCamera"}, {"fVerticalShakeFrequency1", "1"}, {"fVerticalShakeFrequency2", "2"},
       {"fVerticalShakeRange1", "3"}, {"fVerticalShakeRange2", "4"}, {"fHorizontalShakeFrequency1", "5"},
       {"fHorizontalShakeFrequency2", "6"}, {"fHorizontalShakeRange1", "7"}, {"fHorizontalShakeRange2", "8"}});
  ASSERT_TRUE(pShake);
  const float afFields[] = {pShake->m_fVerticalShakeFrequency1,   pShake->m_fVerticalShakeFrequency2,
                            pShake->m_fVerticalShakeRange1,       pShake->m_fVerticalShakeRange2,
                            pShake->m_fHorizontalShakeFrequency1, pShake->m_fHorizontalShakeFrequency2,
                            pShake->m_fHorizontalShakeRange1,     pShake->m_fHorizontalShakeRange2};
  // The eight keys were given 1 to 8 in the order the fields are listed, so a key read into the
  // wrong field fails at its own index.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(afFields[i], static_cast<float>(i + 1));
}

// One refer row: the node's yaw, the dwRelativeDirection text, the camera's yaw before analysis,
// the fRotateSpeed text, then the yaw and work time the built control is expected to carry.
struct ReferCase {
  float fNodeYaw;
  const char* szRelativeDirection;
  float fCameraYaw;
  const char* szRotateSpeed;
  float fTargetYaw;
  float fTime;
};

TEST_F(CameraCommandTest, ReferringToANodeTurnsToTheDiagonalNearestItsSideAtTheGivenSpeed) {
  // Times follow turn over speed in degrees. The first row turns from 0 to -pi/4, 45 degrees at 90
  // per second, so 0.5 s; the fourth turns 135 degrees at 1 per second, so 135 s. Speeds of 0 and
  // 0.5 both give 45 s for 45 degrees, so a speed below one is expected to act as one degree per
  // second.
  const ReferCase Cases[] = {
      {0.0f, "0", 0.0f, "90", -XD_PI_4, 0.5f},
      {XD_PI_2, "1", 0.0f, "0", -XD_PI_4, 45.0f},
      {XD_PI_2, "0", 0.0f, "0.5", XD_PI_4, 45.0f},
      {XD_PI_2, "0", XD_PI, "1", XD_PI_4, 135.0f},
      {XD_PI, "5", 0.0f, "180", 3.0f * XD_PI_4, 0.75f},
      {3.0f * XD_PI_2, "3", XD_PI_2, "45", -XD_PI_4, 3.0f},
      // The comparison is plain: 7pi/4 is not taken for -pi/4, and the turn takes no time.
      {0.0f, "0", 7.0f * XD_PI_4, "90", -XD_PI_4, 0.0f},
  };
  for (const ReferCase& Case : Cases) {
    // Node and camera are reset for each row because the target diagonal depends on the node's yaw
    // and the time depends on where the camera starts.
    m_Pivot.SetRotation(0.0f, Case.fNodeYaw, 0.0f);
    m_Scene.LookFrom(D3DXVECTOR3(0.0f, 0.0f, 0.0f), Case.fCameraYaw);
    auto pNode = DrawableTest::MakeNode({{"Type", "CameraReferRenderNode"}, {"ReferRenderNode", "Pivot"},
                                         {"dwRelativeDirection", Case.szRelativeDirection},
                                         {"fRotateSpeed", Case.szRotateSpeed}, {"fWorkTime", "99"}});
    HRESULT hr = E_FAIL;
    auto pWork = Analyze(pNode.get(), &hr);
    ASSERT_EQ(hr, S_OK);
    auto* pControl = dynamic_cast<XC_CameraManWork_Control*>(pWork.get());
    ASSERT_NE(pControl, nullptr) << Case.fNodeYaw << " side " << Case.szRelativeDirection;
    EXPECT_EQ(pControl->m_pCameraMan, World());
    EXPECT_TRUE(pControl->m_bAbsYaw);
    EXPECT_FALSE(pControl->m_bAbsPos || pControl->m_bAbsPitch || pControl->m_bAbsZoom);
    EXPECT_NEAR(pControl->m_fYaw, Case.fTargetYaw, 1e-5f);
    EXPECT_NEAR(pWork->GetWorkTime(), Case.fTime, 1e-3f) << Case.fNodeYaw << " side " << Case.szRelativeDirection;
    // The computed time is also written back into the action's fWorkTime leaf in std::to_string
    // form with six decimals, so 0.5 becomes 0.500000.
    EXPECT_EQ(pNode->GetLeafStr("fWorkTime", ""), std::to_string(pWork->GetWorkTime()));
  }
}

TEST_F(CameraCommandTest, ACameraAlreadyThereIsLeftAloneAndAMissingTimeLeafIsAdded) {
  // With the node at pi/2 the nearest diagonal for a camera at 0 is pi/4, as in the third row
  // above. A camera 0.0005 rad off it is taken as already there: no work is built, S_OK is still
  // returned and no leaf is added.
  m_Pivot.SetRotation(0.0f, XD_PI_2, 0.0f);
  m_Scene.LookFrom(D3DXVECTOR3(0.0f, 0.0f, 0.0f), XD_PI_4 + 0.0005f);
  auto pNode = DrawableTest::MakeNode({{"Type", "CameraReferRenderNode"}, {"ReferRenderNode", "Pivot"}});
  HRESULT hr = E_FAIL;
  EXPECT_FALSE(Analyze(pNode.get(), &hr));
  EXPECT_EQ(hr, S_OK);
  EXPECT_EQ(pNode->FindLeaf("fWorkTime"), nullptr);

  // From yaw 0 the same node needs a 45 degree turn; with no fRotateSpeed leaf that takes 45 s,
  // and the missing fWorkTime leaf is now added with that value.
  m_Scene.LookFrom(D3DXVECTOR3(0.0f, 0.0f, 0.0f), 0.0f);
  auto pWork = Analyze(pNode.get(), &hr);
  ASSERT_TRUE(pWork);
  EXPECT_STREQ(pNode->GetLeafStr("fWorkTime", ""), "45.000000");
  EXPECT_FLOAT_EQ(pWork->GetWorkTime(), 45.0f);
  EXPECT_TRUE(Fails({{"Type", "CameraReferRenderNode"}, {"ReferRenderNode", "Ghost"}}, "找不到繪圖節點 名稱 Ghost "));
}

// A distance of 3e18 times fDistanceToTime 1e20 gives 3e38 s, close to the float maximum. Written
// with std::to_string that is 39 integer digits plus .000000, 46 characters in all, so the length
// check proves no digit is dropped.
TEST_F(CameraCommandTest, ATimeWrittenBackIntoTheActionKeepsEveryDigit) {
  auto pNode = DrawableTest::MakeNode({{"Type", "DistanceDelay"}, {"xyzPosition2", "3e18 , 0 , 0"},
                                       {"fDistanceToTime", "1e20"}, {"fWorkTime", "0"}});
  HRESULT hr = E_FAIL;
  auto pWork = Analyze(pNode.get(), &hr);
  ASSERT_EQ(hr, S_OK);
  const std::string strTime = pNode->GetLeafStr("fWorkTime", "");
  EXPECT_EQ(strTime.size(), 46u) << strTime;
  EXPECT_EQ(strTime.substr(strTime.size() - 7), ".000000");
  EXPECT_FLOAT_EQ(pWork->GetWorkTime(), 3e38f);
}

TEST_F(CameraCommandTest, CameraReferScriptTurnsTheCameraAtItsSpeed) {
  // Through a running script: the node at pi/2 and a rotate speed of 45 give a 1 s turn of 45
  // degrees to pi/4, and the yaw is expected halfway, at pi/8, after 0.5 s.
  m_Pivot.SetRotation(0.0f, XD_PI_2, 0.0f);
  XC_Script* pScript = Run(Action("[Refer]", {{"Type", "CameraReferRenderNode"}, {"ReferRenderNode", "Pivot"},
                                              {"fRotateSpeed", "45"}}));
  XC_SpriteWorkBase* pWork = pScript->GetSprite()->FindWork("[Refer]");
  ASSERT_NE(pWork, nullptr);
  EXPECT_FLOAT_EQ(pWork->GetWorkTime(), 1.0f);
  Frame(0.5f);
  EXPECT_NEAR(World()->GetTargetCameraData()->fYaw, XD_PI_4 / 2.0f, 1e-4f);
  // The frames add up to 1.2 s, past the 1 s work time; after them no work remains and the yaw
  // sits on pi/4.
  Frame(0.6f);
  Frame(0.1f);
  EXPECT_EQ(pScript->GetWorkCount(), 0u);
  EXPECT_NEAR(World()->GetTargetCameraData()->fYaw, XD_PI_4, 1e-4f);
}

TEST_F(CameraCommandTest, BrightnessNeedsAWorldLight) {
  // With no leaves the work binds to the scene's world light with a zero, relative brightness
  // change.
  auto pWork = Built<XC_LightManWork_BrightnessControl>({{"Type", "LightManBrightnessControl"}});
  ASSERT_TRUE(pWork);
  EXPECT_EQ(pWork->m_pLightManObj, &m_Scene.m_WorldLight);
  EXPECT_EQ(pWork->m_fBrightnessControl, 0.0f);
  EXPECT_FALSE(pWork->m_bAbsBrightness);
  // An environment without a light of its own falls back to the global one: take both away.
  XC_LightMan* pOldLight = g_pWorldLightMan;
  g_pWorldLightMan = nullptr;
  m_Scene.m_Environment.SetWorldLightMan(nullptr);
  EXPECT_TRUE(Fails({{"Type", "LightManBrightnessControl"}}, "( m_pWorldLightMan ) failed"));
  // The global light is put back by hand; the EXPECT above does not return early, so this line
  // runs even when that check fails.
  g_pWorldLightMan = pOldLight;
}

}  // namespace
