// Buying and selling back by clicks, round after round for thousands of frames: gold, the shop's
// stock and the party's warehouse follow each round's arithmetic exactly, and nothing piles up.
#include <gtest/gtest.h>

#include "tests/Code/Ui/Shop/ShopFixture.h"

using namespace ShopTest;

namespace {

class ShopLongRunTest : public ShopScreenTest {
protected:
  void QuietClickButton(XC_Button* pButton) { QuietClick(CentreOf(pButton)); }
  // The row of an ID in a list over a warehouse, -1 when there is none.
  static int RowOfID(XC_ViewWarehouse* pView, int32_t nID) {
    XC_DataWarehouseBase* pWarehouse = pView->GetWarehouse();
    for (int32_t i = 0; i < pWarehouse->GetContainerCount(); ++i) {
      if (pWarehouse->GetContainer(i)->nID == nID) return i;
    }
    return -1;
  }
  // One of the ID through the open count dialog on a list's row.
  void TakeOne(XC_ViewWarehouse* pView, int32_t nID) {
    const int nRow = RowOfID(pView, nID);
    ASSERT_GE(nRow, 0) << nID;
    QuietClick(RowOf(pView->GetListControl(), static_cast<UINT>(nRow)));
    QuietFrame();
    ASSERT_TRUE(CountOpen());
    QuietClickButton(m_pCount->GetYesButton());
    QuietFrame();
  }
};

TEST_F(ShopLongRunTest, HundredsOfRoundTripsKeepGoldStockAndWarehouseExact) {
  constexpr int kRounds = 100;
  const int32_t IDs[2] = {1, 3};
  Gold() = 100000;
  m_Shop.Items = {{1, 99}, {3, 99}};
  Open();
  int32_t nGold = Gold();
  const int32_t nHeld[2] = {Items()->GetThingCount(1), Items()->GetThingCount(3)};
  const int nSellRows = static_cast<int>(Items()->GetContainerCount());
  for (int nRound = 0; nRound < kRounds; ++nRound) {
    const int32_t nID = IDs[nRound % 2];
    const int32_t nCost = Item(nID)->nCost;
    m_pFrame->ChangePage(0);
    TakeOne(&m_pFrame->BuyItem, nID);
    nGold -= nCost;
    ASSERT_EQ(Gold(), nGold) << nRound;
    ASSERT_EQ(Items()->GetThingCount(nID), nHeld[nRound % 2] + 1) << nRound;
    m_pFrame->ChangePage(1);
    QuietClickButton(m_pFrame->Sell.GetSelSellKind()->GetKindButton(0));
    TakeOne(m_pFrame->Sell.GetSellItem(), nID);
    nGold += nCost / 2;
    ASSERT_EQ(Gold(), nGold) << nRound;
    ASSERT_EQ(Items()->GetThingCount(nID), nHeld[nRound % 2]) << nRound;
    ASSERT_EQ(m_pFrame->BuyItem.GetShopWarehouse()->GetThingCount(nID), 99 - (nRound / 2 + 1)) << nRound;
    ASSERT_EQ(SellList()->GetItemCount(), nSellRows) << nRound;
    ASSERT_EQ(m_Modules.GetModuleCount(), 2u) << "no dialog left open, round " << nRound;
  }
  EXPECT_EQ(BuyList()->GetItemCount(), 2);
  EXPECT_LT(m_pFrame->GetExplainObj()->GetWordCount(), 200u);
  StackFrame();
  EXPECT_EQ(TextOf(m_pFrame->GetGoldObj()).substr(0, std::to_string(nGold).size()), std::to_string(nGold));
  Leave();
  EXPECT_EQ(m_Shop.Items, (XC_IdArgList{{1, 99 - kRounds / 2}, {3, 99 - kRounds / 2}}));
}

}  // namespace
