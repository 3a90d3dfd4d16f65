// The battle grid in the real game: the sample's battle scene with the new-game party and the
// record's enemies under the stand-in battle procedure, figures read back on their cells, an
// outline, and a long run of turning, outlining, state scripts and picking that leaves nothing behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Code/Battle/BattleWork/XC_ControlBattle.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/XC_GameParameter.h"
#include "GameProgram/Common/AddressSanitizer.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "GameProgram/Script/XC_Script.h"
#include "GameProgram/SpriteWork/XC_ScriptWork.h"
#include "Platform/DirectInput/DirectInput.h"
#include "Code/Data/XC_DataManager.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/XC_GameText.h"
#include "tests/Code/Battle/BattleTestProcedure.h"
#include "tests/ResidentMemory.h"

namespace {

// Under AddressSanitizer freed blocks wait in its quarantine, so resident memory says nothing
// there: its leak check at exit stands in.
#if XD_ADDRESS_SANITIZED
constexpr long kMemoryGrowthLimit = 1024 * 1024;
#else
// Compared with the growth in ResidentKilobytes, so the limit is in kilobytes: 16 * 1024 KB is 16
// MiB, and 1024 * 1024 KB under AddressSanitizer is 1 GiB.
constexpr long kMemoryGrowthLimit = 16 * 1024;
#endif

// Fixture that drives the whole sample game: a test pushes named steps, each a condition and an
// action, onto m_pGame->Steps, and Run then creates the game, runs it and expects the step name to
// read "done".
class BattleGameTest : public SampleGame::Test {
protected:
  // New game of the first level, then the battle.
  void StartBattle() {
    // Waits until the game has a procedure, that is, until the logo is past, then starts new game
    // 0 and switches to the battle procedure.
    m_pGame->Steps.push_back({"the logo", [&] { return m_pGame->GetProcedure() != nullptr; }, [&] {
                                ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
                                m_pGame->ChangeProcedure(GP_Battle);
                              }});
    // The && keeps m_nBattleFrames from counting until the battle exists, so this step passes on
    // the fourth frame that has one and later steps find its units in place.
    m_pGame->Steps.push_back({"the battle", [&] { return m_pGame->Battle() && ++m_nBattleFrames > 3; }, [] {}});
  }
  // The battle code reports nothing but what the test expects (words of the reported statement).
  void Run(std::vector<std::string> Expected = {}) {
    ASSERT_EQ(m_pGame->Create(nullptr), S_OK);
    EXPECT_EQ(m_pGame->Run(), 0);
    EXPECT_STREQ(m_pGame->StepName(), "done");
    const std::string strLog = m_Folder.ErrorLog();
    // The battle menus' texts need glyphs this folder's fonts lack; the rest of the battle reports
    // nothing but what the test expects.
    for (size_t i = strLog.find("Code/Battle/"); i != std::string::npos; i = strLog.find("Code/Battle/", i + 1)) {
      // The report text is the line after the one holding the path, from just past that line's
      // newline up to the next newline.
      const size_t nLine = strLog.find('\n', i);
      const std::string strReport = strLog.substr(nLine + 1, strLog.find('\n', nLine + 1) - nLine - 1);
      // 17 is the length of "Code/Battle/Menu/": reports from the menus pass whatever they say,
      // and any other report must contain one of the Expected strings.
      bool bExpected = strLog.compare(i, 17, "Code/Battle/Menu/") == 0;
      for (const std::string& strWords : Expected) bExpected = bExpected || strReport.find(strWords) != std::string::npos;
      EXPECT_TRUE(bExpected) << strLog.substr(i, 200);
    }
  }
  XC_GamePersonManager* Units() { return m_pGame->Battle()->PersonManager(); }
  // Pixels of the box around a unit's figure whose colour is near the given one.
  int CountNear(XC_GamePerson* pUnit, DWORD dwColor) {
    // The figure is measured around a point 0.3 above the unit's world position, projected to the
    // screen; the box runs 30 pixels each way, 61 by 61 pixels.
    const POINT Centre = ScreenOf(*pUnit->GetWorldPositionPtr() + D3DXVECTOR3(0.0f, 0.3f, 0.0f));
    int nCount = 0;
    for (LONG y = Centre.y - 30; y <= Centre.y + 30; ++y) {
      for (LONG x = Centre.x - 30; x <= Centre.x + 30; ++x) {
        const DWORD dwPixel = m_pGame->Pixel(static_cast<UINT>(x), static_cast<UINT>(y));
        bool bNear = true;
        // Only the three low bytes are compared, each within 39 of dwColor's, and the top byte is
        // ignored: 0xFF203090 is near 0xFF1A3592, its bytes differing by 6, 5 and 2.
        for (int nShift = 0; nShift < 24; nShift += 8) {
          bNear = bNear && std::abs(static_cast<int>((dwPixel >> nShift) & 0xFF) - static_cast<int>((dwColor >> nShift) & 0xFF)) < 40;
        }
        nCount += bNear;
      }
    }
    return nCount;
  }
  // Samples every eighth pixel from (4, 4) across an 800 by 600 frame, 100 by 75 = 7500 values in
  // row order, so two screens can be compared whole.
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
      // Only x and z are checked against the cell's position; the height is left out.
      EXPECT_FLOAT_EQ(pUnit->GetWorldPositionPtr()->x, vCell.x);
      EXPECT_FLOAT_EQ(pUnit->GetWorldPositionPtr()->z, vCell.z);
      EXPECT_GT(CountNear(pUnit, Unit.dwFigure), 40) << "the figure shows on its cell";
    }
    pTurtle = Units()->GetPerson(0x30002);
    // Counted before the outline is turned on; the ring is read in the next step, after a frame
    // has been drawn with it.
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

// A party member steals, summons on a body and throws a bait through the resolver.
TEST_F(BattleGameTest, AStealASummonAndACatchOnTheSampleField) {
  StartBattle();
  XC_GamePerson* pSummoned = nullptr;
  int nChangedHidden = 0;
  std::vector<DWORD> Hidden;
  // Pixels of the box above the summoned unit's cell, and how many differ from an earlier read.
  const auto Box = [&] {
    // Every second pixel of a 61 by 61 box gives 31 by 31 = 961 samples, so both reads have the
    // same length and Differing can compare them index by index.
    const POINT Centre = ScreenOf(*pSummoned->GetWorldPositionPtr() + D3DXVECTOR3(0.0f, 0.3f, 0.0f));
    std::vector<DWORD> Pixels;
    for (LONG y = Centre.y - 30; y <= Centre.y + 30; y += 2) {
      for (LONG x = Centre.x - 30; x <= Centre.x + 30; x += 2)
        Pixels.push_back(m_pGame->Pixel(static_cast<UINT>(x), static_cast<UINT>(y)));
    }
    return Pixels;
  };
  const auto Differing = [](const std::vector<DWORD>& First, const std::vector<DWORD>& Second) {
    int nCount = 0;
    for (size_t i = 0; i < First.size(); ++i) nCount += First[i] != Second[i];
    return nCount;
  };
  // An ASSERT inside a lambda returns only from the lambda, so the step that called Use goes on
  // after a failure.
  const auto Use = [](XC_ControlBattle& Battle, XC_GamePerson* pTarget) {
    Battle.AddPassivePerson(pTarget);
    ASSERT_EQ(Battle.ExecuteBattle(), S_OK);
  };
  m_pGame->Steps.push_back({"the steal and the summon", [] { return true; }, [&] {
    XC_GamePerson* pHero = Units()->GetPerson(0x10001);
    XC_GamePerson* pFox = Units()->GetPerson(0x30001);
    XC_GamePerson* pTurtle = Units()->GetPerson(0x30002);
    ASSERT_TRUE(pHero && pFox && pTurtle);
    // A fixed seed, so the steal's random rolls come out the same on every run.
    srand(57);
    // The fox carries nothing: the try that takes says so, and is no hit.
    std::vector<XC_String> Messages;
    // Up to 40 steals, stopping at the first that leaves a message; every try, whether it takes or
    // not, must report hit type 0.
    for (int nTry = 0; nTry < 40 && Messages.empty(); ++nTry) {
      XC_ControlBattle Steal;
      ASSERT_EQ(Steal.InitSkill(pHero, 7, 10), S_OK);
      Use(Steal, pFox);
      Messages = Steal.GetBattleResultMain().strMessageList;
      EXPECT_EQ(Steal.GetBattleResultPassivePersonList()[0]->dwHitType, 0u);
    }
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_STREQ(Messages[0].c_str(), g_pGameText->GetText(19));

    XC_ControlPerson& Turtle = *pTurtle->GetControlPerson();
    // The turtle is made a body: bLegacyBody set, 0 HP and the dead state; the party's size is
    // read first so the summon's joining can be seen.
    Turtle.GetDataPerson()->bLegacyBody = 1;
    Turtle.SetHP(0);
    Turtle.SetLifeState(DF_LifeState_Die);
    const DWORD dwTeamSize = static_cast<DWORD>(g_pDataPersonManager->GetTeam(Team_Player)->GetPersonCount());
    // Above the summoned person's own level 4, which a summon raises but never lowers.
    pHero->GetControlPerson()->GetDataPerson()->nLevel = 6;
    XC_ControlBattle Summon;
    ASSERT_EQ(Summon.InitSkill(pHero, 8, 10), S_OK);
    Use(Summon, pTurtle);
    // The result lists the body and, second, the summoned unit, which takes the body's floor 38,
    // the caster's level 6 and the player's team.
    ASSERT_EQ(Summon.GetBattleResultPassivePersonList().size(), 2u);
    pSummoned = Summon.GetBattleResultPassivePersonList()[1]->pPersonObj;
    ASSERT_NE(pSummoned, nullptr);
    EXPECT_EQ(pSummoned->GetFloorIndex(), 38);
    EXPECT_EQ(pSummoned->GetControlPerson()->GetLevel(), 6);
    EXPECT_EQ(pSummoned->GetControlPerson()->GetTeamID(), Team_Player);
    EXPECT_EQ(static_cast<DWORD>(g_pDataPersonManager->GetTeam(Team_Player)->GetPersonCount()), dwTeamSize + 1);
    EXPECT_EQ(Turtle.GetDieTime(), 0) << "the body made room";
    // The end of the action carries the body off; the battle script shows the new unit.
    ASSERT_EQ(Units()->DelPersonUsePersonID(0x30002), S_OK);
  }});
  m_pGame->Steps.push_back({"the summoned unit hidden", [] { return true; }, [&] {
    // Read while the summoned unit is still hidden, then shown, so the next step's read a frame
    // later differs wherever its figure is drawn.
    Hidden = Box();
    pSummoned->SetShow(1);
  }});
  m_pGame->Steps.push_back({"the summoned unit shown", [] { return true; }, [&] {
    nChangedHidden = Differing(Hidden, Box());
    EXPECT_GT(nChangedHidden, 40) << "the figure stands on the body's cell";

    XC_GamePerson* pHero = Units()->GetPerson(0x10001);
    XC_GamePerson* pFox = Units()->GetPerson(0x30001);
    XC_ControlPerson& Fox = *pFox->GetControlPerson();
    XC_DataWarehouseThing& Baits = *g_pDataWarehouseManager->GetBaitWarehouse();
    XC_DataPersonTeam& Party = *g_pDataPersonManager->GetTeam(Team_Player);
    const int32_t nPartySize = Party.GetPersonCount();
    // Up to 30 baits, stopping once the fox is no longer alive; before each, its HP is set to 30%
    // of its maximum and a bait is added if none of kind 1 is left.
    for (int nTry = 0; nTry < 30 && Fox.GetLifeState() == DF_LifeState_Live; ++nTry) {
      Fox.SetHP(Fox.GetMaxHPFloat() * 0.3);
      if (Baits.GetThingCount(1) == 0) {
        ASSERT_EQ(Baits.AddThing(1, 1), S_OK);
      }
      XC_ControlBattle Catch;
      ASSERT_EQ(Catch.InitItem(pHero, TK_Bait, 1), S_OK);
      Use(Catch, pFox);
    }
    EXPECT_EQ(Fox.GetLifeState(), DF_LifeState_Die);
    EXPECT_EQ(Fox.GetDieTime(), 0) << "gone from the field without a body";
    ASSERT_EQ(Party.GetPersonCount(), nPartySize + 1);
    const XC_DataPerson* pCaught = Party.GetPerson(nPartySize);
    EXPECT_EQ(pCaught->nStaticID, 40);
    EXPECT_EQ(pCaught->fHPRate, 1.0);
    EXPECT_EQ(pCaught->nWorkState, 1);
    m_pGame->Close();
  }});
  // The steal's trophy show and the body carried off belong to the action work, not there yet.
  Run();
}

TEST_F(BattleGameTest, ALongRunOfTurningOutliningStateScriptsAndPickingLeavesNothingBehind) {
  constexpr int kFrames = 2400;
  // One entry is used every 40 frames, so the cycle of five takes 200 frames; it holds the string
  // "nil" and a null pointer as well as three state names.
  static const char* const kStates[] = {"StatePoison", "StateSleep", "nil", "StateFrenzy", nullptr};
  StartBattle();
  std::vector<DWORD> Start;
  long lStartMemory = 0;
  DWORD dwStartChildren = 0;
  int nFrame = 0, nPicked = 0;
  // Room for the frames of the steps around the run: the logo, the battle's start and the 20
  // frames after it.
  m_pGame->nMaxFrames = kFrames + 200;
  m_pGame->Steps.push_back({"the start", [] { return true; }, [&] {
    // The screen, resident memory and the units' child count at the start, each compared again in
    // the end step.
    Start = Picture();
    lStartMemory = ResidentKilobytes();
    dwStartChildren = Units()->GetChildCount();
  }});
  // nFrame counts up in this condition, once per frame while the step waits; on frame 2400 every
  // unit loses its outline, state and turned direction, which the end step needs before it
  // compares the picture.
  m_pGame->Steps.push_back({"the run", [&] { return ++nFrame == kFrames; }, [&] {
    XC_GamePerson* pUnit = nullptr;
    // GetNextPerson is started from nullptr and walks all units, leaving pUnit at each in turn.
    while (Units()->GetNextPerson(pUnit, &pUnit)) {
      pUnit->SetHighlight(FALSE);
      pUnit->SetPersonState("nil");
      pUnit->RestoreDirectionFromData();
    }
  }});
  // Twenty more frames let the reset render before the whole picture must match the one taken at
  // the start, pixel for pixel.
  m_pGame->Steps.push_back({"the end", [&] { return ++nFrame == kFrames + 20; }, [&] {
    EXPECT_EQ(Picture(), Start);
    EXPECT_EQ(Units()->GetPersonCount(), 4u);
    EXPECT_EQ(Units()->GetChildCount(), dwStartChildren);
    EXPECT_LT(ResidentKilobytes() - lStartMemory, kMemoryGrowthLimit) << "kilobytes grown";
    EXPECT_GT(nPicked, kFrames / 2);
    m_pGame->Close();
  }});
  m_pGame->OnFrame = [&] {
    // Acts only while the fourth step, "the run" (index 3, after the two StartBattle steps and
    // "the start"), is waiting, and does nothing from frame 2400 on, so the reset is not undone.
    if (m_pGame->nStep != 3 || nFrame >= kFrames) return;
    // Odd frames work on the hero, even frames on the turtle: the multiples of 10, 40 and 50 are
    // all even, so outlines and states reach only the turtle, while the turns at 25, 75, ... reach
    // the hero.
    XC_GamePerson* pUnit = Units()->GetPerson(nFrame % 2 ? 0x10001 : 0x30002);
    // Outlined on multiples of 20 and cleared on the other multiples of 10: on at 20, off at 30.
    if (nFrame % 10 == 0) pUnit->SetHighlight(nFrame % 20 == 0);
    // The look target steps through floor indices 0 to 63, one every 25 frames, wrapping after
    // 1600 frames.
    if (nFrame % 25 == 0) pUnit->LookTarget(static_cast<DWORD>((nFrame / 25) % 64), 0);
    if (nFrame % 40 == 0) pUnit->SetPersonState(kStates[(nFrame / 40) % 5]);
    const POINT Centre = ScreenOf(*pUnit->GetWorldPositionPtr() + D3DXVECTOR3(0.0f, 0.3f, 0.0f));
    D3DXVECTOR3 vOrigin, vDirection;
    m_pGame->GetProcedure()->GetWorldCameraMan()->GetPickRay(static_cast<float>(Centre.x), static_cast<float>(Centre.y),
                                                              &vOrigin, &vDirection);
    XC_GamePerson* pPicked = nullptr;
    if (Units()->PickPerson(&vOrigin, &vDirection, &pPicked, nullptr) && pPicked == pUnit) ++nPicked;
    // A move table for the unit is built every frame, so building it is part of what the memory
    // and child counts at the end measure.
    m_pGame->Battle()->SceneTableManager()->GetTable_MoveScope(pUnit, -1);
  };
  Run();
}


// ---- The battle scene controller in the real game ----------------------------------------------

class BattleSceneGameTest : public BattleGameTest {
protected:
  static constexpr float kPi = 3.14159265358979f;

  // The camera's turns and moves and the units' scripts are timed works: the steps that wait for
  // them get game time, however fast the frames come.
  BattleSceneGameTest() { m_pGame->fTimeBudget = 60.0f; }

  XC_BattleSceneController* Controller() { return m_pGame->Battle()->Controller(); }
  XC_CameraMan* Camera() { return m_pGame->GetProcedure()->GetWorldCameraMan(); }
  XS_CameraData* Target() { return Camera()->GetTargetCameraData(); }
  // A step that acts now and one that waits some frames before acting.
  void Then(const char* szName, std::function<void()> Act) {
    m_pGame->Steps.push_back({szName, [] { return true; }, std::move(Act)});
  }
  void After(int nFrames, const char* szName, std::function<void()> Act) {
    // The counter lives in a shared_ptr, so it survives the condition being copied into the step;
    // After(10, ...) acts on the tenth frame its step is current.
    auto pCount = std::make_shared<int>(0);
    m_pGame->Steps.push_back({szName, [pCount, nFrames] { return ++*pCount >= nFrames; }, std::move(Act)});
  }
  void Key(DWORD dwKey, bool bDown) { ASSERT_TRUE(WindowTestSupport::DirectInputKey(dwKey, bDown)); }
  // The camera placed at once, with no work left on the control sprite.
  void PlaceCamera(float fYaw, float fDistance) {
    // Clearing the control sprite first drops any turn or move still running, which could
    // otherwise keep changing the camera after the new target is set.
    Controller()->m_ControlSceneSprite.ClearAllWork();
    Target()->fYaw = fYaw;
    Target()->fDistance = fDistance;
    Camera()->JumpToTarget();
  }
  POINT CellOnScreen(LONG lFloor) {
    D3DXVECTOR3 vCell;
    g_pSceneFunctionObj->GetFloorPosition(&vCell, lFloor);
    return ScreenOf(vCell);
  }
  XC_Floorer* Floorer() { return m_pGame->Battle()->Scene()->GetFloorer(); }
};

TEST_F(BattleSceneGameTest, KeysWheelAndTurnsSteerTheCameraAndCtrlFreezesThem) {
  StartBattle();
  float fYaw = 0.0f, fDistance = 0.0f;
  D3DXVECTOR3 vLookAt(0.0f, 0.0f, 0.0f);
  Then("look around", [&] {
    m_pGame->Battle()->bControlCamera = 1;
    PlaceCamera(0.0f, 150.0f);
    vLookAt = Target()->vLookAt;
    Key(DIK_LCONTROL, true);
    Key(DIK_E, true);
    // On the right edge of the screen, over a cell.
    m_pGame->MoveCursorTo(795, 300);
    WindowTestSupport::Button(WindowTestSupport::kLeftButton, true, 400, 300);
  });
  // Ten frames with Ctrl, E and the left button held and the cursor on the edge: none of the three
  // may have acted; releasing Ctrl lets E and the edge act in the next steps.
  After(10, "ctrl held", [&] {
    WindowTestSupport::Button(WindowTestSupport::kLeftButton, false, 400, 300);
    EXPECT_FLOAT_EQ(Target()->fYaw, 0.0f) << "Ctrl freezes the turn";
    EXPECT_EQ(Target()->vLookAt, vLookAt) << "and the edge scrolling";
    EXPECT_EQ(Controller()->GetFocusFloorIndex(), 0) << "and the floor clicks";
    Key(DIK_LCONTROL, false);
  });
  // Waits until the still-held E has turned the camera; the cursor, still on the right edge, must
  // have moved the look-at point as well.
  m_pGame->Steps.push_back({"turning", [&] { return Target()->fYaw > 0.0f; }, [&] {
    EXPECT_GT(Target()->vLookAt.x, vLookAt.x) << "the right edge scrolls right";
    m_pGame->MoveCursorTo(400, 300);
    Key(DIK_E, false);
    fYaw = Target()->fYaw;
  }});
  m_pGame->Steps.push_back({"snapped", [&] {
    return !Controller()->m_ControlSceneSprite.FindWork(XC_BattleSceneController::XD_RotateCameraWorkName) &&
           Controller()->GetRotateDirection() == 0;
  }, [&] {
    // kPi / 12 is 15 degrees, about 0.2618 radians.
    ASSERT_LT(fYaw, kPi / 12.0f) << "released within 15 degrees of the axis";
    EXPECT_NEAR(Target()->fYaw, kPi / 12.0f, 1e-3f) << "15 degrees beyond the axis, the way of the turn";
    Key(DIK_Q, true);
  }});
  // Back past the axis by less than 15 degrees: the snap goes the other way, eased.
  // The camera keeps its yaw in one turn: below 0 reads as just below a full turn.
  m_pGame->Steps.push_back({"turning back", [&] { return std::remainder(Target()->fYaw, 2.0f * kPi) < 0.0f; }, [&] {
    Key(DIK_Q, false);
    fYaw = Target()->fYaw;
  }});
  After(2, "snap back starts", [&] {
    XC_SpriteWorkBase* pWork = Controller()->m_ControlSceneSprite.FindWork(XC_BattleSceneController::XD_RotateCameraWorkName);
    ASSERT_NE(pWork, nullptr);
    EXPECT_GT(pWork->GetWorkTime(), 0.0f) << "a snap to a smaller yaw eases as well";
  });
  m_pGame->Steps.push_back({"snapped back", [&] {
    return !Controller()->m_ControlSceneSprite.FindWork(XC_BattleSceneController::XD_RotateCameraWorkName);
  }, [&] {
    EXPECT_NEAR(std::remainder(Target()->fYaw, 2.0f * kPi), -kPi / 12.0f, 1e-3f);
    // Far from every axis the camera stays; inside the zoom's range, where a notch moves it whole.
    PlaceCamera(kPi / 4.0f, (g_GameParameter.Battle.fCameraZoomMin + g_GameParameter.Battle.fCameraZoomMax) / 2.0f);
    Key(DIK_E, true);
  }});
  After(1, "off axis", [&] { Key(DIK_E, false); fYaw = Target()->fYaw; });
  // Five frames after a one-frame tap the yaw has not moved and no rotate work has started: far
  // from an axis nothing snaps.
  After(5, "stays", [&] {
    EXPECT_FLOAT_EQ(Target()->fYaw, fYaw);
    EXPECT_EQ(Controller()->m_ControlSceneSprite.FindWork(XC_BattleSceneController::XD_RotateCameraWorkName), nullptr);
    fDistance = Target()->fDistance;
    WindowTestSupport::Wheel(1);
  });
  After(3, "one notch", [&] {
    EXPECT_NEAR(std::fabs(Target()->fDistance - fDistance), g_GameParameter.Battle.fCameraMoveSpeed2 / 2.0f, 1e-3f);
    // With the middle button held the wheel and keys do nothing.
    fDistance = Target()->fDistance;
    fYaw = Target()->fYaw;
    WindowTestSupport::Button(WindowTestSupport::kMiddleButton, true, 400, 300);
  });
  After(2, "middle held", [&] {
    WindowTestSupport::Wheel(1);
    Key(DIK_E, true);
  });
  // With the middle button held, the wheel notch and five frames of E moved neither the distance
  // nor the yaw.
  After(5, "nothing moved", [&] {
    EXPECT_FLOAT_EQ(Target()->fDistance, fDistance);
    EXPECT_FLOAT_EQ(Target()->fYaw, fYaw);
    Key(DIK_E, false);
    WindowTestSupport::Button(WindowTestSupport::kMiddleButton, false, 400, 300);
    // Climbing keeps the look-at point within 2.0 of the focus floor.
    Key(DIK_NUMPAD9, true);
  });
  // After 40 frames of NUMPAD9 the look-at height has stopped at exactly 2.0 above the focus
  // floor's height.
  After(40, "climbed", [&] {
    Key(DIK_NUMPAD9, false);
    const float fFloor = Floorer()->GetFloorPosition(static_cast<DWORD>(Controller()->GetFocusFloorIndex())).y;
    EXPECT_NEAR(Target()->vLookAt.y, fFloor + 2.0f, 1e-4f);
    m_pGame->Close();
  });
  Run();
}

TEST_F(BattleSceneGameTest, ArrowsAndClicksMoveTheFocusFrameOverTheGrid) {
  StartBattle();
  Then("focus", [&] {
    m_pGame->Battle()->bControlCamera = 1;
    m_pGame->MoveCursorTo(400, 300);
    PlaceCamera(0.0f, 150.0f);
    ASSERT_EQ(Controller()->SetFocusFloorIndex(27), S_OK);
    ASSERT_EQ(Controller()->SetShowFocusFloor(1), S_OK);
    // 64 is one past the last floor: it is refused with E_FAIL, the focus stays on 27, and the
    // refusal is the report without words that Run accepts at the end.
    EXPECT_EQ(Controller()->SetFocusFloorIndex(64), E_FAIL);
    EXPECT_EQ(Controller()->GetFocusFloorIndex(), 27);
    Key(DIK_UP, true);
  });
  After(3, "up held", [&] {
    // 27 - 8 = 19, one row north at (3, 2); three frames with the key held moved it one cell, not
    // three.
    EXPECT_EQ(Controller()->GetFocusFloorIndex(), 19) << "one row north, once while held";
    Key(DIK_UP, false);
    PlaceCamera(kPi / 2.0f, 150.0f);
  });
  After(2, "quarter turn", [&] { Key(DIK_UP, true); });
  After(2, "up after the turn", [&] {
    Key(DIK_UP, false);
    // After the quarter turn the same key takes 19 to 20, one column on at (4, 2).
    EXPECT_EQ(Controller()->GetFocusFloorIndex(), 20) << "along the other grid axis";
    PlaceCamera(0.0f, 150.0f);
    ASSERT_EQ(Controller()->SetFocusFloorIndex(3), S_OK);
    Key(DIK_UP, true);
  });
  After(2, "edge", [&] {
    Key(DIK_UP, false);
    // 3 is (3, 0) on the first row: up from there is refused and the focus keeps its floor.
    EXPECT_EQ(Controller()->GetFocusFloorIndex(), 3) << "the focus stays on the grid";
    // The frame sits on the focus cell's corner, the mark 1.0 above a single unit's cell.
    ASSERT_EQ(Controller()->SetFocusFloorIndex(56), S_OK);
    D3DXVECTOR3 vCell;
    g_pSceneFunctionObj->GetFloorPosition(&vCell, 56);
    const D3DXVECTOR3 vFrame = Controller()->GetFloorFrameManager()->GetLocalPosition();
    // The frame is placed at the cell's corner, x - 0.5 and z + 0.5, half a cell from the centre
    // on each axis.
    EXPECT_FLOAT_EQ(vFrame.x, vCell.x - 0.5f);
    EXPECT_FLOAT_EQ(vFrame.z, vCell.z + 0.5f);
    EXPECT_FLOAT_EQ(Controller()->GetFocusMarkManager()->GetLocalPosition().y, vCell.y + 1.0f);
    EXPECT_TRUE(Controller()->GetFloorFrameManager()->IsShow());
    ASSERT_EQ(Controller()->SetFocusFloorIndex(0), S_OK);
    Key(DIK_NUMPAD5, true);
  });
  After(2, "numpad 5 on floor 0", [&] {
    Key(DIK_NUMPAD5, false);
    EXPECT_EQ(Controller()->m_ControlSceneSprite.FindWork(XC_BattleSceneController::XD_MoveCameraWorkName), nullptr);
    const POINT Cell = CellOnScreen(42);
    m_pGame->MoveCursorTo(static_cast<float>(Cell.x), static_cast<float>(Cell.y));
  });
  After(2, "over cell 42", [&] {
    DWORD dwFloor = 0;
    ASSERT_TRUE(Controller()->PickFloorByMouse(&dwFloor, 0));
    EXPECT_EQ(dwFloor, 42u);
    XC_GamePerson* pUnit = nullptr;
    // Nothing can be picked on cell 42: either the pick fails or it yields no unit.
    EXPECT_FALSE(Controller()->PickPersonByMouse(&pUnit) && pUnit);
    WindowTestSupport::Button(WindowTestSupport::kLeftButton, true, 400, 300);
  });
  After(1, "clicked", [&] {
    WindowTestSupport::Button(WindowTestSupport::kLeftButton, false, 400, 300);
    // The click moves the focus at once; the camera follows in a move work that the next step
    // waits out.
    EXPECT_EQ(Controller()->GetFocusFloorIndex(), 42);
  });
  m_pGame->Steps.push_back({"moved there", [&] {
    return !Controller()->m_ControlSceneSprite.FindWork(XC_BattleSceneController::XD_MoveCameraWorkName);
  }, [&] {
    D3DXVECTOR3 vCell;
    g_pSceneFunctionObj->GetFloorPosition(&vCell, 42);
    EXPECT_NEAR(Target()->vLookAt.x, vCell.x, 1e-3f);
    EXPECT_NEAR(Target()->vLookAt.z, vCell.z, 1e-3f);
    m_pGame->Battle()->bControlCamera = 0;
    const POINT Unit = ScreenOf(*Units()->GetPerson(0x30002)->GetWorldPositionPtr() + D3DXVECTOR3(0.0f, 0.3f, 0.0f));
    m_pGame->MoveCursorTo(static_cast<float>(Unit.x), static_cast<float>(Unit.y));
  }});
  After(2, "over the turtle", [&] {
    XC_GamePerson* pUnit = nullptr;
    ASSERT_TRUE(Controller()->PickPersonByMouse(&pUnit));
    EXPECT_EQ(pUnit, Units()->GetPerson(0x30002));
    float fTime = 0.0f;
    const D3DXVECTOR3 vAway = Target()->vLookAt + D3DXVECTOR3(0.01f, 0.0f, 0.0f);
    ASSERT_EQ(Controller()->MoveWorldCameraToPositionBySpeed(&vAway, 0.0f, &fTime), S_OK);
    // A speed of 0 is answered with the time at XD_MinCameraMoveSpeed: 0.01 units of distance
    // divided by that speed.
    EXPECT_NEAR(fTime, 0.01f / XC_BattleSceneController::XD_MinCameraMoveSpeed, 1e-3f);
    m_pGame->Close();
  });
  Run({"\r"});  // the focus refused off the grid: a report without words
}

TEST_F(BattleSceneGameTest, AUnitsMoveTableIsDrawnAroundItAndItsOwnCellStaysClear) {
  StartBattle();
  std::vector<DWORD> Shown;
  Then("draw", [&] {
    XC_GamePerson* pUnit = Units()->GetPerson(0x10001);
    const LONG* plTable = m_pGame->Battle()->SceneTableManager()->GetTable_MoveScope(pUnit, -1);
    ASSERT_NE(plTable, nullptr);
    ASSERT_EQ(Controller()->ShowFloor_NoDrawAllFloor(), S_OK);
    ASSERT_EQ(Controller()->ShowMoveFloorTable(pUnit, plTable), S_OK);
    for (DWORD i = 0; i < Floorer()->GetFloorsCount(); ++i) {
      if (Floorer()->GetFloorShowState(i)) Shown.push_back(i);
      // Shown exactly where the table is 0 or more, except the unit's own cell.
      const bool bMarked = plTable[i] >= 0 && static_cast<LONG>(i) != pUnit->GetFloorIndex();
      EXPECT_EQ(Floorer()->GetFloorShowState(i) != 0, bMarked) << i;
    }
    EXPECT_FALSE(Shown.empty());
  });
  After(2, "on screen", [&] {
    // The highlighted cells show in the move colours, the unit's own cell does not.
    const POINT Marked = CellOnScreen(static_cast<LONG>(Shown.front()));
    const POINT Clear = CellOnScreen(27);
    const DWORD dwMarked = m_pGame->Pixel(static_cast<UINT>(Marked.x), static_cast<UINT>(Marked.y));
    const DWORD dwPlain = m_pGame->Pixel(static_cast<UINT>(Clear.x), static_cast<UINT>(Clear.y));
    EXPECT_GT(dwMarked & 0xFF, dwPlain & 0xFF) << "bluer than a plain cell";
    ASSERT_EQ(Controller()->ShowFloor_NoDrawAllFloor(), S_OK);
    ASSERT_EQ(Controller()->SetFocusFloorIndex(27), S_OK);
    ASSERT_EQ(Controller()->SetShowFocusFloor(1), S_OK);
  });
  After(2, "the focus frame", [&] {
    // The frame's light border runs along the cell's west side.
    D3DXVECTOR3 vCell;
    g_pSceneFunctionObj->GetFloorPosition(&vCell, 27);
    // -0.46 is just inside the cell's west side at -0.5, where the frame's border runs; both upper
    // colour bytes of that pixel must exceed 200.
    const POINT Edge = ScreenOf(vCell + D3DXVECTOR3(-0.46f, 0.0f, 0.0f));
    const DWORD dwEdge = m_pGame->Pixel(static_cast<UINT>(Edge.x), static_cast<UINT>(Edge.y));
    EXPECT_GT((dwEdge >> 16) & 0xFF, 200u) << std::hex << dwEdge;
    EXPECT_GT((dwEdge >> 8) & 0xFF, 200u) << std::hex << dwEdge;
    m_pGame->Close();
  });
  Run();
}


// The script names of the works queued one after another.
std::vector<std::string> SimplexScripts(XC_BattleSceneController* pController) {
  // Reads the simplex queue in order; a work that is not a script work, or has no script object,
  // shows as "?".
  std::vector<std::string> Names;
  for (DWORD i = 0; i < pController->m_BattleWorkSprite_Simplex.GetWorkCount(); ++i) {
    auto* pWork = dynamic_cast<XC_ScriptWork*>(pController->m_BattleWorkSprite_Simplex.GetWork(i));
    Names.push_back(pWork && pWork->GetScriptObj() ? pWork->GetScriptObj()->GetName() : "?");
  }
  return Names;
}

TEST_F(BattleSceneGameTest, DeathsPlayBesideTheTurnsBodiesGoLaterAndGainsPlayInTurn) {
  StartBattle();
  const DWORD dwNone = 0;
  DWORD dwObjects = dwNone;
  Then("two deaths in one attack", [&] {
    XC_GamePerson* pBody = Units()->GetPerson(0x30001);
    XC_GamePerson* pGone = Units()->GetPerson(0x30002);
    dwObjects = Units()->GetChildCount();
    XS_PersonEvent Death;
    Death.bDied = 1;
    for (XC_GamePerson* pUnit : {pBody, pGone}) {
      pUnit->GetControlPerson()->SetHP(0);
      pUnit->GetControlPerson()->SetLifeState(1);
      // Die time 2 leaves the fox's body on the field for two rounds; 0 takes the turtle off the
      // field at once.
      pUnit->GetControlPerson()->GetDataPerson()->nDieTime = pUnit == pBody ? 2 : 0;
      pUnit->GetControlPerson()->GetDataPerson()->strDieScript = "nil";
      ASSERT_EQ(Controller()->HandlePersonEvent(pUnit, &Death), S_OK);
    }
    EXPECT_EQ(Units()->GetPerson(0x30001), pBody) << "a body stays";
    EXPECT_EQ(Units()->GetPerson(0x30002), nullptr) << "without a body the unit leaves";
    EXPECT_EQ(Controller()->m_ControlSceneSprite.GetWorkCount(), 2u) << "both play at once";
    EXPECT_FALSE(Controller()->IsBattleWorking());
  });
  m_pGame->Steps.push_back({"deaths played", [&] { return Controller()->m_ControlSceneSprite.GetWorkCount() == 0; }, [&] {
    // The body counts down its rounds and is carried off at the second.
    ASSERT_EQ(Controller()->Event_Rount(), S_OK);
    EXPECT_NE(Units()->GetPerson(0x30001), nullptr);
    ASSERT_EQ(Controller()->Event_Rount(), S_OK);
    EXPECT_EQ(Units()->GetPerson(0x30001), nullptr);
    EXPECT_EQ(Controller()->m_ControlSceneSprite.GetWorkCount(), 1u) << "the body-gone script";
    XC_GamePerson* pUnit = Units()->GetPerson(0x10001);
    ASSERT_EQ(Controller()->ExecutePersonLevelUpScript(pUnit), S_OK);
    ASSERT_EQ(Controller()->ExecutePersonGetSkillScript(pUnit, "Fire"), S_OK);
    ASSERT_EQ(Controller()->ExecutePersonGetItemScript(pUnit, "Potion"), S_OK);
    // The three gains wait on the simplex queue in the order they were asked for.
    EXPECT_EQ(SimplexScripts(Controller()), (std::vector<std::string>{"[LevelUp]", "[getskill]", "[getItem]"}));
    EXPECT_TRUE(Controller()->IsBattleWorking());
  }});
  // The queue drops to two when the level-up ends while the other two still wait, so they play one
  // at a time.
  m_pGame->Steps.push_back({"the level-up alone", [&] { return SimplexScripts(Controller()).size() == 2; }, [&] {
    EXPECT_EQ(SimplexScripts(Controller()), (std::vector<std::string>{"[getskill]", "[getItem]"}));
  }});
  m_pGame->Steps.push_back({"all played", [&] {
    return !Controller()->IsBattleWorking() && Controller()->m_ControlSceneSprite.GetWorkCount() == 0;
  }, [&] {
    EXPECT_EQ(Units()->GetChildCount(), dwObjects - 2) << "the two units gone, their copies with their scripts";
    // Two units die without a body in one round: the walk goes on past the ones it deleted.
    for (int32_t nID : {0x10001, 0x10002}) {
      XC_ControlPerson* pStats = Units()->GetPerson(nID)->GetControlPerson();
      pStats->SetHP(0);
      pStats->GetDataPerson()->nDieTime = 0;
      pStats->GetDataPerson()->strDieScript = "nil";
    }
    // One round with both party members at 0 HP and die time 0 removes both, and each leaves one
    // work on the control sprite.
    ASSERT_EQ(Controller()->Event_Rount(), S_OK);
    EXPECT_EQ(Units()->GetPersonCount(), 0u);
    EXPECT_EQ(Controller()->m_ControlSceneSprite.GetWorkCount(), 2u);
  }});
  m_pGame->Steps.push_back({"the last copies gone", [&] { return Controller()->m_ControlSceneSprite.GetWorkCount() == 0; }, [&] {
    m_pGame->Close();
  }});
  // The floating numbers and battle script commands are not there yet; the test's fonts hold only "A".
  Run({"g_pBattleScriptCommandObj", "g_pJumpStringManager", "pRS_JumpString->SetString"});
}


TEST_F(BattleSceneGameTest, ALongRunOfCameraInputWorksDeathsAndRevivalsLeavesNothingBehind) {
  constexpr int kFrames = 2400;
  // The run also lasts long enough in game time for several rounds of gains, however fast the
  // frames come.
  constexpr float kRunTime = 8.0f;
  static const DWORD kArrows[] = {DIK_UP, DIK_RIGHT, DIK_DOWN, DIK_LEFT};
  StartBattle();
  long lStartMemory = 0;
  DWORD dwStartChildren = 0;
  int nFrame = 0, nSnaps = 0, nGains = 0;
  float fRunStart = 0.0f;
  m_pGame->nMaxFrames = kFrames + 600;
  Then("the start", [&] {
    fRunStart = m_pGame->fGameTime;
    m_pGame->Battle()->bControlCamera = 1;
    m_pGame->MoveCursorTo(400, 300);
    ASSERT_EQ(Controller()->SetFocusFloorIndex(27), S_OK);
    ASSERT_EQ(Controller()->SetShowFocusFloor(1), S_OK);
    lStartMemory = ResidentKilobytes();
    dwStartChildren = Units()->GetChildCount();
  });
  // It ends between two turns, the turn key up, as at its frame count.
  m_pGame->Steps.push_back({"the run", [&] {
    // Ends no earlier than frame 2400 and 8 s of game time, and only on a multiple of 40.
    return nFrame >= kFrames && nFrame % 40 == 0 && m_pGame->fGameTime - fRunStart >= kRunTime;
  }, [&] {
    m_pGame->Battle()->bControlCamera = 0;
  }});
  m_pGame->Steps.push_back({"all played", [&] {
    return !Controller()->IsBattleWorking() && Controller()->m_ControlSceneSprite.GetWorkCount() == 0;
  }, [&] {
    // The multiplex sprite must be empty as well, and the four units and their child objects all
    // back after the deaths and revivals.
    EXPECT_EQ(Controller()->m_BattleWorkSprite_Multiplex.GetWorkCount(), 0u);
    EXPECT_EQ(Units()->GetPersonCount(), 4u);
    EXPECT_EQ(Units()->GetChildCount(), dwStartChildren);
    // nSnaps counts frames on which a rotate work exists, so it must exceed 2400 / 200 = 12 over
    // the run.
    EXPECT_GT(nSnaps, kFrames / 200) << "the turns snapped";
    EXPECT_GT(nGains, 1);
    EXPECT_LT(ResidentKilobytes() - lStartMemory, kMemoryGrowthLimit) << "kilobytes grown";
    const LONG lFocus = Controller()->GetFocusFloorIndex();
    EXPECT_TRUE(lFocus >= 0 && lFocus < 64);
    m_pGame->Close();
  }});
  m_pGame->OnFrame = [&] {
    if (m_pGame->nStep != 3) return;
    // Unlike the earlier long run, nFrame counts up here, once per frame of "the run".
    ++nFrame;
    // Frames 0-39 turn with E, 40-79 with Q, and so on; each key is down from the first to the
    // third frame of its block, a two-frame tap.
    const DWORD dwTurnKey = (nFrame / 40) % 2 ? DIK_Q : DIK_E;
    if (nFrame % 40 == 1) Key(dwTurnKey, true);
    if (nFrame % 40 == 3) Key(dwTurnKey, false);
    if (Controller()->m_ControlSceneSprite.FindWork(XC_BattleSceneController::XD_RotateCameraWorkName)) ++nSnaps;
    // Wheel(1) on frames 50, 150, ... and Wheel(-1) on 100, 200, ..., so each notch one way is
    // followed by one the other way.
    if (nFrame % 50 == 0) WindowTestSupport::Wheel(nFrame % 100 ? 1 : -1);
    // The arrow changes every 30 frames through up, right, down and left, each held from frame 0
    // to frame 2 of its block.
    const DWORD dwArrow = kArrows[(nFrame / 30) % 4];
    if (nFrame % 30 == 0) Key(dwArrow, true);
    if (nFrame % 30 == 2) Key(dwArrow, false);
    XC_GamePerson* pHero = Units()->GetPerson(0x10001);
    // As in a battle, the next gains come once the works before them have played.
    if (nFrame % 10 == 0 && !Controller()->IsBattleWorking()) {
      ++nGains;
      Controller()->ExecutePersonLevelUpScript(pHero);
      Controller()->ExecutePersonGetItemScript(pHero, "A");
    }
    XC_GamePerson* pEnemy = Units()->GetPerson(0x30001);
    XC_ControlPerson* pStats = pEnemy->GetControlPerson();
    // Every 200 frames the fox dies with nDieTime 3, so it stays as a body; 100 frames later it is
    // set alive at full HP and its revive script runs.
    if (nFrame % 200 == 0) {
      XS_PersonEvent Death;
      Death.bDied = 1;
      pStats->SetHP(0);
      pStats->SetLifeState(1);
      pStats->GetDataPerson()->nDieTime = 3;
      Controller()->HandlePersonEvent(pEnemy, &Death);
    }
    if (nFrame % 200 == 100) {
      pStats->SetLifeState(0);
      pStats->SetHP(pStats->GetMaxHPFloat());
      pEnemy->UpdateLifeState();
      Controller()->ExecutePersonReviveScript(pEnemy);
    }
  };
  Run({"g_pBattleScriptCommandObj", "g_pJumpStringManager"});
}

}  // namespace
