#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "Code/Begin/XC_BeginProcedure.h"
#include "Code/City/XC_CityProcedure.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataManager.h"
#include "Code/DialogueScript/XC_DialogueController.h"
#include "Code/Map/XC_MapProcedure.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/SystemModule/XC_SystemModule.h"
#include "Code/Ui/Shop/XC_ConsulateFrame.h"
#include "Code/Ui/Shop/XC_ConsulateUI.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/Ui/XC_SystemUI.h"
#include "Code/Ui/XC_WelcomeOption.h"
#include "tests/Code/Campaign/CampaignWalk.h"
#include "tests/Code/Campaign/DescriptionDifferences.h"

namespace Campaign {

namespace {

using Begin = XC_BeginProcedure;

// The title's buttons stand in one column, 50 pixels apart, from 340 pixels down.
float ButtonY(int nIndex) { return 340.0f + 50.0f * static_cast<float>(nIndex); }
// The world map's menu icon of the options screen.
constexpr int kMapOptions = 1;
// The consulate greeting's option that leads to its menu.
constexpr int kMenuOption = 1;

void PointAtButton(Walk* pWalk, int nIndex) { pWalk->GetGame()->MoveCursorTo(400.0f + pWalk->NextSide(), ButtonY(nIndex)); }

void Press(Walk* pWalk, int nIndex) {
  PointAtButton(pWalk, nIndex);
  pWalk->GetGame()->Click(WindowTestSupport::kLeftButton);
}

// The colour of a title button's picture beside its label.
DWORD ButtonPixel(Walk* pWalk, int nIndex) { return pWalk->GetGame()->Pixel(330, static_cast<UINT>(ButtonY(nIndex))); }
int Channel(DWORD dwColour, int nShift) { return static_cast<int>((dwColour >> nShift) & 0xFF); }
// The new-game button is green; the first level button blue-green; the title's panel a light grey.
bool IsGreen(DWORD dwColour) {
  return Channel(dwColour, 8) > Channel(dwColour, 16) + 30 && Channel(dwColour, 8) > Channel(dwColour, 0) + 30;
}
bool IsBlueGreen(DWORD dwColour) {
  return Channel(dwColour, 0) > Channel(dwColour, 16) + 30 && std::abs(Channel(dwColour, 0) - Channel(dwColour, 8)) < 12;
}
bool IsPanel(DWORD dwColour) { return Channel(dwColour, 16) > 200 && Channel(dwColour, 0) > 180; }

// The intro skipped by a right click (unless the walk before has skipped it), the main buttons,
// and main button nButton pressed; each screen read back.
void FromTheTitle(Walk* pWalk, Leg* pSteps, int nButton) {
  Game* pGame = pWalk->GetGame();
  pWalk->Look(pSteps, "the intro",
              [Intro = TitleIn(pWalk, Begin::BS_Intro), Menu = TitleIn(pWalk, Begin::BS_MainMenu), Later = pWalk->FramesLater(2)] {
                return (Intro() && Later()) || Menu();
              },
              [pGame, Intro = TitleIn(pWalk, Begin::BS_Intro)] {
                EXPECT_TRUE(IsPanel(pGame->Pixel(640, 500))) << std::hex << pGame->Pixel(640, 500) << ": the title's picture";
                if (Intro()) pGame->RightClick();
              });
  pWalk->Look(pSteps, "the main buttons", TitleIn(pWalk, Begin::BS_MainMenu), [pWalk, nButton] {
    EXPECT_TRUE(IsGreen(ButtonPixel(pWalk, 0))) << std::hex << ButtonPixel(pWalk, 0) << ": the new-game button";
    Press(pWalk, nButton);
  });
}

// The line of a description that begins with szStart.
std::string LineOf(const std::string& strDescription, const char* szStart) {
  std::istringstream In(strDescription);
  for (std::string strLine; std::getline(In, strLine);)
    if (strLine.rfind(szStart, 0) == 0) return strLine + "\n";
  return "";
}

// The open save/load screen: slot nSlot chosen and the question answered yes.
void LoadSlot(Walk* pWalk, Leg* pSteps, int nSlot, const std::shared_ptr<size_t>& pnAsked) {
  Game* pGame = pWalk->GetGame();
  pWalk->Look(pSteps, "the load screen", [] { return g_pRecordModule->IsInStack() && g_pRecordModule->IsTopModule(); },
              [pWalk, pGame, nSlot] {
                EXPECT_EQ(g_pRecordModule->GetMode(), XD_RecordLoadOnly);
                EXPECT_FALSE(g_pRecordModule->IsSaveTab());
                const XS_RecordItem* pItem = g_pRecordModule->GetRecordItem(nSlot);
                ASSERT_TRUE(pItem && pItem->bValid) << "slot " << nSlot << " holds a record";
                EXPECT_EQ(std::string("money ") + pItem->strMoney.GetString() + "\n", LineOf(pWalk->Saved[nSlot], "money "))
                    << "the slot's outline";
                pGame->ClickSlot(nSlot);
              });
  pWalk->Then(pSteps, "the load question", [] { return g_pDialogAskYesNo->IsTopModule(); }, [pGame, pnAsked] {
    *pnAsked = pGame->Asked.size();
    pGame->AnswerYes();
  });
}

// The record's procedure is in front, newly made by the load.
std::function<bool()> Loaded(Walk* pWalk, const std::shared_ptr<const size_t>& pnAsked) {
  return [pWalk, pnAsked, InFront = std::function<bool()>()]() mutable {
    Game* pGame = pWalk->GetGame();
    if (pGame->Asked.size() <= *pnAsked || !g_pDataManager) return false;
    if (!InFront) InFront = pWalk->InProcedure(g_pDataManager->GetCurProcedureID());
    return InFront();
  };
}

// The consulate's greeting, while it waits for a choice.
XC_WelcomeOption* Greeting() {
  XC_WelcomeOption* pGreeting = g_pConsulateUI ? g_pConsulateUI->GetWelcomeOption() : nullptr;
  return pGreeting && pGreeting->IsTopModule() ? pGreeting : nullptr;
}

// The menu that opens the options screen: the world map's, or the consulate's once it is in front.
XC_Button* OptionsButton(Game* pGame) {
  if (auto* pMap = pGame->Procedure<XC_MapProcedure>()) return pMap->IsTopModule() ? pMap->GetSystemUI()->GetButton(kMapOptions) : nullptr;
  XC_ConsulateFrame* pConsulate = g_pConsulateUI ? g_pConsulateUI->GetConsulateFrame() : nullptr;
  return pConsulate && pConsulate->IsTopModule() ? pConsulate->GetButton(XC_ConsulateFrame::BT_System) : nullptr;
}

// The town with its icons, nothing open over it.
bool TownInFront(Game* pGame) {
  XC_CityProcedure* pTown = pGame->Procedure<XC_CityProcedure>();
  return pTown && pTown->IsTopModule();
}

}  // namespace

Leg NewGameLeg(Walk* pWalk, int nLevel) {
  Leg Steps;
  Game* pGame = pWalk->GetGame();
  FromTheTitle(pWalk, &Steps, 0);
  pWalk->Then(&Steps, "the level buttons", TitleIn(pWalk, Begin::BS_LevelMenu), [pWalk, nLevel] { PointAtButton(pWalk, nLevel); });
  pWalk->Look(&Steps, "the level explained",
              [pGame, Later = pWalk->FramesLater(3)] {
                return Later() && pGame->Procedure<Begin>()->GetMessageSignboard()->IsShow();
              },
              [pWalk, pGame, nLevel] {
                const std::vector<XS_BeginLevelButton*>& Buttons = pGame->Procedure<Begin>()->GetLevelButtonList();
                ASSERT_GT(Buttons.size(), static_cast<size_t>(nLevel));
                EXPECT_EQ(Buttons[static_cast<size_t>(nLevel)]->dwLevel, static_cast<DWORD>(nLevel));
                EXPECT_TRUE(IsBlueGreen(ButtonPixel(pWalk, 0))) << std::hex << ButtonPixel(pWalk, 0) << ": the first level button";
                pGame->Click(WindowTestSupport::kLeftButton);
              });
  pWalk->Then(&Steps, "the first mission", pWalk->InProcedure(GP_Battle), [nLevel] {
    EXPECT_EQ(g_pDataMain->nGameLevel, nLevel) << "the new-game record of the level";
    EXPECT_EQ(g_pDataManager->GetLoadedLevel(), nLevel) << "the level's static data";
    EXPECT_EQ(g_pDataMain->nCompleteCount, 0);
    EXPECT_EQ(g_pDataMain->nCurMissionID, 1);
    EXPECT_TRUE(g_pDialogueController->IsRunning()) << "the harbour scene";
  });
  return Steps;
}

Leg OptionsToTitle(Walk* pWalk) {
  Leg Steps;
  Game* pGame = pWalk->GetGame();
  // A town loaded has no options of its own: its exit icon leads out to the world map's.
  pWalk->Then(&Steps, "out of the town",
              [pGame, Later = pWalk->FramesLater(3)] {
                return Later() && (OptionsButton(pGame) || Greeting() || TownInFront(pGame));
              },
              [pGame] {
                if (TownInFront(pGame)) pGame->ClickOn(pGame->Procedure<XC_CityProcedure>()->GetExitButton());
              });
  // A consulate loaded greets first: its second option leads to its menu.
  pWalk->Then(&Steps, "the menu", [pGame, Later = pWalk->FramesLater(3)] { return Later() && (OptionsButton(pGame) || Greeting()); },
              [pGame] {
                if (Greeting()) pGame->PointAt(0.0f, 0.0f);
              });
  pWalk->Then(&Steps, "the consulate's menu", pWalk->FramesLater(3), [pGame] {
    if (XC_WelcomeOption* pGreeting = Greeting()) pGame->ChooseOption(pGreeting, kMenuOption);
  });
  pWalk->Then(&Steps, "the options", [pGame, Later = pWalk->FramesLater(3)] { return Later() && OptionsButton(pGame); },
              [pGame] { pGame->ClickOn(OptionsButton(pGame)); });
  pWalk->Then(&Steps, "back to the title", [] { return g_pSystemModule->IsTopModule(); },
              [pGame] { pGame->ClickOn(g_pSystemModule->GetTitleButton()); });
  pWalk->Then(&Steps, "the title question", [] { return g_pDialogAskYesNo->IsTopModule(); }, [pGame] { pGame->AnswerYes(); });
  return Steps;
}

Leg LoadLeg(Walk* pWalk) {
  Leg Steps;
  // Where the counts of made procedures stood when a load was answered.
  auto pnAsked = std::make_shared<size_t>(0);
  FromTheTitle(pWalk, &Steps, 1);
  LoadSlot(pWalk, &Steps, 1, pnAsked);
  pWalk->Then(&Steps, "slot 1 loaded", Loaded(pWalk, pnAsked), [pWalk] {
    ASSERT_EQ(pWalk->Saved.count(1), 1u) << "slot 1 was saved on the way";
    EXPECT_EQ(DescriptionDifferences(pWalk->Saved[1], pWalk->GetGame()->strLoaded), "") << "slot 1 loads as it was saved";
  });
  const Leg ToTitle = OptionsToTitle(pWalk);
  Steps.insert(Steps.end(), ToTitle.begin(), ToTitle.end());
  FromTheTitle(pWalk, &Steps, 1);
  LoadSlot(pWalk, &Steps, 2, pnAsked);
  pWalk->Then(&Steps, "the next play-through", pWalk->InProcedure(GP_Battle), [pWalk] {
    ASSERT_EQ(pWalk->Saved.count(2), 1u) << "slot 2 was saved at the game's end";
    const std::string strNow = DescribeGame();
    const std::pair<int, int> Finished = LevelOf(pWalk->Saved[1]);
    const std::pair<int, int> Next = LevelOf(strNow);
    EXPECT_EQ(Next.first, std::min(Finished.first + 1, kHardestLevel)) << "the next level";
    EXPECT_EQ(Next.second, Finished.second + 1) << "one more game completed";
    EXPECT_EQ(g_pDataManager->GetLoadedLevel(), Next.first) << "the level's static data";
    EXPECT_EQ(WithoutMission(strNow), WithoutMission(pWalk->Saved[2])) << "the party, money and warehouses carried";
    EXPECT_EQ(g_pDataMain->nCurMissionID, 1);
    EXPECT_TRUE(g_pDialogueController->IsRunning()) << "the harbour scene";
  });
  return Steps;
}

}  // namespace Campaign
