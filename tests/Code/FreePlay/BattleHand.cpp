/*
 * Play reads the player controller's state and turns it into a leg of click steps appended to the
 * game's step list: a weighted command, a floor, a menu row, a target or a facing. The choose
 * methods draw from the shared generator, pool only what the controller's tables and menus light,
 * and hand the pick to the battle clicks. An empty pool calls Back instead. m_nBacks is cleared
 * when the turn passes to another unit; once it reaches the limit, or the battle is being given
 * up, only waiting keeps a weight.
 */
#include "tests/Code/FreePlay/BattleHand.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Code/Battle/BattleController/XC_BattleControllerPlayer.h"
#include "Code/Battle/BattleWork/XC_PersonBattle.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Battle/Menu/XC_BattleMenuMenager.h"
#include "Code/Battle/Menu/XC_BattleToolsMenu.h"
#include "Code/Battle/XC_BattleProcedure.h"
#include "Code/Battle/XC_SceneTableManager.h"
#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataItem.h"
#include "Code/Data/XC_DataThingManager.h"
#include "Code/Menu/Component/XC_ListMenu.h"
#include "tests/Code/Ui/PointerFixture.h"

namespace FreePlay {

namespace {

// The commands the hand gives, by weight: acting comes first, moving close behind; now and then
// the battle is saved (the errand hand plays the save/load screen).
constexpr DWORD kCommands[] = {PC_CommandMove, PC_CommandSkill, PC_CommandItem,
                               PC_CommandBait, PC_CommandWait,  PC_CommandSave};
// With every command lit, the weights sum to 13.3. A skill is then drawn 6/13.3 of the time, about
// 45%, and a save 0.3/13.3, about 2%. A disabled command's weight becomes zero in ChooseCommand.
constexpr double kCommandWeights[] = {4, 6, 1, 0.5, 1.5, 0.3};
// After this many steps back in one turn the unit waits.
constexpr int kBacksPerTurn = 4;
// In ten floors chosen, how many are the reachable floor nearest an enemy.
constexpr int kTowardEnemy = 7;
// In a hundred battles, how many are given up.
constexpr int kGiveUpShare = 15;

// The registered units, in the registry's order.
std::vector<XC_GamePerson*> Units() {
  std::vector<XC_GamePerson*> All;
  for (XC_GamePerson* pUnit = nullptr; g_pPersonManager && g_pPersonManager->GetNextPerson(pUnit, &pUnit);)
    All.push_back(pUnit);
  return All;
}

// Floors apart on the grid, along its two axes.
LONG Apart(LONG lFloorA, LONG lFloorB) {
  const auto lWidth = static_cast<LONG>(g_pSceneTableManager->GetFloorWidth());
  // Floors are numbered row by row, so index % width is the column and index / width the row. With
  // width 10, floors 23 and 45 lie 2 columns and 2 rows apart, 4 in all.
  return std::abs(lFloorA % lWidth - lFloorB % lWidth) + std::abs(lFloorA / lWidth - lFloorB / lWidth);
}

// A row of the tools menu is an item or a bait: one without a battle skill does nothing there.
bool UsableInBattle(const XC_BattleControllerPlayer* pPlayer, LONG eState, DWORD dwData) {
  // Outside the tools menu, or with no thing manager, every row counts as usable. Otherwise the
  // lookup is by item or by bait, following the tool kind the controller reports.
  if (eState != PCS_ToolsMenu || !g_pDataThingManager) return true;
  const auto nID = static_cast<int32_t>(dwData);
  const XC_DataItem* pThing = pPlayer->GetToolKind() == XC_BattleToolsMenu::XD_ToolKindItem
                                  ? g_pDataThingManager->GetItemUseID(nID)
                                  : g_pDataThingManager->GetBaitUseID(nID);
  return pThing && pThing->nSkillID != 0;
}

}  // namespace

BattleHand::BattleHand(Campaign::Walk* pWalk, std::mt19937* pRandom) : m_pWalk(pWalk), m_Clicks(pWalk), m_pRandom(pRandom) {
  // A pointing step that runs out of patience also counts toward the turn's steps back, so
  // repeated give-ups push the unit toward waiting; the right button backs out of the aim.
  m_Clicks.GiveUpBy([this](const char* szStep) {
    Count(std::string("given up: ") + szStep);
    ++m_nBacks;
    m_pWalk->GetGame()->RightClick();
  });
}

bool BattleHand::Play() {
  if (!m_Clicks.Battle()) return false;
  Campaign::Leg Steps;
  if (Campaign::BattleClicks::DeploymentReady()) {
    Count("deployment started");
    // Between(0, 99) < 15 holds for 15 of the 100 values. The draw is made once per deployment and
    // stands until the next deployment.
    m_bGivingUp = Between(0, 99) < kGiveUpShare;
    if (m_bGivingUp) Count("battle given up");
    m_Clicks.Go(&Steps);
  } else {
    const XC_BattleControllerPlayer* pPlayer = m_Clicks.Player();
    if (!pPlayer) return false;
    const int32_t nUnit = pPlayer->GetPersonObj()->GetPersonID();
    if (nUnit != m_nTurnUnit) {
      m_nTurnUnit = nUnit;
      m_nBacks = 0;
    }
    const LONG eState = pPlayer->GetState();
    // The save/load screen is the errand hand's.
    if (eState == PCS_Record) return false;
    if (!m_Clicks.InState(eState)) return true;
    switch (eState) {
      case PCS_Command:
        if (!m_Clicks.CommandMenuReady()) return true;
        ChooseCommand(&Steps);
        break;
      case PCS_MoveTarget:
        ChooseFloor(&Steps);
        break;
      case PCS_SkillMenu:
        ChooseRow(&Steps, eState, Campaign::BattleClicks::SkillMenu);
        break;
      case PCS_ToolsMenu:
        ChooseRow(&Steps, eState, Campaign::BattleClicks::ToolsMenu);
        break;
      case PCS_SelectTarget:
        ChooseTarget(&Steps);
        break;
      case PCS_MoveDirection:
      case PCS_Wait:
        ChooseFacing(&Steps);
        break;
      default:
        Back(&Steps, "a screen the hand does not play");
        break;
    }
  }
  // The leg is appended to the steps already queued, not put in their place. This includes the
  // right-click steps Back left in Steps.
  m_pWalk->GetGame()->Steps.insert(m_pWalk->GetGame()->Steps.end(), Steps.begin(), Steps.end());
  return true;
}

void BattleHand::ChooseCommand(Campaign::Leg* pLeg) {
  XC_PersonCommandMenu* pMenu = g_pBattleMenuMenager->m_pPersonCommandMenu;
  double Weights[std::size(kCommands)];
  for (size_t i = 0; i < std::size(kCommands); ++i) {
    // Giving up, or reaching kBacksPerTurn, zeroes every command but wait.
    const bool bWaitOnly = (m_bGivingUp || m_nBacks >= kBacksPerTurn) && kCommands[i] != PC_CommandWait;
    Weights[i] = pMenu->GetItem(kCommands[i]).m_bEnable && !bWaitOnly ? kCommandWeights[i] : 0.0;
  }
  const DWORD dwCommand = kCommands[std::discrete_distribution<size_t>(std::begin(Weights), std::end(Weights))(*m_pRandom)];
  static const char* const kNames[] = {"move", "skill", "emblem", "item", "bait", "wait", "system", "save"};
  Count(std::string("command ") + kNames[std::min<DWORD>(dwCommand, PC_CommandSave)]);
  m_Clicks.Command(pLeg, dwCommand);
}

void BattleHand::ChooseFloor(Campaign::Leg* pLeg) {
  const XC_BattleControllerPlayer* pPlayer = m_Clicks.Player();
  const LONG* plDistance = pPlayer->GetTableDistance();
  // The distance table is scanned over width times length floors, where a negative entry marks a
  // floor out of reach. The unit's own floor is left out, so a chosen move always goes elsewhere.
  const LONG lFloors = static_cast<LONG>(g_pSceneTableManager->GetFloorWidth() * g_pSceneTableManager->GetFloorLength());
  XC_GamePerson* pSelf = pPlayer->GetPersonObj();
  std::vector<LONG> Reachable;
  for (LONG lFloor = 0; plDistance && lFloor < lFloors; ++lFloor)
    if (plDistance[lFloor] >= 0 && lFloor != pSelf->GetFloorIndex()) Reachable.push_back(lFloor);
  if (Reachable.empty()) return Back(pLeg, "no floor in reach");
  LONG lChosen = Reachable[static_cast<size_t>(Between(0, static_cast<int>(Reachable.size()) - 1))];
  // Seven draws in ten replace the uniform pick with the reachable floor at the smallest grid
  // distance from any living enemy. Ties keep the floor found first, and with no living enemy the
  // uniform pick stands.
  if (Between(0, 9) < kTowardEnemy) {
    // The reachable floor nearest any living enemy.
    LONG lNearest = 1 << 30;
    for (XC_GamePerson* pUnit : Units()) {
      if (IsSameCamp(pUnit->GetCamp(), pSelf->GetCamp()) || pUnit->GetLifeState() != LifeState_Live) continue;
      for (const LONG lFloor : Reachable) {
        const LONG lApart = Apart(lFloor, pUnit->GetFloorIndex());
        if (lApart < lNearest) {
          lNearest = lApart;
          lChosen = lFloor;
        }
      }
    }
  }
  Count("floor");
  m_Clicks.ClickFloor(pLeg, lChosen);
}

void BattleHand::ChooseRow(Campaign::Leg* pLeg, LONG eState, XC_ListMenu* (*Menu)()) {
  XC_ListMenu* pMenu = Menu();
  std::vector<DWORD> Rows;
  // Only the first XD_RowCount rows are offered, whatever the item count. A row is kept when it
  // reads back, is not disabled and passes UsableInBattle, and its dwData1 is what is chosen.
  for (int i = 0; i < std::min(pMenu->GetItemCount(), static_cast<int>(XC_ListMenu::XD_RowCount)); ++i) {
    XS_ListItem sItem;
    if (SUCCEEDED(pMenu->GetItem(i, sItem)) && !sItem.bDisable && UsableInBattle(m_Clicks.Player(), eState, sItem.dwData1))
      Rows.push_back(sItem.dwData1);
  }
  if (Rows.empty()) return Back(pLeg, "no row to choose");
  Count("menu row");
  m_Clicks.ChooseRow(pLeg, eState, Menu, Rows[static_cast<size_t>(Between(0, static_cast<int>(Rows.size()) - 1))]);
}

void BattleHand::ChooseTarget(Campaign::Leg* pLeg) {
  XC_BattleControllerPlayer* pPlayer = m_Clicks.Player();
  XC_PersonBattle* pAction = pPlayer->GetPersonBattle();
  const XS_ScopeInfo* psScope = pAction->GetActionScope();
  // The action aims at units by an area about a floor, or about its user; other aims are given up.
  const bool bAboutUser = psScope->eScopeShape == ScopeShape_SelfRhombus || psScope->eScopeShape == ScopeShape_SelfCross;
  const bool bArea = psScope->eScopeShape == ScopeShape_Rhombus || psScope->eScopeShape == ScopeShape_Cross ||
                     psScope->eScopeShape == ScopeShape_Horizontal || psScope->eScopeShape == ScopeShape_Point;
  // Self-centred shapes read the scope table and area shapes the distance table. A unit is a
  // target when the entry at its floor is non-negative and the action accepts it as a passive
  // person.
  const LONG* plLit = bAboutUser ? pPlayer->GetTableScope() : pPlayer->GetTableDistance();
  std::vector<int32_t> Targets;
  if ((bArea || bAboutUser) && plLit && (psScope->eUseType == 1 || psScope->eUseType == 3)) {
    for (XC_GamePerson* pUnit : Units())
      if (plLit[pUnit->GetFloorIndex()] >= 0 && pAction->IsValidPassivePerson(pUnit)) Targets.push_back(pUnit->GetPersonID());
  }
  if (Targets.empty()) return Back(pLeg, "no target in reach");
  Count("target");
  m_Clicks.AimAt(pLeg, Targets[static_cast<size_t>(Between(0, static_cast<int>(Targets.size()) - 1))]);
}

void BattleHand::ChooseFacing(Campaign::Leg* pLeg) {
  Count("facing");
  m_Clicks.ConfirmFacing(pLeg, static_cast<DWORD>(Between(0, 4)));
}

void BattleHand::Back(Campaign::Leg* pLeg, const char* szWhy) {
  Count(std::string("back: ") + szWhy);
  ++m_nBacks;
  Campaign::Game* pGame = m_pWalk->GetGame();
  // The right click fires a frame later. A three-frame wait with no action follows, so the screen
  // settles before the next Play reads the state.
  m_pWalk->Then(pLeg, "the right button", m_pWalk->FramesLater(1), [pGame] { pGame->RightClick(); });
  m_pWalk->Then(pLeg, "a look after stepping back", m_pWalk->FramesLater(3), [] {});
}

}  // namespace FreePlay
