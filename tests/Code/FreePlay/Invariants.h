// What must hold whatever the player does, cheap enough to check every few hundred frames: a party
// outside a defeat, money and stocks within their bounds, every unit of a battle drawn and every
// drawn unit registered with its record, a top screen that can be left, an error log the sample
// leaves empty, and a saved slot that loads back as it was saved.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Platform/Win32/Windows.h"

class XC_ModuleBase;

namespace FreePlay {

class Invariants {
public:
  // What was found wrong, one line each; empty when all holds.
  std::vector<std::string> Check(int nFrame);
  // Every frame: the top screen, for how long it has been top.
  void Watch(int nFrame);
  // A slot was saved: what the game holds now is what its load must give.
  void Saved(int nSlot);
  // A cleared game was saved there: its load starts the next play-through, not the game as saved.
  void Cleared(int nSlot) { m_Saved.erase(nSlot); }
  // A slot was loaded: what the game holds must be what it held when saved.
  void Loaded(int nSlot, std::vector<std::string>* pFaults) const;
  // The log as the game folder holds it; the version lines each start writes are not reports.
  void SetErrorLog(const std::string& strLog);

private:
  void CheckParty(std::vector<std::string>* pFaults) const;
  void CheckStocks(std::vector<std::string>* pFaults) const;
  void CheckUnits(std::vector<std::string>* pFaults) const;
  void CheckTop(int nFrame, std::vector<std::string>* pFaults) const;

  XC_ModuleBase* m_pTop = nullptr;
  int m_nTopSince = 0;
  std::map<int, std::string> m_Saved;
  std::string m_strErrorLog;
  size_t m_nErrorLogRead = 0;
};

}  // namespace FreePlay
