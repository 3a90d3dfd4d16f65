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
  // The fonts hold every character of the texts the walk reads back.
  Test() {
    m_Folder.WriteFontsOf({"GameData/GameText.txt", "GameData/Dialogue/HarbourText.txt",
                           "GameData/Dialogue/DialoguePersonData.txt", "GameData/Dialogue/FarewellText.txt",
                           "GameData/Dialogue/MistwoodText.txt", "Data/NewGame00/city.csv",
                           "Data/NewGame00/map.csv", "Data/NewGame00/maindata.csv", "Data/NewGame00/shop.csv",
                           "Data/NewGame00/Square.csv", "Data/StaticData/mission.csv",
                           "Data/StaticData/thing/CookBook.csv", "Data/StaticData/thing/item.csv",
                           "Data/StaticData/thing/crystal.csv", "Data/StaticData/thing/emblem.csv",
                           "Data/StaticData00/staticperson.csv", "Data/StaticData00/skill.csv"},
                          // What the consulate, the record screen, the shops and the map write of their own.
                          "存檔時間章節名稱關卡目前回合主角等級遊戲難度所持金錢玩按滑鼠右鍵離開讀介面任務進軍隊整備"
                          "記錄取系統設定休息：領分秒是否要確接下委託人報酬說明紀繼續劇情洽入據點執行地圖轉換"
                          "物品購買販賣離開商店");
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
