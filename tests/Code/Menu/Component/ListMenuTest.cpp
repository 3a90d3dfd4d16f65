// The battle's paged pick list over a test screen: rows, counter, arrows, wheel and the focus under
// the cursor.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/Menu/Component/XC_ListMenu.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Resource/XC_Texture.h"
#include "tests/Code/Ui/WidgetFixture.h"

using namespace WidgetTest;

namespace {

// The battle menus hang under a node at the screen's top-left corner; the menu stands at (500,
// -200) under it, so its origin is the centre-origin point (100, 100).
constexpr float kMenuX = 100.0f, kMenuY = 100.0f;

// Each test gets a fresh menu hung under a corner node at (-400, 300), so menu coordinates read
// from the screen's top-left. The screen module is pushed only after the menu is attached.
class ListMenuTest : public WidgetScreenTest {
protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    m_Corner.SetPosition(-400.0f, 300.0f, 0.0f);
    m_pMenu = std::make_unique<XC_ListMenu>();
    ASSERT_EQ(m_pMenu->Init(m_pScreen->GetEnvironmentOfRender()), S_OK);
    m_Corner.AddChild(m_pMenu.get());
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  }
  void TearDown() override {
    // The menu is freed before the base fixture's teardown runs.
    m_pMenu.reset();
    WidgetScreenTest::TearDown();
  }

  // Item i gets the text "Item i" and dwData1 = i, so a row's text names the item's index. For
  // example, Show(10) puts items 0-7 on page 0 and items 8-9 in rows 0-1 of page 1.
  void Show(int nItems) {
    for (int i = 0; i < nItems; ++i) {
      XS_ListItem sItem;
      sItem.strText = "Item " + std::to_string(i);
      sItem.strIcon = "icon\\skill\\0001.bmp";
      sItem.dwData1 = static_cast<DWORD>(i);
      // An ASSERT inside a void helper returns only from the helper, not from the test.
      ASSERT_EQ(m_pMenu->AddItem(sItem), S_OK);
    }
    m_pMenu->SetShow(TRUE);
  }
  void MenuFrame() {
    // One screen frame in which UpdateMenu must succeed; every cursor, button and wheel change
    // below takes effect through such a frame.
    Frame([&] { EXPECT_EQ(m_pMenu->UpdateMenu(), S_OK); });
  }
  // The cursor onto a point relative to the menu's origin, and one frame.
  void PointAt(float fX, float fY) {
    MoveToPoint(kMenuX + fX, kMenuY + fY);
    MenuFrame();
  }
  // Rows are 20 units tall, stepping down from the origin, and aiming 10 below a row's top hits
  // its middle. For example, row 2 is (60, -50), which is screen point (160, 50).
  void PointAtRow(int nRow) { PointAt(60.0f, -20.0f * static_cast<float>(nRow) - 10.0f); }
  // A left click on an arrow: press and release both over it.
  void Click(XC_RenderAnimation* pArrow) {
    ClickFromTo(pArrow, pArrow);
  }
  // The press and the release each get their own frame, so the menu sees them as separate events.
  void ClickFromTo(XC_RenderAnimation* pPressOn, XC_RenderAnimation* pReleaseOn) {
    PointAtArrow(pPressOn);
    LeftButton(true);
    MenuFrame();
    PointAtArrow(pReleaseOn);
    LeftButton(false);
    MenuFrame();
  }
  // Arrow pictures are 24 x 24 with their top-left corner at the arrow's place.
  void PointAtArrow(XC_RenderAnimation* pArrow) {
    const D3DXVECTOR3 vPlace = *pArrow->GetWorldPositionPtr();
    // The arrow's place is its top-left corner, so 12 right and 12 down (y negative) hits its
    // middle. The menu origin is taken off because PointAt adds it back.
    PointAt(vPlace.x - kMenuX + 12.0f, vPlace.y - kMenuY - 12.0f);
  }
  static std::string TextureName(XC_RenderPic* pPic) {
    XC_Texture* pTexture = nullptr;
    // A failed lookup gives an empty name; a found texture is released once its name is copied.
    if (pPic->GetTextureObj(&pTexture) < 0) return "";
    std::string strName = pTexture->GetName();
    pTexture->Release();
    return strName;
  }

  XC_RenderNode m_Corner;
  std::unique_ptr<XC_ListMenu> m_pMenu;
};

}  // namespace

TEST_F(ListMenuTest, EmptyMenuShowsEightEmptyRowsAndNeverAFocus) {
  Show(0);
  for (int r = 0; r < XC_ListMenu::XD_RowCount; ++r) {
    EXPECT_EQ(m_pMenu->GetRowTextObj(r)->GetWordCount(), 0u) << r;
    EXPECT_STRCASEEQ(TextureName(m_pMenu->GetRowIconObj(r)).c_str(), "None.bmp") << r;
  }
  EXPECT_EQ(TextOf(m_pMenu->GetPageObj()), " 1 / 0") << "the counter of no pages, from page 1";
  EXPECT_FALSE(m_pMenu->GetArrowUpObj()->IsShow());
  EXPECT_FALSE(m_pMenu->GetArrowDownObj()->IsShow());
  // Rows 0-2 lie inside the hit column, so -1 here means an empty menu refuses focus rather than
  // the cursor missing.
  for (int r = 0; r < 3; ++r) {
    PointAtRow(r);
    EXPECT_EQ(m_pMenu->GetFocusItem(), -1);
    EXPECT_FALSE(m_pMenu->GetCursorObj()->IsShow());
  }
}

TEST_F(ListMenuTest, PagesHoldEightRowsAndTheArrowsWrapAtBothEnds) {
  struct Case {
    int nItems;
    int nPages;
    bool bArrows;
  };
  // Eight items make one page, nine make two and seventeen make three; arrows show only when there
  // are two pages or more. All cases share one menu, and hiding it at the end of each case empties
  // it for the next Show.
  for (const Case& c : {Case{8, 1, false}, Case{9, 2, true}, Case{17, 3, true}}) {
    SCOPED_TRACE(c.nItems);
    Show(c.nItems);
    MenuFrame();
    EXPECT_EQ(m_pMenu->GetPageCount(), c.nPages);
    EXPECT_EQ(m_pMenu->GetArrowUpObj()->IsShow() != FALSE, c.bArrows);
    EXPECT_EQ(TextOf(m_pMenu->GetPageObj()), " 1 / " + std::to_string(c.nPages));
    if (c.bArrows) {
      Click(m_pMenu->GetArrowUpObj());
      EXPECT_EQ(m_pMenu->GetPage(), c.nPages - 1) << "back from the first page";
      // The counter pads the current page to two characters, so page 3 of 3 reads " 3 / 3".
      EXPECT_EQ(TextOf(m_pMenu->GetPageObj()), Com_FormatString("%2d / %d", c.nPages, c.nPages));
      // The last page starts at item 8 × (pages − 1), for example Item 16 when there are 17 items.
      EXPECT_EQ(TextOf(m_pMenu->GetRowTextObj(0)), "Item " + std::to_string(8 * (c.nPages - 1)));
      // The rows past the last item are empty on the last page.
      EXPECT_EQ(m_pMenu->GetRowTextObj(7)->GetWordCount(), 0u);
      Click(m_pMenu->GetArrowDownObj());
      EXPECT_EQ(m_pMenu->GetPage(), 0) << "on from the last page";
      EXPECT_EQ(TextOf(m_pMenu->GetRowTextObj(0)), "Item 0");
    }
    m_pMenu->SetShow(FALSE);
    MenuFrame();
  }
}

// A page turns on release only when the release is over the arrow that took the press.
TEST_F(ListMenuTest, AReleaseOverAnArrowNotPressedOnItTurnsNothing) {
  Show(20);
  MenuFrame();
  ClickFromTo(m_pMenu->GetArrowUpObj(), m_pMenu->GetArrowDownObj());
  EXPECT_EQ(m_pMenu->GetPage(), 0);
  ClickFromTo(m_pMenu->GetArrowDownObj(), m_pMenu->GetArrowUpObj());
  EXPECT_EQ(m_pMenu->GetPage(), 0);
  // A press held on an arrow shows its held page.
  PointAtArrow(m_pMenu->GetArrowDownObj());
  LeftButton(true);
  MenuFrame();
  // While the button is held, the arrow shows its held picture page, but the menu page turns only
  // at the release.
  MenuFrame();
  EXPECT_EQ(m_pMenu->GetArrowDownObj()->GetCurrentPage(), 1u);
  LeftButton(false);
  MenuFrame();
  EXPECT_EQ(m_pMenu->GetPage(), 1);
}

TEST_F(ListMenuTest, TheFocusFollowsTheCursorOverTheHitColumnOnly) {
  Show(10);
  PointAtRow(2);
  EXPECT_EQ(m_pMenu->GetFocusItem(), 2);
  EXPECT_TRUE(m_pMenu->GetCursorObj()->IsShow());
  // The cursor picture is reparented onto the focused row's text object.
  EXPECT_EQ(m_pMenu->GetCursorObj()->GetParent(), m_pMenu->GetRowTextObj(2));
  struct Miss {
    const char* szWhere;
    float fX, fY;
  };
  // The misses sit just past each side of the hit area (x 199 and -2, y 2 and -161), while x 195
  // still hits.
  for (const Miss& m : {Miss{"right of the column", 199.0f, -30.0f}, Miss{"above the origin", 60.0f, 2.0f},
                        Miss{"below the eighth row", 60.0f, -161.0f}, Miss{"left of the origin", -2.0f, -30.0f}}) {
    // Each miss starts from a focus on row 1, so -1 proves that leaving the column clears an
    // existing focus.
    PointAtRow(1);
    ASSERT_EQ(m_pMenu->GetFocusItem(), 1);
    PointAt(m.fX, m.fY);
    EXPECT_EQ(m_pMenu->GetFocusItem(), -1) << m.szWhere;
    EXPECT_FALSE(m_pMenu->GetCursorObj()->IsShow()) << m.szWhere;
  }
  PointAt(195.0f, -150.0f);
  EXPECT_EQ(m_pMenu->GetFocusItem(), 7) << "the column's far edge, last row";
  // On the last page, a row without an item.
  Click(m_pMenu->GetArrowDownObj());
  PointAtRow(1);
  EXPECT_EQ(m_pMenu->GetFocusItem(), 9);
  EXPECT_EQ(m_pMenu->GetCursorObj()->GetParent(), m_pMenu->GetRowTextObj(1));
  PointAtRow(2);
  EXPECT_EQ(m_pMenu->GetFocusItem(), -1);
}

// Wheel -1 goes forward and +1 goes back, and both wrap: with 2 pages, -1 from page 1 gives page 0
// and +1 from page 0 gives page 1.
TEST_F(ListMenuTest, TheWheelTurnsThePageAndRefocusesAtOnce) {
  Show(12);
  PointAtRow(1);
  ASSERT_EQ(m_pMenu->GetFocusItem(), 1);
  WindowTestSupport::Wheel(-1);
  MenuFrame();
  EXPECT_EQ(m_pMenu->GetPage(), 1);
  EXPECT_EQ(m_pMenu->GetFocusItem(), 9) << "the cursor stands still over the new page's row";
  WindowTestSupport::Wheel(-1);
  MenuFrame();
  EXPECT_EQ(m_pMenu->GetPage(), 0);
  WindowTestSupport::Wheel(1);
  MenuFrame();
  EXPECT_EQ(m_pMenu->GetPage(), 1);
  // Row 6 of the second page would be item 14, which is past the 12 items.
  PointAtRow(6);
  EXPECT_EQ(m_pMenu->GetFocusItem(), -1);
}

// Hiding drops the items, so GetItem then fails both for a once-valid index and for -1.
TEST_F(ListMenuTest, HidingEmptiesTheMenu) {
  Show(3);
  XS_ListItem sItem;
  ASSERT_EQ(m_pMenu->GetItem(2, sItem), S_OK);
  EXPECT_EQ(sItem.dwData1, 2u);
  m_pMenu->SetShow(FALSE);
  // This marker shows that the failing calls leave the caller's item untouched.
  sItem.strText = "kept";
  EXPECT_EQ(m_pMenu->GetItem(2, sItem), E_FAIL);
  EXPECT_EQ(m_pMenu->GetItem(-1, sItem), E_FAIL);
  EXPECT_EQ(sItem.strText, "kept");
  EXPECT_FALSE(m_pMenu->GetCursorObj()->IsShow());
}

// An out-of-range SetFocusItem fails, clears the earlier focus on item 1 and writes the failed
// check to the log.
TEST_F(ListMenuTest, AFocusPastTheItemsIsRefusedAndReported) {
  Show(3);
  ASSERT_EQ(m_pMenu->SetFocusItem(1), S_OK);
  EXPECT_EQ(m_pMenu->SetFocusItem(3), E_FAIL);
  EXPECT_EQ(m_pMenu->GetFocusItem(), -1);
  EXPECT_FALSE(m_pMenu->GetCursorObj()->IsShow());
  EXPECT_NE(m_Log.Text().find("iItemIndex < (INT)m_vecListItem.size()"), std::string::npos);
}

TEST_F(ListMenuTest, InitTwiceRebuildsTheMenu) {
  ASSERT_EQ(m_pMenu->Init(m_pScreen->GetEnvironmentOfRender()), S_OK);
  Show(9);
  PointAtRow(0);
  EXPECT_EQ(m_pMenu->GetFocusItem(), 0);
  // A second Init rebuilds rather than adds: the count is 4 + 1 + 2 per row, which is 21 for eight
  // rows.
  EXPECT_EQ(m_pMenu->GetRenderingObjectCount(), 4u + 1u + 2u * XC_ListMenu::XD_RowCount);
}
