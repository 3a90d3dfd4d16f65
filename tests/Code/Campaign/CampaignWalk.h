// The sample campaign walked as a player plays it: the real game on a copy of the sample, driven
// only by the mouse and keys as the desktop sends them, at a fixed frame time.  The walk is cut
// into legs, each a list of steps that starts where the leg before it ends.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "tests/Code/SampleGame.h"

class XC_Button;
class XC_WelcomeOption;

namespace Campaign {

// The game at a fixed frame time, drawing only the frames a step reads back.
class Game : public SampleGame::Game {
public:
  bool bDraw = false;
  // Battles as flat procedures: only the shortcuts that skip a leg use it.
  bool bFlatBattles = false;

  // A frame not drawn when it begins is not shown either: showing the window's picture again costs
  // several times a frame's own work.  A step may still have it drawn, to be read back.
  HRESULT Render3DEnvironment() override {
    if (bDraw) return SampleGame::Game::Render3DEnvironment();
    const HRESULT hr = FrameMove();
    return FAILED(hr) ? hr : Render();
  }
  // A frame not drawn still brings the scene's world positions up to date, as drawing does: the
  // frame's logic reads them (the world map finds the place in reach by them).
  HRESULT Render() override {
    if (bDraw) return SampleGame::Game::Render();
    XC_RenderNode::UpdateDirtyNodes();
    return S_OK;
  }
  // With bReadLoadings set, each loading picture that does not cover the frame before it, or that
  // shows anything but itself (how many pixels differ from its page's first showing, and the
  // first), is told here.
  bool bReadLoadings = false;
  std::vector<std::string> LoadingStrays;
  HRESULT RenderNowLonging() override;
  // A point of screen space, centre origin, y up.
  void PointAt(float fX, float fY) { MoveCursorTo(400.0f + fX, 300.0f - fY); }
  void ClickAt(float fX, float fY) {
    PointAt(fX, fY);
    Click(WindowTestSupport::kLeftButton);
  }
  void RightClick() { Click(WindowTestSupport::kRightButton); }
  // A click on the middle of a button's picture.
  void ClickOn(XC_Button* pButton);
  // The open question answered yes by its own button.
  void AnswerYes();
  // Option n of a greeting (its one line stands above the options); the pointer must have gone
  // elsewhere a few frames before, as the option lines follow its moves.
  void ChooseOption(XC_WelcomeOption* pGreeting, int nOption);
  // Slot n of the save/load screen, on the page it opened at: its record is "save\0n" (the first
  // slot is 0; the screen opens at the page of the newest record).
  void ClickSlot(int nSlot);
  // The game as the last load of a record left it, before its procedure's first frame
  // (DescribeGame): the frames after it move the play time on.
  std::string strLoaded;
  LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;

protected:
  HRESULT NewProcedure(LONG nID, XC_GameProcedure** ppProcedure) override;

private:
  // Each page of the loading picture as it was first read back, by its colour.
  std::map<DWORD, std::vector<DWORD>> m_LoadingPages;
};

using Leg = std::vector<SampleGame::XS_Step>;

// The steps of More added at the end of the leg.
inline void Append(Leg* pSteps, const Leg& More) { pSteps->insert(pSteps->end(), More.begin(), More.end()); }

// The sample's people and things more than one leg meets: the hero (team 1, number 1), the herb
// (item 1) and the sweet bait (bait 1), the last mission and the hardest level.
constexpr int32_t kHero = 0x10001;
constexpr int32_t kHerb = 1, kSweetBait = 1;
constexpr LONG kLastMission = 3;
constexpr int32_t kHardestLevel = 3;
// The question dialog's yes button: a screen point, centre origin, y up.
constexpr float kYesX = 90.0f, kYesY = -14.0f;

// What the legs share: the game, its folder, and the frame the last step acted in.
class Walk {
public:
  Walk(Game* pGame, SampleGame::Folder* pFolder) : m_pGame(pGame), m_pFolder(pFolder) {}
  Game* GetGame() const { return m_pGame; }
  SampleGame::Folder* GetFolder() const { return m_pFolder; }
  // A step of the leg; the frame it acts in is marked for FramesLater.
  void Then(Leg* pLeg, const char* szName, std::function<bool()> Ready, std::function<void()> Act);
  std::function<bool()> FramesLater(int nFrames) const;
  // The procedure in front is nID, and it has run a frame.
  std::function<bool()> InProcedure(LONG nID) const;
  // A step that draws the next frame once Ready holds and reads it back: Check runs on that frame
  // (its failures name the step) and may act; then drawing stops.
  void Look(Leg* pLeg, const char* szName, std::function<bool()> Ready, std::function<void()> Check);

  // The side a button is pointed at from, the other one each time: a button is pressed only once
  // it has been pointed at.  Kept with the game's walk, so that a walk points the same whatever was
  // walked before it.
  float NextSide() { return m_fSide = -m_fSide; }

  // What a saved slot held when it was saved (DescribeGame), by slot number, read back after a load.
  std::map<int, std::string> Saved;

private:
  Game* m_pGame;
  SampleGame::Folder* m_pFolder;
  int m_nMark = 0;
  float m_fSide = 4.0f;
};

// The text of the open yes/no question.
std::string Question();
// The title is in front, in the state.
std::function<bool()> TitleIn(Walk* pWalk, LONG nState);

// The game state a save keeps, as text: first as the player is shown it (level, procedure, money
// and mission; every party member's level, experience, attributes, skills and fittings; every
// warehouse; the script flags), then every other table the record writes, row by row and column by
// column (the main, battle and consulate rows, the shops, the squares, every person of the five
// teams, the map and its places, the town and its sites, the favour talk and its members).  Equal
// before a save and after its load; the same after the same walk with the same seed.
std::string DescribeGame();
// What the player is shown without what a new mission changes: procedure, mission, flags, and the
// work state of the persons its first battle puts on the field.
std::string WithoutMission(const std::string& strDescription);
// "level L, completed C" of a description.
std::pair<int, int> LevelOf(const std::string& strDescription);

// The legs, in the order a play-through takes them.
// The title: a new game of the level.
Leg NewGameLeg(Walk* pWalk, int nLevel);
// The harbour scene and the first battle, fought by clicks, to the world map.
Leg FirstBattleLeg(Walk* pWalk);
// The world map's places by ship, and into the town.
Leg VoyageLeg(Walk* pWalk);
// The town's shops, kitchen, square and monster house.
Leg WaresLeg(Walk* pWalk);
// The consulate: the second mission, a save, the last mission taken and the harbour town visited during it.
Leg ConsulateLeg(Walk* pWalk);
// The last battle lost, tried again from the backup and won, its ending, to game complete.
Leg LastBattleLeg(Walk* pWalk);
// The title again: the saved game loaded, then the next play-through.
Leg LoadLeg(Walk* pWalk);

// A play-through from its harbour scene, a new game's or one carried from a cleared game, to the
// next play-through's harbour scene: the legs after the title's, in their order.
Leg PlayThrough(Walk* pWalk);

// From the world map or the consulate (once in front), by the options screen's title button, to the title.
Leg OptionsToTitle(Walk* pWalk);

// Shortcuts that skip the legs before one, for working on that leg alone: a new game whose
// first battle is won at once, to the world map, or on into the town.  The first battle is a flat
// procedure in the battle's place, quickly had, or the battle the game makes, with its scene and
// the backup it takes as it begins.
enum class HarbourBattle { Flat, Made };
Leg ShortcutToMap(Walk* pWalk, HarbourBattle eBattle = HarbourBattle::Flat);
Leg ShortcutToTown(Walk* pWalk, HarbourBattle eBattle = HarbourBattle::Flat);
// The harbour scene that opens the first battle, as a player goes through it: its lines hurried
// by Ctrl, its choice's row clicked (the first, to sail on after the battle; the second, to stay).
Leg HarbourScene(Walk* pWalk, int nRow = 0);
// A new game of the easiest level, its harbour scene and the deployment's GO, to the first battle's
// first turn: the leader's, his command menu waiting for a click.
Leg LeadersFirstTurn(Walk* pWalk);
// The harbour scene over the first battle (a flat one when bFlatBattles was set before it began)
// hurried, and the battle won at once, to the world map.
Leg ShortcutPastTheHarbour(Walk* pWalk);

}  // namespace Campaign
