// The battle grid in the real game: the sample's battle scene with the new-game party and the
// record's enemies under the stand-in battle procedure, figures read back on their cells, an
// outline, and a long run of turning, outlining, state scripts and picking that leaves nothing behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Data/XC_DataManager.h"
#include "tests/Code/Battle/BattleTestProcedure.h"
#include "tests/Code/Battle/ResidentMemory.h"

namespace {

// The screen pixel of a world point under the game's world camera.
POINT ScreenOf(const D3DXVECTOR3& vWorld) {
  XC_CameraMan* pCamera = g_pGame->GetProcedure()->GetWorldCameraMan();
  const D3DXMATRIX matViewProjection = *pCamera->GetViewMatrix() * *pCamera->GetProjectionMatrix();
  D3DXVECTOR4 vClip;
  D3DXVec3Transform(&vClip, &vWorld, &matViewProjection);
  return POINT{static_cast<LONG>((vClip.x / vClip.w + 1.0f) * 400.0f), static_cast<LONG>((1.0f - vClip.y / vClip.w) * 300.0f)};
}

// Under AddressSanitizer freed blocks wait in its quarantine, so resident memory says nothing
// there: its leak check at exit stands in.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMemoryGrowthLimit = 1024 * 1024;
#else
constexpr long kMemoryGrowthLimit = 16 * 1024;
#endif

class BattleGameTest : public SampleGame::Test {
protected:
  // New game of the first level, then the battle.
  void StartBattle() {
    m_pGame->Steps.push_back({"the logo", [&] { return m_pGame->GetProcedure() != nullptr; }, [&] {
                                ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
                                m_pGame->ChangeProcedure(GP_Battle);
                              }});
    m_pGame->Steps.push_back({"the battle", [&] { return m_pGame->Battle() && ++m_nBattleFrames > 3; }, [] {}});
  }
  void Run() {
    ASSERT_EQ(m_pGame->Create(nullptr), S_OK);
    EXPECT_EQ(m_pGame->Run(), 0);
    EXPECT_STREQ(m_pGame->StepName(), "done");
    const std::string strLog = m_Folder.ErrorLog();
    // The battle menus' texts need glyphs this folder's fonts lack; the grid itself reports nothing.
    for (size_t nAt = strLog.find("Code/Battle/"); nAt != std::string::npos; nAt = strLog.find("Code/Battle/", nAt + 1)) {
      EXPECT_EQ(strLog.compare(nAt, 17, "Code/Battle/Menu/"), 0) << strLog;
    }
  }
  XC_GamePersonManager* Units() { return m_pGame->Battle()->PersonManager(); }
  // Pixels of the box around a unit's figure whose colour is near the given one.
  int CountNear(XC_GamePerson* pUnit, DWORD dwColor) {
    const POINT Centre = ScreenOf(*pUnit->GetWorldPositionPtr() + D3DXVECTOR3(0.0f, 0.3f, 0.0f));
    int nCount = 0;
    for (LONG y = Centre.y - 30; y <= Centre.y + 30; ++y) {
      for (LONG x = Centre.x - 30; x <= Centre.x + 30; ++x) {
        const DWORD dwPixel = m_pGame->Pixel(static_cast<UINT>(x), static_cast<UINT>(y));
        bool bNear = true;
        for (int nShift = 0; nShift < 24; nShift += 8) {
          bNear = bNear && std::abs(static_cast<int>((dwPixel >> nShift) & 0xFF) - static_cast<int>((dwColor >> nShift) & 0xFF)) < 40;
        }
        nCount += bNear;
      }
    }
    return nCount;
  }
  std::vector<DWORD> Picture() {
    std::vector<DWORD> Pixels;
    for (UINT y = 4; y < 600; y += 8) {
      for (UINT x = 4; x < 800; x += 8) Pixels.push_back(m_pGame->Pixel(x, y));
    }
    return Pixels;
  }

  SampleGame::Folder m_Folder;
  std::unique_ptr<BattleGame> m_pGame = std::make_unique<BattleGame>();
  int m_nBattleFrames = 0;
};

TEST_F(BattleGameTest, FiguresStandOnTheirCellsAndAnOutlineShows) {
  StartBattle();
  XC_GamePerson* pTurtle = nullptr;
  int nRedWithout = -1;
  m_pGame->Steps.push_back({"the units", [] { return true; }, [&] {
    ASSERT_EQ(Units()->GetPersonCount(), 4u);
    // The party, facing north, shows its backs (the darker view); the enemies face the camera.
    const struct {
      int32_t nID;
      LONG lFloor;
      DWORD dwFigure;
    } Expected[] = {{0x10001, 56, 0xFF1A3592}, {0x10002, 57, 0xFF14716A}, {0x30001, 13, 0xFFDC5A1E}, {0x30002, 38, 0xFF6E825A}};
    for (const auto& Unit : Expected) {
      SCOPED_TRACE(Unit.nID);
      XC_GamePerson* pUnit = Units()->GetPerson(Unit.nID);
      ASSERT_NE(pUnit, nullptr);
      EXPECT_EQ(pUnit->GetFloorIndex(), Unit.lFloor);
      D3DXVECTOR3 vCell;
      g_pSceneFunctionObj->GetFloorPosition(&vCell, Unit.lFloor);
      EXPECT_FLOAT_EQ(pUnit->GetWorldPositionPtr()->x, vCell.x);
      EXPECT_FLOAT_EQ(pUnit->GetWorldPositionPtr()->z, vCell.z);
      EXPECT_GT(CountNear(pUnit, Unit.dwFigure), 40) << "the figure shows on its cell";
    }
    pTurtle = Units()->GetPerson(0x30002);
    nRedWithout = CountNear(pTurtle, 0xFFFF0000);
    pTurtle->SetHighlightColor(GetTeamColor(pTurtle->GetTeamID()));
    pTurtle->SetHighlight(TRUE);
  }});
  m_pGame->Steps.push_back({"the outline", [] { return true; }, [&] {
    EXPECT_EQ(nRedWithout, 0);
    EXPECT_GT(CountNear(pTurtle, 0xFFFF0000), 20) << "a red ring around the enemy";
    m_pGame->Close();
  }});
  Run();
}

TEST_F(BattleGameTest, ALongRunOfTurningOutliningStateScriptsAndPickingLeavesNothingBehind) {
  constexpr int kFrames = 2400;
  static const char* const kStates[] = {"StatePoison", "StateSleep", "nil", "StateFrenzy", nullptr};
  StartBattle();
  std::vector<DWORD> Start;
  long lStartMemory = 0;
  DWORD dwStartChildren = 0;
  int nFrame = 0, nPicked = 0;
  m_pGame->nMaxFrames = kFrames + 200;
  m_pGame->Steps.push_back({"the start", [] { return true; }, [&] {
    Start = Picture();
    lStartMemory = ResidentKilobytes();
    dwStartChildren = Units()->GetChildCount();
  }});
  m_pGame->Steps.push_back({"the run", [&] { return ++nFrame == kFrames; }, [&] {
    XC_GamePerson* pUnit = nullptr;
    while (Units()->GetNextPerson(pUnit, &pUnit)) {
      pUnit->SetHighlight(FALSE);
      pUnit->SetPersonState("nil");
      pUnit->RestoreDirectionFromData();
    }
  }});
  m_pGame->Steps.push_back({"the end", [&] { return ++nFrame == kFrames + 20; }, [&] {
    EXPECT_EQ(Picture(), Start);
    EXPECT_EQ(Units()->GetPersonCount(), 4u);
    EXPECT_EQ(Units()->GetChildCount(), dwStartChildren);
    EXPECT_LT(ResidentKilobytes() - lStartMemory, kMemoryGrowthLimit) << "kilobytes grown";
    EXPECT_GT(nPicked, kFrames / 2);
    m_pGame->Close();
  }});
  m_pGame->OnFrame = [&] {
    if (m_pGame->nStep != 3 || nFrame >= kFrames) return;
    XC_GamePerson* pUnit = Units()->GetPerson(nFrame % 2 ? 0x10001 : 0x30002);
    if (nFrame % 10 == 0) pUnit->SetHighlight(nFrame % 20 == 0);
    if (nFrame % 25 == 0) pUnit->LookTarget(static_cast<DWORD>((nFrame / 25) % 64), 0);
    if (nFrame % 40 == 0) pUnit->SetPersonState(kStates[(nFrame / 40) % 5]);
    const POINT Centre = ScreenOf(*pUnit->GetWorldPositionPtr() + D3DXVECTOR3(0.0f, 0.3f, 0.0f));
    D3DXVECTOR3 vOrigin, vDirection;
    m_pGame->GetProcedure()->GetWorldCameraMan()->GetPickRay(static_cast<float>(Centre.x), static_cast<float>(Centre.y),
                                                              &vOrigin, &vDirection);
    XC_GamePerson* pPicked = nullptr;
    if (Units()->PickPerson(&vOrigin, &vDirection, &pPicked, nullptr) && pPicked == pUnit) ++nPicked;
    m_pGame->Battle()->SceneTableManager()->GetTable_MoveScope(pUnit, -1);
  };
  Run();
}

}  // namespace
