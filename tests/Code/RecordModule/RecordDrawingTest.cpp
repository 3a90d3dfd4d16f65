// The save/load screen as drawn: pictures anywhere between the screen camera's near and far planes
// show, the nearer in front; the screen's background, tabs, slot bars, slot pictures and newest
// mark read back from the frame.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "tests/Code/RecordModule/RecordFixture.h"
#include "tests/Code/Ui/DrawnTexts.h"

using namespace RecordTest;
using WidgetTest::PixelBox;

namespace {

// The sample pictures' colours.
constexpr DWORD kBackground = 0x283246, kSaveTab = 0x46965a, kLoadTab = 0x465aa0, kSlotBar = 0x968264;
constexpr DWORD kNewMark = 0xf0c828, kNoPicture = 0x1e1e1e;
// Back-buffer boxes: the tab (110 x 26), slot item 3 (700 x 96), and in it its 128-pixel picture shrunk to
// 112 x 84 about its centre and the newest mark (60 x 20) at the item's corner.
constexpr PixelBox kTab{46, 30, 156, 56}, kItemThree{47, 392, 747, 488};
constexpr PixelBox kItemThreePicture{56, 398, 168, 482}, kItemThreeNewMark{47, 392, 107, 412};
constexpr Point kPictureMiddle{-288.0f, -140.0f};

// Lone pictures on the widgets' test screen.
class ScreenDepthTest : public WidgetTest::WidgetScreenTest {
protected:
  XC_RenderAnimation* NewPicture(const char* szAnimation, float fX, float fY) {
    m_Pictures.push_back(std::make_unique<XC_RenderAnimation>());
    XC_RenderAnimation* pPicture = m_Pictures.back().get();
    pPicture->SetEnvironmentOfRender(m_pScreen->GetEnvironmentOfRender());
    pPicture->SetCoordinateSystem(CS_Screen);
    EXPECT_EQ(pPicture->LoadAnimation(szAnimation), S_OK);
    pPicture->SetPosition(fX, fY, 0.0f);
    pPicture->SetShow(TRUE);
    return pPicture;
  }
  void TearDown() override {
    m_Pictures.clear();
    WidgetScreenTest::TearDown();
  }

  std::vector<std::unique_ptr<XC_RenderAnimation>> m_Pictures;
};

class RecordDrawingTest : public RecordScreenTest {};

}  // namespace

TEST_F(ScreenDepthTest, APictureShowsInItsPlaceAtAnyDepthOfTheScreen) {
  ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  XC_RenderAnimation* pTab = NewPicture("record\\tabsave.ant", -50.0f, 50.0f);
  // The save/load screen's pictures lie between -70 and 100; the camera sees 1 to 1000 from -500.
  for (float fZ : {-499.0f, -70.0f, -50.0f, -0.5f, 0.0f, 0.5f, 2.0f, 20.0f, 100.0f, 499.0f}) {
    pTab->SetPositionZ(fZ);
    StackFrame();
    EXPECT_EQ(BoxOf(kSaveTab, {0, 0, 800, 600}), (PixelBox{350, 250, 460, 276})) << "z " << fZ;
  }
  // Beyond the far plane: nothing.
  pTab->SetPositionZ(600.0f);
  StackFrame();
  EXPECT_EQ(BoxOf(kSaveTab, {0, 0, 800, 600}), PixelBox{});
}

TEST_F(ScreenDepthTest, OfTwoOverlappingPicturesTheNearerShows) {
  ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  XC_RenderAnimation* pSave = NewPicture("record\\tabsave.ant", -50.0f, 50.0f);
  XC_RenderAnimation* pLoad = NewPicture("record\\tabload.ant", 0.0f, 40.0f);
  struct Case {
    float fSaveZ, fLoadZ;
    DWORD dwShown;
  };
  for (const Case& Each : {Case{-50.0f, 100.0f, kSaveTab}, Case{100.0f, -50.0f, kLoadTab}, Case{20.0f, 10.0f, kLoadTab}}) {
    pSave->SetPositionZ(Each.fSaveZ);
    pLoad->SetPositionZ(Each.fLoadZ);
    StackFrame();
    // Both overlap in (400, 260) - (460, 276).
    EXPECT_COLOR(PixelAt(30.0f, 32.0f), Each.dwShown);
    // Beside the overlap each shows.
    EXPECT_COLOR(PixelAt(-40.0f, 40.0f), kSaveTab);
    EXPECT_COLOR(PixelAt(90.0f, 25.0f), kLoadTab);
  }
}

TEST_F(RecordDrawingTest, TheScreenIsDrawnAndASavedSlotShowsItsPictureAndTheNewestMark) {
  // Slot 4 holds a record without a picture file.
  WriteOutline("04", 6, "2020/01/01 00:00:00");
  StackFrame();
  PaintScreen(0xFF336699);
  ASSERT_EQ(m_pRecord->Enable(XD_RecordSave), S_OK);
  StackFrame();
  // Behind everything, below the help line.
  EXPECT_COLOR(PixelAt(-390.0f, 0.0f), kBackground);
  EXPECT_EQ(BoxOf(kSaveTab, {0, 0, 800, 100}), kTab);
  // Slot 3 empty: its bar where the picture goes.  Slot 4: the no-picture picture in the
  // picture's middle, and the mark.
  EXPECT_COLOR(PixelAt(kPictureMiddle.fX, kPictureMiddle.fY), kSlotBar);
  EXPECT_COLOR(PixelAt(kPictureMiddle.fX, kPictureMiddle.fY - 109.0f), kNoPicture);
  EXPECT_EQ(BoxOf(kNewMark, {0, 0, 800, 600}), kItemThreeNewMark.Moved(0, 109));

  Answer(3, kYes);
  StackFrame();
  // The saved screen's picture in the slot, the newest mark moved over its bar's corner.
  EXPECT_EQ(BoxOf(0x336699, kItemThree), kItemThreePicture);
  EXPECT_EQ(BoxOf(kNewMark, {0, 0, 800, 600}), kItemThreeNewMark);
  EXPECT_COLOR(PixelAt(340.0f, -185.0f), kSlotBar);

  // The load tab's picture in place of the save tab's.
  Click(kChangeTab);
  ASSERT_FALSE(m_pRecord->IsSaveTab());
  EXPECT_EQ(BoxOf(kLoadTab, {0, 0, 800, 100}), kTab);
  EXPECT_EQ(BoxOf(kSaveTab, {0, 0, 800, 100}), PixelBox{});
}

// Of two records with one date the mark is on the one the folder listing gives first, though the
// other was written later.
TEST_F(RecordDrawingTest, OfEqualDatesTheNewestMarkIsOnTheRecordMetFirst) {
  for (const char* szSlot : {"01", "02"}) WriteOutline(szSlot, 6, "2026/01/01 00:00:04");
  WIN32_FIND_DATAA Entry{};
  const HANDLE hFind = FindFirstFileA((m_Game / "Save/*").c_str(), &Entry);
  ASSERT_NE(hFind, INVALID_HANDLE_VALUE);
  int nFirst = -1;
  do {
    if (std::string(Entry.cFileName) == "01" || std::string(Entry.cFileName) == "02") nFirst = std::stoi(Entry.cFileName);
  } while (nFirst < 0 && FindNextFileA(hFind, &Entry));
  FindClose(hFind);
  ASSERT_GT(nFirst, 0);
  const auto tNow = fs::file_time_type::clock::now();
  fs::last_write_time(SavePath(Com_FormatString("%02d/save/outline.txt", nFirst)), tNow - std::chrono::minutes(2));
  fs::last_write_time(SavePath(Com_FormatString("%02d/save/outline.txt", 3 - nFirst)), tNow - std::chrono::minutes(1));
  ASSERT_EQ(m_pRecord->Enable(XD_RecordLoad), S_OK);
  StackFrame();
  EXPECT_EQ(m_pRecord->GetNewestIndex(), nFirst);
  EXPECT_EQ(BoxOf(kNewMark, {0, 0, 800, 600}), kItemThreeNewMark.Moved(0, 109 * (nFirst - 3))) << nFirst;
}

// A page of five saved slots, as the title's load and the consulate's save show it: every slot's
// bar and every line of its outline stand on the screen, clear of one another.
TEST_F(RecordDrawingTest, AFullPageShowsEverySlotWholeOnTheScreen) {
  for (const char* szSlot : {"00", "01", "02", "03", "04"}) WriteOutline(szSlot, 6, "2020/01/01 00:00:00", "Harbour");
  StackFrame();
  for (const int nMode : {XD_RecordSave, XD_RecordLoadOnly}) {
    ASSERT_EQ(m_pRecord->Enable(nMode), S_OK);
    StackFrame();
    const WidgetTest::Box Screen{-400.0f, 300.0f, 400.0f, -300.0f};
    for (int i = 0; i < 5; ++i) {
      EXPECT_TRUE(WidgetTest::Inside(WidgetTest::PictureBox(m_pRecord->GetItemButton(i)->GetButtonAnimation()), Screen))
          << "slot " << i << " in mode " << nMode;
    }
    std::string strFaults;
    for (const std::string& strFault : WidgetTest::TextFaults(WidgetTest::DrawnTexts(WidgetTest::DrawnPainters(&m_Modules, nullptr)))) {
      strFaults += strFault + "\n";
    }
    EXPECT_EQ(strFaults, "") << "mode " << nMode;
    RightClick();
  }
}
