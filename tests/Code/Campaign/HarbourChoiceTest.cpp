// The harbour scene's choice leads where its row says: to sail on is the world map after the first
// battle, to stay in the harbour is the harbour town.  The battle is won at once; the captain tells
// the reward over the screen the choice led to.
#include <ostream>
#include <string>

#include "Code/Data/XC_DataMap.h"
#include "Code/XC_GameController.h"
#include "tests/Code/Campaign/CampaignTest.h"
#include "tests/Code/Campaign/Errands.h"
#include "tests/Code/Campaign/TalkBox.h"

namespace {

// The harbour's place on the world map.
constexpr LONG kHarbourPlace = 1;

struct XS_Row {
  const char* szName;
  int nRow;
  LONG nLeadsTo;
};

void PrintTo(const XS_Row& Row, std::ostream* pOut) { *pOut << Row.szName; }

class HarbourChoiceTest : public Campaign::Test, public testing::WithParamInterface<XS_Row> {};

}  // namespace

TEST_P(HarbourChoiceTest, TheRowChosenLeadsWhereItSays) {
  const XS_Row& Row = GetParam();
  Add({{"flat battles", [] { return true; }, [this] { m_pGame->bFlatBattles = true; }}});
  Add(Campaign::NewGameLeg(&m_Walk, 0));
  Campaign::Leg Steps = Campaign::HarbourScene(&m_Walk, Row.nRow);
  Campaign::Append(&Steps, {{"the battle won at once", [] { return true; },
                             [] { g_pGameController->AddScriptStringToStack("FinishMission()"); }}});
  Campaign::CaptainTells(&m_Walk, &Steps, "the reward told", Row.nLeadsTo);
  m_Walk.Then(&Steps, "where the choice led", m_Walk.InProcedure(Row.nLeadsTo), [this, &Row] {
    if (Row.nLeadsTo != GP_City) return;
    EXPECT_TRUE(Campaign::ShowsText(m_pGame.get(), g_pDataMap->GetPlaceUseID(kHarbourPlace)->strName.GetString()))
        << "the harbour town's name over it";
  });
  Add(Steps);
  // The walk takes some hundred and fifty frames: where the choice leads elsewhere, it fails soon.
  Run(2000);
}

INSTANTIATE_TEST_SUITE_P(, HarbourChoiceTest,
                         testing::Values(XS_Row{"SailOn", 0, GP_Map}, XS_Row{"StayInTheHarbour", 1, GP_City}),
                         [](const testing::TestParamInfo<XS_Row>& Info) { return std::string(Info.param.szName); });
