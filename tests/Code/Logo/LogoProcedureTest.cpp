#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Code/Begin/XC_BeginProcedure.h"
#include "Code/Logo/XC_LogoProcedure.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "Platform/DirectInput/DirectInput.h"
#include "tests/Code/SampleGame.h"

namespace {

// The sample logo's last page, a flat square over the screen's centre.
constexpr DWORD kLastPageColour = 0xFFFAD278;
// The sky of the title picture's last page.
constexpr DWORD kTitleSkyColour = 0xFF3C6EBE;

using LogoProcedureTest = SampleGame::Test;

}  // namespace

TEST_F(LogoProcedureTest, PlaysToItsLastPageWhateverThePlayerPressesThenTheTitleIsShown) {
  SampleGame::Folder Folder;
  std::vector<DWORD> Pages;
  std::vector<DWORD> Pixels;
  bool bCursorShown = false;
  DWORD dwTitlePixel = 0;
  {
    SampleGame::Game Game;
    int nInput = 0;
    Game.OnFrame = [&] {
      XC_LogoProcedure* pLogo = Game.Procedure<XC_LogoProcedure>();
      if (!pLogo) return;
      bCursorShown = bCursorShown || g_pMouseObj->GetShow();
      const DWORD dwPage = pLogo->GetLogoAnimation()->GetCurrentPage();
      if (Pages.empty() || Pages.back() != dwPage) Pages.push_back(dwPage);
      // What the frame before drew.
      Pixels.push_back(Game.Pixel(400, 300));
      // A click, a right click and a key, over and over.
      switch (nInput++ % 3) {
        case 0: Game.Click(WindowTestSupport::kLeftButton); break;
        case 1: Game.Click(WindowTestSupport::kRightButton); break;
        default:
          WindowTestSupport::DirectInputKey(DIK_SPACE, true);
          WindowTestSupport::DirectInputKey(DIK_SPACE, false);
      }
    };
    int nMenuFrame = 0;
    Game.Steps = {
        {"the title's menu",
         [&] {
           XC_BeginProcedure* pBegin = Game.Procedure<XC_BeginProcedure>();
           return pBegin && pBegin->GetState() == XC_BeginProcedure::BS_MainMenu;
         },
         [&] { nMenuFrame = Game.nFrames; }},
        {"a frame drawn", [&] { return Game.nFrames > nMenuFrame + 1; },
         [&] {
           dwTitlePixel = Game.Pixel(100, 100);
           Game.Close();
         }},
    };
    ASSERT_EQ(Game.Create(nullptr), S_OK);
    EXPECT_EQ(Game.Run(), 0);
    EXPECT_STREQ(Game.StepName(), "done");
    EXPECT_EQ(Game.Asked, (std::vector<LONG>{GP_Logo, GP_Begin}));
  }
  EXPECT_EQ(Pages, (std::vector<DWORD>{0, 1, 2, 3})) << "every page in turn, none skipped";
  EXPECT_FALSE(bCursorShown);
  ASSERT_GE(Pixels.size(), 2u);
  EXPECT_EQ(Pixels.back(), kLastPageColour) << std::hex << Pixels.back() << ": the last page stays until the switch";
  // The logo alone runs a quarter of a second per page at least: far more frames than pages.
  EXPECT_GT(Pixels.size(), 8u);
  EXPECT_EQ(dwTitlePixel, kTitleSkyColour) << std::hex << dwTitlePixel;
  EXPECT_EQ(Folder.ErrorLog().find("ChangeProcedure Error"), std::string::npos) << Folder.ErrorLog();
}

// A game test's frames step the same game time however fast the machine runs them: what a run
// does never follows the machine's speed.
TEST_F(LogoProcedureTest, EachFrameOfAGameTestStepsAFixedGameTime) {
  SampleGame::Folder Folder;
  SampleGame::Game Game;
  std::vector<float> Steps;
  Game.OnFrame = [&] {
    Steps.push_back(g_pVar->g_fElapsedTime);
    if (Game.nFrames == 30) Game.Close();
  };
  ASSERT_EQ(Game.Create(nullptr), S_OK);
  EXPECT_EQ(Game.Run(), 0);
  ASSERT_GE(Steps.size(), 30u);
  EXPECT_EQ(std::count(Steps.begin(), Steps.end(), Game.fStep), static_cast<long>(Steps.size()));
}
