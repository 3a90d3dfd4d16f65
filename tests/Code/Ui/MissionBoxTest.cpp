// The mission description and result boxes over a test screen on the sample's data: their texts
// with and without a current mission, and when a key or a click closes them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataMission.h"
#include "Code/Data/XC_DataMissionManager.h"
#include "Code/Ui/XC_MissionDescribeUI.h"
#include "Code/Ui/XC_MissionFinishUI.h"
#include "GameProgram/Input/XC_InputObject.h"
#include "GameProgram/Input/XC_InputOfKeyboard.h"
#include "Platform/DirectInput/DirectInput.h"
#include "tests/Code/Ui/ContentText.h"
#include "tests/Code/Ui/PointerFixture.h"

using namespace WidgetTest;

namespace {

// Fonts are made from the mission table's text and the boxes' fixed words. The keyboard global is
// swapped for one bound to the test window, and both boxes are made on the fixture's module stack.
class MissionBoxTest : public DataScreenTest {
protected:
  void SetUp() override {
    DataScreenTest::SetUp();
    m_pFonts = std::make_unique<ContentFonts>(SampleTables::ReadSample("Data/StaticData/mission.csv") +
                                              "任務名稱提示成功報酬沒有：");
    // Kept so TearDown can restore the global keyboard.
    m_pOldKeyboard = g_pInputOfKeyboardObj;
    ASSERT_EQ(m_InputObject.Init(m_hWnd, nullptr), S_OK);
    ASSERT_EQ(m_Keyboard.Init(&m_InputObject), S_OK);
    g_pInputOfKeyboardObj = &m_Keyboard;
    // Modules take the screen camera as they are made.
    m_pDescribe = std::make_unique<XC_MissionDescribeUI>();
    m_pFinish = std::make_unique<XC_MissionFinishUI>();
    // Both boxes are made before the screen module is pushed.
    ASSERT_EQ(m_pDescribe->Initiate(&m_Modules), S_OK);
    ASSERT_EQ(m_pFinish->Initiate(&m_Modules), S_OK);
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  }
  void TearDown() override {
    // The boxes are taken off the stack before each is finished and destroyed.
    m_Modules.RemoveAllModules();
    m_pDescribe->Finish();
    m_pFinish->Finish();
    m_pDescribe.reset();
    m_pFinish.reset();
    // The global is restored before the keyboard it pointed to is finished.
    g_pInputOfKeyboardObj = m_pOldKeyboard;
    m_Keyboard.Fini();
    m_InputObject.Fini();
    m_pFonts.reset();
    DataScreenTest::TearDown();
  }
  // A frame of the stack with the keyboard read first, as the game's frame does.
  void KeyFrame(float fElapsedTime) {
    // The keyboard is read before the stack updates, so the boxes see this frame's key state.
    Frame([&] {
      m_Keyboard.Update();
      m_Modules.Update(fElapsedTime);
    }, fElapsedTime);
  }
  // Writes the globals both boxes read; an ID of -1 means there is no current mission.
  void SetMission(int32_t nID, const char* szOrder, const char* szReward) {
    g_pDataMain->nCurMissionID = nID;
    g_pDataMain->strMissionOrder = szOrder;
    g_pDataMain->strMissionReward = szReward;
  }

  std::unique_ptr<ContentFonts> m_pFonts;
  XC_InputObject m_InputObject;
  XC_InputOfKeyboard m_Keyboard;
  std::unique_ptr<XC_MissionDescribeUI> m_pDescribe;
  std::unique_ptr<XC_MissionFinishUI> m_pFinish;

private:
  XC_InputOfKeyboard* m_pOldKeyboard = nullptr;
};

// The result box is used through the description box's type in the loop.
TEST_F(MissionBoxTest, BothBoxesReadTheCurrentMissionOrThatThereIsNone) {
  SetMission(-1, "", "");
  for (XC_MissionDescribeUI* pBox : {m_pDescribe.get(), static_cast<XC_MissionDescribeUI*>(m_pFinish.get())}) {
    ASSERT_EQ(pBox->Enable(), S_OK);
    EXPECT_EQ(Lines(pBox->GetMessageObj()), "沒有任務");
    // The no-mission text is drawn opaque black.
    EXPECT_EQ(pBox->GetMessageObj()->GetRenderWord(0)->m_dwColor, 0xFF000000u);
    // Popping the module drops the message object, so each box is rebuilt on Enable.
    pBox->PopModule();
    EXPECT_EQ(pBox->GetMessageObj(), nullptr) << "the box goes with the module";
  }
  // A long order, longer than any formatted line could be.
  const std::string strOrder(400, 'o');
  // The 400-character order comes back whole, indented by two blanks, after its heading.
  SetMission(3, strOrder.c_str(), "1200 G");
  const std::string strName = g_pDataMissionManager->GetMissionUseID(3)->strName.GetString();
  ASSERT_EQ(m_pDescribe->Enable(), S_OK);
  EXPECT_EQ(Lines(m_pDescribe->GetMessageObj()), "任務名稱：\n  " + strName + "\n\n任務提示：\n  " + strOrder);
  ASSERT_EQ(m_pFinish->Enable(), S_OK);
  EXPECT_EQ(Lines(m_pFinish->GetMessageObj()), "任務成功\n\n任務名稱：\n  " + strName + "\n\n任務報酬：\n  1200 G");
  // The result box is see-through: the screen under it is still drawn at (-300, 250) while its own
  // window is drawn at (150, -120).
  EXPECT_TRUE(m_pFinish->IsSeeThrough());
  StackFrame();
  EXPECT_EQ(PixelAt(-300.0f, 250.0f), kScreenColor & 0xFFFFFF) << "the screen beneath still drawn";
  EXPECT_COLOR(PixelAt(150.0f, -120.0f), 0xE2D6AAu) << "the result box's window";
}

// A space held from before the box opens, pressed or released within the first ten 0.02 s frames,
// leaves it open. A fresh press afterwards closes it in that frame.
TEST_F(MissionBoxTest, AKeyHeldFromTheOpeningClosesTheBoxOnlyWhenReleasedAfterTheWait) {
  SetMission(1, "找回遺失的貨物箱", "300 G");
  Key(DIK_SPACE, true);
  KeyFrame(0.02f);
  ASSERT_EQ(m_pDescribe->Enable(), S_OK);
  // Nine frames held after opening; with the release frame that makes ten.
  for (int i = 0; i < 9; ++i) KeyFrame(0.02f);
  EXPECT_TRUE(m_pDescribe->IsTopModule()) << "held within the wait";
  Key(DIK_SPACE, false);
  KeyFrame(0.02f);
  EXPECT_TRUE(m_pDescribe->IsTopModule()) << "released within the wait";
  for (int i = 0; i < 10; ++i) KeyFrame(0.02f);
  EXPECT_TRUE(m_pDescribe->IsTopModule()) << "nothing changed after it";
  // A new press after the wait closes the box in the same frame.
  Key(DIK_SPACE, true);
  KeyFrame(0.02f);
  EXPECT_FALSE(m_pDescribe->IsInStack());
  Key(DIK_SPACE, false);
  // Releases the key so the next opening starts with it up.
  KeyFrame(0.02f);

  // Held over the whole wait, its release closes the box.
  ASSERT_EQ(m_pDescribe->Enable(), S_OK);
  // Held across fifteen frames, past the wait, its release alone closes the box.
  Key(DIK_SPACE, true);
  for (int i = 0; i < 15; ++i) KeyFrame(0.02f);
  EXPECT_TRUE(m_pDescribe->IsTopModule());
  Key(DIK_SPACE, false);
  KeyFrame(0.02f);
  EXPECT_FALSE(m_pDescribe->IsInStack());

  // Without a mission the first click closes it.
  SetMission(-1, "", "");
  // With no mission a single click closes the box at once.
  ASSERT_EQ(m_pDescribe->Enable(), S_OK);
  PressAndRelease();
  EXPECT_FALSE(m_pDescribe->IsInStack());
}

}  // namespace
