// The item buy page on the sample's items: the priced rows, the count offered, the purchase by
// clicks through the count dialog, the stock kept from visit to visit, and the row texts.
#include <gtest/gtest.h>

#include "Code/Data/XC_DataContainerThing.h"
#include "Code/Ui/Shop/XC_ShopList.h"
#include "tests/Code/Ui/Shop/ShopFixture.h"

using namespace ShopTest;

namespace {

// Text looked for in a row's explanation, so a grey row's explanation must still carry the stock
// line.
constexpr char kStockLine[] = "在庫數量";

class BuyItemPageTest : public ShopScreenTest {
protected:
  // Replaces the shop record's item stock; the page sees it only at the next Open, which reads
  // m_Shop.Items.
  void Stock(std::initializer_list<XS_IdArg> Things) { m_Shop.Items = Things; }
  // One frame after the click lets the count dialog, if the row opens one, reach the stack before
  // the test looks.
  void ClickBuyRow(UINT nRow) {
    Click(RowOf(BuyList(), nRow));
    StackFrame();
  }
};

// 250 gold at 100 each affords 2, fewer than the stock of 5, so the dialog offers at most 2;
// buying both leaves 250 - 200 = 50 gold, 5 - 2 = 3 in stock and 2 held.
TEST_F(BuyItemPageTest, TwoOfFiveAtAHundredWith250GoldLeave50GoldAStockOf3And2Held) {
  Item(42)->nCost = 100;
  Gold() = 250;
  Stock({{42, 5}});
  Open();
  ASSERT_EQ(BuyList()->GetItemCount(), 1);
  EXPECT_EQ(RowText(BuyList(), 0), "萬用解藥            5          100");
  ClickBuyRow(0);
  ASSERT_TRUE(CountOpen());
  EXPECT_EQ(m_pCount->GetMaxCount(), 2u);
  AnswerCount(2);
  // The purchase is applied on the frame after the answer, so gold, stock and row text are read
  // only after it.
  StackFrame();
  EXPECT_EQ(Gold(), 50);
  EXPECT_EQ(Items()->GetThingCount(42), 2);
  EXPECT_EQ(m_pFrame->BuyItem.GetShopWarehouse()->GetThingCount(42), 3);
  EXPECT_EQ(RowText(BuyList(), 0), "萬用解藥            3          100");
  // Only the first two characters are compared, since the gold text carries more after the amount.
  EXPECT_EQ(TextOf(m_pFrame->GetGoldObj()).substr(0, 2), "50");
  EXPECT_FALSE(CountOpen()) << "the item page asks nothing more";
  EXPECT_TRUE(m_pFrame->IsTopModule());
}

// Each case checks the row's colour, whether a click opens the count dialog, and its limit: 97
// held leaves 99 - 97 = 2 under the cap, though 5000 gold would buy 10.
TEST_F(BuyItemPageTest, ARowIsGreyWhenTheGoldFallsShortOrThePartyHolds99) {
  struct Case {
    const char* szName;
    int32_t nGold, nHeld;
    bool bClickable;
    DWORD dwLimit;
  };
  // Item 5 costs 500.
  const Case Cases[] = {
      {"the price equals the gold", 500, 0, true, 1},
      {"one short", 499, 0, false, 0},
      {"97 held caps the count at 2", 5000, 97, true, 2},
      {"99 held, whatever the gold", 100000, 99, false, 0},
  };
  for (const Case& Each : Cases) {
    Gold() = Each.nGold;
    // Taking away 99 clears whatever the previous case left held, so each case starts from its own
    // held count.
    Items()->DelThing(5, 99);
    if (Each.nHeld > 0) Items()->AddThing(5, Each.nHeld);
    // Restocked on each pass because the previous case ended with Leave and Open reads the stock
    // anew.
    Stock({{5, 9}});
    Open();
    EXPECT_EQ(RowColor(BuyList(), 0), Each.bClickable ? 0xFFFFFFFFu : 0xFFA0A0A0u) << Each.szName;
    ClickBuyRow(0);
    EXPECT_EQ(CountOpen(), Each.bClickable) << Each.szName;
    if (CountOpen()) {
      EXPECT_EQ(m_pCount->GetMaxCount(), Each.dwLimit) << Each.szName;
      // Answering 0 closes the dialog without a purchase, so the page can be left for the next
      // case.
      AnswerCount(0);
    } else {
      EXPECT_NE(Explain().find(kStockLine), std::string::npos) << Each.szName << ": a grey row still explains itself";
    }
    Leave();
  }
}

TEST_F(BuyItemPageTest, ACountOfZeroBuysNothing) {
  Gold() = 1000;
  Stock({{1, 3}});
  Open();
  ClickBuyRow(0);
  AnswerCount(0);
  // Five frames give any later step of the purchase time to run; state 0 and the page on top show
  // nothing is pending.
  for (int i = 0; i < 5; ++i) StackFrame();
  EXPECT_EQ(Gold(), 1000);
  EXPECT_EQ(m_pFrame->BuyItem.GetShopWarehouse()->GetThingCount(1), 3);
  EXPECT_EQ(m_pFrame->BuyItem.GetState(), 0);
  EXPECT_TRUE(m_pFrame->IsTopModule()) << "nothing more is asked";
}

// Item 1 has a stock of one, so buying it drops its row; Leave writes the remaining stock back,
// and reopening lists only item 42.
TEST_F(BuyItemPageTest, ASoldOutRowGoesAndTheStockStaysReducedInTheRecord) {
  Gold() = 1000;
  Stock({{1, 1}, {42, 2}});
  Open();
  ClickBuyRow(0);
  AnswerCount(1);
  StackFrame();
  ASSERT_EQ(BuyList()->GetItemCount(), 1);
  EXPECT_EQ(RowText(BuyList(), 0).substr(0, 8), "萬用解藥");
  Leave();
  EXPECT_EQ(m_Shop.Items, (XC_IdArgList{{42, 2}}));
  Open();
  EXPECT_EQ(BuyList()->GetItemCount(), 1);
}

TEST_F(BuyItemPageTest, AFailedInitiateWritesNoStockBack) {
  Stock({{1, 4}});
  XC_UIPageBuyItem Page;
  const size_t nMark = ReportMark();
  // Refused for a weapon kind on an item page, then refused with no shop record, the second
  // reported by the name pDataShop.
  EXPECT_EQ(Page.Initiate(m_pScreen->GetEnvironmentOfRender(), nullptr, &m_Shop, TK_Weapon), E_FAIL);
  EXPECT_EQ(Page.Initiate(m_pScreen->GetEnvironmentOfRender(), nullptr, nullptr, TK_Item), E_FAIL);
  EXPECT_NE(ReportsSince(nMark).find("pDataShop"), std::string::npos);
  // Emptied before Finish, so a stock written back by Finish would show up here.
  m_Shop.Items.clear();
  EXPECT_EQ(Page.Finish(), S_OK);
  EXPECT_TRUE(m_Shop.Items.empty()) << "no stock was loaded";
}

TEST_F(BuyItemPageTest, AStockContainerOfNothingIsReportedAndNeverListed) {
  Gold() = 1000;
  Stock({{1, 2}});
  Open();
  // A container made with only a kind and a count, added to the page's warehouse; RefreshList must
  // report it and leave only item 1's row.
  auto* pNothing = new XC_DataContainerThing(TK_Item);
  pNothing->nCount = 1;
  ASSERT_EQ(m_pFrame->BuyItem.GetShopWarehouse()->AddData(pNothing), S_OK);
  const size_t nMark = ReportMark();
  m_pFrame->BuyItem.RefreshList();
  EXPECT_EQ(BuyList()->GetItemCount(), 1);
  EXPECT_NE(ReportsSince(nMark), "");
}

TEST_F(BuyItemPageTest, ARightClickAsksToLeave) {
  Stock({{1, 2}});
  Open();
  RightClick();
  EXPECT_TRUE(YesNoOpen());
}

// The limit is the least of gold divided by price, the stock, and 99 minus the count owned; a
// price of 0 drops the gold term, so 0 gold, price 0, stock 50 and 90 owned give min(50, 99 - 90)
// = 9.
TEST(ShopListTest, TheCountOfferedIsLimitedByGoldStockAndThe99) {
  struct Case {
    int32_t nGold, nPrice, nStock, nOwned, nLimit;
  };
  const Case Cases[] = {
      {250, 100, 5, 0, 2}, {250, 100, 5, 97, 2}, {1000, 100, 5, 0, 5}, {0, 100, 5, 0, 0},
      // A price of 0 is limited by the stock and the 99 alone.
      {0, 0, 5, 0, 5}, {0, 0, 50, 90, 9}, {1000, 10, 50, 99, 0},
  };
  for (const Case& Each : Cases) {
    EXPECT_EQ(ShopList_BuyLimit(Each.nGold, Each.nPrice, Each.nStock, Each.nOwned), Each.nLimit)
        << Each.nGold << " " << Each.nPrice << " " << Each.nStock << " " << Each.nOwned;
  }
}

// When a cut would split a character, the row is shortened to the last whole character and spaces
// make the label up to 18 bytes, keeping the count and price columns where they are.
TEST(ShopListTest, LabelsAreFilledOrCutOnACharacterToEighteenBytesBeforeTheColumns) {
  struct Case {
    const char* szLabel;
    const char* szExpected;
  };
  const Case Cases[] = {
      {"萬用解藥", "萬用解藥            1           50"},
      {"ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOPQR  1           50"},
      {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQR  1           50"},
      // Twenty-one bytes: cut on a character, never through one.
      {"A深淵咆哮者的古代刻紋", "A深淵咆哮者的古代   1           50"},
  };
  for (const Case& Each : Cases) {
    EXPECT_EQ(ShopList_RowText(Each.szLabel, 1, 50), Each.szExpected) << Each.szLabel;
  }
}

}  // namespace
