// The battle unit: its cells and place on the grid, its pose following HP and life, the state
// scripts, and the outline drawn around it.
#include <gtest/gtest.h>

#include <set>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "tests/Code/Battle/BattleUnits.h"

namespace {

using BattleFloor::Index;

// Adds pose checks against the figure files shown and a timer helper on top of BattleUnitTest.
class GamePersonTest : public BattleUnitTest {
protected:
  // Whether the unit shows one of the two views of its figure's pose.
  bool ShowsPose(XC_GamePerson* pUnit, const std::string& strPose) {
    const std::string strPath = "man\\0001\\" + strPose;
    return Shows(pUnit, (strPath + "A.ant").c_str()) || Shows(pUnit, (strPath + "B.ant").c_str());
  }
  void Advance(int nSteps) {
    // Each step ticks the timers by 0.25, so Advance(4) runs one second of scripts.
    for (int i = 0; i < nSteps; ++i) m_TimerManager.Update(0.25f);
  }
};

TEST_F(GamePersonTest, ASizeTwoUnitCoversItsBlockAndStandsAtItsCentre) {
  XC_GamePerson* pUnit = NewUnit(NewRecord(Team_Player, 1, Index(4, 3), 1, 2));
  EXPECT_EQ(*pUnit->GetFloorIndexList(),
            (std::set<DWORD>{Index(4, 3), Index(5, 3), Index(4, 4), Index(5, 4)}));
  const D3DXVECTOR3* pPosition = pUnit->GetWorldPositionPtr();
  // A size-two block from (4,3) covers columns 4–5 and rows 3–4; its centre is x 4.5 + 0.5 = 5.0
  // and z -3.5 - 0.5 = -4.0.
  EXPECT_FLOAT_EQ(pPosition->x, 4.5f + 0.5f);
  EXPECT_FLOAT_EQ(pPosition->y, 0.0f);
  EXPECT_FLOAT_EQ(pPosition->z, -3.5f - 0.5f);

  // Off the east edge: the cells of the first column stay entered.
  EXPECT_EQ(pUnit->SetFloorIndex(Index(7, 3), 1), E_FAIL);
  EXPECT_EQ(*pUnit->GetFloorIndexList(), (std::set<DWORD>{Index(7, 3), Index(7, 4)}));
  EXPECT_TRUE(Reported("XC_GamePerson::SetFloorIndex error"));

  // The second argument 0 moves the cells but not the figure, so x stays at the old 5.0.
  EXPECT_EQ(pUnit->SetFloorIndex(Index(1, 1), 0), S_OK);
  EXPECT_EQ(pUnit->GetFloorIndex(), Index(1, 1));
  EXPECT_FLOAT_EQ(pUnit->GetWorldPositionPtr()->x, 5.0f) << "placed only when asked";
}

TEST_F(GamePersonTest, ABadFloorFallsBackToTheFirstCell) {
  XC_GamePerson* pUnit = NewUnit(NewRecord(Team_Enemy1, 3, 99));
  // 99 is past the 64 cells, so the unit falls back to cell 0, whose centre x is 0.5.
  EXPECT_TRUE(Reported("SetFloorIndex error , FloorIndex = 99 , FloorCount = 64")) << m_Log.Text();
  EXPECT_EQ(pUnit->GetFloorIndex(), 0);
  EXPECT_EQ(*pUnit->GetFloorIndexList(), std::set<DWORD>{0});
  EXPECT_FLOAT_EQ(pUnit->GetWorldPositionPtr()->x, 0.5f);
}

TEST_F(GamePersonTest, ThePoseFollowsHealthAndLife) {
  // Each case sets a pose, then HP and life, and checks the pose GetPose reports against the pose
  // file actually shown: below 30 % of the maximum HP a standing unit shows 12 yet still reports
  // 0, death turns 0 or 12 into 13, and pose 5 survives both.
  struct XS_Case {
    const char* szName;
    DWORD dwPoseBefore;
    // HP: this share of the maximum, plus a number of points.
    double fHPShare;
    int nHPDelta;
    int32_t nLifeState;
    DWORD dwPose;
    const char* szShown;
  } const Cases[] = {
      {"30 % is not weak", 0, 0.3, 0, DF_LifeState_Live, 0, "00"},
      {"one point less is weak, reported as standing", 0, 0.3, -1, DF_LifeState_Live, 0, "12"},
      {"standing, then dead", 0, 1.0, 0, DF_LifeState_Die, 13, "13"},
      {"weak-posed, then dead", 12, 1.0, 0, DF_LifeState_Die, 13, "13"},
      {"a pose of its own is kept", 5, 1.0, 0, DF_LifeState_Die, 5, "05"},
      {"a pose of its own while weak", 5, 0.1, 0, DF_LifeState_Live, 5, "05"},
  };
  XC_GamePerson* pUnit = nullptr;
  for (const XS_Case& Case : Cases) {
    SCOPED_TRACE(Case.szName);
    pUnit = NewUnit(NewRecord(Team_Player, 1, 0));
    XC_ControlPerson* pControl = pUnit->GetControlPerson();
    // A nonzero gauge, so the reset to 0 on death shows in the last check.
    pControl->SetRAP(50000);
    ASSERT_EQ(pUnit->SetPose(Case.dwPoseBefore), S_OK);
    // A maximum divisible by 10 makes 30 % a whole number of points, so -1 lands exactly one point
    // under.
    ASSERT_EQ(pControl->GetMaxHP() % 10, 0) << "30 % is a whole number of points";
    pControl->SetHP(pControl->GetMaxHP() * Case.fHPShare + Case.nHPDelta);
    pControl->SetLifeState(Case.nLifeState);
    EXPECT_EQ(pUnit->UpdateLifeState(), S_OK);
    EXPECT_EQ(pUnit->GetLifeState(), static_cast<DWORD>(Case.nLifeState));
    EXPECT_EQ(pUnit->GetPose(), Case.dwPose);
    EXPECT_TRUE(ShowsPose(pUnit, Case.szShown));
    EXPECT_EQ(pControl->GetRAP(), Case.nLifeState == DF_LifeState_Die ? 0 : 50000);
  }
  // A dead unit lies whatever it is asked.
  pUnit->GetControlPerson()->SetLifeState(DF_LifeState_Die);
  pUnit->UpdateLifeState();
  EXPECT_EQ(pUnit->SetPose(4), S_OK);
  EXPECT_TRUE(ShowsPose(pUnit, "13"));
  // No error from the battle code is logged at any point of this test.
  EXPECT_FALSE(Reported("Code/Battle/")) << m_Log.Text();
}

TEST_F(GamePersonTest, StateScriptsRunUntilTheNextStateAndAreUndone) {
  XC_DataPerson* pRecord = NewRecord(Team_Player, 1, Index(2, 2));
  pRecord->m_BattleStateList.emplace_back("1R3");
  XC_GamePerson* pUnit = NewUnit(pRecord);
  ASSERT_EQ(pUnit->UpdatePersonStateFromData(), S_OK);
  Advance(4);
  EXPECT_EQ(pUnit->GetColor(), 0xFF90FF90u) << "the sample's poison script tints the unit";

  // An empty name leaves the running script alone, while "nil" and nullptr end it and undo what it
  // did.
  EXPECT_EQ(pUnit->SetPersonState(""), S_OK);
  EXPECT_EQ(pUnit->GetColor(), 0xFF90FF90u) << "an empty name changes nothing";

  // Lifted and tilted so that undoing the script shows in the position and rotation.
  pUnit->SetPosition(0.0f, 3.0f, 0.0f);
  pUnit->SetRotationX(1.0f);
  EXPECT_EQ(pUnit->SetPersonState("nil"), S_OK);
  Advance(4);
  EXPECT_EQ(pUnit->GetColor(), 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(pUnit->GetWorldPositionPtr()->y, 0.0f) << "back on its cell";
  EXPECT_FLOAT_EQ(pUnit->GetRotation()->x, 0.0f);

  EXPECT_EQ(pUnit->SetPersonState("StateSleep"), S_OK);
  Advance(4);
  EXPECT_EQ(pUnit->GetColor(), 0xFF9090FFu);
  EXPECT_EQ(pUnit->SetPersonState(nullptr), S_OK);
  Advance(4);
  EXPECT_EQ(pUnit->GetColor(), 0xFFFFFFFFu);

  pRecord->m_BattleStateList.clear();
  // A name with no script file fails to load and is logged.
  EXPECT_EQ(pUnit->SetPersonState("NoSuchScript"), E_FAIL);
  EXPECT_TRUE(Reported("m_StateScript.Load( szStateScript )"));
}

TEST_F(GamePersonTest, TheOutlineRingShowsTheTeamColourAndLeavesTheDeviceAsItWas) {
  // Colours are ARGB: player blue, ally yellow, first enemy red, the other two enemies black;
  // 0x60000 maps to red as well.
  EXPECT_EQ(GetTeamColor(Team_Player), 0xFF0000FFu);
  EXPECT_EQ(GetTeamColor(Team_Ally), 0xFFFFFF00u);
  EXPECT_EQ(GetTeamColor(Team_Enemy1), 0xFFFF0000u);
  EXPECT_EQ(GetTeamColor(Team_Enemy2), 0xFF000000u);
  EXPECT_EQ(GetTeamColor(Team_Enemy3), 0xFF000000u);
  EXPECT_EQ(GetTeamColor(0x60000), 0xFFFF0000u);
  EXPECT_EQ(IsSameCamp(1, 1), 1);
  EXPECT_EQ(IsSameCamp(0, 1), 0);

  // One unit a pixel: the square is 32 pixels wide, its top left corner at (-32, 32).
  D3DXMatrixIdentity(&g_pVar->g_matScaling);
  XC_GamePerson* pUnit = NewUnit(NewRecord(Team_Player, 1, 0, 2));
  pUnit->SetPosition(0.0f, 0.0f, 0.0f);
  // Crisp texels, so that the ring is the copies' colour alone.
  pUnit->GetSetDirectStateObj()->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  pUnit->SetHighlight(TRUE);
  pUnit->SetHighlightColor(GetTeamColor(pUnit->GetTeamID()));
  BeginFrame();
  DrawObject(pUnit);
  // fEdge is the figure's drawn half-width: the ring lies 1.5 pixels outside it, and 6 pixels out
  // is background again.
  const float fEdge = (kSquarePic / 2 - kSquareMargin) * 4.0f;
  // The centre shows the figure's own white texture, not the ring.
  EXPECT_PIXEL(PixelAt(0.0f, 0.0f), 0xFFFFFFu);
  EXPECT_PIXEL(PixelAt(fEdge + 1.5f, 0.0f), 0x0000FFu);
  EXPECT_PIXEL(PixelAt(-fEdge - 1.5f, 0.0f), 0x0000FFu);
  EXPECT_PIXEL(PixelAt(0.0f, fEdge + 1.5f), 0x0000FFu);
  EXPECT_PIXEL(PixelAt(fEdge + 6.0f, 0.0f), 0x000000u);

  // Drawn next, a plain picture shows its texture and writes depth.
  XC_RenderAnimation Plain;
  ASSERT_EQ(Plain.LoadAnimation("plain.ant"), S_OK);
  Plain.SetPosition(50.0f, 0.0f, 0.0f);
  DrawObject(&Plain);
  EndFrame();
  EXPECT_PIXEL(PixelAt(50.0f, 0.0f), 0xFF0000u);
  // After the outline pass the device must be back to writing depth and modulating colour, or
  // later plain pictures would draw wrong.
  DWORD dwZWrite = 0, dwColorOp = 0;
  m_pDevice->GetRenderState(D3DRS_ZWRITEENABLE, &dwZWrite);
  m_pDevice->GetTextureStageState(0, D3DTSS_COLOROP, &dwColorOp);
  EXPECT_EQ(dwZWrite, static_cast<DWORD>(TRUE));
  EXPECT_EQ(dwColorOp, static_cast<DWORD>(D3DTOP_MODULATE));
}

}  // namespace
