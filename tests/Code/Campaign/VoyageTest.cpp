// The voyage leg on its own, from a new game whose first battle is won at once.
#include "tests/Code/Campaign/CampaignTest.h"

namespace {

using VoyageTest = Campaign::Test;

}  // namespace

TEST_F(VoyageTest, TheShipSailsToEveryPlaceAndThePartyTradesInTheHarbourTown) {
  Add(Campaign::ShortcutToMap(&m_Walk));
  Add(Campaign::VoyageLeg(&m_Walk));
  Run();
}
