// The town square over a test screen on the sample's squares: square 0 has seven persons with
// square 1's between them.  Which persons get bars and where, what a click queues and runs, the
// square's music and what a right click leaves behind.
#include <gtest/gtest.h>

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
