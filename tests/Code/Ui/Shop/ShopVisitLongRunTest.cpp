// Every shop and the square entered and left two hundred times, over thousands of frames: after
// each visit the town clip plays again, no frame or bar is left, no frame is current, and each
// click on a square's bar runs exactly one script.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/LuaScript/XC_LuaScript.h"
#include "Code/Ui/XC_SquareUI.h"
#include "GameProgram/Common/FileWrapper.h"
#include "tests/Code/LuaScript/LuaGlobalText.h"
#include "tests/Code/Ui/Shop/ShopVisit.h"

using namespace ShopTest;

namespace {

class ShopVisitLongRunTest : public ShopVisitTest {
protected:
  void SetUp() override {
    ShopVisitTest::SetUp();
    // The sample's static data is swapped into the global before the square is made; TearDown puts
    // the old one back only after the square is finished.
    m_pStaticData.reset(Com_CreateDirectoryWrapper(TestSupport::FixturePath("../../sample/Data/StaticData").c_str()));
    m_pOldStaticData = g_pStaticDataFileWrapper;
    g_pStaticDataFileWrapper = m_pStaticData.get();
    m_pSquare = std::make_unique<XC_SquareUI>();
    ASSERT_EQ(m_pSquare->Initiate(&m_Modules), S_OK);
  }
  void TearDown() override {
    // Modules come off the stack before the square is finished and before the base class restores
    // the music and the shops.
    m_Modules.RemoveAllModules();
    m_pSquare->Finish();
    m_pSquare.reset();
    g_pStaticDataFileWrapper = m_pOldStaticData;
    ShopVisitTest::TearDown();
  }
  // One visit: the frame opened and closed, or the greeting left at once.
  void Visit(XC_ShopModule* pShop, bool bOpenFrame) {
    // The shop's greeting appears in this frame.
    QuietFrame();
    XC_WelcomeOption* pWelcome = pShop->GetWelcomeOption();
    ASSERT_NE(pWelcome, nullptr);
    Glide({0.0f, 200.0f});
    QuietFrame();
    // On the sell option the shop opens its frame, while on the leave option it goes with no
    // frame.
    QuietClick(OptionLine(pWelcome, bOpenFrame ? kSell : kLeave));
    // Up to three frames are given for the greeting to leave the stack.
    for (int i = 0; i < 3 && pWelcome->IsInStack(); ++i) QuietFrame();
    if (bOpenFrame) {
      ASSERT_NE(g_pUIFrame, nullptr);
      // Closing asks a question, which is answered yes one frame later.
      g_pUIFrame->RequestClose();
      QuietFrame();
      QuietClick(CentreOf(m_pDialog->GetYesButton()));
    }
    QuietFrame();
  }
  void ExpectNothingLeft(XC_ShopModule* pShop, int nRound) {
    // An assert here stops the round, since with a module stuck on top the later checks would mean
    // nothing.
    ASSERT_EQ(m_Modules.GetTopModule(), m_pScreen.get()) << nRound;
    EXPECT_EQ(g_pUIFrame, nullptr) << nRound;
    EXPECT_EQ(pShop->GetWelcomeOption(), nullptr) << nRound;
    EXPECT_EQ(CurrentMusic(), kTownMusic) << nRound;
  }
  std::string Talks() {
    return LuaGlobalText(m_Controller.GetLuaScriptCommon()->GetLuaState()->GetState(), "SquareTalks");
  }

  // Made in SetUp: a module takes the cameras of its time.
  std::unique_ptr<XC_SquareUI> m_pSquare;

private:
  std::unique_ptr<IFileWrapper> m_pStaticData;
  IFileWrapper* m_pOldStaticData = nullptr;
};

TEST_F(ShopVisitLongRunTest, TwoHundredVisitsOfEachShopAndTheSquareLeaveNothingBehind) {
  constexpr int kRounds = 200;
  int nTalks = 0;
  for (int nRound = 0; nRound < kRounds; ++nRound) {
    const bool bOpenFrame = nRound % 2 == 0;
    ASSERT_EQ(CrystalShop()->SetData(1), S_OK);
    Visit(CrystalShop(), bOpenFrame);
    ExpectNothingLeft(CrystalShop(), nRound);
    EXPECT_EQ(CrystalShop()->GetFrame(), nullptr);
    ASSERT_EQ(EmblemShop()->SetData(1), S_OK);
    Visit(EmblemShop(), bOpenFrame);
    ExpectNothingLeft(EmblemShop(), nRound);
    EXPECT_EQ(EmblemShop()->GetFrame(), nullptr);
    // Rounds 0 and 1 use items and rounds 2 and 3 use bait, while bOpenFrame alternates every
    // round, so each kind gets both a frame visit and a leave visit.
    ASSERT_EQ(ItemShop()->SetData(nRound % 4 < 2 ? TK_Item : TK_Bait, 1), S_OK);
    Visit(ItemShop(), bOpenFrame);
    ExpectNothingLeft(ItemShop(), nRound);
    EXPECT_EQ(ItemShop()->GetFrame(), nullptr);
    ASSERT_EQ(CookShop()->SetData(1), S_OK);
    Visit(CookShop(), bOpenFrame);
    ExpectNothingLeft(CookShop(), nRound);
    EXPECT_EQ(CookShop()->GetFrame(), nullptr);

    // Square 0 is entered on its bar 0 and square 1 on its bar 1.
    ASSERT_EQ(m_pSquare->SetData(nRound % 2), S_OK);
    QuietFrame();
    QuietClick(CentreOf(&m_pSquare->GetBar(nRound % 2)->Button));
    // A click only queues the script; running the stack here and comparing against the running
    // count shows that exactly one script ran per click.
    ASSERT_EQ(m_Controller.ExecuteScriptStack(), S_OK);
    ASSERT_EQ(Talks(), std::to_string(++nTalks)) << nRound;
    // The press and the release go in separate frames.
    RightButton(true);
    QuietFrame();
    RightButton(false);
    QuietFrame();
    ASSERT_FALSE(m_pSquare->IsInStack()) << nRound;
    EXPECT_EQ(m_pSquare->GetBar(0), nullptr) << nRound;
    EXPECT_EQ(CurrentMusic(), kTownMusic) << nRound;
  }
  // After all the rounds, the town clip is at its own index again.
  EXPECT_EQ(m_Music.GetCurrentAudioIndex(), kTownMusicIndex);
}

}  // namespace
