// The real game on the sample: from the town, a site script on the common state enters the monster
// shop, fusion is chosen, two monsters are fused by clicks in the fogged house, and leaving gives the
// town back with its own clear colour.  The same road opens each of the other town screens, each
// left as its player leaves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "Code/City/XC_CityProcedure.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataShopManager.h"
#include "Code/Data/XC_DataSquareManager.h"
#include "Code/Ui/Shop/FC_CookShop.h"
#include "Code/Ui/Shop/XC_ConsulateUI.h"
#include "Code/Ui/Shop/XC_CrystalShop.h"
#include "Code/Ui/Shop/XC_EmblemShop.h"
#include "Code/Ui/Shop/XC_ItemShop.h"
#include "Code/Ui/Shop/XC_MonsterCompose.h"
#include "Code/Ui/Shop/XC_MonsterInheritSkill.h"
#include "Code/Ui/Shop/XC_MonsterShop.h"
#include "Code/Ui/XC_SquareUI.h"
#include "Code/Ui/XC_WelcomeOption.h"
#include "tests/Code/City/TownGame.h"
#include "tests/Code/Ui/Fusion/FusionFixture.h"
#include "tests/Code/Ui/DrawnTexts.h"
#include "tests/Code/Ui/PointerFixture.h"

namespace {

using FusionTest::kHouseFog;

// Each channel within the tolerance.
bool Near(DWORD dwActual, DWORD dwExpected, int nTolerance) {
  for (int nShift = 0; nShift <= 16; nShift += 8) {
    const int nDelta = static_cast<int>((dwActual >> nShift) & 0xFF) - static_cast<int>((dwExpected >> nShift) & 0xFF);
    if (std::abs(nDelta) > nTolerance) return false;
  }
  return true;
}

class MonsterHouseGameTest : public TownGame::Test {
protected:
  XC_MonsterCompose* Compose() { return g_pMonsterShop->GetMonsterCompose(); }
  // Waits for the fusion screen on top with every show ended and the state wanted.
  std::function<bool()> ComposeAt(DWORD dwState) {
    return [this, dwState] {
      return Compose() && Compose()->IsTopModule() && Compose()->GetScriptSet()->GetWorkCount() == 0 &&
             Compose()->GetState() == dwState;
    };
  }
  void ClickButton(XC_Button* pButton) {
    const WidgetTest::Point At = WidgetTest::CentreOf(pButton);
    m_pGame->ClickAt(At.fX, At.fY);
  }
  XC_ModuleBase* SecondModule() {
    const auto& Modules = m_pGame->GetModuleManager()->GetModules();
    return Modules.size() < 2 ? nullptr : *std::next(Modules.begin());
  }
  bool InTown() { return m_pGame->Procedure<XC_CityProcedure>() && m_pGame->GetProcedure()->IsTopModule(); }
};

TEST_F(MonsterHouseGameTest, TwoMonstersAreFusedByClicksAndLeavingGivesTheTownBack) {
  EnterTownFromRecord();
  DWORD dwTownClearColor = 0;
  Then("the town", [this] { return InTown(); }, [&] {
    dwTownClearColor = m_pGame->GetClearColor();
    // The new-game party brings its two monsters, 1000 and 1001.
    ASSERT_EQ(g_pGameController->AddScriptStringToStack("EnterSite('MonsterShop', 1)"), S_OK);
  });
  Then("the greeting", [] { return g_pMonsterShop->GetWelcomeOption() && g_pMonsterShop->GetWelcomeOption()->IsTopModule(); },
       [] {
         // The option work reports the first line as a click on it does.
         g_pMonsterShop->GetWelcomeOption()->OnCallBackMsg(0, 0, 1, 0);
         g_pMonsterShop->GetWelcomeOption()->GetSprite()->ClearAllWork();
       });
  Then("the house with the pair", ComposeAt(3), [this] {
    EXPECT_EQ(m_pGame->GetClearColor(), kHouseFog);
    // Below the help frame the fog fills the house.
    EXPECT_TRUE(Near(m_pGame->Pixel(200, 200), kHouseFog, 4)) << std::hex << m_pGame->Pixel(200, 200);
    EXPECT_TRUE(Compose()->GetMonster(0)->RenderPerson.IsShow());
    EXPECT_TRUE(Compose()->GetMonster(1)->RenderPerson.IsShow());
    ClickButton(Compose()->GetTextButton(XC_MonsterCompose::TB_Fuse));
  });
  Then("the question", [] { return g_pDialogAskYesNo->IsTopModule(); },
       [this] { ClickButton(g_pDialogAskYesNo->GetYesButton()); });
  Then("the fused monster", ComposeAt(7), [this] {
    EXPECT_TRUE(Compose()->GetMonster(2)->RenderPerson.IsShow());
    EXPECT_NE(g_pDataPersonManager->GetTeam(Team_Player)->FindPersonUseID(1002), nullptr);
    ClickButton(Compose()->GetTextButton(XC_MonsterCompose::TB_Leave));
  });
  Then("one monster left", ComposeAt(1), [this] { m_pGame->Click(WindowTestSupport::kRightButton); });
  Then("the leave question", [] { return g_pDialogAskYesNo->IsTopModule(); },
       [this] { ClickButton(g_pDialogAskYesNo->GetYesButton()); });
  Then("the town again", [this] { return InTown(); }, [&] {
    EXPECT_FALSE(g_pMonsterShop->IsInStack());
    EXPECT_EQ(m_pGame->GetClearColor(), dwTownClearColor);
    EXPECT_EQ(g_pDataPersonManager->GetTeam(Team_Player)->FindPersonUseID(1000), nullptr);
    m_pGame->Close();
  });
  Run();
  EXPECT_EQ(Log().find("EnterSite error"), std::string::npos) << Log();
}

// Where a figure of the house stands on the screen: its feet, centre origin, y up.
WidgetTest::Point OnScreen(XC_Person* pFigure) {
  D3DXMATRIX matAll = *pFigure->GetWorldMatrix();
  if (XC_CameraMan* pCamera = pFigure->GetCameraMan())
    matAll = matAll * *pCamera->GetViewMatrix() * *pCamera->GetProjectionMatrix();
  D3DXVECTOR3 vAt;
  const D3DXVECTOR3 vFeet(0.0f, 0.0f, 0.0f);
  D3DXVec3TransformCoord(&vAt, &vFeet, &matAll);
  return {vAt.x * 400.0f, vAt.y * 300.0f};
}

// The skill window stands over the fused monster: down the figure's column, from the top of the
// panels there to the figure's feet, every point lies on one of the window's panels.
TEST_F(MonsterHouseGameTest, TheSkillWindowsPanelsLeaveNoGapOverTheFusedMonster) {
  EnterTownFromRecord();
  Then("the town", [this] { return InTown(); },
       [] { ASSERT_EQ(g_pGameController->AddScriptStringToStack("EnterSite('MonsterShop', 1)"), S_OK); });
  Then("the greeting", [] { return g_pMonsterShop->GetWelcomeOption() && g_pMonsterShop->GetWelcomeOption()->IsTopModule(); },
       [] {
         g_pMonsterShop->GetWelcomeOption()->OnCallBackMsg(0, 0, 1, 0);
         g_pMonsterShop->GetWelcomeOption()->GetSprite()->ClearAllWork();
       });
  Then("the house with the pair", ComposeAt(3), [this] { ClickButton(Compose()->GetTextButton(XC_MonsterCompose::TB_Fuse)); });
  Then("the question", [] { return g_pDialogAskYesNo->IsTopModule(); },
       [this] { ClickButton(g_pDialogAskYesNo->GetYesButton()); });
  Then("the fused monster", ComposeAt(7), [this] { ClickButton(Compose()->GetTextButton(XC_MonsterCompose::TB_Inherit)); });
  Then("the skill window", [this] { return Compose()->GetInheritSkill() && Compose()->GetInheritSkill()->IsTopModule(); }, [this] {
    std::vector<WidgetTest::Box> Panels;
    for (const WidgetTest::DrawnPicture& Picture : WidgetTest::DrawnPictures({Compose()->GetInheritSkill()->GetPainter()}))
      Panels.push_back(Picture.Drawn);
    const WidgetTest::Point Feet = OnScreen(&Compose()->GetMonster(2)->RenderPerson);
    ASSERT_TRUE(Compose()->GetMonster(2)->RenderPerson.IsShow());
    for (float fX = Feet.fX - 16.0f; fX <= Feet.fX + 16.0f; fX += 8.0f) {
      std::vector<WidgetTest::Box> Column;
      std::ranges::copy_if(Panels, std::back_inserter(Column),
                           [fX](const WidgetTest::Box& Panel) { return fX >= Panel.fLeft && fX <= Panel.fRight; });
      ASSERT_FALSE(Column.empty()) << "no panel over the figure at x " << fX;
      const float fTop = std::ranges::max(Column, {}, &WidgetTest::Box::fTop).fTop;
      for (float fY = fTop; fY >= Feet.fY; fY -= 1.0f) {
        if (std::ranges::none_of(Column, [fY](const WidgetTest::Box& Panel) { return fY >= Panel.fBottom && fY <= Panel.fTop; })) {
          ADD_FAILURE() << "the house shows through at (" << fX << ", " << fY << ") over the figure at x " << Feet.fX;
          break;
        }
      }
    }
    m_pGame->Close();
  });
  Run();
}

TEST_F(MonsterHouseGameTest, TheSameRoadOpensTheOtherTownScreens) {
  using Data = XC_DataBase* (*)();
  const struct {
    const char* szChunk;
    XC_ModuleBase* (*pScreen)();
    // The record the screen shows and the one the chunk names.
    Data pShown;
    Data pNamed;
    // The screen's greeting, made by each visit; the square has none.
    XC_WelcomeOption* (*pGreeting)();
  } Sites[] = {
      {"EnterSite('CrystalShop', 1)", [] { return static_cast<XC_ModuleBase*>(g_pCrystalShop); },
       [] { return static_cast<XC_DataBase*>(g_pCrystalShop->GetDataShop()); },
       [] { return static_cast<XC_DataBase*>(g_pDataShopManager->GetCrystalShopUseID(1)); },
       [] { return g_pCrystalShop->GetWelcomeOption(); }},
      {"EnterSite('EmblemShop', 1)", [] { return static_cast<XC_ModuleBase*>(g_pEmblemShop); },
       [] { return static_cast<XC_DataBase*>(g_pEmblemShop->GetDataShop()); },
       [] { return static_cast<XC_DataBase*>(g_pDataShopManager->GetEmblemShopUseID(1)); },
       [] { return g_pEmblemShop->GetWelcomeOption(); }},
      {"EnterSite('ItemShop', 1)", [] { return static_cast<XC_ModuleBase*>(g_pItemShop); },
       [] { return static_cast<XC_DataBase*>(g_pItemShop->GetDataShop()); },
       [] { return static_cast<XC_DataBase*>(g_pDataShopManager->GetItemShopUseID(1)); },
       [] { return g_pItemShop->GetWelcomeOption(); }},
      {"EnterSite('BaitShop', 1)", [] { return static_cast<XC_ModuleBase*>(g_pItemShop); },
       [] { return static_cast<XC_DataBase*>(g_pItemShop->GetDataShop()); },
       [] { return static_cast<XC_DataBase*>(g_pDataShopManager->GetBaitShopUseID(1)); },
       [] { return g_pItemShop->GetWelcomeOption(); }},
      {"EnterSite('CookShop', 1)", [] { return static_cast<XC_ModuleBase*>(g_pCookShop); },
       [] { return static_cast<XC_DataBase*>(g_pCookShop->GetDataShop()); },
       [] { return static_cast<XC_DataBase*>(g_pDataShopManager->GetCookShopUseID(1)); },
       [] { return g_pCookShop->GetWelcomeOption(); }},
      {"EnterSite('Consulate', 1)", [] { return static_cast<XC_ModuleBase*>(g_pConsulateUI); },
       [] { return static_cast<XC_DataBase*>(g_pConsulateUI->GetDataConsulate()); },
       [] { return static_cast<XC_DataBase*>(g_pDataShopManager->GetConsulateUseID(1)); },
       [] { return g_pConsulateUI->GetWelcomeOption(); }},
      {"EnterSite('Square', 0)", [] { return static_cast<XC_ModuleBase*>(g_pSquareUI); },
       [] { return static_cast<XC_DataBase*>(g_pSquareUI->GetDataSquare()); },
       [] { return static_cast<XC_DataBase*>(g_pDataSquareManager->GetSquare(0)); }, nullptr},
  };
  EnterTownFromRecord();
  for (const auto& Site : Sites) {
    Then(Site.szChunk, [this] { return InTown(); },
         [&Site] { ASSERT_EQ(g_pGameController->AddScriptStringToStack(Site.szChunk), S_OK); });
    // A shop or the consulate greets in its first frame, so it is found under its greeting.
    const auto Open = [this, &Site]() -> bool {
      if (!Site.pGreeting) return Site.pScreen()->IsTopModule();
      return Site.pGreeting() && Site.pGreeting()->IsTopModule() && SecondModule() == Site.pScreen();
    };
    Then("its screen", Open, [this, &Site] {
      ASSERT_NE(Site.pNamed(), nullptr);
      EXPECT_EQ(Site.pShown(), Site.pNamed());
      if (!Site.pGreeting) {
        // The square is left by a right click.
        m_pGame->Click(WindowTestSupport::kRightButton);
        return;
      }
      // The option work reports a click on the third line, which leaves each of these screens (the
      // consulate offers missions to a party without one, so its third line is "leave" too).
      Site.pGreeting()->OnCallBackMsg(0, 0, 3, 0);
      Site.pGreeting()->GetSprite()->ClearAllWork();
    });
  }
  Then("back in the town", [this] { return InTown(); }, [this] { m_pGame->Close(); });
  Run();
  EXPECT_EQ(Log().find("EnterSite error"), std::string::npos) << Log();
}

}  // namespace
