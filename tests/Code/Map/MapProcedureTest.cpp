#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Code/Data/XC_DataMap.h"
#include "Code/Map/XC_MapProcedure.h"
#include "Code/Map/XC_MapScene.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/XC_GameParameter.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/Scene/XC_Earth.h"
#include "GameProgram/Scene/XC_SceneElementManager.h"
#include "tests/Code/Map/MapFixture.h"
#include "tests/Code/Ui/WidgetFixture.h"

namespace {

using MapTest::Key;
using MapTest::MapFixture;

constexpr float kPi = 3.14159265f;
constexpr float kDegree = kPi / 180.0f;

// The parts whose scene shows.
std::vector<LONG> ShownParts(XC_MapProcedure* pMap) {
  std::vector<LONG> Shown;
  for (LONG i = 0; i < pMap->GetMapPartCount(); ++i) {
    if (pMap->GetMapPartList()[i].SceneObj.GetEarth()->IsShow()) Shown.push_back(i);
  }
  return Shown;
}

D3DXVECTOR3 PartOrigin(XC_MapProcedure* pMap, LONG nIndex) { return pMap->GetMapPartList()[nIndex].Node.GetLocalPosition(); }

// The open places of every part, in part order.
std::vector<LONG> PlaceRows(XC_MapProcedure* pMap) {
  std::vector<LONG> Rows;
  for (LONG i = 0; i < pMap->GetMapPartCount(); ++i) {
    for (const XS_MapPlace* pPlace : pMap->GetMapPartList()[i].PlaceList) Rows.push_back(pPlace->nIndex);
  }
  return Rows;
}

const XS_MapPlace* PlaceOfRow(XC_MapProcedure* pMap, LONG nRow) {
  for (LONG i = 0; i < pMap->GetMapPartCount(); ++i) {
    for (const XS_MapPlace* pPlace : pMap->GetMapPartList()[i].PlaceList) {
      if (pPlace->nIndex == nRow) return pPlace;
    }
  }
  return nullptr;
}

void MovePlace(LONG nRow, float fX, float fZ, BOOL bOpen = TRUE) {
  XC_DataPlace* pPlace = g_pDataMap->GetPlace(nRow);
  pPlace->fPositionX = fX;
  pPlace->fPositionZ = fZ;
  pPlace->bOpen = bOpen;
}

bool Near(DWORD dwPixel, DWORD dwExpected, int nTolerance = 24) {
  for (int nShift = 0; nShift < 24; nShift += 8) {
    const int nA = static_cast<int>((dwPixel >> nShift) & 0xFF);
    const int nB = static_cast<int>((dwExpected >> nShift) & 0xFF);
    if (std::abs(nA - nB) > nTolerance) return false;
  }
  return true;
}

class MapProcedureTest : public MapFixture {};

}  // namespace

TEST_F(MapProcedureTest, TheSampleMapShowsItsPartsShipSmallMapAndPlaceButtonAndEntersAPlace) {
  Run({
      {"the read-back", FramesLater(20),
       [this] {
         XC_MapProcedure* pMap = Map();
         EXPECT_EQ(ShownParts(pMap), (std::vector<LONG>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
         for (LONG i = 0; i < 9; ++i) EXPECT_EQ(PartOrigin(pMap, i), D3DXVECTOR3(0.0f, 0.0f, 0.0f)) << i;
         EXPECT_EQ(pMap->GetCurMapPart(), 4);
         EXPECT_EQ(pMap->GetVehicle()->GetRenderingObjectCount(), 1u);
         EXPECT_EQ(pMap->GetSky()->GetRenderingObjectCount(), 1u);
         EXPECT_STREQ(m_pGame->GetBackgroundMusicObj()->GetCurrentAudioName(), "Music\\WorldMap.ogg");
         // The small map in its corner, the red mission place in red, the ship in yellow, the
         // menu in the top-right corner, the harbour's button beside it.
         EXPECT_TRUE(Near(m_pGame->Pixel(24, 24), 0xFF285A96)) << std::hex << m_pGame->Pixel(24, 24);
         EXPECT_TRUE(Near(m_pGame->Pixel(50, 43), 0xFFFF0000)) << std::hex << m_pGame->Pixel(50, 43);
         EXPECT_TRUE(Near(m_pGame->Pixel(110, 110), 0xFFFADC3C)) << std::hex << m_pGame->Pixel(110, 110);
         EXPECT_TRUE(Near(m_pGame->Pixel(787, 60), 0xFF463C32)) << std::hex << m_pGame->Pixel(787, 60);
         EXPECT_TRUE(Near(m_pGame->Pixel(530, 440), 0xFFE6DCBE)) << std::hex << m_pGame->Pixel(530, 440);
         EXPECT_EQ(pMap->GetNearPlace(), 0);
         EXPECT_TRUE(pMap->GetUIPlace()->IsVisible());
         EXPECT_EQ(WidgetTest::TextOf(pMap->GetUIPlace()->GetTextObj()), "銀帆港");
         EXPECT_EQ(Log().find("Code/Map"), std::string::npos) << Log();
         m_pGame->MoveCursorTo(650.0f, 500.0f);
         m_pGame->Click(WindowTestSupport::kLeftButton);
       }},
      Next("the question",
           [this] {
             ASSERT_TRUE(g_pDialogAskYesNo->IsTopModule());
             EXPECT_EQ(WidgetTest::TextOf(g_pDialogAskYesNo->GetMessageObj()), "要進入銀帆港嗎？");
             // No.
             m_pGame->Click(WindowTestSupport::kRightButton);
           }),
      {"no, and the map again", FramesLater(3),
       [this] {
         EXPECT_TRUE(Map()->IsTopModule());
         EXPECT_EQ(MapTest::CommonGlobal("PlaceEntered"), "nil");
         // Yes, as the dialog answers it.
         PostMessageA(g_pVar->g_hWnd, XM_MAP_ENTER_PLACE, 1, 0);
       }},
      {"the place's script ran", FramesLater(3),
       [this] {
         EXPECT_EQ(MapTest::CommonGlobal("PlaceEntered"), "1");
         EXPECT_EQ(MapTest::CommonGlobal("LastPlaceEntered"), "1");
       }},
  });
}

TEST_F(MapProcedureTest, TheCursorAndTheKeysSteerTheShipAndTheCamera) {
  struct XS_Steer {
    const char* szName;
    float fCursorY;
    bool bButton;
    bool bForwardKey;
    float fForward;
  };
  // The ship heads along z: one tenth of a second moves it f x 30 x 0.1 forward.
  static const XS_Steer kCases[] = {
      {"20 pixels up", 280.0f, true, false, 0.0f}, {"220 pixels up", 80.0f, true, false, 1.0f},
      {"the top edge", 0.0f, true, false, 1.0f},   {"no button", 80.0f, false, false, 0.0f},
      {"W and 220 up", 80.0f, true, true, 2.0f},   {"20 pixels down", 320.0f, true, false, 0.0f},
  };
  std::vector<Step> Steps;
  Steps.push_back(Next("the first frame counts as moving", [this] {
    XC_MapProcedure* pMap = Map();
    const D3DXVECTOR3 vMarker = pMap->GetShipOnSmallMap()->GetLocalPosition();
    const D3DXVECTOR3 vShip = pMap->WorldToSmallMap(pMap->GetVehiclePos());
    EXPECT_NEAR(vMarker.x, vShip.x, 1e-3f);
    EXPECT_NEAR(vMarker.y, vShip.y, 1e-3f);
    EXPECT_EQ(pMap->GetNearPlace(), 0);
    const D3DXVECTOR3 vLookAt = Camera()->GetCurrentCameraData()->vLookAt;
    EXPECT_FLOAT_EQ(vLookAt.y, pMap->GetVehiclePos().y + g_GameParameter.Map.fCameraHeight);
  }));
  for (const XS_Steer& Case : kCases) {
    Steps.push_back(Next(Case.szName, [this, &Case] {
      m_pGame->MoveCursorTo(400.0f, Case.fCursorY);
      if (Case.bButton) WindowTestSupport::Button(WindowTestSupport::kLeftButton, true, 400, 300);
      if (Case.bForwardKey) Key(DIK_W, true);
    }));
    Steps.push_back(Next(Case.szName, [this, &Case] {
      XC_MapProcedure* pMap = Map();
      const D3DXVECTOR3 vBefore = pMap->GetVehicleTargetPos();
      const float fHeading = pMap->GetVehicleRot().y;
      pMap->UpdateVehicleInput(0.1f);
      const D3DXVECTOR3 vMove = pMap->GetVehicleTargetPos() - vBefore;
      const float fForward = vMove.x * std::sin(fHeading) + vMove.z * std::cos(fHeading);
      EXPECT_NEAR(fForward, Case.fForward * 30.0f * 0.1f, 1e-3f) << Case.szName;
      if (Case.bButton) WindowTestSupport::Button(WindowTestSupport::kLeftButton, false, 400, 300);
      if (Case.bForwardKey) Key(DIK_W, false);
    }));
  }
  Steps.push_back(Next("turn right", [] { Key(DIK_D, true); }));
  Steps.push_back(Next("turning right", [this] {
    Map()->UpdateVehicleInput(0.1f);
    // t = 1: the ship leans by the whole roll to the right, the camera the other way.
    EXPECT_NEAR(Map()->GetVehicleTargetRot().z, -10.0f * kDegree, 1e-4f);
    EXPECT_NEAR(Camera()->GetTargetCameraData()->fRoll, 3.0f * kDegree, 1e-4f);
    Key(DIK_D, false);
    Key(DIK_R, true);
    Key(DIK_NUMPAD7, true);
  }));
  Steps.push_back(Next("rising and pitching at their limits", [this] {
    for (int i = 0; i < 2; ++i) {
      Map()->UpdateVehicleInput(100.0f);
      Map()->UpdateCameraInput(100.0f);
      EXPECT_FLOAT_EQ(Map()->GetVehicleTargetPos().y, g_GameParameter.Map.fVehicleHeightMax);
      EXPECT_FLOAT_EQ(Camera()->GetTargetCameraData()->fPitch, g_GameParameter.Map.fCameraPitchMax);
    }
    EXPECT_NEAR(Map()->GetVehicleTimeSpeed(), g_GameParameter.Map.fVehicleTimeSpeed_Move, 1e-4f);
    Key(DIK_R, false);
    Key(DIK_NUMPAD7, false);
  }));
  // Where the ship stopped is where the next visit starts, at the ship's usual height.
  static D3DXVECTOR3 s_vSaved;
  Steps.push_back({"the ship at rest", FramesLater(40), [this] {
                     EXPECT_GT(Map()->GetVehiclePos().y, 30.0f);
                     s_vSaved = D3DXVECTOR3(g_pDataMap->fPlayPosX, g_pDataMap->fPlayYaw, g_pDataMap->fPlayPosZ);
                     EnterMap();
                   }});
  Steps.push_back({"the map again", MapReady(), [this] {
                     EXPECT_NEAR(Map()->GetVehiclePos().x, s_vSaved.x, 1e-3f);
                     EXPECT_NEAR(Map()->GetVehiclePos().z, s_vSaved.z, 1e-3f);
                     EXPECT_NEAR(Map()->GetVehicleRot().y, s_vSaved.y, 1e-3f);
                     EXPECT_FLOAT_EQ(Map()->GetVehiclePos().y, g_GameParameter.Map.fVehicleHeight);
                   }});
  Run(std::move(Steps));
}
