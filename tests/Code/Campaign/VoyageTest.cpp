// The voyage leg on its own, from a new game whose first battle is won at once; and the village
// sailed to from there.
#include <string>

#include "Code/City/XC_CityProcedure.h"
#include "tests/Code/Campaign/CampaignTest.h"
#include "tests/Code/Campaign/Errands.h"
#include "tests/Code/Ui/PointerFixture.h"

namespace {

using VoyageTest = Campaign::Test;

// The village's place on the world map, and how many of its town's sites are shut.
constexpr LONG kVillagePlace = 2;
constexpr int kVillageShutSites = 3;

}  // namespace

TEST_F(VoyageTest, TheShipSailsToEveryPlaceAndThePartyTradesInTheHarbourTown) {
  Add(Campaign::ShortcutToMap(&m_Walk));
  Add(Campaign::VoyageLeg(&m_Walk));
  Run();
}

// The town neither points at a shut site nor enters it: its row itself says that it is shut, in a
// remark after its name, and an open site's row bears none.
TEST_F(VoyageTest, TheVillagesShutSitesSaySoOnTheirRows) {
  Add(Campaign::ShortcutToMap(&m_Walk));
  Campaign::Leg Steps = Campaign::SailTo(&m_Walk, "sailing to the village", kVillagePlace);
  m_Walk.Then(&Steps, "the village's sites", [this] { return Campaign::TownReady(m_pGame.get()); }, [this] {
    XC_CityProcedure* pTown = Campaign::Town(m_pGame.get());
    int nShut = 0;
    for (DWORD i = 0; i < pTown->GetSiteCount(); ++i) {
      XS_CitySiteItem* pSite = pTown->GetSiteItem(i);
      const std::string strRow = WidgetTest::TextOf(pSite->Button.GetText());
      const bool bRemark = strRow.find('(') != std::string::npos && strRow.ends_with(")");
      EXPECT_EQ(bRemark, !pSite->pDataSite->bOpen) << TestSupport::Utf8Of(strRow);
      nShut += !pSite->pDataSite->bOpen;
    }
    EXPECT_EQ(nShut, kVillageShutSites);
  });
  Add(Steps);
  Run();
}
