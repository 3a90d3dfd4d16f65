// The fusion screen headless over the sample's data: the candidate pool and the sides, the preview
// read from the sample's asymmetric grid, a fusion run to its end and what it leaves in the party
// and the warehouses, and the screen's own clear colour.
#include <gtest/gtest.h>

#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameText.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "tests/Code/Ui/Fusion/FusionFixture.h"

using namespace FusionTest;

namespace {

// Uses the fusion fixture unchanged.
class MonsterComposeTest : public FusionScreenTest {};

TEST_F(MonsterComposeTest, TheSidesStartOnTheTwoHighestAndTheArrowsWrapThroughThePool) {
  // Explicit team numbers make the starting sides certain: the highest goes left and the next
  // highest goes right.
  AddMonster(40, 1000);
  AddMonster(41, 1001);
  AddMonster(44, 1005);
  OpenCompose();
  ASSERT_EQ(m_pCompose->GetState(), 3u) << m_Log.Text();
  EXPECT_EQ(Side(0), 1005);
  EXPECT_EQ(Side(1), 1001);
  // Whatever is not on a side stays in the pool of candidates.
  EXPECT_EQ(m_pCompose->GetCandidates(), (std::set<LONG>{1000}));

  // Left next: nothing above 1005 in the pool, so the smallest; the left's old number goes back.
  ClickButton(m_pCompose->GetArrowButton(XC_MonsterCompose::BTN_LeftNext));
  // Settle runs the side change's show until the screen waits for the player again.
  Settle();
  EXPECT_EQ(Side(0), 1000);
  // The left side's old number 1005 went back into the pool when 1000 left it.
  EXPECT_EQ(m_pCompose->GetCandidates(), (std::set<LONG>{1005}));
  // Left previous: nothing below 1000, so the largest.
  ClickButton(m_pCompose->GetArrowButton(XC_MonsterCompose::BTN_LeftPrev));
  Settle();
  EXPECT_EQ(Side(0), 1005);
  // Right next from 1001: the pool's 1000 is below, so it wraps to it.
  ClickButton(m_pCompose->GetArrowButton(XC_MonsterCompose::BTN_RightNext));
  Settle();
  EXPECT_EQ(Side(1), 1000);
  // The right side's old number 1001 is now the only candidate.
  EXPECT_EQ(m_pCompose->GetCandidates(), (std::set<LONG>{1001}));
  EXPECT_EQ(m_pCompose->GetState(), 3u);
}

TEST_F(MonsterComposeTest, WithTwoMonstersAnArrowGivesTheSideItsOwnBack) {
  AddMonster(40);
  AddMonster(41);
  OpenCompose();
  ASSERT_EQ(m_pCompose->GetState(), 3u) << m_Log.Text();
  // With no candidate to swap in, every arrow gives the side back the monster it had.
  for (int nArrow = 0; nArrow < XC_MonsterCompose::BTN_ArrowCount; ++nArrow) {
    ClickButton(m_pCompose->GetArrowButton(nArrow));
    Settle();
    // Numbers were handed out in order, 1000 then 1001, so the higher one, 1001, starts on the
    // left.
    EXPECT_EQ(Side(0), 1001) << nArrow;
    EXPECT_EQ(Side(1), 1000) << nArrow;
    EXPECT_TRUE(m_pCompose->GetCandidates().empty());
  }
}

// The leave button does what the right click does: it asks game text 55, and only yes leaves.
TEST_F(MonsterComposeTest, TooFewMonstersShowText50AndTheLeaveButtonOrTheRightClickAskText55) {
  // The monster added on the first pass of one monster stays for the second pass, and the count
  // check keeps a second one from being added.
  for (bool bByButton : {false, true}) {
    for (int nMonsters : {0, 1}) {
      if (nMonsters == 1 && MonsterCount() == 0) AddMonster(40);
      OpenCompose();
      // State 1 is the state with too few monsters to fuse, where only the leave button shows.
      ASSERT_EQ(m_pCompose->GetState(), 1u) << nMonsters;
      EXPECT_EQ(Help(), m_Texts.GetText(50));
      for (int i = 0; i < XC_MonsterCompose::TB_Count; ++i)
        EXPECT_EQ(m_pCompose->GetTextButton(i)->IsVisible(), i == XC_MonsterCompose::TB_Leave) << i;
      EXPECT_EQ(TextOf(m_pCompose->GetTextButton(XC_MonsterCompose::TB_Leave)->GetText()), "離開");
      // No is answered before yes, so the screen is still open for the second answer and has left
      // by the time it is finished below.
      for (bool bYes : {false, true}) {
        if (bByButton) {
          ClickButton(m_pCompose->GetTextButton(XC_MonsterCompose::TB_Leave));
        } else {
          RightClick();
        }
        ASSERT_TRUE(m_pDialog->IsTopModule()) << nMonsters << " " << bByButton;
        EXPECT_EQ(TextOf(m_pDialog->GetMessageObj()), m_Texts.GetText(55));
        bYes ? AnswerYes() : AnswerNo();
        // The dialog posts its answer to the window, so it only reaches the fusion screen once it
        // is handed on here.
        DeliverAnswers();
        StackFrame();
        EXPECT_EQ(m_pCompose->IsInStack(), !bYes) << nMonsters << " " << bByButton;
      }
      m_pCompose->Finish();
      m_pCompose.reset();
    }
  }
}

TEST_F(MonsterComposeTest, NoToTheLeaveQuestionByTheRightButtonDoesNotAskAgain) {
  OpenCompose();
  RightClick();
  ASSERT_TRUE(m_pDialog->IsTopModule());
  // The second right click answers the question with no. The same press must not be taken by the
  // screen as a fresh request to leave.
  RightClick();
  DeliverAnswers();
  StackFrame();
  EXPECT_TRUE(m_pCompose->IsTopModule()) << "the answer's press asked again";
  EXPECT_FALSE(m_pDialog->IsInStack());
}

TEST_F(MonsterComposeTest, ThePreviewReadsTheGridByLeftRowAndRightColumn) {
  struct Case {
    int32_t nLeft, nRight, nResult;
  };
  // The grid is not symmetric; a 0 cell and a missing cell give 44.
  const Case Cases[] = {{40, 41, 44}, {41, 40, 7}, {41, 44, 44}, {44, 44, 44}, {40, 44, 41}};
  for (const Case& Each : Cases) {
    while (MonsterCount() > 0) g_pDataPersonManager->DelPerson(Team_Player, Party()->GetPerson(Party()->GetPersonCount() - 1)->nTeamNumber);
    // The right monster takes 1000 and the left takes 1001, because the higher number starts on
    // the left.
    AddMonster(Each.nRight, 1000);
    AddMonster(Each.nLeft, 1001);
    OpenCompose();
    // The preview is game text 51 followed by left ＋ right ＝ result, each by its static name.
    const std::string strExpected = std::string(m_Texts.GetText(51)) +
                                    g_pDataPersonManager->GetDataPerson(Team_Static, Each.nLeft)->strName.GetString() +
                                    " ＋ " +
                                    g_pDataPersonManager->GetDataPerson(Team_Static, Each.nRight)->strName.GetString() +
                                    " ＝ " +
                                    g_pDataPersonManager->GetDataPerson(Team_Static, Each.nResult)->strName.GetString();
    EXPECT_EQ(Help(), strExpected) << Each.nLeft << " + " << Each.nRight;
    // The screen is closed and the test screen pushed back, so each case opens fresh on its own
    // pair.
    m_Modules.RemoveAllModules();
    m_pCompose->Finish();
    m_pCompose.reset();
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  }
}

TEST_F(MonsterComposeTest, AFusionMakesTheMeanLevelReturnsFittingsAndRemovesTheSources) {
  g_pDataMain->nCompleteCount = 0;
  // The levels are 7 and 10, so the mean is (7 + 10) / 2 = 8.5, and the new monster's level of 8
  // shows the half is dropped.
  XC_DataPerson* pRight = AddMonster(40, -1, 7);
  XC_DataPerson* pLeft = AddMonster(41, -1, 10);
  pLeft->nWeapon_Red = 1;
  pLeft->nWeapon = 1;
  pRight->EmblemRed = {1, 2, 5};
  XC_DataWarehouseManager* pStore = g_pDataWarehouseManager;
  const int32_t nReds = pStore->GetCrystalRedWarehouse()->GetThingCount(1);
  const int32_t nEmblems = pStore->GetEmblemRedWarehouse()->GetDataCount();
  const int32_t nWeapons = pStore->GetWeaponWarehouse()->GetThingCount(1);
  OpenCompose();
  Fuse();
  // Turtle (41) left, fox (40) right: the sample's grid gives 7.
  const XC_DataPerson* pNew = g_pDataPersonManager->GetDataPerson(Team_Player, 1002);
  ASSERT_NE(pNew, nullptr);
  EXPECT_EQ(pNew->nStaticID, 7);
  EXPECT_EQ(pNew->nLevel, 8);
  EXPECT_EQ(pNew->nWorkState, 1);
  EXPECT_EQ(pNew->nPowerPoint, 0) << "the automatic power-up spends the points";
  // The new monster starts bare: the sources' fittings do not pass to it.
  EXPECT_EQ(pNew->EmblemRed.nID, -1);
  EXPECT_EQ(pNew->nWeapon_Red, -1);
  EXPECT_EQ(pNew->nArmor_Blue, -1);
  EXPECT_EQ(Help(), m_Texts.GetText(52));

  ClickButton(m_pCompose->GetTextButton(XC_MonsterCompose::TB_Leave));
  Settle();
  EXPECT_EQ(g_pDataPersonManager->GetTeam(Team_Player)->FindPersonUseID(1000), nullptr);
  EXPECT_EQ(g_pDataPersonManager->GetTeam(Team_Player)->FindPersonUseID(1001), nullptr);
  // The left source's red crystal and the right source's red emblem each went back to their
  // warehouse.
  EXPECT_EQ(pStore->GetCrystalRedWarehouse()->GetThingCount(1), nReds + 1);
  EXPECT_EQ(pStore->GetEmblemRedWarehouse()->GetDataCount(), nEmblems + 1);
  EXPECT_EQ(pStore->GetWeaponWarehouse()->GetThingCount(1), nWeapons) << "weapons go with their bearer";
  // Only the new monster is left: too few for another fusion.
  EXPECT_EQ(m_pCompose->GetState(), 1u);
  EXPECT_EQ(Help(), m_Texts.GetText(50));
  // A monster joins: the pool starts over with two figures, whole again after the show faded them.
  AddMonster(44);
  m_pCompose->Enable();
  Settle();
  ASSERT_EQ(m_pCompose->GetState(), 3u);
  for (int i : {0, 1}) {
    EXPECT_TRUE(m_pCompose->GetMonster(i)->RenderPerson.IsShow()) << i;
    EXPECT_EQ(m_pCompose->GetMonster(i)->RenderPerson.GetColor(), 0xFFFFFFFFu) << i;
  }
}

TEST_F(MonsterComposeTest, AfterTheFirstCompletionTheNewMonsterKeepsItsPoints) {
  // With a completion on record the automatic power-up is skipped.
  g_pDataMain->nCompleteCount = 1;
  AddMonster(40, -1, 7);
  AddMonster(41, -1, 10);
  OpenCompose();
  Fuse();
  const XC_DataPerson* pNew = g_pDataPersonManager->GetDataPerson(Team_Player, 1002);
  ASSERT_NE(pNew, nullptr);
  const XC_DataPerson* pStatic = g_pDataPersonManager->GetDataPerson(Team_Static, 7);
  // The new monster's points are its static points plus those earned for each level above the
  // static level. At static level 5 with 3 per level, that adds (8 - 5) * 3 = 9.
  EXPECT_EQ(pNew->nPowerPoint, pStatic->nPowerPoint + (8 - pStatic->nLevel) * pStatic->nPointPerLV);
  // Set back to the default the other tests expect.
  g_pDataMain->nCompleteCount = 0;
}

TEST_F(MonsterComposeTest, ASourceWhoseFittingsCannotGoBackStaysInTheParty) {
  XC_DataPerson* pSource = AddMonster(40);
  pSource->nWeapon_Red = 1;
  AddMonster(41);
  OpenCompose();
  Fuse();
  // Without the warehouses nothing can go back.
  XC_DataWarehouseManager* pStore = g_pDataWarehouseManager;
  // The warehouse manager is gone only while the sources are removed on leaving.
  g_pDataWarehouseManager = nullptr;
  ClickButton(m_pCompose->GetTextButton(XC_MonsterCompose::TB_Leave));
  Settle();
  g_pDataWarehouseManager = pStore;
  // Three monsters remain, the new one counted, rather than the one left by a full fusion.
  EXPECT_EQ(MonsterCount(), 3);
  EXPECT_EQ(g_pDataPersonManager->GetDataPerson(Team_Player, 1000)->nWeapon_Red, 1) << "the crystal stays fitted";
  EXPECT_NE(m_Log.Text().find("MonsterCompose error , source 1000 kept"), std::string::npos) << m_Log.Text();
}

TEST_F(MonsterComposeTest, DeveloperModeKeepsTheSources) {
  g_bDebugMode = TRUE;
  AddMonster(40);
  AddMonster(41);
  OpenCompose();
  Fuse();
  ClickButton(m_pCompose->GetTextButton(XC_MonsterCompose::TB_Leave));
  Settle();
  g_bDebugMode = FALSE;
  EXPECT_EQ(MonsterCount(), 3);
  // The kept sources are still enough for another fusion, so the screen waits on a pair again.
  EXPECT_EQ(m_pCompose->GetState(), 3u);
}

TEST_F(MonsterComposeTest, AResultWithoutAStaticPersonIsReportedAndNothingChanges) {
  AddMonster(44, 1000);
  AddMonster(44, 1001);
  // With static person 44 removed, the grid's result for this pair has no person to build from,
  // which is reported as soon as the preview is read on opening.
  ASSERT_EQ(g_pDataPersonManager->DelPerson(Team_Static, 44), S_OK);
  OpenCompose();
  EXPECT_NE(m_Log.Text().find("MonsterCompose error , NewMonster ID = 44\r\n( pNewPerson ) failed"), std::string::npos)
      << m_Log.Text();
  const int nPartyBefore = Party()->GetPersonCount();
  ClickButton(m_pCompose->GetTextButton(XC_MonsterCompose::TB_Fuse));
  AnswerYes();
  Settle();
  // The failed fusion added and removed no one and sent the screen back to the start.
  EXPECT_EQ(Party()->GetPersonCount(), nPartyBefore);
  EXPECT_EQ(m_pCompose->GetState(), 3u) << "started over";
  EXPECT_EQ(Side(0), 1001);
}

TEST_F(MonsterComposeTest, TheClearColourIsTheFogWhileTheScreenIsOpen) {
  // A colour unlike the fog is set first, so the test can show it is put back on leaving.
  m_pGame->SetClearColor(0xFF112233);
  AddMonster(40);
  AddMonster(41);
  OpenCompose();
  EXPECT_EQ(m_pGame->GetClearColor(), kHouseFog);
  EXPECT_EQ(m_pCompose->GetOwnWorldLight()->GetFogColor(), kHouseFog);
  RightClick();
  AnswerYes();
  DeliverAnswers();
  ASSERT_FALSE(m_pCompose->IsInStack());
  // Leaving gives back the clear colour the screen found when it opened.
  EXPECT_EQ(m_pGame->GetClearColor(), 0xFF112233u);
}

}  // namespace
namespace {

// The panels hang under the screen's root, whose own place is not theirs to add again.
TEST_F(MonsterComposeTest, TheTwoPanelsStandSideBySideOnTheScreenEachWithItsTextOnItsOwnBackground) {
  AddMonster(40);
  AddMonster(41);
  OpenCompose();
  ASSERT_EQ(m_pCompose->GetState(), 3u) << m_Log.Text();
  // The sample's base map is 250 wide; the screen's x runs from -400 to 400.
  constexpr float kBaseWidth = 250.0f;
  float afLeft[2];
  for (int i = 0; i < 2; ++i) {
    XC_PersonState* pPanel = m_pCompose->GetPersonState(i);
    // _41 is the x of the world matrix's translation, which is where the base map's left edge
    // lands on the screen.
    afLeft[i] = pPanel->GetBaseMapObj()->GetWorldMatrix()->_41;
    EXPECT_GE(afLeft[i], -400.0f) << i;
    EXPECT_LE(afLeft[i] + kBaseWidth, 400.0f) << i;
    for (XC_RenderString* pText : {pPanel->GetNameObj(), pPanel->GetLevelObj(), pPanel->GetHPTextObj()}) {
      const float fX = pText->GetWorldMatrix()->_41;
      EXPECT_GT(fX, afLeft[i]) << i;
      EXPECT_LT(fX, afLeft[i] + kBaseWidth) << i;
    }
  }
  // The right panel starts at least one base map's width past the left one, so the two never
  // overlap.
  EXPECT_GE(afLeft[1] - afLeft[0], kBaseWidth);
}

}  // namespace
