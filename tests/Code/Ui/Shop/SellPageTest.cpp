// The sell page on the sample's party: things sold by count at half their cost, emblems one by one
// after a question, the row texts and their columns, and a right click asking to leave.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>

#include "Code/Data/XC_DataContainerEmblem.h"
#include "tests/Code/Ui/DrawnTexts.h"
#include "tests/Code/Ui/Shop/ShopFixture.h"

using namespace ShopTest;

namespace {

constexpr int kItemKind = 0;
constexpr int kRedEmblemKind = 3;
constexpr int kGreenEmblemKind = 4;

class SellPageTest : public ShopScreenTest {
protected:
  void ClickSellRow(UINT nRow) {
    Click(RowOf(SellList(), nRow));
    StackFrame();
  }
  static XC_DataWarehouseEmblem* GreenEmblems() { return g_pDataWarehouseManager->GetEmblemGreenWarehouse(); }
  // Where the word that begins at byte nByte of a row's text is drawn, screen x; NaN past its end.
  float ColumnX(UINT nRow, size_t nByte) {
    XC_RenderString* pText = SellList()->GetRowButton(nRow)->GetTextObj();
    XC_RenderNode::UpdateDirtyNodes();
    size_t nAt = 0;
    for (DWORD i = 0; i < pText->GetWordCount() && nAt <= nByte; ++i) {
      const XC_RenderString::XC_RenderWord* pWord = pText->GetRenderWord(i);
      if (nAt == nByte) return OnScreen(pText, pWord->m_vPosition).x;
      nAt += pWord->m_pWord->GetName() ? std::strlen(pWord->m_pWord->GetName()) : 0;
    }
    return std::nanf("");
  }
};

TEST_F(SellPageTest, ThingsSellByCountAtHalfTheirCostAndAnEmptiedRowGoes) {
  struct Case {
    int32_t nCost, nHeld, nSold, nGain;
  };
  const Case Cases[] = {{7, 5, 5, 15}, {1, 3, 3, 0}, {31, 4, 1, 15}};
  for (const Case& Each : Cases) {
    Items()->DelThing(4, 99);
    Items()->AddThing(4, Each.nHeld);
    Item(4)->nCost = Each.nCost;
    Gold() = 100;
    Open(1);
    ClickKind(kItemKind);
    ASSERT_TRUE(m_pFrame->Sell.IsListShown());
    const int nRows = SellList()->GetItemCount();
    UINT nRow = 0;
    while (static_cast<int>(nRow) < nRows && RowText(SellList(), nRow).substr(0, 6) != "烤魚串") ++nRow;
    ASSERT_LT(static_cast<int>(nRow), nRows);
    ClickSellRow(nRow);
    ASSERT_TRUE(CountOpen());
    EXPECT_EQ(m_pCount->GetMaxCount(), static_cast<DWORD>(Each.nHeld));
    AnswerCount(Each.nSold == Each.nHeld ? Each.nHeld : 1);
    StackFrame();
    EXPECT_EQ(Gold(), 100 + Each.nGain) << Each.nCost;
    EXPECT_EQ(Items()->GetThingCount(4), Each.nHeld - Each.nSold);
    EXPECT_EQ(SellList()->GetItemCount(), Each.nSold == Each.nHeld ? nRows - 1 : nRows);
    Leave();
  }
}

TEST_F(SellPageTest, EmblemRowsShowTheirLevelAndSellOneByOneAfterTheQuestion) {
  // The sample's green warehouse: two emblems of ID 2, at levels 2 and 1, named here.
  g_pDataThingManager->GetEmblemGreenUseID(2)->strName = "ABCDEFGHIJKLMN";
  Gold() = 0;
  Open(1);
  ClickKind(kGreenEmblemKind);
  ASSERT_EQ(SellList()->GetItemCount(), 2);
  EXPECT_TRUE(m_pFrame->Sell.GetSellItem()->IsEmblemMode());
  EXPECT_EQ(RowText(SellList(), 0), "ABCDEFGHIJKLMNLV 2  1          450");
  EXPECT_EQ(RowText(SellList(), 1), "ABCDEFGHIJKLMNLV 1  1          450");
  ClickSellRow(1);
  ASSERT_TRUE(YesNoOpen());
  EXPECT_EQ(WidgetTest::TextOf(m_pDialog->GetMessageObj()), "販賣 ABCDEFGHIJKLMN ?");
  AnswerNo();
  StackFrame();
  EXPECT_EQ(GreenEmblems()->GetThingCount(2), 2) << "no sells nothing";
  EXPECT_EQ(m_pFrame->Sell.GetSellItem()->GetState(), XC_SellItem::SS_BrowseEmblems);
  ClickSellRow(1);
  AnswerYes();
  StackFrame();
  EXPECT_EQ(Gold(), 450);
  // The warehouse also holds the chooser's empty container (ID -1), which the list leaves out.
  ASSERT_EQ(GreenEmblems()->GetThingCount(2), 1);
  for (int32_t i = 0; i < GreenEmblems()->GetContainerCount(); ++i) {
    if (GreenEmblems()->GetContainerEmblem(i)->nID == 2) {
      EXPECT_EQ(GreenEmblems()->GetContainerEmblem(i)->nLv, 2) << "exactly the level-1 emblem went";
    }
  }
  EXPECT_EQ(SellList()->GetItemCount(), 1);
}

// A row is the name, an emblem's "LV%2d" right after it, filled or cut to 18 bytes, then the count
// and the price; the question names the thing, whatever its name holds.
TEST_F(SellPageTest, RowsFitTheNameAndLevelToEighteenBytesAndTheQuestionNamesTheThing) {
  struct Case {
    int nKind;
    const char* szName;
    const char* szRow;
  };
  // Green emblem 2 (cost 900) at level 2; item 4 (cost 45) held twice.
  const Case kCases[] = {
      {kGreenEmblemKind, "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOPLV  1          450"},
      {kGreenEmblemKind, "刻紋", "刻紋LV 2            1          450"},
      {kItemKind, "ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOPQR  2           22"},
      {kItemKind, "ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQR  2           22"},
      {kItemKind, "%s%n%d", "%s%n%d              2           22"},
  };
  for (const Case& Each : kCases) {
    g_pDataThingManager->GetEmblemGreenUseID(2)->strName = Each.szName;
    Item(4)->strName = Each.szName;
    Items()->DelThing(4, 99);
    Items()->AddThing(4, 2);
    Open(1);
    ClickKind(Each.nKind);
    const int nRows = SellList()->GetItemCount();
    UINT nRow = 0;
    while (static_cast<int>(nRow) < nRows && RowText(SellList(), nRow) != Each.szRow) ++nRow;
    ASSERT_LT(static_cast<int>(nRow), nRows) << Each.szName << ": no row reads " << Each.szRow;
    ClickSellRow(nRow);
    XC_RenderString* pQuestion = Each.nKind == kItemKind ? m_pCount->GetMessageObj() : m_pDialog->GetMessageObj();
    EXPECT_EQ(TextOf(pQuestion), std::string("販賣 ") + Each.szName + " ?");
    Leave();
  }
}

TEST_F(SellPageTest, AnotherKindSwitchesTheListAndARightClickAsksToLeave) {
  Open(1);
  ClickKind(kItemKind);
  const int nItems = SellList()->GetItemCount();
  EXPECT_GT(nItems, 0);
  EXPECT_FALSE(m_pFrame->Sell.GetSelSellKind()->GetKindButton(kItemKind)->IsEnable()) << "the chosen kind looks pressed";
  ClickKind(kGreenEmblemKind);
  EXPECT_EQ(m_pFrame->Sell.GetSelSellKind()->GetCurKind(), TK_EmblemGreen);
  EXPECT_EQ(SellList()->GetItemCount(), 2);
  EXPECT_TRUE(m_pFrame->GetPersonData() != nullptr);
  RightClick();
  EXPECT_TRUE(YesNoOpen()) << "the right click asks to leave with the list open";
}

// Each row's description, shown under the pointer, stays inside the box it is drawn in, clear of
// every other text.
TEST_F(SellPageTest, EachRowsDescriptionFitsItsBox) {
  Open(1);
  for (const int nKind : {kItemKind, kGreenEmblemKind}) {
    ClickKind(nKind);
    for (int nRow = 0; nRow < SellList()->GetItemCount(); ++nRow) {
      Glide(RowOf(SellList(), static_cast<UINT>(nRow)));
      StackFrame();
      for (const std::string& strFault :
           WidgetTest::TextFaults(WidgetTest::DrawnTexts(WidgetTest::DrawnPainters(&m_Modules, nullptr)))) {
        ADD_FAILURE() << TestSupport::Utf8Of(RowText(SellList(), static_cast<UINT>(nRow))) << ": " << strFault;
      }
    }
  }
}

// The price-list heading stands above the buy and sale lists, and the kind list's heading above
// the kind buttons.
TEST_F(SellPageTest, EachHeadingStandsAboveWhatItNames) {
  m_Shop.Items = {{1, 3}};
  Open(0);
  const Box BuyHeading = PictureBox(m_pFrame->BuyItem.GetLogo());
  const Box BuyRow = PictureBox(BuyList()->GetRowButton(0)->GetButtonAnimation());
  m_pFrame->ChangePage(1);
  StackFrame();
  ClickKind(kItemKind);
  XC_SelSellKind* pKinds = m_pFrame->Sell.GetSelSellKind();
  const struct {
    const char* szName;
    Box Heading, First;
  } kHeadings[] = {
      {"buy list", BuyHeading, BuyRow},
      {"sale list", PictureBox(m_pFrame->Sell.GetSellItem()->GetLogo()),
       PictureBox(SellList()->GetRowButton(0)->GetButtonAnimation())},
      {"kinds", PictureBox(pKinds->GetLogo()), PictureBox(pKinds->GetKindButton(0)->GetButtonAnimation())},
  };
  for (const auto& Each : kHeadings) EXPECT_TRUE(StandsAbove(Each.Heading, Each.First)) << Each.szName;
}

// One heading names the columns of the buy list and of every sale list, the emblems' too, whose
// labels end in their level.
TEST_F(SellPageTest, TheHeadingsWordsStandOverTheirColumns) {
  m_Shop.Items = {{1, 3}, {2, 12}};
  Gold() = 5000;
  Open(0);
  for (const std::string& strFault : ColumnFaults(m_pFrame->BuyItem.GetLogo(), BuyList())) ADD_FAILURE() << "buy list: " << strFault;
  m_pFrame->ChangePage(1);
  StackFrame();
  for (const int nKind : {kItemKind, kGreenEmblemKind}) {
    ClickKind(nKind);
    for (const std::string& strFault : ColumnFaults(m_pFrame->Sell.GetSellItem()->GetLogo(), SellList()))
      ADD_FAILURE() << "sale list of kind " << nKind << ": " << strFault;
  }
}

}  // namespace
