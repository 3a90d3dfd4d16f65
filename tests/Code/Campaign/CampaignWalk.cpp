#include "tests/Code/Campaign/CampaignWalk.h"

#include "Code/Data/XC_DataMain.h"

namespace Campaign {

HRESULT Game::NewProcedure(LONG nID, XC_GameProcedure** ppProcedure) {
  if (!bFlatBattles || (nID != GP_Battle && nID != GP_DialogueBattle)) return SampleGame::Game::NewProcedure(nID, ppProcedure);
  Asked.push_back(nID);
  GameFixture::FlatProcedure::s_pDevice = Device();
  *ppProcedure = new GameFixture::FlatProcedure(nID);
  return S_OK;
}

std::string DescribeGame() { return "money " + std::to_string(g_pDataMain->nMoney) + "\n"; }

void Walk::Then(Leg* pLeg, const char* szName, std::function<bool()> Ready, std::function<void()> Act) {
  pLeg->push_back({szName, std::move(Ready), [this, Act = std::move(Act)] {
                     Act();
                     m_nMark = m_pGame->nFrames;
                   }});
}

std::function<bool()> Walk::FramesLater(int nFrames) const {
  return [this, nFrames] { return m_pGame->nFrames >= m_nMark + nFrames; };
}

std::function<bool()> Walk::InProcedure(LONG nID) const {
  return [this, nID] { return m_pGame->GetCurProcedureID() == nID && m_pGame->nFrames > m_nMark + 1; };
}

}  // namespace Campaign
