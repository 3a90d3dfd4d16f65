#include "tests/Code/Campaign/CampaignTest.h"

namespace {

using FirstBattleTest = Campaign::Test;

}  // namespace

// From the title through the harbour scene and the first battle, fought by clicks, to the world
// map; each loading picture on the way is drawn alone.
TEST_F(FirstBattleTest, TheFirstBattleIsWonByClicksAndRewarded) {
  m_pGame->bReadLoadings = true;
  Add(Campaign::NewGameLeg(&m_Walk, 0));
  Add(Campaign::FirstBattleLeg(&m_Walk));
  Run();
  // The victory's talk begins as the map loads: the loading picture stands alone over the battle.
  EXPECT_EQ(m_pGame->LoadingStrays, std::vector<std::string>());
}
