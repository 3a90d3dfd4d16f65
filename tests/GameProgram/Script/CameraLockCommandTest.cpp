// The commands that lock the world camera's look-at point and eye, make them follow a node of the
// script and ease its motion.
#include <gtest/gtest.h>

#include "tests/GameProgram/Script/CommandScriptSupport.h"

using namespace ScriptTest;

namespace {

// Each event holds immediate camera actions. [Lock] sets both locks and softening, and [Unlock]
// gives the same types without their flags. [Follow] and [FollowEnd] start and stop following the
// probe Plate, and [FollowGhost] follows an unknown name with a [Then] child.
const char* const g_szCameraScript = R"([Main]
{
 [Resource]
 {
  [P]
  {
   Type = probe
   Name = Plate
  }
 }
 [ActionList]
 {
  [Lock]
  {
   [LookAt]
   {
    Type = CameraLookAtLock
    bLock = TRUE
   }
   [Eye]
   {
    Type = CameraEyeLock
    bLock = TRUE
   }
   [Soft]
   {
    Type = SoftenCamera
    bEnable = TRUE
   }
  }
  [Unlock]
  {
   [LookAt]
   {
    Type = CameraLookAtLock
   }
   [Eye]
   {
    Type = CameraEyeLock
   }
   [Soft]
   {
    Type = SoftenCamera
   }
  }
  [Follow]
  {
   [LookAt]
   {
    Type = CameraLookAtFollow
    FollowTarget = Plate
   }
   [Eye]
   {
    Type = CameraEyeFollow
    FollowTarget = Plate
   }
  }
  [FollowEnd]
  {
   [LookAt]
   {
    Type = CameraLookAtFollow
    FollowTarget = None
   }
   [Eye]
   {
    Type = CameraEyeFollow
   }
  }
  [FollowGhost]
  {
   [LookAt]
   {
    Type = CameraLookAtFollow
    FollowTarget = Ghost
    [Then]
    {
     Type = SoftenCamera
     bEnable = TRUE
    }
   }
  }
 }
}
)";

TEST_F(CommandScriptFixture, CameraLockFollowAndSoftenSwitchTheWorldCamera) {
  XC_Script* pScript = LoadScripts("camera.txt", g_szCameraScript)->GetScript(0);
  ASSERT_NE(pScript, nullptr);
  const XC_CameraMan& Camera = m_Scene.m_WorldCamera;
  struct XS_Step {
    const char* szEvent;
    XE_CameraControlMode eLookAt;
    XE_CameraControlMode eEye;
    BOOL bSmooth;
  };
  // The steps run in this order on one camera, and each expects the state the earlier ones left.
  // Smoothing changes only with a SoftenCamera action, so it carries through [Follow] and
  // [FollowEnd]. In the last step the eye keeps its follow because [FollowGhost] holds no eye
  // action, and smoothing turns on only through the [Then] child, so that child is expected to
  // run.
  const XS_Step Steps[] = {
      {"[Lock]", CCM_Locked, CCM_Locked, TRUE},
      {"[Unlock]", CCM_Free, CCM_Free, FALSE},
      {"[Follow]", CCM_Follow, CCM_Follow, FALSE},
      {"[Unlock]", CCM_Follow, CCM_Follow, FALSE},  // unlocking leaves a follow running
      {"[Lock]", CCM_Locked, CCM_Locked, TRUE},
      {"[FollowEnd]", CCM_Locked, CCM_Locked, TRUE},  // ending a follow leaves a lock
      {"[Follow]", CCM_Follow, CCM_Follow, TRUE},
      {"[FollowEnd]", CCM_Free, CCM_Free, TRUE},
      {"[Follow]", CCM_Follow, CCM_Follow, TRUE},
      {"[Unlock]", CCM_Follow, CCM_Follow, FALSE},
      {"[FollowGhost]", CCM_Free, CCM_Follow, TRUE},  // an unknown target ends the follow; the action is done
  };
  for (const XS_Step& Step : Steps) {
    SCOPED_TRACE(Step.szEvent);
    pScript->RunEventByName(Step.szEvent);
    EXPECT_EQ(Camera.GetLookAtMode(), Step.eLookAt);
    EXPECT_EQ(Camera.GetEyeMode(), Step.eEye);
    EXPECT_EQ(Camera.GetSmoothMoveEnable(), Step.bSmooth);
    EXPECT_EQ(Camera.GetSmoothRotateEnable(), Step.bSmooth);
  }
  // The unknown target is reported twice, but no DoEvent error is, and no work is left running
  // because every action here is immediate.
  ExpectReported({"找不到繪圖節點 名稱 Ghost ", "( pRenderNode ) failed"});
  EXPECT_FALSE(Reported("DoEvent")) << "no camera command fails";
  EXPECT_EQ(pScript->GetWorkCount(), 0u);
}

}  // namespace
