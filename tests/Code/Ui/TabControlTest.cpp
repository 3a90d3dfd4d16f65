// The text button's label placement and the tab strip's layout, selection and clicks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/Ui/XC_TabControl.h"
#include "Code/Ui/XC_TextButton.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "tests/Code/Ui/PointerFixture.h"

using namespace WidgetTest;

namespace {

// Every test here starts with the test screen pushed, so each widget sits above a module in the
// stack. It can also swap in an animation pack written into a temporary folder.
class TabControlTest : public PointerScreenTest {
protected:
  void SetUp() override {
    PointerScreenTest::SetUp();
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  }
  // Animations of the test's own beside the sample's pictures.
  void UseTestAnimations() {
    // This picture is the one the label is placed by. The name given to Initiate is "label.ant",
    // so the file name must match it.
    TestSupport::WriteFile(m_Content / "Ani/label.ant",
                           "1\r\nlabel\r\n100 0 0 -1 1 0 0 0 10\r\n"
                           "UI\\iconYES0.bmp 1 1 0 0 0 1 0 0 0 1 12.7 -3.2 0 4 4 1 5 6 FFFFFFFF\r\n");
    // A page with no picture, which makes XC_TextButton::Initiate fail its "GetPicCount() >= 1"
    // check.
    TestSupport::WriteFile(m_Content / "Ani/nopicture.ant", "1\r\nnopicture\r\n100 0 0 -1 0 0 0 0 10\r\n");
    // Both files must be written before Init, which reads the folder they are in.
    ASSERT_EQ(m_TestPacks.Init(m_Content.Path().c_str()), S_OK);
    // The test pack shares the fixture's images and sounds, so the picture names resolve against
    // the sample's textures.
    ASSERT_EQ(m_TestAnimations.Init(m_TestPacks.OpenPackFile("Ani"), &m_Images, &m_Sounds), S_OK);
    // Widgets load their animations through this global, so from here on a name like "label.ant"
    // is looked up in the test pack.
    g_pAnimationManager = &m_TestAnimations;
  }
  void TearDown() override {
    // The sample's manager is restored before the test one is finished, so the global never points
    // at a finished manager. This also holds in tests that never called UseTestAnimations.
    g_pAnimationManager = &m_Animations;
    m_TestAnimations.Fini();
    PointerScreenTest::TearDown();
  }
  XC_EnvironmentOfRender* Environment() { return m_pScreen->GetEnvironmentOfRender(); }

  // Declared before the pack and animation managers, so it is destroyed after them and the files
  // outlive their readers.
  TestSupport::TempFolder m_Content;
  XC_PackFileManager m_TestPacks;
  XC_AnimationManager m_TestAnimations;
};

TEST_F(TabControlTest, TheLabelStandsAtTheFirstPictureLoweredForItsFont) {
  UseTestAnimations();
  // Fonts 0 and 1 lower the label to y -8 and font 2 to -10. x stays 12 and z stays -40 for every
  // font.
  for (const auto& [nFont, fY] : {std::pair{1u, -8.0f}, std::pair{0u, -8.0f}, std::pair{2u, -10.0f}}) {
    XC_TextButton Button;
    ASSERT_EQ(Button.Initiate(Environment(), "label.ant", nFont), S_OK) << m_Log.Text();
    EXPECT_EQ(Button.GetText()->GetPosition(), D3DXVECTOR3(12.0f, fY, -40.0f)) << nFont;
    // The label is a child of the button's animation, so it moves with the button.
    EXPECT_EQ(Button.GetText()->GetParent(), Button.GetButtonAnimation());
  }
}

TEST_F(TabControlTest, AnAnimationWithoutAPictureToPlaceByFails) {
  UseTestAnimations();
  XC_TextButton Button;
  // Initiate returns E_FAIL but has already made the label, so SetText still succeeds afterwards.
  EXPECT_EQ(Button.Initiate(Environment(), "nopicture.ant", 1), E_FAIL);
  EXPECT_NE(m_Log.Text().find("pPage->GetPicCount() >= 1"), std::string::npos) << m_Log.Text();
  ASSERT_NE(Button.GetText(), nullptr) << "the label stays";
  EXPECT_EQ(Button.SetText("Tab"), S_OK);
}

// With size 50, the column layout steps each tab 50 down: tab 1 is at y -50. After the switch to
// row layout, tab i is at x i × 100: tab 2 at 200, tab 3 at 300. The layout only places tabs added
// after it, so A and B keep their places.
TEST_F(TabControlTest, ColumnsStepOneSizeDownRowsTwoSizesRight) {
  XC_TabControl Tabs;
  ASSERT_EQ(Tabs.Initiate(Environment(), "ui\\stateTagIcon.ant", 50.0f), S_OK);
  for (const char* szText : {"A", "B"}) Tabs.AddTab(szText);
  Tabs.SetLayout(XC_TabControl::LAYOUT_Row);
  for (const char* szText : {"C", "D"}) Tabs.AddTab(szText);
  const D3DXVECTOR3 Expected[] = {{0.0f, 0.0f, -10.0f}, {0.0f, -50.0f, -10.0f}, {200.0f, 0.0f, -10.0f}, {300.0f, 0.0f, -10.0f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Tabs.GetTab(i)->GetPosition(), Expected[i]) << i;
    EXPECT_EQ(Tabs.GetTab(i)->GetParent(), &Tabs);
  }
  EXPECT_EQ(TextOf(Tabs.GetTab(3)->GetText()), "D");
  // Initiate again drops the tabs.
  ASSERT_EQ(Tabs.Initiate(Environment(), "ui\\stateTagIcon.ant", 50.0f), S_OK);
  EXPECT_EQ(Tabs.GetTabCount(), 0);
}

// The selected tab is disabled and shows animation page 2, and every other tab is enabled on page
// 0. GetCurSel returns the asked index as is, even -1 or 3 (past the three tabs), and then no tab
// is selected.
TEST_F(TabControlTest, TheSelectedTabIsDisabledOnItsThirdPage) {
  XC_TabControl Tabs;
  Tabs.Initiate(Environment(), "ui\\stateTagIcon.ant", 50.0f);
  for (const char* szText : {"A", "B", "C"}) Tabs.AddTab(szText);
  struct Case {
    int nSelect;
    int nSelected;
  };
  for (const Case& Each : {Case{1, 1}, Case{-1, -1}, Case{3, -1}, Case{0, 0}}) {
    ASSERT_EQ(Tabs.SetCurSel(Each.nSelect), S_OK);
    EXPECT_EQ(Tabs.GetCurSel(), Each.nSelect);
    for (int i = 0; i < 3; ++i) {
      const bool bSelected = i == Each.nSelected;
      EXPECT_EQ(Tabs.GetTab(i)->IsEnable(), !bSelected) << Each.nSelect << " tab " << i;
      EXPECT_EQ(Tabs.GetTab(i)->GetButtonAnimation()->GetCurrentPage(), bSelected ? 2u : 0u) << Each.nSelect << " tab " << i;
    }
  }
}

// Tabs laid on one another (an unknown layout leaves them at the origin): the first clicked wins
// and the tabs after it are not asked in that frame, so their look lags one frame.
TEST_F(TabControlTest, AClickSelectsTheFirstTabHitAndTheTabsAfterItWait) {
  XC_TabControl Tabs;
  Tabs.Initiate(Environment(), "ui\\stateTagIcon.ant", 50.0f);
  // Layout 2 is neither column nor row, so all three tabs overlap at the origin and one point hits
  // every tab.
  Tabs.SetLayout(2);
  for (const char* szText : {"A", "B", "C"}) Tabs.AddTab(szText);
  Tabs.SetPosition(-100.0f, 100.0f, 0.0f);
  // Selecting tab C disables it, so only A and B can answer the click.
  Tabs.SetCurSel(2);
  Tabs.Visible();
  std::vector<int> Answers;
  // Each entry is Update's result for one frame. Only the release frame returns 1, so the expected
  // trace is {0, 0, 0, 1}.
  const auto TabFrame = [&] { Frame([&] { Answers.push_back(Tabs.Update(0.02f)); }); };
  Glide(CentreOf(Tabs.GetTab(0)));
  TabFrame();
  TabFrame();
  LeftButton(true);
  TabFrame();
  // B's look is read in the press frame. After the release it must be the same, because the loop
  // stopped at A.
  const int nLookOfB = Tabs.GetTab(1)->GetState();
  LeftButton(false);
  TabFrame();
  EXPECT_EQ(Answers, (std::vector<int>{0, 0, 0, 1}));
  EXPECT_EQ(Tabs.GetCurSel(), 0);
  EXPECT_EQ(Tabs.GetTab(1)->GetState(), nLookOfB);
}

}  // namespace
