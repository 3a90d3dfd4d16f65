// The player's turn in the real game: the sample battle under the stand-in battle procedure, the
// first party member's turn driven by mouse and keys as the desktop sends them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Code/Battle/BattleController/XC_BattleControllerPlayer.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/Menu/XC_BattleMenuMenager.h"
#include "Code/Battle/Menu/XC_BattleToolsMenu.h"
#include "Code/Battle/Menu/XC_DisplayBattleSceneInfo.h"
#include "Code/Battle/Menu/XC_DisplayBattleCondition.h"
#include "Code/Battle/Menu/XC_PersonCommandMenu.h"
#include "Code/Battle/Menu/XC_PersonState.h"
#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataManager.h"
#include "Code/Battle/Menu/XC_BattleSkillMenu.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/SystemModule/XC_SystemModule.h"
#include "Code/XC_GameFloorColor.h"
#include "Code/XC_GameParameter.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "GameProgram/Script/XC_Script.h"
#include "Platform/DirectInput/DirectInput.h"
#include "tests/Code/Battle/BattleTestProcedure.h"
#include "tests/WindowTestSupport.h"

namespace {

// The person id of the acting party member: used to find the unit and compared with the notice's
// WPARAM after a move.
constexpr int32_t kActingID = 0x10001;

// The controller with what the test sets up directly, and a count of the frames it was stepped.
class Player : public XC_BattleControllerPlayer {
public:
  using XC_BattleControllerPlayer::XC_BattleControllerPlayer;
  using XC_BattleControllerPlayer::m_bRecordSave;
  using XC_BattleControllerPlayer::m_dwOldDirection;
  using XC_BattleControllerPlayer::m_dwOldFloorIndex;
  using XC_BattleControllerPlayer::m_eToolKind;

  // Counts every frame that reaches the controller, so tests can tell how many frames a state took
  // and whether the controller was stepped while a screen was up.
  HRESULT FrameMove(float fElapsedTime) override {
    ++nFrames;
    return XC_BattleControllerPlayer::FrameMove(fElapsedTime);
  }
  int nFrames = 0;
};

// The battle game that keeps the battle notices posted to its window.
class NoticeGame : public BattleGame {
public:
  LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    // Only messages in this range are kept, with their WPARAM; every message is still passed on to
    // the game.
    if (uMsg >= 0x900 && uMsg < 0x940) Notices.emplace_back(uMsg, wParam);
    return BattleGame::MsgProc(hWnd, uMsg, wParam, lParam);
  }
  std::vector<std::pair<UINT, WPARAM>> Notices;
};

class PlayerGameTest : public SampleGame::Test {
protected:
  void TearDown() override {
    // Cleared after every test, since the developer-key test switches both globals on and they
    // would carry into the next game.
    g_bDebugMode = 0;
    g_bInfiniteRAP = 0;
    SampleGame::Test::TearDown();
  }
  // A new game, the battle, then the first party member's turn with a full gauge; Prepare runs
  // just before the turn starts.
  void StartTurn(std::function<void()> Prepare = [] {}) {
    // Each step is a name, a readiness test and an action; this one waits for the first procedure,
    // then starts a new game and changes to the battle.
    m_pGame->Steps.push_back({"the logo", [&] { return m_pGame->GetProcedure() != nullptr; }, [&] {
                                ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
                                m_pGame->ChangeProcedure(GP_Battle);
                              }});
    // Prepare is captured by value: StartTurn returns long before this step runs, and a reference
    // to its parameter would dangle. The battle runs more than three frames before the controller
    // is replaced.
    m_pGame->Steps.push_back({"the battle", [&] { return m_pGame->Battle() && ++m_nBattleFrames > 3; }, [=, this] {
                                Prepare();
                                m_pUnit = Units()->GetPerson(kActingID);
                                ASSERT_NE(m_pUnit, nullptr);
                                Control()->SetRAP(XC_ControlPerson::kRAPFull);
                                auto pPlayer = std::make_unique<Player>(m_pUnit);
                                m_pPlayer = pPlayer.get();
                                // The battle owns the controller; m_pPlayer is a plain pointer
                                // that is left dangling once the turn step deletes it.
                                m_pGame->Battle()->pTurnController = std::move(pPlayer);
                              }});
  }
  void Then(const char* szName, std::function<void()> Act, int nFrames = 2) {
    // Ready on the call after nFrames false checks: with nFrames 2 it answers false, false, true;
    // with 0 the action runs on the first check. The counter lives in each step's own lambda.
    m_pGame->Steps.push_back({szName, [nFrames, n = 0]() mutable { return ++n > nFrames; }, std::move(Act)});
  }
  void Until(const char* szName, std::function<bool()> Ready, std::function<void()> Act) {
    m_pGame->Steps.push_back({szName, std::move(Ready), std::move(Act)});
  }
  // Waits for the command menu, then clicks the command.
  void Command(DWORD dwCommand) {
    // The command is captured by value, since the step runs after Command has returned.
    Until("the command menu", [&] { return MenuReady(); }, [=, this] { PointAtCommand(dwCommand); });
    Then("click the command", [&] { Click(); });
  }
  // The state, at its first input frame.
  void EnterState(LONG eState) {
    // The state is entered once the menu is ready, and the step is done when the state has passed
    // its set-up and its wait has run out.
    Until("the state's set-up", [=, this] { return MenuReady(); }, [=, this] { m_pPlayer->SetState(eState); });
    Until("in the state", [=, this] { return m_pPlayer->GetState() == eState && m_pPlayer->GetStep() > 0 && m_pPlayer->GetWaitTime() <= 0.0f; },
          [] {});
  }
  // The state entered from the command menu and left again: a right click, or a click on the
  // conditions once they take input; the screens are closed by their own right click.
  void VisitState(LONG eState) {
    Until("the command menu", [&] { return MenuReady(); }, [=, this] { m_pPlayer->SetState(eState); });
    // These two states open a module screen, so readiness is that screen being on top, and a right
    // click closes it.
    if (eState == PCS_Record || eState == PCS_SystemMenu) {
      Until("the screen", [=] {
        return (eState == PCS_Record ? g_pRecordModule->IsTopModule() : g_pSystemModule->IsTopModule()) != 0;
      }, [&] { RightClick(); });
    } else {
      // The item and bait kinds both show the tools menu, so the controller is expected in
      // PCS_ToolsMenu instead.
      const LONG eShown = eState == PCS_ItemKind || eState == PCS_BaitKind ? PCS_ToolsMenu : eState;
      Until("in the state", [=, this] {
        return m_pPlayer->GetState() == eShown && m_pPlayer->GetStep() > 0 && m_pPlayer->GetWaitTime() <= 0.0f;
      }, [=, this] { eShown == PCS_BattleCondition ? Click() : RightClick(); });
    }
    Until("back", [&] { return m_pPlayer->GetState() == PCS_Command; }, [] {});
  }
  void Run() {
    ASSERT_EQ(m_pGame->Create(nullptr), S_OK);
    EXPECT_EQ(m_pGame->Run(), 0);
    // Every step got through only if the runner ends on "done"; otherwise the step number it
    // stopped on is printed.
    EXPECT_STREQ(m_pGame->StepName(), "done") << "step " << m_pGame->nStep;
  }
  std::string ControllerReports() {
    const std::string strLog = m_Folder.ErrorLog();
    // The log from the first report naming the battle controller code, cut to 400 characters;
    // empty when there is none, which tests check as "no reports".
    const size_t nAt = strLog.find("Code/Battle/BattleController");
    return nAt == std::string::npos ? std::string() : strLog.substr(nAt, 400);
  }

  XC_GamePersonManager* Units() { return m_pGame->Battle()->PersonManager(); }
  XC_BattleMenuMenager* Menus() { return m_pGame->Battle()->Menus(); }
  XC_PersonCommandMenu* CommandMenu() { return Menus()->m_pPersonCommandMenu; }
  XC_ControlPerson* Control() { return m_pUnit->GetControlPerson(); }
  XC_Floorer* Floorer() { return m_pGame->Battle()->Scene()->GetFloorer(); }
  XC_BattleSceneController* Scene() { return m_pGame->Battle()->Controller(); }
  // The command state's second step with its wait over: the point at which the menu takes clicks.
  bool MenuReady() { return m_pPlayer->GetState() == PCS_Command && m_pPlayer->GetStep() == 2 && m_pPlayer->GetWaitTime() <= 0.0f; }
  // The walk moves the figure by the part of each step that a frame covers; the parts of frames of
  // other lengths add up to the step within a few rounding errors.
  void ExpectFigureOn(LONG lFloor) {
    constexpr float kRounding = 1e-4f;
    EXPECT_NEAR(m_pUnit->GetWorldPositionPtr()->x, CellOf(lFloor).x, kRounding);
    EXPECT_NEAR(m_pUnit->GetWorldPositionPtr()->z, CellOf(lFloor).z, kRounding);
  }
  bool Working() { return Scene()->IsBattleWorking() != 0; }
  int ShownFloors() {
    int nShown = 0;
    // Counts floors drawn with any show state.
    for (DWORD i = 0; i < Floorer()->GetFloorsCount(); ++i) nShown += Floorer()->GetFloorShowState(i) != 0;
    return nShown;
  }

  void MoveTo(POINT Point) { m_pGame->MoveCursorTo(static_cast<float>(Point.x), static_cast<float>(Point.y)); }
  static D3DXVECTOR3 CellOf(LONG lFloor) {
    D3DXVECTOR3 vCell;
    g_pSceneFunctionObj->GetFloorPosition(&vCell, lFloor);
    return vCell;
  }
  void MoveToFloor(LONG lFloor) { MoveTo(ScreenOf(CellOf(lFloor))); }
  // Up and left of the cell's middle, clear of the cursor's picture.
  DWORD CellPixel(LONG lFloor) {
    const POINT Middle = ScreenOf(CellOf(lFloor));
    // Offset by 6 and 4 pixels from the cell's middle.
    return m_pGame->Pixel(static_cast<UINT>(Middle.x - 6), static_cast<UINT>(Middle.y - 4));
  }
  // The middle of a command's frame, 48 x 24 with its top-left corner at its origin.
  void PointAtCommand(DWORD dwCommand) {
    // World positions are made current before the frame's position is read.
    XC_RenderNode::UpdateDirtyNodes();
    const D3DXVECTOR3 v = *CommandMenu()->GetItem(dwCommand).m_pRA_Frame->GetWorldPositionPtr();
    // The menu's origin is taken at pixel (400, 300) with y pointing up; adding 24 and 12, half
    // the 48 x 24 frame, lands in the frame's middle.
    MoveTo(POINT{static_cast<LONG>(400.0f + v.x + 24.0f), static_cast<LONG>(300.0f - v.y + 12.0f)});
  }
  // A row of the skill and tools menus, whose top-left corner stands at (500, 200).
  void PointAtRow(int nRow) { m_pGame->MoveCursorTo(560.0f, 210.0f + 20.0f * static_cast<float>(nRow)); }
  void PointAtArrow(DWORD dwDirection) {
    XC_RenderNode::UpdateDirtyNodes();
    // Each direction has its own arrow script; the cursor goes to its render object named "Arrow".
    XC_Script* pScript = Scene()->m_DirectionArrowScript[dwDirection].GetScript(0);
    MoveTo(ScreenOf(*pScript->GetRenderObjManager()->FindRenderingObject("Arrow")->GetWorldPositionPtr()));
  }
  void Click() { m_pGame->Click(WindowTestSupport::kLeftButton); }
  void RightClick() { m_pGame->Click(WindowTestSupport::kRightButton); }
  // Held over the next frame, released on the one after.
  void Keys(std::vector<DWORD> Keys) {
    Then("press", [=] {
      // A key that cannot be pressed stops this step; the release below ignores the result.
      for (DWORD dwKey : Keys) ASSERT_TRUE(WindowTestSupport::DirectInputKey(dwKey, true));
    });
    Then("release", [=] {
      // Released after one more frame, so each key is held across exactly the frame the press step
      // leaves.
      for (DWORD dwKey : Keys) WindowTestSupport::DirectInputKey(dwKey, false);
    }, 1);
  }
  // A reachable floor that the cursor picks: a figure may stand in front of a floor.
  void PointAtReachableFloor() {
    // Checked on alternate calls: one call moves the cursor to the next reachable floor, the next
    // asks whether picking gives that floor; a floor a figure hides is skipped by moving on,
    // wrapping round the floor list.
    Until("a reachable floor under the cursor", [this, lChosen = -1L, nNext = 0]() mutable {
      DWORD dwPicked = 0;
      if (lChosen >= 0 && Scene()->PickFloorByMouse(&dwPicked, 0) && static_cast<LONG>(dwPicked) == lChosen) return true;
      const LONG* plTable = m_pPlayer->GetTableDistance();
      const auto nCount = static_cast<int>(Floorer()->GetFloorsCount());
      for (int i = 0; i < nCount; ++i) {
        const int nFloor = (nNext + i) % nCount;
        // A negative distance marks a floor the move cannot reach.
        if (plTable[nFloor] < 0) continue;
        lChosen = nFloor;
        nNext = nFloor + 1;
        MoveToFloor(lChosen);
        break;
      }
      return false;
    }, [] {});
  }
  // A reachable floor of the move state at the given cost.
  LONG ReachableAt(LONG lCost) {
    const LONG* plTable = m_pPlayer->GetTableDistance();
    // The first floor at exactly this cost, or -1 when there is no table or no such floor.
    for (DWORD i = 0; plTable && i < Floorer()->GetFloorsCount(); ++i) {
      if (plTable[i] == lCost) return static_cast<LONG>(i);
    }
    return -1;
  }

  SampleGame::Folder m_Folder;
  // Made with the fixture, so the steps can be pushed before Create runs.
  std::unique_ptr<NoticeGame> m_pGame = std::make_unique<NoticeGame>();
  int m_nBattleFrames = 0;
  XC_GamePerson* m_pUnit = nullptr;
  Player* m_pPlayer = nullptr;
};

TEST_F(PlayerGameTest, AMoveWithItsFacingThenAnUndoneMoveThenWaitEndTheTurn) {
  // The camera four units off the unit at two units a second: the test's click surely comes
  // during its flight.
  float fCameraMoveSpeed = 0.0f;
  // Run before the controller is made, so the controller starts with the camera off the unit and
  // the slow speed.
  StartTurn([&] {
    fCameraMoveSpeed = g_GameParameter.Battle.fCameraMoveSpeed;
    g_GameParameter.Battle.fCameraMoveSpeed = 2.0f;
    const D3DXVECTOR3 vUnit = *Units()->GetPerson(kActingID)->GetWorldPositionPtr();
    // Four units at two a second is a two-second flight, so the wait time is still above one
    // second at the first step.
    g_pGame->GetProcedure()->GetWorldCameraMan()->SetCamera(vUnit.x + 4.0f, 0.0f, vUnit.z, BattleTestProcedure::kDistance,
                                                            0.0f, BattleTestProcedure::kPitch);
  });
  LONG lTarget = -1, lSecond = -1;
  int32_t nRAP = 0;
  DWORD dwFacing = 0;
  DWORD dwTargetPixel = 0;
  Then("during the camera's flight", [&] {
    EXPECT_EQ(m_pPlayer->GetStep(), 1u);
    EXPECT_GT(m_pPlayer->GetWaitTime(), 1.0f) << "the camera flies to the unit first";
    PointAtCommand(PC_CommandMove);
  }, 1);
  Then("a click while the camera flies", [&] { Click(); }, 1);
  // The speed is put back at once so the rest of the turn runs at its usual pace.
  Then("nothing came of it", [&] {
    EXPECT_EQ(m_pPlayer->GetState(), PCS_Command);
    g_GameParameter.Battle.fCameraMoveSpeed = fCameraMoveSpeed;
  }, 1);
  Until("the command menu", [&] { return MenuReady(); }, [&] {
    EXPECT_TRUE(CommandMenu()->IsShow());
    EXPECT_TRUE(CommandMenu()->GetItem(PC_CommandMove).m_bEnable);
    PointAtCommand(PC_CommandMove);
  });
  Then("click Move", [&] { Click(); });
  Until("the reachable floors", [&] { return m_pPlayer->GetState() == PCS_MoveTarget && m_pPlayer->GetStep() == 1; }, [&] {
    EXPECT_FALSE(CommandMenu()->IsShow());
    const LONG* plTable = m_pPlayer->GetTableDistance();
    ASSERT_NE(plTable, nullptr);
    for (DWORD i = 0; i < Floorer()->GetFloorsCount(); ++i) {
      EXPECT_EQ(Floorer()->GetFloorShowState(i) != 0, plTable[i] >= 0) << "floor " << i;
    }
    // A floor two steps away; the second move below uses one three steps away.
    lTarget = ReachableAt(2);
    ASSERT_GE(lTarget, 0);
    // Read before hovering, so the pixel below can show that the colour changed.
    dwTargetPixel = CellPixel(lTarget);
    MoveToFloor(lTarget);
  });
  Then("hover the target", [&] {
    // Drawn after the hover: the footprint in the move-target colour, the other reachable floors
    // in the range's colours.
    EXPECT_EQ(Floorer()->GetFloorShowState(static_cast<DWORD>(lTarget)), 1u);
    EXPECT_NE(CellPixel(lTarget), dwTargetPixel) << "the hovered floor in the move-target colour";
    // Taken just before the click that queues the move, to show below that the move is paid only
    // on confirming the facing.
    nRAP = Control()->GetRAP();
    Click();
  });
  Then("the move queued", [&] {
    // The unit's rules floor changes when the move is queued, before the figure walks.
    EXPECT_EQ(m_pUnit->GetFloorIndex(), lTarget) << "the rules floor at once";
    EXPECT_EQ(m_pPlayer->GetState(), PCS_MoveDirection);
    // 56 is the floor the unit started the turn on, as the Esc test also checks.
    EXPECT_EQ(m_pPlayer->GetOldFloorIndex(), 56u);
    EXPECT_EQ(ShownFloors(), 0);
  }, 1);
  Until("the walk ended", [&] { return !Working() && m_pPlayer->GetStep() == 1; }, [&] {
    ExpectFigureOn(lTarget);
    // One quarter-turn from the current facing, wrapping after direction 3.
    dwFacing = (m_pUnit->GetFaceDirection() + 1) % 4;
    PointAtArrow(dwFacing);
  });
  Then("hover a marker", [&] {
    EXPECT_EQ(m_pUnit->GetFaceDirection(), dwFacing) << "the figure follows the hovered marker";
    EXPECT_EQ(Control()->GetRAP(), nRAP) << "not paid before the facing is confirmed";
    Click();
  });
  Then("the move paid", [&] {
    // Paid once, on confirming the facing.
    EXPECT_EQ(Control()->GetRAP(), nRAP - Control()->GetRAPConsumeMove());
    EXPECT_EQ(Control()->GetDirection(), static_cast<int32_t>(dwFacing));
    EXPECT_EQ(m_pPlayer->GetState(), PCS_Command);
    ASSERT_FALSE(m_pGame->Notices.empty());
    EXPECT_EQ(m_pGame->Notices.back().first, WM_BATTLE_AFTER_MOVE);
    EXPECT_EQ(m_pGame->Notices.back().second, static_cast<WPARAM>(kActingID)) << "the unit's person id";
    // The RAP after the first move, which the cancelled second move must leave untouched.
    nRAP = Control()->GetRAP();
  });
  Command(PC_CommandMove);
  Until("the reachable floors again", [&] { return m_pPlayer->GetState() == PCS_MoveTarget && m_pPlayer->GetStep() == 1; }, [&] {
    lSecond = ReachableAt(3);
    ASSERT_GE(lSecond, 0);
    MoveToFloor(lSecond);
  });
  Then("click the second target", [&] { Click(); });
  Until("the second walk ended", [&] { return !Working() && m_pPlayer->GetState() == PCS_MoveDirection && m_pPlayer->GetStep() == 1; },
        [&] {
          EXPECT_EQ(m_pUnit->GetFloorIndex(), lSecond);
          PointAtArrow((dwFacing + 2) % 4);
        });
  // A right click in the facing step undoes the whole second move: floor, figure, facing and RAP.
  Then("cancel the second move", [&] { RightClick(); });
  Then("everything back", [&] {
    EXPECT_EQ(m_pPlayer->GetState(), PCS_Command);
    EXPECT_EQ(m_pUnit->GetFloorIndex(), lTarget);
    ExpectFigureOn(lTarget);
    EXPECT_EQ(m_pUnit->GetFaceDirection(), dwFacing);
    EXPECT_EQ(Control()->GetDirection(), static_cast<int32_t>(dwFacing));
    EXPECT_EQ(Control()->GetRAP(), nRAP);
  });
  Command(PC_CommandWait);
  // The click confirms the wait's facing and ends the turn.
  Until("the facing of the wait", [&] { return m_pPlayer->GetState() == PCS_Wait && m_pPlayer->GetStep() == 1; }, [&] { Click(); });
  Then("the turn over", [&] {
    EXPECT_EQ(m_pGame->Battle()->pTurnController, nullptr) << "the turn step deleted the finished controller";
    // The controller was deleted with the turn; the plain pointer must not be used again.
    m_pPlayer = nullptr;
    m_pGame->Close();
  });
  Run();
  EXPECT_EQ(ControllerReports(), "");
}

TEST_F(PlayerGameTest, EscStepsBackInEveryStateAsARightClick) {
  StartTurn();
  // The command menu last: its way back leads to the field survey.
  const struct {
    LONG eState;
    LONG eBack;
  } Cases[] = {{PCS_MoveTarget, PCS_Command}, {PCS_SkillMenu, PCS_Command}, {PCS_EmblemMenu, PCS_Command},
               {PCS_ToolsMenu, PCS_Command},  {PCS_Wait, PCS_Command},      {PCS_MoveDirection, PCS_Command},
               {PCS_Command, PCS_Look}};
  for (const auto& Case : Cases) {
    Until("the command menu", [&] { return MenuReady(); }, [=, this] {
      // The tool kind, the old floor and the old direction are set before entering, so each state
      // has them even when reached without the usual menu path.
      m_pPlayer->m_eToolKind = XC_BattleToolsMenu::XD_ToolKindItem;
      m_pPlayer->m_dwOldFloorIndex = static_cast<DWORD>(m_pUnit->GetFloorIndex());
      m_pPlayer->m_dwOldDirection = m_pUnit->GetFaceDirection();
      // The command state is already current; its case only presses Esc.
      if (Case.eState != PCS_Command) m_pPlayer->SetState(Case.eState);
    });
    Until("in the state", [=, this] { return m_pPlayer->GetState() == Case.eState && m_pPlayer->GetStep() > 0; }, [] {});
    Keys({DIK_ESCAPE});
    // Checked on the first frame after the release.
    Then("stepped back", [=, this] { EXPECT_EQ(m_pPlayer->GetState(), Case.eBack) << "from state " << Case.eState; }, 0);
  }
  Then("done", [&] {
    // No state moved the unit, and Esc left no floor drawn.
    EXPECT_EQ(m_pUnit->GetFloorIndex(), 56);
    EXPECT_EQ(ShownFloors(), 0);
    m_pGame->Close();
  });
  Run();
  EXPECT_EQ(ControllerReports(), "");
}

TEST_F(PlayerGameTest, DeveloperKeysWorkOnlyInDeveloperMode) {
  StartTurn();
  // Left Ctrl, right Shift, left Alt and R held together.
  const std::vector<DWORD> Chord = {DIK_LCONTROL, DIK_RSHIFT, DIK_LMENU, DIK_R};
  XC_ControlPerson* pEnemy = nullptr;
  auto Posted = [&](UINT uMessage) {
    int nCount = 0;
    for (const auto& Notice : m_pGame->Notices) nCount += Notice.first == uMessage;
    return nCount;
  };
  Until("the command menu", [&] { return MenuReady(); }, [&] {
    pEnemy = Units()->GetPerson(0x30001)->GetControlPerson();
    // A computer unit with a small gauge, to show that the switch leaves it alone.
    pEnemy->SetRAP(7);
    Control()->SetRAP(5000);
  });
  Keys(Chord);
  Keys({DIK_F2});
  Keys({DIK_F3});
  Then("nothing without developer mode", [&] {
    EXPECT_FALSE(g_bInfiniteRAP);
    EXPECT_EQ(Control()->GetRAP(), 5000);
    EXPECT_EQ(Posted(0x932) + Posted(0x933), 0);
    EXPECT_TRUE(CommandMenu()->IsShow());
    // From here on the same keys are read as developer keys.
    g_bDebugMode = 1;
  });
  Keys(Chord);
  Then("infinite RAP", [&] {
    EXPECT_TRUE(g_bInfiniteRAP);
    // The switch sets the acting unit's gauge to the infinite value at once.
    EXPECT_EQ(Control()->GetRAP(), XC_BattleControllerPlayer::XD_InfiniteRAP);
    EXPECT_EQ(pEnemy->GetRAP(), 7) << "computer units are left alone";
    EXPECT_EQ(m_pPlayer->GetState(), PCS_Command);
  });
  Keys({DIK_F2});
  Then("won", [&] {
    EXPECT_EQ(Posted(0x932), 1);
    EXPECT_FALSE(CommandMenu()->IsShow());
    EXPECT_EQ(m_pPlayer->GetState(), PCS_Command);
  });
  Keys({DIK_F3});
  Then("lost, then the next unit's turn", [&] {
    EXPECT_EQ(Posted(0x933), 1);
    // A new controller for another party member with a low gauge stands for the next turn.
    m_pUnit = Units()->GetPerson(0x10002);
    Control()->SetRAP(3);
    auto pPlayer = std::make_unique<Player>(m_pUnit);
    m_pPlayer = pPlayer.get();
    m_pGame->Battle()->pTurnController = std::move(pPlayer);
  });
  // g_bInfiniteRAP is still on, so the new controller raises the gauge on its own.
  Then("the switch kept for the next unit", [&] { EXPECT_EQ(Control()->GetRAP(), XC_BattleControllerPlayer::XD_InfiniteRAP); });
  Keys(Chord);
  // The same chord switches it off again; TearDown clears both globals in any case.
  Then("switched off", [&] {
    EXPECT_FALSE(g_bInfiniteRAP);
    m_pGame->Close();
  });
  Run();
  EXPECT_EQ(ControllerReports(), "");
}

TEST_F(PlayerGameTest, SideScreensComeBackToTheMenuWithoutSpendingOrEndingTheTurn) {
  StartTurn();
  int nEntered = 0, nOpened = 0;
  int32_t nRAP = 0;
  Until("the command menu", [&] { return MenuReady(); }, [&] {
    nRAP = Control()->GetRAP();
    // Chooses the save page; 0 chooses the load page below.
    m_pPlayer->m_bRecordSave = 1;
    m_pPlayer->SetState(PCS_Record);
    nEntered = m_pPlayer->nFrames;
  });
  Until("the record screen", [&] { return g_pRecordModule->IsTopModule(); }, [&] {
    // Four controller frames from SetState to the screen on top.
    EXPECT_EQ(m_pPlayer->nFrames - nEntered, 4) << "opened on the state's fourth frame";
    EXPECT_TRUE(g_pRecordModule->IsSaveTab());
    EXPECT_FALSE(Menus()->m_pDisplayBattleSceneInfo->IsShow());
    nOpened = m_pPlayer->nFrames;
    RightClick();
  });
  Until("closed", [&] { return !g_pRecordModule->IsTopModule(); }, [&] {
    // At most one controller frame while the screen is up: the record module has the frames.
    EXPECT_LE(m_pPlayer->nFrames - nOpened, 1) << "not stepped while the screen is up";
  });
  Until("back", [&] { return m_pPlayer->GetState() == PCS_Command; }, [&] {
    // Seven frames after the screen opened, the battle panels are shown again.
    EXPECT_EQ(m_pPlayer->nFrames - nOpened, 7) << "the panels return on the seventh frame after the screen";
    EXPECT_TRUE(Menus()->m_pDisplayBattleSceneInfo->IsShow());
  });
  Until("the command menu for the load page", [&] { return MenuReady(); }, [&] {
    m_pPlayer->m_bRecordSave = 0;
    m_pPlayer->SetState(PCS_Record);
  });
  Until("the load page", [&] { return g_pRecordModule->IsTopModule(); }, [&] {
    EXPECT_FALSE(g_pRecordModule->IsSaveTab());
    RightClick();
  });
  Until("the command menu for the conditions", [&] { return MenuReady(); }, [&] { m_pPlayer->SetState(PCS_BattleCondition); });
  Then("the conditions shown", [&] {
    XC_DisplayBattleCondition* pPanel = Menus()->m_pDisplayBattleCondition;
    EXPECT_TRUE(pPanel->IsShow());
    // From the screen's top-left corner, where the battle's panels stand.
    const D3DXVECTOR3 vAt = pPanel->GetPosition() - Menus()->GetPosition();
    EXPECT_FLOAT_EQ(vAt.x, 227.0f);
    EXPECT_FLOAT_EQ(vAt.y, -235.0f);
    EXPECT_FLOAT_EQ(vAt.z, 0.0f);
    EXPECT_GT(m_pPlayer->GetWaitTime(), 0.0f);
    Click();
  }, 1);
  Then("a click during the wait", [&] { EXPECT_TRUE(Menus()->m_pDisplayBattleCondition->IsShow()); }, 1);
  Until("the wait over", [&] { return m_pPlayer->GetWaitTime() <= 0.0f; }, [] {});
  Keys({DIK_LSHIFT});
  Then("a key closes it", [&] {
    EXPECT_FALSE(Menus()->m_pDisplayBattleCondition->IsShow());
    EXPECT_EQ(m_pPlayer->GetState(), PCS_Command);
  }, 0);
  Until("the command menu for the system menu", [&] { return MenuReady(); }, [&] { m_pPlayer->SetState(PCS_SystemMenu); });
  Until("the system menu", [&] { return g_pSystemModule->IsTopModule(); }, [&] { RightClick(); });
  Until("back from the system menu", [&] { return MenuReady(); }, [&] {
    // Three side screens later the gauge is unchanged and the turn still has its controller.
    EXPECT_EQ(Control()->GetRAP(), nRAP);
    EXPECT_NE(m_pGame->Battle()->pTurnController, nullptr);
    m_pGame->Close();
  });
  Run();
  EXPECT_EQ(ControllerReports(), "");
}

TEST_F(PlayerGameTest, AStateBeyondTheTableIsReportedAndLeftAsItIs) {
  StartTurn();
  Until("the command menu", [&] { return MenuReady(); }, [&] { m_pPlayer->SetState(PCS_StateCount); });
  Then("reported", [&] {
    // The unknown state is kept, not changed to another.
    EXPECT_EQ(m_pPlayer->GetState(), PCS_StateCount);
    EXPECT_NE(ControllerReports(), "");
    m_pGame->Close();
  });
  Run();
}

TEST_F(PlayerGameTest, TheActionMenusMakeOneWorkAtATimeAndSkipWhatCannotBeUsed) {
  StartTurn();
  int32_t nSkillCost = 0;
  Until("the command menu", [&] { return MenuReady(); }, [&] {
    // Skill 8 costs 20 SP, more than the unit's 9: greyed in the second row.
    Control()->GetDataPerson()->SkillList = {{1, 100}, {8, 40}};
    ASSERT_EQ(Control()->Update(), S_OK);
    Control()->SetSP(9.0);
    Control()->SetRAP(XC_ControlPerson::kRAPFull);
    // The RAP a skill costs, compared below with what the chosen skill's work will take.
    nSkillCost = Control()->GetRAPConsumeMagic();
  });
  Command(PC_CommandSkill);
  Until("the skill menu", [&] { return m_pPlayer->GetState() == PCS_SkillMenu && m_pPlayer->GetStep() == 1; }, [&] {
    EXPECT_TRUE(Menus()->m_pBattleSkillMenu->IsShow());
    EXPECT_EQ(Menus()->m_pBattleSkillMenu->GetItemCount(), 2);
    PointAtRow(1);
  });
  Then("click the greyed skill", [&] { Click(); });
  Then("nothing came of it", [&] {
    EXPECT_EQ(m_pPlayer->GetState(), PCS_SkillMenu);
    // No work is made for a skill the unit cannot pay for.
    EXPECT_EQ(m_pPlayer->GetPersonBattle(), nullptr);
    RightClick();
  });
  Then("a right click still leaves", [&] {
    EXPECT_EQ(m_pPlayer->GetState(), PCS_Command);
    EXPECT_FALSE(Menus()->m_pBattleSkillMenu->IsShow());
  });
  Command(PC_CommandSkill);
  Until("the skill menu again", [&] { return m_pPlayer->GetState() == PCS_SkillMenu && m_pPlayer->GetStep() == 1; },
        [&] {
          // The menu is built again on each entry, still two rows.
          EXPECT_EQ(Menus()->m_pBattleSkillMenu->GetItemCount(), 2) << "filled afresh";
          PointAtRow(0);
        });
  Then("choose the skill", [&] { Click(); });
  Then("aiming the skill", [&] {
    EXPECT_EQ(m_pPlayer->GetState(), PCS_SelectTarget);
    // The skill's work exists while the target is chosen; the right click goes back to the command
    // menu.
    EXPECT_NE(m_pPlayer->GetPersonBattle(), nullptr);
    EXPECT_EQ(m_pPlayer->GetRAPConsume(), nSkillCost);
    RightClick();
  });
  Command(PC_CommandItem);
  Until("the tools menu", [&] { return m_pPlayer->GetState() == PCS_ToolsMenu && m_pPlayer->GetStep() == 1; }, [&] {
    EXPECT_EQ(m_pPlayer->GetToolKind(), XC_BattleToolsMenu::XD_ToolKindItem);
    PointAtRow(0);
  });
  Then("choose the tool", [&] { Click(); });
  Then("aiming the tool, the skill's work gone", [&] {
    EXPECT_EQ(m_pPlayer->GetState(), PCS_SelectTarget);
    // A new work for the tool; the skill's one was not kept.
    EXPECT_NE(m_pPlayer->GetPersonBattle(), nullptr);
    EXPECT_EQ(m_pPlayer->GetRAPConsume(), Control()->GetRAPConsumeItem());
    RightClick();
  });
  Command(PC_CommandItem);
  Until("the tools menu again", [&] { return m_pPlayer->GetState() == PCS_ToolsMenu && m_pPlayer->GetStep() == 1; }, [&] {
    // A kind no action work takes: the work cannot be set up.
    m_pPlayer->m_eToolKind = TK_KeyItem;
    PointAtRow(0);
  });
  Then("choose the broken tool", [&] { Click(); });
  Then("still in the menu", [&] {
    EXPECT_EQ(m_pPlayer->GetState(), PCS_ToolsMenu);
    // The failed work is not left behind for the next choice.
    EXPECT_EQ(m_pPlayer->GetPersonBattle(), nullptr) << "the work that failed is deleted";
    EXPECT_NE(ControllerReports().find("InitItem"), std::string::npos);
    EXPECT_TRUE(Menus()->m_pBattleToolsMenu->IsShow());
    // With an empty gauge the command menu that comes back must grey every command that costs RAP.
    Control()->SetRAP(0);
    RightClick();
  });
  Until("the command menu without RAP", [&] { return MenuReady(); }, [&] {
    for (DWORD i = 0; i < PC_PersonCommandIdCount; ++i) {
      // Only commands from Wait on stay enabled at zero RAP.
      EXPECT_EQ(CommandMenu()->GetItem(i).m_bEnable != 0, i >= PC_CommandWait) << "command " << i;
    }
    m_pGame->Close();
  });
  Run();
}

TEST_F(PlayerGameTest, CancellingTheWaitRestoresTheFacingItWasEnteredWith) {
  StartTurn();
  const DWORD dwFacing = 3;
  Until("the command menu", [&] { return MenuReady(); }, [&] {
    // Both the figure and the rules facing are set, so the wait starts from facing 3 on each side.
    m_pUnit->SetDirection(dwFacing);
    Control()->SetDirection(dwFacing);
  });
  Command(PC_CommandWait);
  Until("the facing of the wait", [&] { return m_pPlayer->GetState() == PCS_Wait && m_pPlayer->GetStep() == 1; },
        [&] { PointAtArrow(1); });
  Then("hover another facing", [&] {
    // Hovering turns the figure only; the right click must put it back.
    EXPECT_EQ(m_pUnit->GetFaceDirection(), 1u);
    RightClick();
  });
  Then("cancelled", [&] {
    EXPECT_EQ(m_pPlayer->GetState(), PCS_Command);
    EXPECT_EQ(m_pUnit->GetFaceDirection(), dwFacing);
    EXPECT_EQ(Control()->GetDirection(), static_cast<int32_t>(dwFacing));
    m_pGame->Close();
  });
  Run();
  EXPECT_EQ(ControllerReports(), "");
}

// A click on a unit while the command menu is up belongs to the field: the menu opens no row for
// it, in this turn or the next; a click on empty space still opens every row.
TEST_F(PlayerGameTest, AClickOnAUnitBesideTheCommandMenuOpensNoRow) {
  constexpr int32_t kEnemyID = 0x30001;
  XC_GamePerson* pEnemy = nullptr;
  StartTurn([&] {
    pEnemy = Units()->GetPerson(kEnemyID);
    ASSERT_NE(pEnemy, nullptr);
    // South-west of the acting unit, clear of the menu at the right of the screen.
    const LONG lFloor = static_cast<LONG>(Units()->GetPerson(kActingID)->GetFloorIndex()) + 8 - 1;
    ASSERT_EQ(pEnemy->SetFloorIndex(static_cast<DWORD>(lFloor), 1), S_OK);
  });
  // Points at the enemy's figure until the turn would pick it, then clicks; an animated figure
  // has gaps between its pictures.
  auto ClickEnemy = [&](const char* szName) {
    Until(szName, [&, n = 0]() mutable {
      XC_GamePerson* pPicked = nullptr;
      // Even calls move the cursor, odd calls test the pick: the height is 0.25 after the first
      // move and 0.35 after the second, and so on alternately, so a gap in one picture is missed
      // by the next.
      if (n++ % 2 == 0) {
        MoveTo(ScreenOf(*pEnemy->GetWorldPositionPtr() + D3DXVECTOR3(0.0f, 0.2f + 0.05f * static_cast<float>(n % 4), 0.0f)));
        return false;
      }
      return Scene()->PickPersonByMouse(&pPicked) && pPicked == pEnemy;
    }, [&] { Click(); });
    // Three frames for the click to reach the field and the menu.
    Then("the click taken", [] {}, 3);
  };
  auto ExpectRowsClosed = [&](const char* szWhen) {
    EXPECT_FALSE(CommandMenu()->IsExpandAll()) << szWhen;
    // The rows a click on empty space opens.
    for (DWORD i : {PC_CommandBait, PC_CommandSave, PC_CommandLoad, PC_CommandCondition}) {
      EXPECT_FALSE(CommandMenu()->GetItem(i).m_bOpen) << szWhen << " " << i;
    }
  };
  Until("the command menu", [&] { return MenuReady(); }, [] {});
  ClickEnemy("the enemy under the cursor");
  Then("no row opened", [&] {
    EXPECT_EQ(m_pPlayer->GetState(), PCS_Command);
    ExpectRowsClosed("after the click on the enemy");
  });
  ClickEnemy("the enemy again");
  Then("the next turn", [&] {
    ExpectRowsClosed("after the second click");
    // Hiding and showing the menu again stands for the next turn's menu.
    CommandMenu()->SetShow(0);
    CommandMenu()->SetShow(1);
    ExpectRowsClosed("in the next turn");
    // The top-left corner: no command, no unit.
    m_pGame->MoveCursorTo(20.0f, 20.0f);
  });
  Then("empty space under the cursor", [&] {
    XC_GamePerson* pPicked = nullptr;
    EXPECT_FALSE(Scene()->PickPersonByMouse(&pPicked));
    Click();
  });
  Then("every row open", [&] {
    EXPECT_TRUE(CommandMenu()->IsExpandAll());
    EXPECT_TRUE(CommandMenu()->GetItem(PC_CommandCondition).m_bOpen);
    // A second click on empty space closes every row again.
    Click();
  });
  Then("back to pointing", [&] {
    ExpectRowsClosed("after the second click on empty space");
    m_pGame->Close();
  });
  Run();
  EXPECT_EQ(ControllerReports(), "");
}

TEST_F(PlayerGameTest, ALongTurnOfMovesMenusAndScreensPaysOnlyTheConfirmedMoves) {
  // Each cycle makes one cancelled and one confirmed move, then visits eight side states.
  constexpr int kCycles = 20;
  StartTurn();
  int32_t nStartRAP = 0, nMoveCost = 0;
  int nPaid = 0;
  Until("the command menu", [&] { return MenuReady(); }, [&] {
    nMoveCost = Control()->GetRAPConsumeMove();
    ASSERT_GT(nMoveCost, 0);
    // Enough for every confirmed move plus half of one: with a cost of 300, 6150 start, 150 left
    // after 20 moves, so Move is greyed at the end.
    nStartRAP = nMoveCost * kCycles + nMoveCost / 2;
    Control()->SetRAP(nStartRAP);
  });
  for (int nCycle = 0; nCycle < kCycles; ++nCycle) {
    for (const bool bConfirm : {false, true}) {
      Command(PC_CommandMove);
      Until("the reachable floors", [&] { return m_pPlayer->GetState() == PCS_MoveTarget && m_pPlayer->GetStep() == 1; },
            [] {});
      PointAtReachableFloor();
      // Zero frames: the click comes on the first check.
      Then("click the floor", [&] { Click(); }, 0);
      Until("the walk ended", [&] { return !Working() && m_pPlayer->GetState() == PCS_MoveDirection && m_pPlayer->GetStep() == 1; },
            [&, bConfirm] {
              if (bConfirm) {
                ++nPaid;
                Click();
              } else {
                // The cancelled move must not be paid.
                RightClick();
              }
            });
    }
    for (const LONG eState : {PCS_SkillMenu, PCS_EmblemMenu, PCS_ItemKind, PCS_BaitKind, PCS_Wait, PCS_Record,
                              PCS_BattleCondition, PCS_SystemMenu}) {
      VisitState(eState);
    }
  }
  Until("the last command menu", [&] { return MenuReady(); }, [&] {
    // Exactly one payment per confirmed move.
    EXPECT_EQ(Control()->GetRAP(), nStartRAP - nPaid * nMoveCost) << "only confirmed moves are paid";
    EXPECT_FALSE(CommandMenu()->GetItem(PC_CommandMove).m_bEnable);
    PointAtCommand(PC_CommandWait);
  });
  Then("click Wait", [&] { Click(); });
  Until("the facing of the wait", [&] { return m_pPlayer->GetState() == PCS_Wait && m_pPlayer->GetStep() == 1; }, [&] { Click(); });
  Then("the turn over", [&] {
    EXPECT_EQ(m_pGame->Battle()->pTurnController, nullptr);
    EXPECT_FALSE(Working()) << "no work left queued";
    EXPECT_EQ(ShownFloors(), 0);
    // Proves the turn really ran the long loop, not a shortcut.
    EXPECT_GT(m_pGame->nFrames, 1500);
    m_pGame->Close();
  });
  // Forty walks of a few steps each, at 0.3 s a step, besides the frames the menus count.
  m_pGame->nMaxFrames = 8000;
  m_pGame->fTimeBudget = 240.0f;
  Run();
  EXPECT_EQ(ControllerReports(), "");
}

}  // namespace
