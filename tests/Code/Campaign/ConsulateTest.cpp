#include "tests/Code/Campaign/CampaignTest.h"

namespace {

using ConsulateTest = Campaign::Test;

}  // namespace

// From the town, straight after the shortcut: the consulate leg alone.
TEST_F(ConsulateTest, TheSecondMissionsDialogueBattleRewardSaveAndTheLastMissionTaken) {
  Add(Campaign::ShortcutToTown(&m_Walk));
  Add(Campaign::ConsulateLeg(&m_Walk));
  Run();
  EXPECT_EQ(m_Walk.Saved.count(1), 1u);
}
