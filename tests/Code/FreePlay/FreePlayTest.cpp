// The real game on a copy of the sample played by a seeded random player (FreePlayer) for a number
// of frames per seed, under a frame watchdog, with the invariants checked as it plays and the
// memory and counts compared between its visits to the world map.
//
// CI plays a few seeds briefly.  For a long run before a landing that touches the game's flow:
//   FREE_PLAY_SEEDS=20 FREE_PLAY_FRAMES=30000 ./test_Code_FreePlay
// FREE_PLAY_SEEDS is a count (seeds 1 to n) or a list ("7,19,23"); FREE_PLAY_FRAME_SECONDS sets how
// long one frame may take before the run is taken for hung.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
#include "GameProgram/Common/XC_ErrorReport.h"
#include "tests/Code/Campaign/CampaignTest.h"
#include "tests/Code/Campaign/Footprint.h"
#include "tests/Code/FreePlay/FrameWatchdog.h"
#include "tests/Code/FreePlay/FreePlayer.h"
#include "tests/Code/FreePlay/Invariants.h"

namespace {

namespace fs = std::filesystem;

// CI's seeds, one for each way in (the map, the town, the consulate, the title), and frames per
// seed: about a minute in all, and as long under the sanitizers, which play a tenth as fast.
constexpr uint32_t kSeeds[] = {1, 2, 3, 4};
// A frame (a battle's loading among them) that takes longer than kFrameSeconds is a hang.
#ifdef __SANITIZE_ADDRESS__
constexpr int kFrames = 5000;
constexpr double kFrameSeconds = 120.0;
#else
constexpr int kFrames = 50000;
constexpr double kFrameSeconds = 30.0;
#endif
// Every this many frames the invariants are checked.
constexpr int kCheckEvery = 200;
// The record module's question when it asks whether to load a slot.
constexpr int kAskedLoad = 2;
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

// What a run reached, for the report.
struct XS_Reached {
  int nFrames = 0, nStarts = 0, nBattles = 0, nWon = 0, nTowns = 0, nConsulates = 0, nCompleted = 0, nSaves = 0,
      nLoads = 0, nMissions = 0;
  std::string Text() const {
    return Com_FormatString(
        "%d frames, %d starts, %d battles (%d won), %d towns, %d consulate menus, %d completed, %d saves, "
        "%d loads, %d missions taken",
        nFrames, nStarts, nBattles, nWon, nTowns, nConsulates, nCompleted, nSaves, nLoads, nMissions);
  }
};

// The game as the player plays it: a load answered in the record screen is checked as it lands.
class PlayedGame : public Campaign::Game {
public:
  std::function<void(int nSlot)> OnLoaded;

  LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    const bool bSlotLoad = uMsg == XM_LOAD_RECORD && g_pRecordModule && g_pRecordModule->GetAskState() == kAskedLoad;
    const int nSlot = bSlotLoad ? g_pRecordModule->GetCurSel() : -1;
    const LRESULT lResult = Campaign::Game::MsgProc(hWnd, uMsg, wParam, lParam);
    if (uMsg == XM_LOAD_RECORD && OnLoaded) OnLoaded(nSlot);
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
      auto pGame = std::make_unique<PlayedGame>();
      FreePlay::FreePlayer Player(pGame.get(), Seeds());
      PlayedGame* pPlayed = pGame.get();
      m_pGame = std::move(pGame);
      m_Walk = Campaign::Walk(m_pGame.get(), &m_Folder);
      const int nFramesBefore = m_Reached.nFrames;
      pPlayed->nMaxFrames = nFrames - nFramesBefore;
      pPlayed->OnLoaded = [this, &Checks](int nSlot) {
        ++m_Reached.nLoads;
        std::vector<std::string> Faults;
        Checks.Loaded(nSlot, &Faults);
        Fail(Faults);
      };
      pPlayed->OnFrame = [&, pPlayed, nFramesBefore] {
        const int nFrame = nFramesBefore + pPlayed->nFrames;
        Watchdog.Beat(nFrame);
        if (pPlayed->nFrames == 1) g_pErrorReport->SetShowOnce(FALSE);
        m_nFrame = nFrame;
        if (pPlayed->nStep < pPlayed->Steps.size()) return;
        Player.Play();
        Checks.Watch(nFrame);
        if (m_bTrace) Trace(nFrame);
        Follow(&Checks);
        if (nFrame % kCheckEvery == 0) {
          Checks.SetErrorLog(m_Folder.ErrorLog());
          Fail(Checks.Check(nFrame));
          TakeFootprintOnTheMap();
        }
        if (m_bFailed) pPlayed->Close();
      };
      // A start begins where the seed says: the title, the world map past the first battle, the
      // town, or its consulate; again so after the player closed the game.
      Add(StartOf(nSeed));
      ++m_Reached.nStarts;
      ASSERT_EQ(m_pGame->Create(nullptr), S_OK);
      EXPECT_EQ(m_pGame->Run(), 0);
      Player.LetGo();
      for (const auto& [strKind, nCount] : Player.Inputs()) m_Inputs[strKind] += nCount;
      m_Reached.nFrames = nFramesBefore + pPlayed->nFrames;
      Count(pPlayed->Asked);
      g_pErrorReport->SetShowOnce(TRUE);
      // A player who closes the game at once every time would never get far: let the run end.
      if (pPlayed->nFrames < 2) break;
    }
    std::printf("seed %u: %s\n", nSeed, m_Reached.Text().c_str());
    for (const auto& [strKind, nCount] : m_Inputs) std::printf("  %s: %d\n", strKind.c_str(), nCount);
    ExpectFlat();
  }

private:
  Campaign::Leg StartOf(uint32_t nSeed) {
    switch (nSeed % 4) {
      case 1:
        return Campaign::ShortcutToMap(&m_Walk);
      case 2:
        return Campaign::ShortcutToTown(&m_Walk);
      case 3: {
        // The town's consulate entered by the site's own script function.
        Campaign::Leg Steps = Campaign::ShortcutToTown(&m_Walk);
        m_Walk.Then(&Steps, "into the consulate", m_Walk.FramesLater(3), [] {
          g_pGameController->AddScriptStringToStack("ConsulateProcedure(1, \"Consulate\\\\Exit.txt\")");
        });
        return Steps;
      }
      default:
        return {};
    }
  }

  void Fail(const std::vector<std::string>& Faults) {
    for (const std::string& strFault : Faults) {
      ADD_FAILURE() << "seed " << GetParam() << ", frame " << m_nFrame << ": " << strFault;
      m_bFailed = true;
    }
  }

  // What changed this frame: a battle won, a mission taken, a slot saved.
  void Follow(FreePlay::Invariants* pChecks) {
    if (const XC_BattleProcedure* pBattle = m_pGame->Procedure<XC_BattleProcedure>()) {
      if (pBattle->IsVictory() && pBattle != m_pWonBattle) {
        ++m_Reached.nWon;
        m_pWonBattle = pBattle;
      }
    } else {
      m_pWonBattle = nullptr;
    }
    const bool bConsulate =
        g_pConsulateUI && g_pConsulateUI->GetConsulateFrame() && g_pConsulateUI->GetConsulateFrame()->IsTopModule();
    if (bConsulate && !m_bInConsulate) ++m_Reached.nConsulates;
    m_bInConsulate = bConsulate;
    const LONG nMission = g_pDataMain ? g_pDataMain->nCurMissionID : 0;
    if (nMission != m_nMission && nMission > 1) ++m_Reached.nMissions;
    m_nMission = nMission;
    FollowSaves(pChecks);
  }

  // A save shows as its slot's record written anew.
  void FollowSaves(FreePlay::Invariants* pChecks) {
    if (!g_pRecordModule || !g_pRecordModule->IsInStack()) return;
    const int nSlot = g_pRecordModule->GetNewestIndex();
    if (nSlot < 0) return;
    // The game keeps the folder's own case: the sample's start makes it "Save".
    std::error_code Error;
    fs::file_time_type Written = fs::last_write_time(m_Folder / Com_FormatString("Save/%02d/save.wrap", nSlot), Error);
    if (Error) Written = fs::last_write_time(m_Folder / Com_FormatString("save/%02d/save.wrap", nSlot), Error);
    // The sample has no saves: every record there was written by this run.
    if (Error || (m_Written.count(nSlot) && m_Written[nSlot] == Written)) return;
    m_Written[nSlot] = Written;
    ++m_Reached.nSaves;
    if (m_pGame->GetCurProcedureID() == GP_GameComplete) {
      pChecks->Cleared(nSlot);
    } else {
      pChecks->Saved(nSlot);
    }
  }

  void Count(const std::vector<LONG>& Asked) {
    for (const LONG nID : Asked) {
      if (nID == GP_Battle || nID == GP_DialogueBattle) ++m_Reached.nBattles;
      if (nID == GP_City) ++m_Reached.nTowns;
      if (nID == GP_GameComplete) ++m_Reached.nCompleted;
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

  // FREE_PLAY_TRACE=1: the procedure and the top screen each time they change.
  void Trace(int nFrame) {
    XC_ModuleBase* pTop = g_pGame->GetModuleManager()->GetTopModule();
    const LONG nProcedure = m_pGame->GetCurProcedureID();
    if (pTop == m_pTraced && nProcedure == m_nTracedProcedure) return;
    std::printf("  frame %d: procedure %d, top %s\n", nFrame, static_cast<int>(nProcedure),
                pTop ? typeid(*pTop).name() : "none");
    m_pTraced = pTop;
    m_nTracedProcedure = nProcedure;
  }

  const bool m_bTrace = Setting("FREE_PLAY_TRACE", 0.0) != 0.0;
  XC_ModuleBase* m_pTraced = nullptr;
  LONG m_nTracedProcedure = -1;
  XS_Reached m_Reached;
  int m_nFrame = 0;
  bool m_bFailed = false;
  const XC_BattleProcedure* m_pWonBattle = nullptr;
  LONG m_nMission = 0;
  bool m_bInConsulate = false;
  std::map<int, fs::file_time_type> m_Written;
  std::map<std::string, int> m_Inputs;
  std::vector<Campaign::XS_Footprint> m_Footprints;
};

TEST_P(FreePlayTest, ARandomPlayerMeetsNoHangNoCrashAndNoBrokenState) {
  Play(static_cast<int>(Setting("FREE_PLAY_FRAMES", kFrames)));
}

INSTANTIATE_TEST_SUITE_P(Seeds, FreePlayTest, testing::ValuesIn(SeedsToPlay()));

}  // namespace
