// The unit panels in the real game, under the stand-in battle procedure: the command menu, both
// state panels and the turn-order strip read back from the screen, and a long run of pointing,
// refilling and sliding that leaves nothing behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/Menu/FC_BattlePersonOrder.h"
#include "Code/Data/XC_DataManager.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Resource/Font/XI_Word.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFontFileWriter.h"
#include "tests/Code/Battle/BattleTestProcedure.h"
#include "tests/Code/Battle/Menu/OrderNumbers.h"
#include "tests/ResidentMemory.h"
#include "tests/Code/Ui/DrawnTexts.h"
#include "tests/Code/Ui/WidgetFixture.h"

using WidgetTest::TextOf;

namespace {

constexpr DWORD kRapWindow = 0xFF1E1E3C;
constexpr DWORD kPlayerBase = 0xFF284696;
constexpr DWORD kEnemyBase = 0xFF962828;

class BattlePanelsGameTest : public SampleGame::Test {
protected:
  // Fonts that hold the texts shown: ASCII, the game texts and the records' names and titles.
  void SetUp() override {
    SampleGame::Test::SetUp();
    std::string strText;
    for (DWORD dwCode = 32; dwCode < 127; ++dwCode) strText += static_cast<char>(dwCode);
    strText += TestSupport::ReadFile(m_Folder / "GameData/GameText.txt");
    for (const auto& Entry : std::filesystem::recursive_directory_iterator(m_Folder / "Data")) {
      if (Entry.is_regular_file() && Entry.path().extension() == ".csv") strText += TestSupport::ReadFile(Entry.path().string());
    }
    const std::vector<DWORD> Codes = JC_D3DFontFileWriter::CodesOfText(strText.c_str());
    for (const int nSize : {12, 14, 20}) {
      const std::string strFont = m_Folder / Com_FormatString("Font/%d_%d.fon", nSize, nSize);
      ASSERT_EQ(JC_D3DFontFileWriter::Write(strFont.c_str(), TestSupport::kGameFontFace, nSize, Codes), S_OK);
    }
  }
  void StartBattle(std::function<void()> Act) {
    m_pGame->Steps.push_back({"the logo", [&] { return m_pGame->GetProcedure() != nullptr; }, [&] {
                                ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
                                m_pGame->ChangeProcedure(GP_Battle);
                              }});
    m_pGame->Steps.push_back({"the battle", [&] { return m_pGame->Battle() && ++m_nBattleFrames > 3; }, std::move(Act)});
  }
  void Then(const char* szName, std::function<void()> Act, int nFrames = 2) {
    m_pGame->Steps.push_back({szName, [nFrames, n = 0]() mutable { return ++n > nFrames; }, std::move(Act)});
  }
  void Run() {
    EXPECT_EQ(m_pGame->Create(nullptr), S_OK);
    EXPECT_EQ(m_pGame->Run(), 0);
    EXPECT_STREQ(m_pGame->StepName(), "done");
  }
  XC_BattleMenuMenager* Menus() { return m_pGame->Battle()->Menus(); }
  // The first unit of the team in the registry.
  XC_ControlPerson* FirstOf(int32_t nTeamID) {
    XC_GamePerson* pUnit = nullptr;
    while (m_pGame->Battle()->PersonManager()->GetNextPerson(pUnit, &pUnit)) {
      if (pUnit->GetControlPerson()->GetTeamID() == nTeamID) return pUnit->GetControlPerson();
    }
    return nullptr;
  }
  // Numbered in registry order, the first acts now.
  void NumberUnits() {
    XC_GamePerson* pUnit = nullptr;
    LONG nOrder = 0;
    while (m_pGame->Battle()->PersonManager()->GetNextPerson(pUnit, &pUnit)) pUnit->SetActionOrder(nOrder++);
  }
  void FillPanels() {
    XC_BattleMenuMenager* pMenus = Menus();
    XC_ControlPerson* pPlayer = FirstOf(Team_Player);
    ASSERT_NE(pPlayer, nullptr);
    pPlayer->GetDataPerson()->nRAP = 57000;
    ASSERT_EQ(pMenus->m_pPersonCommandMenu->SetControlPerson(pPlayer), S_OK);
    pMenus->m_pPersonCommandMenu->SetShow(TRUE);
    ASSERT_EQ(pMenus->m_pActivePersonState->SetPersonData(pPlayer), S_OK);
    ASSERT_EQ(pMenus->m_pPassivePersonState->SetPersonData(FirstOf(Team_Enemy1)), S_OK);
    NumberUnits();
    ASSERT_EQ(pMenus->m_pBattlePersonOrder->RefreshPersonOrder(), S_OK);
    pMenus->m_pBattlePersonOrder->SetShow(TRUE);
  }
  static bool Near(DWORD dwActual, DWORD dwExpected) {
    for (int nShift = 0; nShift <= 16; nShift += 8) {
      if (std::abs(static_cast<int>((dwActual >> nShift) & 0xFF) - static_cast<int>((dwExpected >> nShift) & 0xFF)) > 6)
        return false;
    }
    return true;
  }

  SampleGame::Folder m_Folder;
  std::unique_ptr<BattleGame> m_pGame = std::make_unique<BattleGame>();
  int m_nBattleFrames = 0;
};

}  // namespace

TEST_F(BattlePanelsGameTest, TheMenuBothStatePanelsAndTheStripStandOnTheScreen) {
  StartBattle([&] {
    FillPanels();
    // The wait icon: row 6, its frame's top-left at (450, 180 + 168) from the top-left corner.
    m_pGame->MoveCursorTo(470.0f, 360.0f);
  });
  Then("read back", [&] {
    XC_BattleMenuMenager* pMenus = Menus();
    EXPECT_EQ(pMenus->GetLocalPosition(), D3DXVECTOR3(-400.0f, 300.0f, 0.0f));
    EXPECT_TRUE(Near(m_pGame->Pixel(455, 185), kRapWindow)) << std::hex << m_pGame->Pixel(455, 185);
    XC_RenderString* pCaption = pMenus->m_pPersonCommandMenu->GetCaptionObj();
    const std::string strCaption = TextOf(pCaption);
    EXPECT_EQ(strCaption, "RAP 57(100)");
    // Waiting takes the whole gauge: the cost is red.
    if (pCaption->GetWordCount() == 11) {
      EXPECT_EQ(pCaption->GetRenderWord(7)->m_dwColor, 0xFFFF0000u);
      EXPECT_EQ(pCaption->GetRenderWord(10)->m_dwColor, 0xFFFFFFFFu);
    }
    // The base maps: the acting unit's at the bottom left, the enemy's at the bottom right.
    EXPECT_TRUE(Near(m_pGame->Pixel(20, 490), kPlayerBase)) << std::hex << m_pGame->Pixel(20, 490);
    EXPECT_TRUE(Near(m_pGame->Pixel(560, 490), kEnemyBase)) << std::hex << m_pGame->Pixel(560, 490);
    EXPECT_EQ(TextOf(pMenus->m_pActivePersonState->GetRAPTextObj()), "57%");
    EXPECT_EQ(TextOf(pMenus->m_pBattlePersonOrder->GetOrderTextObj(1)), "01");
    // The strip: every face on the screen, each order number on its own face and clear of the next.
    FC_BattlePersonOrder* pStrip = pMenus->m_pBattlePersonOrder;
    const WidgetTest::Box Screen{-400.0f, 300.0f, 400.0f, -300.0f};
    for (int i = 0; i < FC_BattlePersonOrder::kSlotCount; ++i) {
      SCOPED_TRACE(i);
      const WidgetTest::Box Face = WidgetTest::PictureBox(pStrip->GetPortraitObj(i));
      EXPECT_TRUE(WidgetTest::Inside(Face, Screen));
      if (i == 0) continue;
      const WidgetTest::Box Number = WidgetTest::TextBox(pStrip->GetOrderTextObj(i));
      EXPECT_TRUE(WidgetTest::Inside(Number, WidgetTest::Grown(Face, WidgetTest::kTextSlack)));
      if (i + 1 < FC_BattlePersonOrder::kSlotCount) {
        EXPECT_FALSE(WidgetTest::Cover(Number, WidgetTest::PictureBox(pStrip->GetPortraitObj(i + 1))));
      }
    }
    m_pGame->Close();
  }, 30);
  Run();
  const std::string strLog = m_Folder.ErrorLog();
  EXPECT_EQ(strLog.find("Code/Battle/Menu/XC_Person"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("Code/Battle/Menu/FC_"), std::string::npos) << strLog;
}

// Each cycle hides the strip and shows it refilled, as every action does: on every frame the strip
// stands, each of its order numbers is read off the drawn frame.
TEST_F(BattlePanelsGameTest, ALongRunOfPointingRefillingAndSlidingLeavesNothingBehind) {
  constexpr int kFrames = 2400, kCycle = 40;
  long lStartMemory = 0;
  std::vector<DWORD> StartCounts;
  int nFrame = 0, nStripRead = 0;
  // Each fault with the cycle it was first seen in.
  std::map<std::string, int> NumberFaults;
  std::function<void()> RunFrame;
  m_pGame->bDrawOnRead = true;
  m_pGame->OnFrame = [&] {
    FC_BattlePersonOrder* pStrip = m_pGame->Battle() ? Menus()->m_pBattlePersonOrder : nullptr;
    if (nFrame >= kFrames || !pStrip || !pStrip->IsShow() || pStrip->IsRunning()) return;
    // Reading a pixel draws the frame as it stands.
    m_pGame->Pixel(0, 0);
    ++nStripRead;
    for (const std::string& strFault : OrderNumbers::Faults(m_pGame->Device(), pStrip))
      NumberFaults.emplace(strFault, nFrame / kCycle);
  };
  auto Counts = [&] {
    XC_BattleMenuMenager* pMenus = Menus();
    return std::vector<DWORD>{pMenus->m_pPersonCommandMenu->GetRenderingObjectCount(),
                              pMenus->m_pActivePersonState->GetRenderingObjectCount(),
                              pMenus->m_pPassivePersonState->GetRenderingObjectCount(),
                              pMenus->m_pBattlePersonOrder->GetRenderingObjectCount(), pMenus->GetChildCount()};
  };
  m_pGame->nMaxFrames = kFrames + 3000;
  StartBattle([&] {
    FillPanels();
    StartCounts = Counts();
    m_pGame->Battle()->OnFrameMove = [&](float) { RunFrame(); };
  });
  RunFrame = [&] {
    if (nFrame >= kFrames) return;
    XC_BattleMenuMenager* pMenus = Menus();
    const int nPhase = nFrame % kCycle, nCycle = nFrame / kCycle;
    if (nPhase == 0) {
      FirstOf(Team_Player)->GetDataPerson()->nRAP = nCycle * 3000;
      pMenus->m_pPersonCommandMenu->SetShow(TRUE);
      ASSERT_EQ(pMenus->m_pActivePersonState->SetPersonData(FirstOf(nCycle % 2 ? Team_Enemy1 : Team_Player)), S_OK);
      ASSERT_EQ(pMenus->m_pBattlePersonOrder->RefreshPersonOrder(), S_OK);
      pMenus->m_pBattlePersonOrder->SetShow(TRUE);
    }
    if (nPhase == 5) m_pGame->MoveCursorTo(470.0f, 226.0f + 26.0f * static_cast<float>(nCycle % 6));
    if (nPhase == 10) {
      ASSERT_EQ(pMenus->m_pBattlePersonOrder->SetActivePerson(static_cast<DWORD>(FirstOf(Team_Enemy1)->GetPersonID())), S_OK);
    }
    if (nPhase == 20) {
      pMenus->m_pActivePersonState->SlideOut();
      pMenus->m_pPassivePersonState->SlideOut();
      pMenus->m_pPersonCommandMenu->SetShow(FALSE);
      pMenus->m_pBattlePersonOrder->SetShow(FALSE);
    }
    // The GL driver compiles and keeps a program for each draw state it meets first, some 30 MB in
    // the first cycles when run alone: the growth is measured over the second half.
    if (nFrame == kFrames / 2) lStartMemory = ResidentKilobytes();
    ++nFrame;
  };
  // The slides run by time: on a fast machine the last one outlasts many frames.
  m_pGame->Steps.push_back({"the slides ended", [&] {
    XC_BattleMenuMenager* pMenus = Menus();
    return nFrame == kFrames && !pMenus->m_pActivePersonState->IsRunning() &&
           !pMenus->m_pPassivePersonState->IsRunning() && !pMenus->m_pBattlePersonOrder->IsRunning();
  }, [] {}});
  Then("the end", [&] {
    XC_BattleMenuMenager* pMenus = Menus();
    EXPECT_EQ(pMenus->m_pActivePersonState->GetCurrentPosition(), pMenus->m_pActivePersonState->GetCenterPosition());
    EXPECT_GT(pMenus->m_pBattlePersonOrder->GetCurrentPosition().x, 690.0f);
    EXPECT_EQ(Counts(), StartCounts);
    EXPECT_LT(ResidentKilobytes() - lStartMemory, 16 * 1024) << "kilobytes grown";
    m_pGame->Close();
  });
  Run();
  EXPECT_GT(nStripRead, kFrames / kCycle * 5) << "frames the strip was read on";
  for (const auto& [strFault, nCycle] : NumberFaults) ADD_FAILURE() << strFault << ", first in cycle " << nCycle;
}
