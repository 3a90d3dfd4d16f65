// The item page of the party status screen on the sample party's warehouses: the eight kinds,
// rows that explain but never click, and the right click.
#include <gtest/gtest.h>

#include <string>

#include "Code/Data/XC_DataThingManager.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "tests/Code/Ui/PersonState/PersonStateFixture.h"

using namespace WidgetTest;

namespace {

// Gives red crystal 1 a name and an explanation, opens member 1's screen on page 2 (the item page)
// and runs one frame.
class ItemPageTest : public PersonStateTest {
protected:
  void SetUp() override {
    PersonStateTest::SetUp();
    g_pDataThingManager->GetCrystalRedUseID(1)->strName = "Ruby";
    g_pDataThingManager->GetCrystalRedUseID(1)->strExplain = "Warm";
    Open(1, PSM_Town);
    m_pScreen->SetCurPage(2);
    StackFrame();
  }
  XC_UIPageItem* Page() { return m_pScreen->GetPageItem(); }
  XC_IconButton* Kind(int nIndex) { return Page()->GetSelItemKind()->GetButton(nIndex); }
  XC_ListControl* List() { return Page()->GetViewItem()->GetListControl(); }
  // A kind counts as selected when its animation is on frame page 2 and its button is disabled.
  static bool Selected(XC_IconButton* pButton) {
    return pButton->GetButtonAnimation()->GetCurrentPage() == 2 && !pButton->IsEnable();
  }
};

// Blank space explains with T105 and the eighth kind with T114.
TEST_F(ItemPageTest, EachKindShowsItsWarehouseAndStaysSelected) {
  Glide({300.0f, -250.0f});
  StackFrame();
  EXPECT_EQ(Explain(), "T105");
  Glide(CentreOf(Kind(7)));
  StackFrame();
  EXPECT_EQ(Explain(), "T114");
  // The warehouse kind each button, in order, must select.
  const int32_t kKinds[XC_SelItemKind::KindCount] = {TK_Item,         TK_CrystalRed,  TK_CrystalBlue, TK_EmblemRed,
                                                     TK_EmblemGreen, TK_EmblemBlue, TK_Bait,        TK_KeyItem};
  for (int i = 0; i < XC_SelItemKind::KindCount; ++i) {
    ClickButton(Kind(i));
    EXPECT_TRUE(Page()->IsShowList());
    EXPECT_EQ(Page()->GetSelItemKind()->GetSelectedKind(), kKinds[i]);
    EXPECT_EQ(Page()->GetViewItem()->GetWarehouse(), g_pDataWarehouseManager->GetWarehouse(kKinds[i])) << i;
    // Only the kind just clicked looks selected.
    for (int j = 0; j < XC_SelItemKind::KindCount; ++j) EXPECT_EQ(Selected(Kind(j)), i == j) << i << " " << j;
  }
  // Shown again: no kind, no list, the last kind remembered.
  m_pScreen->SetCurPage(0);
  m_pScreen->SetCurPage(2);
  EXPECT_FALSE(Page()->IsShowList());
  EXPECT_FALSE(Selected(Kind(7)));
  EXPECT_EQ(Page()->GetSelItemKind()->GetSelectedKind(), TK_KeyItem);
}

// The red crystal warehouse's count of item 1 is read before and after a click on a row.
TEST_F(ItemPageTest, RowsExplainThemselvesButNeverClick) {
  auto* pRed = static_cast<XC_DataWarehouseThing*>(g_pDataWarehouseManager->GetWarehouse(TK_CrystalRed));
  const int32_t nCount = pRed->GetThingCount(1);
  ClickButton(Kind(1));
  ASSERT_GT(List()->GetItemCount(), 0);
  Glide(RowOf(List(), 0));
  StackFrame();
  EXPECT_NE(Explain().find("Warm"), std::string::npos) << Explain();
  // A click on a row leaves the count and the shown list unchanged.
  PressAndRelease();
  EXPECT_EQ(pRed->GetThingCount(1), nCount);
  EXPECT_TRUE(Page()->IsShowList());
  // Blank space over the shown list explains with T115.
  Glide({300.0f, -250.0f});
  StackFrame();
  EXPECT_EQ(Explain(), "T115");
}

// A kind press is followed by one frame holding both its release and a right press. The list opens
// and the screen stays on top; only a later right click brings the dialog.
TEST_F(ItemPageTest, ARightClickAsksToCloseExceptInTheFrameOfAKindClick) {
  Glide(CentreOf(Kind(2)));
  StackFrame();
  LeftButton(true);
  StackFrame();
  LeftButton(false);
  RightButton(true);
  StackFrame();
  RightButton(false);
  StackFrame();
  EXPECT_TRUE(Page()->IsShowList());
  EXPECT_EQ(Stack().back(), m_pScreen.get());
  RightClick();
  EXPECT_EQ(Stack().back(), m_pDialog.get());
}

// The item list's heading stands above the kind buttons and above the list of the kind chosen.
TEST_F(ItemPageTest, EachHeadingStandsAboveWhatItNames) {
  // A kind must be chosen so the list has a first row to measure.
  ClickButton(Kind(0));
  ASSERT_GT(List()->GetItemCount(), 0);
  EXPECT_TRUE(StandsAbove(PictureBox(Page()->GetSelItemKind()->GetLogo()), PictureBox(Kind(0)->GetButtonAnimation())));
  EXPECT_TRUE(StandsAbove(PictureBox(Page()->GetViewItem()->GetLogo()),
                          PictureBox(List()->GetRowButton(0)->GetButtonAnimation())));
}

}  // namespace
