// The errands the walk and the random player share: the consulate's missions and the map's places.
#include "tests/Code/Campaign/Errands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Code/City/XC_CityProcedure.h"
#include "Code/Com_FormatContentText.h"
#include "Code/Data/XC_DataCity.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataMap.h"
#include "Code/Data/XC_DataMission.h"
#include "Code/Data/XC_DataMissionManager.h"
#include "Code/Map/XC_MapProcedure.h"
#include "Code/Ui/Shop/XC_ConsulateUI.h"
#include "Code/Ui/Shop/XC_MissionFrame.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/Ui/XC_IconButton.h"
#include "Code/Ui/XC_WelcomeOption.h"
#include "Code/XC_GameText.h"
#include "tests/Code/Campaign/Helm.h"
#include "tests/Code/Ui/ContentText.h"
#include "tests/Code/Ui/DrawnTexts.h"
#include "tests/Code/Ui/PointerFixture.h"

namespace Campaign {

namespace {

using WidgetTest::Lines;
using WidgetTest::TextOf;

// The greeting's option to the mission list while no mission is current.
constexpr int kMissionsOption = 0;
// The game texts that ask whether to enter a site of the town and a place of the world map.
constexpr LONG kEnterSiteTextID = 71;
constexpr LONG kEnterPlaceTextID = 80;

// True only while the consulate's greeting (its welcome option) is the top module; IsTop also
// gives false when the module is null.
bool Greets() { return IsTop(g_pConsulateUI->GetWelcomeOption()); }
XC_MissionFrame* MissionList() { return g_pConsulateUI->GetMissionFrame(); }

// The greeting's option n: its line stands above the options, and the option lines follow the
// pointer's moves, so the pointer comes from elsewhere first.
void PointAwayThenChoose(Walk* pWalk, Leg* pSteps, int nOption) {
  Game* pGame = pWalk->GetGame();
  // Before anything is clicked, the greeting must list its three options, and the pointer is
  // parked at the origin.
  pWalk->Then(pSteps, "the consulate's greeting", Greets, [pGame] {
    EXPECT_NE(Lines(g_pConsulateUI->GetWelcomeOption()->GetMessageObj()).find("1.接洽任務\n2.進入據點\n3.離開據點"),
              std::string::npos);
    pGame->PointAt(0.0f, 0.0f);
  });
  // Three frames later the option is clicked at its line's middle: y = top.y − interval × (n + 1)
  // + interval × 0.5, so with an interval of 20, option 0 is clicked 10 below the message's
  // position and option 1 is clicked 30 below; x stays 40 in from the message's position.
  pWalk->Then(pSteps, "the greeting's option", pWalk->FramesLater(3), [pGame, nOption] {
    XC_RenderString* pMessage = g_pConsulateUI->GetWelcomeOption()->GetMessageObj();
    const float fInterval = pMessage->GetLineInterval();
    const D3DXVECTOR3 vTop = *pMessage->GetWorldPositionPtr();
    pGame->ClickAt(vTop.x + 40.0f, vTop.y - fInterval * static_cast<float>(nOption + 1) + fInterval * 0.5f);
  });
}

// The reward shows whole, each of its lines inside the mission window and above the explanation.
void ExpectWholeReward(const XC_DataMission* pMission) {
  XC_RenderString* pReward = MissionList()->GetRewardObj();
  // The reward line must read the label and then the mission record's whole reward text, in the
  // form it is drawn.
  EXPECT_EQ(Lines(pReward), WidgetTest::Drawn(std::string("報  酬 : ") + pMission->strReward.GetString()));
  WidgetTest::Box Reward{}, Explain{};
  std::string strReward, strExplain;
  // Each assertion ends the helper at once when a line is not shown, so the edge checks below
  // never read a box that was not filled.
  ASSERT_TRUE(WidgetTest::ShownBox(pReward, &Reward, &strReward));
  ASSERT_TRUE(WidgetTest::ShownBox(MissionList()->GetExplainObj(), &Explain, &strExplain));
  EXPECT_TRUE(WidgetTest::Inside(Reward, WidgetTest::PictureBox(MissionList()->GetWindowObj())))
      << TestSupport::Utf8Of(strReward) << " right edge " << Reward.fRight;
  // With y rising upward, as the option clicks above assume, a bottom greater than the
  // explanation's top keeps the reward's lowest line above it.
  EXPECT_GT(Reward.fBottom, Explain.fTop) << TestSupport::Utf8Of(strReward);
}

// The question about the mission leaves what it asks about readable: its window covers none of
// the mission's lines, its name and reward among them.
void ExpectDetailsBesideTheQuestion() {
  // One box, the question window's picture, is tested against each of the four detail lines; a
  // line that is not shown fails and stops the check.
  const WidgetTest::Box Window = WidgetTest::PictureBox(g_pDialogAskYesNo->GetBoxObj());
  XC_MissionFrame* pList = MissionList();
  for (XC_RenderString* pLine : {pList->GetNameObj(), pList->GetLevelObj(), pList->GetClientObj(), pList->GetRewardObj()}) {
    WidgetTest::Box Line{};
    std::string strLine;
    ASSERT_TRUE(WidgetTest::ShownBox(pLine, &Line, &strLine));
    EXPECT_FALSE(WidgetTest::Overlap(Line, Window))
        << TestSupport::Utf8Of(strLine) << " " << WidgetTest::Describe(Line) << " under the question's window "
        << WidgetTest::Describe(Window);
  }
}

// The names the mission list's shown buttons carry, in their order, each on a line of its own.
std::string ShownOffer() {
  std::string strShown;
  // Hidden buttons are skipped, and each name ends in a newline like NamesOf's, so the two strings
  // compare directly.
  for (int i = 0; i < MissionList()->GetButtonCount(); ++i) {
    XC_IconButton* pButton = MissionList()->GetButton(i);
    if (pButton->IsVisible()) strShown += TestSupport::Utf8Of(TextOf(pButton->GetTextObj())) + "\n";
  }
  return strShown;
}

// The same of the missions' records.
std::string NamesOf(const std::vector<LONG>& Missions) {
  std::string strNames;
  // Each id must name a mission record, since the lookup's result is used without a check.
  for (const LONG nMissionID : Missions)
    strNames += TestSupport::Utf8Of(g_pDataMissionManager->GetMissionUseID(nMissionID)->strName.GetString()) + "\n";
  return strNames;
}

}  // namespace

bool IsTop(XC_ModuleBase* pModule) { return pModule && pModule->IsTopModule(); }
bool Asks() { return g_pDialogAskYesNo->IsTopModule(); }

void ClickButton(Game* pGame, XC_Button* pButton) {
  // Clicks at the button's centre as the widget helpers measure it, whatever its size.
  const WidgetTest::Point At = WidgetTest::CentreOf(pButton);
  pGame->ClickAt(At.fX, At.fY);
}

XC_CityProcedure* Town(Game* pGame) { return pGame->Procedure<XC_CityProcedure>(); }

bool TownReady(Game* pGame) {
  XC_CityProcedure* pTown = Town(pGame);
  // All four must hold: a town procedure exists and is on top, no walk to a site is under way, and
  // the consulate is not on the module stack.
  return pTown && pTown->IsTop() && !pTown->IsMovingToSite() && !g_pConsulateUI->IsInStack();
}

bool ShowsText(Game* pGame, const std::string& strText) {
  const std::vector<WidgetTest::DrawnText> Texts =
      WidgetTest::DrawnTexts(WidgetTest::DrawnPainters(pGame->GetModuleManager(), pGame->GetPainter()));
  // Compares whole drawn strings for equality, so text that stands only inside a longer drawn line
  // does not count.
  return std::any_of(Texts.begin(), Texts.end(), [&strText](const WidgetTest::DrawnText& Text) { return Text.strText == strText; });
}

XS_CitySiteItem* FindSite(Game* pGame, LONG nSiteID) {
  XC_CityProcedure* pTown = Town(pGame);
  // A linear search by the site record's id; with no town in front the loop never runs and null
  // comes back.
  for (DWORD i = 0; pTown && i < pTown->GetSiteCount(); ++i) {
    if (pTown->GetSiteItem(i)->pDataSite->nID == nSiteID) return pTown->GetSiteItem(i);
  }
  return nullptr;
}

XS_CitySiteItem* SiteItem(Game* pGame, LONG nSiteID) {
  XS_CitySiteItem* pSite = FindSite(pGame, nSiteID);
  // Records a failure but lets the walk go on with null, which callers check before use.
  if (!pSite) ADD_FAILURE() << "no site " << nSiteID << " in the town";
  return pSite;
}

Leg EnterConsulate(Walk* pWalk, const char* szVisit, int nOption) {
  Game* pGame = pWalk->GetGame();
  Leg Steps;
  // The steps run in this order: the consulate's site button once the town is ready, the yes to
  // the question to enter, then the greeting's option.
  pWalk->Then(
      &Steps, szVisit, [pGame] { return TownReady(pGame); },
      [pGame] {
        if (XS_CitySiteItem* pSite = SiteItem(pGame, kConsulateSite)) ClickButton(pGame, &pSite->Button);
      });
  pWalk->Then(&Steps, "the question to enter the consulate", Asks, [pGame] {
    const XC_DataSite* pSite = g_pDataCity->GetSiteUseID(kConsulateSite);
    // The expected question is the game's enter-a-site text filled in with the consulate's name
    // from the city data.
    EXPECT_EQ(Question(), Com_FormatContentText(g_pGameText->GetText(kEnterSiteTextID), pSite->strName.GetString()));
    pGame->ClickAt(kYesX, kYesY);
  });
  PointAwayThenChoose(pWalk, &Steps, nOption);
  return Steps;
}

Leg TakeMission(Walk* pWalk, const char* szVisit, LONG nMissionID, std::vector<LONG> Offered) {
  Game* pGame = pWalk->GetGame();
  Leg Steps = EnterConsulate(pWalk, szVisit, kMissionsOption);
  // The button is found in one step and clicked in a later one; the lambdas share it through this
  // pointer because each holds its own copy of the captures.
  auto pButton = std::make_shared<XC_Button*>(nullptr);
  pWalk->Then(
      &Steps, "the mission list", [] { return IsTop(MissionList()); },
      [pGame, nMissionID, pButton, Offered = std::move(Offered)] {
        // An empty Offered list skips the check of the offer, which is how the default argument
        // behaves.
        if (!Offered.empty()) {
          EXPECT_EQ(ShownOffer(), NamesOf(Offered)) << "the missions the consulate offers: none done, and the last, "
                                                       "which ends the play-through, only once every other is done";
        }
        // The button's index is the mission's position in the branch mission list, so the buttons
        // must stand in that list's order: the third entry is button 2.
        const XC_LongList& Offer = g_pDataMain->BranchMissionList;
        const auto it = std::find(Offer.begin(), Offer.end(), nMissionID);
        ASSERT_NE(it, Offer.end()) << "mission " << nMissionID << " on offer";
        *pButton = MissionList()->GetButton(static_cast<int>(it - Offer.begin()));
        const WidgetTest::Point At = WidgetTest::CentreOf(*pButton);
        // The pointer only hovers here; the hover brings up the describe box that the next step
        // reads three frames later.
        pGame->PointAt(At.fX, At.fY);
      });
  pWalk->Then(&Steps, "the mission's describe box", pWalk->FramesLater(3), [pGame, nMissionID, pButton] {
    const XC_DataMission* pMission = g_pDataMissionManager->GetMissionUseID(nMissionID);
    EXPECT_EQ(Lines(MissionList()->GetNameObj()), std::string("名  稱 : ") + pMission->strName.GetString());
    EXPECT_EQ(Lines(MissionList()->GetClientObj()), std::string("委託人 : ") + pMission->strClient.GetString());
    ExpectWholeReward(pMission);
    ClickButton(pGame, *pButton);
  });
  pWalk->Then(&Steps, "the question to take the mission", Asks, [pGame] {
    // The question's wording is fixed here, not looked up in the game text; accepting takes the
    // yes spot.
    EXPECT_EQ(Question(), "確定要接下任務?");
    ExpectDetailsBesideTheQuestion();
    pGame->ClickAt(kYesX, kYesY);
  });
  return Steps;
}

Leg SailTo(Walk* pWalk, const char* szVoyage, LONG nPlaceID) {
  Game* pGame = pWalk->GetGame();
  // One Helm is shared by the copies of the condition, so its steering state lasts across frames;
  // SteerTo is asked each frame until it reports arrival.
  auto pHelm = std::make_shared<Helm>();
  Leg Steps;
  pWalk->Then(
      &Steps, szVoyage, [pHelm, nPlaceID] { return pHelm->SteerTo(nPlaceID); },
      [pGame, nPlaceID] {
        XC_UIPlace* pButton = pGame->Procedure<XC_MapProcedure>()->GetUIPlace();
        // On arrival the place button must be shown and carry the place's name before it is
        // clicked.
        EXPECT_TRUE(pButton->IsVisible());
        EXPECT_EQ(TextOf(pButton->GetTextObj()), g_pDataMap->GetPlaceUseID(nPlaceID)->strName.GetString());
        ClickButton(pGame, pButton);
      });
  pWalk->Then(&Steps, "the question to enter the place", Asks, [pGame, nPlaceID] {
    const XC_DataPlace* pPlace = g_pDataMap->GetPlaceUseID(nPlaceID);
    // The expected question is the game's enter-a-place text filled in with the place's name from
    // the map data.
    EXPECT_EQ(Question(), Com_FormatContentText(g_pGameText->GetText(kEnterPlaceTextID), pPlace->strName.GetString()));
    pGame->ClickAt(kYesX, kYesY);
  });
  return Steps;
}

}  // namespace Campaign
