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
  // The fonts hold every character of the texts the walk shows.
  Test() {
    m_Folder.WriteFontsOfAllTexts(
        // What the consulate, the record screen, the shops, the map, the panels, the favor
        // talk's question and the town's help lines write of their own.
        "存檔時間章節名稱關卡目前回合主角等級遊戲難度所持金錢玩按滑鼠右鍵離開讀介面任務進軍隊整備"
        "記錄取系統設定休息：領分秒是否要確接下委託人報酬說明紀繼續劇情洽入據點執行地圖轉換"
        "物品購買販賣離開商店＋＝志卸姓值害剩應繁選擇嗎的再考慮一下吧"
        "進行我方人員能力配點、裝備變更查看等功儲存或者舊本城"
        // The record screen's difficulty and play-through in the game's words.
        "輕鬆一般艱難地獄第輪");
  }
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
