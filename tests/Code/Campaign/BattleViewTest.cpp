// The battle's view as far as a player can take it: the game keeps the camera's look-at point on
// the field's grid, within two of a cell's height, and its distance and pitch within the game's
// limits; from every such place, turned any way, the rays through the screen's corners meet the
// ground of the battle's scene, so that nothing past the field's edge shows.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/XC_GameParameter.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "GameProgram/Scene/XC_Scene.h"
#include "GameProgram/Scene/XC_SceneElementManager.h"
#include "tests/Code/Campaign/BattleClicks.h"
#include "tests/Code/Campaign/CampaignTest.h"

namespace {

// How far the game lets the look-at point rise above or sink below the focus cell's height.
constexpr float kLookAtRise = 2.0f;
// The screen's corners, in the pixels the pick ray takes.
constexpr float kCorners[][2] = {{0.0f, 0.0f}, {799.0f, 0.0f}, {0.0f, 599.0f}, {799.0f, 599.0f}};
constexpr int kYawSteps = 72;

struct XS_Place {
  D3DXVECTOR3 vLookAt;
  float fDistance;
  float fPitch;
};

// The places at the ends of every limit: the look-at point along the grid's rim, at either
// height, the camera nearest and farthest, lowest and highest.
std::vector<XS_Place> PlacesAtTheLimits(XC_Floorer* pFloorer) {
  const DWORD dwWidth = pFloorer->GetFloorerWidth(), dwLength = pFloorer->GetFloorerLength();
  float fLow = pFloorer->GetFloorHeight(0), fHigh = fLow;
  for (DWORD i = 0; i < pFloorer->GetFloorsCount(); ++i) {
    fLow = std::fmin(fLow, pFloorer->GetFloorHeight(i));
    fHigh = std::fmax(fHigh, pFloorer->GetFloorHeight(i));
  }
  std::vector<D3DXVECTOR3> Rim;
  for (DWORD x = 0; x <= dwWidth; ++x) {
    Rim.emplace_back(static_cast<float>(x), 0.0f, 0.0f);
    Rim.emplace_back(static_cast<float>(x), 0.0f, -static_cast<float>(dwLength));
  }
  for (DWORD z = 1; z < dwLength; ++z) {
    Rim.emplace_back(0.0f, 0.0f, -static_cast<float>(z));
    Rim.emplace_back(static_cast<float>(dwWidth), 0.0f, -static_cast<float>(z));
  }
  const auto& Limits = g_GameParameter.Battle;
  std::vector<XS_Place> Places;
  for (D3DXVECTOR3 vAt : Rim) {
    for (const float fY : {fLow - kLookAtRise, fHigh + kLookAtRise}) {
      vAt.y = fY;
      for (const float fDistance : {Limits.fCameraZoomMin, Limits.fCameraZoomMax}) {
        for (const float fPitch : {Limits.fCameraPitchMin, Limits.fCameraPitchMax}) Places.push_back({vAt, fDistance, fPitch});
      }
    }
  }
  return Places;
}

// The first few views whose corner ray meets nothing of the scene, one line each.
std::vector<std::string> ViewsPastTheField(XC_Scene* pScene) {
  XC_CameraMan* pCamera = pScene->GetWorldCameraMan();
  std::vector<std::string> Faults;
  for (const XS_Place& Place : PlacesAtTheLimits(pScene->GetFloorer())) {
    for (int nYaw = 0; nYaw < kYawSteps && Faults.size() < 5; ++nYaw) {
      const float fYaw = 2.0f * D3DX_PI * static_cast<float>(nYaw) / kYawSteps;
      pCamera->SetCamera(Place.vLookAt.x, Place.vLookAt.y, Place.vLookAt.z, Place.fDistance, fYaw, Place.fPitch);
      for (const auto& Corner : kCorners) {
        D3DXVECTOR3 vOrigin, vDirection;
        pCamera->GetPickRay(Corner[0], Corner[1], &vOrigin, &vDirection);
        float fDistance = 0.0f;
        if (pScene->GetSEManager()->Pick(&vOrigin, &vDirection, &fDistance)) continue;
        std::ostringstream Fault;
        Fault << "looking at (" << Place.vLookAt.x << ", " << Place.vLookAt.y << ", " << Place.vLookAt.z << ") from "
              << Place.fDistance << ", pitch " << Place.fPitch / XD_DegreeToRadian << ", yaw " << nYaw * 360 / kYawSteps
              << ": the screen's corner (" << Corner[0] << ", " << Corner[1] << ") shows past the ground";
        Faults.push_back(Fault.str());
      }
    }
  }
  return Faults;
}

using BattleViewTest = Campaign::Test;

}  // namespace

TEST_F(BattleViewTest, AtEveryLimitOfTheCameraTheScreenShowsOnlyTheField) {
  Add(Campaign::NewGameLeg(&m_Walk, 0));
  Campaign::Leg Steps = Campaign::HarbourScene(&m_Walk);
  m_Walk.Then(&Steps, "the first battle's deployment", Campaign::BattleClicks::DeploymentReady, [] {
    ASSERT_NE(g_pBattleSceneObj, nullptr);
    std::string strFaults;
    for (const std::string& strFault : ViewsPastTheField(g_pBattleSceneObj)) strFaults += strFault + "\n";
    EXPECT_EQ(strFaults, "");
  });
  Add(Steps);
  Run();
}
