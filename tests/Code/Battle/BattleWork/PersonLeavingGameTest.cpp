// A unit that leaves the field takes along what still plays on it: the shows queued for it, the
// actions and walks that name it, and the dialogue scene's walk of it; and the camera is free
// again after an action whatever its show did with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "Code/Battle/BattleWork/XC_PersonBattle.h"
#include "Code/Battle/BattleWork/XC_PersonMove.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/DialogueScript/XC_DialogueController.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/SpriteWork/XC_ScriptWork.h"
#include "tests/Code/Battle/BattleScript/BattleScriptFixture.h"

namespace {

// The sample battle: party 0x10001 on 56 and 0x10002 on 57; enemies 0x30001 on 13 and 0x30002 on 38.
XC_PersonBattle* QueueAttack(XC_GamePerson* pActive, XC_GamePerson* pTarget) {
  auto* pWork = new XC_PersonBattle;
  EXPECT_EQ(pWork->InitAttack(pActive), S_OK);
  EXPECT_EQ(pWork->AddPassivePerson(pTarget), S_OK);
  EXPECT_EQ(pWork->SetTargetFloorIndex(pTarget->GetFloorIndex()), S_OK);
  EXPECT_EQ(g_pBattleSceneController->AddBattleWork(pWork, SW_Simplex), S_OK);
  return pWork;
}

bool AllWorksDone() {
  return !g_pBattleSceneController->IsBattleWorking() && g_pBattleSceneController->m_ControlSceneSprite.GetWorkCount() == 0;
}

TEST_F(BattleScriptGameTest, ShowsQueuedForAUnitLetGoOfItWhenItLeavesAndEndUnplayed) {
  Run([&] {
    XC_BattleSceneController* pScene = g_pBattleSceneController;
    // A long action in front keeps the shows queued, as the finish of an action queues them.
    QueueAttack(Unit(0x10002), Unit(0x30002));
    const struct {
      const char* szCase;
      int32_t nID;
      std::function<HRESULT(XC_GamePerson*)> Queue;
      XC_Sprite* pSprite;
    } kCases[] = {
        {"the level-up show of an actor killed by its own action", 0x30001,
         [&](XC_GamePerson* p) { return pScene->ExecutePersonLevelUpScript(p); }, &pScene->m_BattleWorkSprite_Simplex},
        {"the got-item show behind a counter that kills the actor", 0x10001,
         [&](XC_GamePerson* p) { return pScene->ExecutePersonGetItemScript(p, "Item"); }, &pScene->m_BattleWorkSprite_Simplex},
        {"a learned-skill show", 0x10001,
         [&](XC_GamePerson* p) { return pScene->ExecutePersonGetSkillScript(p, "Skill"); }, &pScene->m_BattleWorkSprite_Simplex},
        {"a death show playing on the control sprite", 0x30001,
         [&](XC_GamePerson* p) { return pScene->ExecutePersonDieHaveBodyScript(p); }, &pScene->m_ControlSceneSprite},
    };
    std::vector<XC_ScriptWork*> Shows;
    for (const auto& Case : kCases) {
      SCOPED_TRACE(Case.szCase);
      ASSERT_EQ(Case.Queue(Unit(Case.nID)), S_OK);
      auto* pShow = dynamic_cast<XC_ScriptWork*>(Case.pSprite->GetWork(Case.pSprite->GetWorkCount() - 1));
      ASSERT_NE(pShow, nullptr);
      EXPECT_GT(pShow->GetScriptSet()->GetScriptCount(), 0u);
      Shows.push_back(pShow);
    }
    for (const int32_t nID : {0x30001, 0x10001}) ASSERT_EQ(m_pGame->Battle()->PersonManager()->DelPersonUsePersonID(nID), S_OK);
    bool bLetGo = true;
    for (size_t i = 0; i < Shows.size(); ++i) {
      SCOPED_TRACE(kCases[i].szCase);
      EXPECT_EQ(Shows[i]->GetScriptSet()->GetScriptCount(), 0u) << "the show let go of the unit that left";
      bLetGo = bLetGo && Shows[i]->GetScriptSet()->GetScriptCount() == 0;
    }
    // A show still holding a freed unit must not be played.
    if (!bLetGo) return Close();
    Then("every work ends", AllWorksDone, [&] { Close(); });
  });
}

TEST_F(BattleScriptGameTest, AnActionOrWalkNamingAUnitThatLeavesIsCalledOff) {
  Run([&] {
    XC_GamePerson* pActor = Unit(0x10002);
    XC_DataPerson* pRecord = pActor->GetControlPerson()->GetDataPerson();
    const int32_t nEXP = pRecord->nEXP;
    const double fHP = pActor->GetControlPerson()->GetHPFloat();
    ASSERT_EQ(Unit(0x30001)->SetFloorIndex(49, 1), S_OK);
    // The round upkeep takes the target off the field while the action still waits its turn.
    XC_PersonBattle* pAction = QueueAttack(pActor, Unit(0x30001));
    auto* pWalk = new XC_PersonMove;
    ASSERT_EQ(pWalk->SetPerson(Unit(0x30002)), S_OK);
    pWalk->SetStartFloorIndex(38);
    pWalk->SetTargetFloorIndex(37);
    ASSERT_EQ(Unit(0x30002)->SetFloorIndex(37, 0), S_OK);
    ASSERT_EQ(g_pBattleSceneController->AddBattleWork(pWalk, SW_Simplex), S_OK);
    for (const int32_t nID : {0x30001, 0x30002}) ASSERT_EQ(m_pGame->Battle()->PersonManager()->DelPersonUsePersonID(nID), S_OK);
    EXPECT_FALSE(pAction->HasActor()) << "the action whose target left is called off";
    if (pAction->HasActor()) return Close();
    Then("the works end", AllWorksDone, [&, pActor, pRecord, nEXP, fHP] {
      EXPECT_EQ(pRecord->nEXP, nEXP) << "nothing of the action was applied";
      EXPECT_EQ(pActor->GetControlPerson()->GetHPFloat(), fHP);
      Close();
    });
  });
}

// The camera follows a walking unit; when the unit leaves mid-walk the camera is free again.
TEST_F(BattleScriptGameTest, AUnitThatLeavesMidWalkTakesTheCamerasFollowingAlong) {
  Run([&] {
    XC_CameraMan* pCamera = g_pBattleSceneObj->GetWorldCameraMan();
    ASSERT_NE(pCamera->GetLookAtMode(), CCM_Follow);
    auto* pWalk = new XC_PersonMove;
    ASSERT_EQ(pWalk->SetPerson(Unit(0x30002)), S_OK);
    pWalk->SetStartFloorIndex(38);
    pWalk->SetTargetFloorIndex(37);
    ASSERT_EQ(g_pBattleSceneController->AddBattleWork(pWalk, SW_Simplex), S_OK);
    // The steps are scheduled at the begin, and the work lives until the last one has run.
    const auto Walking = [pCamera, pWalk] {
      return pCamera->GetLookAtMode() == CCM_Follow && pWalk->GetStepSprite()->GetWorkCount() > 0;
    };
    Then("the walk under way", Walking, [this, pCamera] {
      ASSERT_EQ(m_pGame->Battle()->PersonManager()->DelPersonUsePersonID(0x30002), S_OK);
      Then("the works end", AllWorksDone, [this, pCamera] {
        EXPECT_EQ(pCamera->GetLookAtMode(), CCM_Free);
        Close();
      });
    });
  });
}

TEST_F(BattleScriptGameTest, AnActionLeavesTheCameraNeitherLockedNorFollowing) {
  Run([&] {
    XC_CameraMan* pCamera = g_pBattleSceneObj->GetWorldCameraMan();
    ASSERT_EQ(Unit(0x30001)->SetFloorIndex(49, 1), S_OK);
    // What a battle script's camera commands leave behind.
    pCamera->SetLookAtLock(true);
    pCamera->SetEyeFollow(Unit(0x30001));
    QueueAttack(Unit(0x10002), Unit(0x30001));
    Then("the action ends", AllWorksDone, [&, pCamera] {
      EXPECT_EQ(pCamera->GetLookAtMode(), CCM_Free);
      EXPECT_EQ(pCamera->GetEyeMode(), CCM_Free);
      Close();
    });
  });
}

// The sample's own shape: a scene walks a unit and changes procedure beside the walk, and another
// scene queued behind it names a unit too.
constexpr char kWalkAndLeave[] =
    "[Dialogue]\r\n{\r\n\t[ActionList]\r\n\t{\r\n\t\t[Init]\r\n\t\t{\r\n"
    "\t\t\t[Walk]\r\n\t\t\t{\r\n\t\t\t\tType = PersonToFloor\r\n\t\t\t\tObject = Enemy10001\r\n\t\t\t\tdwFloorIdx = 62\r\n\t\t\t}\r\n"
    "\t\t\t[Leave]\r\n\t\t\t{\r\n\t\t\t\tType = LoadScriptString\r\n\t\t\t\tScript = ChangeProcedure(\"map\")\r\n\t\t\t}\r\n"
    "\t\t}\r\n\t}\r\n}\r\n";
constexpr char kWalkLater[] =
    "[Dialogue]\r\n{\r\n\t[ActionList]\r\n\t{\r\n\t\t[Init]\r\n\t\t{\r\n"
    "\t\t\t[Walk]\r\n\t\t\t{\r\n\t\t\t\tType = PersonToFloor\r\n\t\t\t\tObject = Player0001\r\n\t\t\t\tdwFloorIdx = 41\r\n\t\t\t}\r\n"
    "\t\t}\r\n\t}\r\n}\r\n";

// Plays the game in a child process: a use of a freed unit kills the child, not the test program,
// and the child's exit code tells whether it came through with every expectation met.  The child
// leaves by _Exit, so it removes its own copy of the game folder first.
void ExpectCleanRunInChild(const std::string& strFolder, const std::function<bool()>& Play) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto PlayAndLeave = [&] {
    const bool bClean = Play() && !testing::Test::HasFailure();
    std::filesystem::remove_all(strFolder);
    std::_Exit(bClean ? 0 : 1);
  };
  EXPECT_EXIT(PlayAndLeave(), testing::ExitedWithCode(0), "");
}

TEST_F(BattleScriptGameTest, AnActorLevelledUpAndKilledInOneActionGetsNoShowOnItsFreedFigure) {
  ExpectCleanRunInChild(m_Folder / "", [&] {
    bool bGone = false;
    Run([&] {
      XC_GamePerson* pActor = Unit(0x10002);
      pActor->GetControlPerson()->GetDataPerson()->nEXP = 1234;
      ASSERT_EQ(Unit(0x30001)->SetFloorIndex(49, 1), S_OK);
      QueueAttack(pActor, Unit(0x30001));
      // As a reflected blow does: the actor falls during its own action, and the party leaves no body.
      m_pGame->OnFrame = [&] {
        XC_GamePerson* pUnit = Unit(0x10002);
        if (!pUnit || !g_pBattleSceneController->IsBattleWorking()) return;
        pUnit->GetControlPerson()->SetHP(0);
        pUnit->GetControlPerson()->SetLifeState(1);
      };
      Then("the action and its shows end", AllWorksDone, [&] {
        m_pGame->OnFrame = nullptr;
        bGone = Unit(0x10002) == nullptr;
        Close();
      });
    });
    return bGone;
  });
}

TEST_F(BattleScriptGameTest, ADialogueSceneChangingProcedureLetsGoOfTheUnitsItWalks) {
  WriteData("Dialogue/WalkAndLeave.txt", kWalkAndLeave);
  WriteData("Dialogue/WalkLater.txt", kWalkLater);
  ExpectCleanRunInChild(m_Folder / "", [&] {
    bool bEnded = false;
    int nFramesAfter = 0;
    Run([&] {
      ASSERT_EQ(g_pDialogueController->AddDialogueScript("Dialogue\\WalkAndLeave.txt"), S_OK);
      ASSERT_EQ(g_pDialogueController->AddDialogueScript("Dialogue\\WalkLater.txt"), S_OK);
      Then("the world map", [&] { return m_pGame->GetCurProcedureID() == GP_Map && ++nFramesAfter > 30; }, [&] {
        // The walk of the unit that left ended with it, and the later scene found no unit to walk.
        bEnded = !g_pDialogueController->IsRunning();
        Close();
      });
    });
    return bEnded;
  });
}

}  // namespace
