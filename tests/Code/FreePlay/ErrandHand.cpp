#include "tests/Code/FreePlay/ErrandHand.h"

#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Code/Battle/XC_BattleProcedure.h"
#include "Code/Begin/XC_BeginProcedure.h"
#include "Code/City/XC_CityProcedure.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataMap.h"
#include "Code/DialogueScript/XC_DialogueController.h"
#include "Code/Map/XC_MapProcedure.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/XC_Game.h"
#include "GameProgram/Common/Com_Function.h"
#include "Platform/DirectInput/DirectInput.h"
#include "tests/Code/Campaign/Errands.h"
#include "tests/Code/Ui/PointerFixture.h"
#include "tests/TestSupport.h"
#include "tests/WindowTestSupport.h"

namespace FreePlay {

namespace {

// In a hundred looks at an errand at hand, how many take it: the erratic hand keeps the rest.
constexpr int kErrandShare = 30;
// Frames a step of an errand may wait for the game: a voyage across the world takes fewer.
constexpr int kPatience = 2000;
// Frames the place's screen may take to follow the yes that enters it.
constexpr int kEntryFrames = 60;
// Frames for which the screen in front must have stood before an errand begins: an answer given on
// it may still be taking the game elsewhere (its script runs a frame or two later).  Counted in the
// game's frames, not in looks: the erratic hand at the helm looks up once a voyage, hundreds of
// frames apart, and ten such looks would keep the errands off a map the ship only sails about.
constexpr int kSettledFrames = 10;
// In a hundred looks at the title's buttons or the cleared game's screen, how many do its errand.
constexpr int kAtOnceShare = 50;
// In a hundred loads, how many take the newest slot on the page rather than any game on it.
constexpr int kNewestShare = 50;
// Frames a save may take to be written after its yes.
constexpr int kWriteFrames = 10;
// The world map's menu button that opens the save/load screen.
constexpr int kMapRecordButton = 2;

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

// When the slot's record was last written; min() for none.  The game keeps its save folder's own
// case.
std::filesystem::file_time_type SlotWritten(const SampleGame::Folder& Folder, int nSlot) {
  const std::string strRecord = Com_FormatString("%02d/save.wrap", nSlot);
  for (const char* szSave : {"Save/", "save/"}) {
    std::error_code Error;
    const std::filesystem::file_time_type Written =
        std::filesystem::last_write_time(Folder / (szSave + strRecord), Error);
    if (!Error) return Written;
  }
  return std::filesystem::file_time_type::min();
}

// The title's load button while its main buttons wait for a click; null otherwise.
XC_RenderAnimation* TitleLoadButton(Campaign::Game* pGame) {
  XC_BeginProcedure* pTitle = pGame->Procedure<XC_BeginProcedure>();
  if (!pTitle || pTitle->GetState() != XC_BeginProcedure::BS_MainMenu || !pTitle->IsTopModule()) return nullptr;
  for (const XS_BeginButton* pButton : pTitle->GetButtonList())
    if (pButton->strCommand == "LoadGame") return pButton->pRA;
  return nullptr;
}

// The title in front, on its way to its buttons or showing them.
bool TitleComing(Campaign::Game* pGame) {
  XC_BeginProcedure* pTitle = pGame->Procedure<XC_BeginProcedure>();
  if (!pTitle || !pTitle->IsTopModule()) return false;
  const LONG nState = pTitle->GetState();
  return nState == XC_BeginProcedure::BS_Intro || nState == XC_BeginProcedure::BS_ShowButton ||
         nState == XC_BeginProcedure::BS_MainMenu;
}

bool RecordScreenOnTop() { return g_pRecordModule && g_pRecordModule->IsTopModule(); }

// The save/load screen, both its tabs offered, opened from a battle.
bool BattleRecordScreenOpen(Campaign::Game* pGame) {
  return g_pRecordModule && g_pRecordModule->IsInStack() && pGame->GetCurProcedureID() == GP_Battle &&
         (g_pRecordModule->GetMode() == XD_RecordSave || g_pRecordModule->GetMode() == XD_RecordLoad);
}

// The battle in front has ended in a defeat.
bool BattleLost(Campaign::Game* pGame) {
  const XC_BattleProcedure* pBattle = pGame->Procedure<XC_BattleProcedure>();
  return pBattle && pBattle->GetState() == XC_BattleProcedure::BS_BattleEnd && !pBattle->IsVictory();
}

// The button that opens the save/load screen from the town or the world map in front, waiting for
// a click; null elsewhere.
XC_Button* RecordScreenOpener(Campaign::Game* pGame) {
  if (Campaign::TownReady(pGame)) return Campaign::Town(pGame)->GetSaveButton();
  XC_MapProcedure* pMap = pGame->Procedure<XC_MapProcedure>();
  return pMap && pMap->IsTopModule() ? pMap->GetSystemUI()->GetButton(kMapRecordButton) : nullptr;
}

// The backup the game wrote to its save folder, byte for byte; empty when there is none.
std::string BackupFile(const SampleGame::Folder& Folder) {
  for (const char* szSave : {"Save/", "save/"}) {
    const std::filesystem::path Backup = Folder / (std::string(szSave) + "backup.wrap");
    if (std::filesystem::exists(Backup)) return TestSupport::ReadFile(Backup.string());
  }
  return "";
}

}  // namespace

void ErrandHand::Watch() {
  if (m_Purchases.Bought()) m_bBought = true;
  Campaign::Game* pGame = m_pWalk->GetGame();
  const bool bBattleRecordOpen = BattleRecordScreenOpen(pGame);
  if (bBattleRecordOpen != m_bBattleRecordOpen) m_bKeepBattle = bBattleRecordOpen;
  m_bBattleRecordOpen = bBattleRecordOpen;
  const bool bBattleLost = BattleLost(pGame);
  if (bBattleLost && !m_bBattleLost) m_bRetryLost = true;
  m_bBattleLost = bBattleLost;
}

void ErrandHand::Loaded(bool bSlot) {
  m_Purchases.Forget();
  m_bRetry = bSlot;
  m_bRetryLost = false;
}

bool ErrandHand::Play() {
  // Its question over the save screen leaves the screen open.
  if (!g_pRecordModule || !g_pRecordModule->IsInStack()) m_bClearedGameSaved = false;
  // What was bought or loaded in a game left behind is the title's no more.
  if (TitleComing(m_pWalk->GetGame())) m_bBought = m_bRetry = false;
  // A talk is listened to first: a voyage under it would wait out its patience.
  if (!g_pDataMain || (g_pDialogueController && g_pDialogueController->IsRunning()) || LeavingTheScreen()) return false;
  // The cleared game just saved is what the player goes on with: at the title the hand waits for
  // the buttons, the erratic one kept off them, and loads it.
  if (m_nClearedSlot >= 0 && TitleComing(m_pWalk->GetGame()) && GamesSaved(*m_pWalk->GetFolder())) {
    LoadFromTheTitle();
    return true;
  }
  // The title's buttons and the cleared game's screen are soon left: what a player does there is
  // done at once, more often than not.
  if (Between(0, 99) < kAtOnceShare && (LoadFromTheTitle() || SaveTheClearedGame())) return true;
  const bool bSettled = Settled();
  // A battle waits under its save/load screen, opened for the hand: it is retried or kept as soon as
  // the screen has settled, the erratic hand kept off it till then.
  if (BattleRecordScreenOpen(m_pWalk->GetGame()) && (m_bRetry || m_bKeepBattle))
    return !bSettled || RetryTheBattle() || KeepTheBattle();
  if (!bSettled || Between(0, 99) >= kErrandShare) return false;
  return OnTheRecordScreen(
             &m_bBought, [this] { SaveAndLoadBack(); }, "save/load screen opened to keep what was bought") ||
         RetryTheBattle() || Load() || TakeMission() || Sail();
}

bool ErrandHand::RetryTheBattle() {
  return OnTheRecordScreen(
      &m_bRetry, [this] { LoadTheBackup("battle retried from the backup"); },
      "save/load screen opened to retry a battle");
}

bool ErrandHand::KeepTheBattle() {
  return OnTheRecordScreen(
      &m_bKeepBattle, [this] { SaveAndLoadBack(); }, "battle kept and loaded back");
}

bool ErrandHand::Settled() {
  const Campaign::Game* pGame = m_pWalk->GetGame();
  if (pGame->nStackChanges != m_nStackChanges) {
    m_nStackChanges = pGame->nStackChanges;
    m_nChangeSeen = pGame->nFrames;
  }
  return pGame->nFrames - m_nChangeSeen > kSettledFrames;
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
  if (m_nClearedSlot >= 0 && g_pRecordModule->GetRecordItem(m_nClearedSlot)->bValid) return LoadTheClearedGame();
  m_nClearedSlot = -1;
  if (std::exchange(m_bRetryLost, false) && LoadTheBackup("battle lost retried from the backup")) return true;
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
  Run(ClickAndConfirm(pChosen), "load");
  return true;
}

bool ErrandHand::SaveTheClearedGame() {
  if (m_bClearedGameSaved || !RecordScreenOnTop() || g_pRecordModule->GetMode() != XD_RecordSaveOnly) return false;
  m_bClearedGameSaved = true;
  const int nItem = Between(0, XC_RecordModule::XD_ItemsPerPage - 1);
  const int nSlot = g_pRecordModule->GetCurPage() * XC_RecordModule::XD_ItemsPerPage + nItem;
  Campaign::Leg Steps = ClickAndConfirm(g_pRecordModule->GetItemButton(nItem));
  // The slot is noted once the save wrote it: a save the screen did not take leaves the next load free.
  const SampleGame::Folder* pFolder = m_pWalk->GetFolder();
  m_pWalk->Then(&Steps, "the cleared game written", m_pWalk->FramesLater(kWriteFrames),
                [this, pFolder, nSlot, Before = SlotWritten(*pFolder, nSlot)] {
                  if (SlotWritten(*pFolder, nSlot) != Before) m_nClearedSlot = nSlot;
                });
  Run(std::move(Steps), "cleared game saved");
  return true;
}

// Under a clock that stands still every save has one date, and the screen opens on whichever page
// the folder lists first: the cleared game's page is turned to, the shorter way round.
bool ErrandHand::LoadTheClearedGame() {
  constexpr int kPages = XC_RecordModule::XD_RecordCount / XC_RecordModule::XD_ItemsPerPage;
  const int nPage = m_nClearedSlot / XC_RecordModule::XD_ItemsPerPage;
  // The pages down from the one shown to the cleared game's, the last page followed by the first.
  const int nPagesDown = (nPage - g_pRecordModule->GetCurPage() + kPages) % kPages;
  if (nPagesDown == 0) {
    XC_Button* pButton = g_pRecordModule->GetItemButton(m_nClearedSlot % XC_RecordModule::XD_ItemsPerPage);
    m_nClearedSlot = -1;
    Run(ClickAndConfirm(pButton), "cleared game loaded");
    return true;
  }
  Campaign::Leg Steps;
  Click(&Steps, nPagesDown <= kPages / 2 ? g_pRecordModule->GetDownButton() : g_pRecordModule->GetUpButton());
  m_pWalk->Then(&Steps, "the page turned", m_pWalk->FramesLater(2), [this] { Load(); });
  Run(std::move(Steps), "page turned");
  return true;
}

void ErrandHand::SaveAndLoadBack() {
  const int nItem = Between(0, XC_RecordModule::XD_ItemsPerPage - 1);
  Campaign::Leg Steps;
  if (!g_pRecordModule->IsSaveTab()) Click(&Steps, g_pRecordModule->GetChangeTabButton());
  XC_Button* pItem = g_pRecordModule->GetItemButton(nItem);
  Campaign::Append(&Steps, ClickAndConfirm(pItem));
  // Written, the screen in front again: the same item on the load tab.
  m_pWalk->Then(
      &Steps, "the save written",
      [Later = m_pWalk->FramesLater(kWriteFrames)] { return Later() && RecordScreenOnTop(); }, [] {});
  Click(&Steps, g_pRecordModule->GetChangeTabButton());
  Campaign::Append(&Steps, ClickAndConfirm(pItem));
  Run(std::move(Steps), "what was bought saved and loaded back");
}

bool ErrandHand::LoadTheBackup(const std::string& strKind) {
  XC_Button* pBackup = g_pRecordModule->GetBackupButton();
  if (!pBackup->IsEnable() || !m_Retried.insert(std::hash<std::string>{}(BackupFile(*m_pWalk->GetFolder()))).second)
    return false;
  Run(ClickAndConfirm(pBackup), strKind);
  return true;
}

bool ErrandHand::OnTheRecordScreen(bool* pbPending, std::function<void()> Then, const std::string& strKind) {
  if (!*pbPending) return false;
  if (RecordScreenOnTop()) {
    if (g_pRecordModule->GetMode() != XD_RecordSave && g_pRecordModule->GetMode() != XD_RecordLoad) return false;
    *pbPending = false;
    Then();
    return true;
  }
  Campaign::Game* pGame = m_pWalk->GetGame();
  if (!RecordScreenOpener(pGame)) return false;
  *pbPending = false;
  Campaign::Leg Steps;
  // Looked up as it is pointed at: the screen in front may have gone by then, and the errand with it.
  m_pWalk->Then(
      &Steps, "the save/load screen's button pointed at", [] { return true; },
      [pGame] {
        XC_Button* pOpener = RecordScreenOpener(pGame);
        if (!pOpener) {
          pGame->Steps.resize(pGame->nStep);
          return;
        }
        const WidgetTest::Point At = WidgetTest::CentreOf(pOpener);
        pGame->PointAt(At.fX, At.fY);
      });
  m_pWalk->Then(&Steps, "the save/load screen's button", m_pWalk->FramesLater(2),
                [pGame] { pGame->Click(WindowTestSupport::kLeftButton); });
  m_pWalk->Then(&Steps, "the save/load screen", RecordScreenOnTop, std::move(Then));
  Run(std::move(Steps), strKind);
  return true;
}

Campaign::Leg ErrandHand::ClickAndConfirm(XC_Button* pButton) {
  Campaign::Game* pGame = m_pWalk->GetGame();
  Campaign::Leg Steps;
  Click(&Steps, pButton);
  m_pWalk->Then(&Steps, "its question answered yes", Campaign::Asks, [pGame] { pGame->AnswerYes(); });
  return Steps;
}

// The save/load screen lasts as long as the game, and its buttons with it.
void ErrandHand::Click(Campaign::Leg* pSteps, XC_Button* pButton) {
  Campaign::Game* pGame = m_pWalk->GetGame();
  m_pWalk->Then(pSteps, "a button of the save/load screen pointed at", [] { return true; }, [pGame, pButton] {
    const WidgetTest::Point At = WidgetTest::CentreOf(pButton);
    pGame->PointAt(At.fX, At.fY);
  });
  m_pWalk->Then(pSteps, "the button", m_pWalk->FramesLater(2),
                [pGame] { pGame->Click(WindowTestSupport::kLeftButton); });
}

void ErrandHand::Run(Campaign::Leg Steps, const std::string& strKind) {
  ++m_Choices[strKind];
  Campaign::Game* pGame = m_pWalk->GetGame();
  // Input the erratic hand sent this frame is read in the next: the errand waits for it, and is
  // dropped when it changed the screen in front (a right click closing it under the errand's click)
  // or is taking the game elsewhere (a click that leaves the town, whose change of procedure comes
  // between frames).  A step left waiting for a screen gone would hold both hands for its patience,
  // most of the time a screen may stay on top while the player presses everything.
  const int nFrame = pGame->nFrames, nStackChanges = pGame->nStackChanges;
  Steps.insert(Steps.begin(), {"the last input read", [pGame, nFrame] { return pGame->nFrames > nFrame; },
                               [this, pGame, nStackChanges, strKind] {
                                 if (pGame->nStackChanges == nStackChanges && !LeavingTheScreen()) return;
                                 ++m_Choices[strKind + " dropped"];
                                 pGame->Steps.resize(pGame->nStep);
                               }});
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
