#include <memory>
#include <vector>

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

// A script that asks for a dialogue battle and then the town in one go gets both, in that order:
// the battle is built and torn down again, the town comes last, and the scene the battle's start
// queued plays on over the town without a fault.
TEST_F(ConsulateTest, TwoProceduresAskedForInOneFrameAreBothMadeInTheirOrder) {
  Add(Campaign::ShortcutToTown(&m_Walk));
  auto pAskedBefore = std::make_shared<size_t>(0);
  m_Walk.Then(&m_pGame->Steps, "a battle and the town asked for at once", m_Walk.FramesLater(3), [this, pAskedBefore] {
    *pAskedBefore = m_pGame->Asked.size();
    g_pGameController->AddScriptStringToStack(
        "DialogueBattlefield(\"battle\\\\battle0002.txt\") ChangeProcedure(\"city\")");
  });
  m_Walk.Then(&m_pGame->Steps, "the town again", m_Walk.FramesLater(60), [this, pAskedBefore] {
    EXPECT_EQ(m_pGame->GetCurProcedureID(), GP_City);
    EXPECT_EQ(std::vector<LONG>(m_pGame->Asked.begin() + static_cast<std::ptrdiff_t>(*pAskedBefore), m_pGame->Asked.end()),
              (std::vector<LONG>{GP_DialogueBattle, GP_City}));
    EXPECT_EQ(m_Folder.ErrorLog().find("ERROR"), std::string::npos) << m_Folder.ErrorLog();
    EXPECT_EQ(m_Folder.ErrorLog().find("PersonToFloor"), std::string::npos) << m_Folder.ErrorLog();
  });
  Run();
}
