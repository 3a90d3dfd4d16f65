/*
 * Tests XC_CameraMan, a camera that keeps a current and a target placement (look-at point,
 * distance, yaw, pitch) and eases the current one toward the target on each Update. The cases
 * cover placing at once, easing by elapsed time, angle wrapping, clamping, eye and look-at locks,
 * node following, pick rays, matrices sent to the device, and frustum tests. Helpers place cameras
 * as the application does, project world points to 800 x 600 pixels and run frames until a camera
 * rests. The fixture captures logged reports and resets static node and device state after each
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

namespace {

::testing::AssertionResult VecNear(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected, float fTolerance = 1e-3f) {
  // Each component must differ by strictly less than the tolerance. On failure the message prints
  // both vectors.
  if (std::fabs(actual.x - expected.x) < fTolerance && std::fabs(actual.y - expected.y) < fTolerance &&
      std::fabs(actual.z - expected.z) < fTolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The cameras as the application places them.
void PlaceWorldCamera(XC_CameraMan* pCamera) {
  // A perspective camera for 800 x 600 with near plane 1 and far plane 1000. It looks at the
  // origin from 27 units away, with yaw -pi/4 and pitch pi/6.
  pCamera->SetPerspectiveProjection(0.2617994f, 800, 600, 1.0f, 1000.0f);
  pCamera->SetCamera(0, 0, 0, 27.0f, -0.7853982f, 0.5235988f);
}

void PlaceScreenCamera(XC_CameraMan* pCamera) {
  // An orthographic camera at one unit per pixel. The look-at point sits half a unit off the
  // origin, which shifts the volume to x -399.5 .. 400.5 and y -300.5 .. 299.5. The eye is 500
  // back, so the near and far planes fall at z -499 and 500.
  pCamera->SetOrthoProjection(800, 600, 1.0f, 1000.0f);
  pCamera->SetCamera(0.5f, -0.5f, 0, 500.0f, 0, 0);
}

// Where a world point lands on the 800 x 600 screen, pixels from the top left.
D3DXVECTOR3 ToScreen(XC_CameraMan* pCamera, const D3DXVECTOR3& vPoint) {
  D3DXMATRIX matViewProjection;
  // D3DX uses row vectors, so view times projection maps world space to clip space.
  D3DXMatrixMultiply(&matViewProjection, pCamera->GetViewMatrix(), pCamera->GetProjectionMatrix());
  D3DXVECTOR3 vClip;
  // TransformCoord divides by w, giving normalized device coordinates in -1 .. 1.
  D3DXVec3TransformCoord(&vClip, &vPoint, &matViewProjection);
  // Maps x from -1..1 to 0..800 and flips y so that +1 is the top row. For example, clip (0, 0)
  // lands at pixel (400, 300) and (-1, 1) at (0, 0); z is kept as depth.
  return D3DXVECTOR3((vClip.x + 1.0f) * 400.0f, (1.0f - vClip.y) * 300.0f, vClip.z);
}

// Runs frames of the given length until the camera rests; gives the number of frames.
int SettleCamera(XC_CameraMan* pCamera, float fElapsedTime) {
  int nFrames = 0;
  // The do-while always runs at least one Update, because a freshly set camera reports moving
  // until it is updated.
  do {
    pCamera->Update(fElapsedTime);
    ++nFrames;
  } while (pCamera->IsMoving() && nFrames < 1000);
  return nFrames;
}

class CameraManTest : public testing::Test {
protected:
  // Dirty nodes and the device transform function are static state. Flushing and clearing them
  // keeps one test's nodes and callback from reaching the next test.
  void TearDown() override {
    XC_RenderNode::UpdateDirtyNodes();
    XC_CameraMan::SetDeviceTransformFunction(nullptr);
  }
  std::string Log() const { return m_ReportLog.Text(); }

  // Collects reports logged during the test so that Log() can search them.
  TestSupport::ReportLog m_ReportLog;
};

}  // namespace

TEST_F(CameraManTest, SetCameraPlacesAtOnce) {
  XC_CameraMan camera;
  PlaceWorldCamera(&camera);
  const XS_CameraData& current = *camera.GetCurrentCameraData();
  // Yaw -pi/4 looks from +x, -z; pitch pi/6 raises the eye by half the distance.
  const float fLevel = 27.0f * std::cos(0.5235988f) * std::sqrt(0.5f);
  // Worked numbers: the level part of the distance is 27 cos(pi/6) ≈ 23.38, split evenly over x
  // and -z as ≈ 16.53 each. The height is 27 sin(pi/6) = 13.5.
  EXPECT_TRUE(VecNear(current.vEye, D3DXVECTOR3(fLevel, 13.5f, -fLevel)));
  D3DXVECTOR3 vLookAtInView;
  // In view space the look-at point must sit straight ahead on +z at the full distance.
  D3DXVec3TransformCoord(&vLookAtInView, &current.vLookAt, camera.GetViewMatrix());
  EXPECT_TRUE(VecNear(vLookAtInView, D3DXVECTOR3(0, 0, 27)));
  const D3DXVECTOR3 vForward = current.vLookAt - current.vEye;
  // The up vector must be perpendicular to the line of sight.
  EXPECT_NEAR(D3DXVec3Dot(&current.vUp, &vForward), 0.0f, 1e-3f);

  // The camera node mirrors the look-at point and the angles.
  XC_RenderNode* pNode = camera.GetCameraRenderNode();
  EXPECT_TRUE(VecNear(pNode->GetLocalPosition(), current.vLookAt));
  // The rotation is stored as (pitch, yaw, roll) in x, y, z.
  EXPECT_TRUE(VecNear(pNode->GetLocalRotation(), D3DXVECTOR3(0.5235988f, -0.7853982f, 0)));

  // The billboard matrix undoes the view's rotation.
  D3DXMATRIX matProduct;
  // If the billboard matrix undoes the view's rotation, the product's 3 x 3 part is the identity.
  // Only the diagonal and upper off-diagonal terms are checked.
  D3DXMatrixMultiply(&matProduct, camera.GetBillboardMatrix(), camera.GetViewMatrix());
  EXPECT_TRUE(VecNear(D3DXVECTOR3(matProduct._11, matProduct._22, matProduct._33), D3DXVECTOR3(1, 1, 1)));
  EXPECT_TRUE(VecNear(D3DXVECTOR3(matProduct._12, matProduct._13, matProduct._23), D3DXVECTOR3(0, 0, 0)));

  EXPECT_TRUE(camera.IsMoving());  // set, not yet updated
  camera.Update(0.02f);
  EXPECT_FALSE(camera.IsMoving());
}

TEST_F(CameraManTest, EasesByElapsedTime) {
  struct Case {
    float fElapsedTime;
    BOOL bSmooth;
    float fCovered;  // share of the way covered in one update
  } cases[] = {
      {1.0f, 1, 1.0f - std::pow(0.7f, 5.0f)},  // about 83 %
      {0.04f, 1, 1.0f - std::pow(0.7f, 0.2f)},
      {0.0f, 1, 0.0f},
      {0.04f, 0, 1.0f},
  };
  // The shares fit a remaining gap that shrinks by 0.7 for every 0.2 s. So 1 s covers 1 - 0.7^5 ≈
  // 0.832 and 0.04 s covers 1 - 0.7^0.2 ≈ 0.069; zero time covers nothing, and with smoothing off
  // one update covers it all.
  for (const Case& c : cases) {
    XC_CameraMan camera;
    PlaceWorldCamera(&camera);
    camera.SetSmoothMoveEnable(c.bSmooth);
    camera.SetSmoothRotateEnable(c.bSmooth);
    const D3DXVECTOR3 vShift(10, 0, -20);
    // Look-at, distance and pitch all change from one placement, so each eased value is its start
    // plus the covered share of its change. For example, the distance after 1 s is 27 + 10 × 0.832
    // ≈ 35.32.
    camera.MoveTargetLookAt(&vShift);
    camera.AddTargetDistance(10);
    camera.AddTargetPitch(0.2f);
    camera.Update(c.fElapsedTime);
    const XS_CameraData& current = *camera.GetCurrentCameraData();
    EXPECT_TRUE(VecNear(current.vLookAt, vShift * c.fCovered)) << c.fElapsedTime;
    EXPECT_NEAR(current.fDistance, 27.0f + 10.0f * c.fCovered, 1e-3f) << c.fElapsedTime;
    EXPECT_NEAR(current.fPitch, 0.5235988f + 0.2f * c.fCovered, 1e-4f) << c.fElapsedTime;
    // The eye follows from the eased values.
    D3DXVECTOR3 vLookAtInView;
    D3DXVec3TransformCoord(&vLookAtInView, &current.vLookAt, camera.GetViewMatrix());
    EXPECT_TRUE(VecNear(vLookAtInView, D3DXVECTOR3(0, 0, current.fDistance))) << c.fElapsedTime;
    // Moved this frame; a camera that arrived rests after the next one.
    EXPECT_TRUE(camera.IsMoving());
    // A second update rests the camera only if the first one already arrived (covered share 1).
    // Otherwise it is still easing.
    camera.Update(c.fElapsedTime);
    EXPECT_EQ(camera.IsMoving(), c.fCovered < 1.0f) << c.fElapsedTime;
  }
}

TEST_F(CameraManTest, OwnEasingParameters) {
  XC_CameraMan camera;
  PlaceWorldCamera(&camera);
  // With these parameters one second covers half the turn, where the cases above cover about 83 %.
  camera.SetSmoothRotatePar1(0.5f);
  camera.SetSmoothRotatePar2(1.0f);
  EXPECT_EQ(camera.GetSmoothRotatePar1(), 0.5f);
  camera.SetTargetYaw(0.5f);  // from -pi/4, wrapped to 7pi/4: the short way is forward by about 1.285
  camera.Update(1.0f);
  // The start yaw -pi/4 is held wrapped as 2pi - pi/4 ≈ 5.498. The short way to 0.5 is forward by
  // ≈ 1.285, and half of that gives ≈ 6.141.
  const float fStart = 2.0f * D3DX_PI - 0.7853982f;
  EXPECT_NEAR(camera.GetCurrentCameraData()->fYaw, fStart + (0.5f + 0.7853982f) * 0.5f, 1e-4f);
}

TEST_F(CameraManTest, AnglesWrapAndTurnTheShortWay) {
  struct Case {
    float fFrom, fTo, fTurn;
  } cases[] = {
      {6.2f, 0.1f, 0.1f + 2.0f * D3DX_PI - 6.2f},   // forward through 2pi, about 0.18
      {0.1f, 6.2f, -(0.1f + 2.0f * D3DX_PI - 6.2f)},  // back through 0
      {1.0f, 2.0f, 1.0f},
  };
  // The share covered by one 1 s update under the default easing.
  const float fCovered = 1.0f - std::pow(0.7f, 5.0f);
  for (const Case& c : cases) {
    XC_CameraMan camera;
    PlaceWorldCamera(&camera);
    camera.SetCurrentYaw(c.fFrom);
    camera.SetTargetYaw(c.fTo);
    camera.Update(1.0f);
    // Mid-turn the yaw is not wrapped: for 6.2 to 0.1 the turn is ≈ 0.183, and the expected yaw ≈
    // 6.352 lies past 2pi. Once settled, the yaw is expected back near 0.1.
    EXPECT_NEAR(camera.GetCurrentCameraData()->fYaw, c.fFrom + c.fTurn * fCovered, 1e-4f) << c.fFrom;
    EXPECT_LT(SettleCamera(&camera, 1.0f), 10) << c.fFrom;
    EXPECT_NEAR(camera.GetCurrentCameraData()->fYaw, c.fTo, 2e-3f) << c.fFrom;
  }
  // Resting exactly on the seam: 0 and 2pi are the same heading.
  XC_CameraMan camera;
  PlaceWorldCamera(&camera);
  camera.SetCurrentYaw(0.0f);
  // Settling in under 10 frames of 0.04 s fails if the camera eases through a whole turn instead
  // of treating the two values as already equal.
  camera.SetTargetYaw(2.0f * D3DX_PI);
  EXPECT_LT(SettleCamera(&camera, 0.04f), 10);
}

TEST_F(CameraManTest, RestingCameraIgnoresFramesUntilSomethingIsSet) {
  XC_CameraMan camera;
  PlaceWorldCamera(&camera);
  // After its first update the placed camera rests.
  camera.Update(0.04f);
  ASSERT_FALSE(camera.IsMoving());
  const D3DXMATRIX matView = *camera.GetViewMatrix();
  // Writing the current data directly raises no change, so the next Update is skipped and the view
  // matrix stays identical.
  camera.GetCurrentCameraData()->fYaw = 1.0f;  // behind the camera's back: not a setter
  camera.Update(0.04f);
  EXPECT_EQ(*camera.GetViewMatrix(), matView);
  EXPECT_FALSE(camera.IsMoving());

  // Set by hand to where the target already is: the view still moves there, and the camera rests.
  camera.SetCurrentYaw(1.2f);
  camera.SetTargetYaw(1.2f);
  camera.Update(0.04f);
  EXPECT_FALSE(camera.IsMoving());
  XC_CameraMan expected;
  PlaceWorldCamera(&expected);
  expected.SetTargetYaw(1.2f);
  // JumpToTarget gives the reference eye position for yaw 1.2 without easing.
  expected.JumpToTarget();
  EXPECT_TRUE(VecNear(camera.GetCurrentCameraData()->vEye, expected.GetCurrentCameraData()->vEye));
}

TEST_F(CameraManTest, ClampsDistanceAndWrapsYaw) {
  struct Case {
    float fDistance, fClamped;
  } cases[] = {{5000.0f, 1000.0f}, {0.01f, 0.1f}, {500.0f, 500.0f}};
  for (const Case& c : cases) {
    XC_CameraMan camera;
    PlaceWorldCamera(&camera);
    // By the time of the Update, the target distance is clamped to 0.1 .. 1000 and the yaw is
    // wrapped into 0 .. 2pi. For example, -0.5 becomes ≈ 5.783.
    camera.SetTargetDistance(c.fDistance);
    camera.SetTargetYaw(-0.5f);
    camera.Update(0.04f);
    EXPECT_FLOAT_EQ(camera.GetTargetCameraData()->fDistance, c.fClamped);
    EXPECT_NEAR(camera.GetTargetCameraData()->fYaw, 2.0f * D3DX_PI - 0.5f, 1e-5f);
  }
}

TEST_F(CameraManTest, JumpToTargetKeepsTheCurrentType) {
  XC_CameraMan camera;
  PlaceWorldCamera(&camera);
  // Eye lock makes the target an eye-and-look-at placement. JumpToTarget must still keep the
  // current placement's look-at type while taking over the look-at point and distance.
  camera.SetEyeLock(true);
  const D3DXVECTOR3 vLookAt(3, 0, 0);
  camera.SetTargetLookAt(&vLookAt);
  camera.SetTargetDistance(40);
  camera.JumpToTarget();
  EXPECT_EQ(camera.GetCurrentCameraData()->m_eFixedCameraDataType, FCT_UseLookAt);
  EXPECT_TRUE(VecNear(camera.GetCurrentCameraData()->vLookAt, vLookAt));
  EXPECT_FLOAT_EQ(camera.GetCurrentCameraData()->fDistance, 40);
}

TEST_F(CameraManTest, PlacementRecordsGiveLookAtDistanceYawAndPitchOnly) {
  XC_CameraMan camera;
  PlaceWorldCamera(&camera);
  XS_CameraData data;
  // Every field gets a distinctive value to show what the setters take. Look-at, distance, yaw and
  // pitch are copied; roll comes out 0, the type FCT_UseLookAt, and the eye is recomputed.
  data.m_eFixedCameraDataType = FCT_UseEyeAndLookAt;
  data.vLookAt = D3DXVECTOR3(1, 2, 3);
  data.vEye = D3DXVECTOR3(9, 9, 9);
  data.fDistance = 50;
  data.fYaw = 1;
  data.fPitch = 0.2f;
  data.fRoll = 0.7f;
  camera.SetTargetCameraData(&data);
  camera.SetCurrentCameraData(&data);
  for (const XS_CameraData* pPlacement : {camera.GetTargetCameraData(), camera.GetCurrentCameraData()}) {
    EXPECT_TRUE(VecNear(pPlacement->vLookAt, data.vLookAt));
    EXPECT_EQ(pPlacement->fDistance, 50);
    EXPECT_EQ(pPlacement->fYaw, 1);
    EXPECT_EQ(pPlacement->fPitch, 0.2f);
    EXPECT_EQ(pPlacement->fRoll, 0);
    EXPECT_EQ(pPlacement->m_eFixedCameraDataType, FCT_UseLookAt);
    EXPECT_FALSE(VecNear(pPlacement->vEye, data.vEye));
  }
  // A null placement is reported in the log as a failed check on pData.
  camera.SetTargetCameraData(nullptr);
  EXPECT_NE(Log().find("( pData ) failed"), std::string::npos);
}

TEST_F(CameraManTest, EyeLockSwingsAboutTheEye) {
  XC_CameraMan camera;
  PlaceWorldCamera(&camera);
  camera.Update(0.04f);
  // The eye position after the first update, taken before locking.
  const D3DXVECTOR3 vEye = camera.GetCurrentCameraData()->vEye;
  camera.SetEyeLock(true);
  EXPECT_EQ(camera.GetEyeMode(), CCM_Locked);
  EXPECT_EQ(camera.GetTargetCameraData()->m_eFixedCameraDataType, FCT_UseEyeAndLookAt);
  // With smoothing off, each change is reached in one update.
  camera.SetSmoothMoveEnable(0);
  camera.SetSmoothRotateEnable(0);
  const D3DXVECTOR3 vShift(-8, 0, 0);
  camera.MoveTargetLookAt(&vShift);
  SettleCamera(&camera, 0.04f);
  const XS_CameraData& current = *camera.GetCurrentCameraData();
  EXPECT_TRUE(VecNear(current.vLookAt, vShift));
  // With the eye held, shifting the look-at point 8 units leaves the eye in place. The distance
  // becomes the new eye-to-look-at length.
  EXPECT_TRUE(VecNear(current.vEye, vEye, 1e-2f));
  const D3DXVECTOR3 vReach = vEye - vShift;
  EXPECT_NEAR(current.fDistance, D3DXVec3Length(&vReach), 1e-2f);

  camera.SetEyeLock(false);
  EXPECT_EQ(camera.GetEyeMode(), CCM_Free);
  EXPECT_EQ(camera.GetTargetCameraData()->m_eFixedCameraDataType, FCT_UseLookAt);
  // Unlocked, the same shift keeps distance and angles and carries the eye along by the shift.
  camera.MoveTargetLookAt(&vShift);
  SettleCamera(&camera, 0.04f);
  EXPECT_TRUE(VecNear(camera.GetCurrentCameraData()->vEye, vEye + vShift, 1e-2f));  // the eye goes along
}

TEST_F(CameraManTest, LookAtLockHoldsThePoint) {
  XC_CameraMan camera;
  PlaceWorldCamera(&camera);
  // Under the look-at lock a new target look-at is ignored. The target stays at the origin and the
  // camera does not move.
  camera.SetLookAtLock(true);
  const D3DXVECTOR3 vElsewhere(9, 9, 9);
  camera.SetTargetLookAt(&vElsewhere);
  camera.Update(0.04f);
  EXPECT_TRUE(VecNear(camera.GetTargetCameraData()->vLookAt, D3DXVECTOR3(0, 0, 0)));
  EXPECT_FALSE(camera.IsMoving());
  // Clearing a follow node when none is followed leaves the lock mode as it was.
  camera.SetLookAtFollow(nullptr);  // not following: the lock stays
  EXPECT_EQ(camera.GetLookAtMode(), CCM_Locked);
  camera.SetLookAtLock(false);
  EXPECT_EQ(camera.GetLookAtMode(), CCM_Free);
}

TEST_F(CameraManTest, FollowsNodesEveryFrame) {
  XC_CameraMan camera;
  PlaceWorldCamera(&camera);
  camera.SetSmoothMoveEnable(0);
  camera.SetSmoothRotateEnable(0);
  XC_RenderNode target;
  target.SetPosition(5, 0, 0);
  // Following attaches one child node to the followed node, which shows in its child count.
  camera.SetLookAtFollow(&target);
  EXPECT_EQ(camera.GetLookAtMode(), CCM_Follow);
  EXPECT_EQ(target.GetChildCount(), 1u);
  camera.Update(0.04f);
  EXPECT_TRUE(VecNear(camera.GetCurrentCameraData()->vLookAt, D3DXVECTOR3(5, 0, 0)));
  // The camera keeps tracking the node on every Update, even while at rest.
  camera.Update(0.04f);  // resting, yet still watching the node
  target.SetPosition(7, 1, 0);
  // Dirty nodes are updated before the camera's next Update, so the moved position is what the
  // camera reads.
  XC_RenderNode::UpdateDirtyNodes();
  camera.Update(0.04f);
  EXPECT_TRUE(VecNear(camera.GetCurrentCameraData()->vLookAt, D3DXVECTOR3(7, 1, 0)));

  XC_RenderNode eyeHolder;
  eyeHolder.SetPosition(7, 11, -10);
  // Following an eye node switches the target to the eye-and-look-at type.
  camera.SetEyeFollow(&eyeHolder);
  EXPECT_EQ(camera.GetTargetCameraData()->m_eFixedCameraDataType, FCT_UseEyeAndLookAt);
  SettleCamera(&camera, 0.04f);
  EXPECT_TRUE(VecNear(camera.GetCurrentCameraData()->vEye, D3DXVECTOR3(7, 11, -10), 1e-2f));

  camera.SetEyeFollow(nullptr);
  camera.SetLookAtFollow(nullptr);
  EXPECT_EQ(camera.GetEyeMode(), CCM_Free);
  EXPECT_EQ(camera.GetLookAtMode(), CCM_Free);
  EXPECT_EQ(camera.GetTargetCameraData()->m_eFixedCameraDataType, FCT_UseLookAt);
  // Clearing each follow detaches the camera's child from both nodes.
  EXPECT_EQ(target.GetChildCount(), 0u);
  EXPECT_EQ(eyeHolder.GetChildCount(), 0u);
}

TEST_F(CameraManTest, FollowedNodeAndCameraMayGoInEitherOrder) {
  auto pCamera = std::make_unique<XC_CameraMan>();
  PlaceWorldCamera(pCamera.get());
  {
    // The followed node dies while the camera still follows it, and the later Update must cope.
    // Destroying the camera first must detach it from the node it follows.
    XC_RenderNode shortLived;
    pCamera->SetLookAtFollow(&shortLived);
  }
  pCamera->Update(0.04f);
  XC_RenderNode longLived;
  pCamera->SetEyeFollow(&longLived);
  pCamera.reset();
  EXPECT_EQ(longLived.GetChildCount(), 0u);
}

TEST_F(CameraManTest, PickRaysThroughCentreAndCorners) {
  XC_CameraMan screen;
  PlaceScreenCamera(&screen);
  struct Case {
    float fX, fY;
    D3DXVECTOR3 vOrigin;
  } screenCases[] = {{400, 300, D3DXVECTOR3(0, 0, -1000)},
                     {0, 0, D3DXVECTOR3(-400, 300, -1000)},
                     {800, 600, D3DXVECTOR3(400, -300, -1000)}};
  // Orthographic rays all point along +z from z -1000. Pixel (0, 0) maps to x -400, y 300, so x
  // grows to the right and y grows upward.
  for (const Case& c : screenCases) {
    D3DXVECTOR3 vOrigin, vDirection;
    screen.GetPickRay(c.fX, c.fY, &vOrigin, &vDirection);
    EXPECT_TRUE(VecNear(vOrigin, c.vOrigin)) << c.fX;
    EXPECT_TRUE(VecNear(vDirection, D3DXVECTOR3(0, 0, 1))) << c.fX;
  }

  XC_CameraMan world;
  PlaceWorldCamera(&world);
  D3DXVECTOR3 vOrigin, vDirection;
  world.GetPickRay(400, 300, &vOrigin, &vDirection);
  const XS_CameraData& current = *world.GetCurrentCameraData();
  D3DXVECTOR3 vToLookAt = current.vLookAt - current.vEye;
  D3DXVec3Normalize(&vToLookAt, &vToLookAt);
  // Through the centre pixel, the perspective ray starts at the eye and runs toward the look-at
  // point.
  EXPECT_TRUE(VecNear(vOrigin, current.vEye));
  EXPECT_TRUE(VecNear(vDirection, vToLookAt));
  // Any point along a corner's ray is drawn on that corner.
  for (const D3DXVECTOR3& vPixel : {D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(800, 600, 0), D3DXVECTOR3(800, 0, 0)}) {
    world.GetPickRay(vPixel.x, vPixel.y, &vOrigin, &vDirection);
    EXPECT_NEAR(D3DXVec3Length(&vDirection), 1.0f, 1e-5f);
    // A point 60 units along a corner ray, projected back with ToScreen, must land within 0.05
    // pixel of that corner.
    const D3DXVECTOR3 vOnScreen = ToScreen(&world, vOrigin + vDirection * 60.0f);
    EXPECT_TRUE(VecNear(D3DXVECTOR3(vOnScreen.x, vOnScreen.y, 0), vPixel, 0.05f)) << vPixel.x << "," << vPixel.y;
  }

  // Without a projection nothing is written.
  XC_CameraMan unprojected;
  D3DXVECTOR3 vUntouched(1, 2, 3), vAlsoUntouched(4, 5, 6);
  // A camera with no projection set leaves both outputs as they were.
  unprojected.GetPickRay(10, 10, &vUntouched, &vAlsoUntouched);
  EXPECT_TRUE(VecNear(vUntouched, D3DXVECTOR3(1, 2, 3)));
  EXPECT_TRUE(VecNear(vAlsoUntouched, D3DXVECTOR3(4, 5, 6)));
}

TEST_F(CameraManTest, MatricesReachTheDeviceOnlyWhenNeeded) {
  std::vector<std::pair<D3DXMATRIX, D3DXMATRIX>> sent;
  // The callback records every projection and view pair sent to the device.
  XC_CameraMan::SetDeviceTransformFunction([&](const D3DMATRIX* pProjection, const D3DMATRIX* pView) {
    sent.emplace_back(*pProjection, *pView);
  });
  auto pWorld = std::make_unique<XC_CameraMan>();
  XC_CameraMan screen;
  PlaceWorldCamera(pWorld.get());
  PlaceScreenCamera(&screen);
  // Two calls send once, because the second call finds this camera already active with unchanged
  // matrices.
  pWorld->SetTransformToDevice();
  pWorld->SetTransformToDevice();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, *pWorld->GetProjectionMatrix());
  EXPECT_EQ(sent[0].second, *pWorld->GetViewMatrix());
  EXPECT_EQ(XC_CameraMan::GetActiveCameraMan(), pWorld.get());

  screen.SetTransformToDevice();
  // Switching cameras sends again each time: the count is 2 after the screen camera and 3 after
  // the world camera.
  pWorld->SetTransformToDevice();  // the device holds the other camera's now
  EXPECT_EQ(sent.size(), 3u);
  pWorld->AddTargetYaw(0.1f);
  pWorld->Update(0.04f);
  // A yaw change after Update, and later a new projection, each force a resend, giving counts 4
  // and 5.
  pWorld->SetTransformToDevice();
  EXPECT_EQ(sent.size(), 4u);
  pWorld->SetOrthoProjection(100, 100, 1, 10);
  pWorld->SetTransformToDevice();
  EXPECT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[4].first, *pWorld->GetProjectionMatrix());

  // Destroying the active camera clears the active camera pointer.
  pWorld.reset();
  EXPECT_EQ(XC_CameraMan::GetActiveCameraMan(), nullptr);
}

TEST_F(CameraManTest, BadPlacementsAreReportedAndCorrected) {
  XC_CameraMan camera;
  PlaceWorldCamera(&camera);
  XS_CameraData& target = *camera.GetTargetCameraData();
  target.m_eFixedCameraDataType = FCT_UseEyeAndLookAt;

  // Eye straight above the look-at point: no heading to take, so yaw comes from 0.
  target.vEye = D3DXVECTOR3(0, 5, 0);
  // SetChanged makes Update derive distance, yaw and pitch from the eye and look-at points edited
  // in place.
  camera.SetChanged();
  camera.Update(0.04f);
  // With the eye 5 above the origin: distance 5, pitch pi/2, yaw 0, and nothing logged.
  EXPECT_FLOAT_EQ(target.fDistance, 5.0f);
  EXPECT_NEAR(target.fPitch, D3DX_PI / 2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(target.fYaw, 0.0f);
  EXPECT_EQ(Log(), "");

  // Eye on the look-at point.
  target.vEye = target.vLookAt;
  camera.SetChanged();
  camera.Update(0.04f);
  // A zero-length eye-to-look-at line is reported with the source file name in the log, and the
  // distance comes out 20.
  EXPECT_FLOAT_EQ(target.fDistance, 20.0f);
  EXPECT_NE(Log().find("XC_CameraMan.cpp"), std::string::npos);

  // An unhandled placement type logs its own message and leaves the distance at 33.
  target.m_eFixedCameraDataType = FCT_Reserved;
  target.fDistance = 33.0f;
  camera.SetChanged();
  camera.Update(0.04f);
  EXPECT_NE(Log().find("還沒寫啦"), std::string::npos);
  EXPECT_FLOAT_EQ(target.fDistance, 33.0f);  // left as it was

  // A camera placed while its eye is locked carries the eye-and-look-at type into its current placement.
  XC_CameraMan locked;
  locked.SetEyeLock(true);
  locked.SetCamera(0, 0, 0, 10, 0, 0);
  locked.Update(0.04f);
  // The log must show a failed check that the current placement keeps the look-at type.
  EXPECT_NE(Log().find("( m_CameraData_Current.m_eFixedCameraDataType == FCT_UseLookAt ) failed"),
            std::string::npos);
}

TEST_F(CameraManTest, ScreenFrustumAcceptsAndRejects) {
  XC_CameraMan screen;
  PlaceScreenCamera(&screen);
  XC_Frustum& frustum = *screen.GetFrustum();
  // The volume spans x -399.5 .. 400.5, y -300.5 .. 299.5, z -499 .. 500.
  EXPECT_TRUE(VecNear(frustum.GetCorners()[0], D3DXVECTOR3(-399.5f, -300.5f, -499.0f), 1e-2f));
  EXPECT_TRUE(VecNear(frustum.GetCorners()[7], D3DXVECTOR3(400.5f, 299.5f, 500.0f), 1e-2f));
  struct PointCase {
    D3DXVECTOR3 vPoint;
    int nVisible;
  } points[] = {{D3DXVECTOR3(0, 0, 0), 1},       {D3DXVECTOR3(401, 0, 0), 0},   {D3DXVECTOR3(-400, 0, 0), 0},
                {D3DXVECTOR3(0, 300, 0), 0},     {D3DXVECTOR3(0, -300, 0), 1},  {D3DXVECTOR3(0, 0, -499.5f), 0},
                {D3DXVECTOR3(0, 0, 499), 1},     {D3DXVECTOR3(0, 0, 501), 0}};
  // Points just past a face are rejected through both overloads, such as x 401 beyond 400.5 or z
  // -499.5 before the near plane at -499. Points just inside are accepted.
  for (const PointCase& c : points) {
    EXPECT_EQ(frustum.TestPoint(&c.vPoint), c.nVisible) << c.vPoint.x << "," << c.vPoint.y << "," << c.vPoint.z;
    EXPECT_EQ(frustum.TestPoint(c.vPoint.x, c.vPoint.y, c.vPoint.z), c.nVisible);
  }
  // Straddling the right plane is visible; wholly behind it is not.
  EXPECT_EQ(frustum.TestSphere(410, 0, 0, 10), 1);
  EXPECT_EQ(frustum.TestSphere(410, 0, 0, 9), 0);
  const float sphere[4] = {0, 310, 0, 11};
  EXPECT_EQ(frustum.TestSphere(sphere), 1);
  // The results fit half sizes: a cube at 405 with 5 reaches 400 and is seen, while at 406 it
  // reaches 401 and is not. The box reaching y 300 misses the top at 299.5; reaching 299, it is
  // seen.
  EXPECT_EQ(frustum.TestCube(405, 0, 0, 5), 1);
  EXPECT_EQ(frustum.TestCube(406, 0, 0, 5), 0);
  EXPECT_EQ(frustum.TestBox(0, 310, 0, 1, 10, 1), 0);
  EXPECT_EQ(frustum.TestBox(0, 310, 0, 1, 11, 1), 1);
  // A box bigger than the whole volume is seen.
  EXPECT_EQ(frustum.TestBox(0, 0, 0, 5000, 5000, 5000), 1);
  const D3DXVECTOR3 vCentre(0, 0, 0);
  // The near plane at z -499 is 499 from the centre.
  EXPECT_NEAR(frustum.GetNearPlaneDistance(&vCentre), 499.0f, 1e-2f);
}

TEST_F(CameraManTest, WorldFrustumFollowsTheCamera) {
  XC_CameraMan world;
  PlaceWorldCamera(&world);
  XC_Frustum& frustum = *world.GetFrustum();
  const XS_CameraData& current = *world.GetCurrentCameraData();
  // A unit forward vector, since the eye is 27 from the look-at point.
  const D3DXVECTOR3 vForward = (current.vLookAt - current.vEye) / 27.0f;
  EXPECT_EQ(frustum.TestPoint(&current.vLookAt), 1);
  const D3DXVECTOR3 vBehindEye = current.vEye - vForward;
  const D3DXVECTOR3 vPastFar = current.vEye + vForward * 1001.0f;
  const D3DXVECTOR3 vBeforeFar = current.vEye + vForward * 999.0f;
  EXPECT_EQ(frustum.TestPoint(&vBehindEye), 0);
  EXPECT_EQ(frustum.TestPoint(&vPastFar), 0);
  EXPECT_EQ(frustum.TestPoint(&vBeforeFar), 1);
  // The near plane lies 1 in front of the eye, so the look-at point 27 ahead is 26 from it.
  EXPECT_NEAR(frustum.GetNearPlaneDistance(&current.vLookAt), 26.0f, 1e-2f);
  // Across the near plane: a sphere reaching over it is seen, one wholly before it is not.
  const D3DXVECTOR3 vBeforeNear = current.vEye + vForward * 0.5f;
  // The centre is 0.5 in front of the eye. Radius 0.6 reaches 1.1, past the near plane at 1;
  // radius 0.4 stops at 0.9.
  EXPECT_EQ(frustum.TestSphere(&vBeforeNear, 0.6f), 1);
  EXPECT_EQ(frustum.TestSphere(&vBeforeNear, 0.4f), 0);
  // The narrow field of view leaves a point high above the look-at point out of sight.
  const D3DXVECTOR3 vHigh(0, 40, 0);
  EXPECT_EQ(frustum.TestCube(&vHigh, 1.0f), 0);

  // Turned half round, the camera no longer sees what lay ahead of it.
  const D3DXVECTOR3 vAhead = current.vEye + vForward * 50.0f;
  EXPECT_EQ(frustum.TestPoint(&vAhead), 1);
  // SetCamera updates the frustum at once, with no Update, as the checks after it show. The
  // look-at point stays at the origin, so it is still seen.
  world.SetCamera(0, 0, 0, 27.0f, -0.7853982f + D3DX_PI, 0.5235988f);
  EXPECT_EQ(frustum.TestPoint(&vAhead), 0);
  EXPECT_EQ(frustum.TestPoint(&current.vLookAt), 1);
}
