// The player's survey of the field in the real game: hovering and clicking units of the sample
// battle, the status screen opened over the battle and closed by its question, the ways back to the
// command menu, and the unit-tuning keys once unlocked.
#include <gtest/gtest.h>

#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataPerson.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/Ui/XC_PersonStateUI.h"
#include "Code/XC_GameText.h"
#include "GameProgram/Module/XC_ModuleManager.h"
#include "tests/Code/Battle/BattleController/AimingFixture.h"
#include "tests/Code/Ui/PointerFixture.h"

namespace {

using SurveyGameTest = AimingGameTest;

TEST_F(SurveyGameTest, UnitsAreHoveredVisitedAndOpenedAndTheSurveyLeadsBackToTheMenu) {
  // Kept so the visit can be checked: a left click on the enemy moves the scene's focus to this
  // floor, and the click loop ends when it does.
  const LONG lEnemyFloor = Index(5, 3);
  Start({{kUser, kUserFloor}, {kAlly, Index(1, 5)}, {kEnemyA, lEnemyFloor}, {kEnemyB, Index(7, 0)}});
  // The survey is entered by setting the controller's state directly, not through the command
  // menu.
  Then("survey", [&] { m_pController->SetState(PCS_Look); });
  Then("the explanation", [&] {
    EXPECT_EQ(ExplainText(), g_pGameText->GetText(35));
  });
  PointAtUnitInView(kEnemyA);
  // Two frames after the pointer reaches the enemy, the hover has put the enemy into the
  // active-person panel and shown the order strip's target mark.
  After(2, "over the enemy", [&] {
    EXPECT_EQ(Menus()->m_pActivePersonState->GetPerson(), Control(kEnemyA));
    EXPECT_TRUE(Menus()->m_pBattlePersonOrder->GetOrderTargetObj()->IsShow());
  });
  ClickUnitUntil("visited", kEnemyA, [&] { return Scene()->GetFocusFloorIndex() == lEnemyFloor; });
  Then("still surveying", [&] { EXPECT_EQ(m_pController->GetState(), PCS_Look); });
  PointAtUnitInView(kAlly);
  double fMaxHP = 0.0;
  After(2, "over the ally", [&] {
    // The recomputation after the screen shows in the values of a level the record gained meanwhile.
    fMaxHP = Control(kAlly)->GetMaxHPFloat();
    // Only the record's level changes here, so the max HP read just before stays the baseline
    // until the unit is recomputed.
    Control(kAlly)->GetDataPerson()->nLevel += 5;
  });
  // The right button, not the left, opens the status screen; the loop ends once that screen is the
  // top module.
  ClickUnitUntil("opened", kAlly, [&] { return m_Game.GetModuleManager()->GetTopModule() == g_pPersonStateUI; },
                 WindowTestSupport::kRightButton);
  Then("the status screen", [&] {
    ASSERT_TRUE(g_pPersonStateUI);
    EXPECT_EQ(m_Game.GetModuleManager()->GetTopModule(), g_pPersonStateUI);
    EXPECT_EQ(g_pPersonStateUI->GetTeamID(), Team_Player);
    EXPECT_EQ(g_pPersonStateUI->GetTeamNumber(), Control(kAlly)->GetTeamNumber());
    EXPECT_EQ(g_pPersonStateUI->GetMode(), 1);
    EXPECT_FALSE(Menus()->m_pActivePersonState->IsShow());
    // A right click on the screen asks whether to close it instead of closing at once.
    RightClick();
  });
  // A raw step, because the dialog appears only after some frames: the action runs once the yes/no
  // dialog is the top module.
  m_Game.Steps.push_back({"the close question", [] { return g_pDialogAskYesNo->IsTopModule(); }, [&] {
                            const WidgetTest::Point Yes = WidgetTest::CentreOf(g_pDialogAskYesNo->GetYesButton());
                            // Adding 400 across and mirroring y about 300 turns the button's
                            // centre into the cursor position.
                            m_Game.MoveCursorTo(400.0f + Yes.fX, 300.0f - Yes.fY);
                            LeftClick();
                          }});
  After(3, "back from the screen", [&] {
    EXPECT_FALSE(g_pPersonStateUI->IsInStack());
    // Closing the screen returns to the survey, not to the command menu.
    EXPECT_EQ(m_pController->GetState(), PCS_Look);
    EXPECT_EQ(m_pController->GetStep(), 1u);
    EXPECT_GT(Control(kAlly)->GetMaxHPFloat(), fMaxHP);
    PointAtFloor(Index(1, 1));
  });
  After(2, "over empty ground", [&] {
    EXPECT_FALSE(Menus()->m_pActivePersonState->IsShow());
    // With nothing under the pointer the panel is hidden, and a right click leaves the survey for
    // the command menu.
    RightClick();
  });
  Then("the menu again", [&] {
    EXPECT_EQ(m_pController->GetState(), PCS_Command);
    m_pController->SetState(PCS_Look);
    // Alt is held before Tab so that the two arrive together; the next steps show that this chord
    // keeps the survey while Tab alone leaves it.
    Key(DIK_LMENU, true);
    Key(DIK_TAB, true);
  });
  After(2, "Alt+Tab", [&] {
    Key(DIK_TAB, false);
    Key(DIK_LMENU, false);
    EXPECT_EQ(m_pController->GetState(), PCS_Look);
  });
  After(2, "Tab", [&] { Key(DIK_TAB, true); });
  After(2, "left by Tab", [&] {
    Key(DIK_TAB, false);
    EXPECT_EQ(m_pController->GetState(), PCS_Command);
    m_pController->SetState(PCS_Look);
  });
  PointAtUnitInView(kUser);
  // A click on the acting unit itself ends the survey, a third way back to the menu after the
  // right click and Tab.
  ClickUnitUntil("left by the user", kUser, [&] { return m_pController->GetState() == PCS_Command; });
  Then("done", [&] { m_Game.Close(); });
  Run();
}

TEST_F(SurveyGameTest, TheTuningKeysWorkOnlyOnceUnlockedAndOnlyWithAlt) {
  Start({{kUser, kUserFloor}, {kAlly, Index(1, 5)}, {kEnemyA, Index(5, 3)}, {kEnemyB, Index(7, 0)}});
  int32_t nLevel = 0, nMoney = 0;
  Then("survey", [&] {
    // The unlock flag is a global shared by every test in the process, so it is cleared here
    // before the locked check and again before closing.
    g_bUnitTuningUnlocked = 0;
    m_pController->SetState(PCS_Look);
    nLevel = Control(kAlly)->GetLevel();
    PointAtUnit(kAlly);
    Key(DIK_LMENU, true);
    Key(DIK_E, true);
  });
  // With Alt+E still held, this click on the ally goes to the survey because tuning is locked.
  After(2, "Alt+E while locked", [&] { LeftClick(); });
  After(2, "nothing", [&] {
    EXPECT_EQ(Control(kAlly)->GetLevel(), nLevel);
    Key(DIK_E, false);
    Key(DIK_LMENU, false);
  });
  // Locked, the click was the survey's: the camera flew to the ally.
  m_Game.Steps.push_back({"the camera there", [&] {
                            return !Scene()->m_ControlSceneSprite.FindWork(XC_BattleSceneController::XD_MoveCameraWorkName);
                          },
                          [&] { PointAtUnit(kAlly); }});
  After(2, "unlock", [&] {
    // J, K and 3 held at once are the chord that sets the unlock flag, checked two frames later.
    Key(DIK_J, true);
    Key(DIK_K, true);
    Key(DIK_3, true);
  });
  After(2, "the chord", [&] {
    EXPECT_TRUE(g_bUnitTuningUnlocked);
    Key(DIK_J, false);
    Key(DIK_K, false);
    Key(DIK_3, false);
    Key(DIK_LMENU, true);
    Key(DIK_E, true);
  });
  // The loop ends on any change of level, and the next step demands exactly one more.
  ClickUnitUntil("Alt+E", kAlly, [&] { return Control(kAlly)->GetLevel() != nLevel; });
  Then("a level", [&] {
    EXPECT_EQ(Control(kAlly)->GetLevel(), nLevel + 1);
    EXPECT_TRUE(Scene()->IsBattleWorking()) << "the level-up show";
    Key(DIK_E, false);
  });
  m_Game.Steps.push_back({"the show played", [&] { return !Scene()->IsBattleWorking(); }, [&] {
                            EXPECT_EQ(Control(kAlly)->GetLevel(), nLevel + 1);
                            // SP is emptied first so that the refill by Alt+S shows as reaching
                            // the max.
                            Control(kAlly)->SetSP(0.0);
                            Key(DIK_S, true);
                          }});
  PointAtUnitInView(kAlly);
  ClickUnitUntil("Alt+S", kAlly, [&] { return Control(kAlly)->GetSPFloat() == Control(kAlly)->GetMaxSPFloat(); });
  Then("SP refilled", [&] {
    Key(DIK_S, false);
    nMoney = g_pDataMain->nMoney;
    // With Shift added to Alt, 4 and a click on the ally add 1000 to the shared money.
    Key(DIK_LSHIFT, true);
    Key(DIK_4, true);
  });
  ClickUnitUntil("Alt+Shift+4", kAlly, [&] { return g_pDataMain->nMoney != nMoney; });
  Then("money", [&] {
    EXPECT_EQ(g_pDataMain->nMoney, nMoney + 1000);
    EXPECT_TRUE(Scene()->IsBattleWorking()) << "the money show";
    Key(DIK_4, false);
    Key(DIK_LSHIFT, false);
  });
  m_Game.Steps.push_back({"the show played", [&] { return !Scene()->IsBattleWorking(); }, [&] {
                            // HP 1 keeps the unit alive but far from full, so Alt+H shows as a
                            // rise to the max.
                            Control(kAlly)->SetHP(1.0);
                            Key(DIK_H, true);
                          }});
  PointAtUnitInView(kAlly);
  ClickUnitUntil("Alt+H on a living unit", kAlly, [&] { return Control(kAlly)->GetHPFloat() > 1.0; });
  Then("HP refilled", [&] {
    EXPECT_DOUBLE_EQ(Control(kAlly)->GetHPFloat(), Control(kAlly)->GetMaxHPFloat());
    // Zero HP, the dead life state and UpdateLifeState together turn the ally into a body, which
    // Alt+H then brings back alive at full HP.
    Control(kAlly)->SetHP(0.0);
    Control(kAlly)->SetLifeState(DF_LifeState_Die);
    ASSERT_EQ(Unit(kAlly)->UpdateLifeState(), S_OK);
  });
  ClickUnitUntil("Alt+H on a body", kAlly, [&] { return Control(kAlly)->GetLifeState() == DF_LifeState_Live; });
  Then("revived", [&] {
    EXPECT_EQ(Control(kAlly)->GetLifeState(), DF_LifeState_Live);
    EXPECT_DOUBLE_EQ(Control(kAlly)->GetHPFloat(), Control(kAlly)->GetMaxHPFloat());
    Key(DIK_H, false);
    Key(DIK_LMENU, false);
    EXPECT_EQ(m_pController->GetState(), PCS_Look);
    g_bUnitTuningUnlocked = 0;
    m_Game.Close();
  });
  Run();
}

}  // namespace
