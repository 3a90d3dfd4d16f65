// The campaign's test: the game and its folder, a walk over them, and the run.
#pragma once

#include <memory>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "tests/Code/Campaign/CampaignWalk.h"

namespace Campaign {

class Test : public SampleGame::Test {
protected:
  // The fonts hold every character of the texts the walk reads back.
  Test() {
    m_Folder.WriteFontsOf({"GameData/GameText.txt", "GameData/Dialogue/HarbourText.txt",
                           "GameData/Dialogue/DialoguePersonData.txt", "Data/NewGame00/city.csv",
                           "Data/NewGame00/shop.csv", "Data/StaticData/mission.csv",
                           "Data/NewGame00/Square.csv", "Data/StaticData/thing/CookBook.csv", "Data/StaticData/thing/item.csv",
                           "Data/StaticData/thing/crystal.csv", "Data/StaticData/thing/emblem.csv",
                           "Data/StaticData00/staticperson.csv", "Data/StaticData00/skill.csv"});
  }
  void Add(Leg More) { m_pGame->Steps.insert(m_pGame->Steps.end(), More.begin(), More.end()); }
  // Runs the steps; the game closes once they are done.  A failure names the step it stopped at.
  void Run() {
    m_pGame->nMaxFrames = 20000;
    m_pGame->OnFrame = [this] {
      if (m_pGame->nFrames == 1) g_pErrorReport->SetShowOnce(FALSE);
      if (m_pGame->nStep == m_pGame->Steps.size()) m_pGame->Close();
    };
    ASSERT_EQ(m_pGame->Create(nullptr), S_OK);
    EXPECT_EQ(m_pGame->Run(), 0);
    EXPECT_STREQ(m_pGame->StepName(), "done") << m_Folder.ErrorLog();
    g_pErrorReport->SetShowOnce(TRUE);
  }

  SampleGame::Folder m_Folder;
  std::unique_ptr<Game> m_pGame = std::make_unique<Game>();
  Walk m_Walk{m_pGame.get(), &m_Folder};
};

}  // namespace Campaign
