// The campaign's test: the game and its folder, a walk over them, and the run.
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "tests/Code/Campaign/CampaignWalk.h"

namespace Campaign {

// The game's random numbers from one seed, for as long as it lives.
class SeedSetting {
public:
  static constexpr const char* kSeed = "20261213";
  SeedSetting() { setenv("GAME_RANDOM_SEED", kSeed, 1); }
  ~SeedSetting() { unsetenv("GAME_RANDOM_SEED"); }
};

class Test : public SampleGame::Test {
protected:
  // The walk may meet any screen.
  Test() { m_Folder.UseSampleFonts(); }
  void Add(Leg More) { m_pGame->Steps.insert(m_pGame->Steps.end(), More.begin(), More.end()); }
  // Runs the steps; the game closes once they are done.  A failure names the step it stopped at.
  void Run(int nMaxFrames = 20000) {
    m_pGame->nMaxFrames = nMaxFrames;
    m_pGame->OnFrame = [this] {
      if (m_pGame->nFrames == 1) g_pErrorReport->SetShowOnce(FALSE);
      if (m_EachFrame) m_EachFrame();
      if (m_pGame->nStep == m_pGame->Steps.size()) m_pGame->Close();
    };
    ASSERT_EQ(m_pGame->Create(nullptr), S_OK);
    EXPECT_EQ(m_pGame->Run(), 0);
    EXPECT_STREQ(m_pGame->StepName(), "done") << m_Folder.ErrorLog();
    g_pErrorReport->SetShowOnce(TRUE);
    EXPECT_EQ(Reports(), "") << "what a player did left reports in the error log";
  }
  // The error log without the version lines every start writes.
  std::string Reports() const {
    std::string strLog = m_Folder.ErrorLog();
    const size_t nVersion = strLog.find("Version ");
    const size_t nEngine = nVersion == std::string::npos ? nVersion : strLog.find("Engine ", nVersion);
    const size_t nEnd = nEngine == std::string::npos ? nEngine : strLog.find("\r\n", nEngine);
    if (nEnd != std::string::npos) strLog.erase(nVersion, nEnd + 2 - nVersion);
    return strLog;
  }

  // A new game program on the same folder, as a player starts it again.
  void Restart() {
    m_pGame.reset();
    m_pGame = std::make_unique<Game>();
    m_Walk = Walk(m_pGame.get(), &m_Folder);
  }

  // Every walk plays under one seed: its tactics meet the same battles on every run, where other
  // draws at the harder levels would lose some.
  const SeedSetting m_Seed;
  // Runs after every frame of the walk, when set.
  std::function<void()> m_EachFrame;
  SampleGame::Folder m_Folder;
  std::unique_ptr<Game> m_pGame = std::make_unique<Game>();
  Walk m_Walk{m_pGame.get(), &m_Folder};
};

}  // namespace Campaign
