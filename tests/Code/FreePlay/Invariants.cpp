#include "tests/Code/FreePlay/Invariants.h"

#include <sstream>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Data/XC_DataContainerThing.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataPersonTeam.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "Code/XC_Game.h"
#include "GameProgram/Module/XC_ModuleManager.h"
#include "tests/Code/Campaign/CampaignWalk.h"

namespace FreePlay {

namespace {

// A screen over the procedure that stays on top this long (100 s of play) while the player
// presses everything, Esc and the right button among it, cannot be left.
constexpr int kStuckFrames = 2500;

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

}  // namespace

std::vector<std::string> Invariants::Check(int nFrame) {
  std::vector<std::string> Faults;
  if (!g_pGame) return Faults;
  CheckParty(&Faults);
  CheckStocks(&Faults);
  CheckUnits(&Faults);
  CheckTop(nFrame, &Faults);
  if (m_strErrorLog.size() > m_nErrorLogRead) {
    Faults.push_back("the error log: " + m_strErrorLog.substr(m_nErrorLogRead));
    m_nErrorLogRead = m_strErrorLog.size();
  }
  return Faults;
}

void Invariants::Watch(int nFrame) {
  XC_ModuleBase* pTop = g_pGame ? g_pGame->GetModuleManager()->GetTopModule() : nullptr;
  // While a dialogue plays the screen below waits for it, as it should.
  if (pTop != m_pTop || (g_pGame && !g_pGame->IsModuleInputEnabled())) m_nTopSince = nFrame;
  m_pTop = pTop;
}

void Invariants::SetErrorLog(const std::string& strLog) {
  std::istringstream In(strLog);
  m_strErrorLog.clear();
  for (std::string strLine; std::getline(In, strLine);)
    if (strLine.rfind("Version ", 0) != 0 && strLine.rfind("Engine ", 0) != 0) m_strErrorLog += strLine + "\n";
}

void Invariants::Saved(int nSlot) { m_Saved[nSlot] = Campaign::DescribeGame(); }

void Invariants::Loaded(int nSlot, std::vector<std::string>* pFaults) const {
  const auto Found = m_Saved.find(nSlot);
  if (Found == m_Saved.end()) return;
  const std::string strNow = Campaign::DescribeGame();
  if (strNow != Found->second)
    pFaults->push_back("slot " + std::to_string(nSlot) + " loads back otherwise than saved:\nsaved\n" + Found->second +
                       "loaded\n" + strNow);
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
      const XC_DataContainerThing* pThing = pThings->GetContainerThing(i);
      if (pThing->nCount < 1 || pThing->nCount > XC_DataContainerThing::MaxCount)
        pFaults->push_back(Fault(("a stock of thing kind " + std::to_string(nKind) + ", id " +
                                  std::to_string(pThing->nID) + ", out of bounds:")
                                     .c_str(),
                                 pThing->nCount));
    }
  }
}

void Invariants::CheckUnits(std::vector<std::string>* pFaults) const {
  if (!g_pPersonManager) return;
  const DWORD dwFigures = g_pPersonManager->GetRenderingObjectCount();
  if (dwFigures != g_pPersonManager->GetPersonCount())
    pFaults->push_back(Fault("units drawn and registered differ: drawn", dwFigures) + ", registered " +
                       std::to_string(g_pPersonManager->GetPersonCount()));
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
  if (!m_pTop || m_pTop == g_pGame->GetProcedure()) return;
  if (nFrame - m_nTopSince > kStuckFrames)
    pFaults->push_back("a screen has stayed on top since frame " + std::to_string(m_nTopSince) + ": it cannot be left");
}

}  // namespace FreePlay
