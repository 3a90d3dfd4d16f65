// The real game on a copy of the sample: the game's own party status screen opened over the title
// as the city opens it, its attribute page read back, a point spent by clicks and kept by the next
// save, and the screen closed with its question.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/Begin/XC_BeginProcedure.h"
#include "Code/Data/XC_DataManager.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/Ui/XC_PersonStateUI.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/RenderingObject/XC_RenderPercentageBar.h"
#include "tests/Code/SampleGame.h"
#include "tests/Code/Ui/PointerFixture.h"

namespace {

using WidgetTest::Point;

// The first attribute field's colour in the sample.
constexpr DWORD kAbilityField = 0xFFAAA082;

class PersonStateGameTest : public SampleGame::Test {
protected:
  void TearDown() override {
    g_pVar->g_pD3DDevice = m_pOldDevice;
    SampleGame::Test::TearDown();
  }
  void ClickOn(XC_Button* pButton, int nButton = WindowTestSupport::kLeftButton) {
    const Point At = WidgetTest::CentreOf(pButton);
    m_pGame->MoveCursorTo(400.0f + At.fX, 300.0f - At.fY);
    m_pGame->Click(nButton);
  }
  XC_DataPerson* Member() { return g_pDataPersonManager->GetDataPerson(Team_Player, 1); }
  XC_UIPageAbility* Page() { return g_pPersonStateUI->GetPageAbility(); }

  IDirect3DDevice9* const m_pOldDevice = g_pVar->g_pD3DDevice;
  SampleGame::Folder m_Folder;
  std::unique_ptr<SampleGame::Game> m_pGame = std::make_unique<SampleGame::Game>();
};

TEST_F(PersonStateGameTest, APointSpentOnTheAttributePageIsSavedAndTheScreenGivesTheTitleBack) {
  const std::string strRecord = m_Folder / "save\\01\\save";
  XC_ModuleBase* pTitle = nullptr;
  int32_t nStrength = 0;
  m_pGame->Steps = {
      {"the title", [&] { return m_pGame->Procedure<XC_BeginProcedure>() != nullptr; },
       [&] {
         pTitle = m_pGame->GetModuleManager()->GetTopModule();
         ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
         Member()->nPowerPoint = 1;
         nStrength = Member()->nStrength;
         ASSERT_EQ(g_pPersonStateUI->Enable(0x10000, 0, 0), S_OK);
       }},
      {"the screen", [&] { return g_pPersonStateUI->IsTopModule(); },
       [&] {
         EXPECT_EQ(g_pPersonStateUI->GetPersonData(), Member());
         // The game folder's fonts hold no text to read back: the field and the bar's share.
         EXPECT_EQ(m_pGame->Pixel(400 - 110, 300 + 60), kAbilityField);
         const float fStrength = static_cast<float>(g_pPersonStateUI->GetControlPerson()->GetStrength());
         EXPECT_FLOAT_EQ(Page()->GetBar(0)->GetPercentage(), fStrength / 99.0f);
         EXPECT_TRUE(Page()->GetAddButton(0)->IsVisible());
         ClickOn(Page()->GetAddButton(0));
       }},
      {"spent", [&] { return Member()->nPowerPoint == 0; },
       [&] {
         EXPECT_EQ(Member()->nStrength, nStrength + 1);
         EXPECT_FALSE(Page()->GetAddButton(0)->IsVisible());
         m_pGame->Click(WindowTestSupport::kRightButton);
       }},
      {"the question", [&] { return m_pGame->GetModuleManager()->GetTopModule() == g_pDialogAskYesNo; },
       [&] { ClickOn(g_pDialogAskYesNo->GetYesButton()); }},
      {"the title again", [&] { return m_pGame->GetModuleManager()->GetTopModule() == pTitle; },
       [&] {
         EXPECT_FALSE(g_pPersonStateUI->IsInStack());
         ASSERT_EQ(g_pDataManager->SaveRecord(strRecord.c_str(), TRUE), S_OK);
         ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
         ASSERT_EQ(g_pDataManager->LoadRecord(strRecord.c_str()), S_OK);
         EXPECT_EQ(Member()->nStrength, nStrength + 1);
         EXPECT_EQ(Member()->nPowerPoint, 0);
         m_pGame->Close();
       }},
  };
  ASSERT_EQ(m_pGame->Create(nullptr), S_OK);
  EXPECT_EQ(m_pGame->Run(), 0);
  EXPECT_STREQ(m_pGame->StepName(), "done");
}

}  // namespace
