/*
 * Checks the base XC_RenderingObject through LightProbeObject, a subclass that draws nothing but
 * records the device's lighting and alpha reference and the active light manager at draw time,
 * counts painter join and leave hooks, and lets a test force the frustum result.
 * RecordingDeviceTest supplies a device that records render states, and Scene supplies the
 * environment, painter, world and screen cameras and the screen light that objects are filed
 * against. The tests cover default names, render-queue groups, billboarding, painter membership,
 * sort keys, extra transforms, keys read from text nodes, scripts, the order of work in Render,
 * alpha blending, effects held through XC_EffectManager, copying and bad input.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Effect/XC_EffectManager.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"
#include "tests/GameProgram/DirectState/DeviceFixture.h"
#include "tests/GameProgram/RenderingObject/DrawableTestSupport.h"

using namespace DrawableTest;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Notes the device's lighting and the active light manager while it draws, and counts the
// painter hooks.
class LightProbeObject : public XC_RenderingObject {
public:
  // Without a device Draw records nothing; tests that check only flags or the painter build the
  // object that way.
  explicit LightProbeObject(RecordingDevice* pDevice = nullptr) : m_pDevice(pDevice) {}
  void Draw() override {
    if (!m_pDevice) return;
    // Reads the device's recorded states at the moment Draw runs, so a test sees what Render put
    // in place before drawing.
    dwLightingWhileDrawing = m_pDevice->m_RenderState[D3DRS_LIGHTING];
    dwAlphaRefWhileDrawing = m_pDevice->m_RenderState[D3DRS_ALPHAREF];
    // g_pActiveLightMan at draw time, to check that Render made the environment's light manager
    // active.
    pLightManWhileDrawing = g_pActiveLightMan;
  }
  void OnJoinPainter() override { ++nJoins; }
  void OnLeavePainter() override { ++nLeaves; }
  // GetSortKey consults this, so a test can turn the object out of view.
  BOOL IsInFrustum(XC_Frustum*) override { return bInFrustum; }

  DWORD dwLightingWhileDrawing = 0;
  DWORD dwAlphaRefWhileDrawing = 0;
  XC_LightMan* pLightManWhileDrawing = nullptr;
  int nJoins = 0;
  int nLeaves = 0;
  BOOL bInFrustum = TRUE;

private:
  RecordingDevice* m_pDevice;
};

bool NearVector(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  // Component-wise, within 1e-4.
  return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f;
}

bool NearMatrix(const D3DXMATRIX& a, const D3DXMATRIX& b) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (std::fabs(a.m[r][c] - b.m[r][c]) > 1e-4f) return false;
    }
  }
  return true;
}

// Where the object's world matrix takes a local direction.
D3DXVECTOR3 WorldDirection(XC_RenderingObject* pObject, const D3DXVECTOR3& vLocal) {
  D3DXVECTOR3 v;
  // TransformNormal drops the translation, leaving only the matrix's rotation and scale.
  D3DXVec3TransformNormal(&v, &vLocal, pObject->GetWorldMatrix());
  return v;
}

class RenderingObjectTest : public RecordingDeviceTest {
protected:
  // The object loaded from the leaves, in the scene's environment.
  std::unique_ptr<LightProbeObject> Load(const Leaves& leaves) {
    // The environment is set before loading so the object has cameras; without one, GetSortKey
    // reports m_pCameraMan, as the Lost object shows.
    auto pObject = std::make_unique<LightProbeObject>(&m_Device);
    pObject->SetEnvironmentOfRender(&m_Scene.m_Environment);
    // The node from MakeNode lives until the end of this full expression, long enough for the
    // call.
    EXPECT_EQ(pObject->AnalyzeDataFromNode(MakeNode(leaves).get()), S_OK);
    return pObject;
  }

  Scene m_Scene;
};

TEST_F(RenderingObjectTest, ObjectsAreNamedInTheOrderTheyAreMadeUntilANameIsLoaded) {
  LightProbeObject First;
  LightProbeObject Second;
  // Default names are 'RO' plus a five-digit counter; skipping the two letters gives the first
  // object's number, and the next object made gets the next number.
  const int nFirst = std::stoi(First.GetName() + 2);
  EXPECT_EQ(std::string(First.GetName()), Com_FormatString("RO%05d", nFirst));
  EXPECT_EQ(std::string(Second.GetName()), Com_FormatString("RO%05d", nFirst + 1));
  EXPECT_EQ(Second.AnalyzeDataFromNode(MakeNode({{"Name", "Hero"}}).get()), S_OK);
  EXPECT_STREQ(Second.GetName(), "Hero");
  // SetName(nullptr) still returns S_OK; the failed check is reported and the name kept.
  EXPECT_EQ(Second.SetName(nullptr), S_OK);
  EXPECT_STREQ(Second.GetName(), "Hero") << "a null name is reported and changes nothing";
  EXPECT_TRUE(Reported("szName"));
}

TEST_F(RenderingObjectTest, RenderQueueGroupIsTheLayerPlusTheDelta) {
  struct XS_Case {
    const char* szLayer;  // null: no "RenderQueue" leaf
    const char* szDelta;  // null: no "iRenderQueueDelta" leaf
    DWORD dwGroup;
    const char* szReport;  // null: nothing reported
  };
  // The layer picks a base (30 when absent, 90 for Mouse, 10 for Background, 50 for Foreground, 70
  // for Menu) and the delta is added. Layer names are case-sensitive; an unknown one is reported
  // and counts as 30, so 'menu' with 3 gives 33. A delta outside -10 to 9 is reported but still
  // added when the sum fits (Main with 12 gives 42). A sum outside the painter's range, the
  // 2147483647 delta included, is reported and the group stays 30.
  const XS_Case Cases[] = {
      {nullptr, nullptr, 30, nullptr},
      {"Mouse", "9", 99, nullptr},
      {"Background", "-10", 0, nullptr},
      {"Foreground", "0", 50, nullptr},
      {"Menu", "-1", 69, nullptr},
      {"menu", "3", 33, "無法辨識圖層 menu"},
      {"Main", "12", 42, "iRenderQueue <= 9 && iRenderQueue >= -10"},
      // The sum leaves the painter's range: reported, the group stays as it was.
      {"Mouse", "10", 30, "iRenderQueue >= (int)RQG_00 && iRenderQueue < (int)RQG_None"},
      {"Background", "-11", 30, "iRenderQueue >= (int)RQG_00 && iRenderQueue < (int)RQG_None"},
      {"Mouse", "2147483647", 30, "iRenderQueue >= (int)RQG_00 && iRenderQueue < (int)RQG_None"},
  };
  for (const XS_Case& Case : Cases) {
    SCOPED_TRACE(std::string(Case.szLayer ? Case.szLayer : "-") + " " + (Case.szDelta ? Case.szDelta : "-"));
    TestSupport::ReportLog Log;
    // A fresh log for each case, so a report from one case cannot satisfy another.
    Leaves leaves;
    if (Case.szLayer) leaves.push_back({"RenderQueue", Case.szLayer});
    if (Case.szDelta) leaves.push_back({"iRenderQueueDelta", Case.szDelta});
    EXPECT_EQ(Load(leaves)->GetRenderQueueGroup(), Case.dwGroup);
    if (Case.szReport) {
      EXPECT_THAT(Log.Text(), HasSubstr(Case.szReport));
    } else {
      EXPECT_THAT(Log.Text(), IsEmpty());
    }
  }
}

TEST_F(RenderingObjectTest, SortOffsetIsSquaredFromFilesButNotFromScripts) {
  // Read from a node, the value is squared with its sign kept: -3 gives -9 and 2 gives 4; the
  // script command stores -3 as given.
  EXPECT_FLOAT_EQ(Load({{"fRanderSortDalta", "-3"}})->GetRanderSortDalta(), -9.0f);
  EXPECT_FLOAT_EQ(Load({{"fRanderSortDalta", "2"}})->GetRanderSortDalta(), 4.0f);
  auto pObject = Load({});
  EXPECT_EQ(pObject->AnalyzeScript("RenderObj SetRanderSortDalta -3"), S_OK);
  EXPECT_FLOAT_EQ(pObject->GetRanderSortDalta(), -3.0f);
}

TEST_F(RenderingObjectTest, ALockedAxisReplacesFullBillboarding) {
  struct XS_Case {
    const char* szBillboarding;
    const char* szAxis;
    BOOL bBillboarding;
    D3DXVECTOR3 vAxis;  // zero: no lock-axis record
    D3DXVECTOR3 vFacing;
  };
  const D3DXVECTOR3 vNone(0.0f, 0.0f, 0.0f);
  // A lock axis is recorded only when billboarding is asked for and the axis is upper-case X, Y or
  // Z, and full billboarding then turns off. Y and X face -z, Z faces +y. Any other letter, lower
  // case included, leaves full billboarding on with no record.
  const XS_Case Cases[] = {
      {"false", "Y", FALSE, vNone, vNone},
      {"true", "Y", FALSE, {0, 1, 0}, {0, 0, -1}},
      {"TRUE", "X", FALSE, {1, 0, 0}, {0, 0, -1}},
      {"1", "Z", FALSE, {0, 0, 1}, {0, 1, 0}},
      {"true", "W", TRUE, vNone, vNone},
      {"true", "y", TRUE, vNone, vNone},
  };
  for (const XS_Case& Case : Cases) {
    SCOPED_TRACE(std::string(Case.szBillboarding) + " " + Case.szAxis);
    auto pObject = Load({{"bUseBillboarding", Case.szBillboarding}, {"BillboardingLockAxis", Case.szAxis}});
    EXPECT_EQ(pObject->IsBillboardingEnable(), Case.bBillboarding);
    XS_BillboardingLockAxis* pLockAxis = pObject->GetBillboardingLockAxis();
    if (Case.vAxis == vNone) {
      EXPECT_EQ(pLockAxis, nullptr);
    } else {
      ASSERT_NE(pLockAxis, nullptr);
      EXPECT_TRUE(NearVector(pLockAxis->vAxis, Case.vAxis));
      EXPECT_TRUE(NearVector(pLockAxis->vFacing, Case.vFacing));
    }
  }
  LightProbeObject Object;
  const D3DXVECTOR3 vAxis(0, 1, 0), vFacing(0, 0, -1), vOtherAxis(1, 0, 0), vOtherFacing(0, 1, 0);
  Object.SetBillboardingLockAxis(&vAxis, &vFacing);
  XS_BillboardingLockAxis* pRecord = Object.GetBillboardingLockAxis();
  Object.SetBillboardingLockAxis(&vOtherAxis, &vOtherFacing);
  EXPECT_EQ(Object.GetBillboardingLockAxis(), pRecord) << "the record is overwritten, not made anew";
  EXPECT_TRUE(NearVector(pRecord->vAxis, vOtherAxis));
  EXPECT_TRUE(NearVector(pRecord->vFacing, vOtherFacing));
}

TEST_F(RenderingObjectTest, AnObjectIsAPainterMemberExactlyWhileShownAndRenderable) {
  RecordingPainter& Painter = m_Scene.m_Painter;
  LightProbeObject Object;
  Object.SetName("probe");
  Object.SetShow(TRUE);
  Object.SetRenderable(TRUE);
  EXPECT_TRUE(Object.IsShow());
  EXPECT_THAT(Painter.TakeLog(), IsEmpty()) << "no environment: only the flags change";
  Object.SetEnvironmentOfRender(&m_Scene.m_Environment);
  EXPECT_THAT(Painter.TakeLog(), IsEmpty()) << "the environment alone does not join";

  // Showing again, now with an environment and renderable set, joins: the painter logs the name
  // and the default group 30, and OnJoinPainter runs once.
  Object.SetShow(TRUE);
  EXPECT_THAT(Painter.TakeLog(), ElementsAre("add probe 30"));
  EXPECT_EQ(Object.nJoins, 1);
  Object.SetRenderQueueGroup(42);
  EXPECT_THAT(Painter.TakeLog(), ElementsAre("remove probe", "add probe 42")) << "filed again at once";
  // A new coordinate system files the object again and switches it to the screen camera and light.
  Object.SetCoordinateSystem(CS_Screen);
  EXPECT_THAT(Painter.TakeLog(), ElementsAre("remove probe", "add probe 42"));
  EXPECT_EQ(Object.GetCameraMan(), &m_Scene.m_ScreenCamera);
  EXPECT_EQ(Object.GetLightMan(), &m_Scene.m_ScreenLight);
  EXPECT_EQ(Object.nJoins, 1) << "re-filing runs no hook";
  EXPECT_EQ(Object.nLeaves, 0);

  // Leaving runs OnLeavePainter.
  Object.SetRenderable(FALSE);
  EXPECT_THAT(Painter.TakeLog(), ElementsAre("remove probe"));
  EXPECT_EQ(Object.nLeaves, 1);
  Object.SetRenderQueueGroup(60);
  EXPECT_THAT(Painter.TakeLog(), IsEmpty()) << "no member: the group is only stored";
  // Becoming renderable while still shown rejoins with the stored group 60; hiding then leaves.
  Object.SetRenderable(TRUE);
  Object.SetShow(FALSE);
  EXPECT_THAT(Painter.TakeLog(), ElementsAre("add probe 60", "remove probe"));
  // 100 is refused by the check against RQG_None.
  Object.SetRenderQueueGroup(100);
  EXPECT_TRUE(Reported("dwRenderQueueGroupID < RQG_None"));

  {
    LightProbeObject Member;
    Member.SetName("member");
    Member.SetEnvironmentOfRender(&m_Scene.m_Environment);
    Member.SetRenderable(TRUE);
    Member.SetShow(TRUE);
    // The join is taken from the log, so the only entry left afterwards is the one the destructor
    // writes.
    Painter.TakeLog();
  }
  EXPECT_THAT(Painter.TakeLog(), ElementsAre("remove member")) << "a member leaves when destroyed";
}

TEST_F(RenderingObjectTest, SortKeyIsTheCameraDepthLessTheApproachPlusTheOffset) {
  auto pObject = Load({{"fApproachCameraDistance", "2"}, {"fRanderSortDalta", "-1.5"}});
  pObject->SetPosition(0.0f, 0.0f, 20.0f);
  // Depth is measured from the world camera's near plane to the object's world position.
  const float fDepth = m_Scene.m_WorldCamera.GetFrustum()->GetNearPlaneDistance(pObject->GetWorldPositionPtr());
  EXPECT_GT(fDepth, 18.0f);
  float fKey = -1.0f;
  ASSERT_TRUE(pObject->GetSortKey(&fKey));
  // The file's -1.5 becomes -2.25 after squaring, so the key is depth - 2 + (-2.25).
  EXPECT_FLOAT_EQ(fKey, fDepth - 2.0f - 2.25f);
  EXPECT_FLOAT_EQ(pObject->GetCameraDepth(m_Scene.m_WorldCamera.GetFrustum()), fDepth);

  pObject->bInFrustum = FALSE;
  fKey = -1.0f;
  EXPECT_FALSE(pObject->GetSortKey(&fKey));
  EXPECT_EQ(fKey, -1.0f) << "nothing written for an object out of view";

  LightProbeObject Lost;
  EXPECT_FALSE(Lost.GetSortKey(&fKey));
  EXPECT_TRUE(Reported("m_pCameraMan"));
}

TEST_F(RenderingObjectTest, BillboardsFollowTheCameraWhenItTurns) {
  auto pObject = Load({{"bUseBillboarding", "true"}});
  pObject->SetPosition(0.0f, 0.0f, 20.0f);
  float fKey = 0.0f;
  // The world matrix is read after GetSortKey; at that point it equals the camera's billboard
  // matrix with the object's z of 20 as its translation.
  ASSERT_TRUE(pObject->GetSortKey(&fKey));
  EXPECT_TRUE(NearMatrix(*pObject->GetWorldMatrix(), [&] {
    D3DXMATRIX m = *m_Scene.m_WorldCamera.GetBillboardMatrix();
    m._43 = 20.0f;
    return m;
  }()));
  // Turning the camera by 0.5 and asking for the key again turns the billboard with the camera.
  m_Scene.LookFrom(D3DXVECTOR3(0.0f, 0.0f, 0.0f), 0.5f);
  ASSERT_TRUE(pObject->GetSortKey(&fKey));
  // The quad's front, -z locally, points back at the turned camera.
  const D3DXVECTOR3 vFront = WorldDirection(pObject.get(), D3DXVECTOR3(0.0f, 0.0f, -1.0f));
  EXPECT_TRUE(NearVector(vFront, D3DXVECTOR3(-std::sin(0.5f), 0.0f, -std::cos(0.5f))));
}

TEST_F(RenderingObjectTest, ApproachPullsTheDrawnPositionTowardTheEye) {
  auto pObject = Load({{"fApproachCameraDistance", "4"}});
  pObject->SetPosition(0.0f, 0.0f, 20.0f);
  const D3DXMATRIX& m = *pObject->GetWorldMatrix();
  // Approach 4 from z 20 puts the drawn translation at 16, four units nearer the eye.
  EXPECT_TRUE(NearVector(D3DXVECTOR3(m._41, m._42, m._43), D3DXVECTOR3(0.0f, 0.0f, 16.0f)));
  EXPECT_TRUE(NearVector(*pObject->GetWorldPositionPtr(), D3DXVECTOR3(0.0f, 0.0f, 20.0f)))
      << "the node's own position stays";
}

TEST_F(RenderingObjectTest, ALockedAxisTurnsTheFacingTowardTheEyeOnEitherSide) {
  for (float fEyeX : {10.0f, -10.0f}) {
    SCOPED_TRACE(fEyeX);
    // The eye sits 10 units to the side and 5 up; with the y axis locked, the object turns about y
    // only.
    m_Scene.LookFrom(D3DXVECTOR3(fEyeX, 5.0f, 0.0f), 0.0f);
    auto pObject = Load({{"bUseBillboarding", "true"}, {"BillboardingLockAxis", "Y"}});
    float fKey = 0.0f;
    // The key is asked for only so that the world matrix gets built.
    pObject->GetSortKey(&fKey);
    // Turned about y alone: the eye's height does not tilt it.
    EXPECT_TRUE(NearVector(WorldDirection(pObject.get(), D3DXVECTOR3(0.0f, 0.0f, -1.0f)),
                           D3DXVECTOR3(fEyeX > 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(NearVector(WorldDirection(pObject.get(), D3DXVECTOR3(0.0f, 1.0f, 0.0f)), D3DXVECTOR3(0.0f, 1.0f, 0.0f)));
  }
}

TEST_F(RenderingObjectTest, ExtraTransformComesBeforeTheWorldMatrixAndIdentityRemovesIt) {
  auto pPlain = Load({{"xyzExtraScale", "1 , 1 , 1"}});
  // Identity extra parts leave no extra matrix.
  EXPECT_EQ(pPlain->GetExtraMatrix(), nullptr);

  auto pObject = Load({{"xyzExtraPosition", "0 , 2 , 0"}, {"xyzExtraRotation", "0 , 90 , 0"}});
  ASSERT_NE(pObject->GetExtraMatrix(), nullptr);
  pObject->SetPosition(5.0f, 0.0f, 0.0f);
  pObject->SetScale(2.0f, 2.0f, 2.0f);
  // Local x turns to -z by the extra yaw, then doubles; the extra lift doubles with it.
  D3DXVECTOR3 vPoint;
  const D3DXVECTOR3 vLocal(1.0f, 0.0f, 0.0f);
  D3DXVec3TransformCoord(&vPoint, &vLocal, pObject->GetWorldMatrix());
  // Trace: (1, 0, 0) yawed 90 degrees is (0, 0, -1); the extra lift gives (0, 2, -1); scale 2
  // gives (0, 4, -2); the position adds 5 to x.
  EXPECT_TRUE(NearVector(vPoint, D3DXVECTOR3(5.0f, 4.0f, -2.0f)));

  const D3DXVECTOR3 vZero(0, 0, 0), vOne(1, 1, 1);
  // Zero position and rotation with unit scale clears the matrix again.
  pObject->SetExtraTransform(&vZero, &vZero, &vOne);
  EXPECT_EQ(pObject->GetExtraMatrix(), nullptr);

  auto pFlat = Load({{"xyzExtraScale", "1 , 1"}});
  ASSERT_NE(pFlat->GetExtraMatrix(), nullptr) << "a malformed scale reads as zero";
  // '1 , 1' has two numbers where three are read, and the whole scale comes out zero.
  EXPECT_EQ(pFlat->GetExtraMatrix()->_11, 0.0f);
  EXPECT_EQ(pFlat->GetExtraMatrix()->_22, 0.0f);
}

TEST_F(RenderingObjectTest, MatrixRenderStateAndInheritKeysAreLoaded) {
  auto pTNode = MakeNode({{"bInheritRotatePos", "false"}, {"bInheritRotateDir", "0"}, {"bInheritScale", "true"},
                          {"rgbaColor", "255 , 0 , 128 , 64"}, {"CoordinateSystem", "Screen"}});
  AddChild(pTNode.get(), "[Matrix]", {{"fPosX", "1"}, {"fPosY", "2"}, {"fRotYaw", "90"}, {"fScaleZ", "3"}});
  XC_TextNode* pState = AddChild(pTNode.get(), "[RenderState]", {});
  // State 27 is D3DRS_ALPHABLENDENABLE, so this block turns blending on.
  AddChild(pState, "[SetRenderState]", {{"s", "27 , 1"}});
  LightProbeObject Object(&m_Device);
  Object.SetEnvironmentOfRender(&m_Scene.m_Environment);
  ASSERT_EQ(Object.AnalyzeDataFromNode(pTNode.get()), S_OK);
  EXPECT_FALSE(Object.GetInheritPosition());
  EXPECT_FALSE(Object.GetInheritRotation());
  EXPECT_TRUE(Object.GetInheritScale());
  EXPECT_EQ(Object.GetColor(), 0x40FF0080u);
  EXPECT_EQ(Object.GetCoordinateSystem(), CS_Screen);
  EXPECT_TRUE(NearVector(Object.GetLocalPosition(), D3DXVECTOR3(1.0f, 2.0f, 0.0f)));
  // Angles in the [Matrix] node are in degrees and come back in radians: 90 gives pi / 2.
  EXPECT_TRUE(NearVector(Object.GetLocalRotation(), D3DXVECTOR3(0.0f, D3DX_PI / 2.0f, 0.0f)));
  EXPECT_TRUE(NearVector(Object.GetLocalScale(), D3DXVECTOR3(1.0f, 1.0f, 3.0f)));
  EXPECT_TRUE(Object.IsAlphaBlend()) << "the state block came from [RenderState]";

  auto pDefaults = Load({});
  // Defaults: inherit position and rotation but not scale, opaque white, world coordinates.
  EXPECT_TRUE(pDefaults->GetInheritPosition());
  EXPECT_TRUE(pDefaults->GetInheritRotation());
  EXPECT_FALSE(pDefaults->GetInheritScale());
  EXPECT_EQ(pDefaults->GetColor(), 0xFFFFFFFFu);
  EXPECT_EQ(pDefaults->GetCoordinateSystem(), CS_World);
}

TEST_F(RenderingObjectTest, ScriptCommandsChangeTheObjectAndTheNode) {
  struct XS_Case {
    const char* szScript;
    D3DXVECTOR3 vPosition, vRotation, vScale;
  };
  const D3DXVECTOR3 O(0, 0, 0), P(1, 2, 3), S(2, 2, 2);
  // Every object starts at P, rotated by P and scaled by S.
  const XS_Case Cases[] = {
      {"RenderNode MoveX 1 2", {2, 2, 3}, P, S},
      {"RenderNode MoveY -1", {1, 1, 3}, P, S},
      {"RenderNode MoveZ 0.5", {1, 2, 3.5f}, P, S},
      {"RenderNode SetPositionX 7", {7, 2, 3}, P, S},
      {"RenderNode SetPositionY 7", {1, 7, 3}, P, S},
      {"RenderNode SetPositionZ 7", {1, 2, 7}, P, S},
      {"RenderNode Pitch 1", P, {2, 2, 3}, S},
      {"RenderNode Yaw 1", P, {1, 3, 3}, S},
      {"RenderNode Roll 1", P, {1, 2, 4}, S},
      {"RenderNode SetPitch 0", P, {0, 2, 3}, S},
      {"RenderNode SetYaw 0", P, {1, 0, 3}, S},
      {"RenderNode SetRoll 0", P, {1, 2, 0}, S},
      {"RenderNode ScaleX 3", P, P, {6, 2, 2}},
      {"RenderNode ScaleY 3", P, P, {2, 6, 2}},
      {"RenderNode ScaleZ 3", P, P, {2, 2, 6}},
      {"RenderNode SetScaleX 5", P, P, {5, 2, 2}},
      {"RenderNode SetScaleY 5", P, P, {2, 5, 2}},
      {"RenderNode SetScaleZ 5", P, P, {2, 2, 5}},
      {"RenderNode SetPosition 0 10 0", {0, 10, 0}, P, S},
      {"RenderNode SetRotation 0.5 0 0", P, {0.5f, 0, 0}, S},
      {"RenderNode SetScale 1 1 1 9", P, P, {1, 1, 1}},
  };
  // MoveX adds its first number and ignores the second; Pitch, Yaw and Roll add to the x, y and z
  // rotation; the Scale commands multiply; SetScale ignores its fourth number.
  for (const XS_Case& Case : Cases) {
    SCOPED_TRACE(Case.szScript);
    LightProbeObject Object;
    Object.SetPosition(1, 2, 3);
    Object.SetRotation(1, 2, 3);
    Object.SetScale(2, 2, 2);
    ASSERT_EQ(Object.AnalyzeScript(Case.szScript), S_OK);
    EXPECT_TRUE(NearVector(Object.GetLocalPosition(), Case.vPosition));
    EXPECT_TRUE(NearVector(Object.GetLocalRotation(), Case.vRotation));
    EXPECT_TRUE(NearVector(Object.GetLocalScale(), Case.vScale));
    // Every command marks the transform to be rebuilt.
    EXPECT_TRUE(Object.IsTransformDirty());
  }

  LightProbeObject Object;
  Object.SetEnvironmentOfRender(&m_Scene.m_Environment);
  Object.SetRenderable(TRUE);
  // SetShow through a script joins the painter just as the setter does.
  EXPECT_EQ(Object.AnalyzeScript("RenderObj SetShow TRUE"), S_OK);
  EXPECT_TRUE(m_Scene.m_Painter.Has(&Object));
  EXPECT_EQ(Object.AnalyzeScript("RenderObj SetShow 0"), S_OK);
  EXPECT_FALSE(m_Scene.m_Painter.Has(&Object));
  EXPECT_EQ(Object.AnalyzeScript("RenderObj SetBillboardingEnable true"), S_OK);
  EXPECT_TRUE(Object.IsBillboardingEnable());
  EXPECT_EQ(Object.AnalyzeScript("RenderObj SetApproachCameraDistance 2.5"), S_OK);
  EXPECT_FLOAT_EQ(Object.GetApproachCameraDistance(), 2.5f);
  // The DirectState group reaches the object's state block, where 27 turns alpha blending on.
  EXPECT_EQ(Object.AnalyzeScript("DirectState SetRenderState 27 1"), S_OK);
  EXPECT_TRUE(Object.IsAlphaBlend());
}

TEST_F(RenderingObjectTest, AScriptThatCannotRunFailsAndChangesNothing) {
  LightProbeObject Null;
  // A null script fails and its argument is named in the report.
  EXPECT_EQ(Null.AnalyzeScript(nullptr), E_FAIL);
  EXPECT_TRUE(Reported("szScript"));
  // An over-long text is reported too.
  const std::string strLong(5000, 'x');
  const char* const Scripts[] = {
      "",
      "Teapot SetShow 1",
      "RenderObj",
      "RenderObj Fly 1",
      "RenderObj SetShow",
      "renderobj SetShow 1",
      "RenderNode",
      "RenderNode movex 1",
      "RenderNode MoveX",
      "RenderNode SetPosition 1 2",
      "RenderNode SetScale",
      "DirectState SetRenderState 27",
    strLong.c_str(),
  };
  // Each script fails with the same report prefix and changes nothing: even SetPosition with two
  // of its three numbers leaves the position at (1, 2, 3).
  for (const char* szScript : Scripts) {
    SCOPED_TRACE(szScript);
    TestSupport::ReportLog Log;
    LightProbeObject Object;
    Object.SetPosition(1, 2, 3);
    EXPECT_EQ(Object.AnalyzeScript(szScript), E_FAIL);
    EXPECT_THAT(Log.Text(), HasSubstr("XC_RenderingObject::AnalyzeScript ERROR , szScript = "));
    EXPECT_TRUE(NearVector(Object.GetLocalPosition(), D3DXVECTOR3(1, 2, 3)));
    EXPECT_TRUE(NearVector(Object.GetLocalScale(), D3DXVECTOR3(1, 1, 1)));
    EXPECT_FALSE(Object.IsShow());
    EXPECT_FALSE(Object.IsAlphaBlend());
  }
}

TEST_F(RenderingObjectTest, RenderPutsUpTheLightsTheStateBlockAndTheEffectAroundDrawing) {
  XC_LightMan LightMan;
  // The environment's world light manager is the one made active while drawing.
  m_Scene.m_Environment.SetWorldLightMan(&LightMan);
  LightProbeObject Object(&m_Device);
  Object.SetEnvironmentOfRender(&m_Scene.m_Environment);
  Object.GetSetDirectStateObj()->SetRenderState(D3DRS_LIGHTING, TRUE);
  Object.GetSetDirectStateObj()->SetRenderState(D3DRS_ALPHAREF, 10);
  XC_Effect* pEffect = new XC_Effect;
  pEffect->SetRenderState(D3DRS_ALPHAREF, 20);
  Object.SetEffect(pEffect);
  // As the application starts the device.
  g_pDirectState->SetDeviceRenderState(D3DRS_LIGHTING, FALSE);
  g_pDirectState->SetDeviceRenderState(D3DRS_ALPHAREF, 1);

  // Render begins the object's block (lighting on, alpha reference 10) and then the effect over it
  // (alpha reference 20), calls Draw, and afterwards the device has its own values back.
  Object.Render();

  EXPECT_EQ(Object.dwLightingWhileDrawing, TRUE);
  EXPECT_EQ(Object.dwAlphaRefWhileDrawing, 20u) << "the effect is begun over the block";
  EXPECT_EQ(Object.pLightManWhileDrawing, &LightMan);
  EXPECT_EQ(DeviceRenderState(D3DRS_LIGHTING), FALSE) << "the block is ended after drawing";
  EXPECT_EQ(DeviceRenderState(D3DRS_ALPHAREF), 1u);
  // The effect is detached before it is deleted, so the object holds no pointer to freed memory.
  Object.SetEffect(nullptr);
  delete pEffect;
}

TEST_F(RenderingObjectTest, AnObjectBlendsWhenItsEffectOrItsOwnBlockSaysSo) {
  XC_SetDirectState Beneath;
  Beneath.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  // A block already begun beneath the object turns blending on; it must not count as the object's
  // own.
  Beneath.Begin();
  struct XS_Case {
    const char* szName;
    int nBlock;   // -1: the object's block does not set it
    int nEffect;  // -1: no effect; -2: an effect that does not set it
    BOOL bExpected;
  };
  // Blending is on when the effect or the object's own block turns it on: an effect's off does not
  // override a block's on, and an effect that says nothing adds nothing.
  for (const XS_Case& Case : {XS_Case{"not set, though a block beneath sets it", -1, -1, FALSE},
                              XS_Case{"set off", 0, -1, FALSE}, XS_Case{"set on", 1, -1, TRUE},
                              XS_Case{"effect on over a block off", 0, 1, TRUE},
                              XS_Case{"effect off leaves the block's on", 1, 0, TRUE},
                              XS_Case{"effect silent", -1, -2, FALSE}}) {
    SCOPED_TRACE(Case.szName);
    LightProbeObject Object(&m_Device);
    XC_Effect Effect;
    if (Case.nBlock >= 0)
      Object.GetSetDirectStateObj()->SetRenderState(D3DRS_ALPHABLENDENABLE, static_cast<DWORD>(Case.nBlock));
    if (Case.nEffect >= 0) Effect.SetRenderState(D3DRS_ALPHABLENDENABLE, static_cast<DWORD>(Case.nEffect));
    if (Case.nEffect != -1) Object.SetEffect(&Effect);
    EXPECT_EQ(Object.IsAlphaBlend(), Case.bExpected);
    // Effect is declared after Object and is destroyed first at the end of each pass, so it is
    // detached before then.
    Object.SetEffect(nullptr);
  }
  Beneath.End();
}

class RenderingObjectEffectTest : public RenderingObjectTest {
protected:
  void SetUp() override {
    RenderingObjectTest::SetUp();
    // The effect manager reads from the temporary folder through a directory wrapper.
    m_pWrapper.reset(Com_CreateDirectoryWrapper(m_Folder.Path().c_str()));
    m_Manager.Init(m_pWrapper.get());
    g_pEffectManager = &m_Manager;
    // A state file that sets D3DRS_ALPHABLENDENABLE (27) to 1.
    TestSupport::WriteFile(m_Folder / "blend.txt", "[SetRenderState]\r\n{\r\n\ts = 27 , 1\r\n}\r\n");
  }
  void TearDown() override {
    g_pEffectManager = nullptr;
    EXPECT_EQ(m_Manager.GetResourceCount(), 0u) << "every object gave its effect back";
    m_Manager.Fini();
    RenderingObjectTest::TearDown();
  }

  TestSupport::TempFolder m_Folder;
  std::unique_ptr<IFileWrapper> m_pWrapper;
  XC_EffectManager m_Manager;
};

TEST_F(RenderingObjectEffectTest, EffectsAreLoadedByNameAndHeldByReference) {
  auto pObject = Load({{"Effect", "blend.txt"}});
  XC_Effect* pEffect = nullptr;
  ASSERT_EQ(pObject->GetEffect(&pEffect), S_OK);
  EXPECT_EQ(pEffect->GetRef(), 1u) << "the look-up's own reference is given back";
  EXPECT_TRUE(pObject->IsAlphaBlend());

  EXPECT_EQ(pObject->AnalyzeDataFromNode(MakeNode({{"Effect", "<none>"}}).get()), S_OK);
  EXPECT_EQ(pObject->GetEffect(&pEffect), E_FAIL) << "a placeholder clears the effect";

  // Effect names are looked up without regard to case.
  EXPECT_EQ(pObject->SetEffectByName("BLEND.TXT"), S_OK);
  EXPECT_EQ(pObject->GetEffect(&pEffect), S_OK);
  EXPECT_EQ(pObject->SetEffectByName(nullptr), E_FAIL);
  EXPECT_TRUE(Reported("szEffectName"));

  auto pMissing = Load({{"Effect", "nosuch.txt"}});
  // A missing file is reported and leaves the object without an effect.
  EXPECT_TRUE(Reported("Load Error , EffectObj nosuch.txt "));
  EXPECT_EQ(pMissing->GetEffect(&pEffect), E_FAIL);
}

TEST_F(RenderingObjectEffectTest, ACopyTakesEverySetting) {
  auto pSource = Load({{"Name", "source"}, {"RenderQueue", "Menu"}, {"CoordinateSystem", "Screen"},
                       {"rgbaColor", "1 , 2 , 3 , 4"}, {"bUseBillboarding", "true"}, {"BillboardingLockAxis", "Z"},
                       {"fApproachCameraDistance", "3"}, {"fRanderSortDalta", "2"}, {"Effect", "blend.txt"},
                       {"xyzExtraPosition", "1 , 0 , 0"}});
  // Set again after loading: with a lock axis the loaded object has billboarding off, and the copy
  // is checked for it on.
  pSource->SetBillboardingEnable(TRUE);
  pSource->SetPosition(4, 5, 6);
  pSource->SetRenderable(TRUE);
  pSource->SetShow(TRUE);
  XC_RenderNode Parent;
  pSource->SetParent(&Parent);

  LightProbeObject Copy;
  ASSERT_EQ(Copy.CopyRenderingObject(pSource.get()), S_OK);
  EXPECT_STREQ(Copy.GetName(), "source");
  EXPECT_EQ(Copy.GetEnvironmentOfRender(), &m_Scene.m_Environment);
  EXPECT_EQ(Copy.GetCoordinateSystem(), CS_Screen);
  // Menu is group 70.
  EXPECT_EQ(Copy.GetRenderQueueGroup(), 70u);
  EXPECT_TRUE(Copy.IsShow());
  // rgbaColor 1, 2, 3, 4 is stored as ARGB.
  EXPECT_EQ(Copy.GetColor(), 0x04010203u);
  EXPECT_TRUE(Copy.IsBillboardingEnable());
  ASSERT_NE(Copy.GetBillboardingLockAxis(), nullptr);
  EXPECT_NE(Copy.GetBillboardingLockAxis(), pSource->GetBillboardingLockAxis()) << "a copy of the record";
  ASSERT_NE(Copy.GetExtraMatrix(), nullptr);
  EXPECT_TRUE(NearMatrix(*Copy.GetExtraMatrix(), *pSource->GetExtraMatrix()));
  EXPECT_FLOAT_EQ(Copy.GetApproachCameraDistance(), 3.0f);
  // The loaded 2 was already squared to 4; the copy takes the stored value and does not square it
  // again.
  EXPECT_FLOAT_EQ(Copy.GetRanderSortDalta(), 4.0f);
  EXPECT_TRUE(Copy.IsAlphaBlend()) << "the effect came along";
  EXPECT_TRUE(NearVector(Copy.GetLocalPosition(), D3DXVECTOR3(4, 5, 6)));
  EXPECT_EQ(Copy.GetParent(), &Parent);
  // A null source fails.
  EXPECT_EQ(Copy.CopyRenderingObject(nullptr), E_FAIL);
  // Parent is destroyed before pSource, so both children are detached from it first.
  pSource->SetParent(nullptr);
  Copy.SetParent(nullptr);
}

TEST_F(RenderingObjectTest, TheBaseCannotBeCloned) {
  LightProbeObject Object;
  EXPECT_EQ(Object.Clone(), nullptr);
  EXPECT_TRUE(Reported("不能複製出此物件"));
}

TEST_F(RenderingObjectTest, BadDescriptionsAreReportedAndLoadingGoesOn) {
  LightProbeObject Object;
  EXPECT_EQ(Object.AnalyzeDataFromNode(nullptr), E_FAIL);
  EXPECT_TRUE(Reported("pTNode"));

  const std::string strLongName(4000, 'N');
  // Loading goes on past each bad leaf: an unknown key is ignored, a 4000-character name is kept
  // whole, an unknown layer is reported with its text and leaves group 30, and unreadable numbers
  // leave the colour white and the approach at 0.
  auto pObject = Load({{"Teapot", "1"},
                       {"Name", strLongName},
                       {"RenderQueue", std::string(4000, 'L')},
                       {"rgbaColor", "red"},
                       {"fApproachCameraDistance", "far"},
                       {"xyzExtraRotation", "a , b , c"}});
  EXPECT_EQ(pObject->GetName(), strLongName);
  EXPECT_EQ(pObject->GetRenderQueueGroup(), 30u);
  EXPECT_TRUE(Reported("無法辨識圖層 LLLL"));
  EXPECT_EQ(pObject->GetColor(), 0xFFFFFFFFu) << "an unreadable colour keeps the default";
  EXPECT_EQ(pObject->GetApproachCameraDistance(), 0.0f);
}

}  // namespace
