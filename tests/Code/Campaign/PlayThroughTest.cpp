#include "tests/Code/Campaign/CampaignTest.h"

namespace {

using CampaignTest = Campaign::Test;

}  // namespace

TEST_F(CampaignTest, ThePlayerWalksTheCampaignFromTheTitleToTheNextPlayThrough) {
  Add(Campaign::NewGameLeg(&m_Walk, 0));
  Add(Campaign::PlayThrough(&m_Walk));
  Run();
}

// The shortcut the legs are worked on from reaches the town.
TEST_F(CampaignTest, TheShortcutReachesTheTown) {
  Add(Campaign::ShortcutToTown(&m_Walk));
  Run();
}
