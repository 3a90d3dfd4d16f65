// A player who does not follow the script, with two hands.  The erratic one looks at what the top
// screen draws (its pictures and texts, the units and floors of a battle, the places of the world
// map) and plays on it by the mouse and keys as the desktop sends them: clicks over two frames and
// within one, right clicks, double clicks, clicks on nothing, the keys a player presses, the ship's
// helm, and pauses.  The purposeful one plays the player's turns of a battle by legal moves
// (BattleHand) and runs errands outside battle (ErrandHand); after some of its choices the erratic
// hand takes a stretch.  The same seed on the same game plays the same way.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/Code/Campaign/CampaignWalk.h"
#include "tests/Code/Campaign/Helm.h"
#include "tests/Code/FreePlay/BattleHand.h"
#include "tests/Code/FreePlay/ErrandHand.h"

namespace FreePlay {

class FreePlayer {
public:
  FreePlayer(Campaign::Walk* pWalk, uint32_t nSeed)
      : m_pGame(pWalk->GetGame()), m_Random(nSeed), m_Hand(pWalk, &m_Random), m_Errands(pWalk, &m_Random) {}

  // One frame: the inputs due now, or the next action chosen.
  void Play();
  // A load landed: of a slot's record, or the backup.
  void Loaded(bool bSlot) { m_Errands.Loaded(bSlot); }
  // Buttons and keys let go, as before the game closes.
  void LetGo();
  // How often each kind of input was sent, and what the purposeful hands chose.
  const std::map<std::string, int>& Inputs() const { return m_Inputs; }
  std::map<std::string, int> Choices() const;

  // A point of the screen: centre origin, y up.
  struct XS_Point {
    float fX, fY;
  };

private:
  void Choose();
  // The points worth a click on the top screen.
  std::vector<XS_Point> Targets();
  XS_Point AnyTarget();
  XS_Point Nowhere();
  int Between(int nLow, int nHigh);
  void Later(int nFrames, std::function<void()> Act);
  void Count(const char* szKind) { ++m_Inputs[szKind]; }

  void PointAt(XS_Point At) { m_pGame->PointAt(At.fX, At.fY); }
  void ClickSoon(XS_Point At, int nButton, int nFramesHeld);
  void ClickInOneFrame(XS_Point At, int nButton);
  // A button as the desktop reports it, where its pointer stands.
  void Button(int nButton, bool bDown, int nClicks = 1);
  void PressKey(DWORD dwKey, int nFramesHeld);
  // True while the ship is steered toward a place; false once it lies there, or the map is gone or
  // has a talk over it.
  bool Steering();

  Campaign::Game* m_pGame;
  std::mt19937 m_Random;
  BattleHand m_Hand;
  ErrandHand m_Errands;
  // Until this frame the erratic hand plays, whatever the battle waits for.
  int m_nErraticUntil = 0;
  int m_nFrame = 0;
  // The inputs waiting for their frame, by frame.
  std::multimap<int, std::function<void()>> m_Due;
  std::vector<DWORD> m_HeldKeys;
  std::vector<int> m_HeldButtons;
  Campaign::Helm m_Helm;
  LONG m_nSteerTo = -1;
  int m_nSteerUntil = 0;
  std::map<std::string, int> m_Inputs;
  // The points offered when the player last looked, to tell what has just opened.
  std::vector<XS_Point> m_Seen;
};

}  // namespace FreePlay
