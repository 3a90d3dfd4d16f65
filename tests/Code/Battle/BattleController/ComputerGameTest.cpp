// Enemy turns in the real game: the sample battle under the stand-in battle procedure with a turn
// step of the test's own, enemies taking whole turns, their scopes highlighted while shown and
// their figures read back on their new floors, over a long run of rounds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Code/Battle/BattleController/XC_BattleControllerComputer.h"
#include "Code/Battle/BattleWork/XC_DisplayAttackScope.h"
#include "Code/Battle/BattleWork/XC_DisplayMoveScope.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Data/XC_DataManager.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "tests/Code/Battle/BattleTestProcedure.h"

namespace {

// The enemies in turn, each turn run by a computer controller that is stepped while no battle work
// runs and deleted once its turn is over.  The party keeps its HP, so that the enemies always have
// someone to fight.
class EnemyTurns {
public:
  explicit EnemyTurns(BattleTestProcedure* pBattle) : m_pBattle(pBattle) {}

  void Frame(float fElapsedTime) {
    // A turn is over once its last works have shown it, the figure's walk included.
    if (m_pController && m_pController->IsTurnEnd() && !m_pBattle->Controller()->IsBattleWorking()) EndTurn();
    if (!m_pController) StartTurn();
    if (!m_pBattle->Controller()->IsBattleWorking()) m_pController->FrameMove(fElapsedTime);
    NoteShownScopes();
  }

  int nTurns = 0;
  int nTurnsEndedAtZero = 0;
  int nDecisionFramesWithScope = 0;
  int nMoves = 0;
  int nFiguresOffTheirFloor = 0;
  int32_t nActingID = 0;

private:
  void StartTurn() {
    XC_GamePerson* pUnit = m_pActing;
    XC_GamePersonManager* pUnits = m_pBattle->PersonManager();
    do {
      if (!pUnits->GetNextPerson(pUnit, &pUnit)) pUnits->GetNextPerson(nullptr, &pUnit);
    } while (pUnit->GetTeamID() == Team_Player);
    m_pActing = pUnit;
    nActingID = pUnit->GetPersonID();
    m_lTurnFloor = pUnit->GetFloorIndex();
    XC_GamePerson* pMember = nullptr;
    while (pUnits->GetNextPerson(pMember, &pMember)) {
      if (pMember->GetTeamID() == Team_Player) pMember->GetControlPerson()->SetHP(1000.0);
    }
    pUnit->GetControlPerson()->SetRAP(3 * pUnit->GetControlPerson()->GetRAPConsumeMagic() + 1);
    m_pController = std::make_unique<XC_BattleControllerComputer>(pUnit);
  }
  void EndTurn() {
    ++nTurns;
    nTurnsEndedAtZero += m_pActing->GetControlPerson()->GetRAP() == 0;
    nMoves += m_pActing->GetFloorIndex() != m_lTurnFloor;
    D3DXVECTOR3 vFloor;
    g_pSceneFunctionObj->GetFloorPosition(&vFloor, m_pActing->GetFloorIndex());
    const D3DXVECTOR3 vFigure = *m_pActing->GetWorldPositionPtr();
    // The walk sets the figure down step by step, to within rounding.
    nFiguresOffTheirFloor += std::fabs(vFigure.x - vFloor.x) > 1e-4f || std::fabs(vFigure.z - vFloor.z) > 1e-4f;
    m_pController.reset();
  }
  // While a scope display runs, the grid shows floors highlighted.
  void NoteShownScopes() {
    XC_Sprite& Works = m_pBattle->Controller()->m_BattleWorkSprite_Simplex;
    if (Works.GetWorkCount() == 0) return;
    XC_SpriteWorkBase* pWork = Works.GetWork(0);
    if (!dynamic_cast<XC_DisplayAttackScope*>(pWork) && !dynamic_cast<XC_DisplayMoveScope*>(pWork)) return;
    XC_Floorer* pFloorer = m_pBattle->Scene()->GetFloorer();
    for (DWORD i = 0; i < pFloorer->GetFloorsCount(); ++i) {
      if (pFloorer->GetFloorShowState(i)) {
        ++nDecisionFramesWithScope;
        return;
      }
    }
  }

  BattleTestProcedure* m_pBattle;
  std::unique_ptr<XC_BattleControllerComputer> m_pController;
  XC_GamePerson* m_pActing = nullptr;
  LONG m_lTurnFloor = -1;
};

class ComputerGameTest : public SampleGame::Test {
protected:
  void Run() {
    ASSERT_EQ(m_Game.Create(nullptr), S_OK);
    EXPECT_EQ(m_Game.Run(), 0);
    EXPECT_STREQ(m_Game.StepName(), "done");
  }

  SampleGame::Folder m_Folder;
  BattleGame m_Game;
};

TEST_F(ComputerGameTest, EnemiesTakeWholeTurnsRoundAfterRoundShowingTheirScopesAndStandingWhereTheyMoved) {
  // Each action plays its whole show, in game time: the rounds are waited for, up to a deadline.
  constexpr float kDeadline = 90.0f;
  std::unique_ptr<EnemyTurns> pTurns;
  m_Game.nMaxFrames = 1000000;
  m_Game.Steps.push_back({"the logo", [&] { return m_Game.GetProcedure() != nullptr; },
                          [&] {
                            ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
                            m_Game.ChangeProcedure(GP_Battle);
                          }});
  m_Game.Steps.push_back({"the battle", [&] { return m_Game.Battle() != nullptr; },
                          [&] {
                            pTurns = std::make_unique<EnemyTurns>(m_Game.Battle());
                            m_Game.Battle()->OnFrameMove = [&](float fElapsedTime) { pTurns->Frame(fElapsedTime); };
                          }});
  m_Game.Steps.push_back({"the turns", [&] { return pTurns->nTurns >= 4 || m_Game.fGameTime > kDeadline; },
                          [&] {
                            m_Game.Battle()->OnFrameMove = nullptr;
                            EXPECT_GE(pTurns->nTurns, 4) << "two rounds of both enemies";
                            EXPECT_EQ(pTurns->nTurnsEndedAtZero, pTurns->nTurns);
                            EXPECT_GT(pTurns->nDecisionFramesWithScope, 0);
                            EXPECT_GT(pTurns->nMoves, 0);
                            EXPECT_EQ(pTurns->nFiguresOffTheirFloor, 0);
                            pTurns.reset();
                            m_Game.Close();
                          }});
  Run();
  const std::string strLog = m_Folder.ErrorLog();
  EXPECT_EQ(strLog.find("Code/Battle/BattleController"), std::string::npos) << strLog.substr(0, 2000);
}

}  // namespace
