// The last battle's leg: from the world map with the last mission taken.
#include "Code/XC_GameController.h"
#include "tests/Code/Campaign/CampaignTest.h"
#include "tests/Code/Campaign/TalkBox.h"

namespace {

using LastBattleTest = Campaign::Test;

// The last mission taken as the consulate would give it.
constexpr const char* kTakeLastMission = "AcceptMission(3)";

}  // namespace

TEST_F(LastBattleTest, TheLastBattleIsLostTriedAgainFromTheBackupAndWonToTheTitle) {
  Add(Campaign::ShortcutToMap(&m_Walk));
  Add({{"the last mission", [] { return true; }, [] { g_pGameController->AddScriptStringToStack(kTakeLastMission); }}});
  Add(Campaign::TheWayToTheRuinsTold(&m_Walk));
  Add(Campaign::LastBattleLeg(&m_Walk));
  Run();
}

// The same with the party as the first battle leaves it: its levels gained there.
TEST_F(LastBattleTest, ThePartyOfTheFirstBattleLosesAndWinsItToo) {
  Add(Campaign::NewGameLeg(&m_Walk, 0));
  Add(Campaign::FirstBattleLeg(&m_Walk));
  Add({{"the last mission", [] { return true; }, [] { g_pGameController->AddScriptStringToStack("AcceptMission(3)"); }}});
  Add(Campaign::TheWayToTheRuinsTold(&m_Walk));
  Add(Campaign::LastBattleLeg(&m_Walk));
  Run();
}
