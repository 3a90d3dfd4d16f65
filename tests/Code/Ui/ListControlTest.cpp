// The paged list over a test screen: rows, arrows, wheel and the value handed back for a row.
#include <gtest/gtest.h>

#include <memory>

#include "Code/Ui/XC_ListControl.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "tests/Code/Ui/WidgetFixture.h"

using namespace WidgetTest;

namespace {

// The control's origin on the screen (centre-origin, y up); rows are "UI\iconYES.ant", 20 x 20
// with its top-left at the row's origin, and the arrows 24 x 24 likewise.  The cursor moves by
// relative motion from the window's middle, so no move in a test spans more than half the window.
constexpr float kListLeft = -300.0f, kListTop = 250.0f;
// Rows per page. As the item counts below show, the last page index is (items − 1) / 4: 5 items
// give page 1 and 9 give page 2.
constexpr UINT kRows = 4;

// Installs a texture manager loaded from the "Texture" pack in place of the global one. Builds a
// list of kRows rows, places it at kListLeft, kListTop and pushes the test screen's module so
// frames run.
class ListControlTest : public WidgetScreenTest {
protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    // Kept so TearDown can put the global back after this fixture's manager is finished.
    m_pOldTextures = g_pTextureManager;
    ASSERT_EQ(m_Textures.Init(m_Packs.OpenPackFile("Texture")), S_OK);
    g_pTextureManager = &m_Textures;
    m_pList = std::make_unique<XC_ListControl>();
    // The row count and the row icon animation are fixed here; every row and arrow position in the
    // helpers below depends on them.
    ASSERT_EQ(m_pList->Initiate(m_pScreen->GetEnvironmentOfRender(), kRows, "UI\\iconYES.ant"), S_OK);
    m_pList->SetPosition(kListLeft, kListTop, 0.0f);
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  }
  void TearDown() override {
    // The list is destroyed first, while this fixture's texture manager is still installed and
    // initialised; the global is restored before that manager is finished.
    m_pList.reset();
    g_pTextureManager = m_pOldTextures;
    m_Textures.Fini();
    WidgetScreenTest::TearDown();
  }

  // Each item's data is an address in m_anData, cycling with i % 8, so items eight apart hand back
  // the same address.
  void AddItems(int nCount, BOOL bClickable = TRUE) {
    for (int i = 0; i < nCount; ++i) m_pList->AddItem("Row", "none.bmp", &m_anData[i % 8], bClickable);
  }
  // One frame of the list's update; its answer.
  int ListFrame() {
    // Stays -1 only if the frame never runs the update.
    int nResult = -1;
    Frame([&] { nResult = m_pList->UpdateMouse(0.02f); });
    return nResult;
  }
  // The answers of a click (move, press, release) on a point relative to the control.
  std::vector<int> ClickAt(float fX, float fY) {
    // Three frames in order: the move alone, the press and the release, each giving the list's
    // answer for that frame.
    MoveToPoint(kListLeft + fX, kListTop + fY);
    std::vector<int> Answers{ListFrame()};
    LeftButton(true);
    Answers.push_back(ListFrame());
    LeftButton(false);
    Answers.push_back(ListFrame());
    return Answers;
  }
  // Aims 32 right of the left edge and 45 down for row 0, then 30 further down per row; row 2 is
  // at -105.
  std::vector<int> ClickRow(UINT nRow) { return ClickAt(32.0f, -45.0f - 30.0f * static_cast<float>(nRow)); }
  // Both arrows sit 337 to the right and lower with more rows: with 4 rows, up is at -52 and down
  // at -139.
  void ClickUp() { ClickAt(337.0f, -10.0f * kRows - 12.0f); }
  void ClickDown() { ClickAt(337.0f, -10.0f * kRows - 99.0f); }
  // The wheel notches are read in the one list frame that follows.
  void Turn(int nNotches) {
    WindowTestSupport::Wheel(nNotches);
    ListFrame();
  }
  // Compares the row's icon texture with none.bmp. Gives false when the row has no texture, and
  // releases both references it took.
  bool ShowsNone(UINT nRow) {
    XC_Texture* pShown = nullptr;
    if (m_pList->GetRowButton(nRow)->GetIconObj()->GetTextureObj(&pShown) < 0) return false;
    XC_Texture* pNone = m_Textures.GetTexture("none.bmp");
    const bool bSame = pShown == pNone;
    pShown->Release();
    pNone->Release();
    return bSame;
  }
  // True only when both arrows, the scroll bar and the page display are all shown.
  bool ScrollShown() {
    return m_pList->GetUpButton()->IsVisible() && m_pList->GetDownButton()->IsVisible() &&
           m_pList->GetScrollBarObj()->IsShow() && m_pList->GetPageObj()->IsShow();
  }

  XC_TextureManager m_Textures;
  std::unique_ptr<XC_ListControl> m_pList;
  // Only the addresses matter; tests compare them with GetFocusData.
  int m_anData[8] = {};

private:
  XC_TextureManager* m_pOldTextures = nullptr;
};

}  // namespace

// With no items, every row shows none.bmp and is disabled, and a click on row 0 answers 0 on all
// three frames.
TEST_F(ListControlTest, AnEmptyListShowsNoneInDisabledRowsAndNoScrolling) {
  m_pList->Visible();
  for (UINT r = 0; r < kRows; ++r) {
    EXPECT_TRUE(ShowsNone(r)) << r;
    EXPECT_FALSE(m_pList->GetRowButton(r)->IsEnable()) << r;
  }
  EXPECT_FALSE(m_pList->GetUpButton()->IsVisible());
  EXPECT_FALSE(m_pList->GetDownButton()->IsVisible());
  EXPECT_FALSE(m_pList->GetScrollBarObj()->IsShow());
  EXPECT_FALSE(m_pList->GetPageObj()->IsShow());
  EXPECT_EQ(ClickRow(0), (std::vector<int>{0, 0, 0}));
}

TEST_F(ListControlTest, PagesFollowTheItemCountAndRowsPastTheEndAreDisabled) {
  // Each case clears the list first, so the last case leaves nine items for the checks after the
  // loop.
  const struct {
    int nItems;
    int nLastPage;
  } Cases[] = {{1, 0}, {4, 0}, {5, 1}, {8, 1}, {9, 2}};
  for (const auto& Case : Cases) {
    m_pList->ClearItem();
    AddItems(Case.nItems);
    m_pList->Visible();
    EXPECT_EQ(m_pList->GetLastPage(), Case.nLastPage) << Case.nItems;
    EXPECT_EQ(ScrollShown(), Case.nLastPage > 0) << Case.nItems;
  }
  // Nine items: the last page holds one, its other rows are empty and answer nothing.
  m_pList->SetPage(2);
  // On page 2 of nine items only row 0 holds an item (the ninth).
  EXPECT_TRUE(m_pList->GetRowButton(0)->IsEnable());
  for (UINT r = 1; r < kRows; ++r) EXPECT_FALSE(m_pList->GetRowButton(r)->IsEnable()) << r;
  // A click on an empty row answers 0 on every frame.
  EXPECT_EQ(ClickRow(2), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(m_pList->GetPageObj()->GetWordCount(), 1u);
}

// Two clickable rows and a third, unclickable one whose data is &m_anData[7].
TEST_F(ListControlTest, AClickedRowHandsBackItsValueAndAnUnclickableOneOnlyLightsUp) {
  AddItems(2);
  m_pList->AddItem("Locked", "none.bmp", &m_anData[7], FALSE);
  m_pList->Visible();
  EXPECT_EQ(m_pList->GetFocusData(), nullptr);
  EXPECT_NE(m_Log.Text().find("XC_ListControl"), std::string::npos) << m_Log.Text();
  // A clickable row answers pointed on the move and the press and clicked on the release; the
  // focus moves to it with its data.
  EXPECT_EQ(ClickRow(1), (std::vector<int>{XD_ListRowPointed, XD_ListRowPointed, XD_ButtonClicked}));
  EXPECT_EQ(m_pList->GetFocusIndex(), 1);
  EXPECT_EQ(m_pList->GetFocusData(), &m_anData[1]);
  // The unclickable row never answers clicked, yet the focus and its data still move to it.
  EXPECT_EQ(ClickRow(2), (std::vector<int>{XD_ListRowPointed, XD_ListRowPointed, XD_ListRowPointed}));
  EXPECT_EQ(m_pList->GetFocusData(), &m_anData[7]);
  // Off every row: the focus stays.
  MoveToPoint(kListLeft + 200.0f, kListTop - 200.0f);
  // Away from every row the answer is 0 and the focus index stays at 2.
  EXPECT_EQ(ListFrame(), 0);
  EXPECT_EQ(m_pList->GetFocusIndex(), 2);
}

// Nine items give pages 0 to 2. A notch of +1 steps back a page and -1 steps forward, both
// wrapping: 0 → 2 → 0 → 1.
TEST_F(ListControlTest, WheelAndArrowsTurnThePagesAroundBothEnds) {
  AddItems(9);
  m_pList->Visible();
  // The pointer is moved off the rows and arrows before turning.
  MoveToPoint(kListLeft + 200.0f, kListTop - 200.0f);
  Turn(1);
  EXPECT_EQ(m_pList->GetPage(), 2);
  Turn(-1);
  EXPECT_EQ(m_pList->GetPage(), 0);
  Turn(-1);
  EXPECT_EQ(m_pList->GetPage(), 1);
  // Up steps back and wraps from page 0 to page 2; down wraps from page 2 to page 0.
  ClickUp();
  EXPECT_EQ(m_pList->GetPage(), 0);
  ClickUp();
  EXPECT_EQ(m_pList->GetPage(), 2);
  ClickDown();
  EXPECT_EQ(m_pList->GetPage(), 0);
}

// Sixteen items give pages 0 to 3.
TEST_F(ListControlTest, ClearingOnALaterPageGoesBackToTheFirstAndBadPagesAreIgnored) {
  AddItems(16);
  m_pList->Visible();
  EXPECT_EQ(m_pList->SetPage(3), S_OK);
  EXPECT_EQ(m_pList->GetPage(), 3);
  // A page past the last is ignored.
  m_pList->SetPage(4);
  EXPECT_EQ(m_pList->GetPage(), 3);
  // A negative page is ignored and logs its failed check "nPage >= 0".
  m_pList->SetPage(-1);
  EXPECT_NE(m_Log.Text().find("nPage >= 0"), std::string::npos) << m_Log.Text();
  EXPECT_EQ(m_pList->GetPage(), 3);
  // Clearing resets both the current page and the last page to 0.
  m_pList->ClearItem();
  EXPECT_EQ(m_pList->GetPage(), 0);
  EXPECT_EQ(m_pList->GetLastPage(), 0);
}

// A list of its own on the stack, destroyed at the end of the test.
TEST_F(ListControlTest, ARowCountOfZeroMakesOneRowAndAHiddenListShowsNothing) {
  XC_ListControl One;
  ASSERT_EQ(One.Initiate(m_pScreen->GetEnvironmentOfRender(), 0, "UI\\iconYES.ant"), S_OK);
  // A row count of 0 becomes 1, so two items make pages 0 and 1.
  EXPECT_EQ(One.GetRowCount(), 1u);
  One.AddItem("A", "none.bmp", nullptr, TRUE);
  One.AddItem("B", "none.bmp", nullptr, TRUE);
  EXPECT_FALSE(One.GetRowButton(0)->IsVisible());
  // Rows stay hidden until Visible; then the arrows show because there is a second page.
  One.Visible();
  EXPECT_EQ(One.GetLastPage(), 1);
  EXPECT_TRUE(One.GetUpButton()->IsVisible());
  // Hidden hides the arrows, the rows and the scroll bar alike.
  One.Hidden();
  EXPECT_FALSE(One.GetUpButton()->IsVisible());
  EXPECT_FALSE(One.GetRowButton(0)->IsVisible());
  EXPECT_FALSE(One.GetScrollBarObj()->IsShow());
}
