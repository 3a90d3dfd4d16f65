// The real game on a copy of the sample: a two-page test frame opened over the title on the
// sample's party, its outline's texts clear of its portrait, stepped through by pointer, and
// closed again with the close question.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/Begin/XC_BeginProcedure.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataManager.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/Resource/XC_AnimationObject.h"
#include "tests/Code/Data/PartyWithoutMonsters.h"
#include "tests/Code/SampleGame.h"
#include "tests/Code/Ui/DrawnTexts.h"
#include "tests/Code/Ui/PointerFixture.h"
#include "tests/Code/Ui/TestFrame.h"

namespace {

using WidgetTest::Point;

class FrameGameTest : public SampleGame::Test {
protected:
  // The game's released device stays behind in g_pVar; the screen tests after this one in the
  // program save and put back what they find there.
  void TearDown() override {
    g_pVar->g_pD3DDevice = m_pOldDevice;
    SampleGame::Test::TearDown();
  }
  int32_t Member() const { return m_pFrame->GetPersonData()->nTeamNumber; }
  // The cursor to a button's centre and a click there.
  void ClickOn(XC_Button* pButton, int nButton = WindowTestSupport::kLeftButton) {
    const Point At = WidgetTest::CentreOf(pButton);
    m_pGame->MoveCursorTo(400.0f + At.fX, 300.0f - At.fY);
    m_pGame->Click(nButton);
  }
  // As the animation manager keeps it: lower case.
  static std::string AnimationName(XC_RenderAnimation* pAnimation) {
    XC_AnimationObject* pAniObj = nullptr;
    if (FAILED(pAnimation->GetAnimationObject(&pAniObj))) return "";
    const std::string strName = pAniObj->GetName();
    pAniObj->Release();
    return strName;
  }

  IDirect3DDevice9* const m_pOldDevice = g_pVar->g_pD3DDevice;
  SampleGame::Folder m_Folder;
  std::unique_ptr<SampleGame::Game> m_pGame = std::make_unique<SampleGame::Game>();
  std::unique_ptr<WidgetTest::TestFrame> m_pFrame;
};

TEST_F(FrameGameTest, ATestFrameOverTheTitleStepsThroughThePartyAndGivesTheTitleBack) {
  // The outline's numbers are drawn.
  m_Folder.UseSampleFonts();
  XC_ModuleBase* pTitle = nullptr;
  m_pGame->Steps = {
      {"the title", [&] { return m_pGame->Procedure<XC_BeginProcedure>() != nullptr; },
       [&] {
         pTitle = m_pGame->GetModuleManager()->GetTopModule();
         ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
         // The two people: the round ends where it began.
         SendMonstersAway();
         g_pDataMain->nMoney = 1234;
         m_pFrame = std::make_unique<WidgetTest::TestFrame>();
         ASSERT_EQ(m_pFrame->Build(m_pGame->GetModuleManager()), S_OK);
         // Three digits of experience reach the portrait's side of the outline.
         g_pDataPersonManager->GetDataPerson(Team_Player, 1)->nEXP = 482;
         ASSERT_EQ(m_pFrame->Enable(Team_Player, 1), S_OK);
       }},
      {"the frame", [&] { return m_pGame->GetModuleManager()->GetTopModule() == m_pFrame.get(); },
       [&] {
         EXPECT_EQ(AnimationName(m_pFrame->GetBaseMap()), "ui\\statebg.ant");
         EXPECT_EQ(AnimationName(m_pFrame->GetPersonOutline()->GetPortrait()), "face\\f0001.ant");
         // The game folder's fonts lack the G.
         EXPECT_EQ(WidgetTest::TextOf(m_pFrame->GetGoldObj()).substr(0, 5), "1234 ");
         EXPECT_GT(m_pFrame->GetPlayTimeObj()->GetWordCount(), 0u);
         EXPECT_EQ(Member(), 1);
         const std::vector<XC_Painter*> Painters = WidgetTest::DrawnPainters(m_pGame->GetModuleManager(), nullptr);
         for (const std::string& strFault : WidgetTest::EdgeFaults(WidgetTest::DrawnTexts(Painters), WidgetTest::DrawnPictures(Painters)))
           ADD_FAILURE() << strFault;
         ClickOn(m_pFrame->GetPersonOutline()->GetArrowRight());
       }},
      {"the next member", [&] { return Member() == 2; },
       [&] {
         EXPECT_EQ(AnimationName(m_pFrame->GetPersonOutline()->GetPortrait()), "face\\f0002.ant");
         ClickOn(m_pFrame->GetPersonOutline()->GetArrowRight());
       }},
      {"round to the first", [&] { return Member() == 1; },
       [&] { m_pGame->Click(WindowTestSupport::kRightButton); }},
      {"the question", [&] { return m_pGame->GetModuleManager()->GetTopModule() == g_pDialogAskYesNo; },
       [&] { ClickOn(g_pDialogAskYesNo->GetYesButton()); }},
      {"the title again", [&] { return m_pGame->GetModuleManager()->GetTopModule() == pTitle; },
       [&] {
         EXPECT_FALSE(m_pFrame->IsInStack());
         m_pFrame.reset();
         EXPECT_EQ(g_pUIFrame, nullptr);
         m_pGame->Close();
       }},
  };
  ASSERT_EQ(m_pGame->Create(nullptr), S_OK);
  EXPECT_EQ(m_pGame->Run(), 0);
  EXPECT_STREQ(m_pGame->StepName(), "done");
}

}  // namespace
