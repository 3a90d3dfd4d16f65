#include "tests/Code/FreePlay/ErrandHand.h"

#include <memory>
#include <vector>

#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataMap.h"
#include "Code/DialogueScript/XC_DialogueController.h"
#include "Code/Map/XC_MapProcedure.h"
#include "Code/XC_Game.h"
#include "Platform/DirectInput/DirectInput.h"
#include "tests/Code/Campaign/Errands.h"
#include "tests/WindowTestSupport.h"

namespace FreePlay {

namespace {

// In a hundred looks at an errand at hand, how many take it: the erratic hand keeps the rest.
constexpr int kErrandShare = 30;
// Frames a step of an errand may wait for the game: a voyage across the world takes fewer.
constexpr int kPatience = 2000;
// Frames the place's screen may take to follow the yes that enters it.
constexpr int kEntryFrames = 60;
// Looks for which the screen in front must have stood before an errand begins: an answer given on
// it may still be taking the game elsewhere (its script runs a frame or two later).
constexpr int kSettledLooks = 10;

// A change of screen or a load is posted and not yet made: the screen in front is on its way out,
// and an errand's clicks would land on the next one.
bool LeavingTheScreen() {
  MSG Msg{};
  return PeekMessageA(&Msg, nullptr, XM_CHANGE_PROCEDURE, XM_LOAD_RECORD, PM_NOREMOVE);
}

}  // namespace

bool ErrandHand::Play() {
  // A talk is listened to first: a voyage under it would wait out its patience.
  if (!Settled() || !g_pDataMain || (g_pDialogueController && g_pDialogueController->IsRunning()) ||
      LeavingTheScreen() || Between(0, 99) >= kErrandShare)
    return false;
  return TakeMission() || Sail();
}

bool ErrandHand::Settled() {
  const int nStackChanges = m_pWalk->GetGame()->nStackChanges;
  if (nStackChanges != m_nStackChanges) {
    m_nStackChanges = nStackChanges;
    m_nSettledLooks = 0;
  }
  return ++m_nSettledLooks > kSettledLooks;
}

bool ErrandHand::TakeMission() {
  Campaign::Game* pGame = m_pWalk->GetGame();
  const XC_LongList& Offer = g_pDataMain->BranchMissionList;
  if (g_pDataMain->nCurMissionID != -1 || Offer.empty() || !Campaign::TownReady(pGame) ||
      !Campaign::FindSite(pGame, Campaign::kConsulateSite))
    return false;
  Run(Campaign::TakeMission(m_pWalk, "the consulate visited for a mission", Offer.front()), "mission");
  return true;
}

bool ErrandHand::Sail() {
  XC_MapProcedure* pMap = m_pWalk->GetGame()->Procedure<XC_MapProcedure>();
  if (!pMap || !pMap->IsTop() || !g_pDataMap) return false;
  std::vector<LONG> Open;
  for (int i = 0; i < g_pDataMap->GetPlaceCount(); ++i) {
    if (g_pDataMap->GetPlace(i)->bOpen) Open.push_back(g_pDataMap->GetPlace(i)->nID);
  }
  if (Open.empty()) return false;
  Campaign::Game* pGame = m_pWalk->GetGame();
  Campaign::Leg Steps =
      Campaign::SailTo(m_pWalk, "a voyage", Open[static_cast<size_t>(Between(0, static_cast<int>(Open.size()) - 1))]);
  // The map stays in front for a few frames after the yes: a voyage begun then would click on the
  // place's screen as it comes.
  m_pWalk->Then(
      &Steps, "the place's screen",
      [pGame, Later = m_pWalk->FramesLater(kEntryFrames)] { return !pGame->Procedure<XC_MapProcedure>() || Later(); },
      [] {});
  Run(std::move(Steps), "voyage");
  return true;
}

void ErrandHand::Run(Campaign::Leg Steps, const std::string& strKind) {
  ++m_Choices[strKind];
  Campaign::Game* pGame = m_pWalk->GetGame();
  for (SampleGame::XS_Step& Step : Steps) {
    auto pWaited = std::make_shared<int>(0);
    Step.Ready = [Ready = Step.Ready, pWaited] { return Ready() || ++*pWaited >= kPatience; };
    Step.Act = [this, Act = Step.Act, pWaited, pGame, strKind] {
      if (*pWaited < kPatience) return Act();
      // The rest of the errand dropped, the helm's keys let go with it.
      ++m_Choices[strKind + " given up"];
      pGame->Steps.resize(pGame->nStep);
      for (const DWORD dwKey : {DIK_W, DIK_A, DIK_D}) WindowTestSupport::DirectInputKey(dwKey, false);
    };
  }
  Campaign::Append(&pGame->Steps, Steps);
}

}  // namespace FreePlay
