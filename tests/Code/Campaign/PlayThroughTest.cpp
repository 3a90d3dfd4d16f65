#include "tests/Code/Campaign/CampaignTest.h"

namespace {

using CampaignTest = Campaign::Test;

}  // namespace

// Full screen, as the game starts unless told otherwise: the pointer held at the middle of the
// screen, the cursor moved by each move's distance from there (the other walks play in a window).
TEST_F(CampaignTest, ThePlayerWalksTheCampaignFromTheTitleToTheNextPlayThrough) {
  m_Folder.SetFullScreen(TRUE);
  Restart();
  Add({{"full screen", [] { return true; }, [this] { EXPECT_TRUE(m_pGame->IsFullScreen()); }}});
  Add(Campaign::NewGameLeg(&m_Walk, 0));
  Add(Campaign::PlayThrough(&m_Walk));
  Add({{"the pointer held", [] { return true; }, [] {
         POINT ptPointer{};
         ASSERT_TRUE(GetCursorPos(&ptPointer) && ScreenToClient(g_pVar->g_hWnd, &ptPointer));
         EXPECT_EQ(ptPointer.x, 400);
         EXPECT_EQ(ptPointer.y, 300);
       }}});
  Run();
}

// The shortcut the legs are worked on from reaches the town.
TEST_F(CampaignTest, TheShortcutReachesTheTown) {
  Add(Campaign::ShortcutToTown(&m_Walk));
  Run();
}
