// The battle's turn step on the sample battle: a controller is stepped only while no battle work
// runs, and deleted, never stepped again, once its turn is over.
#include <gtest/gtest.h>

#include <vector>

#include "Code/Battle/BattleWork/XC_PersonBattle.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "tests/Code/Battle/BattleScript/BattleScriptFixture.h"

namespace {

// Queues one attack on its first step and ends the turn on its third; it notes each step.
class ScriptedController : public XC_BattleControllerBase {
public:
  ScriptedController(XC_GamePerson* pActive, XC_GamePerson* pTarget, std::vector<bool>* pSteps, bool* pbDeleted)
      : m_pActive(pActive), m_pTarget(pTarget), m_pSteps(pSteps), m_pbDeleted(pbDeleted) {}
  ~ScriptedController() override { *m_pbDeleted = true; }

  HRESULT FrameMove(float) override {
    m_pSteps->push_back(g_pBattleSceneController->IsBattleWorking() != 0);
    if (m_pSteps->size() == 1) {
      auto* pWork = new XC_PersonBattle;
      EXPECT_EQ(pWork->InitAttack(m_pActive), S_OK);
      pWork->AddPassivePerson(m_pTarget);
      pWork->SetTargetFloorIndex(m_pTarget->GetFloorIndex());
      g_pBattleSceneController->AddBattleWork(pWork, SW_Simplex);
    }
    if (m_pSteps->size() == 3) m_bTurnEnd = 1;
    return S_OK;
  }

private:
  XC_GamePerson* m_pActive;
  XC_GamePerson* m_pTarget;
  std::vector<bool>* m_pSteps;
  bool* m_pbDeleted;
};

TEST_F(BattleScriptGameTest, TheTurnStepStepsAControllerOnlyBetweenWorksAndDropsItAtTheTurnsEnd) {
  std::vector<bool> Steps;
  bool bDeleted = false;
  int nFramesAfter = 0;
  Run([&] {
    ASSERT_EQ(Unit(0x30001)->SetFloorIndex(49, 1), S_OK);
    m_pGame->Battle()->pTurnController =
        std::make_unique<ScriptedController>(Unit(0x10002), Unit(0x30001), &Steps, &bDeleted);
    Then("the turn ends", [&] { return bDeleted && ++nFramesAfter > 10; }, [&] {
      EXPECT_EQ(Steps, (std::vector<bool>{false, false, false})) << "three steps, none while the attack played";
      EXPECT_EQ(m_pGame->Battle()->pTurnController, nullptr);
      EXPECT_FALSE(g_pBattleSceneController->IsBattleWorking());
      Close();
    });
  });
}

}  // namespace
