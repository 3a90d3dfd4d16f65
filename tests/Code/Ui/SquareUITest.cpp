// The town square over a test screen on the sample's squares: square 0 has seven persons with
// square 1's between them.  Which persons get bars and where, what a click queues and runs, the
// square's music and what a right click leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Code/Data/XC_DataNPC.h"
#include "Code/Data/XC_DataSquareManager.h"
#include "Code/LuaScript/XC_LuaScript.h"
#include "Code/Ui/XC_SquareUI.h"
#include "Code/XC_Game.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/DirectShow/XC_ShowAudio.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "tests/Code/LuaScript/LuaGlobalText.h"
#include "tests/Code/Ui/PointerFixture.h"

using namespace WidgetTest;

namespace {

constexpr char kTownMusic[] = "Music\\Town.ogg";

class SquareUITest : public DataScreenTest {
protected:
  void SetUp() override {
    DataScreenTest::SetUp();
    const std::string strSample = TestSupport::FixturePath("../../sample/");
    m_pStaticData.reset(Com_CreateDirectoryWrapper((strSample + "Data/StaticData").c_str()));
    m_pOldStaticData = g_pStaticDataFileWrapper;
    g_pStaticDataFileWrapper = m_pStaticData.get();
    m_pOldMusic = g_pBackgroundMusicObj;
    ASSERT_EQ(m_Music.Init(m_hWnd, 0x701, strSample.c_str()), S_OK);
    ASSERT_EQ(m_Music.AddAudio(kTownMusic, 0), S_OK);
    g_pBackgroundMusicObj = &m_Music;
    m_pSquare = std::make_unique<XC_SquareUI>();
    ASSERT_EQ(m_pSquare->Initiate(&m_Modules), S_OK);
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  }
  void TearDown() override {
    m_Modules.RemoveAllModules();
    m_pSquare->Finish();
    m_pSquare.reset();
    g_pBackgroundMusicObj = m_pOldMusic;
    m_Music.Fini();
    g_pStaticDataFileWrapper = m_pOldStaticData;
    DataScreenTest::TearDown();
  }
  std::string Common(const char* szName) {
    return LuaGlobalText(m_Controller.GetLuaScriptCommon()->GetLuaState()->GetState(), szName);
  }
  // The names on the bars that stand, top down.
  std::vector<std::string> BarNames() {
    std::vector<std::string> Names;
    for (int k = 0; k < XC_SquareUI::XD_BarCount; ++k) {
      XC_SquareUI::XS_Bar* pBar = m_pSquare->GetBar(k);
      if (pBar->pDataNPC) Names.push_back(TextOf(pBar->Button.GetText()));
    }
    return Names;
  }
  // How far the drawn text stands out of what it is drawn on: the contrast ratio of relative
  // luminances (1 to 21) between the commonest colour of its box, the bar, and its ink, the pixel
  // farthest from that.
  double DrawnContrast(XC_RenderString* pText) {
    const Box Drawn = TextBox(pText);
    const RECT Rect = {static_cast<LONG>(400.0f + Drawn.fLeft), static_cast<LONG>(300.0f - Drawn.fTop),
                       static_cast<LONG>(400.0f + Drawn.fRight), static_cast<LONG>(300.0f - Drawn.fBottom)};
    std::vector<DWORD> Pixels(static_cast<size_t>((Rect.right - Rect.left) * (Rect.bottom - Rect.top)));
    if (Pixels.empty() || !D3D9TestHooks::ReadBackBuffer(m_pDevice, Rect, Pixels.data())) return 0.0;
    std::map<DWORD, int> Counts;
    for (DWORD& dwPixel : Pixels) ++Counts[dwPixel &= 0xFFFFFF];
    const DWORD dwBack = std::max_element(Counts.begin(), Counts.end(), [](const auto& A, const auto& B) {
                           return A.second < B.second;
                         })->first;
    double fInk = Luminance(dwBack);
    for (const DWORD dwPixel : Pixels) {
      if (std::abs(Luminance(dwPixel) - Luminance(dwBack)) > std::abs(fInk - Luminance(dwBack))) fInk = Luminance(dwPixel);
    }
    return (std::max(fInk, Luminance(dwBack)) + 0.05) / (std::min(fInk, Luminance(dwBack)) + 0.05);
  }
  // The relative luminance of a 0xRRGGBB colour, its channels taken out of their gamma.
  static double Luminance(DWORD dwColor) {
    const auto Linear = [](DWORD dwChannel) {
      const double f = static_cast<double>(dwChannel & 0xFF) / 255.0;
      return f <= 0.03928 ? f / 12.92 : std::pow((f + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * Linear(dwColor >> 16) + 0.7152 * Linear(dwColor >> 8) + 0.0722 * Linear(dwColor);
  }
  void RightClick() {
    RightButton(true);
    StackFrame();
    RightButton(false);
    StackFrame();
  }

  // Made in SetUp: a module takes the cameras of its time.
  std::unique_ptr<XC_SquareUI> m_pSquare;
  XC_ShowAudio m_Music;
  std::unique_ptr<IFileWrapper> m_pStaticData;

private:
  IFileWrapper* m_pOldStaticData = nullptr;
  XC_ShowAudio* m_pOldMusic = nullptr;
};

TEST_F(SquareUITest, TheFirstFivePersonsOfTheSquareStandInTableOrder) {
  ASSERT_EQ(m_pSquare->SetData(0), S_OK);
  StackFrame();
  EXPECT_EQ(BarNames(), (std::vector<std::string>{"漁夫老陳", "賣花的小女孩", "水手阿海", "行商老王", "碼頭守衛"}));
  for (int k = 0; k < XC_SquareUI::XD_BarCount; ++k) {
    XC_RenderNode::UpdateDirtyNodes();
    EXPECT_FLOAT_EQ(m_pSquare->GetBar(k)->Button.GetWorldPositionPtr()->y, 250.0f - 40.0f * k) << k;
    EXPECT_TRUE(m_pSquare->GetBar(k)->Button.IsVisible()) << k;
  }
  EXPECT_TRUE(m_pSquare->GetBaseMap()->IsShow());
  EXPECT_EQ(m_Music.GetCurrentAudioName(), std::string("Music\\Square.ogg"));
  RightClick();

  ASSERT_EQ(m_pSquare->SetData(1), S_OK);
  StackFrame();
  EXPECT_EQ(BarNames(), (std::vector<std::string>{"霧林村長", "獵人阿山"}));
  EXPECT_EQ(m_pSquare->GetBar(2)->pDataNPC, nullptr);
  EXPECT_EQ(m_pSquare->GetBar(2)->Button.GetButtonAnimation(), nullptr) << "no bar made";
}

// Each name reads on its bar, as drawn and while pointed at: a player reads body text at a contrast
// of 4.5 or more.
TEST_F(SquareUITest, EveryNameStandsOutOfItsBar) {
  ASSERT_EQ(m_pSquare->SetData(0), S_OK);
  StackFrame();
  for (int k = 0; k < XC_SquareUI::XD_BarCount; ++k) {
    XC_TextButton& Button = m_pSquare->GetBar(k)->Button;
    EXPECT_GE(DrawnContrast(Button.GetText()), 4.5) << BarNames()[static_cast<size_t>(k)];
    Glide(CentreOf(&Button));
    StackFrame();
    EXPECT_GE(DrawnContrast(Button.GetText()), 4.5) << BarNames()[static_cast<size_t>(k)] << " pointed at";
  }
}

TEST_F(SquareUITest, AClickQueuesThePersonsScriptWhichRunsAtTheNextStepAndTheSquareStaysOpen) {
  ASSERT_EQ(m_pSquare->SetData(0), S_OK);
  StackFrame();
  ClickButton(&m_pSquare->GetBar(2)->Button);
  EXPECT_EQ(m_Modules.GetTopModule(), m_pSquare.get());
  EXPECT_EQ(Common("SquareTalks"), "nil") << "queued, not yet run";
  ASSERT_EQ(m_Controller.ExecuteScriptStack(), S_OK);
  EXPECT_EQ(Common("SquareTalks"), "1") << m_Log.Text();
  EXPECT_EQ(Common("LastSquarePerson"), "Sailor");
  ClickButton(&m_pSquare->GetBar(0)->Button);
  ASSERT_EQ(m_Controller.ExecuteScriptStack(), S_OK);
  EXPECT_EQ(Common("SquareTalks"), "2");
  EXPECT_EQ(Common("LastSquarePerson"), "Fisher");
}

TEST_F(SquareUITest, ARightClickLeavesWithNothingLeftAndTheTownMusicBack) {
  ASSERT_EQ(m_pSquare->SetData(0), S_OK);
  StackFrame();
  RightClick();
  EXPECT_FALSE(m_pSquare->IsInStack());
  EXPECT_EQ(m_pSquare->GetBar(0), nullptr);
  EXPECT_EQ(m_pSquare->GetBaseMap(), nullptr);
  EXPECT_EQ(m_Music.GetCurrentAudioName(), std::string(kTownMusic));
  EXPECT_EQ(m_Music.GetCurrentAudioIndex(), 0u);
}

TEST_F(SquareUITest, AnUnknownRowIsReportedAndNothingOpens) {
  const size_t nMark = ReportMark();
  EXPECT_EQ(m_pSquare->SetData(g_pDataSquareManager->GetNPCCount() + 5), E_FAIL);
  EXPECT_NE(ReportsSince(nMark).find("m_pDataSquare"), std::string::npos) << ReportsSince(nMark);
  EXPECT_FALSE(m_pSquare->IsInStack());
}

}  // namespace
