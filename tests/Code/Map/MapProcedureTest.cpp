#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Code/Data/XC_DataMap.h"
#include "Code/DialogueScript/XC_DialogueController.h"
#include "Code/Map/XC_MapProcedure.h"
#include "Code/Map/XC_MapScene.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/XC_GameParameter.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderXFile.h"
#include "GameProgram/Scene/XC_Earth.h"
#include "GameProgram/Scene/XC_SceneElementManager.h"
#include "Platform/Direct3D9/D3D9TestHooks.h"
#include "tests/Code/Map/MapFixture.h"
#include "tests/Code/Ui/WidgetFixture.h"
#include "tests/ResidentMemory.h"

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

XS_MapPlace* PlaceOfRow(XC_MapProcedure* pMap, LONG nRow) {
  for (LONG i = 0; i < pMap->GetMapPartCount(); ++i) {
    for (XS_MapPlace* pPlace : pMap->GetMapPartList()[i].PlaceList) {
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

// The drawn pixels of an area of the screen, top row first.
std::vector<DWORD> DrawnArea(MapTest::MapGame* pGame, const RECT& Area) {
  pGame->Pixel(0, 0);
  std::vector<DWORD> Pixels(static_cast<size_t>((Area.right - Area.left) * (Area.bottom - Area.top)));
  EXPECT_TRUE(D3D9TestHooks::ReadBackBuffer(pGame->Device(), Area, Pixels.data()));
  return Pixels;
}

// The pixels of the small map in its corner near the colour.
long SmallMapPixels(MapTest::MapGame* pGame, DWORD dwColor) {
  const std::vector<DWORD> Pixels = DrawnArea(pGame, RECT{10, 10, 210, 210});
  return std::count_if(Pixels.begin(), Pixels.end(), [dwColor](DWORD dwPixel) { return Near(dwPixel | 0xFF000000u, dwColor); });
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
         // The small map in its corner, the village's point white (a new game has no mission and
         // no red dot), the ship in yellow, the menu in the top-right corner, the harbour's
         // button beside it.
         EXPECT_TRUE(Near(m_pGame->Pixel(24, 24), 0xFF285A96)) << std::hex << m_pGame->Pixel(24, 24);
         EXPECT_TRUE(Near(m_pGame->Pixel(70, 70), 0xFFFFFFFF)) << std::hex << m_pGame->Pixel(70, 70);
         EXPECT_EQ(SmallMapPixels(m_pGame.get(), 0xFFFF0000), 0);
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

TEST_F(MapProcedureTest, TabAndGraveCycleTheSmallMapAndCtrlF8TakesTheEditedCameraParameters) {
  struct XS_Press {
    DWORD dwKey;
    float fX, fY, fScale;
    DWORD dwColor;
  };
  static const XS_Press kPresses[] = {
      {DIK_TAB, -290.0f, -290.0f, 2.9f, 0xFFFFFFFF}, {DIK_TAB, 99990.0f, 9999.0f, 0.0f, 0xFFFFFFFF},
      {DIK_TAB, -390.0f, 90.0f, 1.0f, 0xFFFFFFFF},   {DIK_GRAVE, -390.0f, 90.0f, 1.0f, 0xBFFFFFFF},
      {DIK_GRAVE, -390.0f, 90.0f, 1.0f, 0x7FFFFFFF}, {DIK_GRAVE, -390.0f, 90.0f, 1.0f, 0x3FFFFFFF},
      {DIK_GRAVE, -390.0f, 90.0f, 1.0f, 0xFFFFFFFF},
  };
  // A mission names the village.
  std::vector<Step> Steps = {Next("the village named", [] { g_pDataMap->nRedMissionFlag = 2; })};
  for (const XS_Press& Press : kPresses) {
    Steps.push_back(Next("press", [&Press] { Key(Press.dwKey, true); }));
    Steps.push_back(Next("read", [this, &Press] {
      XC_RenderNode* pRoot = Map()->GetSmallMapRoot();
      EXPECT_EQ(pRoot->GetLocalPosition(), D3DXVECTOR3(Press.fX, Press.fY, 0.0f));
      EXPECT_EQ(pRoot->GetLocalScale(), D3DXVECTOR3(Press.fScale, Press.fScale, 1.0f));
      EXPECT_EQ(Map()->GetSmallMap()->GetColor(), Press.dwColor);
      EXPECT_EQ(Map()->GetShipOnSmallMap()->GetColor(), Press.dwColor);
      // The red mission place keeps its colour until the transparency changes.
      const DWORD dwPointColor = Press.dwKey == DIK_GRAVE ? Press.dwColor : 0xFFFF0000;
      EXPECT_EQ(PlaceOfRow(Map(), 1)->m_pRA_PointOnSmallMap->GetColor(), dwPointColor);
      Key(Press.dwKey, false);
    }));
  }
  // A developer edits the parameters: Ctrl+F8 reads them again and the map takes its camera's.
  Steps.push_back(Next("edit the parameters", [this] {
    std::string strParameter = TestSupport::ReadFile(m_Folder / "GameData/GameParameter.txt");
    const size_t nZoom = strParameter.find("fCameraZoom = ", strParameter.find("[Map]"));
    strParameter.replace(nZoom, strParameter.find('\r', nZoom) - nZoom, "fCameraZoom = 170.0");
    WriteGameData("GameParameter.txt", strParameter);
    g_bDebugMode = TRUE;
    Key(DIK_LCONTROL, true);
    Key(DIK_F8, true);
  }));
  Steps.push_back(Next("Ctrl+F8", [this] {
    g_bDebugMode = FALSE;
    EXPECT_FLOAT_EQ(Camera()->GetTargetCameraData()->fDistance, 170.0f);
    Key(DIK_F8, false);
    Key(DIK_LCONTROL, false);
  }));
  Run(std::move(Steps));
  EXPECT_EQ(XC_MapProcedure::GetSmallMapMode(), 0);
  EXPECT_EQ(XC_MapProcedure::GetSmallMapAlphaStep(), 0);
}

// A mission's script names its place or clears it while the map is up (the reward of a mission
// done on entering the map): the drawn points follow from the next frame.
TEST_F(MapProcedureTest, AMissionPlaceNamedOrClearedWhileTheMapIsUpRecoloursItsDrawnPoint) {
  struct XS_Case {
    LONG nRed, nBlue;
    bool bRedDrawn, bBlueDrawn;
  };
  // The village is place 2, the ruins 3.
  static const XS_Case kCases[] = {{2, -1, true, false}, {2, 3, true, true}, {-1, 3, false, true}, {-1, -1, false, false}};
  std::vector<Step> Steps;
  for (const XS_Case& Case : kCases) {
    Steps.push_back(Next("the flags set", [&Case] {
      g_pDataMap->nRedMissionFlag = Case.nRed;
      g_pDataMap->nBlueMissionFlag = Case.nBlue;
    }));
    Steps.push_back({"the small map read", FramesLater(2), [this, &Case] {
      // A point is 8 pixels square.
      EXPECT_EQ(SmallMapPixels(m_pGame.get(), 0xFFFF0000) > 32, Case.bRedDrawn) << Case.nRed << " " << Case.nBlue;
      EXPECT_EQ(SmallMapPixels(m_pGame.get(), 0xFF0000FF) > 32, Case.bBlueDrawn) << Case.nRed << " " << Case.nBlue;
    }});
  }
  Run(std::move(Steps));
}

TEST_F(MapProcedureTest, EachEntryPlacesTheSmallMapInItsCornerAndRAndFHeldTogetherEachTakeTheirStep) {
  Run({
      Next("Tab and grave", [] {
        Key(DIK_TAB, true);
        Key(DIK_GRAVE, true);
      }),
      Next("large and fainter, then leave", [this] {
        Key(DIK_TAB, false);
        Key(DIK_GRAVE, false);
        EXPECT_EQ(Map()->GetSmallMapRoot()->GetLocalScale(), D3DXVECTOR3(2.9f, 2.9f, 1.0f));
        EnterMap();
      }),
      {"the map again", MapReady(),
       [this] {
         XC_RenderNode* pRoot = Map()->GetSmallMapRoot();
         EXPECT_EQ(pRoot->GetLocalPosition(), D3DXVECTOR3(-390.0f, 90.0f, 0.0f));
         EXPECT_EQ(pRoot->GetLocalScale(), D3DXVECTOR3(1.0f, 1.0f, 1.0f));
         EXPECT_EQ(Map()->GetSmallMap()->GetColor(), 0xFFFFFFFFu);
         // The next Tab goes on from the stored mode: hidden.
         Key(DIK_TAB, true);
       }},
      Next("hidden", [this] {
        Key(DIK_TAB, false);
        EXPECT_EQ(Map()->GetSmallMapRoot()->GetLocalScale(), D3DXVECTOR3(0.0f, 0.0f, 1.0f));
        Key(DIK_R, true);
        Key(DIK_F, true);
      }),
      Next("R and F together at the top", [this] {
        const auto& Map = g_GameParameter.Map;
        XC_MapProcedure* pMap = this->Map();
        pMap->SetVehicle(D3DXVECTOR3(150.0f, Map.fVehicleHeightMax, 150.0f), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
        pMap->UpdateVehicleInput(0.5f);
        // R is clamped at the top, then F lowers it: one step down, and the ship's animation speeds up.
        EXPECT_FLOAT_EQ(pMap->GetVehicleTargetPos().y, Map.fVehicleHeightMax - Map.fVehicleTimeSpeed_Move * 0.5f);
        pMap->UpdateVehicleInput(100.0f);
        EXPECT_NEAR(pMap->GetVehicleTimeSpeed(), Map.fVehicleTimeSpeed_Move, 1e-4f);
        Key(DIK_R, false);
        Key(DIK_F, false);
        // Back to the corner and full opacity for the tests after this one.
        Key(DIK_TAB, true);
        Key(DIK_GRAVE, true);
      }),
      Next("grave", [] { Key(DIK_GRAVE, false); }),
      Next("grave", [] { Key(DIK_GRAVE, true); }),
      Next("grave", [] { Key(DIK_GRAVE, false); }),
      Next("grave", [] { Key(DIK_GRAVE, true); }),
      Next("grave", [] { Key(DIK_GRAVE, false); }),
  });
  Key(DIK_TAB, false);
  EXPECT_EQ(XC_MapProcedure::GetSmallMapMode(), 0);
  EXPECT_EQ(XC_MapProcedure::GetSmallMapAlphaStep(), 0);
}

TEST_F(MapProcedureTest, AShipFarOutsideTheWorldIsWrappedWithinAFewFrames) {
  // Positions a record or a save may hold; each runs in a child that a timer ends if it hangs.
  static const float kFar[][2] = {{5e9f, -5e9f}, {-3.4e38f, 3.4e38f}, {300.0f * 1e6f + 17.0f, -0.5f}, {1e5f, 2e7f}};
  Run({Next("far away", [this] {
    for (const auto& Far : kFar) {
      const pid_t nChild = fork();
      ASSERT_GE(nChild, 0);
      if (nChild == 0) {
        alarm(20);
        XC_MapProcedure* pMap = Map();
        pMap->SetVehicle(D3DXVECTOR3(Far[0], 10.0f, Far[1]), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
        for (int i = 0; i < 4; ++i) pMap->UpdateMapPart();
        const D3DXVECTOR3& vPos = pMap->GetVehiclePos();
        _exit(vPos.x >= 0.0f && vPos.x <= 300.0f && vPos.z >= 0.0f && vPos.z <= 300.0f ? 0 : 3);
      }
      int nStatus = 0;
      ASSERT_EQ(waitpid(nChild, &nStatus, 0), nChild);
      EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0)
          << Far[0] << ", " << Far[1] << (WIFSIGNALED(nStatus) ? ": hung" : ": left outside the world");
    }
  })});
}

TEST_F(MapProcedureTest, CrossingTheWorldsEdgeMovesShipAndCameraBackWithoutAJump) {
  struct XS_Sample {
    float fShipX, fLookAtX, fEyeX;
  };
  std::vector<XS_Sample> Samples;
  Run({
      Next("head east near the edge",
           [this, &Samples] {
             Map()->SetVehicle(D3DXVECTOR3(290.0f, 10.0f, 150.0f), D3DXVECTOR3(0.0f, kPi / 2.0f, 0.0f));
             Key(DIK_W, true);
             m_pGame->OnFrame = [this, &Samples] {
               if (m_pGame->nStep == m_pGame->Steps.size()) m_pGame->Close();
               if (!Map()) return;
               const XS_CameraData* pCurrent = Camera()->GetCurrentCameraData();
               Samples.push_back({Map()->GetVehiclePos().x, pCurrent->vLookAt.x, pCurrent->vEye.x});
             };
           }),
      {"across", [this] { return Map()->GetVehiclePos().x < 100.0f && Map()->GetVehiclePos().x > 10.0f; },
       [this] {
         Key(DIK_W, false);
         XC_MapProcedure* pMap = Map();
         // The part the ship left now stands on the other side, one world width back.
         EXPECT_EQ(pMap->GetCurMapPart(), 3);
         EXPECT_EQ(PartOrigin(pMap, 3), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
         EXPECT_EQ(PartOrigin(pMap, 5), D3DXVECTOR3(-300.0f, 0.0f, 0.0f));
         EXPECT_EQ(ShownParts(pMap).size(), 9u);
       }},
  });
  int nWraps = 0;
  for (size_t i = 1; i < Samples.size(); ++i) {
    const XS_Sample& a = Samples[i - 1];
    const XS_Sample& b = Samples[i];
    if (b.fShipX < a.fShipX - 250.0f) {
      ++nWraps;
      EXPECT_NEAR(b.fLookAtX, a.fLookAtX - 300.0f, 2.0f);
    }
    // Relative to the ship, the camera moves by no more than a frame's travel.
    EXPECT_NEAR(b.fLookAtX - b.fShipX, a.fLookAtX - a.fShipX, 2.0f) << i;
    EXPECT_NEAR(b.fEyeX - b.fShipX, a.fEyeX - a.fShipX, 2.0f) << i;
  }
  EXPECT_EQ(nWraps, 1);
}

TEST_F(MapProcedureTest, PlacesReachMarkersAndThePartsOfPositions) {
  Run({
      Next("the parts of positions",
           [this] {
             struct XS_Case {
               D3DXVECTOR3 vPos;
               LONG nPart;
               D3DXVECTOR3 vOrigin, vMin;
             };
             const XS_Case kCases[] = {
                 {{0.0f, 0.0f, 0.0f}, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                 {{150.0f, 0.0f, 150.0f}, 4, {0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 100.0f}},
                 {{299.0f, 0.0f, 10.0f}, 2, {0.0f, 0.0f, 0.0f}, {200.0f, 0.0f, 0.0f}},
                 {{300.0f, 0.0f, 0.0f}, 0, {300.0f, 0.0f, 0.0f}, {300.0f, 0.0f, 0.0f}},
                 {{-1.0f, 0.0f, 0.0f}, 2, {-300.0f, 0.0f, 0.0f}, {-100.0f, 0.0f, 0.0f}},
                 // Exactly one width below zero: tile -2, the column clamped to the last.
                 {{-300.0f, 0.0f, 0.0f}, 2, {-600.0f, 0.0f, 0.0f}, {-400.0f, 0.0f, 0.0f}},
                 {{650.0f, 0.0f, -50.0f}, 6, {600.0f, 0.0f, -300.0f}, {600.0f, 0.0f, -100.0f}},
                 {{10.0f, 0.0f, -300.0f}, 6, {0.0f, 0.0f, -600.0f}, {0.0f, 0.0f, -400.0f}},
             };
             for (const XS_Case& Case : kCases) {
               XS_MapPart* pPart = nullptr;
               D3DXVECTOR3 vOrigin, vMax, vMin;
               ASSERT_EQ(Map()->GetMapPart(Case.vPos, &pPart, &vOrigin, &vMax, &vMin), S_OK);
               EXPECT_EQ(pPart->nIndex, Case.nPart) << Case.vPos.x << " " << Case.vPos.z;
               EXPECT_EQ(vOrigin, Case.vOrigin) << Case.vPos.x << " " << Case.vPos.z;
               EXPECT_EQ(vMin, Case.vMin) << Case.vPos.x << " " << Case.vPos.z;
               EXPECT_EQ(vMax, Case.vMin + D3DXVECTOR3(100.0f, 0.0f, 100.0f));
             }
             // Two places equally near in two parts; the closed one and both mission flags on one.
             MovePlace(0, 110.0f, 150.0f);
             MovePlace(1, 90.0f, 150.0f);
             MovePlace(2, 250.0f, 40.5f, FALSE);
             g_pDataMap->nRedMissionFlag = 1;
             g_pDataMap->nBlueMissionFlag = 1;
             EnterMap();
           }),
      {"ties across parts", MapReady(),
       [this] {
         XC_MapProcedure* pMap = Map();
         EXPECT_EQ(PlaceRows(pMap), (std::vector<LONG>{1, 0})) << "row 1 lies in part 3, row 0 in part 4";
         EXPECT_EQ(pMap->FindNearestPlace(D3DXVECTOR3(100.0f, 0.0f, 150.0f)), 1) << "the lower part wins";
         EXPECT_EQ(pMap->FindNearestPlace(D3DXVECTOR3(250.0f, 0.0f, 40.5f)), -1) << "the closed place";
         EXPECT_EQ(PlaceOfRow(pMap, 0)->m_pRA_PointOnSmallMap->GetColor(), 0xFFFF0000u) << "red over blue";
         EXPECT_EQ(PlaceOfRow(pMap, 1)->m_pRA_PointOnSmallMap->GetColor(), 0xFFFFFFFFu);
         EXPECT_EQ(PlaceOfRow(pMap, 0)->ObjManager.GetRenderingObjectCount(), 1u);
         MovePlace(0, 160.0f, 150.0f);
         MovePlace(1, 140.0f, 150.0f);
         g_pDataMap->nRedMissionFlag = -1;
         g_pDataMap->nBlueMissionFlag = 2;
         EnterMap();
       }},
      {"ties in one part", MapReady(),
       [this] {
         XC_MapProcedure* pMap = Map();
         EXPECT_EQ(PlaceRows(pMap), (std::vector<LONG>{0, 1}));
         EXPECT_EQ(pMap->FindNearestPlace(D3DXVECTOR3(150.0f, 0.0f, 150.0f)), 0) << "the earlier place wins";
         EXPECT_EQ(pMap->FindNearestPlace(D3DXVECTOR3(180.0f, 0.0f, 150.0f)), -1) << "exactly at the reach";
         EXPECT_EQ(pMap->FindNearestPlace(D3DXVECTOR3(179.0f, 0.0f, 150.0f)), 0);
         EXPECT_EQ(PlaceOfRow(pMap, 1)->m_pRA_PointOnSmallMap->GetColor(), 0xFF0000FFu);
       }},
  });
}

namespace {

std::string MapDescription(const char* szSizes, const char* szPartName = "WorldMap\\Tile%d.sce") {
  return std::string("fMapWidth = 300\r\nfMapLength = 300\r\n") + szSizes + "strMapPartName = " + szPartName + "\r\n";
}

size_t Count(const std::string& strText, const std::string& strWord) {
  size_t nCount = 0;
  for (size_t n = strText.find(strWord); n != std::string::npos; n = strText.find(strWord, n + 1)) ++nCount;
  return nCount;
}

}  // namespace

TEST_F(MapProcedureTest, AMapTableNamingAMissingMusicFileStillSetsUpTheMapSilent) {
  Run({Next("missing music", [this] {
         g_pDataMap->strMusicFile = "Music\\Missing.ogg";
         EXPECT_EQ(m_pGame->_ChangeProcedure(GP_Map), S_OK);
         ASSERT_NE(Map(), nullptr);
         EXPECT_EQ(Map()->GetMapPartCount(), 9);
         EXPECT_FALSE(m_pGame->GetBackgroundMusicObj()->IsPlay());
         EXPECT_NE(Log().find("szAudioFileName = Music\\Missing.ogg"), std::string::npos) << Log();
       }),
       {"the map runs on", FramesLater(5), [this] { EXPECT_TRUE(Map()->IsTopModule()); }}});
}

TEST_F(MapProcedureTest, BadMapDescriptionsAreRefusedAndANarrowMapShowsEachPartOnce) {
  struct XS_Refused {
    const char* szName;
    std::string strDescription;
    const char* szReport;
  };
  static const XS_Refused kRefused[] = {
      {"2 x 2", MapDescription("nMapPartSizeX = 2\r\nnMapPartSizeZ = 2\r\n"), "m_nMapPartCount need greater than 9"},
      {"no parts along z", MapDescription("nMapPartSizeX = 9\r\nnMapPartSizeZ = 0\r\n"), "XC_MapProcedure.cpp"},
      {"no size along z", MapDescription("nMapPartSizeX = 9\r\n"), "XC_MapProcedure.cpp"},
      {"more parts than an index holds", MapDescription("nMapPartSizeX = 100000\r\nnMapPartSizeZ = 100000\r\n"),
       "XC_MapProcedure.cpp"},
      {"no width", "fMapLength = 300\r\nnMapPartSizeX = 3\r\nnMapPartSizeZ = 3\r\n", "XC_MapProcedure.cpp"},
      {"a missing part scene", MapDescription("nMapPartSizeX = 3\r\nnMapPartSizeZ = 3\r\n", "WorldMap\\Missing%d.sce"),
       "( m_pMapPartList[i].SceneObj.LoadScene( szSceneFileName ) ) failed"},
  };
  std::vector<Step> Steps;
  // Straight through the switch: the game would close its window on a failed change it was asked for.
  Steps.push_back(Next("refused", [this] {
    for (const XS_Refused& Case : kRefused) {
      const size_t nReports = Count(Log(), Case.szReport);
      WriteGameData("WorldMap/WorldMap.txt", Case.strDescription);
      EXPECT_LT(m_pGame->_ChangeProcedure(GP_Map), 0) << Case.szName;
      EXPECT_EQ(m_pGame->GetProcedure(), nullptr) << Case.szName;
      EXPECT_GT(Count(Log(), Case.szReport), nReports) << Case.szName;
    }
  }));
  Steps.push_back(Next("9 x 1", [this] {
    WriteGameData("WorldMap/WorldMap.txt", MapDescription("nMapPartSizeX = 9\r\nnMapPartSizeZ = 1\r\n"));
    EnterMap();
  }));
  Steps.push_back({"9 x 1 runs", MapReady(), [this] {
                     XC_MapProcedure* pMap = Map();
                     EXPECT_EQ(pMap->GetMapPartCount(), 9);
                     EXPECT_EQ(pMap->GetCurMapPart(), 4);
                     // The ring's rows above and below are this row again: each part shows once,
                     // where the last of the ring put it.
                     EXPECT_EQ(ShownParts(pMap), (std::vector<LONG>{3, 4, 5}));
                     for (LONG i : {3, 4, 5}) EXPECT_EQ(PartOrigin(pMap, i), D3DXVECTOR3(0.0f, 0.0f, -300.0f)) << i;
                   }});
  Run(std::move(Steps));
}

TEST_F(MapProcedureTest, AMapSceneKeepsOrReplacesWhatItsFileNames) {
  Run({Next("scene files", [this] {
    WriteGameData("Test/Elements.sce", "[SceneElement+]\r\n{\r\n\tSE00 = SceneElement\\WorldMap\\Island02.se\r\n}\r\n");
    WriteGameData("Test/Earth.sce", "[Earth]\r\n{\r\n\tMesh00 = WorldMap\\Tile02.x\r\n}\r\n");
    WriteGameData("Test/Empty.sce", "");
    XC_MapScene Scene;
    EXPECT_EQ(Scene.LoadScene("WorldMap\\Tile1.sce"), E_FAIL) << "before Init";
    EXPECT_NE(Log().find("( m_pFileWrapper ) failed"), std::string::npos);
    ASSERT_EQ(Scene.Init(Map()->GetEnvironmentOfRender(), g_pGameDataFileWrapper), S_OK);
    ASSERT_EQ(Scene.LoadScene("WorldMap\\Tile1.sce"), S_OK);
    XC_Earth* pEarth = Scene.GetEarth();
    XC_SceneElementManager* pElements = Scene.GetSEManager();
    const XC_RenderXFile* pFirstMesh = pEarth->GetMesh(0);
    EXPECT_EQ(pEarth->GetMeshCount(), 1u);
    EXPECT_EQ(pElements->GetRenderingObjectCount(), 1u);
    // Without an earth the earth stays; scene elements add up.
    ASSERT_EQ(Scene.LoadScene("Test\\Elements.sce"), S_OK);
    EXPECT_EQ(pEarth->GetMesh(0), pFirstMesh);
    EXPECT_EQ(pElements->GetRenderingObjectCount(), 2u);
    // Without scene elements none are added; the earth is replaced.
    ASSERT_EQ(Scene.LoadScene("Test\\Earth.sce"), S_OK);
    EXPECT_EQ(pEarth->GetMeshCount(), 1u);
    EXPECT_STREQ(pEarth->GetMesh(0)->GetName(), "WorldMap\\Tile02.x");
    EXPECT_EQ(pElements->GetRenderingObjectCount(), 2u);
    // A text that cannot be read is reported; the scene goes on, shown.
    Scene.SetShow(FALSE);
    const size_t nReports = Count(Log(), "( dwSize > 0 ) failed");
    EXPECT_EQ(Scene.LoadScene("Test\\Empty.sce"), S_OK);
    EXPECT_GT(Count(Log(), "( dwSize > 0 ) failed"), nReports);
    EXPECT_TRUE(pEarth->IsShow());
    EXPECT_LT(Scene.LoadScene("Test\\Missing.sce"), 0);
    // A second Init starts empty.
    ASSERT_EQ(Scene.Init(Map()->GetEnvironmentOfRender(), g_pGameDataFileWrapper), S_OK);
    EXPECT_EQ(Scene.GetEarth()->GetMeshCount(), 0u);
    EXPECT_EQ(Scene.GetSEManager()->GetRenderingObjectCount(), 0u);
    EXPECT_EQ(Scene.Init(nullptr, g_pGameDataFileWrapper), E_FAIL);
    EXPECT_FALSE(Scene.IsInited());
  })});
}

namespace {

// Pixels of a 40 x 30 grid over the screen.
std::vector<DWORD> Picture(MapTest::MapGame* pGame) {
  std::vector<DWORD> Pixels;
  for (UINT y = 10; y < 600; y += 20) {
    for (UINT x = 10; x < 800; x += 20) Pixels.push_back(pGame->Pixel(x, y));
  }
  return Pixels;
}

}  // namespace

TEST_F(MapProcedureTest, ALongVoyageAcrossBothEdgesKeepsNinePartsAndComesBackToTheSamePicture) {
  const D3DXVECTOR3 vStart(150.0f, 10.0f, 150.0f);
  const D3DXVECTOR3 vHeading(0.0f, kPi / 4.0f, 0.0f);
  std::vector<DWORD> First, Last;
  int nWrapsX = 0, nWrapsZ = 0, nFramesWithoutNine = 0;
  size_t nHeap = 0;
  DWORD dwObjects = 0;
  m_pGame->nMaxFrames = 4000;
  Run({
      Next("at the start", [&] { Map()->SetVehicle(vStart, vHeading); }),
      {"the first read-back", FramesLater(30),
       [&] {
         First = Picture(m_pGame.get());
         dwObjects = Map()->GetPainter()->GetRenderObjCount_Total();
         m_pGame->bDraw = false;
         Key(DIK_W, true);
         m_pGame->OnFrame = [&, vLast = vStart]() mutable {
           if (m_pGame->nStep == m_pGame->Steps.size()) m_pGame->Close();
           XC_MapProcedure* pMap = Map();
           if (!pMap) return;
           const D3DXVECTOR3 vPos = pMap->GetVehiclePos();
           nWrapsX += vPos.x < vLast.x - 250.0f;
           nWrapsZ += vPos.z < vLast.z - 250.0f;
           vLast = vPos;
           nFramesWithoutNine += ShownParts(pMap).size() != 9;
         };
       }},
      {"under way", FramesLater(200),
       [&] { nHeap = HeapBytes(); }},
      {"the voyage's end", FramesLater(3000),
       [&] {
         Key(DIK_W, false);
         EXPECT_LT(HeapBytes(), nHeap + 256 * 1024) << "heap in use before " << nHeap;
         Map()->SetVehicle(vStart, vHeading);
         m_pGame->bDraw = true;
       }},
      {"the last read-back", FramesLater(30),
       [&] {
         Last = Picture(m_pGame.get());
         EXPECT_EQ(Map()->GetPainter()->GetRenderObjCount_Total(), dwObjects);
       }},
  });
  // 3000 frames of 0.04 s at 30 units a second, at 45 degrees: 2500 units along each axis.
  EXPECT_GE(nWrapsX, 7);
  EXPECT_GE(nWrapsZ, 7);
  EXPECT_EQ(nFramesWithoutNine, 0);
  ASSERT_EQ(First.size(), Last.size());
  EXPECT_GT(std::set<DWORD>(First.begin(), First.end()).size(), 5u) << "a picture with something in it";
  size_t nDiffering = 0;
  for (size_t i = 0; i < First.size(); ++i) nDiffering += !Near(First[i], Last[i]);
  // Only the swaying ship may differ.
  EXPECT_LT(nDiffering, First.size() / 50) << nDiffering << " of " << First.size();
}

TEST_F(MapProcedureTest, ARecordSavedAtTheMapLoadsFromTheTitleBackOntoTheMap) {
  static const D3DXVECTOR3 kPos(100.0f, 10.0f, 200.0f);
  Run({
      Next("somewhere else", [this] { Map()->SetVehicle(kPos, D3DXVECTOR3(0.0f, 1.0f, 0.0f)); }),
      {"save and go to the title", FramesLater(3),
       [this] {
         const std::string strSlotFolder = std::string(g_pVar->g_szGamePath) + "save\\01";
         // The save screen's own save; its picture is left out, the record is saved without it.
         ASSERT_EQ(g_pRecordModule->SaveRecord(strSlotFolder.c_str()), S_OK);
         g_pGame->ChangeProcedure(GP_Begin);
       }},
      {"the title", [this] { return m_pGame->GetCurProcedureID() == GP_Begin && m_pGame->GetProcedure(); },
       [this] {
         // What the load screen that the title's Load button opens does with the chosen slot.
         const std::string strSlotFolder = std::string(g_pVar->g_szGamePath) + "save\\01";
         ASSERT_EQ(g_pRecordModule->LoadRecord(strSlotFolder.c_str()), S_OK);
       }},
      {"the map again", MapReady(),
       [this] {
         XC_MapProcedure* pMap = Map();
         EXPECT_NEAR(pMap->GetVehiclePos().x, kPos.x, 1e-3f);
         EXPECT_NEAR(pMap->GetVehiclePos().z, kPos.z, 1e-3f);
         EXPECT_NEAR(pMap->GetVehicleRot().y, 1.0f, 1e-3f);
         EXPECT_EQ(ShownParts(pMap).size(), 9u);
         m_pGame->bDraw = true;
       }},
      {"the read-back", FramesLater(2),
       [this] {
         // The small map in its corner with the ship on it at the saved place.
         EXPECT_TRUE(Near(m_pGame->Pixel(24, 24), 0xFF285A96)) << std::hex << m_pGame->Pixel(24, 24);
         EXPECT_TRUE(Near(m_pGame->Pixel(10 + 67, 210 - 133), 0xFFFADC3C)) << std::hex << m_pGame->Pixel(77, 77);
       }},
  });
}

// The sample's start read as drawn: the steering's still point, the screen's middle, is where the
// ship stands, and the harbour town lies straight ahead of it, up the screen, so that holding the
// pointer above the ship sails it there without a turn.
TEST_F(MapProcedureTest, TheShipStandsAtTheSteeringsMiddleWithTheTownStraightAhead) {
  const auto OnScreen = [this](const D3DXVECTOR3& vWorld) {
    const D3DXMATRIX matAll = *Camera()->GetViewMatrix() * *Camera()->GetProjectionMatrix();
    D3DXVECTOR3 vAt;
    D3DXVec3TransformCoord(&vAt, &vWorld, &matAll);
    return WidgetTest::Point{400.0f + vAt.x * 400.0f, 300.0f - vAt.y * 300.0f};
  };
  // The harbour town, the first place of the record.
  const auto Town = [] { return D3DXVECTOR3(g_pDataMap->GetPlace(0)->fPositionX, 0.0f, g_pDataMap->GetPlace(0)->fPositionZ); };
  const auto TownDistance = [this, Town] {
    const D3DXVECTOR3 vShip = Map()->GetVehiclePos();
    return std::hypot(vShip.x - Town().x, vShip.z - Town().z);
  };
  float fStartDistance = 0.0f, fHeading = 0.0f;
  Run({
      {"the start, drawn", FramesLater(20),
       [&] {
         const WidgetTest::Point Ship = OnScreen(Map()->GetVehiclePos());
         EXPECT_LT(std::hypot(Ship.fX - 400.0f, Ship.fY - 300.0f), 20.0f) << Ship.fX << ", " << Ship.fY;
         const WidgetTest::Point Ahead = OnScreen(Town());
         EXPECT_NEAR(Ahead.fX, Ship.fX, 20.0f);
         EXPECT_LT(Ahead.fY, Ship.fY);
         fStartDistance = TownDistance();
         fHeading = Map()->GetVehicleRot().y;
         m_pGame->MoveCursorTo(400.0f, 150.0f);
         WindowTestSupport::Button(WindowTestSupport::kLeftButton, true, 400, 150);
       }},
      {"a second held above the ship", FramesLater(25),
       [&] {
         WindowTestSupport::Button(WindowTestSupport::kLeftButton, false, 400, 150);
         EXPECT_NEAR(Map()->GetVehicleRot().y, fHeading, 1e-4f);
         EXPECT_LT(TownDistance(), fStartDistance - 5.0f);
       }},
  });
}


namespace {

// The clear colour during the sea's read-back: nothing the map draws has it.
constexpr DWORD kVoid = 0xFFFF00FF;

// Screen pixels that show the void where the sea plane lies nearer than the haze's end: the ray of
// each void pixel meets the water (height 0) at a view depth the fog has not yet closed.
int VoidOverTheSea(MapTest::MapGame* pGame, XC_CameraMan* pCamera, float fFogEnd) {
  const std::vector<DWORD> Pixels = DrawnArea(pGame, RECT{0, 0, 800, 600});
  const D3DXMATRIX matView = *pCamera->GetViewMatrix();
  const D3DXMATRIX matViewProjection = matView * *pCamera->GetProjectionMatrix();
  D3DXMATRIX matScreenToWorld;
  D3DXMatrixInverse(&matScreenToWorld, nullptr, &matViewProjection);
  int nVoid = 0;
  for (UINT y = 0; y < 600; y += 2) {
    for (UINT x = 0; x < 800; x += 2) {
      if ((Pixels[y * 800 + x] | 0xFF000000u) != kVoid) continue;
      const float fX = (static_cast<float>(x) + 0.5f) / 400.0f - 1.0f;
      const float fY = 1.0f - (static_cast<float>(y) + 0.5f) / 300.0f;
      D3DXVECTOR3 vNear, vFar;
      const D3DXVECTOR3 vNearScreen(fX, fY, 0.0f), vFarScreen(fX, fY, 1.0f);
      D3DXVec3TransformCoord(&vNear, &vNearScreen, &matScreenToWorld);
      D3DXVec3TransformCoord(&vFar, &vFarScreen, &matScreenToWorld);
      // Above the horizon the void is the sky's.
      if (vFar.y >= vNear.y) continue;
      const float t = vNear.y / (vNear.y - vFar.y);
      if (t > 1.0f) continue;
      const D3DXVECTOR3 vSea = vNear + (vFar - vNear) * t;
      D3DXVECTOR3 vInView;
      D3DXVec3TransformCoord(&vInView, &vSea, &matView);
      nVoid += vInView.z < fFogEnd;
    }
  }
  return nVoid;
}

}  // namespace

// Wherever the ship lies (the world's corners, the village) and whichever way it
// heads, the parts shown around it hold water as far as the camera sees before the haze closes:
// no pixel that the sea should fill shows the void behind it.  Read with the default camera and
// with the lowest, nearest one, which looks farthest ahead.
TEST_F(MapProcedureTest, TheSeaFillsTheViewUpToTheHazeWhereverTheShipLies) {
  static const D3DXVECTOR3 kPlaces[] = {{1.0f, 0.0f, 1.0f}, {299.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 299.0f}, {299.0f, 0.0f, 299.0f}, {90.25f, 0.0f, 210.0f}};
  std::vector<Step> Steps;
  for (const bool bLowest : {false, true}) {
    for (const D3DXVECTOR3& vPlace : kPlaces) {
      for (int nHeading = 0; nHeading < 8; ++nHeading) {
        const float fHeading = static_cast<float>(nHeading) * kPi / 4.0f;
        Steps.push_back(Next("placed", [this, bLowest, vPlace, fHeading] {
          const auto& Parameter = g_GameParameter.Map;
          Camera()->SetTargetPitch(bLowest ? Parameter.fCameraPitchMin : Parameter.fCameraPitch);
          Camera()->SetTargetDistance(bLowest ? Parameter.fCameraZoomMin : Parameter.fCameraZoom);
          Map()->SetVehicle(vPlace + D3DXVECTOR3(0.0f, Parameter.fVehicleHeight, 0.0f), D3DXVECTOR3(0.0f, fHeading, 0.0f));
          m_pGame->SetClearColor(kVoid);
        }));
        Steps.push_back({"read", FramesLater(2), [this, bLowest, vPlace, fHeading] {
          const float fFogEnd = Map()->GetWorldLightMan()->GetFogEndValue();
          EXPECT_EQ(VoidOverTheSea(m_pGame.get(), Camera(), fFogEnd), 0)
              << "ship at " << vPlace.x << ", " << vPlace.z << " heading " << fHeading << (bLowest ? ", lowest camera" : "");
        }});
      }
    }
  }
  Run(std::move(Steps));
}

// A talk that opens as the map is entered (a mission's reward) runs before the map's first frame,
// and the map is not updated while it runs: the ship's mark is on the small map all the same.
TEST_F(MapProcedureTest, TheShipsMarkIsOnTheSmallMapUnderATalkOpenedOnEntry) {
  const auto Yellow = [this](int nX, int nY) { return Near(m_pGame->Pixel(nX, nY), 0xFFFADC3C); };
  // The new map is told by the change, not by its address, which it may take over from the first.
  const auto NewMapReady = MapReady();
  Run({
      Next("the map again, a talk with it",
           [&] {
             EnterMap();
             ASSERT_EQ(g_pDialogueController->AddDialogueScript("Dialogue\\Harbour.txt"), S_OK);
           }),
      {"the talk over the new map", [&] { return NewMapReady() && m_pGame->nFrames >= m_nMark + 10; },
       [&] {
         ASSERT_TRUE(g_pDialogueController->IsRunning());
         EXPECT_TRUE(Yellow(110, 110)) << std::hex << m_pGame->Pixel(110, 110);
         // Not at the small map's origin, below its frame.
         for (int nY : {206, 210, 214}) EXPECT_FALSE(Yellow(10, nY)) << nY;
       }},
  });
}
