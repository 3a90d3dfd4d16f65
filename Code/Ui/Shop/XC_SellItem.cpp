/*
 * Lists one warehouse on the sell page and sells from it. Visible picks the mode from the
 * warehouse kind: things are sold by count through the count dialog, emblems one at a time through
 * the yes/no dialog. A click in Update opens the dialog and sets an ask state; the next Update in
 * that state reads the answer, credits the money, removes what was sold, rebuilds the list and
 * returns to browsing.
 */
#include "Code/Ui/Shop/XC_SellItem.h"

#include <string>

#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataContainerBase.h"
#include "Code/Data/XC_DataContainerEmblem.h"
#include "Code/Data/XC_DataContainerThing.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataThing.h"
#include "Code/Data/XC_DataWarehouseEmblem.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "Code/Ui/Shop/XC_ShopList.h"
#include "Code/Ui/XC_DialogAskCount.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/Ui/XC_UIFrame.h"
#include "Code/XC_GameText.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"

namespace {

// Written on every browsing frame; a pointed row's explanation follows it in the same frame.
constexpr DWORD XD_SellListExplain = 128;

// In emblem mode each row counts as one and shows the emblem's level instead.
BOOL IsEmblemKind(int32_t nThingKind) {
  return nThingKind == TK_EmblemRed || nThingKind == TK_EmblemGreen || nThingKind == TK_EmblemBlue;
}

}  // namespace

XC_SellItem::XC_SellItem() : m_nState(SS_BrowseThings), m_bEmblemMode(FALSE) { m_bRowClickable = FALSE; }

// The logo is moved 10 units right of where the base class puts it.
HRESULT XC_SellItem::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, UINT nItemCount) {
  XC_FAILED_RETURN(XC_ViewWarehouse::Initiate( pEnvironmentOfRender , "UI\\LogoShopCost.ant" , nItemCount ));
  if (m_RA_Logo) m_RA_Logo->MoveX(10.0f);
  return S_OK;
}

HRESULT XC_SellItem::Visible() {
  // The mode is decided anew at each Visible; with no warehouse it is the things mode.
  m_bEmblemMode = m_pWarehouse && IsEmblemKind(m_pWarehouse->GetThingKind());
  m_nState = m_bEmblemMode ? SS_BrowseEmblems : SS_BrowseThings;
  XC_FAILED_RETURN(XC_ViewWarehouse::Visible( ));
  return S_OK;
}

HRESULT XC_SellItem::RefreshList() {
  // The page is kept across the rebuild, so selling does not jump back to the first page.
  const int nPage = m_ListControl.GetPage();
  m_ListControl.ClearItem();
  if (!m_pWarehouse) {
    XC_REPORT("m_pWarehouse");
    return S_OK;
  }
  const int32_t nContainers = m_pWarehouse->GetContainerCount();
  for (int32_t i = 0; i < nContainers; ++i) {
    XS_WarehouseListItem Item;
    // Containers that fail to give an item or hold XD_NoThing get no row.
    if (FAILED(m_pWarehouse->GetListItem(i, &Item)) || Item.pContainer->nID == XD_NoThing) continue;
    std::string strLabel = Item.pDataThing->strName.GetString();
    int32_t nCount = 1;
    if (m_bEmblemMode) {
      // %2d pads the level to two places: level 3 gives "LV 3".
      strLabel += Com_FormatString("LV%2d", static_cast<XC_DataContainerEmblem*>(Item.pContainer)->nLv);
    } else {
      nCount = static_cast<XC_DataContainerThing*>(Item.pContainer)->nCount;
    }
    const std::string strText = ShopList_RowText(strLabel.c_str(), nCount, ShopList_SalePrice(Item.pDataThing->nCost));
    m_ListControl.AddItem(strText.c_str(), Item.strIconFile.c_str(), Item.pContainer, TRUE);
  }
  m_ListControl.SetPage(nPage);
  return S_OK;
}

int XC_SellItem::Update(float fElapsedTime) {
  // While a dialog is being answered the list is not polled.
  switch (m_nState) {
    case SS_AskCount:
      SellCounted();
      return 0;
    case SS_AskYesNo:
      SellEmblem();
      return 0;
    default:
      break;
  }
  const int nResult = m_ListControl.UpdateMouse(fElapsedTime);
  if (g_pUIFrame && g_pGameText) g_pUIFrame->SetExplainText(g_pGameText->GetText(XD_SellListExplain));
  if (nResult == XD_ButtonClicked) {
    Ask();
  } else if (nResult == XD_ListRowPointed) {
    ShowFocusExplain();
  }
  return 0;
}

void XC_SellItem::Ask() {
  const auto* pContainer = static_cast<const XC_DataContainerBase*>(m_ListControl.GetFocusData());
  const XC_DataThing* pDataThing = pContainer ? pContainer->GetDataThing() : nullptr;
  if (!XC_ASSERT(pDataThing)) return;
  // The question is "販賣 " plus the name plus " ?".
  const std::string strQuestion = std::string("販賣 ") + pDataThing->strName.GetString() + " ?";
  const char* szQuestion = strQuestion.c_str();
  if (m_bEmblemMode) {
    if (!XC_ASSERT(g_pDialogAskYesNo)) return;
    g_pDialogAskYesNo->Enable(szQuestion);
    m_nState = SS_AskYesNo;
    return;
  }
  if (!XC_ASSERT(g_pDialogAskCount)) return;
  // The count dialog gets the unit sale price and the count held in the container.
  g_pDialogAskCount->Enable(szQuestion, static_cast<DWORD>(ShopList_SalePrice(pDataThing->nCost)),
                            static_cast<DWORD>(static_cast<const XC_DataContainerThing*>(pContainer)->nCount));
  m_nState = SS_AskCount;
}

void XC_SellItem::SellCounted() {
  // The state returns to browsing first, so every early exit below also ends the ask; a count of
  // 0, or no dialog, sells nothing.
  m_nState = SS_BrowseThings;
  const int32_t nCount = g_pDialogAskCount ? static_cast<int32_t>(g_pDialogAskCount->GetCount()) : 0;
  if (nCount == 0) return;
  const auto* pContainer = static_cast<const XC_DataContainerBase*>(m_ListControl.GetFocusData());
  const XC_DataThing* pDataThing = pContainer ? pContainer->GetDataThing() : nullptr;
  if (!XC_ASSERT(pDataThing) || !XC_ASSERT(g_pDataMain)) return;
  // Example: a sale price of 15 and a count of 4 adds 60.
  g_pDataMain->nMoney += ShopList_SalePrice(pDataThing->nCost) * nCount;
  XC_FAILED_REPORT(static_cast<XC_DataWarehouseThing*>(m_pWarehouse)->DelThing( pContainer->nID , nCount ));
  RefreshList();
  if (g_pUIFrame) g_pUIFrame->UpdateGold();
}

void XC_SellItem::SellEmblem() {
  // Only a yes answer sells, and always exactly one emblem at its sale price.
  m_nState = SS_BrowseEmblems;
  if (!g_pDialogAskYesNo || !g_pDialogAskYesNo->GetResult()) return;
  const auto* pEmblem = static_cast<const XC_DataContainerEmblem*>(m_ListControl.GetFocusData());
  const XC_DataThing* pDataThing = pEmblem ? pEmblem->GetDataThing() : nullptr;
  if (!XC_ASSERT(pDataThing) || !XC_ASSERT(g_pDataMain)) return;
  g_pDataMain->nMoney += ShopList_SalePrice(pDataThing->nCost);
  // The container goes with the emblem: copy what names it first.
  const XC_DataContainerEmblem Sold = *pEmblem;
  XC_FAILED_REPORT(static_cast<XC_DataWarehouseEmblem*>(m_pWarehouse)->DelEmblem( &Sold ));
  RefreshList();
  if (g_pUIFrame) g_pUIFrame->UpdateGold();
}
