// The wares leg on its own: the shortcut into the town, then the shops, the party screen, the
// square and the monster house by clicks, back to the town.
#include "tests/Code/Campaign/CampaignTest.h"

namespace {

using WaresTest = Campaign::Test;

TEST_F(WaresTest, ThePlayerCooksBuysFitsVisitsTheSquareAndFusesTwoMonsters) {
  Add(Campaign::ShortcutToTown(&m_Walk));
  Add(Campaign::WaresLeg(&m_Walk));
  Run();
}

}  // namespace
