#include "tests/Code/Campaign/CampaignTest.h"

namespace {

using FirstBattleTest = Campaign::Test;

}  // namespace

// From the title through the harbour scene and the first battle, fought by clicks, to the world map.
TEST_F(FirstBattleTest, TheFirstBattleIsWonByClicksAndRewarded) {
  Add(Campaign::NewGameLeg(&m_Walk, 0));
  Add(Campaign::FirstBattleLeg(&m_Walk));
  Run();
}
