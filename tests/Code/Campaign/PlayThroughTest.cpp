#include "tests/Code/Campaign/CampaignTest.h"

namespace {

using CampaignTest = Campaign::Test;

}  // namespace

TEST_F(CampaignTest, ThePlayerWalksTheCampaignFromTheTitleToTheNextPlayThrough) {
  Add(Campaign::NewGameLeg(&m_Walk, 0));
  Add(Campaign::FirstBattleLeg(&m_Walk));
  Add(Campaign::VoyageLeg(&m_Walk));
  Add(Campaign::WaresLeg(&m_Walk));
  Add(Campaign::ConsulateLeg(&m_Walk));
  Add(Campaign::LastBattleLeg(&m_Walk));
  Add(Campaign::LoadLeg(&m_Walk));
  Run();
}

// The shortcut the legs are worked on from reaches the town.
TEST_F(CampaignTest, TheShortcutReachesTheTown) {
  Add(Campaign::ShortcutToTown(&m_Walk));
  Run();
}
