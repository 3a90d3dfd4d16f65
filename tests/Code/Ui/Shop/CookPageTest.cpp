// The cooking shop's pages on the sample's cook books: recipe 1 owned with its ingredients, recipe 2
// not owned, recipe 3 owned but short of river fish.  Which rows are grey, what cooking takes and
// gives, the fee column, the question, and the sell page's right clicks.
#include <gtest/gtest.h>

#include <string>

#include "Code/Data/XC_DataCookBook.h"
#include "Code/Data/XC_DataItem.h"
#include "Code/XC_GameText.h"
#include "tests/Code/Ui/Shop/ShopVisit.h"

using namespace ShopTest;

namespace {

constexpr DWORD kGrey = 0xFFA0A0A0;
constexpr int32_t kMushroom = 1001;
constexpr int32_t kFish = 1002;
constexpr int32_t kSalt = 1005;

class CookPageTest : public ShopVisitTest {
protected:
  void SetUp() override {
    ShopVisitTest::SetUp();
    ASSERT_EQ(CookShop()->SetData(1), S_OK);
    Answer(CookShop(), kBuy);
    ASSERT_NE(CookShop()->GetFrame(), nullptr);
  }
  FC_UIPageCookFood* Page() { return CookShop()->GetFrame()->GetCookPage(); }
  XC_ListControl* List() { return Page()->GetListControl(); }
  static XC_DataWarehouseThing* Bait() { return g_pDataWarehouseManager->GetBaitWarehouse(); }
  // The rows again, as showing the page builds them.
  void Refresh() {
    Page()->Visible();
    StackFrame();
  }
  // An unclickable row is drawn grey.
  bool Clickable(UINT nRow) { return RowColor(List(), nRow) != kGrey; }
  // A click on a row, then the frame in which the page reads it.
  void ClickRow(UINT nRow) {
    Click(RowOf(List(), nRow));
    StackFrame();
  }
  struct Stock {
    int32_t nGold, nSoup, nMushroom, nSalt;
    bool operator==(const Stock&) const = default;
  };
  static Stock Now() {
    return {Gold(), Items()->GetThingCount(kSoup), Bait()->GetThingCount(kMushroom), Bait()->GetThingCount(kSalt)};
  }
};

TEST_F(CookPageTest, RowsAreGreyWhenNotOwnedShortFullOrTooDear) {
  ASSERT_EQ(List()->GetItemCount(), 3);
  EXPECT_TRUE(Clickable(0));
  EXPECT_EQ(RowText(List(), 0), FC_UIPageCookFood::RecipeText("野菇湯食譜", kSoupFee));
  EXPECT_EQ(RowText(List(), 1), "？？？？？");
  EXPECT_FALSE(Clickable(1)) << "not owned";
  EXPECT_FALSE(Clickable(2)) << "owned, short of fish";
  ClickRow(1);
  EXPECT_FALSE(YesNoOpen()) << "a grey row cannot be clicked";

  Gold() = kSoupFee;
  Refresh();
  EXPECT_TRUE(Clickable(0)) << "a fee equal to the gold";
  Gold() = kSoupFee - 1;
  Refresh();
  EXPECT_FALSE(Clickable(0)) << "a fee above the gold";
  Gold() = 1000;
  Items()->AddThing(kSoup, 99 - Items()->GetThingCount(kSoup));
  Refresh();
  EXPECT_FALSE(Clickable(0)) << "99 held";
  Items()->DelThing(kSoup, 1);
  Bait()->AddThing(kFish, 2);
  Refresh();
  EXPECT_TRUE(Clickable(0));
  EXPECT_TRUE(Clickable(2)) << "the fish bought";
}

TEST_F(CookPageTest, YesPaysCooksAndTakesTheIngredientsAtOnceNoChangesNothing) {
  const Stock Before = Now();
  ClickRow(0);
  ASSERT_TRUE(YesNoOpen());
  // The dish's name and, on a line of its own, its explanation: the drawn lines hold no break.
  EXPECT_EQ(FC_UIPageCookFood::CookQuestion(g_pDataThingManager->GetCookBookUseID(1)), "製作 野菇湯\n(恢復生命)");
  const std::string strQuestion = TextOf(m_pDialog->GetMessageObj());
  EXPECT_EQ(strQuestion, "製作 野菇湯(恢復生命)") << TestSupport::Utf8Of(strQuestion);
  AnswerNo();
  StackFrame();
  EXPECT_EQ(Now(), Before);
  EXPECT_EQ(Page()->GetState(), 0);

  ClickRow(0);
  ASSERT_TRUE(YesNoOpen());
  AnswerYes();
  StackFrame();
  EXPECT_EQ(Now(), (Stock{Before.nGold - kSoupFee, Before.nSoup + 1, Before.nMushroom - 2, Before.nSalt - 1}));
  EXPECT_EQ(TextOf(CookShop()->GetFrame()->GetGoldObj()).find(std::to_string(Before.nGold - kSoupFee) + " G"), 0u);
  EXPECT_FALSE(Clickable(0)) << "one mushroom left, two needed";
  // Browsing goes on, the pointer on no row: the explanation line is the list's own, nothing of the
  // dish made.
  for (int nFrame = 0; nFrame < 30; ++nFrame) StackFrame();
  const std::string strExplained = TextOf(CookShop()->GetFrame()->GetExplainObj());
  EXPECT_EQ(strExplained, XF_GameText(132)) << TestSupport::Utf8Of(strExplained);
}

TEST_F(CookPageTest, TheFeeColumnStaysInLineAndNoCharacterIsSplit) {
  const struct {
    std::string strName;
    std::string strExpected;
  } Cases[] = {
      {"野菇湯食譜", "野菇湯食譜" + std::string(18, ' ') + "    50"},
      // Fifteen characters: the fifteenth does not fit.
      {"一二三四五六七八九十一二三四五", "一二三四五六七八九十一二三四" "    50"},
      // A character that would straddle the column is dropped whole and a blank takes its byte.
      {std::string(27, 'a') + "湯", std::string(27, 'a') + " " + "    50"},
  };
  for (const auto& Each : Cases) {
    const std::string strText = FC_UIPageCookFood::RecipeText(Each.strName.c_str(), kSoupFee);
    EXPECT_EQ(strText, Each.strExpected) << Each.strName;
    EXPECT_EQ(strText.size(), 34u);
  }
}

TEST_F(CookPageTest, ALongExplanationIsAskedWhole) {
  XC_DataItem* pSoup = g_pDataThingManager->GetItemUseID(kSoup);
  const std::string strLong(300, 'x');
  pSoup->strExplainEx = strLong.c_str();
  EXPECT_EQ(FC_UIPageCookFood::CookQuestion(g_pDataThingManager->GetCookBookUseID(1)),
            "製作 野菇湯\n(" + strLong + ")");
  const Stock Before = Now();
  ClickRow(0);
  ASSERT_TRUE(YesNoOpen()) << "the long question is asked";
  AnswerNo();
  StackFrame();
  EXPECT_EQ(Now(), Before);
}

TEST_F(CookPageTest, OnTheSellPageARightClickOnTheListGoesBackAndOnTheKindsAsksToLeave) {
  CookShop()->GetFrame()->ChangePage(1);
  StackFrame();
  FC_UIPageSellItem* pSell = CookShop()->GetFrame()->GetSellPage();
  ClickButton(pSell->GetSelSellKind()->GetKindButton(0));
  StackFrame();
  ASSERT_TRUE(pSell->IsListShown());
  EXPECT_FALSE(pSell->GetSelSellKind()->GetKindButton(0)->IsVisible()) << "the list takes the kinds' place";
  RightButton(true);
  StackFrame();
  RightButton(false);
  StackFrame();
  EXPECT_FALSE(pSell->IsListShown());
  EXPECT_TRUE(pSell->GetSelSellKind()->GetKindButton(0)->IsVisible());
  EXPECT_FALSE(YesNoOpen());
  RightButton(true);
  StackFrame();
  RightButton(false);
  EXPECT_TRUE(YesNoOpen());
}

TEST_F(CookPageTest, TheHeadingStandsAboveTheFirstRow) {
  const Box Heading = PictureBox(Page()->GetLogo()), Row = PictureBox(List()->GetRowButton(0)->GetButtonAnimation());
  EXPECT_FALSE(Overlap(Heading, Row)) << Heading.fBottom << " " << Row.fTop;
  EXPECT_GT(Heading.fBottom, Row.fBottom);
}

TEST_F(CookPageTest, TheHeadingsWordsStandOverTheirColumns) {
  StackFrame();
  for (const std::string& strFault : ColumnFaults(Page()->GetLogo(), List())) ADD_FAILURE() << strFault;
}

}  // namespace
