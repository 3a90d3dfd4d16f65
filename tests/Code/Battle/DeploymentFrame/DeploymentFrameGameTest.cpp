// Deployment in the real game, under the stand-in battle procedure with the party waiting off the
// field: the frame pushed as the battle's deployment step does, driven by injected clicks on the
// starting points, the strip, the dialog and the buttons, and read back from the registry and the
// screen objects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Code/Battle/DeploymentFrame/FC_ChoosePersonMenu.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Data/XC_DataManager.h"
#include "Code/Data/XC_DataPerson.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/Ui/XC_PersonStateUI.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Resource/Font/XI_Word.h"
#include "tests/Code/Battle/BattleTestProcedure.h"
#include "tests/Code/Data/PartyWithoutMonsters.h"

namespace {

using XE_Mode = XC_DeploymentFrame::XE_CombatForceMode;

// Concatenates the names of the string's words in order, so a string with no words gives an empty
// text; Count() reads the count object this way as text like " 0/ 3".
std::string TextOf(XC_RenderString* pText) {
  std::string strText;
  for (DWORD i = 0; i < pText->GetWordCount(); ++i) strText += pText->GetRenderWord(i)->m_pWord->GetName();
  return strText;
}

// The sample's strip background and GO button, and where the screen shows them: the strip's
// background above its faces, which hang below their places.
constexpr DWORD kStripColor = 0xFF5A503C;
constexpr DWORD kGoColor = 0xFFC83C28;
constexpr POINT kStripPixel{55, 361};
constexpr POINT kGoPixel{740, 570};

// Compares the three low bytes (shifts 0, 8 and 16) and ignores the top byte; each must differ by
// at most 6, so 0xFF5D503C is near kStripColor (one byte off by 3) but 0xFF64503C is not (off by
// 10).
bool Near(DWORD dwActual, DWORD dwExpected) {
  for (int nShift = 0; nShift <= 16; nShift += 8) {
    if (std::abs(static_cast<int>((dwActual >> nShift) & 0xFF) - static_cast<int>((dwExpected >> nShift) & 0xFF)) > 6)
      return false;
  }
  return true;
}

// The pixel under the middle of a screen picture whose top-left corner is at its origin.
POINT PixelOf(XC_RenderNode* pNode, float fHalfWidth, float fHalfHeight) {
  // Screen pixels are measured from the top-left with y growing down, while world y grows up,
  // hence 300 - v.y; a node at (-400, 300), like m_Corner below, maps to pixel (0, 0) plus the
  // half sizes.
  const D3DXVECTOR3 v = *pNode->GetWorldPositionPtr();
  return POINT{static_cast<LONG>(400.0f + v.x + fHalfWidth), static_cast<LONG>(300.0f - v.y + fHalfHeight)};
}

// Drives a real game through a queue of named steps: each step has a readiness check and an
// action, and the steps run in the order pushed while m_pGame->Run() is looping.
class DeploymentFrameGameTest : public SampleGame::Test {
protected:
  void SetUp() override {
    SampleGame::Test::SetUp();
    // Both flags are set before any test body, so a test that needs other values, like the long
    // run setting bDrawOnRead to false, overrides them after SetUp and before StartDeployment.
    m_pGame->bPartyInBattle = FALSE;
    m_pGame->bDrawOnRead = true;
  }
  // A new game of the first level with its two people alone; Prepare changes its records before
  // the battle is built, BeforePush once it stands, before the frame is pushed.
  void StartDeployment(std::function<void()> Prepare = [] {}, std::function<void()> BeforePush = [] {}) {
    // Prepare is copied into the step because the step runs during Run(), after StartDeployment
    // and its parameters are gone; it runs after NewGame and SendMonstersAway but before
    // ChangeProcedure, so its record edits are in place when the battle reads them.
    m_pGame->Steps.push_back({"the logo", [&] { return m_pGame->GetProcedure() != nullptr; }, [this, Prepare] {
                                // The pointer rests mid-screen: in the window's corner it would scroll the camera.
                                MoveTo({400, 300});
                                // The pointer is placed before the new game so the first battle
                                // frames never see it at the window's edge.
                                ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
                                SendMonstersAway();
                                Prepare();
                                m_pGame->ChangeProcedure(GP_Battle);
                              }});
    // The counter only grows once Battle() is non-null, because && stops at a null battle, so the
    // action runs on the fourth check that finds a battle; BeforePush is copied for the same
    // reason as Prepare.
    m_pGame->Steps.push_back({"the battle", [&] { return m_pGame->Battle() && ++m_nBattleFrames > 3; }, [this, BeforePush] {
                                BeforePush();
                                ASSERT_EQ(m_pGame->Battle()->PushDeploymentFrame(), S_OK);
                              }});
    // A frame that already left CF_Main also ends the wait, so a deployment that opens straight
    // into another mode does not stall here.
    Until("the camera on the first point", [&] { return Frame()->GetCombatForceMode() != XC_DeploymentFrame::CF_Main || CameraStill(); }, [] {});
  }
  void Then(const char* szName, std::function<void()> Act, int nFrames = 2) {
    // The counter lives in the mutable lambda, so with nFrames = 2 the first two checks fail and
    // Act runs on the third; with nFrames = 0 Act runs on the first check.
    m_pGame->Steps.push_back({szName, [nFrames, n = 0]() mutable { return ++n > nFrames; }, std::move(Act)});
  }
  void Until(const char* szName, std::function<bool()> Ready, std::function<void()> Act) {
    m_pGame->Steps.push_back({szName, std::move(Ready), std::move(Act)});
  }
  // The game closes once its steps are done; a test's own frame check runs before.
  void Run() {
    // The test's own OnFrame is copied in and called first, so its per-frame check still runs on
    // the frame where the last step finishes, before Close.
    m_pGame->OnFrame = [this, EachFrame = m_pGame->OnFrame] {
      if (EachFrame) EachFrame();
      // nStep is compared with the size at each call, so steps pushed after Run installs this
      // wrapper would still be waited for.
      if (m_pGame->nStep == m_pGame->Steps.size()) m_pGame->Close();
    };
    EXPECT_EQ(m_pGame->Create(nullptr), S_OK);
    EXPECT_EQ(m_pGame->Run(), 0);
    EXPECT_STREQ(m_pGame->StepName(), "done");
  }

  // Frame(), Strip() and Units() dereference Battle() without a check, so they are only usable
  // once the battle stands; the long run's OnFrame tests Battle() and DeploymentFrame() before
  // calling Frame().
  XC_DeploymentFrame* Frame() { return m_pGame->Battle()->DeploymentFrame(); }
  FC_ChoosePersonMenu* Strip() { return Frame()->GetListMenuObj(); }
  XC_GamePersonManager* Units() { return m_pGame->Battle()->PersonManager(); }
  // The camera has reached the point it was sent to, so a point aimed at stays under the cursor.
  bool CameraStill() {
    // Both the controller's scene-sprite work and the world camera must be idle; a click while
    // either still moves could land on a different floor than the one aimed at.
    return m_pGame->Battle()->Controller()->m_ControlSceneSprite.GetWorkCount() == 0 && !g_pWorldCameraMan->IsMoving();
  }
  // The strip has slid in for a placing.
  bool StripArrived() {
    // IsShowGoal alone is true as soon as the slide starts, so IsRunning is also checked to wait
    // until the portraits stop moving.
    return Frame()->GetCombatForceMode() == XC_DeploymentFrame::CF_Outfall && Strip()->IsShowGoal() && !Strip()->IsRunning();
  }
  std::string Count() { return TextOf(Frame()->GetCountObj()); }

  void MoveTo(POINT Point) { m_pGame->MoveCursorTo(static_cast<float>(Point.x), static_cast<float>(Point.y)); }
  void MoveToFloor(LONG lFloor) {
    D3DXVECTOR3 vCell;
    // The floor's world position is turned into a pixel by ScreenOf, so this follows the camera
    // wherever it stands.
    g_pSceneFunctionObj->GetFloorPosition(&vCell, lFloor);
    MoveTo(ScreenOf(vCell));
  }
  // Zero half sizes put the pointer on the portrait's origin rather than its middle.
  void MoveToSlot(int nSlot) { MoveTo(PixelOf(Strip()->GetPortraitObj(nSlot), 0.0f, 0.0f)); }
  void Click() { m_pGame->Click(WindowTestSupport::kLeftButton); }
  DWORD Pixel(POINT Point) { return m_pGame->Pixel(static_cast<UINT>(Point.x), static_cast<UINT>(Point.y)); }
  void RightClick() { m_pGame->Click(WindowTestSupport::kRightButton); }

  // A click on the starting point, then on the member in slot nSlot once the strip has arrived.
  void Place(LONG lFloor, int nSlot) {
    // lFloor and nSlot are copied into the lambdas because every step runs after Place returns;
    // the [&] lambdas only reach members through this, which lives until Run ends.
    Then("point at the floor", [=, this] { MoveToFloor(lFloor); });
    Then("click the floor", [&] { Click(); });
    // The slot is only aimed at once the strip has stopped, since the portraits move with the
    // sliding strip.
    Until("the strip arrived", [&] { return StripArrived(); }, [=, this] { MoveToSlot(nSlot); });
    Then("click the member", [&] { Click(); });
    // With the show scripts present this wait covers the placing show; without them it ends almost
    // at once.
    Until("placed", [&] { return Frame()->GetCombatForceMode() == XC_DeploymentFrame::CF_Main; }, [] {});
  }
  // A click on an occupied point, answered by a click on the dialog's button.
  void Remove(LONG lFloor, bool bYes) {
    Then("point at the unit", [=, this] { MoveToFloor(lFloor); });
    Then("click the unit", [&] { Click(); });
    // The yes or no button is only aimed at once the dialog is the top module, as its buttons are
    // not there to hit before.
    Until("asked", [&] { return g_pDialogAskYesNo->IsTopModule(); }, [=, this] {
      XC_Button* pButton = bYes ? g_pDialogAskYesNo->GetYesButton() : g_pDialogAskYesNo->GetNoButton();
      MoveTo(PixelOf(pButton->GetButtonAnimation(), 10.0f, 10.0f));
    });
    Then("answer", [&] { Click(); });
    // Both conditions are needed: after a yes the frame may still play the removal before
    // returning to CF_Main.
    Until("answered", [&] { return Frame()->IsTopModule() && Frame()->GetCombatForceMode() == XC_DeploymentFrame::CF_Main; }, [] {});
  }
  // The points that hold a member equal the count, the registry holds exactly the placed and
  // forced members of the party, and no member is listed twice.
  void ExpectConsistent() {
    std::set<int32_t> Placed;
    // Each occupied point must name a different member, and that member's unit must stand on the
    // point's floor.
    for (const auto& [dwFloor, Info] : Frame()->GetStartingPointInfoList()) {
      if (!Info.bHavePerson) continue;
      EXPECT_TRUE(Placed.insert(Info.nPersonTeamNumber).second) << "member " << Info.nPersonTeamNumber << " placed twice";
      XC_GamePerson* pUnit = Units()->GetPerson(Team_Player, Info.nPersonTeamNumber);
      ASSERT_NE(pUnit, nullptr);
      EXPECT_EQ(pUnit->GetFloorIndex(), static_cast<LONG>(dwFloor));
    }
    // The frame's outfall count must equal the number of occupied points found above.
    EXPECT_EQ(Frame()->GetOutfallCount(), Placed.size());
    std::set<int32_t> InRegistry;
    XC_GamePerson* pUnit = nullptr;
    // GetNextPerson is started from nullptr and fed its previous result, walking every unit in the
    // registry; only player-team units are kept.
    while (Units()->GetNextPerson(pUnit, &pUnit)) {
      // The low 16 bits of a person id are the team number, as the shown member id Team_Player | 2
      // suggests, so the registry's set compares directly with the team numbers on the points.
      if (pUnit->GetControlPerson()->GetTeamID() == Team_Player) InRegistry.insert(pUnit->GetPersonID() & 0xFFFF);
    }
    EXPECT_EQ(InRegistry, Placed);
    // Every member's bOutfall flag must agree with whether some point holds that member.
    for (const auto& [nTeamNumber, Info] : Frame()->GetPersonDeploymentInfoList())
      EXPECT_EQ(Info.bOutfall != 0, Placed.count(nTeamNumber) == 1) << "member " << nTeamNumber;
  }

  // The tests delete files from this folder and read its error log after Run.
  SampleGame::Folder m_Folder;
  // m_nBattleFrames counts checks made while a battle exists; StartDeployment and StartStrip both
  // wait on it.
  std::unique_ptr<BattleGame> m_pGame = std::make_unique<BattleGame>();
  int m_nBattleFrames = 0;
};

TEST_F(DeploymentFrameGameTest, PlacingRemovingAndGoRunTheWholeDeployment) {
  StartDeployment();
  Then("entered", [&] {
    std::vector<DWORD> Floors;
    for (const auto& [dwFloor, Info] : Frame()->GetStartingPointInfoList()) {
      Floors.push_back(dwFloor);
      EXPECT_FALSE(Info.bHavePerson);
    }
    // The sample level offers exactly floors 59, 60 and 61 as starting points, none of them
    // occupied yet.
    EXPECT_EQ(Floors, (std::vector<DWORD>{59, 60, 61}));
    XC_Floorer* pFloorer = m_pGame->Battle()->Scene()->GetFloorer();
    // Every floor of the grid is checked, so only the three starting points may be lit.
    for (DWORD dwFloor = 0; dwFloor < pFloorer->GetFloorsCount(); ++dwFloor)
      EXPECT_EQ(pFloorer->GetFloorShowState(dwFloor) != 0, dwFloor >= 59 && dwFloor <= 61) << "floor " << dwFloor;
    EXPECT_EQ(Count(), " 0/ 3");
    EXPECT_FALSE(Frame()->GetGoButton()->IsVisible());
    EXPECT_EQ(m_pGame->Battle()->Controller()->GetFocusFloorIndex(), 59) << "the camera on the lowest point";
    EXPECT_EQ(Frame()->GetLookTargetFloorIndexPlayer(), 13u) << "the first enemy's floor";
    EXPECT_TRUE(g_pMouseObj->GetShow());
    EXPECT_FALSE(Strip()->IsShowGoal());
    // Before any placing neither the GO button nor the strip background shows at its sample pixel.
    EXPECT_FALSE(Near(Pixel(kGoPixel), kGoColor)) << std::hex << Pixel(kGoPixel);
    EXPECT_FALSE(Near(Pixel(kStripPixel), kStripColor)) << std::hex << Pixel(kStripPixel);
  });
  Then("point at the floor", [&] { MoveToFloor(60); });
  Then("click the empty point", [&] { Click(); });
  Then("the strip slides in", [&] {
    EXPECT_EQ(Frame()->GetCombatForceMode(), XC_DeploymentFrame::CF_Outfall);
    // The frame reports step 1 of its CF_Outfall mode right after the click on an empty point.
    EXPECT_EQ(Frame()->GetModeStep(), 1u);
    // Both free members are offered, team numbers 1 then 2; index 2 is past the end and yields
    // E_FAIL.
    ASSERT_EQ(Strip()->GetItemCount(), 2);
    XS_ChoosePersonItem Item;
    ASSERT_EQ(Strip()->GetItem(0, Item), S_OK);
    EXPECT_EQ(Item.nTeamNumber, 1);
    ASSERT_EQ(Strip()->GetItem(1, Item), S_OK);
    EXPECT_EQ(Item.nTeamNumber, 2);
    EXPECT_EQ(Strip()->GetItem(2, Item), E_FAIL);
    EXPECT_TRUE(Strip()->IsShowGoal());
    // The strip starts off the screen to the left and is still sliding, so it has not reached its
    // resting x near 20.
    EXPECT_GT(Strip()->GetCurrentPosition().x, -400.0f);
  });
  Until("the strip arrived", [&] { return StripArrived(); }, [&] {
    // 4.2 allows for the strip's last steps toward 20; no member is focused until the pointer
    // rests on one.
    EXPECT_NEAR(Strip()->GetCurrentPosition().x, 20.0f, 4.2f);
    EXPECT_EQ(Strip()->GetFocusItem(), -1);
    EXPECT_TRUE(Near(Pixel(kStripPixel), kStripColor)) << std::hex << Pixel(kStripPixel);
    MoveToSlot(1);
  });
  Then("hover the second member", [&] {
    EXPECT_EQ(Strip()->GetFocusItem(), 1);
    EXPECT_TRUE(Strip()->GetFocusMarkObj()->IsShow());
    // The one focus mark is moved under the hovered portrait rather than drawn per slot.
    EXPECT_EQ(Strip()->GetFocusMarkObj()->GetParent(), Strip()->GetPortraitObj(1));
    // Hovering a member also shows that member in the active person-state panel, here member 2.
    XC_ControlPerson* pShown = g_pBattleMenuMenager->m_pActivePersonState->GetPerson();
    ASSERT_NE(pShown, nullptr);
    EXPECT_EQ(pShown->GetPersonID(), Team_Player | 2);
    MoveToSlot(0);
  });
  Then("hover the first member", [&] {
    EXPECT_EQ(Strip()->GetFocusItem(), 0);
    EXPECT_EQ(g_pBattleMenuMenager->m_pActivePersonState->GetPerson()->GetPersonID(), Team_Player | 1);
    // Clicking while slot 0 is focused places member 1 on floor 60, the point clicked before.
    Click();
  });
  Then("placed", [&] {
    XC_GamePerson* pUnit = Units()->GetPerson(Team_Player, 1);
    ASSERT_NE(pUnit, nullptr);
    EXPECT_EQ(pUnit->GetFloorIndex(), 60);
    EXPECT_EQ(pUnit->GetControlPerson()->GetDirection(), 0) << "facing the enemy up the grid";
    EXPECT_EQ(Count(), " 1/ 3");
    EXPECT_FALSE(Strip()->IsShowGoal()) << "the strip slides out";
  }, 1);
  Until("the show ended", [&] { return Frame()->GetCombatForceMode() == XC_DeploymentFrame::CF_Main; }, [] {});
  Then("GO offered", [&] {
    EXPECT_TRUE(Frame()->GetGoButton()->IsVisible());
    EXPECT_TRUE(Near(Pixel(kGoPixel), kGoColor)) << std::hex << Pixel(kGoPixel);
    // Once the strip is gone the person-state panel shows nobody.
    EXPECT_EQ(g_pBattleMenuMenager->m_pActivePersonState->GetPerson(), nullptr);
    ExpectConsistent();
  });
  // Answering no must leave member 1 on floor 60 and the count unchanged.
  Remove(60, false);
  Then("no changes nothing", [&] {
    EXPECT_NE(Units()->GetPerson(Team_Player, 1), nullptr);
    EXPECT_EQ(Count(), " 1/ 3");
  });
  Remove(60, true);
  Then("yes removes the unit", [&] {
    EXPECT_EQ(Units()->GetPerson(Team_Player, 1), nullptr);
    EXPECT_EQ(Count(), " 0/ 3");
    EXPECT_FALSE(Frame()->GetGoButton()->IsVisible());
    EXPECT_FALSE(Near(Pixel(kGoPixel), kGoColor)) << std::hex << Pixel(kGoPixel);
    ExpectConsistent();
  });
  // Both members are free again after the removal, so slot 1 is member 2, the unit later expected
  // to stay for the battle.
  Place(61, 1);
  Then("point at GO", [&] {
    EXPECT_EQ(Count(), " 1/ 3");
    ExpectConsistent();
    // 45 and 20 are the half sizes used to hit the middle of the GO and Equip buttons.
    MoveTo(PixelOf(Frame()->GetGoButton(), 45.0f, 20.0f));
  });
  Then("click GO", [&] {
    // The variable is set and stderr captured before the click, so the output written as the frame
    // leaves is caught.
    setenv("GAME_DEBUG_OUTPUT", "1", 1);
    testing::internal::CaptureStderr();
    Click();
  });
  Until("the frame left", [&] { return !Frame()->IsInStack(); }, [&] {
    const std::string strOutput = testing::internal::GetCapturedStderr();
    unsetenv("GAME_DEBUG_OUTPUT");
    size_t nLines = 0;
    // Each unit in the registry must write one line with "PersonIndex ", so the count of matches
    // is compared with GetPersonCount.
    for (size_t n = strOutput.find("PersonIndex "); n != std::string::npos; n = strOutput.find("PersonIndex ", n + 1)) ++nLines;
    EXPECT_EQ(nLines, Units()->GetPersonCount()) << strOutput;
    // The low 16 bits of 65538 are 2, the member placed on floor 61.
    EXPECT_NE(strOutput.find("PersonIndex 65538 "), std::string::npos) << strOutput;
    EXPECT_NE(strOutput.find(" (  5 ,  7 ) , LV 1\r\n"), std::string::npos) << strOutput;
    // Leaving the frame turns off the highlight on the occupied point.
    EXPECT_EQ(m_pGame->Battle()->Scene()->GetFloorer()->GetFloorShowState(61), 0u);
    EXPECT_FALSE(g_pMouseObj->GetShow());
    EXPECT_FALSE(g_pBattleMenuMenager->m_pDisplayBattleCondition->IsShow());
    EXPECT_EQ(Frame()->GetListMenuObj(), nullptr);
    EXPECT_TRUE(m_pGame->Battle()->IsTopModule());
    EXPECT_NE(Units()->GetPerson(Team_Player, 2), nullptr) << "the placed unit stays for the battle";
  });
  Run();
}

// Thousands of frames of placing and removing without the two shows, whose files are missing: each
// placement and removal completes at once, and the strip is reopened while it still slides out
// with the items of the placing just done.  Every frame in which the frame waits for a click holds
// the points, the registry and the members in step.
TEST_F(DeploymentFrameGameTest, ALongRunOfPlacingAndRemovingWithoutShowsKeepsEverythingInStep) {
  // The strip's portraits and the units are picked by what was drawn: every frame is drawn.
  m_pGame->bDrawOnRead = false;
  // Without the two show scripts each placing and removal ends at once, which lets a round finish
  // in a few frames.
  std::filesystem::remove(m_Folder / "GameData/script/DeployIn.txt");
  std::filesystem::remove(m_Folder / "GameData/script/DeployOut.txt");
  // The cap bounds the run if a step never becomes ready.
  m_pGame->nMaxFrames = 20000;
  int nChecked = 0;
  m_pGame->OnFrame = [&] {
    // Only frames where the frame is top and in CF_Main are checked, since mid-placing states are
    // allowed to disagree.
    const bool bWaiting = m_pGame->Battle() && m_pGame->Battle()->DeploymentFrame() && Frame()->IsTopModule() &&
                          Frame()->GetCombatForceMode() == XC_DeploymentFrame::CF_Main;
    if (!bWaiting) return;
    ExpectConsistent();
    ++nChecked;
  };
  StartDeployment();
  const LONG Floors[] = {59, 60, 61};
  // Rounds enough for a thousand frames.
  for (int nRound = 0; nRound < 27; ++nRound) {
    // Round r uses floor r % 3, reopens at the next floor and picks slot r % 2: round 0 places
    // from slot 0 on 59 and reopens at 60, round 4 places from slot 0 on 60 and reopens at 61.
    const LONG lFloor = Floors[nRound % 3];
    const LONG lNext = Floors[(nRound + 1) % 3];
    // Each round ends by removing its unit, so both members are free at every Place and the slot
    // choice alternates the member placed.
    Place(lFloor, nRound % 2);
    // nFrames 0 acts on the first check, while the strip is still sliding out; lNext is copied
    // since the round's locals are gone when the step runs.
    Then("reopen at once", [&, lNext] {
      ExpectConsistent();
      EXPECT_TRUE(Strip()->IsRunning()) << "still sliding out";
      MoveToFloor(lNext);
    }, 0);
    Then("click the next point", [&] { Click(); }, 0);
    Then("the strip refilled", [&] {
      ASSERT_EQ(Frame()->GetCombatForceMode(), XC_DeploymentFrame::CF_Outfall);
      // Only the member not just placed may be offered, and each offered item must still be free.
      EXPECT_EQ(Strip()->GetItemCount(), 1);
      for (int32_t i = 0; i < Strip()->GetItemCount(); ++i) {
        XS_ChoosePersonItem Item;
        ASSERT_EQ(Strip()->GetItem(i, Item), S_OK);
        EXPECT_FALSE(Frame()->GetPersonDeploymentInfoList().at(Item.nTeamNumber).bOutfall) << "a placed member offered again";
      }
      // A right click closes the strip without placing anyone.
      RightClick();
    });
    Until("closed", [&] { return Frame()->GetCombatForceMode() == XC_DeploymentFrame::CF_Main; }, [] {});
    Remove(lFloor, true);
    Then("consistent", [&] { ExpectConsistent(); }, 0);
  }
  Then("long enough", [&] {
    EXPECT_GT(m_pGame->nFrames, 1000);
    EXPECT_GT(nChecked, 100) << "waiting frames checked";
  });
  Run();
}

// The strip alone under the screen's top-left corner, stepped by the battle's frame.
class ChoosePersonMenuGameTest : public DeploymentFrameGameTest {
protected:
  void StartStrip(int32_t nItems) {
    // Unlike StartDeployment, no deployment frame is pushed: the strip is built and stepped alone.
    m_pGame->Steps.push_back({"the logo", [&] { return m_pGame->GetProcedure() != nullptr; }, [&] {
                                ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
                                m_pGame->ChangeProcedure(GP_Battle);
                              }});
    m_pGame->Steps.push_back({"the battle", [&] { return m_pGame->Battle() && ++m_nBattleFrames > 3; }, [this, nItems] {
                                // At (-400, 300) the corner node sits at the screen's top-left
                                // pixel, as PixelOf maps it.
                                m_Corner.SetPosition(-400.0f, 300.0f, 0.0f);
                                m_pMenu = std::make_unique<FC_ChoosePersonMenu>();
                                ASSERT_EQ(m_pMenu->Init(m_pGame->Battle()->GetEnvironmentOfRender()), S_OK);
                                m_Corner.AddChild(m_pMenu.get());
                                // Item i is added with 1 + i % 2 as its third field, so those
                                // values alternate between 1 and 2.
                                for (int32_t i = 0; i < nItems; ++i) ASSERT_EQ(m_pMenu->AddItem({"", i, 1 + i % 2}), S_OK);
                                m_pMenu->SetShow(TRUE);
                                // The menu is only updated through the battle's frame callback, so
                                // it moves at the battle's pace.
                                m_pGame->Battle()->OnFrameMove = [this](float) { EXPECT_EQ(m_pMenu->UpdateMenu(), S_OK); };
                              }});
    Until("the strip arrived", [&] { return !m_pMenu->IsRunning(); }, [] {});
  }
  void ClickRightArrow() {
    Then("point at the arrow", [&] { MoveTo(PixelOf(m_pMenu->GetArrowRightObj(), 0.0f, 0.0f)); });
    Then("click it", [&] { Click(); });
  }
  void Run() {
    // Gone before the battle's pictures and environment.
    Then("done", [&] {
      m_pGame->Battle()->OnFrameMove = nullptr;
      m_pMenu.reset();
    });
    DeploymentFrameGameTest::Run();
  }

  XC_RenderNode m_Corner;
  std::unique_ptr<FC_ChoosePersonMenu> m_pMenu;
};

TEST_F(ChoosePersonMenuGameTest, ArrowsScrollOneItemPerWholeClickWithinTheItems) {
  StartStrip(12);
  Then("hover the first slot", [&] {
    EXPECT_EQ(m_pMenu->GetTopItem(), 0);
    MoveTo(PixelOf(m_pMenu->GetPortraitObj(0), 0.0f, 0.0f));
  });
  Then("focused", [&] { EXPECT_EQ(m_pMenu->GetFocusItem(), 0); });
  for (int i = 0; i < 4; ++i) ClickRightArrow();
  Then("at most the ninth from the end", [&] {
    // Four clicks would reach item 4, but with 12 items the top stops at 3, nine from the end.
    EXPECT_EQ(m_pMenu->GetTopItem(), 3);
    // The button is pressed without a release while the pointer rests on the right arrow.
    WindowTestSupport::Button(WindowTestSupport::kLeftButton, true, 400, 300);
  });
  Then("held on the right arrow", [&] {
    // Page 1 is the pressed look of the right arrow.
    EXPECT_EQ(m_pMenu->GetArrowRightObj()->GetCurrentPage(), 1u);
    MoveTo(PixelOf(m_pMenu->GetArrowLeftObj(), 0.0f, 0.0f));
  });
  Then("released on the left arrow", [&] { WindowTestSupport::Button(WindowTestSupport::kLeftButton, false, 400, 300); });
  // Pressing on one arrow and releasing on the other scrolls nothing and returns the right arrow
  // to page 0.
  Then("no scroll", [&] {
    EXPECT_EQ(m_pMenu->GetTopItem(), 3);
    EXPECT_EQ(m_pMenu->GetArrowRightObj()->GetCurrentPage(), 0u);
    // A whole click on the left arrow scrolls back one item, to top 2.
    Click();
  });
  Then("one back", [&] {
    EXPECT_EQ(m_pMenu->GetTopItem(), 2);
    MoveTo(PixelOf(m_pMenu->GetPortraitObj(1), 0.0f, 0.0f));
  });
  Then("the focus counts from the top item", [&] {
    // Slot 1 with the top at item 2 focuses item 3.
    EXPECT_EQ(m_pMenu->GetFocusItem(), 3);
    EXPECT_EQ(m_pMenu->GetFocusMarkObj()->GetParent(), m_pMenu->GetPortraitObj(1));
    m_pMenu->SetShow(FALSE);
  });
  Then("sliding out", [&] {
    // Hiding drops the focus at once, but the items and the shown state stay until the slide ends.
    EXPECT_EQ(m_pMenu->GetItemCount(), 12) << "the items stay until the slide ends";
    EXPECT_EQ(m_pMenu->GetFocusItem(), -1);
    EXPECT_TRUE(m_pMenu->IsShow());
  }, 1);
  Until("slid out", [&] { return !m_pMenu->IsRunning(); }, [&] {
    // Once the slide is over the items are cleared and the strip is hidden.
    EXPECT_EQ(m_pMenu->GetItemCount(), 0);
    EXPECT_FALSE(m_pMenu->IsShow());
  });
  Run();
}

// A strip of its own beside the empty one on the screen shows the slide frame by frame.
TEST_F(ChoosePersonMenuGameTest, AnEmptyStripSlidesInWithNothingToFocusEachFrameClosingFortyPercent) {
  StartStrip(0);
  Then("hover the first slot", [&] {
    EXPECT_TRUE(m_pMenu->IsShow());
    // Even empty, the strip slides in to rest near x = 20.
    EXPECT_NEAR(m_pMenu->GetCurrentPosition().x, 20.0f, 4.2f);
    MoveTo(PixelOf(m_pMenu->GetPortraitObj(0), 0.0f, 0.0f));
  });
  Then("nothing focused", [&] {
    // Hovering an empty slot leaves no focus and hides the mark.
    EXPECT_EQ(m_pMenu->GetFocusItem(), -1);
    EXPECT_FALSE(m_pMenu->GetFocusMarkObj()->IsShow());
  });
  Then("slide", [&] {
    FC_ChoosePersonMenu Menu;
    ASSERT_EQ(Menu.Init(m_pGame->Battle()->GetEnvironmentOfRender()), S_OK);
    Menu.SetShow(TRUE);
    // Each 1/30 second tick closes 40% of the gap from -400 to 20: -400 + 0.4 × 420 = -232, then
    // -232 + 0.4 × 252 = -131.2, then -131.2 + 0.4 × 151.2 = -70.72.
    for (const float fX : {-232.0f, -131.2f, -70.72f}) {
      Menu.OnTimer(1.0f / 30.0f);
      EXPECT_NEAR(Menu.GetCurrentPosition().x, fX, 0.01f);
      // With no parent node the local position equals the current one.
      EXPECT_EQ(Menu.GetLocalPosition().x, Menu.GetCurrentPosition().x);
    }
    Menu.SetShow(FALSE);
    Menu.OnTimer(1.0f / 30.0f);
    // Hiding turns the target back to -400 and the slide starts from where it stood: -70.72 - 0.4
    // × 329.28 = -202.432.
    EXPECT_NEAR(Menu.GetCurrentPosition().x, -70.72f - 0.4f * (400.0f - 70.72f), 0.01f) << "back from where it was";
    // Fini is called before the local menu is destroyed at the end of the step.
    ASSERT_EQ(Menu.Fini(), S_OK);
  });
  Run();
}

XC_DataPerson* Member(int32_t nTeamNumber) { return g_pDataPersonManager->GetDataPerson(Team_Player, nTeamNumber); }

TEST_F(DeploymentFrameGameTest, ForcedMembersHoldTheirFloorsFromTheStartAndCannotBeTakenOff) {
  StartDeployment([] {
    // Work state 2 with a floor makes member 1 the forced member on floor 60, as the checks below
    // expect.
    Member(1)->nWorkState = 2;
    Member(1)->nFloorID = 60;
  });
  Then("entered", [&] {
    const auto& Points = Frame()->GetStartingPointInfoList();
    // Floor 60 is already a point, so the forced member adds none and the points stay three.
    ASSERT_EQ(Points.size(), 3u) << "the forced member's floor is one of the battle's points";
    EXPECT_TRUE(Points.at(60).bHavePerson);
    EXPECT_EQ(Points.at(60).nPersonTeamNumber, 1);
    EXPECT_TRUE(Frame()->GetPersonDeploymentInfoList().at(1).bCoerceAppear);
    EXPECT_EQ(Count(), " 1/ 3");
    EXPECT_TRUE(Frame()->GetGoButton()->IsVisible()) << "GO from the first frame";
    // The enemy-named look target is expected to hold the forced member's floor.
    EXPECT_EQ(Frame()->GetLookTargetFloorIndexEnemy(), 60u) << "the camera on the forced member";
    ExpectConsistent();
    MoveToFloor(60);
  });
  Then("click the forced member", [&] { Click(); });
  Then("nothing", [&] {
    EXPECT_EQ(Frame()->GetCombatForceMode(), XC_DeploymentFrame::CF_Main);
    EXPECT_TRUE(Frame()->IsTopModule());
    EXPECT_NE(Units()->GetPerson(Team_Player, 1), nullptr);
  }, 4);
  Then("point at an empty point", [&] { MoveToFloor(59); });
  Then("click it", [&] { Click(); });
  Then("only the free member is offered", [&] {
    // The forced member is never offered, leaving only member 2.
    ASSERT_EQ(Strip()->GetItemCount(), 1);
    XS_ChoosePersonItem Item;
    ASSERT_EQ(Strip()->GetItem(0, Item), S_OK);
    EXPECT_EQ(Item.nTeamNumber, 2);
    RightClick();
  });
  Until("closed", [&] { return Frame()->GetCombatForceMode() == XC_DeploymentFrame::CF_Main; }, [&] { ExpectConsistent(); });
  Run();
}

TEST_F(DeploymentFrameGameTest, OnlyForcedPointsAndNoEnemyToFace) {
  StartDeployment([] {
    // With no listed points, the forced member's floor 58 is the only point, and without enemies
    // no floor is there to face.
    g_pDataBattleProcedure->StartingPoint.clear();
    Member(2)->nWorkState = 2;
    Member(2)->nFloorID = 58;
    g_pDataPersonManager->DelPerson(Team_Enemy1, 1);
    g_pDataPersonManager->DelPerson(Team_Enemy1, 2);
  });
  Then("entered", [&] {
    // The single point is held from the start, so GO shows at once.
    EXPECT_EQ(Count(), " 1/ 1");
    EXPECT_TRUE(Frame()->GetGoButton()->IsVisible());
    EXPECT_EQ(Frame()->GetLookTargetFloorIndexPlayer(), 0u);
    // With no enemy the unit faces floor 0, the look target reported above.
    EXPECT_EQ(Units()->GetPerson(Team_Player, 2)->GetControlPerson()->GetDirection(),
              g_pSceneFunctionObj->GetDirectionToFloor(58, 0));
    MoveTo(PixelOf(Frame()->GetGoButton(), 45.0f, 20.0f));
  });
  Then("click GO", [&] { Click(); });
  Until("the frame left", [&] { return !Frame()->IsInStack(); }, [&] { ExpectConsistent(); });
  Run();
}

TEST_F(DeploymentFrameGameTest, EquipOpensThePartyScreenAndTheButtonsAreResetWhenItCloses) {
  StartDeployment();
  Then("point at Equip", [&] { MoveTo(PixelOf(Frame()->GetEquipButton(), 45.0f, 20.0f)); });
  Then("click Equip", [&] {
    // State 4 is the button's look while pointed at.
    EXPECT_EQ(Frame()->GetEquipButton()->GetState(), 4) << "pointed at";
    Click();
  });
  Then("the party screen", [&] {
    EXPECT_TRUE(g_pPersonStateUI->IsTopModule());
    EXPECT_EQ(g_pPersonStateUI->GetTeamID(), Team_Player);
    // No member 0 exists, so the screen opens on member 1.
    EXPECT_EQ(g_pPersonStateUI->GetTeamNumber(), 1) << "no member 0: the first at work";
    EXPECT_EQ(g_pPersonStateUI->GetMode(), 2);
    EXPECT_EQ(Frame()->GetCombatForceMode(), XC_DeploymentFrame::CF_Main);
    // Over the first starting point, where the camera looks.
    MoveToFloor(59);
  });
  // The right click is made over floor 59 to show that the answer closing the screen is not taken
  // as a click on the field.
  Then("ask to close it over a starting point", [&] { RightClick(); });
  Until("asked", [&] { return g_pDialogAskYesNo->IsTopModule(); },
        [&] { MoveTo(PixelOf(g_pDialogAskYesNo->GetYesButton()->GetButtonAnimation(), 10.0f, 10.0f)); });
  Then("close it", [&] { Click(); });
  Then("closed", [&] {
    EXPECT_TRUE(Frame()->IsTopModule());
    EXPECT_EQ(Frame()->GetEquipButton()->GetState(), 0) << "reset";
    EXPECT_EQ(Frame()->GetCombatForceMode(), XC_DeploymentFrame::CF_Main) << "the closing click is not a field click";
  }, 1);
  Run();
}

TEST_F(DeploymentFrameGameTest, BadPointsFloorsPortraitsAndMusicAreReportedAndTheFrameGoesOn) {
  // A missing portrait is found as the strip is drawn.
  m_pGame->bDrawOnRead = false;
  // The deployment music is removed so its loading fails and is logged.
  std::filesystem::remove(m_Folder / "Music/Deploy.ogg");
  // The forced member is put off the grid once the registry stands, which would refuse it.
  StartDeployment([] {
    // Of the four points only 59 survives; the other three are rejected.
    g_pDataBattleProcedure->StartingPoint = {59, 64, -3, 500};
    Member(2)->nSurfaceID = 999;
  }, [] {
    // The forced floor is set after the battle stands, so it reaches the frame without being
    // refused earlier; floor 64 is not on the grid, and the member is left out.
    Member(1)->nWorkState = 2;
    Member(1)->nFloorID = 64;
  });
  Then("entered", [&] {
    const auto& Points = Frame()->GetStartingPointInfoList();
    ASSERT_EQ(Points.size(), 1u);
    EXPECT_EQ(Points.begin()->first, 59u);
    EXPECT_EQ(Frame()->GetPersonDeploymentInfoList().count(1), 0u) << "a forced member off the grid is left out";
    EXPECT_EQ(Count(), " 0/ 1");
    MoveToFloor(59);
  });
  Then("click the point", [&] { Click(); });
  Until("the strip arrived", [&] { return StripArrived(); }, [&] {
    ASSERT_EQ(Strip()->GetItemCount(), 1);
    RightClick();
  });
  Until("closed", [&] { return Frame()->GetCombatForceMode() == XC_DeploymentFrame::CF_Main; }, [] {});
  Run();
  // The log is read after Run, once the game has closed.
  const std::string strLog = m_Folder.ErrorLog();
  EXPECT_NE(strLog.find("XC_DeploymentFrame.cpp"), std::string::npos) << strLog;
  EXPECT_NE(strLog.find("AddAudio"), std::string::npos) << strLog;
  // The log must contain "of0999", which carries the 999 set on member 2.
  EXPECT_NE(strLog.find("of0999"), std::string::npos) << strLog;
}

TEST_F(DeploymentFrameGameTest, NoMemberAndNoPointReportsAndLetsTheBattleGoOn) {
  StartDeployment([] {
    g_pDataBattleProcedure->StartingPoint.clear();
    // With no points and no member at work the frame reports and leaves by itself; no click is
    // needed.
    Member(1)->nWorkState = 0;
  });
  Until("the frame left", [&] { return !Frame()->IsInStack(); }, [&] {
    EXPECT_TRUE(m_pGame->Battle()->IsTopModule());
    EXPECT_EQ(Frame()->GetListMenuObj(), nullptr);
  });
  Run();
  // The message is matched exactly as the frame writes it.
  EXPECT_NE(m_Folder.ErrorLog().find("戰鬥出擊錯誤 沒有人物 及 出擊點"), std::string::npos);
}

}  // namespace
