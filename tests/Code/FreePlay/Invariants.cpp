#include "tests/Code/FreePlay/Invariants.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Battle/XC_BattleProcedure.h"
#include "Code/Data/XC_DataContainerThing.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataPersonTeam.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "Code/XC_Game.h"
#include "GameProgram/Module/XC_ModuleManager.h"
#include "tests/Code/Campaign/CampaignWalk.h"
#include "tests/Code/FreePlay/RecordChoice.h"

namespace FreePlay {

namespace {

// A top screen, a procedure's own among them, that stays on top this long (100 s of play) while
// the player presses everything, Esc and the right button among it, no longer answers: every
// procedure opens a screen at some press (its menu, a shop, a unit's orders) or leaves.
constexpr int kStuckFrames = 2500;
// A talk's bound: the sample's longest scene, its lines hurried or clicked on as the player does,
// ends well within this (200 s of play).
constexpr int kTalkFrames = 5000;
// How a description begins the line of a person of an enemy team.
constexpr const char* kEnemyTeams[] = {"in person.csv, team 30000:", "in person.csv, team 40000:",
                                       "in person.csv, team 50000:"};

// A battle with no screen over it: its state and step, and whose action comes next at what time.
XS_BattleProgress BattleProgressOnTop() {
  const auto* pBattle = g_pGame ? dynamic_cast<const XC_BattleProcedure*>(g_pGame->GetProcedure()) : nullptr;
  if (!pBattle || g_pGame->GetModuleManager()->GetTopModule() != pBattle) return {};
  const auto& Order = pBattle->GetActionOrder();
  return {pBattle->GetState(), pBattle->GetStateStep(), Order.empty() ? 0.0f : Order.begin()->first,
          Order.empty() ? 0 : Order.begin()->second};
}

// The procedures in which a game is being played, with its party.
bool PlayingAGame() {
  switch (g_pGame->GetCurProcedureID()) {
    case GP_Map:
    case GP_Battle:
    case GP_DialogueBattle:
    case GP_City:
    case GP_Consulate:
    case GP_FavorTalk:
      return true;
    default:
      return false;
  }
}

std::string Fault(const char* szWhat, int64_t nValue) {
  std::ostringstream Out;
  Out << szWhat << " " << nValue;
  return Out.str();
}

// The record a load names: a slot's "...save\\NN\\save" gives NN, the backup kBackupRecord, anything
// else kNoRecord.  Game paths match in any case: the game asks for its "Save" folder.
int RecordOf(const std::string& strLoaded) {
  std::string strRecord = strLoaded;
  std::transform(strRecord.begin(), strRecord.end(), strRecord.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  const auto EndsWith = [&strRecord](const std::string& strEnd) {
    return strRecord.size() >= strEnd.size() &&
           strRecord.compare(strRecord.size() - strEnd.size(), strEnd.size(), strEnd) == 0;
  };
  if (EndsWith("save\\backup")) return kBackupRecord;
  constexpr size_t kSlotRecord = sizeof("save\\NN\\save") - 1;
  int nSlot = kNoRecord;
  if (strRecord.size() >= kSlotRecord && EndsWith("\\save"))
    std::sscanf(strRecord.c_str() + strRecord.size() - kSlotRecord, "save\\%2d\\save", &nSlot);
  return nSlot;
}

// A record as the player names it.
std::string Named(int nRecord) {
  if (nRecord == kBackupRecord) return "the backup";
  return nRecord == kNoRecord ? "no record" : "slot " + std::to_string(nRecord);
}

// A description without the persons of the enemy teams.
std::string WithoutEnemies(const std::string& strDescription) {
  std::istringstream In(strDescription);
  std::string strKept;
  for (std::string strLine; std::getline(In, strLine);) {
    const bool bEnemy = std::any_of(std::begin(kEnemyTeams), std::end(kEnemyTeams), [&strLine](const char* szTeam) {
      return strLine.rfind(szTeam, 0) == 0;
    });
    if (!bEnemy) strKept += strLine + "\n";
  }
  return strKept;
}

// The lines one description holds and the other lacks, the first few of each.
std::string Difference(const std::string& strKept, const std::string& strNow) {
  constexpr size_t kShown = 8;
  const auto Lines = [](const std::string& strText) {
    std::set<std::string> All;
    std::istringstream In(strText);
    for (std::string strLine; std::getline(In, strLine);) All.insert(strLine);
    return All;
  };
  const std::set<std::string> Kept = Lines(strKept), Now = Lines(strNow);
  std::string strDifference;
  for (const auto& [szWhat, pFrom, pOther] : {std::tuple{"kept, not loaded:\n", &Kept, &Now},
                                              std::tuple{"loaded, not kept:\n", &Now, &Kept}}) {
    strDifference += szWhat;
    size_t nShown = 0;
    for (const std::string& strLine : *pFrom)
      if (!pOther->count(strLine) && nShown++ < kShown) strDifference += "  " + strLine + "\n";
  }
  return strDifference;
}

}  // namespace

std::vector<std::string> Invariants::Check(int nFrame) {
  std::vector<std::string> Faults;
  if (!g_pGame) return Faults;
  CheckParty(&Faults);
  CheckStocks(&Faults);
  CheckUnits(&Faults);
  CheckTop(nFrame, &Faults);
  CheckTalk(nFrame, &Faults);
  return Faults;
}

void Invariants::Watch(int nFrame, int nStackChanges) {
  // While a dialogue plays the screen below waits for it, as it should; the talk has its own bound.
  const bool bTalking = g_pGame && !g_pGame->IsModuleInputEnabled();
  // A battle is played on its own screen, turn after turn, for longer than the bound: it answers
  // as long as it moves on.
  const XS_BattleProgress Progress = BattleProgressOnTop();
  if (nStackChanges != m_nStackChanges || bTalking || Progress != m_BattleProgress) m_nTopSince = nFrame;
  m_BattleProgress = Progress;
  if (!bTalking) {
    m_nTalkSince = -1;
  } else if (m_nTalkSince < 0) {
    m_nTalkSince = nFrame;
  }
  m_nStackChanges = nStackChanges;
}

void Invariants::ReadErrorLog(const std::string& strLog, std::vector<std::string>* pFaults) {
  if (strLog.size() <= m_nErrorLogRead) return;
  std::istringstream In(strLog.substr(m_nErrorLogRead));
  m_nErrorLogRead = strLog.size();
  std::string strReports;
  for (std::string strLine; std::getline(In, strLine);)
    if (strLine.rfind("Version ", 0) != 0 && strLine.rfind("Engine ", 0) != 0) strReports += strLine + "\n";
  if (!strReports.empty()) pFaults->push_back("the error log: " + strReports);
}

void Invariants::Saved(int nSlot, bool bBought) {
  m_Saved[nSlot] = Campaign::DescribeGame();
  m_Cleared.erase(nSlot);
  if (bBought) {
    m_BoughtSlots.insert(nSlot);
  } else {
    m_BoughtSlots.erase(nSlot);
  }
  // The record's own procedure: a save made in a battle loads back into it.
  if (g_pDataMain && g_pDataMain->nCurProcedureID == GP_Battle) {
    m_BattleSlots.insert(nSlot);
  } else {
    m_BattleSlots.erase(nSlot);
  }
  KeepBackupWith(nSlot);
}

void Invariants::Cleared(int nSlot) {
  m_Cleared[nSlot] = Campaign::DescribeGame();
  m_Saved.erase(nSlot);
  m_BoughtSlots.erase(nSlot);
  m_BattleSlots.erase(nSlot);
  // The game's end lets its backup go before the clear save is written.
  m_SlotBackups.erase(nSlot);
}

void Invariants::KeepBackupWith(int nSlot) {
  if (const auto Backup = m_Saved.find(kBackupRecord); Backup != m_Saved.end() && m_bBackupHeld)
    m_SlotBackups[nSlot] = {Backup->second, m_bBackupAfterAnother};
  else
    m_SlotBackups.erase(nSlot);
}

void Invariants::BackedUp() {
  const std::string strGame = Campaign::DescribeGame();
  // A battle begun anew from the backup it took (its enemies drawn again) takes the same game.
  const auto Held = m_Saved.find(kBackupRecord);
  if (!m_bBackupHeld || Held == m_Saved.end()) {
    m_bBackupAfterAnother = false;
  } else if (WithoutEnemies(Held->second) != WithoutEnemies(strGame)) {
    m_bBackupAfterAnother = true;
  }
  m_Saved[kBackupRecord] = strGame;
  m_bBackupHeld = true;
  m_nBackupSlot = kNoSlot;
}

void Invariants::Loaded(const std::string& strRecord, int nChosen, bool bNewestMarked, const std::string& strLoaded,
                        bool bBattleBegunAnew, std::vector<std::string>* pFaults) {
  if (RecordOf(strRecord) != nChosen)
    pFaults->push_back(strRecord + " loaded, though the player chose " + Named(nChosen));
  const std::string strWhyNot = Compare(nChosen, strLoaded, bBattleBegunAnew, pFaults);
  if (!strWhyNot.empty())
    pFaults->push_back(strRecord + " loads, not compared with what " + Named(nChosen) + " kept: " + strWhyNot);
  if (strWhyNot.empty()) {
    if (nChosen == kBackupRecord && m_nBackupSlot != kNoSlot) ++m_nRetries;
    if (nChosen == kBackupRecord && m_bBackupAfterAnother) ++m_nLaterBackupLoads;
    if (nChosen >= 0 && !bNewestMarked) ++m_nOlderLoads;
    if (m_BattleSlots.count(nChosen)) ++m_nBattleLoads;
  }
  if (nChosen >= 0) TakeBackupOf(nChosen);
}

void Invariants::TakeBackupOf(int nSlot) {
  // A slot this run did not save carries a backup not known.
  const auto Backup = m_SlotBackups.find(nSlot);
  m_bBackupHeld = Backup != m_SlotBackups.end();
  m_nBackupSlot = m_bBackupHeld ? nSlot : kNoSlot;
  m_bBackupAfterAnother = m_bBackupHeld && Backup->second.bAfterAnother;
  if (m_bBackupHeld)
    m_Saved[kBackupRecord] = Backup->second.strGame;
  else
    m_Saved.erase(kBackupRecord);
}

void Invariants::BackupOffered(bool bOffered, std::vector<std::string>* pFaults) const {
  if (bOffered || !m_bBackupHeld) return;
  pFaults->push_back("the save/load screen offers no backup to load, though the game holds the one " +
                     (m_nBackupSlot == kNoSlot ? std::string("its last battle took")
                                               : "slot " + std::to_string(m_nBackupSlot) + " was saved with"));
}

std::string Invariants::Compare(int nChosen, const std::string& strLoaded, bool bBattleBegunAnew,
                                std::vector<std::string>* pFaults) {
  // A cleared game's record holds the next play-through as the game's end made it, which takes its
  // first mission only once it begins, after the load has landed.
  const bool bCleared = m_Cleared.count(nChosen) > 0;
  const std::map<int, std::string>& Kept = bCleared ? m_Cleared : m_Saved;
  const auto Found = Kept.find(nChosen);
  if (Found == Kept.end()) {
    // The sample has no saves: a slot this run did not see saved was written where no save was asked.
    if (nChosen >= 0) return "no save to it was seen, so a save went to another slot";
    if (nChosen == kBackupRecord) return "no battle this run saw begin left the backup the game holds";
    return "the player chose neither a slot nor the backup";
  }
  ++m_nCompared;
  if (bCleared) ++m_nClearedLoads;
  if (m_BoughtSlots.count(nChosen)) ++m_nBoughtLoads;
  const auto Compared = [bBattleBegunAnew](const std::string& strDescription) {
    return bBattleBegunAnew ? WithoutEnemies(strDescription) : strDescription;
  };
  const std::string strKept = Compared(Found->second), strNow = Compared(strLoaded);
  if (strNow != strKept)
    pFaults->push_back("the load of " + Named(nChosen) + (bCleared ? ", a cleared game," : "") +
                       " gives otherwise than it was kept:\n" + Difference(strKept, strNow));
  return "";
}

void Invariants::CheckParty(std::vector<std::string>* pFaults) const {
  if (!PlayingAGame() || !g_pDataPersonManager) return;
  XC_DataPersonTeam* pParty = g_pDataPersonManager->GetTeam(Team_Player);
  if (!pParty || pParty->GetPersonCount() == 0) pFaults->push_back("the party is empty while a game is played");
}

void Invariants::CheckStocks(std::vector<std::string>* pFaults) const {
  if (g_pDataMain && g_pDataMain->nMoney < 0) pFaults->push_back(Fault("money below 0:", g_pDataMain->nMoney));
  if (!g_pDataWarehouseManager) return;
  for (int32_t nKind = TK_Weapon; nKind <= TK_Max; ++nKind) {
    auto* pThings = dynamic_cast<XC_DataWarehouseThing*>(g_pDataWarehouseManager->GetWarehouse(nKind));
    if (!pThings) continue;
    for (int32_t i = 0; i < pThings->GetContainerCount(); ++i) {
      // A stock that runs out must leave the warehouse; its top is kept by every write (SetCount).
      const XC_DataContainerThing* pThing = pThings->GetContainerThing(i);
      if (pThing->nCount < 1)
        pFaults->push_back(Fault(("an empty stock of thing kind " + std::to_string(nKind) + ", id " +
                                  std::to_string(pThing->nID) + ", left in the warehouse:")
                                     .c_str(),
                                 pThing->nCount));
    }
  }
}

void Invariants::CheckUnits(std::vector<std::string>* pFaults) const {
  if (!g_pPersonManager) return;
  const DWORD dwFigures = g_pPersonManager->GetRenderingObjectCount();
  std::set<const XC_RenderingObject*> Drawn;
  for (DWORD i = 0; i < dwFigures; ++i) Drawn.insert(g_pPersonManager->GetRenderingObject(i));
  DWORD dwRegistered = 0;
  XC_GamePerson* pUnit = nullptr;
  while (g_pPersonManager->GetNextPerson(pUnit, &pUnit)) {
    ++dwRegistered;
    if (!Drawn.count(pUnit)) pFaults->push_back(Fault("a registered unit without its figure:", pUnit->GetPersonID()));
  }
  if (dwFigures != dwRegistered)
    pFaults->push_back(Fault("units drawn and registered differ: drawn", dwFigures) + ", registered " +
                       std::to_string(dwRegistered));
  for (DWORD i = 0; i < dwFigures; ++i) {
    auto* pUnit = dynamic_cast<XC_GamePerson*>(g_pPersonManager->GetRenderingObject(i));
    if (!pUnit) {
      pFaults->push_back("a figure that is no unit");
      continue;
    }
    const int32_t nID = pUnit->GetPersonID();
    if (g_pPersonManager->GetPerson(nID) != pUnit) pFaults->push_back(Fault("a figure not in the registry: unit", nID));
    if (g_pDataPersonManager && !g_pDataPersonManager->GetDataPersonUseID(nID))
      pFaults->push_back(Fault("a unit without its person record:", nID));
  }
}

void Invariants::CheckTop(int nFrame, std::vector<std::string>* pFaults) const {
  if (nFrame - m_nTopSince > kStuckFrames)
    pFaults->push_back("a screen has stayed on top since frame " + std::to_string(m_nTopSince) + ": it cannot be left");
}

void Invariants::CheckTalk(int nFrame, std::vector<std::string>* pFaults) const {
  if (m_nTalkSince >= 0 && nFrame - m_nTalkSince > kTalkFrames)
    pFaults->push_back("a talk has played since frame " + std::to_string(m_nTalkSince) + ": it does not end");
}

}  // namespace FreePlay
