// The random player's purposeful hand outside battle, which turns won battles into progress: in a
// town whose consulate offers missions while none is current it takes one of them; on the world
// map it sails to an open place and enters it; on a load screen it loads a saved game (the newest
// on the page, as often as not) or the backup, and at the title, with games saved, it opens the
// load screen for that; on the screen that saves a cleared game it saves it in a slot, once, and
// its next load is that game, as a player goes on to the next play-through.  Having bought
// something it saves in a slot and goes on from that save, loading it back, and so it does on a
// battle's save/load screen; after a slot's load it tries the battle of the backup the game then
// holds once more from its start (each backup once), as a player retrying a battle would; for
// these it opens the save/load screen from the town or the world map.  A battle lost is tried
// again from the title, whose load screen offers its backup.  Each errand is the campaign walk's
// own steps, every step given a patience: one the game does not let happen in time drops the
// errand.
#pragma once

#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>

#include "tests/Code/Campaign/CampaignWalk.h"
#include "tests/Code/FreePlay/PurchaseWatch.h"

class XC_Button;

namespace FreePlay {

class ErrandHand {
public:
  ErrandHand(Campaign::Walk* pWalk, std::mt19937* pRandom) : m_pWalk(pWalk), m_pRandom(pRandom) {}

  // Adds an errand to the game's steps when one is at hand and the hand takes it; false otherwise.
  bool Play();
  // Every frame the player plays: a purchase is noted until a save keeps it, a battle's save/load
  // screen as it opens, a battle lost as it ends.
  void Watch();
  // A load landed: of a slot's record, or the backup.
  void Loaded(bool bSlot);
  // The errands begun and given up, by kind.
  const std::map<std::string, int>& Choices() const { return m_Choices; }

private:
  // The screen in front has stood unchanged for the last few frames, as far as the hand has seen.
  bool Settled();
  bool TakeMission();
  bool Sail();
  bool LoadFromTheTitle();
  // On the save/load screen: the backup tried, or the game saved and loaded back, when pending.
  bool RetryTheBattle();
  bool KeepTheBattle();
  bool Load();
  bool SaveTheClearedGame();
  bool LoadTheClearedGame();
  // While *pbPending, Then on the save/load screen with both its tabs: at once when it is on top, or
  // after the steps that open it, *pbPending cleared; false when nothing is pending or the screen
  // is neither on top nor to be opened from the screen in front.
  bool OnTheRecordScreen(bool* pbPending, std::function<void()> Then, const std::string& strKind);
  // On the open screen: an item's slot saved, then loaded back.
  void SaveAndLoadBack();
  // On the open screen: the backup loaded when offered and not tried before; false otherwise.
  bool LoadTheBackup(const std::string& strKind);
  // The steps that click the button of the save/load screen, then answer its question yes.
  Campaign::Leg ClickAndConfirm(XC_Button* pButton);
  // The steps that point at a button of the save/load screen and click it.
  void Click(Campaign::Leg* pSteps, XC_Button* pButton);
  // The errand's steps, each with its patience, after the game's steps.
  void Run(Campaign::Leg Steps, const std::string& strKind);
  int Between(int nLow, int nHigh) { return std::uniform_int_distribution<int>(nLow, nHigh)(*m_pRandom); }

  Campaign::Walk* m_pWalk;
  std::mt19937* m_pRandom;
  std::map<std::string, int> m_Choices;
  // The game's count of screen changes when the screen in front was last seen to change, and the
  // game's frame then.
  int m_nStackChanges = -1;
  int m_nChangeSeen = 0;
  // The cleared game on the save screen now open was saved.
  bool m_bClearedGameSaved = false;
  // The slot the cleared game was written to, until a load screen loads it; -1 for none.
  int m_nClearedSlot = -1;
  PurchaseWatch m_Purchases;
  // Something was bought since the hand last kept what it bought; a battle's save/load screen is
  // open for the hand to save and load back; a slot's load left a backup to try.
  bool m_bBought = false;
  bool m_bKeepBattle = false;
  bool m_bRetry = false;
  // A battle was lost: the title's load screen loads its backup.
  bool m_bRetryLost = false;
  // A battle's save/load screen was open, and a battle lost, when last looked at.
  bool m_bBattleRecordOpen = false;
  bool m_bBattleLost = false;
  // The backups tried, by their bytes' hash.
  std::set<size_t> m_Retried;
};

}  // namespace FreePlay
