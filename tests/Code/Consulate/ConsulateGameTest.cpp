// The consulate in the real game on the sample: a visit to its base menu, a visit that accepts a
// mission by clicks, and two hundred visits that leave nothing behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Data/XC_DataMission.h"
#include "Code/Data/XC_DataMissionManager.h"
#include "Code/Data/XC_DataShopManager.h"
#include "Code/XC_GameController.h"
#include "GameProgram/DirectShow/XC_ShowAudio.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/Module/XC_ModuleManager.h"
#include "tests/Code/Consulate/ConsulateGameFixture.h"

using namespace ConsulateGame;
using WidgetTest::Lines;

namespace {

using ConsulateGameTest = ConsulateGame::Test;

TEST_F(ConsulateGameTest, APlayerReadsTheBaseMenuAndTakesAMissionByClicks) {
  std::string strMusicBefore;
  // The first step waits for a procedure to exist, then starts a new game offering missions 1, 2
  // and 3. The music playing before the consulate is noted for comparison on leaving, and
  // EnterConsulate switches procedure from the next frame.
  Then("the game", [&] { return m_pGame->GetProcedure() != nullptr; }, [&] {
    NewGame({1, 2, 3});
    // A null audio name is read as an empty string, so the later comparison also works when no
    // music played before.
    strMusicBefore = g_pBackgroundMusicObj->GetCurrentAudioName() ? g_pBackgroundMusicObj->GetCurrentAudioName() : "";
    EnterConsulate();
  });
  Then("the greeting", [] { return Greets(); }, [&] {
    const XC_DataConsulate* pData = g_pDataShopManager->GetConsulateUseID(1);
    // The greeting reads as the consulate's welcome line followed by its three numbered options,
    // one per line.
    EXPECT_EQ(Lines(g_pConsulateUI->GetWelcomeOption()->GetMessageObj()),
              std::string(pData->strWelcome.GetString()) + "\n1.接洽任務\n2.進入據點\n3.離開據點");
    EXPECT_EQ(g_pBackgroundMusicObj->GetCurrentAudioIndex(), 500u);
    EXPECT_STREQ(g_pBackgroundMusicObj->GetCurrentAudioName(), pData->strMusic.GetString());
  });
  // ChooseOption clicks at the top minus (n + 1.5) line intervals. Option 1 lands mid-way in the
  // third line, "2.進入據點", because the welcome line comes first.
  ChooseSteps("the base menu's option", 1);
  Then("the base menu", [] { return IsTop(BaseMenu()); }, [&] {
    EXPECT_EQ(Lines(BaseMenu()->GetGameLevelObj()), "遊戲等級：Easy");
    EXPECT_EQ(Lines(BaseMenu()->GetMoneyObj()), Com_FormatString("所持金錢：%d G", g_pDataMain->nMoney));
    EXPECT_TRUE(BaseMenu()->GetButton(XC_ConsulateFrame::BT_Rest)->IsVisible());
    // A right click on the base menu brings up the leave question answered in the next step.
    m_pGame->Click(WindowTestSupport::kRightButton);
  });
  Then("the leave question", [] { return g_pDialogAskYesNo->IsTopModule(); }, [&] { AnswerYes(); });
  // Count.txt adds one to ConsulateVisits on each exit, so a count of 1 marks the first visit's
  // end. The consulate is then entered again for the mission visit.
  Then("the exit script", [] { return Visits() == 1; }, [&] {
    EXPECT_FALSE(g_pConsulateUI->IsInStack());
    EXPECT_EQ(g_pBackgroundMusicObj->GetCurrentAudioName() ? g_pBackgroundMusicObj->GetCurrentAudioName() : "", strMusicBefore);
    EnterConsulate();
  });
  // Option 0 clicks the second line, "1.接洽任務", which opens the mission list.
  ChooseSteps("the missions' option", 0);
  Then("the mission list", [] { return IsTop(MissionList()); }, [&] {
    ASSERT_EQ(MissionList()->GetButtonCount(), 3);
    EXPECT_EQ(Lines(MissionList()->GetNameObj()), "名  稱 :");
    const WidgetTest::Point At = WidgetTest::CentreOf(MissionList()->GetButton(0));
    // The pointer only hovers here. The name, client and picture are filled in from the hovered
    // button, and the next step reads them.
    m_pGame->PointAt(At.fX, At.fY);
  });
  // FramesLater counts from m_nMark, which Then's wrapper sets when the previous action finishes.
  Then("pointing at the first", FramesLater(3), [&] {
    const XC_DataMission* pMission = g_pDataMissionManager->GetMissionUseID(1);
    EXPECT_EQ(Lines(MissionList()->GetNameObj()), std::string("名  稱 : ") + pMission->strName.GetString());
    EXPECT_EQ(Lines(MissionList()->GetClientObj()), std::string("委託人 : ") + pMission->strClient.GetString());
    EXPECT_TRUE(MissionList()->GetPictureObj()->IsShow()) << "the mission's picture";
    ClickButton(MissionList()->GetButton(0));
  });
  Then("the accept question", [] { return g_pDialogAskYesNo->IsTopModule(); }, [&] { AnswerYes(); });
  // The step waits for mission flag 1 to become 1, which it takes as mission 1's OnInitiate having
  // run.
  Then("the mission's OnInitiate", [] { return MissionFlag(1) == 1; }, [&] {
    EXPECT_EQ(g_pDataMain->nCurMissionID, 1);
    // Accepting takes mission 1 out of the offer, leaving 2 and 3 in order.
    EXPECT_EQ(g_pDataMain->BranchMissionList, (XC_LongList{2, 3}));
    EXPECT_FALSE(g_pConsulateUI->IsInStack());
  });
  Then("the second exit script", [] { return Visits() == 2; }, [] {});
  // Ten frames after the second count, the count still reads 2, so the exit script ran once per
  // visit.
  Then("runs once", FramesLater(10), [] { EXPECT_EQ(Visits(), 2); });
  Run();
  // No error from the AcceptMission call may reach the error log.
  EXPECT_EQ(Log().find("( g_pGameController->AcceptMission"), std::string::npos) << Log();
}

// Each visit offers missions 12, 13 and 12 again, takes the first by clicks and finishes it.
TEST_F(ConsulateGameTest, TwoHundredVisitsTakingAndFinishingMissionsLeaveNothingBehind) {
  constexpr int kVisits = 200;
  // Drawing is switched off and the frame limit raised so that two hundred visits fit in one run.
  m_pGame->bDraw = false;
  m_pGame->nMaxFrames = 60000;
  int nVisit = 0;
  std::string strMusicBefore;
  size_t nModulesBefore = 0;
  // The offer is reset before each visit because accepting removes a mission. With {12, 13, 12},
  // only the first 12 goes, leaving {13, 12}.
  const auto Offer = [] { g_pDataMain->BranchMissionList = {12, 13, 12}; };
  Then("the game", [&] { return m_pGame->GetProcedure() != nullptr; }, [&] {
    NewGame({});
    strMusicBefore = g_pBackgroundMusicObj->GetCurrentAudioName() ? g_pBackgroundMusicObj->GetCurrentAudioName() : "";
  });
  for (int i = 0; i < kVisits; ++i) {
    Then("a visit", FramesLater(1), [&] {
      Offer();
      EnterConsulate();
    });
    Then("the greeting", [] { return Greets(); }, [&] {
      // The module count is taken once the greeting is up. After leaving, it must be two fewer.
      nModulesBefore = g_pGame->GetModuleManager()->GetModules().size();
      m_pGame->PointAt(0.0f, 0.0f);
    });
    Then("the missions' option", FramesLater(3), [&] { ChooseOption(0); });
    Then("the mission list", [] { return IsTop(MissionList()); }, [&] { ClickButton(MissionList()->GetButton(0)); });
    Then("the question", [] { return g_pDialogAskYesNo->IsTopModule(); }, [&] { AnswerYes(); });
    // nVisit lags the script's count by one until this action raises it, so each exit is matched
    // exactly once.
    Then("the exit script", [&] { return Visits() == nVisit + 1; }, [&] {
      ++nVisit;
      EXPECT_EQ(g_pDataMain->nCurMissionID, 12);
      EXPECT_EQ(g_pDataMain->BranchMissionList, (XC_LongList{13, 12})) << nVisit;
      EXPECT_FALSE(g_pConsulateUI->IsInStack());
      EXPECT_EQ(g_pGame->GetModuleManager()->GetModules().size(), nModulesBefore - 2) << "the greeting and the consulate gone";
      EXPECT_EQ(g_pBackgroundMusicObj->GetCurrentAudioName() ? g_pBackgroundMusicObj->GetCurrentAudioName() : "", strMusicBefore);
      // The mission finished: none is current any more.
      g_pDataMain->nCurMissionID = -1;
    });
  }
  Then("each exit script ran once", FramesLater(10), [&] { EXPECT_EQ(Visits(), kVisits); });
  Run();
  // nVisit only rises in the exit step's action, so 200 means every visit reached its end.
  EXPECT_EQ(nVisit, kVisits);
}

}  // namespace
