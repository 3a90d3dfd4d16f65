// A battle fought by the player's clicks, as steps of a leg: the deployment's GO, then each turn of
// a player unit through its command menu, its skill and tools menus, the target on the grid and the
// facing, as a player does it with the mouse.  Nothing is set directly: every choice is a click on
// what the screen shows, the menus' rows and the units found where the world camera draws them.
//
// Use, for one turn of unit 0x10001 (team 1, number 1):
//   BattleClicks Clicks(pWalk);
//   Clicks.Go(&Steps);                         // deployment: the forced members stand, GO
//   Clicks.Turn(&Steps, 0x10001);              // waits for that unit's command menu
//   Clicks.Move(&Steps, 27);                   // to floor 27, facing kept
//   Clicks.Skill(&Steps, 2, 0x30001);          // skill 2 on the enemy unit 0x30001
//   Clicks.Wait(&Steps);                       // ends the turn, facing kept
// Every step waits for the screen it acts on, so a turn's steps may follow each other directly.  A
// pointing step ("a command clicked", "a menu row clicked", "the target clicked", ...) points,
// lets a frame take the hover and clicks only where the pointer aims right, again until its
// click has done its work; after 400 frames it fails under its name and closes the game.  An
// action's step is done once the action has played and the unit's command menu is back (the unit
// may act again while its gauge lasts; Wait ends the turn), or the battle has ended (the
// action's last hit won or lost it).  Skills, items and baits are found by id on the first page of
// their menu.  The steps hold copies of the object: it may go once they are made.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Code/Battle/Menu/XC_PersonCommandMenu.h"
#include "Platform/D3DX/D3DX9Math.h"
#include "tests/Code/Campaign/CampaignWalk.h"

class XC_BattleControllerPlayer;
class XC_BattleProcedure;
class XC_GamePerson;
class XC_ListMenu;
class XC_RenderString;

namespace Campaign {

class BattleClicks {
public:
  explicit BattleClicks(Walk* pWalk) : m_pWalk(pWalk) {}
  // A pointing step not done in time calls this with its name instead of failing: a player who
  // aims at random may have aimed where the click does nothing.
  void GiveUpBy(std::function<void(const char* szStep)> GiveUp) { m_GiveUp = std::move(GiveUp); }

  // Deployment: waits for the deployment frame, places nothing and presses GO.
  void Go(Leg* pLeg);
  // Deployment: a click on the starting point, then on the member's portrait in the strip.
  void Place(Leg* pLeg, LONG lFloor, int32_t nTeamNumber);
  // Waits until the unit of the person id has its turn under the player and its command menu shows.
  void Turn(Leg* pLeg, int32_t nPersonID);
  // A click on a command of the menu (PC_CommandMove ...); waits for the state it opens.
  void Command(Leg* pLeg, DWORD dwCommand);
  // Move to the floor, then the facing confirmed (dwFacing 0 to 3, or kKeepFacing).
  static constexpr DWORD kKeepFacing = 4;
  void Move(Leg* pLeg, LONG lFloor, DWORD dwFacing = kKeepFacing);
  // With the move's floors lit: a click on the floor, until the facing is asked.
  void ClickFloor(Leg* pLeg, LONG lFloor);
  // The skill of the id from the skill menu, aimed at the unit of the person id.
  void Skill(Leg* pLeg, int32_t nSkillID, int32_t nTargetID);
  // An item of the warehouse from the item menu, aimed at the unit.
  void Item(Leg* pLeg, int32_t nItemID, int32_t nTargetID);
  // A bait from the bait menu, thrown at the enemy to catch it.
  void Catch(Leg* pLeg, int32_t nBaitID, int32_t nTargetID);
  // Wait: the facing confirmed and the turn ends.
  void Wait(Leg* pLeg, DWORD dwFacing = kKeepFacing);
  // The end of the battle: its word (the sample's victory or defeat word) read as text and off the
  // drawn frame over the field, and still there a second on.
  void Finish(Leg* pLeg, bool bVictory) const;

  // A row of the list menu holding the data: the item chosen by a click on it.
  void ChooseRow(Leg* pLeg, LONG eState, XC_ListMenu* (*Menu)(), DWORD dwData);
  // The prepared action aimed at the unit's figure and launched by a click.
  void AimAt(Leg* pLeg, int32_t nTargetID);
  // With a target to pick: the pointer on the floor the unit stands on, held there without a
  // click until the pick under it is that floor.
  void PointAtStand(Leg* pLeg, int32_t nPersonID);
  void ConfirmFacing(Leg* pLeg, DWORD dwFacing);

  // The battle's list menus of skills, and of items and baits.
  static XC_ListMenu* SkillMenu();
  static XC_ListMenu* ToolsMenu();
  // The deployment frame waits for a click on its field, strip or GO.
  static bool DeploymentReady();

  // What the steps read; null outside a battle or a player's turn.
  XC_BattleProcedure* Battle() const;
  XC_BattleControllerPlayer* Player() const;
  XC_GamePerson* Unit(int32_t nPersonID) const;
  // Sets a unit on a passable cell beside another, the first in the order of directions.
  void SetBeside(int32_t nPersonID, int32_t nBesideID) const;
  // A player unit has the turn and its command menu waits for a click.
  bool CommandMenuReady() const;
  // The player's controller is in the state and takes input (its set-up frame has run).
  bool InState(LONG eState) const;
  // The word the end of the battle shows over the field, once it shows; null or empty before.
  XC_RenderString* FinishWordObj() const;
  std::string FinishWord() const;

private:
  // The action played and the command menu back, or the battle over.
  bool ActionDone() const;
  // A step that points and clicks until Done: the camera may still glide, and an animated
  // figure's pictures change from frame to frame.  Aimed tells when the pointer is where it must be.
  void ClickUntil(Leg* pLeg, const char* szName, std::function<void()> Point, std::function<bool()> Aimed,
                  std::function<bool()> Done);
  void PointAtWorld(const D3DXVECTOR3& vWorld) const;
  void PointAtUnit(int32_t nPersonID) const;
  void PointAtFloor(LONG lFloor) const;
  // The middle of a screen picture whose top-left corner is at its origin.
  void PointAtPicture(const D3DXVECTOR3& vOrigin, float fHalfWidth, float fHalfHeight) const;
  void Click() const;

  Walk* m_pWalk;
  std::function<void(const char* szStep)> m_GiveUp;
};

}  // namespace Campaign
