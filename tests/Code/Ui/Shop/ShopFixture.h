// A shop screen for the tests: a frame with the item buy page and the sell page over a test
// screen, on the sample's data and an item shop record of the test's own, with the count dialog
// of the game.  Its helpers click rows and kinds and answer the dialogs by their buttons.
#pragma once

#include <memory>
#include <string>

#include "Code/Data/XC_DataItemShop.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataThing.h"
#include "Code/Data/XC_DataThingManager.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Ui/Shop/XC_UIPageBuyItem.h"
#include "Code/Ui/Shop/XC_UIPageSell.h"
#include "Code/Ui/XC_DialogAskCount.h"
#include "Code/Ui/XC_UIFrame.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "tests/Code/Ui/PointerFixture.h"

namespace ShopTest {

using namespace WidgetTest;

class ShopFrame : public XC_UIFrame {
public:
  HRESULT Build(XC_ModuleManager* pModules, XC_DataItemShop* pShop) {
    const HRESULT hr = Initiate(pModules, "ui\\statebg.ant");
    if (FAILED(hr)) return hr;
    // The tabs side by side at the top, where the shops put them: the frame's own column stands
    // beside the sale list.
    GetTabControl()->SetLayout(1);
    GetTabControl()->SetPosition(20.0f, -10.0f, 100.0f);
    const HRESULT hrBuy = BuyItem.Initiate(GetEnvironmentOfRender(), this, pShop, TK_Item);
    AddPage(&BuyItem, "購買");
    Sell.Initiate(GetEnvironmentOfRender(), this);
    AddPage(&Sell, "販賣");
    return hrBuy;
  }
  // The frame is gone with the visit: the pages write the stock back first.
  HRESULT Finish() override {
    BuyItem.Finish();
    Sell.Finish();
    return XC_UIFrame::Finish();
  }
  XC_UIPageBuyItem BuyItem;
  XC_UIPageSell Sell;
};

class ShopScreenTest : public DataScreenTest {
protected:
  void SetUp() override {
    DataScreenTest::SetUp();
    m_pCount = std::make_unique<XC_DialogAskCount>();
    ASSERT_EQ(m_pCount->Initiate(&m_Modules), S_OK);
    g_pDialogAskCount = m_pCount.get();
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  }
  void TearDown() override {
    m_Modules.RemoveAllModules();
    if (m_pFrame) m_pFrame->Finish();
    m_pFrame.reset();
    m_pCount->Finish();
    g_pDialogAskCount = nullptr;
    m_pCount.reset();
    DataScreenTest::TearDown();
  }

  // The frame on the party's first member, on the buy page (0) or the sell page (1).
  void Open(int nPage = 0) {
    m_pFrame = std::make_unique<ShopFrame>();
    ASSERT_EQ(m_pFrame->Build(&m_Modules, &m_Shop), S_OK) << m_Log.Text();
    ASSERT_EQ(m_pFrame->Enable(Team_Player, 1), S_OK);
    m_pFrame->ChangePage(nPage);
    StackFrame();
  }
  // Leaving the shop: the pages write their stock back.
  void Leave() {
    m_Modules.RemoveAllModules();
    m_pFrame->Finish();
    m_pFrame.reset();
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  }
  static XC_DataThing* Item(int32_t nID) { return g_pDataThingManager->GetThingUseID(TK_Item, nID); }
  static XC_DataWarehouseThing* Items() { return g_pDataWarehouseManager->GetItemWarehouse(); }
  static int32_t& Gold() { return g_pDataMain->nMoney; }
  XC_ListControl* BuyList() { return m_pFrame->BuyItem.GetListControl(); }
  XC_ListControl* SellList() { return m_pFrame->Sell.GetSellItem()->GetListControl(); }
  std::string RowText(XC_ListControl* pList, UINT nRow) { return TextOf(pList->GetRowButton(nRow)->GetTextObj()); }
  DWORD RowColor(XC_ListControl* pList, UINT nRow) {
    return pList->GetRowButton(nRow)->GetTextObj()->GetRenderWord(0)->m_dwColor;
  }
  std::string Explain() { return TextOf(m_pFrame->GetExplainObj()); }
  bool CountOpen() const { return m_pCount->IsTopModule(); }
  bool YesNoOpen() const { return m_pDialog->IsTopModule(); }

  // A count of 0 (no), 1 (yes at once) or the largest (the tens arrow caps it).
  void AnswerCount(int nCount) {
    ASSERT_TRUE(CountOpen());
    if (nCount == 0) {
      ClickButton(m_pCount->GetNoButton());
      return;
    }
    if (nCount > 1) ClickButton(m_pCount->GetTenUpButton());
    ASSERT_EQ(m_pCount->GetCount(), static_cast<DWORD>(nCount));
    ClickButton(m_pCount->GetYesButton());
  }
  // A frame of the stack that places the nodes without drawing, and a click made of such frames.
  void QuietFrame() { StackFrame(0.02f, false); }
  void QuietClick(const Point& At) {
    Glide(At);
    QuietFrame();
    LeftButton(true);
    QuietFrame();
    LeftButton(false);
    QuietFrame();
  }
  void ClickKind(int nIndex) { ClickButton(m_pFrame->Sell.GetSelSellKind()->GetKindButton(nIndex)); }

  XC_DataItemShop m_Shop;
  std::unique_ptr<XC_DialogAskCount> m_pCount;
  std::unique_ptr<ShopFrame> m_pFrame;
};

}  // namespace ShopTest
