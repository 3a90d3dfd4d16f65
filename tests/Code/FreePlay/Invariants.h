// What must hold whatever the player does, cheap enough to check every few hundred frames: a party
// outside a defeat, no money below 0 and no empty stock kept, every registered unit of a battle drawn
// and every drawn unit registered with its record, a top screen that can be left, a talk that
// ends, an error log the sample leaves empty, a load that brings back the record the player chose,
// as that slot, the backup or a cleared game was kept, and a backup offered while the game holds
// one.  Each load check counts itself, so a run can tell it compared, and counts the loads that
// only it can catch a fault in: of a slot the newest mark was not on (a load that opens the
// newest), of a save made in a battle, of the backup a battle took while the game held an earlier
// battle's (a backup that keeps the first), of a cleared game, of a save after a purchase and of
// the backup a slot's load brought.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Platform/Win32/Windows.h"

namespace FreePlay {

// Where a battle stands: its state and step, and the time and unit of the next action.
using XS_BattleProgress = std::tuple<DWORD, DWORD, float, int32_t>;

class Invariants {
public:
  // What was found wrong, one line each; empty when all holds.
  std::vector<std::string> Check(int nFrame);
  // Every frame: the top screen, for how long it has been top, told by the game's count of the
  // changes of its stack of screens.
  void Watch(int nFrame, int nStackChanges);
  // A slot was saved: what the game holds now is what its load must give; bBought, with a purchase
  // made since the last load.
  void Saved(int nSlot, bool bBought);
  // A cleared game was saved there: its load starts the next play-through with what it carried.
  void Cleared(int nSlot);
  // A battle took its backup: what the game holds now is what the backup's load must give.
  void BackedUp();
  // A record was loaded (a slot's folder, or the backup), leaving the game as strLoaded describes
  // it: it must be the record the player chose (nChosen, a slot or kBackupRecord, bNewestMarked
  // when the slot's item bore the newest mark), and what the game holds must be what that record
  // held when kept.  A load that cannot be compared is a fault
  // that says why (a slot this run did not keep: the run starts without saves).  A record that
  // lands on a battle's start (bBattleBegunAnew) has that battle made again, its enemies with it:
  // their growth is drawn anew, and they are not compared.  A slot's record carries the backup the
  // game held when it was saved, and its load puts that backup back.
  void Loaded(const std::string& strRecord, int nChosen, bool bNewestMarked, const std::string& strLoaded,
              bool bBattleBegunAnew, std::vector<std::string>* pFaults);
  // From the title and the game's end on, the game need hold no backup: a new game and the next
  // play-through let it go.  The one on disk stays, to be loaded from the title.
  void BackupLetGo() { m_bBackupHeld = false; }
  // The save/load screen opened, offering its backup to load or not: while the game holds one, it
  // must.
  void BackupOffered(bool bOffered, std::vector<std::string>* pFaults) const;
  // The loads compared so far; those of a cleared game, of a slot saved after a purchase, of the
  // backup a slot's load brought, of a slot the newest mark was not on, of a save made in a battle
  // and of the backup a battle took after another's, among them.
  int Compared() const { return m_nCompared; }
  int ClearedLoads() const { return m_nClearedLoads; }
  int BoughtLoads() const { return m_nBoughtLoads; }
  int Retries() const { return m_nRetries; }
  int OlderLoads() const { return m_nOlderLoads; }
  int BattleLoads() const { return m_nBattleLoads; }
  int LaterBackupLoads() const { return m_nLaterBackupLoads; }
  // The log as the game folder holds it, read from where the last read stopped; the version lines
  // each start writes are not reports.
  void ReadErrorLog(const std::string& strLog, std::vector<std::string>* pFaults);
  // A new start writes its log anew.
  void LogRestarted() { m_nErrorLogRead = 0; }

private:
  void CheckParty(std::vector<std::string>* pFaults) const;
  void CheckStocks(std::vector<std::string>* pFaults) const;
  void CheckUnits(std::vector<std::string>* pFaults) const;
  void CheckTop(int nFrame, std::vector<std::string>* pFaults) const;
  void CheckTalk(int nFrame, std::vector<std::string>* pFaults) const;
  // What was kept of the chosen record against the game loaded; why it cannot be, or empty once it
  // was.
  std::string Compare(int nChosen, const std::string& strLoaded, bool bBattleBegunAnew,
                      std::vector<std::string>* pFaults);
  // The backup the chosen slot carried is the game's now.
  void TakeBackupOf(int nSlot);
  // The backup kept now goes with the slot's record.
  void KeepBackupWith(int nSlot);

  // A backup as kept: the game it must load as, and whether a battle took it while the game held
  // an earlier battle's backup.
  struct XS_Backup {
    std::string strGame;
    bool bAfterAnother = false;
  };

  // Since which frame and change of the stack the top screen has been top, and where the battle on
  // top stood.
  XS_BattleProgress m_BattleProgress;
  int m_nStackChanges = -1;
  int m_nTopSince = 0;
  // The frame the talk now playing began; -1 with none playing.
  int m_nTalkSince = -1;
  // What each slot, and the backup (kBackupRecord), must load back as; a cleared game's apart.
  std::map<int, std::string> m_Saved;
  std::map<int, std::string> m_Cleared;
  // The backup each slot's record carries.
  std::map<int, XS_Backup> m_SlotBackups;
  // The slots saved after a purchase made since the last load, and those saved in a battle.
  std::set<int> m_BoughtSlots;
  std::set<int> m_BattleSlots;
  // The backup the game holds was taken while it held an earlier battle's.
  bool m_bBackupAfterAnother = false;
  // The game holds a backup to load, and the slot whose load brought it (kNoSlot: a battle's start).
  static constexpr int kNoSlot = -1;
  bool m_bBackupHeld = false;
  int m_nBackupSlot = kNoSlot;
  int m_nCompared = 0;
  int m_nClearedLoads = 0;
  int m_nBoughtLoads = 0;
  int m_nRetries = 0;
  int m_nOlderLoads = 0;
  int m_nBattleLoads = 0;
  int m_nLaterBackupLoads = 0;
  size_t m_nErrorLogRead = 0;
};

}  // namespace FreePlay
