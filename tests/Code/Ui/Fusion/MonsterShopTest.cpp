// The monster shop over a test screen: the greeting by the number of monsters, fusion opened by the
// first option, and the visit closed by the fusion screen's leaving or by the leave option.
#include <gtest/gtest.h>

#include <memory>

#include "Code/Data/XC_DataShop.h"
#include "Code/Ui/Shop/XC_MonsterShop.h"
#include "Code/Ui/XC_WelcomeOption.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "tests/Code/Ui/Fusion/FusionFixture.h"

using namespace FusionTest;

namespace {

class MonsterShopTest : public FusionScreenTest {
protected:
  // Made once the screen's cameras are in place: a module takes them as it is made.
  void SetUp() override {
    FusionScreenTest::SetUp();
    m_pShop = std::make_unique<XC_MonsterShop>();
  }
  void TearDown() override {
    m_Modules.RemoveAllModules();
    m_pShop->Finish();
    m_pShop.reset();
    FusionScreenTest::TearDown();
  }
  void Enter() {
    ASSERT_EQ(m_pShop->Initiate(&m_Modules), S_OK);
    ASSERT_EQ(m_pShop->SetData(1), S_OK) << m_Log.Text();
    StackFrame();
    ASSERT_NE(m_pShop->GetWelcomeOption(), nullptr);
    ASSERT_TRUE(m_pShop->GetWelcomeOption()->IsTopModule());
  }
  // Reports option n (counted from 1) as the box's option work does, then lets the box and the shop
  // take their next frames.
  void Choose(DWORD dwOption) {
    XC_WelcomeOption* pWelcome = m_pShop->GetWelcomeOption();
    pWelcome->OnCallBackMsg(0, 0, dwOption, 0);
    pWelcome->GetSprite()->ClearAllWork();
    for (int i = 0; i < 3; ++i) StackFrame();
  }
  std::string Greeting() { return TextOf(m_pShop->GetWelcomeOption()->GetMessageObj()); }

  std::unique_ptr<XC_MonsterShop> m_pShop;
};

TEST_F(MonsterShopTest, FewerThanTwoMonstersGetText50AndTheSingleLeaveOption) {
  AddMonster(40);
  Enter();
  EXPECT_EQ(m_pShop->GetMonsterCount(), 1u);
  const std::string strGreeting = Greeting();
  EXPECT_NE(strGreeting.find(m_Texts.GetText(50)), std::string::npos) << strGreeting;
  EXPECT_NE(strGreeting.find("1.離開商店"), std::string::npos) << strGreeting;
  EXPECT_EQ(strGreeting.find("2."), std::string::npos) << strGreeting;
  Choose(1);
  EXPECT_FALSE(m_pShop->IsInStack());
  EXPECT_EQ(m_pShop->GetMonsterCompose(), nullptr);
}

TEST_F(MonsterShopTest, OptionOneOpensFusionAndLeavingFusionClosesTheShop) {
  AddMonster(40);
  AddMonster(41);
  Enter();
  EXPECT_EQ(m_pShop->GetMonsterCount(), 2u);
  EXPECT_NE(Greeting().find(m_pShop->GetDataShop()->strWelcome.GetString()), std::string::npos);
  Choose(1);
  XC_MonsterCompose* pCompose = m_pShop->GetMonsterCompose();
  ASSERT_NE(pCompose, nullptr);
  ASSERT_TRUE(pCompose->IsTopModule());
  RightClick();
  AnswerYes();
  DeliverAnswers();
  StackFrame();
  EXPECT_FALSE(m_pShop->IsInStack());
  EXPECT_EQ(m_pShop->GetMonsterCompose(), nullptr) << "the visit's screens go with it";
}

TEST_F(MonsterShopTest, OptionTwoClosesTheShopAndAnotherVisitCountsAgain) {
  AddMonster(40);
  AddMonster(41);
  Enter();
  Choose(2);
  EXPECT_FALSE(m_pShop->IsInStack());
  AddMonster(44);
  ASSERT_EQ(m_pShop->SetData(1), S_OK);
  EXPECT_EQ(m_pShop->GetMonsterCount(), 3u);
}

TEST_F(MonsterShopTest, AFusionScreenThatCannotBeBuiltEndsTheVisit) {
  AddMonster(40);
  AddMonster(41);
  Enter();
  // A game-data source without the monster house.
  TestSupport::TempFolder Empty;
  std::unique_ptr<IFileWrapper> pEmpty(Com_OpenFileWrapper((Empty / "").c_str(), TRUE));
  g_pGameDataFileWrapper = pEmpty.get();
  Choose(1);
  g_pGameDataFileWrapper = m_pGameData.get();
  EXPECT_FALSE(m_pShop->IsInStack());
  EXPECT_NE(m_Log.Text().find("m_pMonsterCompose->Initiate( GetModuleManager() )"), std::string::npos) << m_Log.Text();
}

}  // namespace
