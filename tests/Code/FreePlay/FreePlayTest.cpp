// The real game on a copy of the sample played by a seeded random player (FreePlayer) for a number
// of frames per seed, under a frame watchdog, with the invariants checked as it plays, every saved
// slot checked against what the player saw and every page of the save/load screen against its
// slots' files (SlotCheck), every save and load checked to go to the record the player chose
// (RecordChoice) and every load compared with what that record kept, the backup offered while the
// game holds one, the play time against the game time of every frame (PlayTime), every battle's end
// against its win condition (BattleOutcome) and every HP number against the HP its unit lost or
// gained (HpNumbers), the error log read before each restart and after the run, and the memory and
// counts compared between its visits to the world map.  A load of a slot or the backup that cannot
// be compared fails its seed.  The run's last line counts what the seeds reached; CI's run must
// reach what its seeds were chosen for.
//
// CI plays a few seeds briefly.  For a long run before a landing that touches the game's flow:
//   FREE_PLAY_SEEDS=20 FREE_PLAY_FRAMES=30000 ./test_Code_FreePlay
// FREE_PLAY_SEEDS is a count (seeds 1 to n) or a list ("7,19,23"); FREE_PLAY_FRAME_SECONDS sets how
// long one frame may take before the run is taken for hung.  FREE_PLAY_DIGEST=dir writes what
// each seed did, a line a frame, to dir/seed-N.txt: two runs that should agree are diffed for the
// frame where they part.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "Code/Battle/XC_BattleProcedure.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/Ui/Shop/XC_ConsulateFrame.h"
#include "Code/Ui/Shop/XC_ConsulateUI.h"
#include "Code/XC_GameController.h"
#include "GameProgram/Common/AddressSanitizer.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_InputOfKeyboard.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/Module/XC_ModuleManager.h"
#include "tests/Code/Campaign/CampaignTest.h"
#include "tests/Code/Campaign/Footprint.h"
#include "tests/Code/FreePlay/BattleDigest.h"
#include "tests/Code/FreePlay/BattleOutcome.h"
#include "tests/Code/FreePlay/FrameWatchdog.h"
#include "tests/Code/FreePlay/FreePlayer.h"
#include "tests/Code/FreePlay/HeapReuse.h"
#include "tests/Code/FreePlay/HpNumbers.h"
#include "tests/Code/FreePlay/Invariants.h"
#include "tests/Code/FreePlay/PlayTime.h"
#include "tests/Code/FreePlay/PurchaseWatch.h"
#include "tests/Code/FreePlay/RecordChoice.h"
#include "tests/Code/FreePlay/SlotCheck.h"

namespace {

namespace fs = std::filesystem;

// CI's seeds, one for each way in (the title, the map, the town, the consulate, and the consulate
// again), and frames per seed: about a minute in all, and as long under the sanitizers, which play
// a tenth as fast.  The seeds were chosen for what their run reaches (MissedGoals), each goal by
// more than one seed: 132, 73, 202 and 27 lose a battle; 132, 73, 27 and 191 complete a game, and
// 73, 27 and 191 load the cleared game back; 73, 202, 27 and 191 load back a save made after a
// purchase; 132, 202, 27 and 191 load the backup a slot's load brought; 132, 202 and 191 load a
// slot the newest mark was not on; 132, 73, 202 and 191 load back a save made in a battle; 132, 73,
// 202 and 27 load the backup a battle took after another's; every seed compares loads and reads
// saved slots on the save/load screen, and within the sanitized run's frames 132, 202 and 191 do.
// A change to the game or the player that takes a goal from them fails the run, and new seeds are
// chosen with FREE_PLAY_SEEDS (a count of seeds to survey, each seed's line saying what it
// reached).
constexpr uint32_t kSeeds[] = {132, 73, 202, 27, 191};
// A frame (a battle's loading among them) that takes longer than kFrameSeconds is a hang.
#if XD_ADDRESS_SANITIZED
constexpr int kFrames = 5000;
constexpr double kFrameSeconds = 120.0;
#else
constexpr int kFrames = 50000;
constexpr double kFrameSeconds = 30.0;
#endif
// A start reaches its place in a few hundred frames.
constexpr int kLongestStart = 1000;
// Every this many frames the invariants are checked.
constexpr int kCheckEvery = 200;
// What the counts may move by between two visits to the map: caches hold what was last seen.
constexpr int kLuaSlackKilobytes = 256;
constexpr size_t kTextSlabSlack = 16;
constexpr size_t kHeapSlackBytes = 64u << 20;

std::vector<uint32_t> SeedsToPlay() {
  const char* szSeeds = getenv("FREE_PLAY_SEEDS");
  if (!szSeeds || !*szSeeds) return {std::begin(kSeeds), std::end(kSeeds)};
  std::vector<uint32_t> Seeds;
  const std::string strSeeds = szSeeds;
  if (strSeeds.find(',') == std::string::npos) {
    for (uint32_t n = 1; n <= std::stoul(strSeeds); ++n) Seeds.push_back(n);
    return Seeds;
  }
  std::istringstream In(strSeeds);
  for (std::string strSeed; std::getline(In, strSeed, ',');)
    Seeds.push_back(static_cast<uint32_t>(std::stoul(strSeed)));
  return Seeds;
}

double Setting(const char* szName, double fDefault) {
  const char* szValue = getenv(szName);
  return szValue && *szValue ? std::stod(szValue) : fDefault;
}

// What a run reached, for the report.  Missions cleared count each clear, and apart the missions
// cleared at least once (a load may bring a cleared mission back).
struct XS_Reached {
  int nFrames = 0, nStarts = 0, nBattles = 0, nWon = 0, nLost = 0, nTowns = 0, nConsulates = 0, nCompleted = 0,
      nSaves = 0, nLoads = 0, nCompared = 0, nClearedLoads = 0, nBoughtLoads = 0, nRetries = 0, nSlotsRead = 0,
      nMissions = 0, nCleared = 0, nDistinct = 0, nOlderLoads = 0, nBattleLoads = 0, nLaterBackups = 0;
  // In two pieces: the formatter keeps short texts only.
  std::string Text() const {
    return std::string(Com_FormatString("%d frames, %d starts, %d battles (%d won, %d lost), %d towns, %d consulate "
                                        "menus, %d missions taken, %d cleared (%d distinct), %d games completed, ",
                                        nFrames, nStarts, nBattles, nWon, nLost, nTowns, nConsulates, nMissions,
                                        nCleared, nDistinct, nCompleted)) +
           Com_FormatString(
               "%d saves, %d loads (%d compared: %d of a cleared game, %d of a save after a purchase, %d "
               "of the backup a slot's load brought, ",
               nSaves, nLoads, nCompared, nClearedLoads, nBoughtLoads, nRetries) +
           Com_FormatString(
               "%d of a slot the newest mark was not on, %d of a save made in a battle, %d of the "
               "backup a battle took after another's), %d saved slots read on the save/load screen",
               nOlderLoads, nBattleLoads, nLaterBackups, nSlotsRead);
  }
  void Add(const XS_Reached& More) {
    nFrames += More.nFrames, nStarts += More.nStarts, nBattles += More.nBattles, nWon += More.nWon;
    nLost += More.nLost, nTowns += More.nTowns, nConsulates += More.nConsulates, nCompleted += More.nCompleted;
    nSaves += More.nSaves, nLoads += More.nLoads, nCompared += More.nCompared, nMissions += More.nMissions;
    nCleared += More.nCleared, nDistinct += More.nDistinct, nClearedLoads += More.nClearedLoads;
    nBoughtLoads += More.nBoughtLoads, nRetries += More.nRetries, nSlotsRead += More.nSlotsRead;
    nOlderLoads += More.nOlderLoads, nBattleLoads += More.nBattleLoads, nLaterBackups += More.nLaterBackups;
  }
};

// What CI's run must reach, each goal by more than one seed, so that a change which takes a goal
// from one seed still leaves it reached: a load compared, saved slots read on the save/load screen,
// a battle lost, a game completed, and every load that only the load check can catch a fault in: a
// cleared game loaded back, a save made after a purchase loaded back, the backup a slot's load
// brought loaded, a slot the newest mark was not on loaded (a load that opens the newest slot), a
// save made in a battle loaded back, and the backup a battle took after another's loaded (a backup
// that keeps the first battle's).  The sanitized run, a tenth as long, must compare loads and read
// slots.  What it missed, one line a goal.
constexpr int kSeedsPerGoal = 2;
std::vector<std::string> MissedGoals(const std::vector<XS_Reached>& Seeds) {
  struct XS_Goal {
    const char* szWhat;
    int XS_Reached::*pCount;
    bool bSanitized;
  };
  constexpr XS_Goal kGoals[] = {
      {"compared a load with what was kept", &XS_Reached::nCompared, true},
      {"read a saved slot on the save/load screen", &XS_Reached::nSlotsRead, true},
      {"lost a battle", &XS_Reached::nLost, false},
      {"completed a game", &XS_Reached::nCompleted, false},
      {"loaded a cleared game", &XS_Reached::nClearedLoads, false},
      {"loaded back a save made after a purchase", &XS_Reached::nBoughtLoads, false},
      {"loaded the backup a slot's load brought", &XS_Reached::nRetries, false},
      {"loaded a slot the newest mark was not on", &XS_Reached::nOlderLoads, false},
      {"loaded back a save made in a battle", &XS_Reached::nBattleLoads, false},
      {"loaded the backup a battle took after another's", &XS_Reached::nLaterBackups, false},
  };
  constexpr bool bSanitized = XD_ADDRESS_SANITIZED != 0;
  std::vector<std::string> Missed;
  for (const XS_Goal& Goal : kGoals) {
    if (bSanitized && !Goal.bSanitized) continue;
    const auto nSeeds =
        std::count_if(Seeds.begin(), Seeds.end(), [&Goal](const XS_Reached& Seed) { return Seed.*Goal.pCount > 0; });
    if (nSeeds < kSeedsPerGoal)
      Missed.push_back(
          Com_FormatString("%d of the seeds %s, fewer than %d", static_cast<int>(nSeeds), Goal.szWhat, kSeedsPerGoal));
  }
  return Missed;
}

// What every seed of the run reached: its last line; CI's own run must reach its goals.
class RunTotals : public testing::Environment {
public:
  static XS_Reached s_Total;
  // What each seed counted reached, in the order played.
  static std::vector<XS_Reached> s_Seeds;
  static std::set<uint32_t> s_Played;
  void TearDown() override {
    if (s_Seeds.empty()) return;
    std::printf(
        "free play, %d seeds: battles won %d, lost %d; games completed %d; cleared games loaded %d; missions "
        "cleared %d (%d distinct); loads compared %d of %d (saves after a purchase %d, backups a slot's load "
        "brought %d, slots the newest mark was not on %d, saves made in a battle %d, backups a battle took after "
        "another's %d); saved slots read on the save/load screen %d\n  (%s)\n",
        static_cast<int>(s_Seeds.size()), s_Total.nWon, s_Total.nLost, s_Total.nCompleted, s_Total.nClearedLoads,
        s_Total.nCleared, s_Total.nDistinct, s_Total.nCompared, s_Total.nLoads, s_Total.nBoughtLoads, s_Total.nRetries,
        s_Total.nOlderLoads, s_Total.nBattleLoads, s_Total.nLaterBackups, s_Total.nSlotsRead, s_Total.Text().c_str());
    if (!CIsRun()) return;
    for (const std::string& strMissed : MissedGoals(s_Seeds)) ADD_FAILURE() << "CI's seeds: " << strMissed;
  }

private:
  // CI's seeds played, every one of them, for their frames.
  static bool CIsRun() {
    const char* szSeeds = getenv("FREE_PLAY_SEEDS");
    const char* szFrames = getenv("FREE_PLAY_FRAMES");
    return (!szSeeds || !*szSeeds) && (!szFrames || !*szFrames) &&
           std::all_of(std::begin(kSeeds), std::end(kSeeds), [](uint32_t nSeed) { return s_Played.count(nSeed) > 0; });
  }
};
XS_Reached RunTotals::s_Total;
std::vector<XS_Reached> RunTotals::s_Seeds;
std::set<uint32_t> RunTotals::s_Played;
const testing::Environment* const g_pTotals = testing::AddGlobalTestEnvironment(new RunTotals);

// Input a screen could still read: a press, release or double click of a button, a turn of the
// wheel, or a key's change.
bool InputEventsLeft() {
  const XC_MouseState* pMouse = g_pGame ? g_pGame->GetMouseStateObj() : nullptr;
  const XC_InputOfKeyboard* pKeys = g_pGame ? g_pGame->GetInputOfKeyboardObj() : nullptr;
  if (!pMouse || !pKeys) return false;
  return pMouse->IsLButtonPressed() || pMouse->IsLButtonReleased() || pMouse->IsLButtonDblClk() ||
         pMouse->IsRButtonPressed() || pMouse->IsRButtonReleased() || pMouse->IsRButtonDblClk() ||
         pMouse->IsMButtonPressed() || pMouse->IsMButtonReleased() || pMouse->IsMButtonDblClk() ||
         pMouse->GetWheelDelta() != 0.0f || pKeys->IsAnyKeyChanged();
}

// The game as the player plays it: a load names its record as it lands, a new procedure is told
// as it is made (both before their first frame, which may run entry events), a change of the stack
// of screens is told, and a change of the top screen that leaves the frame's input to be read again
// is a fault.  A game is completed when the play asks for the game's end; a cleared game's load
// enters that procedure too, as its record's own, and completes nothing.
class PlayedGame : public Campaign::Game {
public:
  std::function<void(const std::string& strRecord)> OnLoaded;
  std::function<void()> OnNewProcedure;
  std::function<void()> OnStackChanged;
  std::function<void(const std::string& strFault)> OnFault;
  int nCompleted = 0;

  LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    // A screen that becomes top must not read the input that made it top.
    if (uMsg == XM_MODULE_STACK_CHANGED && InputEventsLeft() && OnFault)
      OnFault("the top screen changed with the frame's input left to read: a click is read by two screens");
    if (uMsg == XM_CHANGE_PROCEDURE && static_cast<LONG>(wParam) == GP_GameComplete) ++nCompleted;
    const LRESULT lResult = Campaign::Game::MsgProc(hWnd, uMsg, wParam, lParam);
    if (uMsg == XM_LOAD_RECORD && OnLoaded) OnLoaded(GetRecordName());
    if ((uMsg == XM_CHANGE_PROCEDURE || uMsg == XM_LOAD_RECORD) && OnNewProcedure) OnNewProcedure();
    if (uMsg == XM_MODULE_STACK_CHANGED && OnStackChanged) OnStackChanged();
    return lResult;
  }
};

class FreePlayTest : public Campaign::Test, public testing::WithParamInterface<uint32_t> {
protected:
  FreePlayTest() { setenv("GAME_RANDOM_SEED", std::to_string(GetParam()).c_str(), 1); }

  // The game played from its start until the frames are spent; a game the player closed (the
  // title's exit) is started again on the same folder.
  void Play(int nFrames) {
    const uint32_t nSeed = GetParam();
    FreePlay::FrameWatchdog Watchdog(nSeed, Setting("FREE_PLAY_FRAME_SECONDS", kFrameSeconds));
    FreePlay::Invariants Checks;
    std::mt19937 Seeds(nSeed);
    while (m_Reached.nFrames < nFrames && !m_bFailed) {
      FreePlay::PlayTime Clock;
      FreePlay::HpNumbers Numbers;
      // One game at a time: the one going away lets go of the error log, whichever game opened it.
      m_pGame.reset();
      m_pGame = std::make_unique<PlayedGame>();
      auto* pPlayed = static_cast<PlayedGame*>(m_pGame.get());
      m_Walk = Campaign::Walk(m_pGame.get(), &m_Folder);
      FreePlay::FreePlayer Player(&m_Walk, Seeds());
      const int nFramesBefore = m_Reached.nFrames;
      m_nMission = kNoneKnown;
      m_Choice = FreePlay::RecordChoice();
      m_bRecordScreenOpen = false;
      m_bBoughtSinceLoad = false;
      // The start's own steps, set once the start is added; steps the player's hands add come after.
      size_t nStartSteps = 0;
      pPlayed->nMaxFrames = nFrames - nFramesBefore;
      // A load is compared as it lands, before its procedure's first frame runs the entry events
      // (a town counts a visit); a battle's backup is kept at the same point of its making.
      pPlayed->OnLoaded = [this, &Checks, &Clock, &Numbers, &Player, pPlayed](const std::string& strRecord) {
        ++m_Reached.nLoads;
        Clock.Loaded();
        Numbers.Forget();
        const int nChosen = m_Choice.TakeLoad();
        std::vector<std::string> Faults;
        Checks.Loaded(strRecord, nChosen, m_Choice.NewestMarked(), pPlayed->strLoaded, BattleBegunAnew(), &Faults);
        Fail(Faults);
        FollowLoadsBackup(&Checks);
        m_Purchases.Forget();
        m_bBoughtSinceLoad = false;
        Player.Loaded(nChosen >= 0);
        // The record's own mission: no mission is taken or cleared by a load, and the one current in
        // the record was taken before it was kept (a backup of the first battle has the first
        // mission current, whoever took it).
        m_nMission = g_pDataMain ? g_pDataMain->nCurMissionID : kNoneKnown;
        if (m_nMission >= 0) m_Taken.insert(m_nMission);
      };
      pPlayed->OnNewProcedure = [this, &Checks] {
        FollowBackup(&Checks);
        // The title's new game and the game's end start a game without what was bought or backed up.
        const LONG nProcedure = m_pGame->GetCurProcedureID();
        if (nProcedure != GP_Begin && nProcedure != GP_GameComplete) return;
        Checks.BackupLetGo();
        m_bBoughtSinceLoad = false;
      };
      pPlayed->OnStackChanged = [this] { m_Slots.StackChanged(); };
      pPlayed->OnFault = [this](const std::string& strFault) { Fail({strFault}); };
      pPlayed->OnFrame = [&, pPlayed, nFramesBefore] {
        const int nFrame = nFramesBefore + pPlayed->nFrames;
        Watchdog.Beat(nFrame);
        if (pPlayed->nFrames == 1) g_pErrorReport->SetShowOnce(FALSE);
        m_nFrame = nFrame;
        Checks.Watch(nFrame, pPlayed->nStackChanges);
        Fail(Clock.Frame(nFrame, pPlayed->fStep));
        Fail(Numbers.Frame());
        m_Choice.Watch();
        Follow(&Checks, pPlayed->nStep >= nStartSteps);
        FollowRecordScreen(&Checks);
        if (nFrame % kCheckEvery == 0) {
          std::vector<std::string> Faults = Checks.Check(nFrame);
          Checks.ReadErrorLog(m_Folder.ErrorLog(), &Faults);
          Fail(Faults);
          TakeFootprintOnTheMap();
        }
        if (m_bFailed) pPlayed->Close();
        if (pPlayed->nStep < pPlayed->Steps.size()) return;
        Player.Play();
        if (m_bTrace) Trace(nFrame);
        // What the player did and saw this frame, and in battle where the camera and the units
        // stand to the last bit: a seed that replays the same writes the same.
        m_strDigest.append(Com_FormatString("%d %d %.0f %.0f %d", nFrame, static_cast<int>(m_pGame->GetCurProcedureID()),
                                            g_pGame->GetMouseStateObj()->GetX(), g_pGame->GetMouseStateObj()->GetY(),
                                            g_pDataMain ? static_cast<int>(g_pDataMain->nMoney) : -1));
        m_strDigest.append(FreePlay::BattleDigest() + "\n");
      };
      // A start begins where the seed says: a new game from the title into its first battle, the
      // world map past the first battle, the town, or its consulate; again so after the player
      // closed the game.
      Add(StartOf(nSeed));
      nStartSteps = pPlayed->Steps.size();
      ++m_Reached.nStarts;
      ASSERT_EQ(m_pGame->Create(nullptr), S_OK);
      ASSERT_EQ(m_pGame->IsFullScreen(), m_bFullScreen);
      EXPECT_EQ(m_pGame->Run(), 0);
      // A start that never reached its place left the seed unplayed, unless the run's last frames
      // came before it could.
      const bool bCutByTheEnd = pPlayed->nFrames >= pPlayed->nMaxFrames && pPlayed->nMaxFrames < kLongestStart;
      if (pPlayed->nStep < nStartSteps && !m_bFailed && !bCutByTheEnd)
        Fail({std::string("the start stopped at its step \"") + pPlayed->StepName() + "\""});
      Player.LetGo();
      for (const auto& [strKind, nCount] : Player.Inputs()) m_Inputs[strKind] += nCount;
      for (const auto& [strKind, nCount] : Player.Choices()) m_Choices[strKind] += nCount;
      m_Reached.nFrames = nFramesBefore + pPlayed->nFrames;
      m_Reached.nCompleted += pPlayed->nCompleted;
      Count(pPlayed->Asked);
      const bool bClosedAtOnce = pPlayed->nFrames < 2;
      // The game gone, its log is whole, what it wrote as it shut down among it; the next start
      // writes its log anew.
      m_pGame.reset();
      g_pErrorReport->SetShowOnce(TRUE);
      std::vector<std::string> Faults;
      Checks.ReadErrorLog(m_Folder.ErrorLog(), &Faults);
      Checks.LogRestarted();
      Fail(Faults);
      // A player who closes the game at once every time would never get far: let the run end.
      if (bClosedAtOnce) break;
    }
    WriteDigest();
    m_Reached.nCompared = Checks.Compared();
    m_Reached.nClearedLoads = Checks.ClearedLoads();
    m_Reached.nBoughtLoads = Checks.BoughtLoads();
    m_Reached.nRetries = Checks.Retries();
    m_Reached.nOlderLoads = Checks.OlderLoads();
    m_Reached.nBattleLoads = Checks.BattleLoads();
    m_Reached.nLaterBackups = Checks.LaterBackupLoads();
    m_Reached.nSlotsRead = m_Slots.SlotsRead();
    m_Reached.nDistinct = static_cast<int>(m_ClearedMissions.size());
    std::printf("seed %u: %s\n", nSeed, m_Reached.Text().c_str());
    for (const auto& [strKind, nCount] : m_Inputs) std::printf("  %s: %d\n", strKind.c_str(), nCount);
    for (const auto& [strKind, nCount] : m_Choices) std::printf("  hand, %s: %d\n", strKind.c_str(), nCount);
    if (m_bCounted) {
      RunTotals::s_Total.Add(m_Reached);
      RunTotals::s_Seeds.push_back(m_Reached);
      RunTotals::s_Played.insert(nSeed);
    }
    ExpectFlat();
  }

private:
  // The map's, the town's and the consulate's ways in win the first battle at once, the battle
  // made as the game makes it: the game holds its backup, as it would after the battle.
  Campaign::Leg StartOf(uint32_t nSeed) {
    switch (nSeed % 4) {
      case 1:
        return Campaign::ShortcutToMap(&m_Walk, Campaign::HarbourBattle::Made);
      case 2:
        return Campaign::ShortcutToTown(&m_Walk, Campaign::HarbourBattle::Made);
      case 3: {
        // The town's consulate entered by the site's own script function.
        Campaign::Leg Steps = Campaign::ShortcutToTown(&m_Walk, Campaign::HarbourBattle::Made);
        m_Walk.Then(&Steps, "into the consulate", m_Walk.FramesLater(3), [] {
          g_pGameController->AddScriptStringToStack("ConsulateProcedure(1, \"Consulate\\\\Exit.txt\")");
        });
        return Steps;
      }
      default: {
        // A new game at a level of the seed's, its harbour scene gone through and its first battle
        // left to the player.
        Campaign::Leg Steps = Campaign::NewGameLeg(&m_Walk, static_cast<int>(nSeed / 4 % 3));
        Campaign::Append(&Steps, Campaign::HarbourScene(&m_Walk));
        return Steps;
      }
    }
  }

  void Fail(const std::vector<std::string>& Faults) {
    for (const std::string& strFault : Faults) {
      ADD_FAILURE() << "seed " << GetParam() << ", frame " << m_nFrame << ": " << strFault;
      m_bFailed = true;
    }
  }

  // What changed this frame: a battle won or lost (its units still on the field), a mission taken
  // or cleared, something bought, a slot saved, a backup taken.
  void Follow(FreePlay::Invariants* pChecks, bool bPlayerHolds) {
    const XC_BattleProcedure* pBattle = m_pGame->Procedure<XC_BattleProcedure>();
    const bool bBattleEnded = pBattle && pBattle->GetState() == XC_BattleProcedure::BS_BattleEnd;
    if (bBattleEnded && !m_bBattleEnded) {
      ++(pBattle->IsVictory() ? m_Reached.nWon : m_Reached.nLost);
      Fail(FreePlay::BattleOutcomeFaults(pBattle->IsVictory()));
    }
    m_bBattleEnded = bBattleEnded;
    const bool bConsulate =
        g_pConsulateUI && g_pConsulateUI->GetConsulateFrame() && g_pConsulateUI->GetConsulateFrame()->IsTopModule();
    if (bConsulate && !m_bInConsulate) ++m_Reached.nConsulates;
    m_bInConsulate = bConsulate;
    if (m_Purchases.Bought()) m_bBoughtSinceLoad = true;
    FollowMission(bPlayerHolds);
    FollowSaves(pChecks);
  }

  // The save/load screen as it opens offers the backup the game holds, and every page it shows
  // draws its slots as their files hold them.
  void FollowRecordScreen(FreePlay::Invariants* pChecks) {
    const bool bOpen = g_pRecordModule && g_pRecordModule->IsInStack();
    if (bOpen && !m_bRecordScreenOpen && g_pRecordModule->GetMode() != XD_RecordSaveOnly) {
      std::vector<std::string> Faults;
      pChecks->BackupOffered(g_pRecordModule->GetBackupButton()->IsEnable(), &Faults);
      Fail(Faults);
    }
    m_bRecordScreenOpen = bOpen;
    Fail(m_Slots.Look());
  }

  // The missions the player took and cleared.  The game makes a mission current as it is taken and
  // lets it go only at its finish, its reward given; a load brings the record's own (OnLoaded), and
  // so does the title's new game.  So within one game, between loads, a mission number that goes
  // to none is a clear.  What a start did on its way in (a shortcut's scripted clear) is not the
  // player's: a mission current when the player takes the game counts as taken.
  void FollowMission(bool bPlayerHolds) {
    const LONG nProcedure = m_pGame->GetCurProcedureID();
    const bool bInGame = bPlayerHolds && nProcedure != GP_Logo && nProcedure != GP_Begin;
    const LONG nMission = g_pDataMain && bInGame ? g_pDataMain->nCurMissionID : kNoneKnown;
    if (nMission >= 0 && nMission != m_nMission) {
      ++m_Reached.nMissions;
      m_Taken.insert(nMission);
    }
    if (nMission == -1 && m_nMission >= 0) {
      ++m_Reached.nCleared;
      m_ClearedMissions.insert(m_nMission);
      if (!m_Taken.count(m_nMission))
        Fail({"mission " + std::to_string(m_nMission) + " is counted cleared, but the player never took it"});
    }
    m_nMission = nMission;
  }

  // The backup a battle took as it was made, if it took one: the game as the battle found it.
  void FollowBackup(FreePlay::Invariants* pChecks) {
    if (!m_pGame->Procedure<XC_BattleProcedure>()) return;
    const fs::file_time_type Written = WrittenAt("backup.wrap");
    if (Written == fs::file_time_type::min() || Written == m_BackupWritten) return;
    m_BackupWritten = Written;
    pChecks->BackedUp();
  }

  // A load writes the backup its record carries back to the file: no new backup, unless the load
  // lands on a battle's deployment, which starts the battle anew and takes its own.
  void FollowLoadsBackup(FreePlay::Invariants* pChecks) {
    if (BattleBegunAnew()) pChecks->BackedUp();
    m_BackupWritten = WrittenAt("backup.wrap");
  }

  // The procedure in front is a battle made from its start, at its deployment.
  bool BattleBegunAnew() const {
    const XC_BattleProcedure* pBattle = m_pGame->Procedure<XC_BattleProcedure>();
    return pBattle && m_pGame->GetCurProcedureID() == GP_Battle &&
           pBattle->GetState() == XC_BattleProcedure::BS_Deployment;
  }

  // A file of the game's save folder.  The game keeps the folder's own case: the sample's start
  // makes it "Save".
  std::string SavePath(const std::string& strFile) const {
    const std::string strPath = m_Folder / ("Save/" + strFile);
    return fs::exists(strPath) ? strPath : m_Folder / ("save/" + strFile);
  }

  // When the file of the game's save folder was last written; min() when there is none.
  fs::file_time_type WrittenAt(const std::string& strFile) const {
    std::error_code Error;
    const fs::file_time_type Written = fs::last_write_time(SavePath(strFile), Error);
    return Error ? fs::file_time_type::min() : Written;
  }

  // A save shows as a slot's record written anew; it must be the slot the player chose, and what
  // is kept for that slot is what its load must give.
  void FollowSaves(FreePlay::Invariants* pChecks) {
    if (!g_pRecordModule || !g_pRecordModule->IsInStack()) return;
    for (int nSlot = 0; nSlot < XC_RecordModule::XD_RecordCount; ++nSlot) {
      if (!WrittenAnew(nSlot)) continue;
      const int nChosen = m_Choice.TakeSave();
      if (nSlot != nChosen)
        Fail({Com_FormatString("a save wrote slot %d while the player chose slot %d", nSlot, nChosen)});
      ++m_Reached.nSaves;
      Fail(m_Slots.Saved(nSlot, SavePath(Com_FormatString("%02d/picture.bmp", nSlot))));
      if (m_pGame->GetCurProcedureID() == GP_GameComplete) {
        pChecks->Cleared(nChosen);
      } else {
        pChecks->Saved(nChosen, m_bBoughtSinceLoad);
      }
    }
  }

  // Whether the slot's record was written since last asked.  The sample has no saves: every record
  // there was written by this run.
  bool WrittenAnew(int nSlot) {
    const fs::file_time_type Written = WrittenAt(Com_FormatString("%02d/save.wrap", nSlot));
    if (Written == fs::file_time_type::min() || (m_Written.count(nSlot) && m_Written[nSlot] == Written)) return false;
    m_Written[nSlot] = Written;
    return true;
  }

  void Count(const std::vector<LONG>& Asked) {
    for (const LONG nID : Asked) {
      if (nID == GP_Battle || nID == GP_DialogueBattle) ++m_Reached.nBattles;
      if (nID == GP_City) ++m_Reached.nTowns;
    }
  }

  // On the world map with nothing over it, the game holds what it held the last time there.
  void TakeFootprintOnTheMap() {
    if (m_pGame->GetCurProcedureID() != GP_Map ||
        g_pGame->GetModuleManager()->GetTopModule() != m_pGame->GetProcedure())
      return;
    m_Footprints.push_back(Campaign::Footprint());
  }

  // The first visits against the last: a leak of something each visit shows over a run.
  void ExpectFlat() const {
    if (m_Footprints.size() < 6) return;
    const Campaign::XS_Footprint& First = m_Footprints[1];
    const Campaign::XS_Footprint& Last = m_Footprints.back();
    std::printf(
        "  the map, visit 2 and visit %zu: %u and %u modules, Lua %d and %d kB, %zu and %zu text slabs, heap %zu and "
        "%zu kB\n",
        m_Footprints.size(), static_cast<unsigned>(First.dwModules), static_cast<unsigned>(Last.dwModules),
        First.nLuaKilobytes, Last.nLuaKilobytes, First.nTextSlabs, Last.nTextSlabs, First.nHeapBytes / 1024,
        Last.nHeapBytes / 1024);
    EXPECT_EQ(Last.dwModules, First.dwModules);
    EXPECT_LE(Last.nLuaKilobytes, First.nLuaKilobytes + kLuaSlackKilobytes);
    EXPECT_LE(Last.nTextSlabs, First.nTextSlabs + kTextSlabSlack);
    EXPECT_LE(Last.nHeapBytes, First.nHeapBytes + kHeapSlackBytes);
  }

  void WriteDigest() const {
    const char* szFolder = getenv("FREE_PLAY_DIGEST");
    if (!szFolder || !*szFolder) return;
    std::ofstream(fs::path(szFolder) / ("seed-" + std::to_string(GetParam()) + ".txt"), std::ios::binary) << m_strDigest;
  }

  // FREE_PLAY_TRACE=1: the procedure and the top screen each time they change.
  void Trace(int nFrame) {
    if (m_pGame->nStackChanges == m_nTracedChanges) return;
    m_nTracedChanges = m_pGame->nStackChanges;
    XC_ModuleBase* pTop = g_pGame->GetModuleManager()->GetTopModule();
    std::printf("  frame %d: procedure %d, top %s\n", nFrame, static_cast<int>(m_pGame->GetCurProcedureID()),
                pTop ? typeid(*pTop).name() : "none");
  }

protected:
  // Each frame the player played, as frame, procedure, pointer and money.
  std::string m_strDigest;
  // Whether the run is counted with the seeds' in the last line.
  bool m_bCounted = true;
  // The last frame played.
  int m_nFrame = 0;
  // Whether the game plays full screen, the pointer held, or in a window.
  bool m_bFullScreen = false;

private:
  const bool m_bTrace = Setting("FREE_PLAY_TRACE", 0.0) != 0.0;
  int m_nTracedChanges = -1;
  XS_Reached m_Reached;
  bool m_bFailed = false;
  bool m_bBattleEnded = false;
  // The mission current at the last frame, -1 for none; kNoneKnown while the player holds no game.
  static constexpr LONG kNoneKnown = -2;
  LONG m_nMission = kNoneKnown;
  std::set<LONG> m_Taken;
  std::set<LONG> m_ClearedMissions;
  FreePlay::SlotCheck m_Slots;
  FreePlay::RecordChoice m_Choice;
  bool m_bRecordScreenOpen = false;
  // Something was bought since the last load, or since the game began.
  FreePlay::PurchaseWatch m_Purchases;
  bool m_bBoughtSinceLoad = false;
  bool m_bInConsulate = false;
  std::map<int, fs::file_time_type> m_Written;
  fs::file_time_type m_BackupWritten = fs::file_time_type::min();
  std::map<std::string, int> m_Inputs;
  std::map<std::string, int> m_Choices;
  std::vector<Campaign::XS_Footprint> m_Footprints;
};

TEST_P(FreePlayTest, ARandomPlayerMeetsNoHangNoCrashAndNoBrokenState) {
  Play(static_cast<int>(Setting("FREE_PLAY_FRAMES", kFrames)));
}

INSTANTIATE_TEST_SUITE_P(Seeds, FreePlayTest, testing::ValuesIn(SeedsToPlay()));

// One seed full screen, as the game starts unless told otherwise: the pointer held at the middle of
// the screen and the cursor moved by each move's distance from there (the other seeds play in a
// window).  A new game's seed: its way in passes the title's buttons, the harbour's choice and a
// battle's aiming on the held pointer.
class FullScreenPlayTest : public FreePlayTest {};

constexpr uint32_t kFullScreenSeed = 12;

TEST_P(FullScreenPlayTest, ARandomPlayerOnTheHeldPointerMeetsNoHangNoCrashAndNoBrokenState) {
  m_Folder.SetFullScreen(TRUE);
  m_bFullScreen = true;
  Play(static_cast<int>(Setting("FREE_PLAY_FRAMES", kFrames)) / 2);
}

INSTANTIATE_TEST_SUITE_P(HeldPointer, FullScreenPlayTest, testing::Values(kFullScreenSeed));


// A seed plays the same run whatever the program ran before it: nothing of an earlier game, a
// setting, a cache or the order of the heap, steers a later one.  The seed is played twice, the
// first time with freed memory reused at once and the second time with it never reused, and what
// it did frame by frame is compared.
class ReplayTest : public FreePlayTest {
protected:
  // Each seed's first run.
  static std::map<uint32_t, std::string> s_First;
};
std::map<uint32_t, std::string> ReplayTest::s_First;

// A seed that starts in the town and meets many screens, the map's keys and battles early, over as
// many frames as show a small map left where an earlier game put it, or a screen told from the
// next by its address.
constexpr uint32_t kReplaySeed = 22;
constexpr int kReplayFrames = 9500;
// The held pointer's seed through its first battle, where a figure's walk waits for its pictures:
// as many frames as the wait took, loaded by the order of their addresses, it parted at frame
// 1,275.
constexpr int kHeldPointerReplayFrames = 1400;

TEST_P(ReplayTest, TheSameSeedPlaysTheSameRunAgain) {
  m_bCounted = false;
  const bool bHeldPointer = GetParam() == kFullScreenSeed;
  m_Folder.SetFullScreen(bHeldPointer);
  m_bFullScreen = bHeldPointer;
  const bool bFirst = !s_First.count(GetParam());
  // The first run's new objects take gone ones' addresses wherever they can, the second's never.
  const FreePlay::HeapReuse Reuse(bFirst ? FreePlay::HeapReuse::HR_AtOnce : FreePlay::HeapReuse::HR_Never);
  Play(bHeldPointer ? kHeldPointerReplayFrames : kReplayFrames);
  if (bFirst) {
    s_First[GetParam()] = m_strDigest;
    return;
  }
  const std::string& strFirst = s_First[GetParam()];
  if (m_strDigest == strFirst) return;
  // The first line that differs, as frame, procedure, pointer and money, and in battle where the
  // camera and the units stand.
  const size_t nAt = static_cast<size_t>(
      std::mismatch(strFirst.begin(), strFirst.end(), m_strDigest.begin(), m_strDigest.end()).first - strFirst.begin());
  const size_t nLine = nAt == 0 ? 0 : strFirst.rfind('\n', nAt - 1) + 1;
  ADD_FAILURE() << "the second run of seed " << GetParam() << " parts from the first at\n  "
                << strFirst.substr(nLine, strFirst.find('\n', nLine) - nLine) << "\nagainst\n  "
                << m_strDigest.substr(nLine, m_strDigest.find('\n', nLine) - nLine);
}

INSTANTIATE_TEST_SUITE_P(Twice, ReplayTest, testing::Values(kReplaySeed, kReplaySeed, kFullScreenSeed, kFullScreenSeed));

}  // namespace
