#include "tests/Code/FreePlay/ErrandHand.h"

#include <cctype>
#include <filesystem>
#include <memory>
#include <vector>

#include "Code/Begin/XC_BeginProcedure.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataMap.h"
#include "Code/DialogueScript/XC_DialogueController.h"
#include "Code/Map/XC_MapProcedure.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/XC_Game.h"
#include "Platform/DirectInput/DirectInput.h"
#include "tests/Code/Campaign/Errands.h"
#include "tests/Code/Ui/PointerFixture.h"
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
// In a hundred looks at the title's buttons or the cleared game's screen, how many do its errand.
constexpr int kAtOnceShare = 50;
// In a hundred loads, how many take the newest slot on the page rather than any game on it.
constexpr int kNewestShare = 50;

// A change of screen or a load is posted and not yet made: the screen in front is on its way out,
// and an errand's clicks would land on the next one.
bool LeavingTheScreen() {
  MSG Msg{};
  return PeekMessageA(&Msg, nullptr, XM_CHANGE_PROCEDURE, XM_LOAD_RECORD, PM_NOREMOVE);
}

// A game is saved in the save folder: a slot's record or the backup.
bool GamesSavedIn(const std::filesystem::path& Save) {
  const auto IsSlot = [](const std::string& strName) {
    return strName.size() == 2 && std::isdigit(static_cast<unsigned char>(strName[0])) &&
           std::isdigit(static_cast<unsigned char>(strName[1]));
  };
  std::error_code Error;
  for (const auto& Entry : std::filesystem::directory_iterator(Save, Error)) {
    const std::string strName = Entry.path().filename().string();
    if (strName == "backup.wrap" || (IsSlot(strName) && std::filesystem::exists(Entry.path() / "save.wrap")))
      return true;
  }
  return false;
}

// The game keeps its save folder's own case.
bool GamesSaved(const SampleGame::Folder& Folder) {
  return GamesSavedIn(Folder / "Save") || GamesSavedIn(Folder / "save");
}

// The title's load button while its main buttons wait for a click; null otherwise.
XC_RenderAnimation* TitleLoadButton(Campaign::Game* pGame) {
  XC_BeginProcedure* pTitle = pGame->Procedure<XC_BeginProcedure>();
  if (!pTitle || pTitle->GetState() != XC_BeginProcedure::BS_MainMenu || !pTitle->IsTopModule()) return nullptr;
  for (const XS_BeginButton* pButton : pTitle->GetButtonList())
    if (pButton->strCommand == "LoadGame") return pButton->pRA;
  return nullptr;
}

bool RecordScreenOnTop() { return g_pRecordModule && g_pRecordModule->IsTopModule(); }

}  // namespace

bool ErrandHand::Play() {
  if (!RecordScreenOnTop()) m_bClearedGameSaved = false;
  // A talk is listened to first: a voyage under it would wait out its patience.
  if (!g_pDataMain || (g_pDialogueController && g_pDialogueController->IsRunning()) || LeavingTheScreen()) return false;
  // The title's buttons and the cleared game's screen are soon left: what a player does there is
  // done at once, more often than not.
  if (Between(0, 99) < kAtOnceShare && (LoadFromTheTitle() || SaveTheClearedGame())) return true;
  if (!Settled() || Between(0, 99) >= kErrandShare) return false;
  return Load() || TakeMission() || Sail();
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
  const LONG nMission = Offer[static_cast<size_t>(Between(0, static_cast<int>(Offer.size()) - 1))];
  Run(Campaign::TakeMission(m_pWalk, "the consulate visited for a mission", nMission), "mission");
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

bool ErrandHand::LoadFromTheTitle() {
  Campaign::Game* pGame = m_pWalk->GetGame();
  if (!TitleLoadButton(pGame) || !GamesSaved(*m_pWalk->GetFolder())) return false;
  Campaign::Leg Steps;
  m_pWalk->Then(&Steps, "the title's load button pointed at", [] { return true; }, [pGame] {
    if (XC_RenderAnimation* pButton = TitleLoadButton(pGame)) {
      const WidgetTest::Point At = WidgetTest::CentreOfPicture(pButton);
      pGame->PointAt(At.fX, At.fY);
    }
  });
  m_pWalk->Then(&Steps, "the title's load button", m_pWalk->FramesLater(2),
                [pGame] { pGame->Click(WindowTestSupport::kLeftButton); });
  // Nothing to load on the page it opened at: the erratic hand has the screen.
  m_pWalk->Then(&Steps, "the load screen", RecordScreenOnTop, [this] { Load(); });
  Run(std::move(Steps), "load from the title");
  return true;
}

bool ErrandHand::Load() {
  if (!RecordScreenOnTop() || g_pRecordModule->IsSaveTab()) return false;
  std::vector<XC_Button*> Games;
  XC_Button* pNewest = nullptr;
  const int nFirst = g_pRecordModule->GetCurPage() * XC_RecordModule::XD_ItemsPerPage;
  for (int i = 0; i < XC_RecordModule::XD_ItemsPerPage; ++i) {
    if (!g_pRecordModule->GetRecordItem(nFirst + i)->bValid) continue;
    Games.push_back(g_pRecordModule->GetItemButton(i));
    if (nFirst + i == g_pRecordModule->GetNewestIndex()) pNewest = Games.back();
  }
  if (g_pRecordModule->GetBackupButton()->IsEnable()) Games.push_back(g_pRecordModule->GetBackupButton());
  if (Games.empty()) return false;
  const bool bNewest = pNewest && Between(0, 99) < kNewestShare;
  XC_Button* pChosen = bNewest ? pNewest : Games[static_cast<size_t>(Between(0, static_cast<int>(Games.size()) - 1))];
  ClickAndConfirm(pChosen, "load");
  return true;
}

bool ErrandHand::SaveTheClearedGame() {
  if (m_bClearedGameSaved || !RecordScreenOnTop() || g_pRecordModule->GetMode() != XD_RecordSaveOnly) return false;
  m_bClearedGameSaved = true;
  const int nItem = Between(0, XC_RecordModule::XD_ItemsPerPage - 1);
  ClickAndConfirm(g_pRecordModule->GetItemButton(nItem), "cleared game saved");
  return true;
}

// The save/load screen lasts as long as the game, and its buttons with it.
void ErrandHand::ClickAndConfirm(XC_Button* pButton, const std::string& strKind) {
  Campaign::Game* pGame = m_pWalk->GetGame();
  Campaign::Leg Steps;
  m_pWalk->Then(&Steps, "a button of the save/load screen pointed at", [] { return true; }, [pGame, pButton] {
    const WidgetTest::Point At = WidgetTest::CentreOf(pButton);
    pGame->PointAt(At.fX, At.fY);
  });
  m_pWalk->Then(&Steps, "the button", m_pWalk->FramesLater(2),
                [pGame] { pGame->Click(WindowTestSupport::kLeftButton); });
  m_pWalk->Then(&Steps, "its question answered yes", Campaign::Asks, [pGame] { pGame->AnswerYes(); });
  Run(std::move(Steps), strKind);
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
