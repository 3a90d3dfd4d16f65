// What must hold whatever the player does, cheap enough to check every few hundred frames: a party
// outside a defeat, no money below 0 and no empty stock kept, every registered unit of a battle drawn
// and every drawn unit registered with its record, a top screen that can be left, a talk that
// ends, an error log the sample leaves empty, and a saved slot, a backup and a cleared game that
// load back as they were kept.  Each load check counts itself, so a run can tell it compared.
#pragma once

#include <map>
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
  // A slot was saved: what the game holds now is what its load must give.
  void Saved(int nSlot);
  // A cleared game was saved there: its load starts the next play-through with what it carried.
  void Cleared(int nSlot);
  // A battle took its backup: what the game holds now is what the backup's load must give.
  void BackedUp();
  // A record was loaded (a slot's folder, or the backup), leaving the game as strLoaded describes
  // it: what the game holds must be what it held when kept.  A load of the save folder, told from
  // other records by its folder alone, that cannot be compared is a fault that says why (a slot
  // this run did not keep: the run starts without saves).  A record that lands on a battle's start
  // (bBattleBegunAnew) has that battle made again, its enemies with it: their growth is drawn anew,
  // and they are not compared.  A slot's record carries the backup the game held when it was
  // saved, and its load puts that backup back.
  void Loaded(const std::string& strRecord, const std::string& strLoaded, bool bBattleBegunAnew,
              std::vector<std::string>* pFaults);
  // The loads compared so far, and those of a cleared game among them.
  int Compared() const { return m_nCompared; }
  int ClearedLoads() const { return m_nClearedLoads; }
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
  // The record loaded against what was kept of it; why it cannot be, or empty once it was.
  std::string Compare(int nRecord, const std::string& strRecord, const std::string& strLoaded, bool bBattleBegunAnew,
                      std::vector<std::string>* pFaults);
  // The backup kept now goes with the slot's record.
  void KeepBackupWith(int nSlot);

  // Since which frame and change of the stack the top screen has been top, and where the battle on
  // top stood.
  XS_BattleProgress m_BattleProgress;
  int m_nStackChanges = -1;
  int m_nTopSince = 0;
  // The frame the talk now playing began; -1 with none playing.
  int m_nTalkSince = -1;
  // What each slot, and the backup (kBackup), must load back as; a cleared game's apart.
  std::map<int, std::string> m_Saved;
  std::map<int, std::string> m_Cleared;
  // The backup each slot's record carries.
  std::map<int, std::string> m_SlotBackups;
  int m_nCompared = 0;
  int m_nClearedLoads = 0;
  size_t m_nErrorLogRead = 0;
};

}  // namespace FreePlay
