/*
 * Drives a battle through pointer moves and clicks queued as steps on a Walk's leg, with no state
 * set directly. Each public step builds closures that poll the game's global menus, the deployment
 * frame and the player controller every frame. Most pointing steps go through ClickUntil, which
 * repeats point, wait a frame, then click if aimed, until a Done predicate holds or
 * kPointingFrames frames pass. The closures capture copies of the object, so m_pWalk and m_GiveUp
 * travel with each step. Finish checks the end word both as text and by counting its colour in
 * back-buffer pixels.
 */
#include "tests/Code/Campaign/BattleClicks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Code/Battle/BattleController/XC_BattleControllerPlayer.h"
#include "Code/Battle/DeploymentFrame/FC_ChoosePersonMenu.h"
#include "Code/Battle/DeploymentFrame/XC_DeploymentFrame.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/Menu/XC_BattleMenuMenager.h"
#include "Code/Battle/Menu/XC_BattleSkillMenu.h"
#include "Code/Battle/Menu/XC_BattleToolsMenu.h"
#include "Code/Battle/XC_BattleProcedure.h"
#include "Code/Battle/XC_SceneFunction.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Script/XC_Script.h"
#include "Platform/Direct3D9/D3D9TestHooks.h"
#include "tests/Code/Battle/BattleTestProcedure.h"
#include "tests/Code/Ui/PointerFixture.h"

namespace Campaign {

namespace {

// Where a figure is pointed at, above its floor.
constexpr float kFigureHeight = 0.3f;
// A pointing step gives up after this many frames and fails under its name.
constexpr int kPointingFrames = 400;
// A command's frame is 48 x 24; a list menu's rows are 20 high from its origin down.
constexpr float kCommandHalfWidth = 24.0f, kCommandHalfHeight = 12.0f;
constexpr float kRowHeight = 20.0f, kRowIndent = 60.0f;
// GO's picture is 90 x 40; a strip portrait is pointed at its origin.
constexpr float kGoHalfWidth = 45.0f, kGoHalfHeight = 20.0f;

// The index of the list's item holding the data; -1 when none does.
int FindRow(XC_ListMenu* pMenu, DWORD dwData) {
  // Scans every item rather than stopping at the page, and skips items GetItem fails on; e.g. data
  // 5 held by item 2 gives 2.
  for (int i = 0; i < pMenu->GetItemCount(); ++i) {
    XS_ListItem sItem;
    if (SUCCEEDED(pMenu->GetItem(i, sItem)) && sItem.dwData1 == dwData) return i;
  }
  return -1;
}

// The first command of the row that holds the command.
DWORD RowOf(DWORD dwCommand) {
  XC_PersonCommandMenu* pMenu = g_pBattleMenuMenager->m_pPersonCommandMenu;
  // Walks each top-level row's chain of m_pNext items and compares addresses, so the answer is the
  // row whose chain holds that very item.
  for (DWORD dwRow = 0; dwRow < PC_PersonCommandIdCount; ++dwRow) {
    if (!pMenu->GetItem(dwRow).IsTopLevel()) continue;
    for (const XC_PersonCommandItem* pItem = &pMenu->GetItem(dwRow); pItem; pItem = pItem->m_pNext) {
      if (pItem == &pMenu->GetItem(dwCommand)) return dwRow;
    }
  }
  // A command found in no chain is treated as its own row.
  return dwCommand;
}

// Enough of the word's colour to be the word: the units are other colours.
constexpr int kWordPixels = 100;

// Pixels of the colour in an area of the back buffer.
int PixelsNear(Game* pGame, DWORD dwColour, const RECT& Area) {
  // An empty or inverted area counts zero without touching the device.
  if (Area.right <= Area.left || Area.bottom <= Area.top) return 0;
  std::vector<DWORD> Pixels(static_cast<size_t>((Area.right - Area.left) * (Area.bottom - Area.top)));
  // A failed read counts zero, which makes the caller's pixel expectation fail rather than pass
  // silently.
  if (!D3D9TestHooks::ReadBackBuffer(pGame->Device(), Area, Pixels.data())) return 0;
  const auto Near = [dwColour](DWORD dwPixel, int nShift) {
    // Each channel must lie within 23 of the target; the top byte is never compared. E.g. target
    // red 0xFF: pixel red 0xF0 (off by 15) passes, 0xE0 (off by 31) does not.
    return std::abs(static_cast<int>((dwPixel >> nShift) & 0xFF) - static_cast<int>((dwColour >> nShift) & 0xFF)) < 24;
  };
  return static_cast<int>(std::count_if(Pixels.begin(), Pixels.end(), [Near](DWORD dwPixel) {
    return Near(dwPixel, 16) && Near(dwPixel, 8) && Near(dwPixel, 0);
  }));
}

// Each half of the word's drawn box, on the back buffer, holds its colour: the word stands on the
// screen and nothing of the field covers a part of it.
void ExpectWholeWord(Game* pGame, XC_RenderString* pWord, DWORD dwColour, const char* szWhen) {
  ASSERT_TRUE(pWord);
  // The words' box about the word's place, drawn at the word's scale.
  const WidgetTest::Box Words = WidgetTest::TextBox(pWord);
  const D3DXVECTOR3 vAt = *pWord->GetWorldPositionPtr();
  const D3DXVECTOR3 vScale = pWord->GetWorldScale();
  // Maps a world x to an 800 pixel wide screen centred on 400, scaling about the word's place;
  // e.g. vAt.x = -50, scale 2, fX = -40 gives 400 - 50 + 20 = 370.
  const auto X = [&](float fX) { return static_cast<LONG>(400.0f + vAt.x + (fX - vAt.x) * vScale.x); };
  // Screen y grows downward while world y grows upward, hence the subtraction from 300.
  const auto Y = [&](float fY) { return static_cast<LONG>(300.0f - vAt.y - (fY - vAt.y) * vScale.y); };
  const RECT Box = {X(Words.fLeft), Y(Words.fTop), X(Words.fRight), Y(Words.fBottom)};
  // Reported but not fatal: the halves are still sampled so a clipped word shows both faults.
  EXPECT_TRUE(Box.left >= 0 && Box.top >= 0 && Box.right <= 800 && Box.bottom <= 600) << szWhen;
  // Splitting at the middle makes a word half covered by the field fail even when its other half
  // alone holds enough pixels.
  const LONG nMiddle = (Box.left + Box.right) / 2;
  for (const RECT& Half : {RECT{Box.left, Box.top, nMiddle, Box.bottom}, RECT{nMiddle, Box.top, Box.right, Box.bottom}}) {
    // Each half needs kWordPixels / 2, i.e. 50 pixels of the colour.
    EXPECT_GE(PixelsNear(pGame, dwColour, Half), kWordPixels / 2)
        << szWhen << ": the half from x " << Half.left << " to " << Half.right;
  }
}

}  // namespace

// Passed to ChooseRow as a function pointer so the menu is looked up afresh on every frame.
XC_ListMenu* BattleClicks::SkillMenu() { return g_pBattleMenuMenager->m_pBattleSkillMenu; }

XC_ListMenu* BattleClicks::ToolsMenu() { return g_pBattleMenuMenager->m_pBattleToolsMenu; }

bool BattleClicks::DeploymentReady() {
  // Ready means the frame is on top, in its main mode, and the controller sprite has no work left.
  return g_pDeploymentFrame && g_pDeploymentFrame->IsTopModule() &&
         g_pDeploymentFrame->GetCombatForceMode() == XC_DeploymentFrame::CF_Main &&
         g_pBattleSceneController->m_ControlSceneSprite.GetWorkCount() == 0;
}

XC_BattleProcedure* BattleClicks::Battle() const { return m_pWalk->GetGame()->Procedure<XC_BattleProcedure>(); }

XC_BattleControllerPlayer* BattleClicks::Player() const {
  XC_BattleProcedure* pBattle = Battle();
  // Null outside a battle and whenever the battle's controller is not the player's.
  return pBattle ? dynamic_cast<XC_BattleControllerPlayer*>(pBattle->GetBattleController()) : nullptr;
}

XC_GamePerson* BattleClicks::Unit(int32_t nPersonID) const {
  XC_BattleProcedure* pBattle = Battle();
  return pBattle ? pBattle->GetPersonManager()->GetPerson(nPersonID) : nullptr;
}

void BattleClicks::SetBeside(int32_t nPersonID, int32_t nBesideID) const {
  // Expects both units to be in the battle; the beside unit's floor is the centre of the search.
  const LONG lNext = static_cast<LONG>(Unit(nBesideID)->GetFloorIndex());
  LONG lFloor = -1;
  // Tries directions 0 to 3 in order and keeps the first neighbour that exists and is passable.
  for (DWORD dwDirection = 0; dwDirection < 4 && lFloor < 0; ++dwDirection) {
    const LONG lBeside = g_pSceneFunctionObj->GetNeighborFloorIndex(lNext, dwDirection);
    if (lBeside >= 0 && g_pSceneFunctionObj->IsFloorPassable(lBeside)) lFloor = lBeside;
  }
  // ASSERT returns from this function on failure, so no unit is moved.
  ASSERT_GE(lFloor, 0) << "a floor beside " << nBesideID;
  ASSERT_EQ(Unit(nPersonID)->SetFloorIndex(static_cast<DWORD>(lFloor), 1), S_OK);
}

bool BattleClicks::InState(LONG eState) const {
  const XC_BattleControllerPlayer* pPlayer = Player();
  // Step above zero means the state's set-up has run; the wait time and scene work must both be
  // over, or a click could land before the controller takes input.
  return pPlayer && pPlayer->GetState() == eState && pPlayer->GetStep() > 0 && pPlayer->GetWaitTime() <= 0.0f &&
         !Battle()->GetBattleSceneController()->IsBattleWorking();
}

XC_RenderString* BattleClicks::FinishWordObj() const {
  XC_BattleProcedure* pBattle = Battle();
  // Only in the battle-end state's step 1; before or after, the word counts as absent.
  if (!pBattle || pBattle->GetState() != XC_BattleProcedure::BS_BattleEnd || pBattle->GetStateStep() != 1) return nullptr;
  XC_Script* pScript = pBattle->GetFinishScript()->GetScript(0);
  // The word is the render object named "Title" in the finish script's first script.
  return pScript ? dynamic_cast<XC_RenderString*>(pScript->GetRenderObjManager()->FindRenderingObject("Title")) : nullptr;
}

std::string BattleClicks::FinishWord() const {
  XC_RenderString* pWord = FinishWordObj();
  return pWord ? WidgetTest::TextOf(pWord) : "";
}

void BattleClicks::Finish(Leg* pLeg, bool bVictory) const {
  // The sample's words and their colours.
  const char* szWord = bVictory ? "勝利" : "敗北";
  const DWORD dwColour = bVictory ? 0xFFE060 : 0x8090FF;
  Game* pGame = m_pWalk->GetGame();
  // The lambdas outlive this call, so they hold a copy instead of this.
  const BattleClicks Clicks = *this;
  // The word shows once the sample's finish script has waited for the last blow's numbers.
  const auto Shown = [Clicks] {
    XC_RenderString* pWord = Clicks.FinishWordObj();
    return pWord && pWord->IsShow();
  };
  // First look: waits until the word shows, then checks the outcome, the text and the drawn
  // pixels.
  m_pWalk->Look(pLeg, szWord, Shown, [pGame, Clicks, bVictory, szWord, dwColour] {
    EXPECT_EQ(Clicks.Battle()->IsVictory(), bVictory);
    EXPECT_EQ(Clicks.FinishWord(), szWord);
    ExpectWholeWord(pGame, Clicks.FinishWordObj(), dwColour, "the word drawn over the field");
  });
  // Second look 25 frames later checks that the word is still there and still whole.
  m_pWalk->Look(pLeg, szWord, m_pWalk->FramesLater(25), [pGame, Clicks, szWord, dwColour] {
    EXPECT_EQ(Clicks.FinishWord(), szWord);
    ExpectWholeWord(pGame, Clicks.FinishWordObj(), dwColour, "the word held a second on");
  });
}

// Command state step 2 is where the command menu waits for a click.
bool BattleClicks::CommandMenuReady() const { return InState(PCS_Command) && Player()->GetStep() == 2; }

bool BattleClicks::ActionDone() const {
  XC_BattleProcedure* pBattle = Battle();
  // A vanished battle also counts as done, so the step cannot wait forever after the battle has
  // been torn down.
  return !pBattle || pBattle->GetState() == XC_BattleProcedure::BS_BattleEnd || CommandMenuReady();
}

void BattleClicks::Go(Leg* pLeg) {
  // Points at the middle of GO's 90 x 40 picture once the deployment takes clicks.
  m_pWalk->Then(pLeg, "the deployment", DeploymentReady, [*this] {
    PointAtPicture(*g_pDeploymentFrame->GetGoButton()->GetButtonAnimation()->GetWorldPositionPtr(), kGoHalfWidth,
                   kGoHalfHeight);
  });
  // Two frames between pointing and clicking let the button take the hover first.
  m_pWalk->Then(pLeg, "GO", m_pWalk->FramesLater(2), [*this] { Click(); });
  // The deployment is over only once its global frame is released.
  m_pWalk->Then(pLeg, "the deployment over", [] { return g_pDeploymentFrame == nullptr; }, [] {});
}

void BattleClicks::Place(Leg* pLeg, LONG lFloor, int32_t nTeamNumber) {
  // A click on the floor opens the member strip, switching the frame to its CF_Outfall mode.
  m_pWalk->Then(pLeg, "a starting point", DeploymentReady, [*this, lFloor] { PointAtFloor(lFloor); });
  m_pWalk->Then(pLeg, "the starting point clicked", m_pWalk->FramesLater(2), [*this] { Click(); });
  m_pWalk->Then(pLeg, "the strip of members", [] {
    FC_ChoosePersonMenu* pStrip = g_pDeploymentFrame->GetListMenuObj();
    // The strip must show and have stopped moving, or the portraits' positions are not final.
    return g_pDeploymentFrame->GetCombatForceMode() == XC_DeploymentFrame::CF_Outfall && pStrip->IsShowGoal() &&
           !pStrip->IsRunning();
  }, [*this, nTeamNumber] {
    FC_ChoosePersonMenu* pStrip = g_pDeploymentFrame->GetListMenuObj();
    int nSlot = -1;
    for (int i = 0; i < pStrip->GetItemCount() && nSlot < 0; ++i) {
      XS_ChoosePersonItem sItem;
      // The slot is relative to the strip's top item; e.g. member at item 5 with top item 3 is
      // slot 1.
      if (SUCCEEDED(pStrip->GetItem(i, sItem)) && sItem.nTeamNumber == nTeamNumber) nSlot = i - pStrip->GetTopItem();
    }
    // Only members scrolled into view have a portrait to click.
    ASSERT_TRUE(nSlot >= 0 && nSlot < FC_ChoosePersonMenu::kPortraitCount) << "member " << nTeamNumber << " in view";
    PointAtPicture(*pStrip->GetPortraitObj(nSlot)->GetWorldPositionPtr(), 0.0f, 0.0f);
  });
  m_pWalk->Then(pLeg, "the member clicked", m_pWalk->FramesLater(2), [*this] { Click(); });
  // The member is placed once the frame is back in its ready main mode.
  m_pWalk->Then(pLeg, "the member placed", DeploymentReady, [] {});
}

void BattleClicks::Turn(Leg* pLeg, int32_t nPersonID) {
  // Only waits; it clicks nothing.
  m_pWalk->Then(pLeg, "the unit's command menu", [*this, nPersonID] {
    return CommandMenuReady() && Player()->GetPersonObj()->GetPersonID() == nPersonID;
  }, [] {});
}

void BattleClicks::Command(Leg* pLeg, DWORD dwCommand) {
  // Indexed by command id, so its order must match the PC_ command ids; items and baits share the
  // tools menu state.
  static constexpr LONG kOpens[PC_PersonCommandIdCount] = {
      PCS_MoveTarget, PCS_SkillMenu, PCS_EmblemMenu, PCS_ToolsMenu, PCS_ToolsMenu,
      PCS_Wait,       PCS_SystemMenu, PCS_Record,    PCS_Record,    PCS_BattleCondition,
  };
  ClickUntil(pLeg, "a command clicked", [*this, dwCommand] {
    // Refreshes node positions before the frame's position is read, or the pointer aims at last
    // frame's place.
    XC_RenderNode::UpdateDirtyNodes();
    // A closed sub-item opens when its row's first command is pointed at.
    XC_PersonCommandMenu* pMenu = g_pBattleMenuMenager->m_pPersonCommandMenu;
    const XC_PersonCommandItem& Item = pMenu->GetItem(dwCommand);
    // A closed sub-item has no frame on screen, so its row's first command is pointed at to open
    // it.
    const XC_PersonCommandItem& Shown = Item.IsTopLevel() || Item.m_bOpen ? Item : pMenu->GetItem(RowOf(dwCommand));
    PointAtPicture(*Shown.m_pRA_Frame->GetWorldPositionPtr(), kCommandHalfWidth, kCommandHalfHeight);
  }, [*this, dwCommand] {
    // Aimed only when the command itself has the hover; with the row's first command pointed at,
    // the click waits until the sub-item is open and hovered.
    return CommandMenuReady() && g_pBattleMenuMenager->m_pPersonCommandMenu->GetItem(dwCommand).m_bHover;
  }, [*this, dwCommand] {
    const XC_BattleControllerPlayer* pPlayer = Player();
    // Done when the controller reached the state the command opens.
    if (!pPlayer || pPlayer->GetState() != kOpens[dwCommand]) return false;
    // Items and baits share their menu, told apart by the kind of tool.
    if (dwCommand == PC_CommandItem) return pPlayer->GetToolKind() == XC_BattleToolsMenu::XD_ToolKindItem;
    if (dwCommand == PC_CommandBait) return pPlayer->GetToolKind() == XC_BattleToolsMenu::XD_ToolKindBait;
    return true;
  });
}

void BattleClicks::Move(Leg* pLeg, LONG lFloor, DWORD dwFacing) {
  // The three steps run in order: command, floor, facing.
  Command(pLeg, PC_CommandMove);
  ClickFloor(pLeg, lFloor);
  ConfirmFacing(pLeg, dwFacing);
}

void BattleClicks::ClickFloor(Leg* pLeg, LONG lFloor) {
  ClickUntil(pLeg, "the move's floor clicked", [*this, lFloor] { PointAtFloor(lFloor); }, [*this, lFloor] {
    DWORD dwPicked = 0;
    // Aimed when the floor picked under the mouse is the wanted floor.
    return InState(PCS_MoveTarget) && Battle()->GetBattleSceneController()->PickFloorByMouse(&dwPicked, 0) &&
           static_cast<LONG>(dwPicked) == lFloor;
  }, [*this] { return Player() && Player()->GetState() == PCS_MoveDirection; });
}

void BattleClicks::Skill(Leg* pLeg, int32_t nSkillID, int32_t nTargetID) {
  Command(pLeg, PC_CommandSkill);
  ChooseRow(pLeg, PCS_SkillMenu, SkillMenu, static_cast<DWORD>(nSkillID));
  AimAt(pLeg, nTargetID);
}

void BattleClicks::Item(Leg* pLeg, int32_t nItemID, int32_t nTargetID) {
  Command(pLeg, PC_CommandItem);
  ChooseRow(pLeg, PCS_ToolsMenu, ToolsMenu, static_cast<DWORD>(nItemID));
  AimAt(pLeg, nTargetID);
}

void BattleClicks::Catch(Leg* pLeg, int32_t nBaitID, int32_t nTargetID) {
  Command(pLeg, PC_CommandBait);
  ChooseRow(pLeg, PCS_ToolsMenu, ToolsMenu, static_cast<DWORD>(nBaitID));
  AimAt(pLeg, nTargetID);
}

void BattleClicks::Wait(Leg* pLeg, DWORD dwFacing) {
  Command(pLeg, PC_CommandWait);
  ConfirmFacing(pLeg, dwFacing);
}

void BattleClicks::ChooseRow(Leg* pLeg, LONG eState, XC_ListMenu* (*Menu)(), DWORD dwData) {
  ClickUntil(pLeg, "a menu row clicked", [*this, Menu, dwData] {
    XC_ListMenu* pMenu = Menu();
    const int nRow = FindRow(pMenu, dwData);
    // A row gone from the menu (the last of a stock spent, another list opened) is a walk's fault;
    // a player who gives up lets the pointing run out.
    if (m_GiveUp && (nRow < 0 || nRow >= XC_ListMenu::XD_RowCount)) return;
    // Only rows on the menu's first page, 0 to XD_RowCount - 1, can be clicked.
    ASSERT_TRUE(nRow >= 0 && nRow < XC_ListMenu::XD_RowCount) << "no row of " << dwData << " on the menu's first page";
    XC_RenderNode::UpdateDirtyNodes();
    const D3DXVECTOR3 vOrigin = *pMenu->GetWorldPositionPtr();
    // Row centre: 60 right of the origin and (row + 0.5) rows down; e.g. row 2 is 50 below the
    // origin.
    m_pWalk->GetGame()->PointAt(vOrigin.x + kRowIndent, vOrigin.y - kRowHeight * (static_cast<float>(nRow) + 0.5f));
  }, [*this, eState, Menu, dwData] { return InState(eState) && Menu()->GetFocusItem() == FindRow(Menu(), dwData); },
             [*this] { return Player() && Player()->GetState() == PCS_SelectTarget; });
}

void BattleClicks::AimAt(Leg* pLeg, int32_t nTargetID) {
  ClickUntil(pLeg, "the target clicked", [*this, nTargetID] { PointAtUnit(nTargetID); }, [*this, nTargetID] {
    const XC_BattleControllerPlayer* pPlayer = Player();
    const LONG* plScope = pPlayer ? pPlayer->GetTableScope() : nullptr;
    XC_GamePerson* pTarget = Unit(nTargetID);
    // Aimed when the target's floor is in the action's scope, where a scope entry of zero or more
    // counts as in range.
    return InState(PCS_SelectTarget) && plScope && pTarget && plScope[pTarget->GetFloorIndex()] >= 0;
  }, [*this] { return Player() == nullptr || Player()->GetState() != PCS_SelectTarget; });
  // After the click, waits for the action to play out.
  m_pWalk->Then(pLeg, "the action played", [*this] { return ActionDone(); }, [] {});
}

void BattleClicks::PointAtStand(Leg* pLeg, int32_t nPersonID) {
  // Shared so every copy of the closure counts the same frames.
  auto pFrames = std::make_shared<int>(0);
  m_pWalk->Then(pLeg, "a unit's floor pointed at", [*this, nPersonID, pFrames] {
    XC_GamePerson* pUnit = Unit(nPersonID);
    if (!InState(PCS_SelectTarget) || !pUnit) return false;
    // Point, then let a frame take the hover before the pick is read.
    if ((*pFrames)++ % 2 == 0) {
      PointAtFloor(pUnit->GetFloorIndex());
      return false;
    }
    DWORD dwFloorIndex = 0;
    return Battle()->GetBattleSceneController()->PickFloorByMouse(&dwFloorIndex, 0) &&
           static_cast<LONG>(dwFloorIndex) == pUnit->GetFloorIndex();
  }, [] {});
}

void BattleClicks::ConfirmFacing(Leg* pLeg, DWORD dwFacing) {
  // Pointing at the arrow of the facing kept changes nothing; the click confirms it.
  auto Arrow = [*this, dwFacing] {
    XC_BattleSceneController* pScene = Battle()->GetBattleSceneController();
    // Keeping the facing means pointing at the arrow for the unit's present direction.
    const DWORD dwArrow = dwFacing == kKeepFacing ? Player()->GetPersonObj()->GetDirection() : dwFacing;
    XC_Script* pScript = pScene->m_DirectionArrowScript[dwArrow].GetScript(0);
    return pScript->GetRenderObjManager()->FindRenderingObject("Arrow");
  };
  auto Facing = [*this] { return InState(PCS_MoveDirection) || InState(PCS_Wait); };
  ClickUntil(pLeg, "the facing confirmed", [*this, Arrow] {
    XC_RenderNode::UpdateDirtyNodes();
    PointAtWorld(*Arrow()->GetWorldPositionPtr());
  }, [*this, Facing, dwFacing] {
    // With a facing asked for, the click waits until the unit already faces it.
    return Facing() && (dwFacing == kKeepFacing || Player()->GetPersonObj()->GetDirection() == dwFacing);
  }, [*this] {
    const XC_BattleControllerPlayer* pPlayer = Player();
    // Done when the controller has left both facing states, or is gone.
    return !pPlayer || (pPlayer->GetState() != PCS_MoveDirection && pPlayer->GetState() != PCS_Wait);
  });
}

void BattleClicks::ClickUntil(Leg* pLeg, const char* szName, std::function<void()> Point, std::function<bool()> Aimed,
                              std::function<bool()> Done) {
  // Shared so the condition's copies held by the walk keep one frame count.
  auto pFrames = std::make_shared<int>(0);
  m_pWalk->Then(pLeg, szName, [*this, szName, pFrames, Point, Aimed, Done] {
    // Ends on Done, or once the count passes 400.
    if (Done() || *pFrames > kPointingFrames) return true;
    // Point, let a frame take the hover, then click only where the pointer aims right.
    const int nPhase = (*pFrames)++ % 3;
    if (nPhase == 0) {
      Point();
    } else if (nPhase == 2 && Aimed()) {
      Click();
    }
    return false;
  }, [*this, szName, pFrames, Done] {
    // This action runs when the condition ends; if Done holds the step succeeded.
    if (Done()) return;
    // A give-up handler replaces the failure and leaves the game running.
    if (m_GiveUp) return m_GiveUp(szName);
    ADD_FAILURE() << szName << ": not done after " << *pFrames << " frames";
    // The failed walk closes the game so the test does not hang.
    m_pWalk->GetGame()->Close();
  });
}

void BattleClicks::PointAtWorld(const D3DXVECTOR3& vWorld) const {
  const POINT Pixel = ScreenOf(vWorld);
  m_pWalk->GetGame()->MoveCursorTo(static_cast<float>(Pixel.x), static_cast<float>(Pixel.y));
}

void BattleClicks::PointAtUnit(int32_t nPersonID) const {
  XC_GamePerson* pUnit = Unit(nPersonID);
  // Aims 0.3 above the unit's position, at its figure rather than its floor; a missing unit leaves
  // the pointer where it is.
  if (pUnit) PointAtWorld(*pUnit->GetWorldPositionPtr() + D3DXVECTOR3(0.0f, kFigureHeight, 0.0f));
}

void BattleClicks::PointAtFloor(LONG lFloor) const {
  D3DXVECTOR3 vCell;
  g_pSceneFunctionObj->GetFloorPosition(&vCell, lFloor);
  PointAtWorld(vCell);
}

void BattleClicks::PointAtPicture(const D3DXVECTOR3& vOrigin, float fHalfWidth, float fHalfHeight) const {
  // Screen pictures' y grows upward, so the middle lies below the top-left origin by the half
  // height.
  m_pWalk->GetGame()->PointAt(vOrigin.x + fHalfWidth, vOrigin.y - fHalfHeight);
}

void BattleClicks::Click() const { m_pWalk->GetGame()->Click(WindowTestSupport::kLeftButton); }

}  // namespace Campaign
