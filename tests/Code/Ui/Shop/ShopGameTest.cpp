// The real game on a copy of the sample: the cooking shop and the square opened by their SetData
// from a step over the title, as a town site opens them; a dish cooked by clicks and kept by the
// next save.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/Begin/XC_BeginProcedure.h"
#include "Code/Data/XC_DataManager.h"
#include "Code/Ui/XC_SquareUI.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "tests/Code/SampleGame.h"
#include "tests/Code/Ui/Shop/ShopVisit.h"

namespace {

using ShopTest::kSoup;
using ShopTest::kSoupFee;
using WidgetTest::Point;

class ShopGameTest : public SampleGame::Test {
protected:
  void TearDown() override {
    g_pVar->g_pD3DDevice = m_pOldDevice;
    SampleGame::Test::TearDown();
  }
  // Turns a widget point (origin at the centre, y up) into a cursor position (origin at the
  // top-left, y down); for example (0, 200) becomes (400, 100).
  void MoveTo(const Point& At) { m_pGame->MoveCursorTo(400.0f + At.fX, 300.0f - At.fY); }
  XC_ModuleBase* Top() { return m_pGame->GetModuleManager()->GetTopModule(); }
  // Reads through the global warehouse, so it follows whichever data is loaded at the moment,
  // including data loaded after LoadRecord.
  static int32_t Soups() { return g_pDataWarehouseManager->GetItemWarehouse()->GetThingCount(kSoup); }

  // Read while the fixture is being built, before m_pGame is made, so TearDown can put back
  // whatever device the game leaves in the global.
  IDirect3DDevice9* const m_pOldDevice = g_pVar->g_pD3DDevice;
  SampleGame::Folder m_Folder;
  // Declared last, so it is built after m_pOldDevice has been read and destroyed before m_Folder.
  std::unique_ptr<SampleGame::Game> m_pGame = std::make_unique<SampleGame::Game>();
};

TEST_F(ShopGameTest, ADishCookedByClicksIsSavedAndTheSquareShowsItsPeople) {
  const std::string strRecord = m_Folder / "save\\01\\save";
  m_Folder.UseSampleFonts();
  int32_t nGold = 0, nSoups = 0;
  // Each step pairs a name, a condition and an action, listed in the order the visit goes; the
  // final check expects StepName to read "done".
  m_pGame->Steps = {
      {"the title", [&] { return m_pGame->Procedure<XC_BeginProcedure>() != nullptr; },
       [&] {
         // NewGame comes first so that the gold and soup baselines, and the data the shop opens
         // on, are those of a fresh game.
         ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
         nGold = g_pDataMain->nMoney;
         nSoups = Soups();
         ASSERT_EQ(g_pCookShop->SetData(1), S_OK);
       }},
      {"the greeting", [&] { return g_pCookShop->GetWelcomeOption() && Top() == g_pCookShop->GetWelcomeOption(); },
       [&] {
         EXPECT_TRUE(g_pCookShop->GetBaseMap()->IsShow());
         EXPECT_TRUE(g_pCookShop->GetSeller()->IsShow());
         // The game's test fonts hold no Big5 character, so the greeting has no line to click: the
         // first option is reported as its option work reports a click.
         XC_WelcomeOption* pWelcome = g_pCookShop->GetWelcomeOption();
         pWelcome->OnCallBackMsg(0, 0, 1, 0);
         pWelcome->GetSprite()->ClearAllWork();
       }},
      {"the recipes", [&] { return g_pCookShop->GetFrame() && Top() == g_pCookShop->GetFrame(); },
       [&] {
         EXPECT_TRUE(g_pCookShop->GetBaseMap()->IsShow()) << "kept behind the frame";
         // Only the pointer moves here; the click is a step of its own, so the move and the click
         // fall in different frames.
         MoveTo(WidgetTest::CentreOf(g_pCookShop->GetFrame()->GetCookPage()->GetListControl()->GetRowButton(0)));
       }},
      {"on the soup", [&] { return true; }, [&] { m_pGame->Click(WindowTestSupport::kLeftButton); }},
      {"the question", [&] { return Top() == g_pDialogAskYesNo; },
       [&] { MoveTo(WidgetTest::CentreOf(g_pDialogAskYesNo->GetYesButton())); }},
      {"on yes", [&] { return true; }, [&] { m_pGame->Click(WindowTestSupport::kLeftButton); }},
      {"cooked", [&] { return Soups() == nSoups + 1; },
       [&] {
         // The fee comes off the baseline taken at the title: with 1000 gold, 950 is expected.
         EXPECT_EQ(g_pDataMain->nMoney, nGold - kSoupFee);
         ASSERT_EQ(g_pDataManager->SaveRecord(strRecord.c_str(), TRUE), S_OK);
         // NewGame resets the party between the save and the load, so the counts checked next can
         // only have come back through the record.
         ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
         ASSERT_EQ(g_pDataManager->LoadRecord(strRecord.c_str()), S_OK);
         EXPECT_EQ(Soups(), nSoups + 1);
         EXPECT_EQ(g_pDataMain->nMoney, nGold - kSoupFee);
         EXPECT_EQ(g_pDataWarehouseManager->GetBaitWarehouse()->GetThingCount(1001), 1);
         // Turning the question off lets RequestClose close the frame without a yes/no dialog, and
         // the next step waits for the shop to leave the stack.
         g_pCookShop->GetFrame()->SetAskBeforeLeave(FALSE);
         g_pCookShop->GetFrame()->RequestClose();
       }},
      {"the shop gone", [&] { return !g_pCookShop->IsInStack(); },
       [&] {
         EXPECT_EQ(g_pUIFrame, nullptr);
         ASSERT_EQ(g_pSquareUI->SetData(0), S_OK);
       }},
      {"the square", [&] { return Top() == g_pSquareUI; },
       [&] {
         EXPECT_TRUE(g_pSquareUI->GetBaseMap()->IsShow());
         EXPECT_EQ(g_pSquareUI->GetBar(0)->pDataNPC->nID, 1);
         EXPECT_EQ(g_pSquareUI->GetBar(4)->pDataNPC->nID, 7);
         // The right click leaves the square; the last step waits for it to drop out of the stack
         // before closing the game.
         m_pGame->Click(WindowTestSupport::kRightButton);
       }},
      {"the square gone", [&] { return !g_pSquareUI->IsInStack(); }, [&] { m_pGame->Close(); }},
  };
  // Create must succeed before Run drives the steps; Run is expected to return 0.
  ASSERT_EQ(m_pGame->Create(nullptr), S_OK);
  EXPECT_EQ(m_pGame->Run(), 0);
  EXPECT_STREQ(m_pGame->StepName(), "done");
}

}  // namespace
