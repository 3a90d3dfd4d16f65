// The random player's purposeful hand in battle.  At each player unit's turn it chooses at random
// among the moves the screen allows: a command by weight among those lit, a row of the open menu
// that can be chosen, a lit target that a valid unit stands on, a reachable floor drawn toward the
// nearest enemy, then a facing.  It plays them through the campaign's clicks (point, let the hover
// take a frame, click once aimed), and starts the deployment the same way.  Where nothing fits
// (no row, no target), or where a click aimed at a lit unit does nothing within the pointing
// steps' patience, it steps back with the right button; after a few such tries the unit waits.
// Now and then it gives a battle up from its deployment: every unit of the party waits its turns
// until the battle is lost.  Now and then it saves the battle: the save/load screen that opens is
// the errand hand's to play.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "tests/Code/Campaign/BattleClicks.h"

namespace FreePlay {

class BattleHand {
public:
  BattleHand(Campaign::Walk* pWalk, std::mt19937* pRandom);

  // Adds to the game's steps what the battle waits for now; false when it waits for nothing this
  // hand plays (no battle, the computer's turn, a show).
  bool Play();
  // What the hand chose, by kind.
  const std::map<std::string, int>& Choices() const { return m_Choices; }

private:
  void ChooseCommand(Campaign::Leg* pLeg);
  void ChooseFloor(Campaign::Leg* pLeg);
  void ChooseRow(Campaign::Leg* pLeg, LONG eState, XC_ListMenu* (*Menu)());
  void ChooseTarget(Campaign::Leg* pLeg);
  void ChooseFacing(Campaign::Leg* pLeg);
  // The right button: the open menu or aim given up, back to the commands.
  void Back(Campaign::Leg* pLeg, const char* szWhy);
  int Between(int nLow, int nHigh) { return std::uniform_int_distribution<int>(nLow, nHigh)(*m_pRandom); }
  void Count(const std::string& strKind) { ++m_Choices[strKind]; }

  Campaign::Walk* m_pWalk;
  Campaign::BattleClicks m_Clicks;
  std::mt19937* m_pRandom;
  // The unit whose turn it is, and how often it stepped back this turn.
  int32_t m_nTurnUnit = -1;
  int m_nBacks = 0;
  // The battle begun last is given up.
  bool m_bGivingUp = false;
  std::map<std::string, int> m_Choices;
};

}  // namespace FreePlay
