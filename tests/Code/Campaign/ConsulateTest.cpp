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

// A consulate entered through the consulate procedure leaves for the town by its exit script; a
// mission taken there that asked for a dialogue battle would ask in the same frame.  The town, asked
// last, is what comes: the battle asked before it is never built, so its scene, which names the
// battle's units, never runs under the town.
TEST_F(ConsulateTest, AProcedureAskedForAndReplacedInTheSameFrameIsNeverBuilt) {
  Add(Campaign::ShortcutToTown(&m_Walk));
  m_Walk.Then(&m_pGame->Steps, "a battle and the town asked for at once", m_Walk.FramesLater(3), [] {
    g_pGameController->AddScriptStringToStack(
        "DialogueBattlefield(\"battle\\\\battle0002.txt\") ChangeProcedure(\"city\")");
  });
  m_Walk.Then(&m_pGame->Steps, "the town again", m_Walk.FramesLater(60), [this] {
    EXPECT_EQ(m_pGame->GetCurProcedureID(), GP_City);
    EXPECT_FALSE(g_pDialogueController->IsRunning());
    EXPECT_EQ(m_Folder.ErrorLog().find("PersonToFloor"), std::string::npos) << m_Folder.ErrorLog();
  });
  Run();
}
