/*
 * Shared buy list for equipment. ShowStock binds the shop's warehouse, the player's warehouse of
 * the same kind and the equip position, then fills rows through RefreshList. Update runs three
 * states in turn. In Browse, pointing previews an item via TryOn and clicking asks for a count.
 * ReadCount asks whether to equip. Purchase buys and, on yes, fits through FitOne. Subclasses
 * supply ListExplain, TryOn, FitOne and AfterPurchase. SetPerson must have been called for
 * previews and fitting to reach a person.
 */
#include "Code/Ui/Shop/XC_BuyEquipList.h"

#include "Code/Data/XC_DataContainerBase.h"
#include "Code/Data/XC_DataThing.h"
#include "Code/Data/XC_DataWarehouseManager.h"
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

constexpr UINT XD_EquipRowCount = 7;
constexpr char XD_DarkGreyTag[] = "#Color 0xFF707070#";

}  // namespace

XC_BuyEquipList::XC_BuyEquipList()
    : m_nState(BS_Browse),
      m_pControlPerson(nullptr),
      m_nEquipPos(0),
      m_pShopWarehouse(nullptr),
      m_pPlayerWarehouse(nullptr) {
  m_bShowStockCount = TRUE;
  m_bShowUnequipRow = TRUE;
}

HRESULT XC_BuyEquipList::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  XC_FAILED_RETURN(XC_ViewWarehouse::Initiate( pEnvironmentOfRender , "UI\\LogoShopCost.ant" , XD_EquipRowCount ));
  if (m_RA_Logo) m_RA_Logo->MoveX(10.0f);
  XC_FAILED_RETURN(m_Fitting.Initiate( pEnvironmentOfRender ));
  // ListExplain is virtual and called here rather than in the constructor, so the subclass's text
  // is used.
  SetDefaultExplain(XF_GameText(ListExplain()));
  return S_OK;
}

HRESULT XC_BuyEquipList::Finish() {
  XC_FAILED_RETURN(m_Fitting.Finish());
  XC_FAILED_RETURN(XC_ViewWarehouse::Finish());
  return S_OK;
}

HRESULT XC_BuyEquipList::Visible() {
  XC_FAILED_RETURN(XC_ViewWarehouse::Visible());
  m_Fitting.SetShow(TRUE);
  return S_OK;
}

HRESULT XC_BuyEquipList::Hidden() {
  XC_FAILED_RETURN(XC_ViewWarehouse::Hidden());
  m_Fitting.SetShow(FALSE);
  return S_OK;
}

HRESULT XC_BuyEquipList::SetPerson(XC_ControlPerson* pControlPerson) {
  m_pControlPerson = pControlPerson;
  m_Fitting.SetPerson(pControlPerson, FALSE);
  return S_OK;
}

HRESULT XC_BuyEquipList::ShowStock(XC_DataWarehouseThing* pShopWarehouse, int32_t nEquipPos) {
  m_pShopWarehouse = pShopWarehouse;
  // The player's warehouse is looked up by the shop warehouse's kind, which must not be null here;
  // subclasses check the kind before calling.
  m_pPlayerWarehouse = g_pDataWarehouseManager ? g_pDataWarehouseManager->GetWarehouse(pShopWarehouse->GetThingKind()) : nullptr;
  if (!m_pPlayerWarehouse) {
    XC_REPORT("m_pPlayerWarehouse");
    return E_FAIL;
  }
  m_nEquipPos = nEquipPos;
  return SetWarehouse(pShopWarehouse);
}

HRESULT XC_BuyEquipList::RefreshList() {
  const int nPage = m_ListControl.GetPage();
  m_ListControl.ClearItem();
  if (!m_pShopWarehouse) {
    XC_REPORT("m_pWarehouse");
    return S_OK;
  }
  ShopList_FillBuyRows(&m_ListControl, m_pShopWarehouse, m_pPlayerWarehouse, XD_DarkGreyTag);
  m_ListControl.SetPage(nPage);
  return S_OK;
}

int XC_BuyEquipList::Update(float fElapsedTime) {
  switch (m_nState) {
    case BS_AskCount:
      ReadCount();
      return 0;
    case BS_AskFit:
      Purchase();
      // Update returns 1 only in the frame a purchase is handled.
      return 1;
    default:
      Browse(fElapsedTime);
      return 0;
  }
}

void XC_BuyEquipList::Browse(float fElapsedTime) {
  const int nResult = m_ListControl.UpdateMouse(fElapsedTime);
  if (g_pUIFrame) g_pUIFrame->SetExplainText(GetDefaultExplain());
  // The preview is hidden every frame and shown again by FitFocus only while a row is pointed at
  // or clicked.
  m_Fitting.SetShow(FALSE);
  if (nResult == XD_ButtonClicked) {
    FitFocus();
    ShopList_AskBuyCount(static_cast<const XC_DataContainerBase*>(m_ListControl.GetFocusData()), m_pPlayerWarehouse);
    m_nState = BS_AskCount;
  } else if (nResult == XD_ListRowPointed) {
    ShowFocusExplain();
    FitFocus();
  }
}

void XC_BuyEquipList::FitFocus() {
  m_Fitting.SetShow(TRUE);
  // With no focused row (index -1), the preview is reset to the person's own equipment.
  const auto* pContainer = m_ListControl.GetFocusIndex() == -1
                               ? nullptr
                               : static_cast<const XC_DataContainerBase*>(m_ListControl.GetFocusData());
  if (pContainer) {
    TryOn(pContainer->nID);
  } else {
    m_Fitting.SetPerson(m_pControlPerson, FALSE);
  }
}

void XC_BuyEquipList::ReadCount() {
  const DWORD dwCount = g_pDialogAskCount ? g_pDialogAskCount->GetCount() : 0;
  const auto* pContainer = static_cast<const XC_DataContainerBase*>(m_ListControl.GetFocusData());
  const XC_DataThing* pDataThing = pContainer ? pContainer->GetDataThing() : nullptr;
  // A count of 0, an empty row or a missing dialog ends the purchase before anything is asked.
  if (dwCount == 0 || !pDataThing || !XC_ASSERT(g_pDialogAskYesNo)) {
    m_nState = BS_Browse;
    return;
  }
  g_pDialogAskYesNo->Enable(Com_FormatString("是否裝備 %s ?", pDataThing->strName.GetString()));
  // The purchase happens on the next update whatever the answer; the yes/no only decides whether
  // to fit.
  m_nState = BS_AskFit;
}

void XC_BuyEquipList::Purchase() {
  m_nState = BS_Browse;
  // The count is read again from the count dialog, as ReadCount saw it.
  const auto nCount = static_cast<int32_t>(g_pDialogAskCount ? g_pDialogAskCount->GetCount() : 0);
  const auto* pContainer = static_cast<const XC_DataContainerBase*>(m_ListControl.GetFocusData());
  if (!XC_ASSERT(pContainer)) return;
  // The stock may lose the container: keep its ID.
  const int32_t nID = pContainer->nID;
  ShopList_Buy(pContainer, nCount, m_pShopWarehouse, m_pPlayerWarehouse);
  // Fitting happens only on yes and with a person set, and Update then lets the person take the
  // change into account.
  if (g_pDialogAskYesNo && g_pDialogAskYesNo->GetResult() && m_pControlPerson) {
    FitOne(nID);
    XC_FAILED_REPORT(m_pControlPerson->Update());
  }
  // Rows are rebuilt and the gold redrawn after the stock and money change.
  RefreshList();
  if (g_pUIFrame) g_pUIFrame->UpdateGold();
  AfterPurchase();
}
