// The random player's purposeful hand outside battle, which turns won battles into progress: in a
// town whose consulate offers missions while none is current it takes one of them; on the world
// map it sails to an open place and enters it; on a load screen it loads a saved game (the newest
// on the page, as often as not) or the backup, and at the title, with games saved, it opens the
// load screen for that; on the screen that saves a cleared game it saves it in a slot, once.  Each
// errand is the campaign walk's own steps, every step given a patience: one the game does not let
// happen in time drops the errand.
#pragma once

#include <map>
#include <random>
#include <string>

#include "tests/Code/Campaign/CampaignWalk.h"

class XC_Button;

namespace FreePlay {

class ErrandHand {
public:
  ErrandHand(Campaign::Walk* pWalk, std::mt19937* pRandom) : m_pWalk(pWalk), m_pRandom(pRandom) {}

  // Adds an errand to the game's steps when one is at hand and the hand takes it; false otherwise.
  bool Play();
  // The errands begun and given up, by kind.
  const std::map<std::string, int>& Choices() const { return m_Choices; }

private:
  // The screen in front has stood unchanged for the last few looks.
  bool Settled();
  bool TakeMission();
  bool Sail();
  bool LoadFromTheTitle();
  bool Load();
  bool SaveTheClearedGame();
  // The button of the save/load screen clicked, then its question answered yes.
  void ClickAndConfirm(XC_Button* pButton, const std::string& strKind);
  // The errand's steps, each with its patience, after the game's steps.
  void Run(Campaign::Leg Steps, const std::string& strKind);
  int Between(int nLow, int nHigh) { return std::uniform_int_distribution<int>(nLow, nHigh)(*m_pRandom); }

  Campaign::Walk* m_pWalk;
  std::mt19937* m_pRandom;
  std::map<std::string, int> m_Choices;
  // The game's count of screen changes when the screen in front was last seen to change.
  int m_nStackChanges = -1;
  int m_nSettledLooks = 0;
  // The cleared game on the screen in front was saved.
  bool m_bClearedGameSaved = false;
};

}  // namespace FreePlay
