/*
 * Builds the item or bait buy page on both of its bases. Initiate checks the thing kind, copies
 * the shop record's Items into a new warehouse of that kind, and takes the party's warehouse of
 * the same kind from the warehouse manager. Update runs two states: in BS_Browse it steps the
 * list, and a row click opens the count question and switches to BS_AskCount. The next Update the
 * page gets reads the count, buys, and refreshes the rows and gold. Finish writes the stock back
 * and clears every pointer.
 */
#include "Code/Ui/Shop/XC_UIPageBuyItem.h"

#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataItemShop.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "Code/Ui/Shop/XC_ShopList.h"
#include "Code/Ui/XC_DialogAskCount.h"
#include "Code/Ui/XC_UIFrame.h"
#include "Code/XC_GameText.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"

namespace {

// Rows per list page, handed to XC_ViewWarehouse::Initiate.
constexpr UINT XD_ItemRowCount = 12;
constexpr DWORD XD_BuyListExplain = 130;

}  // namespace

XC_UIPageBuyItem::XC_UIPageBuyItem() : m_nState(BS_Browse), m_pDataShop(nullptr), m_pPlayerWarehouse(nullptr) {
  m_bShowStockCount = TRUE;
}

XC_UIPageBuyItem::~XC_UIPageBuyItem() = default;

HRESULT XC_UIPageBuyItem::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_UIFrame* pUIFrame,
                                   XC_DataItemShop* pDataShop, int32_t nThingKind) {
  // Any other kind is reported and fails before anything is built.
  if (nThingKind != TK_Item && nThingKind != TK_Bait) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  if (!XC_ASSERT(pDataShop)) return E_FAIL;
  XC_FAILED_RETURN(XC_UIPage::Initiate( pEnvironmentOfRender , pUIFrame ));
  XC_FAILED_RETURN(XC_ViewWarehouse::Initiate( pEnvironmentOfRender , "UI\\LogoShopCost.ant" , XD_ItemRowCount ));
  m_ObjManager.AddChild(static_cast<XC_ViewWarehouse*>(this));
  XC_ViewWarehouse::SetPosition(-290.0f, 150.0f, 0.0f);
  if (m_RA_Logo) m_RA_Logo->MoveX(10.0f);
  m_pShopWarehouse = std::make_unique<XC_DataWarehouseThing>(nThingKind);
  m_pDataShop = pDataShop;
  // A failed copy is reported, but Initiate goes on with whatever the stock then holds.
  XC_FAILED_REPORT(DataCom_ListToWarehouse( &pDataShop->Items , m_pShopWarehouse.get() ));
  m_pPlayerWarehouse = g_pDataWarehouseManager
                           ? static_cast<XC_DataWarehouseThing*>(g_pDataWarehouseManager->GetWarehouse(nThingKind))
                           : nullptr;
  // Failing here leaves the stock and m_pDataShop set, so Finish still writes that stock back.
  if (!XC_ASSERT(m_pPlayerWarehouse)) return E_FAIL;
  SetWarehouse(m_pShopWarehouse.get());
  SetDefaultExplain(XF_GameText(XD_BuyListExplain));
  return S_OK;
}

HRESULT XC_UIPageBuyItem::Finish() {
  // Only a stock this visit loaded goes back, and only into the record it came from.
  if (m_pShopWarehouse && m_pDataShop) XC_FAILED_REPORT(DataCom_WarehouseToList( m_pShopWarehouse.get() , &m_pDataShop->Items ));
  SetWarehouse(nullptr);
  m_pShopWarehouse.reset();
  m_pDataShop = nullptr;
  m_pPlayerWarehouse = nullptr;
  XC_FAILED_REPORT(XC_ViewWarehouse::Finish());
  XC_FAILED_REPORT(XC_UIPage::Finish());
  return S_OK;
}

HRESULT XC_UIPageBuyItem::Visible() {
  // Each showing starts in browse, dropping any count still waiting to be read.
  m_nState = BS_Browse;
  XC_UIPage::Visible();
  return XC_ViewWarehouse::Visible();
}

HRESULT XC_UIPageBuyItem::Hidden() {
  XC_UIPage::Hidden();
  return XC_ViewWarehouse::Hidden();
}

HRESULT XC_UIPageBuyItem::RefreshList() {
  // The page is kept across the clear, so a purchase does not throw the list back to its first
  // page.
  const int nPage = m_ListControl.GetPage();
  m_ListControl.ClearItem();
  // With no warehouse bound, as after Finish, the list stays empty and the call still answers
  // S_OK.
  if (!m_pWarehouse) {
    XC_REPORT("m_pWarehouse");
    return S_OK;
  }
  ShopList_FillBuyRows(&m_ListControl, m_pShopWarehouse.get(), m_pPlayerWarehouse, XD_GreyTag);
  m_ListControl.SetPage(nPage);
  return S_OK;
}

HRESULT XC_UIPageBuyItem::Update(float fElapsedTime) {
  // While the count is pending, the list gets no input and the right click is not checked.
  if (m_nState == BS_AskCount) {
    ReadCount();
    return S_OK;
  }
  const int nResult = m_ListControl.UpdateMouse(fElapsedTime);
  // The default explanation is set every frame; a pointed row replaces it below.
  if (g_pUIFrame) g_pUIFrame->SetExplainText(GetDefaultExplain());
  if (nResult == XD_ButtonClicked) {
    ShopList_AskBuyCount(static_cast<const XC_DataContainerBase*>(m_ListControl.GetFocusData()), m_pPlayerWarehouse);
    m_nState = BS_AskCount;
  } else if (nResult == XD_ListRowPointed) {
    ShowFocusExplain();
  }
  if (g_pMouseStateObj && g_pMouseStateObj->IsRButtonPressed() && m_pUIFrame) m_pUIFrame->RequestClose();
  return S_OK;
}

void XC_UIPageBuyItem::ReadCount() {
  // Browse is restored first, so a count of 0 simply returns to browsing.
  m_nState = BS_Browse;
  const int32_t nCount = g_pDialogAskCount ? static_cast<int32_t>(g_pDialogAskCount->GetCount()) : 0;
  if (nCount == 0) return;
  // The list has had no input since the click, so its focus is still the row that was clicked.
  ShopList_Buy(static_cast<const XC_DataContainerBase*>(m_ListControl.GetFocusData()), nCount, m_pShopWarehouse.get(),
               m_pPlayerWarehouse);
  RefreshList();
  if (g_pUIFrame) g_pUIFrame->UpdateGold();
}
